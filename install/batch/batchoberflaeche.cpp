#include "install/batch/batchoberflaeche.h"

namespace installer::batch {

QString boxArtName(BoxArt art)
{
    switch (art) {
    case BoxArt::Information:
        return QStringLiteral("information");
    case BoxArt::Hinweis:
        return QStringLiteral("notice");
    case BoxArt::Frage:
        return QStringLiteral("question");
    case BoxArt::Fehler:
    case BoxArt::AnderesSymbol:
        return QStringLiteral("error");
    }
    return QStringLiteral("error");
}

BatchOberflaeche::BatchOberflaeche(Transkript& transkript, std::vector<bool> antworten)
    : m_transkript(transkript), m_antworten(antworten.begin(), antworten.end())
{
}

bool BatchOberflaeche::zeigeBox(BoxArt art, const QString& titel, const QString& text)
{
    m_transkript.schreibe({{QStringLiteral("event"), QStringLiteral("box")},
                           {QStringLiteral("kind"), boxArtName(art)},
                           {QStringLiteral("caption"), titel},
                           {QStringLiteral("text"), text}});
    m_transkript.leere();
    if (art != BoxArt::Frage)
        return true;
    if (m_antworten.empty())
        throw AntwortenErschoepft();
    const bool antwort = m_antworten.front();
    m_antworten.pop_front();
    return antwort;
}

void BatchOberflaeche::zeigeStatus(const QString& text)
{
    m_transkript.schreibe({{QStringLiteral("event"), QStringLiteral("status")}, {QStringLiteral("text"), text}});
}

void BatchOberflaeche::warteSekunden(int sekunden)
{
    m_transkript.leere();
    warteEchteSekunden(sekunden);
}

} // namespace installer::batch

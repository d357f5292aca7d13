#include "install/batch/kommandozeile.h"

#include <QCommandLineParser>
#include <QDir>

namespace installer::batch {

Auswertung werteAus(const QStringList& argumente)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption batch(QStringLiteral("batch"));
    const QCommandLineOption medium(QStringLiteral("medium"), {}, QStringLiteral("DIR"));
    const QCommandLineOption drive(QStringLiteral("drive"), {}, QStringLiteral("L=DIR"));
    const QCommandLineOption windows(QStringLiteral("windows"), {}, QStringLiteral("PATH"));
    const QCommandLineOption dest(QStringLiteral("dest"), {}, QStringLiteral("PATH"));
    const QCommandLineOption answers(QStringLiteral("answers"), {}, QStringLiteral("LIST"));
    const QCommandLineOption transcript(QStringLiteral("transcript"), {}, QStringLiteral("FILE"));
    const QCommandLineOption exitwindows(QStringLiteral("allow-exitwindows"));
    parser.addOptions({batch, medium, drive, windows, dest, answers, transcript, exitwindows});

    Auswertung a;
    if (!parser.parse(QStringList{QStringLiteral("install")} + argumente)) {
        a.fehler = parser.errorText();
        return a;
    }
    if (!parser.isSet(batch)) {
        a.fehler = QStringLiteral("--batch is missing");
        return a;
    }
    if (!parser.positionalArguments().isEmpty()) {
        a.fehler = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return a;
    }
    for (const auto* einmal : {&medium, &windows, &dest, &answers, &transcript}) {
        if (parser.values(*einmal).size() > 1) {
            a.fehler = QStringLiteral("--%1 given more than once").arg(einmal->names().first());
            return a;
        }
    }

    Kommandozeile k;
    if (parser.isSet(medium)) {
        k.medium = parser.value(medium);
        if (k.medium.isEmpty()) {
            a.fehler = QStringLiteral("--medium needs a folder");
            return a;
        }
    }
    for (const QString& d : parser.values(drive)) {
        const QChar buchstabe = d.isEmpty() ? QChar() : d.at(0).toUpper();
        if (d.size() < 3 || d.at(1) != u'=' || buchstabe < u'A' || buchstabe > u'Z') {
            a.fehler = QStringLiteral("--drive wants L=DIR, not %1").arg(d);
            return a;
        }
        const QString ordner = d.mid(2);
        if (!QDir(ordner).exists()) {
            a.fehler = QStringLiteral("--drive %1: no such folder %2").arg(buchstabe).arg(ordner);
            return a;
        }
        k.laufwerke.insert(buchstabe, ordner);
    }
    if (parser.isSet(windows)) {
        k.windows = parser.value(windows);
        if (k.windows.size() < 3 || k.windows.at(1) != u':' || k.windows.at(2) != u'\\' ||
            !k.windows.at(0).isLetter()) {
            a.fehler = QStringLiteral("--windows wants a DOS path such as C:\\WINDOWS, not %1").arg(k.windows);
            return a;
        }
    }
    if (parser.isSet(dest))
        k.ziel = parser.value(dest).left(kFeldlaenge);
    if (parser.isSet(answers)) {
        for (const QString& w : parser.value(answers).split(u',', Qt::SkipEmptyParts)) {
            const QString klein = w.trimmed().toLower();
            if (klein == QLatin1String("yes"))
                k.antworten.push_back(true);
            else if (klein == QLatin1String("no"))
                k.antworten.push_back(false);
            else {
                a.fehler = QStringLiteral("--answers takes yes and no, not %1").arg(w);
                return a;
            }
        }
    }
    k.transkript = parser.value(transcript);
    if (parser.isSet(transcript) && k.transkript.isEmpty()) {
        a.fehler = QStringLiteral("--transcript needs a file");
        return a;
    }
    k.exitwindowsErlaubt = parser.isSet(exitwindows);
    a.zeile = k;
    return a;
}

} // namespace installer::batch

/*
 * Fills the table of texts and finds one by number and language.
 */
#include "install/texte/texte.h"

namespace installer {

void Texttabelle::fuegeHinzu(std::initializer_list<Text> texte)
{
    for (const Text& t : texte)
        m_texte.insert(t.nummer, t);
}

QString Texttabelle::text(int nummer, int sprache) const
{
    // 305 in language 1 gives n = 1305, hence key 305 and the English text.
    const int n = nummer + 1000 * sprache;
    const auto it = m_texte.constFind(n % 1000);
    if (it == m_texte.constEnd())
        return {};
    return QString::fromUtf8(n >= 1000 ? it->englisch : it->deutsch);
}

} // namespace installer

#pragma once
// The installer's numbered texts: text n is German, n + 1000 its English
// version, and the run shows n + 1000 x language. One table for every
// command group; each group adds its own numbers (core 1-299, flow 300-399,
// library calls 400-499, system commands 500-599, dialog 600-699).

#include <QHash>
#include <QString>

#include <initializer_list>

namespace installer {

struct Text {
    int nummer;          // below 1000
    const char* deutsch; // UTF-8
    const char* englisch;
};

class Texttabelle {
public:
    // Adding a number twice replaces it (and is a programming error that
    // the tests catch by looking for duplicates across groups).
    void fuegeHinzu(std::initializer_list<Text> texte);
    // Text n + 1000 x sprache. n >= 1000 picks the English text directly.
    // An unknown number gives an empty text.
    QString text(int nummer, int sprache) const;
    bool enthaelt(int nummer) const { return m_texte.contains(nummer % 1000); }

private:
    QHash<int, Text> m_texte;
};

// The core's own texts (dialog labels, file command messages, captions).
void fuegeKerntexteHinzu(Texttabelle& texte);

} // namespace installer

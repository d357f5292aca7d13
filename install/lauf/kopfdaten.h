#pragma once
// What the header pass of a script leaves for the installation dialog:
// texts, colours, position, template, language and the destination field.
// Plain data; the dialog turns it into widgets, the batch driver only reads
// the destination and the language.

#include <QString>
#include <QtGlobal>

namespace installer {

// A colour as the script writes it: bytes from low to high are red, green
// and blue (FF is red, FF0000 is blue). Qt's QRgb has them the other way
// round, so the dialog converts with rot()/gruen()/blau().
struct Farbe {
    quint32 wert = 0;
    int rot() const { return int(wert & 0xFFu); }
    int gruen() const { return int((wert >> 8) & 0xFFu); }
    int blau() const { return int((wert >> 16) & 0xFFu); }
};

struct Kopfdaten {
    QString titel;
    QString untertitel; // line breaks already CR LF
    QString info;       // line breaks already CR LF

    Farbe dialogHintergrund{0xC0C0C0};
    Farbe dialogText{0x000000};
    Farbe editHintergrund{0xFFFF00};
    Farbe editText{0x800000};
    Farbe titelFarbe{0x0000FF};
    Farbe untertitelFarbe{0x000080};
    Farbe infoFarbe{0x000000};

    // As written in #POSX/#POSY. A negative value counts from the right or
    // bottom edge: x = screen width + posX - dialog width.
    int posX = 100;
    int posY = 100;

    QString vorlage = QStringLiteral("INSTALL"); // INSTALL or SMALLINSTALL; others fall back
    int sprache = 0;                             // 0 German, 1 English
    QString zielverzeichnis;                     // DOS path for the destination field
};

} // namespace installer

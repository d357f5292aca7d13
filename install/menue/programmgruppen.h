#pragma once
// The desktop's application menu as the stand-in for Program Manager's
// groups: a group is a menu directory file plus a merge file naming it, an
// item is a desktop entry in that group. Only files this installer wrote
// (marked X-ZEB-Installer=true, in a picture as a text chunk) are ever
// replaced or removed. An item's picture is converted to a PNG in the user's
// icon folder, so that it outlives the medium it came from. It knows no DOS
// paths: callers hand over the program's argv already mapped.

#include <QString>
#include <QStringList>

namespace installer {

struct XdgOrdner {
    QString daten;         // $XDG_DATA_HOME
    QString konfiguration; // $XDG_CONFIG_HOME
};

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults under $HOME where
// they are unset, empty or relative (the base directory rules ignore those).
XdgOrdner xdgOrdnerAusUmgebung();

struct Programmeintrag {
    QString titel;              // Name=, as written
    QStringList befehl;         // absolute program path, then its arguments
    QString arbeitsverzeichnis; // Path=, Linux path; empty for none
    QString symbolQuelle;       // an icon file (.ICO) or a PNG, Linux path; empty for none
};

class Programmgruppen {
public:
    explicit Programmgruppen(XdgOrdner ordner);

    // The data folder exists (it is created where missing) and a file can be
    // created in it.
    bool erreichbar() const;

    // Each returns false with a reason in fehler() (for the diagnostic
    // output, never a box). An existing group of ours is kept as it is.
    bool gruppeAnlegen(const QString& gruppe);
    bool gruppeVorhanden(const QString& gruppe) const;
    // An item whose picture cannot be taken is written without one, and
    // hinweis() says why.
    bool eintragAnlegen(const QString& gruppe, const Programmeintrag& eintrag);
    bool eintragLoeschen(const QString& gruppe, const QString& titel);
    // Removes the group's files and every item of ours in it.
    bool gruppeLoeschen(const QString& gruppe);
    QString fehler() const { return m_fehler; }
    QString hinweis() const { return m_hinweis; }

    // Where the files of a group and of an item lie.
    QString verzeichnisDatei(const QString& gruppe) const;
    QString menueDatei(const QString& gruppe) const;
    QString eintragDatei(const QString& gruppe, const QString& titel) const;
    // $XDG_DATA_HOME/icons/hicolor/<breite>x<hoehe>/apps/, named like the item.
    QString symbolDatei(const QString& gruppe, const QString& titel, int breite, int hoehe) const;

    // The Exec= value for an argv, quoted by the desktop entry rules (before
    // the string escapes of the file). Empty where the program path holds an
    // '=', which an Exec line cannot carry.
    static QString execWert(const QStringList& befehl);
    // A string value as the file stores it (\\, \n, \t, \r, a leading \s).
    static QString zeichenkettenWert(const QString& text);

private:
    bool scheitere(const QString& grund);
    bool schreibe(const QString& pfad, const QByteArray& inhalt);
    bool entferneEigene(const QString& pfad);
    QString schreibeSymbol(const QString& gruppe, const Programmeintrag& eintrag);
    // The pictures of every size of the item named `kennung` but `ausser`,
    // where they are ours.
    void entferneSymbole(const QString& kennung, const QString& ausser = {});

    XdgOrdner m_ordner;
    QString m_fehler;
    QString m_hinweis;
};

} // namespace installer

#pragma once
// A throw-away program folder for one test: settings, EventAktiv, a seeded
// generator, recording help and message boxes, and a catalogue written on
// the spot. ModalSkript drives modal dialogs by waiting until the expected
// one is on top, never by fixed sleeps.

#include "exercises/gui/uebungskontext.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <vector>

struct AufrufHilfe final : platform::HelpViewer {
    void showContext(const QString& file, int context) override
    {
        dateien << file;
        kontexte.push_back(context);
    }
    QStringList dateien;
    std::vector<int> kontexte;
};

struct AufrufMeldungen final : platform::MessageBox {
    platform::MessageAnswer show(platform::MessageKind kind, const QString& title, const QString& text,
                                 platform::MessageButtons) override
    {
        arten.push_back(kind);
        titel << title;
        texte << text;
        return platform::MessageAnswer::Ok;
    }
    std::vector<platform::MessageKind> arten;
    QStringList titel;
    QStringList texte;
};

class Testumgebung {
public:
    explicit Testumgebung(quint32 seed = 1);

    QString programm() const { return m_dir.path(); } // holds UEBUNG.INI
    QString daten() const { return m_dir.path() + QStringLiteral("/data"); }
    void schreibeKatalog(const QString& inhalt) const;
    void schreibeDatei(const QString& name, const QByteArray& inhalt) const;
    void schreibeBild(const QString& name, const QColor& farbe, QSize groesse = QSize(20, 20)) const;
    // Groups named "G0", "G1", ... each with `anzahl` exercises titled "Gk-n".
    void schreibeGruppen(int gruppen, int anzahl) const;

    TEinstellungsDaten einstellungen;
    bool eventAktiv = false;
    AufrufHilfe hilfe;
    AufrufMeldungen meldungen;
    platform::Random zufall;
    UebungsKontext kontext;

private:
    QTemporaryDir m_dir;
};

// Runs its steps one by one against whatever modal dialog is on top: each
// step names the dialog (object name) it expects and acts on it. A step
// that does not come within the timeout is recorded and every modal dialog
// is closed, so a test can never hang.
class ModalSkript {
public:
    using Aktion = std::function<void(QWidget*)>;
    ModalSkript& dann(const QString& dialog, Aktion aktion);
    void starte();
    bool fertig() const { return m_naechster >= m_schritte.size(); }
    QString fehler() const { return m_fehler; }
    QStringList gesehen() const { return m_gesehen; } // object names of the dialogs met

private:
    void pruefe();
    struct Schritt {
        QString dialog;
        Aktion aktion;
    };
    std::vector<Schritt> m_schritte;
    size_t m_naechster = 0;
    QString m_fehler;
    QStringList m_gesehen;
    int m_runden = 0;
    QObject m_wache; // context of the pending checks: they die with the script
};

// Clicks a child button by object name.
void klicke(QWidget* dialog, const char* objectName);
QColor bildFarbe(QWidget* dialog); // colour at the top left of IUebung; invalid without picture

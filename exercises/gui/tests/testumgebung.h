#pragma once
// A throw-away program folder for one test: settings, EventAktiv, a seeded
// generator, recording help and message boxes, and a catalogue written on
// the spot. Modal dialogs are driven by platform::testing::ModalScript.

#include "exercises/gui/uebungskontext.h"
#include "platform/gui/testing/modalscript.h"
#include "platform/testing/fakeservices.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <vector>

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

    monitor::TEinstellungsDaten einstellungen;
    bool eventAktiv = false;
    platform::testing::FakeHelpViewer hilfe;
    platform::testing::FakeMessageBox meldungen;
    platform::Random zufall;
    uebung::UebungsKontext kontext;

private:
    QTemporaryDir m_dir;
};

using platform::testing::klicke;
using platform::testing::ModalScript;

QColor bildFarbe(QWidget* dialog); // colour at the top left of IUebung; invalid without picture

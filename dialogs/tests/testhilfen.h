#pragma once
// Helpers for the widget tests of the main window and the user dialogs,
// and the fake services a main window runs on; modal dialogs are driven by
// platform::testing::ModalScript.

#include "dialogs/mainform.h"
#include "dialogs/testing/ersatzdienste.h"
#include "exercises/gui/uebungskontext.h"
#include "monitor/monitor.h"
#include "monitor/programmzustand.h"
#include "platform/gui/testing/modalscript.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

using platform::testing::klicke;
using platform::testing::ModalScript;

// Waits until w is the active window for widgets and for the window system
// (shortcuts and hint handlers need both).
bool aktivAbwarten(QWidget* w);
// Sends a key to the window as a user would (through its focus widget).
void taste(QWidget* fenster, int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
// The folder for screenshots, created on demand.
QString fotoOrdner();

// The stand-in services with what a main window alone needs beside them:
// the shared state, a monitor and an exercise context. The main window with
// the reminders and the rest of the program is app::Verdrahtung, tested in
// app/tests.
struct TestDienste : dialoge::testing::Ersatzdienste {
    monitor::Programmzustand zustand;
    monitor::Monitor monitor{uhr, beep, zustand};
    uebung::UebungsKontext kontext{zustand.Einstellungen, zustand.EventAktiv, kDaten, kHilfe, hilfe, meldungen, zufall};

    // Every reminder the monitor announces counts and closes at once.
    void erinnerungenZaehlen(int& gezeigt);
};

/*
 * Runs start-up and shut-down of the main window and decides when the settings are written.
 * FormCreate shows the window, loads the settings, registers the hooks and then starts monitoring
 * if the settings ask for it. FormClose and sitzungsEnde both mark the end, remove the hooks and
 * save. Nothing is written before loading, and the closing save runs at most once.
 */
#include "monitor/lebenszyklus.h"

namespace monitor {

QString beendenFrage()
{
    const QString umbruch = QStringLiteral("\n\r");
    return QStringLiteral("Sie möchten \"") + kProgrammTitel + QStringLiteral("\" beenden? ") + umbruch +
           QStringLiteral("Wenn Sie jetzt ´Ja´ wählen, werden keine Übungen mehr ausgelöst!") + umbruch +
           QStringLiteral("Wollen Sie wirklich beenden?");
}

QString hookFehlerMeldung()
{
    return QStringLiteral(
        "Es war nicht möglich sich in das Windows-System einzuhängen. Dies ist nötig, um Tasten- und "
        "Maus-Klicks überwachen zu können. Die Ursache des Fehlers liegt vermutlich an anderen geladenen "
        "Programmen. Dieses Programm wird beendet...");
}

Lebenszyklus::Lebenszyklus(Monitor& monitor, const EinstellungsDatei& datei, HauptfensterPort& fenster,
                           QString hilfeDatei)
    : m_monitor(monitor), m_datei(datei), m_fenster(fenster), m_hilfeDatei(std::move(hilfeDatei))
{
}

void Lebenszyklus::FormCreate()
{
    m_fenster.zufallInitialisieren();
    m_fenster.farbtiefePruefen();
    if (m_beendet)
        return;
    m_fenster.titelbildLaden();
    m_fenster.fensterZeigen();
    m_fenster.hilfedateiSetzen(m_hilfeDatei);
    // Must come before loading: it puts the defaults into the record that the file is then read
    // over. In the other order it would wipe out loaded values.
    m_monitor.InitAktivitaet();

    // A bad value costs only its own field; start-up goes on with the rest.
    const LadeErgebnis geladen = m_datei.LadeEinstellungen(m_monitor.Einstellungen);
    m_monitor.einstellungenGeladen();
    m_geladen = true;
    m_zuletztGeschrieben = m_monitor.Einstellungen;
    for (const QString& text : geladen.fehler) {
        m_fenster.fehler(text);
        if (m_beendet)
            return;
    }

    if (!m_fenster.hooksRegistrieren()) {
        // Nothing ran, so nothing is written back at the end either.
        m_gespeichert = true;
        m_fenster.meldung(hookFehlerMeldung());
        m_fenster.beendenAnfordern(1);
        return;
    }
    m_hooksAktiv = true;

    TEinstellungsDaten& e = m_monitor.Einstellungen;
    if (e.ShowInfo) {
        const bool showInfo = m_fenster.willkommenZeigen(e.ShowInfo);
        // A page closed by the end of the session was answered by nobody.
        if (m_beendet)
            return;
        e.ShowInfo = showInfo;
        nachDialog();
    }
    if (e.AktivStart) {
        // SBStartClick toggles the timer, so it is switched off first to make the click switch it
        // on.
        m_monitor.setMainTimerEnabled(false);
        m_fenster.startKnopfAnzeigen(m_monitor.SBStartClick());
    }
    m_fenster.captionSetzen(kProgrammTitel);
}

bool Lebenszyklus::FormCloseQuery()
{
    return m_fenster.frage(beendenFrage());
}

void Lebenszyklus::FormClose()
{
    // Set before the other steps, so that nachDialog or a start-up still waiting in a box sees the
    // end and stops.
    m_beendet = true;
    hooksEntfernen();
    speichern(Meldeweg::Box);
}

// The end of the session closes as "Ja" would, only without the question.
void Lebenszyklus::sitzungsEnde()
{
    m_beendet = true;
    m_monitor.setMainTimerEnabled(false);
    hooksEntfernen();
    speichern(Meldeweg::Stderr);
}

void Lebenszyklus::nachDialog()
{
    if (m_beendet || m_gespeichert || !m_geladen || m_monitor.Einstellungen == m_zuletztGeschrieben)
        return;
    schreiben(Meldeweg::Box);
}

void Lebenszyklus::hooksEntfernen()
{
    if (!m_hooksAktiv)
        return;
    // Cleared before the call, so a second shut-down path finds nothing left to remove.
    m_hooksAktiv = false;
    m_fenster.hooksEntfernen();
}

void Lebenszyklus::speichern(Meldeweg weg)
{
    if (m_gespeichert || !m_geladen)
        return;
    // Set before writing, so a second close arriving while an error box is open does not save
    // again. A failed closing save is not retried either.
    m_gespeichert = true;
    schreiben(weg);
}

void Lebenszyklus::schreiben(Meldeweg weg)
{
    const platform::WriteResult r = m_datei.SpeichereEinstellungen(m_monitor.Einstellungen);
    if (r.ok) {
        // Only a successful write updates this copy. After a failure nachDialog still sees the
        // difference and tries again after the next dialog.
        m_zuletztGeschrieben = m_monitor.Einstellungen;
        return;
    }
    const QString text = QStringLiteral("Die Einstellungen konnten nicht in der Datei \"%1\" gespeichert "
                                        "werden.\n%2")
                             .arg(m_datei.path(), r.error);
    if (weg == Meldeweg::Stderr)
        m_fenster.stoerungAusgeben(text);
    else
        m_fenster.fehler(text);
}

} // namespace monitor

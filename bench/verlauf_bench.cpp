// The history's costs, printed: the write at a minute's turn beside
// appending the same minute as a line to a plain file (same run, same
// disk), the file a year of ordinary office use leaves, and the queries
// the window opens with over 400 days of minutes (bench/verlaufsjahr.h).
//
// Then the same year as an older program left it (schema 1, without the
// day totals), taken over as at the first start after an update.
//
//   bench_verlauf [FILE]   FILE: keep the history there, its 400 days up to
//                          today (bench/measure.py starts the program on one)
#include "bench/verlaufsjahr.h"
#include "verlauf/abfragen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace verlauf;

namespace {

double perzentil(std::vector<double> werte, double p)
{
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    return werte[std::min(werte.size() - 1, std::size_t(p * double(werte.size())))];
}

qint64 groesse(const QString& pfad)
{
    return QFileInfo(pfad).size() + QFileInfo(pfad + "-wal").size();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir ordner;
    const QString pfad = argc > 1 ? QString::fromLocal8Bit(argv[1]) : ordner.filePath("verlauf.sqlite");
    const QString zeilenDatei = ordner.filePath("zeilen.txt");
    std::FILE* zeilen = std::fopen(zeilenDatei.toLocal8Bit().constData(), "a");

    bench::VerlaufsUhr uhr;
    const QTimeZone berlin("Europe/Berlin");
    monitor::TEinstellungsDaten e;
    e.Write10Finger = false;
    Aufzeichnung a(uhr, e, pfad);
    std::vector<double> schreibenUs, zeileUs;
    qint64 groesseNachJahr = 0;
    QDate erster;
    QElapsedTimer uhrzeit;
    const bench::Bueroverlauf v = bench::bueroverlaufSchreiben(
        uhr, a, [&](double us) { schreibenUs.push_back(us); },
        [&](int k, int c) {
            // The reference: the same minute as a line appended to a file.
            uhrzeit.start();
            std::fprintf(zeilen, "%lld %d %d %d\n", qint64(uhr.t.toSecsSinceEpoch() / 60), 60, k, c);
            std::fflush(zeilen);
            zeileUs.push_back(double(uhrzeit.nsecsElapsed()) / 1000.0);
        },
        [&](const QDate& tag) {
            if (!erster.isValid())
                erster = tag;
            if (tag == erster.addDays(365))
                groesseNachJahr = groesse(pfad);
        },
        argc > 1 ? QDate::currentDate().addDays(-400) : bench::Bueroverlauf().erster);
    const qint64 aktiveMinuten = v.aktiveMinuten;
    const QDate letzter = v.letzter;
    std::fclose(zeilen);

    std::printf("Verlauf schreiben (Minutenwechsel, %lld aktive Minuten):\n", aktiveMinuten);
    std::printf("  SQLite-Transaktion: Median %.1f us, 99%% %.1f us, Maximum %.1f us\n", perzentil(schreibenUs, 0.5),
                perzentil(schreibenUs, 0.99), perzentil(schreibenUs, 1.0));
    std::printf("  Referenz Textzeile + fflush: Median %.1f us, 99%% %.1f us\n", perzentil(zeileUs, 0.5),
                perzentil(zeileUs, 0.99));
    std::printf("  Verhaeltnis der Mediane: %.1f\n", perzentil(schreibenUs, 0.5) / perzentil(zeileUs, 0.5));
    std::printf("Dateigroesse nach einem Jahr Buero: %.2f MB (Textzeilen daneben: %.2f MB)\n",
                double(groesseNachJahr) / 1e6, double(QFileInfo(zeilenDatei).size()) / 1e6);

    // The queries the window runs when it opens, on a fresh connection.
    Verlaufsdatei lesen(pfad);
    QElapsedTimer t;
    t.start();
    lesen.oeffnen(letzter);
    const double oeffnenMs = double(t.nsecsElapsed()) / 1e6;
    Abfragen q(lesen);
    t.start();
    const auto kalender = q.kalender(letzter);
    const double kalenderMs = double(t.nsecsElapsed()) / 1e6;
    t.start();
    const auto stunden = q.stunden(letzter.addDays(-1), berlin);
    const auto marken = q.erinnerungen(letzter.addDays(-1));
    const auto pausen = q.letzteTage(letzter);
    const Summen summen = q.summen(letzter);
    const double restMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("Fenster oeffnen ueber 400 Tage Minuten: Datei oeffnen und pruefen %.1f ms, Kalender %.1f ms, "
                "Tag + Pausen + Summen %.1f ms (%zu Tage, %zu Stunden, %zu Marken, %zu Pausentage, Monat %lld "
                "Tasten)\n",
                oeffnenMs, kalenderMs, restMs, kalender.size(), stunden.size(), marken.size(), pausen.size(),
                summen.monat.tasten);

    const QString alt = ordner.filePath("schema1.sqlite");
    sqlite3* kopie = nullptr;
    const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(alt) + "'";
    if (sqlite3_exec(lesen.db(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_open(QFile::encodeName(alt).constData(), &kopie) != SQLITE_OK ||
        sqlite3_exec(kopie,
                     "DROP TRIGGER minute_neu; DROP TRIGGER minute_geaendert; DROP TRIGGER minute_weg; "
                     "DROP TABLE tagessummen; PRAGMA user_version=1",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::printf("Datei von Schema 1: nicht angelegt (%s)\n", kopie ? sqlite3_errmsg(kopie) : "VACUUM INTO");
        sqlite3_close(kopie);
        return 0;
    }
    sqlite3_close(kopie);
    Verlaufsdatei uebernommen(alt);
    t.start();
    const bool ok = uebernommen.oeffnen(letzter).ok;
    std::printf("Datei von Schema 1 uebernehmen (ein Jahr Minuten): %.1f ms%s\n", double(t.nsecsElapsed()) / 1e6,
                ok ? "" : " (gescheitert)");
    return 0;
}

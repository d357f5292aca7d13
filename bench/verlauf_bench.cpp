// The history's costs, printed: the write at a minute's turn beside
// appending the same minute as a line to a plain file (same run, same
// disk), the file a year of ordinary office use leaves, and the queries
// the window opens with over 400 days of minutes (bench/verlaufsjahr.h).
//
// The minute's turn on the main thread over the first year, with the
// write-ahead log checkpointed on a thread of its own as in the program,
// beside the same year written with SQLite's own checkpoint in the commit
// (into a second file, in the same run), and the CPU of every thread.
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
#include <sys/resource.h>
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

// User and system time of the process, every thread, those ended too.
double cpuMs()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

struct Lauf {
    std::vector<double> schreibenUs; // each minute's turn on the main thread
    std::size_t imJahr = 0;          // how many of them fall into the first 365 days
    std::vector<double> beginnendUs; // those that began a checkpoint
    double cpuMs = 0;
    int imHintergrund = 0; // checkpoints that emptied the log
    int unfertig = 0;      // and those that ended short of it
    int aufDemSchreiber = 0;
    qint64 groesseNachJahr = 0;
    bench::Bueroverlauf verlauf;
};

// The 400 days written into pfad; wieBisher: with SQLite's own checkpoint
// at every commit past 1000 pages, on the writer.
Lauf jahrSchreiben(const QString& pfad, bool wieBisher, const QDate& erster, const std::function<void(int, int)>& zeile)
{
    bench::VerlaufsUhr uhr;
    monitor::TEinstellungsDaten e;
    e.Write10Finger = false;
    Lauf lauf;
    const double cpuVorher = cpuMs();
    {
        Aufzeichnung a(uhr, e, pfad);
        QDate erstTag;
        int begonnen = 0;
        lauf.verlauf = bench::bueroverlaufSchreiben(
            uhr, a,
            [&](double us) {
                lauf.schreibenUs.push_back(us);
                // A minute passes before the next turn, time enough for a
                // checkpoint begun (some milliseconds) to end.
                Pruefpunkt& p = a.datei().pruefpunkt();
                p.abwarten();
                if (p.ganze() + p.unfertige() > begonnen) {
                    begonnen = p.ganze() + p.unfertige();
                    lauf.beginnendUs.push_back(us);
                }
            },
            zeile,
            [&](const QDate& tag) {
                if (!erstTag.isValid()) {
                    erstTag = tag;
                    if (wieBisher)
                        sqlite3_wal_autocheckpoint(a.datei().db(), 1000);
                }
                if (tag == erstTag.addDays(365)) {
                    lauf.groesseNachJahr = groesse(pfad);
                    lauf.imJahr = lauf.schreibenUs.size();
                }
            },
            erster);
        a.datei().pruefpunkt().abwarten();
        lauf.imHintergrund = a.datei().pruefpunkt().ganze();
        lauf.unfertig = a.datei().pruefpunkt().unfertige();
        lauf.aufDemSchreiber = a.datei().pruefpunkteAufDemSchreiber();
    }
    lauf.cpuMs = cpuMs() - cpuVorher;
    return lauf;
}

std::vector<double> jahrVon(const Lauf& lauf)
{
    return {lauf.schreibenUs.begin(), lauf.schreibenUs.begin() + qsizetype(lauf.imJahr)};
}

void jahrZeigen(const char* wie, const Lauf& lauf)
{
    const std::vector<double> jahr = jahrVon(lauf);
    std::printf("  %s: schlechteste Minute %.1f us, 99%% %.1f us, Median %.1f us; CPU des Prozesses %.0f ms\n", wie,
                perzentil(jahr, 1.0), perzentil(jahr, 0.99), perzentil(jahr, 0.5), lauf.cpuMs);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir ordner;
    const QString pfad = argc > 1 ? QString::fromLocal8Bit(argv[1]) : ordner.filePath("verlauf.sqlite");
    const QString zeilenDatei = ordner.filePath("zeilen.txt");
    std::FILE* zeilen = std::fopen(zeilenDatei.toLocal8Bit().constData(), "a");
    const QDate erster = argc > 1 ? QDate::currentDate().addDays(-400) : bench::Bueroverlauf().erster;
    const QTimeZone berlin("Europe/Berlin");

    // The reference beside each: the same minute as a line appended to a
    // file (in both runs, so that their CPU compares).
    std::vector<double> zeileUs, zeileUsBisher;
    const auto zeileSchreiben = [&](std::FILE* datei, std::vector<double>& us) {
        return [datei, &us](int k, int c) {
            QElapsedTimer uhrzeit;
            uhrzeit.start();
            std::fprintf(datei, "%lld %d %d %d\n", 28'000'000 + qint64(us.size()), 60, k, c);
            std::fflush(datei);
            us.push_back(double(uhrzeit.nsecsElapsed()) / 1000.0);
        };
    };
    const Lauf lauf = jahrSchreiben(pfad, false, erster, zeileSchreiben(zeilen, zeileUs));
    std::fclose(zeilen);
    std::FILE* zeilenBisher = std::fopen(ordner.filePath("zeilen-bisher.txt").toLocal8Bit().constData(), "a");
    const Lauf bisher =
        jahrSchreiben(ordner.filePath("wie-bisher.sqlite"), true, erster, zeileSchreiben(zeilenBisher, zeileUsBisher));
    std::fclose(zeilenBisher);
    const std::vector<double>& schreibenUs = lauf.schreibenUs;
    const qint64 aktiveMinuten = lauf.verlauf.aktiveMinuten;
    const QDate letzter = lauf.verlauf.letzter;

    std::printf("Verlauf schreiben (Minutenwechsel, %lld aktive Minuten):\n", aktiveMinuten);
    std::printf("  SQLite-Transaktion: Median %.1f us, 99%% %.1f us, Maximum %.1f us\n", perzentil(schreibenUs, 0.5),
                perzentil(schreibenUs, 0.99), perzentil(schreibenUs, 1.0));
    std::printf("  Referenz Textzeile + fflush: Median %.1f us, 99%% %.1f us\n", perzentil(zeileUs, 0.5),
                perzentil(zeileUs, 0.99));
    std::printf("  Verhaeltnis der Mediane: %.1f\n", perzentil(schreibenUs, 0.5) / perzentil(zeileUs, 0.5));
    std::printf("Hauptthread im ersten Jahr (%zu Minutenwechsel):\n", lauf.imJahr);
    jahrZeigen("Pruefpunkt im eigenen Thread", lauf);
    std::printf("    400 Tage: %d Pruefpunkte im eigenen Thread (%d davon unvollstaendig), %d auf dem Schreiber; "
                "die Minutenwechsel, die einen begannen: Median %.1f us, Maximum %.1f us\n",
                lauf.imHintergrund + lauf.unfertig, lauf.unfertig, lauf.aufDemSchreiber,
                perzentil(lauf.beginnendUs, 0.5), perzentil(lauf.beginnendUs, 1.0));
    jahrZeigen("daneben Pruefpunkt von SQLite im Commit", bisher);
    std::printf("  Verhaeltnis zu SQLites eigenem Pruefpunkt: schlechteste Minute %.3f, 99%% %.2f\n",
                perzentil(jahrVon(lauf), 1.0) / perzentil(jahrVon(bisher), 1.0),
                perzentil(jahrVon(lauf), 0.99) / perzentil(jahrVon(bisher), 0.99));
    std::printf("Dateigroesse nach einem Jahr Buero: %.2f MB (Textzeilen daneben: %.2f MB)\n",
                double(lauf.groesseNachJahr) / 1e6, double(QFileInfo(zeilenDatei).size()) / 1e6);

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

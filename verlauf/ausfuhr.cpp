/*
 * Turns a range of stored days or minutes into CSV text and delivers it to stdout or a file. The
 * text is built whole in memory first, then the queries are asked for an error, and only then is a
 * byte written, so a failed read leaves the target without half a table. The command-line entry
 * opens the history for reading, chooses the target and turns each failure into a line on stderr
 * and exit status 1.
 */
#include "verlauf/ausfuhr.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace verlauf {

namespace {

QByteArray zahl(qint64 n)
{
    return QByteArray::number(n);
}

// Names are joined by a plus, which needs no quoting in CSV: both pause and uebung set give
// pause+uebung, no bit gives an empty field.
QByteArray arten(int bits)
{
    QByteArrayList namen;
    if (bits & kPauseBit)
        namen << "pause";
    if (bits & kUebungBit)
        namen << "uebung";
    if (bits & kGrenzeBit)
        namen << "grenze";
    return namen.join('+');
}

// The local time of a stored minute, with its offset: 2024-06-10T10:00+02:00.
QByteArray zeitpunkt(UtcMinute minute, int versatz)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(minute * 60, Qt::OffsetFromUTC, versatz * 60);
    // The sign is written apart so that division and remainder work on a positive amount: -210
    // gives 3 and 30, hence -03:30.
    const int betrag = versatz < 0 ? -versatz : versatz;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm")).toLatin1() + (versatz < 0 ? '-' : '+') +
           QByteArray::number(betrag / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(betrag % 60).rightJustified(2, '0');
}

void zeileAus(std::FILE* ziel, const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), ziel);
}

} // namespace

bool csvSchreiben(const Abfragen& abfragen, const Ausfuhrwunsch& wunsch, const QDate& heute, QIODevice& ziel,
                  QString& fehler)
{
    const bool dateiDa = abfragen.hatDatei();
    const QDate erster = dateiDa ? abfragen.ersterTag() : QDate();
    // The start falls back from the wish to the first kept day and then to today, so without a
    // file the export covers just today unless a range is asked for.
    const QDate von = wunsch.von.isValid() ? wunsch.von : (erster.isValid() ? erster : heute);
    const QDate bis = wunsch.bis.isValid() ? wunsch.bis : heute;
    // Checked after the defaults are filled in; a range of one day, with both ends equal, passes.
    if (bis < von) {
        fehler = QStringLiteral("--von (%1) liegt nach --bis (%2)")
                     .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate));
        return false;
    }
    QByteArray text;
    if (wunsch.minuten) {
        text = "zeit,tasten,klicks,tasten_gewichtet,klicks_gewichtet,erinnerungen,uebungen,monitor_aus\n";
        for (const Minutenzeile& z : dateiDa ? abfragen.minuten(von, bis) : std::vector<Minutenzeile>{})
            text += zeitpunkt(z.minute, z.versatz) + ',' + zahl(z.tasten) + ',' + zahl(z.klicks) + ',' +
                    zahl(z.tastenGewichtet) + ',' + zahl(z.klicksGewichtet) + ',' + arten(z.erinnerungen) + ',' +
                    arten(z.uebungen) + ',' + (z.aus ? '1' : '0') + '\n';
    } else {
        text = "datum,tasten,klicks,tasten_gewichtet,klicks_gewichtet,aktive_minuten,erinnerungen,uebungen,pausen,"
               "pausen_minuten,aus_minuten\n";
        std::vector<Tageswert> tage;
        if (dateiDa)
            tage = abfragen.tage(von, bis);
        else
            for (QDate tag = von; tag <= bis; tag = tag.addDays(1))
                tage.push_back(Tageswert{.tag = tag});
        for (const Tageswert& t : tage)
            text += t.tag.toString(Qt::ISODate).toLatin1() + ',' + zahl(t.tasten) + ',' + zahl(t.klicks) + ',' +
                    zahl(t.tastenGewichtet) + ',' + zahl(t.klicksGewichtet) + ',' + zahl(t.aktiveMinuten) + ',' +
                    zahl(t.erinnerungen) + ',' + zahl(t.uebungen) + ',' + zahl(t.pausen) + ',' + zahl(t.pausenMinuten) +
                    ',' + zahl(t.ausMinuten) + '\n';
    }
    // An empty result does not tell a failed query from an empty range, so the error is asked for
    // after the last query.
    if (!abfragen.fehler().isEmpty()) {
        fehler = QStringLiteral("Der Verlauf ließ sich nicht lesen: ") + abfragen.fehler();
        return false;
    }
    if (ziel.write(text) != text.size()) {
        fehler = ziel.errorString();
        return false;
    }
    return true;
}

int ausfuehren(const QString& pfad, const Ausfuhrwunsch& wunsch, const QDate& heute)
{
    Verlaufsdatei datei(pfad);
    // Without a history yet the export is only its header (and empty days).
    if (QFileInfo::exists(pfad) && !datei.oeffnenZumLesen()) {
        zeileAus(stderr,
                 QStringLiteral("ZEB_LOHA: Der Verlauf %1 ließ sich nicht lesen: %2").arg(pfad, datei.fehler()));
        return 1;
    }
    Abfragen abfragen(datei);
    QString fehler;
    if (wunsch.datei == QLatin1String("-")) {
        QFile aus;
        if (!aus.open(stdout, QIODevice::WriteOnly) || !csvSchreiben(abfragen, wunsch, heute, aus, fehler)) {
            zeileAus(stderr, QStringLiteral("ZEB_LOHA: ") + fehler);
            return 1;
        }
        return 0;
    }
    // The file appears whole or not at all.
    QSaveFile aus(wunsch.datei);
    if (!aus.open(QIODevice::WriteOnly)) {
        zeileAus(stderr,
                 QStringLiteral("ZEB_LOHA: %1 lässt sich nicht schreiben: %2").arg(wunsch.datei, aus.errorString()));
        return 1;
    }
    if (!csvSchreiben(abfragen, wunsch, heute, aus, fehler)) {
        // Discards the temporary file, so a file already under that name stays as it was.
        aus.cancelWriting();
        zeileAus(stderr, QStringLiteral("ZEB_LOHA: ") + fehler);
        return 1;
    }
    // The finished file takes its name here; a write error held back until the flush may also show
    // only now.
    if (!aus.commit()) {
        zeileAus(stderr,
                 QStringLiteral("ZEB_LOHA: %1 lässt sich nicht schreiben: %2").arg(wunsch.datei, aus.errorString()));
        return 1;
    }
    return 0;
}

} // namespace verlauf

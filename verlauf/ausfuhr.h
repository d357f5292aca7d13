#pragma once
// Ausfuhr: the history as CSV (UTF-8, one header line, ISO dates), one line
// per day of a range or one per kept minute. The day file begins with
// datum,tasten,klicks: the raw counts of the day as the monitor counted
// them, the figures the activity line gives as tasten_tag and klicks_tag.
// It needs no display and never creates or changes a history file.

#include "verlauf/abfragen.h"

#include <QDate>
#include <QIODevice>
#include <QString>

namespace verlauf {

struct Ausfuhrwunsch {
    QString datei;  // "-" writes to stdout
    QDate von, bis; // invalid: from the first kept day, up to today
    bool minuten = false;
};

// Writes the CSV of the range into ziel; false with fehler set (German).
bool csvSchreiben(const Abfragen& abfragen, const Ausfuhrwunsch& wunsch, const QDate& heute, QIODevice& ziel,
                  QString& fehler);

// The whole export of the command line: reads the file at pfad (without
// one, the CSV holds the header and empty days) and writes wunsch.datei.
// Returns the exit status; German lines on stderr on failure.
int ausfuehren(const QString& pfad, const Ausfuhrwunsch& wunsch, const QDate& heute);

} // namespace verlauf

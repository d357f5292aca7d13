#pragma once
// The edits PATH and SETVAR make to the startup file c:\autoexec.bat, on its
// lines as text. Reading and writing the file (Windows-1252, CR LF) is the
// caller's; these functions neither touch the disk nor clean their operand.

#include <QString>
#include <QStringList>

namespace installer {

// Adds verzeichnis (cleaned, upper-cased, without its closing backslash) to
// every line that, cleaned and upper-cased, holds "PATH=": an entry equal to
// it goes, with the semicolon behind it, and it is appended at the end. The
// rest of such a line keeps its wording. Without such a line, "Path=" and the
// directory become the first line.
QStringList pfadEintragen(const QStringList& zeilen, const QString& verzeichnis);

// Puts "SET " + operand (cleaned, upper-cased, such as TEMP=C:\TEMP) in
// front unless a line, cleaned and upper-cased, already holds the operand.
// Existing lines are never changed.
QStringList variableSetzen(const QStringList& zeilen, const QString& operand);

// The file's bytes, already decoded, as lines: CR LF or a lone LF ends a
// line, the text after the last line end is a line of its own, no text at
// all is no line.
QStringList zeilenAusText(const QString& text);
// Each line followed by CR LF.
QString textAusZeilen(const QStringList& zeilen);

} // namespace installer

#pragma once
// The character rules every directive and command shares: cleaning, fields,
// keyword and operand, placeholders. Pure functions on text; nothing here
// knows about files or the run.

#include <QString>

namespace installer {

// Line breaks inside box texts.
inline const QString kZeilenumbruch = QStringLiteral("\r\n");
inline const QString kAbsatz = QStringLiteral("\r\n\r\n");

// Drops every character outside quotes except A-Z a-z 0-9 # + , - . / : = @ \ _ |;
// keeps everything inside quotes; keeps the quotes. Case is kept.
QString saeubere(const QString& text);
// Cleaned, then a-z upper-cased (only those letters).
QString saubereGross(const QString& text);
// a-z to A-Z, nothing else (the script's own upper-casing).
QString gross(const QString& text);

// Field k of the text split at `trenner` (separators inside double quotes
// do not count), trimmed: blanks, then one quote, at each end; a lone quote
// becomes empty. A field that does not exist is empty.
QString feld(const QString& text, QChar trenner, int k);
// How many fields the text has (1 + the number of unquoted separators).
int feldanzahl(const QString& text, QChar trenner);
// The trimming rule alone.
QString trimme(const QString& text);

QString schluesselwort(const QString& zeile); // field 0 at '=', cleaned and upper-cased
QString operand(const QString& zeile);        // field 1 at '=', trimmed

// Replaces {.} {\} {#} {o} in this order, reducing every run of
// backslashes to one after each of the four replacements.
struct Platzhalter {
    QString ziel;    // destination directory, with its trailing backslash
    QString windows; // Windows directory, without trailing backslash
    QString quelle;  // source directory, with its trailing backslash
};
QString ersetzePlatzhalter(const QString& text, const Platzhalter& werte);
// Every run of two or more backslashes becomes one.
QString reduziereBackslashes(const QString& text);

// Reads a whole number the way the script's numbers are read: optional
// sign and decimal digits, nothing else, within 32 bits signed.
bool leseZahl(const QString& text, qint32& zahl);

// Makes a directory end in exactly one backslash.
QString mitBackslash(const QString& verzeichnis);

} // namespace installer

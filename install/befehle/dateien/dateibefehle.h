#pragma once
// The handlers of the file commands, each in the file named after its
// topic; dateibefehle.cpp lists them for the command table. Internal to the
// interpreter.

#include "install/lauf/befehle.h"

namespace installer {

void befehlDir(Lauf& lauf, const Befehlszeile& zeile);      // dateibefehle.cpp
void befehlRename(Lauf& lauf, const Befehlszeile& zeile);   // dateibefehle.cpp
void befehlDelete(Lauf& lauf, const Befehlszeile& zeile);   // dateibefehle.cpp
void befehlCopy(Lauf& lauf, const Befehlszeile& zeile);     // kopieren.cpp
void befehlDiskfree(Lauf& lauf, const Befehlszeile& zeile); // pruefbefehle.cpp
void befehlMemory(Lauf& lauf, const Befehlszeile& zeile);   // pruefbefehle.cpp
void befehlDisk(Lauf& lauf, const Befehlszeile& zeile);     // pruefbefehle.cpp

// The checksum of the bytes read, as four upper-case hex digits.
QString pruefsummenText(quint16 summe);
// The line a COPY with checksum writing becomes.
QString kopierzeile(const QString& name, quint16 summe);

} // namespace installer

#pragma once
// The reversible scramble that turns Install.inf into Install.dat and back.
// One implementation shared by the installer and the install-scramble tool;
// the format is described in docs/installer-scramble.md.

#include <QByteArray>

namespace installer {

QByteArray verwuerfele(const QByteArray& klartext);
QByteArray entwuerfele(const QByteArray& verwuerfelt);

} // namespace installer

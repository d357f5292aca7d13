#pragma once
// Small pictures drawn in code for the dialogs (group pictures, button
// marks, the welcome bullets), so that no dialog depends on a file for them.

#include <QPixmap>

enum class Piktogramm { Maus, Tastatur, Uhr, Haken, Ok, Hilfe, Abbruch, Punkt };

QPixmap piktogramm(Piktogramm art, int groesse);

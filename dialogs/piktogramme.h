#pragma once
// Small pictures drawn in code for the dialogs (group pictures, option
// pictures, button marks, the welcome bullets), so that no dialog depends on
// a file for them. An option's picture names its subject, never its state.

#include <QPixmap>

enum class Piktogramm { Maus, Tastatur, Uhr, Glocke, Abwesenheit, Programmstart, Ok, Hilfe, Abbruch, Punkt };

QPixmap piktogramm(Piktogramm art, int groesse);

#pragma once
// The shipped exercises as the picture generator knows them: for each one
// its file base name, its group (which gives the background) and how to
// draw frame i of n. The frame names written are <name>1 .. <name>n, which
// the lists in UEBUNG.INI name. Nothing here writes files.

#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

namespace uebungsbilder {

enum class Gruppe { Kraeftigung, Entspannung, Augen };

struct Uebung {
    const char* name;
    Gruppe gruppe;
    int bilder;
    std::function<void(QPainter&, int)> zeichne;
};

const std::vector<Uebung>& uebungen();

QImage zeichneBild(const Uebung& u, int i);
// All frames side by side, halved, numbered, with the exercise name.
QImage kontaktbogen(const Uebung& u);

} // namespace uebungsbilder

#pragma once
// A UI for the interpreter's tests: records every box, status text, beep
// and wait, and answers question boxes from a prepared list (Yes when the
// list is empty). It never sleeps and never opens a window.

#include "install/lauf/oberflaeche.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace installer::test {

struct Ereignis {
    enum class Art { Box, Status, Piep, Warten, Bild, Ressource, Zeichnen, Minimieren };
    Art art = Art::Box;
    BoxArt box = BoxArt::Information;
    QString titel;
    QString text;
    int sekunden = 0;

    static Ereignis von(Art art, const QString& text = {}, int sekunden = 0)
    {
        Ereignis e;
        e.art = art;
        e.text = text;
        e.sekunden = sekunden;
        return e;
    }
};

class TestOberflaeche final : public Oberflaeche {
public:
    bool zeigeBox(BoxArt art, const QString& titel, const QString& text) override
    {
        Ereignis e = Ereignis::von(Ereignis::Art::Box, text);
        e.box = art;
        e.titel = titel;
        ereignisse.push_back(e);
        if (art != BoxArt::Frage)
            return true;
        if (beiFrage)
            beiFrage();
        if (antworten.empty())
            return true;
        const bool a = antworten.front();
        antworten.pop_front();
        return a;
    }
    void zeigeStatus(const QString& text) override { ereignisse.push_back(Ereignis::von(Ereignis::Art::Status, text)); }
    void piep() override { ereignisse.push_back(Ereignis::von(Ereignis::Art::Piep)); }
    bool verarbeiteNachrichten() override
    {
        ++nachrichtenRunden;
        if (beiNachrichten)
            beiNachrichten(nachrichtenRunden);
        return abbruchNachRunden > 0 && nachrichtenRunden == abbruchNachRunden;
    }
    void ladeBildDatei(const QString& linuxPfad) override
    {
        ereignisse.push_back(Ereignis::von(Ereignis::Art::Bild, linuxPfad));
    }
    void ladeBildRessource(const QString& name) override
    {
        ereignisse.push_back(Ereignis::von(Ereignis::Art::Ressource, name));
    }
    void zeichneHintergrund() override { ereignisse.push_back(Ereignis::von(Ereignis::Art::Zeichnen)); }
    void minimiereAndereFenster() override { ereignisse.push_back(Ereignis::von(Ereignis::Art::Minimieren)); }
    void warteSekunden(int s) override
    {
        ereignisse.push_back(Ereignis::von(Ereignis::Art::Warten, {}, s));
        if (beiWarten)
            beiWarten(s);
    }
    void erlaubeSitzungsende() override { ++sitzungsendeErlaubt; }

    std::vector<Ereignis> boxen() const
    {
        std::vector<Ereignis> b;
        for (const auto& e : ereignisse)
            if (e.art == Ereignis::Art::Box)
                b.push_back(e);
        return b;
    }
    QStringList statustexte() const
    {
        QStringList s;
        for (const auto& e : ereignisse)
            if (e.art == Ereignis::Art::Status)
                s.append(e.text);
        return s;
    }
    int piepse() const
    {
        int n = 0;
        for (const auto& e : ereignisse)
            n += e.art == Ereignis::Art::Piep;
        return n;
    }

    std::vector<Ereignis> ereignisse;
    std::deque<bool> antworten;
    std::function<void()> beiFrage;     // runs before a question is answered
    std::function<void(int)> beiWarten; // runs in every wait, with its seconds
    int nachrichtenRunden = 0;
    int sitzungsendeErlaubt = 0;
    int abbruchNachRunden = 0;               // > 0: the n-th message round reports a renewed start request
    std::function<void(int)> beiNachrichten; // runs in every message round, with its number
};

} // namespace installer::test

#pragma once
// The UI of a batch run: boxes are answered (OK boxes confirmed, questions
// from the prepared answers) and written to the transcript with every
// status text. Nothing is shown and nothing acts on the desktop; the
// background picture calls do nothing.

#include "install/lauf/oberflaeche.h"

#include "install/batch/transkript.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace installer::batch {

// Thrown by a question that finds no answer left; the driver ends with
// exit status 3.
struct AntwortenErschoepft : std::runtime_error {
    AntwortenErschoepft() : std::runtime_error("no answer left") {}
};

class BatchOberflaeche final : public Oberflaeche {
public:
    BatchOberflaeche(Transkript& transkript, std::vector<bool> antworten);

    bool zeigeBox(BoxArt art, const QString& titel, const QString& text) override;
    void zeigeStatus(const QString& text) override;
    void piep() override {}
    bool verarbeiteNachrichten() override { return false; }
    void ladeBildDatei(const QString&) override {}
    void ladeBildRessource(const QString&) override {}
    void zeichneHintergrund() override {}
    void minimiereAndereFenster() override {}
    void warteSekunden(int sekunden) override;

private:
    Transkript& m_transkript;
    std::deque<bool> m_antworten;
};

QString boxArtName(BoxArt art);

} // namespace installer::batch

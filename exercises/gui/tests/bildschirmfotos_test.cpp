// Offscreen pictures of every dialog with the shipped catalogue, kept in
// the build's screenshots folder to be looked at; skipped where the
// catalogue has not been built. What it checks is that nothing is cut off.
#include "testumgebung.h"

#include "exercises/gui/erinnerungsformen.h"
#include "exercises/gui/uebungform.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace uebung;

namespace {

void sichere(QWidget* w, const QString& name)
{
    QDir().mkpath(QStringLiteral(ZEB_SCREENSHOTS));
    w->grab().save(QStringLiteral(ZEB_SCREENSHOTS "/") + name + QStringLiteral(".png"));
}

// Single-line texts must fit their boxes, or the user reads half a word.
void pruefeTexteGanz(QWidget* w)
{
    for (QLabel* label : w->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty())
            continue;
        const int breite = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(breite, label->contentsRect().width()) << label->objectName().toStdString();
    }
    for (QPushButton* button : w->findChildren<QPushButton*>()) {
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int breite = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        EXPECT_LE(breite + icon + 12, button->width()) << button->objectName().toStdString();
    }
}

} // namespace

TEST(Bildschirmfotos, MitDemMitgeliefertenKatalog)
{
    const QString daten = QStringLiteral(ZEB_BUILT_DATA);
    if (!QFileInfo::exists(QFileInfo(daten).absolutePath() + QStringLiteral("/UEBUNG.INI")))
        GTEST_SKIP() << "no built catalogue";
    Testumgebung u;
    u.kontext.datenVerzeichnis = daten;
    u.einstellungen.Name = QStringLiteral("Jürgen Groß");

    TPauseForm pause(u.kontext, nullptr);
    pause.show();
    pruefeTexteGanz(&pause);
    sichere(&pause, QStringLiteral("exdialogs-pause"));
    TUebEventForm uebung(u.kontext, nullptr);
    uebung.show();
    pruefeTexteGanz(&uebung);
    sichere(&uebung, QStringLiteral("exdialogs-uebevent"));
    TEventForm grenze(u.kontext, nullptr);
    grenze.setzeGrenzText(QStringLiteral("100000 Tastenanschlägen pro Tag"));
    grenze.show();
    pruefeTexteGanz(&grenze);
    sichere(&grenze, QStringLiteral("exdialogs-event"));

    TUebungForm form(u.kontext, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_GE(form.gruppenAnzahl(), 2);
    for (int g = 0; g < form.gruppenAnzahl(); ++g) {
        form.setzeGruppe(g);
        form.LadeUebung(form.uebungNr(), g);
        form.BildTimerTimer();
        // The longest title of the group must fit as well.
        for (int n = 0; n < 4; ++n) {
            pruefeTexteGanz(&form);
            form.BNextClick();
        }
        form.BildTimerTimer();
        sichere(&form, QStringLiteral("exdialogs-uebungen-%1").arg(g));
    }

    ModalScript skript(ModalScript::Unexpected::Leave);
    skript.then(QStringLiteral("UebInfoForm"), [](QWidget* w) {
        pruefeTexteGanz(w);
        sichere(w, QStringLiteral("exdialogs-uebinfo"));
        klicke(w, "BOK");
    });
    form.setzeGruppe(0);
    form.SBInfoClick();
    EXPECT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
}

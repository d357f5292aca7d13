// The run's boxes as the desktop shows them: icon by kind, buttons in the
// run's language, the answer of the button chosen; and the status line.
#include "install/gui/hintergrundfenster.h"
#include "install/gui/installationsdialog.h"
#include "install/gui/qtoberflaeche.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using installer::BoxArt;
using installer::QtOberflaeche;

struct Boxfall {
    const char* was;
    BoxArt art;
    int sprache;
    QMessageBox::Icon symbol;
    QStringList knoepfe;
    int gewaehlt; // index of the button clicked
    bool antwort;
};

struct Gesehen {
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
};

// Shows the box and, once it is up, notes what it shows and clicks a button.
Gesehen zeigeUndWaehle(QtOberflaeche& ui, const Boxfall& fall, bool& antwort)
{
    Gesehen gesehen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        gesehen.titel = box->windowTitle();
        gesehen.text = box->text();
        gesehen.symbol = box->icon();
        const auto knoepfe = box->buttons();
        for (QAbstractButton* k : knoepfe)
            gesehen.knoepfe.append(k->text());
        // The button order on the screen follows the style; pick by text.
        for (QAbstractButton* k : knoepfe) {
            if (k->text() == fall.knoepfe.value(fall.gewaehlt))
                k->click();
        }
    });
    antwort = ui.zeigeBox(fall.art, QStringLiteral("Titel"), QStringLiteral("Zeile 1\r\nZeile 2"));
    return gesehen;
}

// The parameter as the test list names it (else its raw bytes, pointers among them).
void PrintTo(const Boxfall& fall, std::ostream* os)
{
    *os << fall.was;
}

class Boxen : public ::testing::TestWithParam<Boxfall> {};

TEST_P(Boxen, ShowIconAndButtonsOfTheirKindInTheRunsLanguage)
{
    const Boxfall& fall = GetParam();
    installer::Hintergrundfenster hintergrund;
    QtOberflaeche ui(hintergrund, [&fall] { return fall.sprache; });
    bool antwort = !fall.antwort;
    const Gesehen gesehen = zeigeUndWaehle(ui, fall, antwort);
    EXPECT_EQ(gesehen.titel, QStringLiteral("Titel"));
    EXPECT_EQ(gesehen.text, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(gesehen.symbol, fall.symbol);
    QStringList erwartet = fall.knoepfe;
    QStringList echt = gesehen.knoepfe;
    erwartet.sort();
    echt.sort();
    EXPECT_EQ(echt, erwartet);
    EXPECT_EQ(antwort, fall.antwort);
}

INSTANTIATE_TEST_SUITE_P(
    Oberflaeche, Boxen,
    ::testing::Values(
        Boxfall{"information", BoxArt::Information, 0, QMessageBox::Information, {"OK"}, 0, true},
        Boxfall{"error", BoxArt::Fehler, 1, QMessageBox::Critical, {"OK"}, 0, true},
        Boxfall{"notice", BoxArt::Hinweis, 0, QMessageBox::Critical, {"OK"}, 0, true},
        Boxfall{"question_german_yes", BoxArt::Frage, 0, QMessageBox::Information, {"&Ja", "&Nein"}, 0, true},
        Boxfall{"question_german_no", BoxArt::Frage, 0, QMessageBox::Information, {"&Ja", "&Nein"}, 1, false},
        Boxfall{"question_english_yes", BoxArt::Frage, 1, QMessageBox::Information, {"&Yes", "&No"}, 0, true},
        Boxfall{"question_english_no", BoxArt::Frage, 1, QMessageBox::Information, {"&Yes", "&No"}, 1, false},
        Boxfall{"other_icon", BoxArt::AnderesSymbol, 0, QMessageBox::Warning, {"OK"}, 0, true}),
    [](const ::testing::TestParamInfo<Boxfall>& fall) { return std::string(fall.param.was); });

TEST(QtOberflaeche, PostsStatusTextsToTheDialogOnceItExists)
{
    installer::Hintergrundfenster hintergrund;
    QtOberflaeche ui(hintergrund, [] { return 0; });
    ui.zeigeStatus(QStringLiteral("vorher"));
    EXPECT_EQ(ui.letzterStatus(), QStringLiteral("vorher"));

    installer::Kopfdaten kopf;
    installer::Installationsdialog dialog(kopf, QStringLiteral("A:\\"), [](int) { return QString(); });
    ui.setzeDialog(&dialog);
    ui.zeigeStatus(QStringLiteral("Kopiere Dateien ..."));
    EXPECT_EQ(dialog.status(), QStringLiteral("Kopiere Dateien ..."));
    EXPECT_FALSE(ui.verarbeiteNachrichten());
}

} // namespace

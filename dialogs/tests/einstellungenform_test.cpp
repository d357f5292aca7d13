// TEinstellungenForm: showing the record, taking it back in its fixed order,
// minutes and seconds, bad values and the defaults button.
#include "dialogs/einstellungenform.h"
#include "dialogs/maskedit.h"
#include "platform/testing/fakeservices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace dialoge;

using namespace monitor;

namespace {

// Gives the tests a known starting record; the numbers they expect, such as 13000, 14000, 7200 and
// 6300, are the defaults set here.
TEinstellungsDaten standard()
{
    TEinstellungsDaten e;
    SetzeStandardwerte(e);
    return e;
}

// The order of the members matters: form is built from hilfe and e, so both must be declared
// before it, which also destroys them after it. The form works on e itself: tests change e before
// EinstellungenAnzeigen and read the result there after EinstellungenUebernehmen.
struct Umgebung {
    platform::testing::FakeHelpViewer hilfe;
    TEinstellungsDaten e = standard();
    TEinstellungenForm form{e, DialogHilfe{hilfe, QStringLiteral("/x/ZEB_LOHA.HLP")}};
};

// The record holds seconds and the fields show whole minutes, by a division that drops the
// remainder.
TEST(EinstellungenForm, ShowsLimitsAndWholeMinutes)
{
    struct Fall {
        const char* name;
        quint16 pauseSekunden;
        quint16 uebungSekunden;
        const char* pausen;
        const char* uebungen;
    };
    // 7200 / 60 = 120 and 6300 / 60 = 105. 7230 leaves 30 seconds over and still shows 120, 100
    // shows "  1" padded to three places, and 59 shows the same as 0.
    const Fall faelle[] = {
        {"defaults", 7200, 6300, "120", "105"},
        {"remaining seconds are dropped", 7230, 100, "120", "  1"},
        {"zero switches off", 0, 59, "  0", "  0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        // Written after the form was built but before EinstellungenAnzeigen, which is the step
        // that carries the record into the fields.
        u.e.SeksPauseMax = f.pauseSekunden;
        u.e.SeksUebungMax = f.uebungSekunden;
        u.form.EinstellungenAnzeigen();
        EXPECT_EQ(u.form.MEPausen->maskText().toStdString(), f.pausen);
        EXPECT_EQ(u.form.MEUebungen->maskText().toStdString(), f.uebungen);
        // No row touches the limits, so these are the defaults, padded on the left to six places.
        EXPECT_EQ(u.form.MEKeyPause->maskText().toStdString(), " 13000");
        EXPECT_EQ(u.form.MEMouseDay->maskText().toStdString(), " 14000");
        EXPECT_TRUE(u.form.CBStandBy->isChecked());
    }
}

// Each row runs the same path: change the record, show it, type into the form, take it back. An
// empty erwartet function therefore means that the record must come back as it was before it was
// shown.
TEST(EinstellungenForm, RoundTripsThroughTheFields)
{
    struct Fall {
        const char* name;
        std::function<void(TEinstellungsDaten&)> vorher;
        std::function<void(TEinstellungenForm&)> eingabe;
        std::function<void(TEinstellungsDaten&)> erwartet; // applied to the record before
    };
    // Selecting first makes the typed text replace the old value. The keys go through the field's
    // own key handling, which setting the text directly would pass by.
    const auto setze = [](MaskEdit* feld, const char* text) {
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(text));
    };
    // Minutes come back times 60: 45 gives 2700 and 999 gives 59940, which still fits a quint16.
    // 100 seconds are shown as 1 minute and return as 60; 65535 seconds are 1092 whole minutes and
    // return as 65520. Over-long and negative limits must pass through untouched fields unchanged.
    const std::vector<Fall> faelle = {
        {"unchanged defaults come back the same", [](auto&) {}, [](auto&) {}, [](auto&) {}},
        {"45 minutes are stored as 2700 seconds", [](auto&) {}, [&](auto& f) { setze(f.MEPausen, "45"); },
         [](auto& e) { e.SeksPauseMax = 2700; }},
        {"100 seconds from the file come back as one minute", [](auto& e) { e.SeksUebungMax = 100; }, [](auto&) {},
         [](auto& e) { e.SeksUebungMax = 60; }},
        {"999 minutes stay within the field", [](auto&) {}, [&](auto& f) { setze(f.MEUebungen, "999"); },
         [](auto& e) { e.SeksUebungMax = 59940; }},
        {"a limit typed as 0 switches it off", [](auto&) {}, [&](auto& f) { setze(f.MEMouseHour, "0"); },
         [](auto& e) { e.MaxKlicksStunde = 0; }},
        {"every limit goes to its own field", [](auto&) {},
         [&](auto& f) {
             // Six different values, so that two fields swapped on the way back show up as a wrong
             // record.
             setze(f.MEMouseDay, "1");
             setze(f.MEMouseHour, "2");
             setze(f.MEMousePause, "3");
             setze(f.MEKeyDay, "4");
             setze(f.MEKeyHour, "5");
             setze(f.MEKeyPause, "6");
         },
         [](auto& e) {
             e.MaxKlicksTag = 1;
             e.MaxKlicksStunde = 2;
             e.MaxKlicks = 3;
             e.MaxKeysTag = 4;
             e.MaxKeysStunde = 5;
             e.MaxKeys = 6;
         }},
        {"switches follow the boxes", [](auto&) {},
         [](auto& f) {
             f.CBBeepOnEvent->setChecked(false);
             f.CBAktivStart->setChecked(false);
         },
         [](auto& e) {
             e.BeepOnEvent = false;
             e.AktivStart = false;
         }},
        {"a seven-digit limit from an edited file survives", [](auto& e) { e.MaxKlicksTag = 1234567; }, [](auto&) {},
         [](auto&) {}},
        {"a negative limit from an edited file survives", [](auto& e) { e.MaxKeysStunde = -5; }, [](auto&) {},
         [](auto&) {}},
        {"an interval beyond 999 minutes keeps its whole minutes", [](auto& e) { e.SeksPauseMax = 65535; },
         [](auto&) {}, [](auto& e) { e.SeksPauseMax = 65520; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        f.vorher(u.e);
        // Copied after vorher has run, so the expectation contains the row's starting values and
        // erwartet need name just the differences.
        TEinstellungsDaten erwartet = u.e;
        f.erwartet(erwartet);
        u.form.EinstellungenAnzeigen();
        f.eingabe(u.form);
        // nullopt means that no field was refused.
        EXPECT_EQ(u.form.EinstellungenUebernehmen(), std::nullopt);
        EXPECT_TRUE(u.e == erwartet);
        // The record comparison above already covers these fields; comparing them singly puts the
        // numbers into the failure output.
        EXPECT_EQ(u.e.SeksPauseMax, erwartet.SeksPauseMax);
        EXPECT_EQ(u.e.SeksUebungMax, erwartet.SeksUebungMax);
        EXPECT_EQ(u.e.MaxKlicksTag, erwartet.MaxKlicksTag);
    }
}

// Taking back is not all or nothing: fields are stored one after the other, and the first bad one
// ends the run with its message. What was stored before it stays in the record, and later fields
// and the check boxes keep their old values.
TEST(EinstellungenForm, StopsAtTheFirstBadFieldInItsOrder)
{
    struct Fall {
        const char* name;
        std::function<MaskEdit*(TEinstellungenForm&)> feld;
        const char* eingabe; // typed after clearing; empty leaves the field empty
        const char* meldung;
        std::function<void(TEinstellungsDaten&)> gespeichert; // what reached the record
    };
    const std::vector<Fall> faelle = {
        {"cleared keystroke pause: mouse limits and two keystroke limits stored", [](auto& f) { return f.MEKeyPause; },
         "", "'' ist kein gültiger Integerwert",
         [](auto& e) {
             // The loop below types 11, 12, 13 and so on in storing order. MEKeyPause is the sixth
             // field, so 11 to 15 reach the record and MaxKeys keeps its default.
             e.MaxKlicksTag = 11;
             e.MaxKlicksStunde = 12;
             e.MaxKlicks = 13;
             e.MaxKeysTag = 14;
             e.MaxKeysStunde = 15;
         }},
        {"cleared first field: nothing stored", [](auto& f) { return f.MEMouseDay; }, "",
         "'' ist kein gültiger Integerwert", [](auto&) {}},
        {"cleared exercise interval: limits and pause interval stored", [](auto& f) { return f.MEUebungen; }, "",
         "'' ist kein gültiger Integerwert",
         [](auto& e) {
             e.MaxKlicksTag = 11;
             e.MaxKlicksStunde = 12;
             e.MaxKlicks = 13;
             e.MaxKeysTag = 14;
             e.MaxKeysStunde = 15;
             e.MaxKeys = 16;
             // MEPausen is the seventh field and gets 17 minutes, stored as 17 * 60 = 1020
             // seconds. The exercise interval after it is the bad one and keeps its default.
             e.SeksPauseMax = 17 * 60;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        // Taken from the defaults before anything is typed, so fields that are not reached are
        // expected at their default values.
        TEinstellungsDaten erwartet = u.e;
        f.gespeichert(erwartet);
        u.form.EinstellungenAnzeigen();
        int wert = 11;
        // The order of this list must match the order in which the form stores its fields; the
        // numbers expected in the rows depend on it.
        for (MaskEdit* m : {u.form.MEMouseDay, u.form.MEMouseHour, u.form.MEMousePause, u.form.MEKeyDay,
                            u.form.MEKeyHour, u.form.MEKeyPause, u.form.MEPausen, u.form.MEUebungen}) {
            m->selectAll();
            QTest::keyClicks(m, QString::number(wert++));
        }
        // Moves the box away from the record's value, so that storing it in spite of the bad field
        // would be noticed below.
        u.form.CBBeepOnEvent->setChecked(false);
        MaskEdit* schlecht = f.feld(u.form);
        schlecht->selectAll();
        // Delete removes the selected number and leaves the field without digits, which
        // ZahlAusMaske reports as no number.
        QTest::keyClick(schlecht, Qt::Key_Delete);
        QTest::keyClicks(schlecht, QString::fromUtf8(f.eingabe));

        const std::optional<QString> meldung = u.form.EinstellungenUebernehmen();
        ASSERT_TRUE(meldung.has_value());
        EXPECT_EQ(meldung->toStdString(), f.meldung);
        EXPECT_TRUE(u.e == erwartet);
        EXPECT_TRUE(u.e.BeepOnEvent) << "switches come after the fields and stay";
    }
}

// 9999 minutes are 599940 seconds, far above the 65535 a quint16 holds. Cut to 16 bits they would
// be stored as 10116, a believable but wrong interval, so the form must refuse them and leave the
// record alone.
TEST(EinstellungenForm, AnOverlongIntervalTypedIsARangeErrorNotAWrap)
{
    Umgebung u;
    // 65535 seconds show as 1092 minutes, more digits than a three-place mask holds. The test
    // starts from such a value before typing four digits.
    u.e.SeksPauseMax = 65535;
    u.form.EinstellungenAnzeigen();
    u.form.MEPausen->selectAll();
    QTest::keyClicks(u.form.MEPausen, QStringLiteral("9999"));
    const std::optional<QString> meldung = u.form.EinstellungenUebernehmen();
    ASSERT_TRUE(meldung.has_value());
    EXPECT_EQ(meldung->toStdString(), "Bereichsüberschreitung");
    EXPECT_EQ(u.e.SeksPauseMax, 65535);
}

// The button writes the defaults straight into the record and shows them again, without
// EinstellungenUebernehmen. The name is no part of these defaults and must survive.
TEST(EinstellungenForm, DefaultsButtonChangesTheRecordAtOnce)
{
    Umgebung u;
    u.e.MaxKeys = 5;
    u.e.SeksPauseMax = 60;
    u.e.StandBy = false;
    u.e.Name = QStringLiteral("bleibt");
    u.form.EinstellungenAnzeigen();
    u.form.MEMouseDay->selectAll();
    QTest::keyClicks(u.form.MEMouseDay, QStringLiteral("77"));
    // Runs the handler before it returns, so the record can be checked on the next line.
    u.form.BStandarwerte->click();
    EXPECT_EQ(u.e.MaxKeys, 13000);
    EXPECT_EQ(u.e.SeksPauseMax, 7200);
    EXPECT_TRUE(u.e.StandBy);
    EXPECT_EQ(u.e.Name.toStdString(), "bleibt");
    EXPECT_EQ(u.form.MEPausen->maskText().toStdString(), "120");
    EXPECT_EQ(u.form.MEUebungen->maskText().toStdString(), "105");
    EXPECT_EQ(u.form.MEMouseDay->maskText().toStdString(), " 14000") << "typed entries are overwritten";
    EXPECT_TRUE(u.form.CBAktivStart->isChecked());
}

// The fields are not filled here: asking for help must not depend on EinstellungenAnzeigen.
TEST(EinstellungenForm, HelpButtonKeepsTheDialogAndAsksForItsContext)
{
    Umgebung u;
    u.form.BBHelp->click();
    ASSERT_EQ(u.hilfe.requests().size(), 1);
    EXPECT_EQ(u.hilfe.requests().front().context, 215);
    EXPECT_EQ(u.hilfe.requests().front().file.toStdString(), "/x/ZEB_LOHA.HLP");
    // Still 0, so the help button has not accepted the dialog.
    EXPECT_EQ(u.form.result(), 0);
}

} // namespace

namespace {

// The pictures in the "Sonstiges" box, top to bottom.
std::vector<QImage> sonstigesBilder(TEinstellungenForm& form)
{
    // Found by its object name, so that name must stay the same in the form for these checks to
    // work.
    auto* box = form.findChild<QGroupBox*>(QStringLiteral("GBSonstiges"));
    std::vector<std::pair<int, QImage>> bilder;
    for (QLabel* l : box->findChildren<QLabel*>()) {
        // Labels without a picture, such as plain text, are passed over. The common pixel format
        // lets pictures from different sources be compared pixel by pixel.
        if (!l->pixmap().isNull())
            bilder.emplace_back(l->y(), l->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // findChildren does not return labels by position, hence the sort by y. It looks at y alone
    // because QImage has no less-than operator. The y values are comparable as long as the labels
    // share a parent.
    std::sort(bilder.begin(), bilder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QImage> ergebnis;
    for (auto& [y, bild] : bilder)
        ergebnis.push_back(bild);
    return ergebnis;
}

// Pixels whose green clearly outweighs red and blue: the colour of "on".
int gruenePunkte(const QImage& bild)
{
    // Green must lead red and blue by more than 60: (40, 160, 60) counts, grey (200, 200, 200)
    // does not. Pixels with alpha of 128 or less are skipped, so faint edges do not count.
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.alpha() > 128 && c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                ++n;
        }
    return n;
}

} // namespace

// Ties the pictures to the options: they must differ from one another, carry no green and stay the
// same when the boxes are cleared.
TEST(EinstellungenForm, SonstigesShowsAPicturePerOptionNotItsState)
{
    Umgebung u;
    u.form.EinstellungenAnzeigen();
    const std::vector<QImage> an = sonstigesBilder(u.form);
    // An ASSERT because the loop runs over an.size() and reads namen, which has three entries,
    // with the same index.
    ASSERT_EQ(an.size(), 3u) << "one picture before each check box";
    const char* namen[] = {"beep", "stand-by", "active at start"};
    for (size_t i = 0; i < an.size(); ++i) {
        SCOPED_TRACE(namen[i]);
        EXPECT_EQ(gruenePunkte(an[i]), 0) << "a green mark reads as \"switched on\"";
        for (size_t j = i + 1; j < an.size(); ++j)
            EXPECT_TRUE(an[i] != an[j]) << "each option has a picture of its own: " << namen[j];
    }
    // Cleared boxes keep the same pictures: they tell what, not whether.
    for (const char* name : {"CBBeepOnEvent", "CBStandBy", "CBAktivStart"})
        u.form.findChild<QCheckBox*>(QLatin1String(name))->setChecked(false);
    // Compares the number of pictures and their contents, so a picture that vanished or changed
    // with its box fails here.
    EXPECT_TRUE(sonstigesBilder(u.form) == an);
}

// Screenshots of the main window and every dialog, kept as build artefacts
// in <build>/screenshots/dialogs.
#include "dialogs/einstellungenform.h"
#include "dialogs/infoforms.h"
#include "dialogs/mainform.h"
#include "dialogs/persoenlichedatenform.h"
#include "dialogs/ueberbox.h"
#include "platform/testing/fakeclock.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/memoryprofilestore.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace dialoge;

using namespace monitor;

namespace {

// Reports the hook as set and leaves g_hook alone, so this test neither needs nor changes the
// shared counters.
bool hookOk(quint16, quint16)
{
    return true;
}
void hookAus() {}

// ASSERT_TRUE leaves just this helper: after a failed exposure or save the calling test goes on to
// the next picture and still ends as failed.
void fotografieren(QWidget* w, const char* name)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString pfad = fotoOrdner() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    const QImage bild = w->grab().toImage();
    ASSERT_TRUE(bild.save(pfad));
    // The picture must show more than the bare window colour.
    const QRgb grund = bild.pixel(bild.width() - 2, 2);
    // Samples a grid with a step of 3 in both directions. A picture of 442 x 318 gives 148 * 106 =
    // 15688 samples, and more than 200 of them must differ from the pixel near the top right
    // corner.
    int andere = 0;
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            andere += bild.pixel(x, y) != grund;
    EXPECT_GT(andere, 200) << name;
}

TEST(Bildschirmfotos, MainWindowAndEveryDialog)
{
    TestDienste d;
    // Laid into the store before the form is built, so whatever start-up reads from the profile
    // finds it.
    d.profile.setFileBytes(TestDienste::kIni, "[User]\r\nShowInfo=-\r\nAktivStart=+\r\n");
    TMainForm form(d.dienste(hookOk, hookAus), d.monitor, d.kontext);
    form.FormCreate();
    form.Hintpanel->setText(QStringLiteral("Übungen aktivieren ein/aus-schalten"));
    fotografieren(&form, "hauptfenster");
    EXPECT_EQ(form.grab().size(), QSize(442, 318));

    TEinstellungsDaten e;
    SetzeStandardwerte(e);
    // Set after the defaults, so the name stands whatever SetzeStandardwerte writes.
    e.Name = QStringLiteral("Jürgen Groß");
    const DialogHilfe dh{d.hilfe, QString()};

    TEinstellungenForm einstellungen(e, dh);
    einstellungen.EinstellungenAnzeigen();
    fotografieren(&einstellungen, "einstellungen");

    TPersoenlicheDatenForm person(e, dh);
    person.anzeigen();
    fotografieren(&person, "persoenliche_daten");

    TInfoForm1 info1(dh);
    fotografieren(&info1, "willkommen_1");

    TInfoForm2 info2(dh);
    info2.CBShowInfo->setChecked(true);
    fotografieren(&info2, "willkommen_2");

    TUeberBox ueber;
    fotografieren(&ueber, "ueber");
}

} // namespace

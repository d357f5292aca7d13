// The masked field as the user types into it.
#include "dialogs/maskedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace dialoge;

namespace {

struct Schritt {
    enum class Art { Tippen, Taste, AllesWaehlen, Cursor, Einfuegen } art;
    QString text;
    int wert = 0;
};

Schritt tippe(const char* t)
{
    return {Schritt::Art::Tippen, QString::fromUtf8(t)};
}
Schritt taste(int key)
{
    return {Schritt::Art::Taste, {}, key};
}
Schritt allesWaehlen()
{
    return {Schritt::Art::AllesWaehlen, {}, 0};
}
Schritt cursor(int pos)
{
    return {Schritt::Art::Cursor, {}, pos};
}
Schritt einfuegen(const char* t)
{
    return {Schritt::Art::Einfuegen, QString::fromUtf8(t)};
}

TEST(MaskEdit, TypingFollowsTheMask)
{
    struct Fall {
        const char* name;
        QString maske;
        QString start;
        std::vector<Schritt> schritte;
        QString ergebnis;
    };
    const QString grenze = QStringLiteral("!999999;1;_");
    const QString intervall = QStringLiteral("!999;1;_");
    const QString zeit = QStringLiteral("!99:99;1;_");
    const std::vector<Fall> faelle = {
        {"selecting all and typing 45 replaces the minutes", intervall, "120", {allesWaehlen(), tippe("45")}, "45 "},
        {"letters and signs are refused", grenze, "", {tippe("a1-b2")}, "12    "},
        {"typing skips the colon", zeit, "", {tippe("0830")}, "08:30"},
        {"backspace after the colon blanks the hour digit",
         zeit,
         "08:30",
         {cursor(3), taste(Qt::Key_Backspace)},
         "0 :30"},
        {"delete blanks the place under the cursor", zeit, "08:30", {cursor(0), taste(Qt::Key_Delete)}, " 8:30"},
        {"a full field takes no more digits", grenze, "999999", {cursor(6), tippe("1")}, "999999"},
        {"a full field is overwritten from the cursor", grenze, "999999", {cursor(0), tippe("12")}, "129999"},
        {"backspace over a selection empties it",
         grenze,
         "13000",
         {allesWaehlen(), taste(Qt::Key_Backspace)},
         "      "},
        {"pasting takes only the digits", grenze, "", {einfuegen("1a2 3")}, "123   "},
        {"a value too long for the mask is kept as it is", grenze, "1234567", {}, "1234567"},
        {"a kept long value refuses letters", grenze, "1234567", {cursor(7), tippe("x")}, "1234567"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        MaskEdit feld(f.maske);
        feld.setMaskText(f.start);
        for (const Schritt& s : f.schritte) {
            switch (s.art) {
            case Schritt::Art::Tippen:
                QTest::keyClicks(&feld, s.text);
                break;
            case Schritt::Art::Taste:
                QTest::keyClick(&feld, static_cast<Qt::Key>(s.wert));
                break;
            case Schritt::Art::AllesWaehlen:
                feld.selectAll();
                break;
            case Schritt::Art::Cursor:
                feld.setCursorPosition(s.wert);
                break;
            case Schritt::Art::Einfuegen:
                QApplication::clipboard()->setText(s.text);
                QTest::keySequence(&feld, QKeySequence::Paste);
                break;
            }
        }
        EXPECT_EQ(feld.maskText().toStdString(), f.ergebnis.toStdString());
    }
}

TEST(MaskEdit, ShowsBlankCharsAndReportsAnOverlongValue)
{
    MaskEdit feld(QStringLiteral("!999999;1;_"));
    feld.setMaskText(QStringLiteral("13000"));
    EXPECT_EQ(feld.text().toStdString(), "_13000");
    EXPECT_FALSE(feld.zeigtUeberlauf());
    feld.setMaskText(QStringLiteral("2000000"));
    EXPECT_EQ(feld.text().toStdString(), "2000000");
    EXPECT_TRUE(feld.zeigtUeberlauf());
    feld.setMaskText(QStringLiteral("7"));
    EXPECT_FALSE(feld.zeigtUeberlauf()) << "a fitting value goes back to the mask";
    EXPECT_EQ(feld.text().toStdString(), "_____7");
}

} // namespace

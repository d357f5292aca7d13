#include "install/batch/transkript.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using installer::batch::Transkript;

namespace {

// Each line must be one JSON object that reads back as written, whatever
// the texts of a script hold, and must never hold a line break of its own.
TEST(Transkript, TexteKommenUnverfaelschtZurueck)
{
    struct Fall {
        const char* name;
        QString text;
    };
    const Fall faelle[] = {
        {"plain", QStringLiteral("Kopiere README.TXT ...")},
        {"quotes and backslashes", QStringLiteral("IO-Fehler beim Wechseln zur Quelle:\r\n\r\n\"C:\\ZEB\\\"")},
        {"line breaks, tab, backspace, form feed", QStringLiteral("a\r\nb\tc\bd\fe")},
        {"other control characters", QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F)},
        {"umlauts, euro sign and beyond the basic plane", QStringLiteral("Überschreiben? 5 € \U0001F600")},
        {"empty", QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray zeile = Transkript::zeile({{QStringLiteral("event"), QStringLiteral("box")},
                                                    {QStringLiteral("text"), f.text},
                                                    {QStringLiteral("zahl"), 67}});
        EXPECT_FALSE(zeile.contains('\n') || zeile.contains('\r'));
        QJsonParseError fehler{};
        const QJsonObject o = QJsonDocument::fromJson(zeile, &fehler).object();
        EXPECT_EQ(fehler.error, QJsonParseError::NoError) << zeile.toStdString();
        EXPECT_EQ(o.value(QStringLiteral("text")).toString(), f.text);
        EXPECT_EQ(o.value(QStringLiteral("zahl")).toInt(), 67);
        EXPECT_TRUE(zeile.startsWith("{\"event\":\"box\",\"text\":")) << "keys in the order given";
    }
}

} // namespace

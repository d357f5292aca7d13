// The program loads its pictures from resources by name; a picture missing
// from the resource file would only show as an empty button.
#include <QImage>

#include <gtest/gtest.h>

TEST(ProgrammBilder, EveryPictureLoadsAtItsSize)
{
    struct Row {
        const char* path;
        QSize size;
    };
    const QList<Row> rows = {
        {":/bilder/ZEB_LOHA.png", {220, 274}},    {":/bilder/ZEBSMALL.png", {120, 100}},
        {":/bilder/GRUEN.png", {24, 24}},         {":/bilder/ROT.png", {24, 24}},
        {":/bilder/icon.png", {64, 64}},          {":/bilder/person.png", {32, 32}},
        {":/bilder/einstellungen.png", {32, 32}}, {":/bilder/uebungen.png", {32, 32}},
        {":/bilder/hilfe.png", {32, 32}},         {":/bilder/beenden.png", {32, 32}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const QImage image(QString::fromLatin1(row.path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), row.size);
        EXPECT_TRUE(image.hasAlphaChannel()); // they sit on buttons of any colour
    }
}

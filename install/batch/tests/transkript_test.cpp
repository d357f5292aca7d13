#include "install/batch/transkript.h"

#include "install/batch/batchoberflaeche.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

using installer::BoxArt;
using installer::batch::BatchOberflaeche;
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

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray statuszeile(int i)
{
    return "{\"event\":\"status\",\"text\":\"Kopiere " + QByteArray::number(i) + "\"}\n";
}

// Lines are gathered and written later, but a box and whatever ends the run
// must be in the file when the call returns (a box may be the last thing a
// run does before it is killed), a line nobody writes out reaches the file
// all the same a moment later, and the lines keep their order however they
// reach it.
TEST(Transkript, JedeZeileKommtInDieDateiUndInDerReihenfolge)
{
    struct Fall {
        const char* name;
        // Writes into the transcript (or through a batch UI over it); the
        // bytes the file must hold afterwards.
        std::function<QByteArray(Transkript&, BatchOberflaeche&)> schreibe;
        bool sofort; // in the file as the call returns
        bool amEnde; // only once the transcript is gone
    };
    const auto eineStatuszeile = [](Transkript&, BatchOberflaeche& ui) {
        ui.zeigeStatus(QStringLiteral("Kopiere 1"));
        return statuszeile(1);
    };
    const Fall faelle[] = {
        {"a box is written at once, with the status lines before it",
         [](Transkript&, BatchOberflaeche& ui) {
             ui.zeigeStatus(QStringLiteral("Kopiere 1"));
             ui.zeigeBox(BoxArt::Information, QStringLiteral("Titel"), QStringLiteral("Fertig"));
             return statuszeile(1) +
                    "{\"event\":\"box\",\"kind\":\"information\",\"caption\":\"Titel\",\"text\":\"Fertig\"}\n";
         },
         true, false},
        {"leere() writes every line so far",
         [](Transkript& t, BatchOberflaeche& ui) {
             ui.zeigeStatus(QStringLiteral("Kopiere 1"));
             t.leere();
             return statuszeile(1);
         },
         true, false},
        {"a status line nobody writes out reaches the file while the run goes on", eineStatuszeile, false, false},
        {"many lines, written out now and then, keep their order",
         [](Transkript& t, BatchOberflaeche& ui) {
             QByteArray soll;
             for (int i = 0; i < 5000; ++i) {
                 ui.zeigeStatus(QStringLiteral("Kopiere %1").arg(i));
                 soll += statuszeile(i);
                 if (i % 777 == 0)
                     t.leere();
             }
             return soll;
         },
         false, false},
        {"what is left is written when the transcript goes", eineStatuszeile, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir d;
        const QString pfad = d.filePath(QStringLiteral("t.jsonl"));
        QByteArray soll;
        {
            Transkript t;
            ASSERT_TRUE(t.oeffne(pfad));
            BatchOberflaeche ui(t, {});
            soll = f.schreibe(t, ui);
            if (f.sofort) {
                EXPECT_EQ(inhalt(pfad), soll);
            } else if (!f.amEnde) {
                const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (inhalt(pfad) != soll && std::chrono::steady_clock::now() < bis)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                EXPECT_EQ(inhalt(pfad), soll);
            }
        }
        EXPECT_EQ(inhalt(pfad), soll);
    }
}

} // namespace

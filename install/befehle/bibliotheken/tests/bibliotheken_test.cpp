// The library list, the procedure lookup and the eight call forms, against
// our own test library copied into a private folder as TESTLIB.DLL.

#include "install/befehle/bibliotheken/bibliotheken.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace installer {
namespace {

class BibliothekenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ordner.isValid());
        m_pfad = m_ordner.filePath(QStringLiteral("TESTLIB.DLL"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEB_TESTLIB_PFAD), m_pfad));
    }

    // True while the process still has the copied library mapped.
    bool geladen() const
    {
        void* h = dlopen(QFile::encodeName(m_pfad).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!h)
            return false;
        dlclose(h);
        return true;
    }

    QTemporaryDir m_ordner;
    QString m_pfad;
};

TEST(Aufrufform, ByNumberOrName)
{
    struct Fall {
        const char* feld;
        std::optional<Aufrufform> form;
    };
    const Fall faelle[] = {
        {"0", Aufrufform::Proc},
        {"2", Aufrufform::Func},
        {"7", Aufrufform::FuncSelf},
        {"+3", Aufrufform::FuncChar},
        {"FUNC", Aufrufform::Func},
        {"funcdata", Aufrufform::FuncData},
        {"ProcSelf", Aufrufform::ProcSelf},
        {"8", std::nullopt},
        {"-1", std::nullopt},
        {"PROCX", std::nullopt},
        {"", std::nullopt},
        {"2x", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(leseAufrufform(QString::fromLatin1(f.feld)), f.form);
    }
}

TEST(ProzedurSymbol, OrdinalsFollowTheHeaderConvention)
{
    struct Fall {
        const char* feld;
        const char* symbol;
    };
    const Fall faelle[] = {
        {"12", "zebinstall_ordinal_12"}, {"012", "zebinstall_ordinal_12"},
        {"0", "zebinstall_ordinal_0"},   {"-3", ""},
        {"SCHREIBE", "SCHREIBE"},        {"12A", "12A"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(prozedurSymbol(QString::fromLatin1(f.feld)), QByteArray(f.symbol));
    }
    // The macro and the lookup agree on the spelling.
    EXPECT_STREQ(ZEBINSTALL_ORDINAL_NAME(12), "zebinstall_ordinal_12");
}

TEST_F(BibliothekenTest, LoadedTwiceIsFreedAtTheSecondFree)
{
    Bibliotheken liste;
    ASSERT_TRUE(liste.lade(QStringLiteral("TESTLIB.DLL"), m_pfad));
    ASSERT_TRUE(liste.lade(QStringLiteral("TESTLIB.DLL"), m_pfad));
    ASSERT_EQ(liste.eintraege().size(), 2u);
    void* handle = liste.eintraege().front().handle;
    EXPECT_EQ(liste.nutzung(handle), 2);

    EXPECT_TRUE(liste.gibFrei(QStringLiteral("TESTLIB.DLL")));
    EXPECT_EQ(liste.eintraege().size(), 2u) << "the first free leaves the entry";
    EXPECT_TRUE(geladen());

    EXPECT_TRUE(liste.gibFrei(QStringLiteral("TESTLIB.DLL")));
    EXPECT_TRUE(liste.eintraege().empty()) << "no entry keeps a closed handle";
    EXPECT_FALSE(geladen());
    EXPECT_FALSE(liste.gibFrei(QStringLiteral("TESTLIB.DLL")));
}

TEST_F(BibliothekenTest, EndOfRunGivesBackEveryLoad)
{
    {
        Bibliotheken liste;
        ASSERT_TRUE(liste.lade(QStringLiteral("A"), m_pfad));
        ASSERT_TRUE(liste.lade(QStringLiteral("B"), m_pfad));
        ASSERT_TRUE(liste.lade(QStringLiteral("A"), m_pfad));
        int freigaben = 0;
        liste.gibAlleFrei([&] { ++freigaben; });
        EXPECT_EQ(freigaben, 3);
        EXPECT_FALSE(geladen());
        ASSERT_TRUE(liste.lade(QStringLiteral("A"), m_pfad));
    }
    EXPECT_FALSE(geladen()) << "the list frees what it holds when it goes";
}

TEST_F(BibliothekenTest, LoadFailures)
{
    Bibliotheken liste;
    QString fehler;
    const QString text = m_ordner.filePath(QStringLiteral("KEIN.DLL"));
    QFile datei(text);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("kein ELF");
    datei.close();
    EXPECT_FALSE(liste.lade(QStringLiteral("KEIN.DLL"), text, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(liste.lade(QStringLiteral("LIBC.SO.6"), QStringLiteral("libc.so.6"), &fehler))
        << "a bare name would search the system's library path";
    EXPECT_FALSE(liste.lade(QStringLiteral("X"), m_ordner.filePath(QStringLiteral("FEHLT.DLL"))));
    EXPECT_TRUE(liste.eintraege().empty());
}

TEST_F(BibliothekenTest, OnlyTheLibrarysOwnSymbolsAreFound)
{
    Bibliotheken liste;
    ASSERT_TRUE(liste.lade(QStringLiteral("TESTLIB.DLL"), m_pfad));
    void* h = liste.eintraege().front().handle;
    EXPECT_NE(Bibliotheken::prozedur(h, "MERKE"), nullptr);
    EXPECT_NE(Bibliotheken::prozedur(h, prozedurSymbol(QStringLiteral("12"))), nullptr);
    EXPECT_EQ(Bibliotheken::prozedur(h, prozedurSymbol(QStringLiteral("12"))), Bibliotheken::prozedur(h, "ZWOELF"));
    EXPECT_EQ(Bibliotheken::prozedur(h, prozedurSymbol(QStringLiteral("13"))), nullptr);
    EXPECT_EQ(Bibliotheken::prozedur(h, "merke"), nullptr) << "names are exact";
    ASSERT_NE(dlsym(h, "strlen"), nullptr);
    EXPECT_EQ(Bibliotheken::prozedur(h, "strlen"), nullptr) << "libc is not the library";
    EXPECT_EQ(Bibliotheken::prozedur(h, "kopiere"), nullptr) << "hidden helpers stay hidden";
}

class AufrufTest : public BibliothekenTest {
protected:
    void SetUp() override
    {
        BibliothekenTest::SetUp();
        ASSERT_TRUE(m_liste.lade(QStringLiteral("TESTLIB.DLL"), m_pfad));
        m_umgebung.parameter = &m_parameter;
        m_umgebung.texte = &m_texte;
        m_umgebung.selbst = reinterpret_cast<zebinstall_window*>(&m_selbst);
        m_umgebung.abbilder = [](void* kontext, const QByteArray& dos) -> std::optional<QByteArray> {
            auto* ordner = static_cast<QTemporaryDir*>(kontext);
            if (!dos.startsWith("C:\\"))
                return std::nullopt;
            QByteArray rest = dos.mid(3);
            rest.replace('\\', '/');
            return QFile::encodeName(ordner->path()) + "/" + rest;
        };
        m_umgebung.abbilderKontext = &m_ordner;
        m_texte = {"A:\\", "C:\\ZEB\\", "C:\\ZEB", "C:\\ZEB\\SUB\\"};
    }

    std::optional<int16_t> rufe(const char* symbol, Aufrufform form)
    {
        void* p = Bibliotheken::prozedur(m_liste.eintraege().front().handle, symbol);
        EXPECT_NE(p, nullptr) << symbol;
        if (!p)
            return std::nullopt;
        return rufeAuf(p, form, m_umgebung);
    }

    Bibliotheken m_liste;
    Parametertext m_parameter;
    Blocktexte m_texte;
    int m_selbst = 0;
    Aufrufumgebung m_umgebung;
};

TEST_F(AufrufTest, EveryFormCallsWithItsArguments)
{
    EXPECT_EQ(rufe("ZAEHLER", Aufrufform::Func), std::optional<int16_t>(0));
    EXPECT_EQ(rufe("MERKE", Aufrufform::Proc), std::nullopt);
    EXPECT_EQ(rufe("MERKE", Aufrufform::Proc), std::nullopt);
    EXPECT_EQ(rufe("ZAEHLER", Aufrufform::Func), std::optional<int16_t>(2));

    m_parameter.setze("-7");
    EXPECT_EQ(rufe("ZAHL", Aufrufform::FuncChar), std::optional<int16_t>(-7));
    EXPECT_EQ(rufe("ANHAENGEN", Aufrufform::ProcChar), std::nullopt);
    EXPECT_EQ(m_parameter.text(), QByteArray("-7+")) << "PROCCHAR writes the text itself";

    EXPECT_EQ(rufe("MERKESELF", Aufrufform::ProcSelf), std::nullopt);
    EXPECT_EQ(rufe("GLEICHSELF", Aufrufform::FuncSelf), std::optional<int16_t>(1));
    m_umgebung.selbst = nullptr;
    EXPECT_EQ(rufe("GLEICHSELF", Aufrufform::FuncSelf), std::optional<int16_t>(0));
}

TEST_F(AufrufTest, DataFormsHandOverAndTakeBackTheTexts)
{
    ASSERT_TRUE(QDir(m_ordner.path()).mkpath(QStringLiteral("ZEB/SUB")));
    m_parameter.setze("C:\\NEU\\");
    EXPECT_EQ(rufe("BERICHT", Aufrufform::FuncData), std::optional<int16_t>(1));
    QFile bericht(m_ordner.filePath(QStringLiteral("ZEB/SUB/BLOCK.TXT")));
    ASSERT_TRUE(bericht.open(QIODevice::ReadOnly));
    EXPECT_EQ(bericht.readAll(), QByteArray("source=A:\\\r\ndestination=C:\\ZEB\\\r\n"
                                            "default=C:\\ZEB\r\ntarget=C:\\ZEB\\SUB\\\r\n"
                                            "param=C:\\NEU\\\r\nself=other\r\nbounds=ok\r\n"));

    EXPECT_EQ(rufe("UMLENKEN", Aufrufform::ProcData), std::nullopt);
    EXPECT_EQ(m_texte.ziel, QByteArray("C:\\NEU\\"));
    EXPECT_EQ(m_texte.aktuellesZiel, QByteArray("C:\\NEU\\"));
    EXPECT_EQ(m_texte.quelle, QByteArray("A:\\"));
    EXPECT_EQ(m_texte.vorgabe, QByteArray("C:\\ZEB"));
}

TEST_F(AufrufTest, ATextWithoutItsZeroIsReadToTheBound)
{
    EXPECT_EQ(rufe("UEBERLAUF", Aufrufform::ProcData), std::nullopt);
    EXPECT_EQ(m_texte.quelle, QByteArray(255, 'Q'));
    EXPECT_EQ(m_texte.ziel, QByteArray(255, 'Z'));
    EXPECT_EQ(m_texte.vorgabe, QByteArray(255, 'V'));
    EXPECT_EQ(m_texte.aktuellesZiel, QByteArray(255, 'A'));
    EXPECT_EQ(m_parameter.text(), QByteArray(255, 'P'));
}

TEST(Parametertext, KeepsAtMost255Bytes)
{
    Parametertext p;
    EXPECT_EQ(p.text(), QByteArray());
    p.setze(QByteArray(300, 'x'));
    EXPECT_EQ(p.text().size(), 255);
    p.setze("kurz");
    EXPECT_EQ(p.text(), QByteArray("kurz"));
}

} // namespace
} // namespace installer

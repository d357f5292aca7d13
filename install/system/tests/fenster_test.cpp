// Windows of other programs through the window manager, on a private Xvfb
// with openbox (and without a window manager). xprop reads the window
// manager's view independently of our own code.

#include "install/system/dienste.h"
#include "install/system/fenster.h"
#include "install/system/programmfenster.h"
#include "install/system/prozesse.h"
#include "install/system/tests/systemtest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace installer;
using namespace installer::system;
using namespace installer::system::test;

namespace {

class Fenster : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_x.display().isEmpty()) << "Xvfb did not start";
        // SHOW finds programs by their file's path, across every display: a
        // name of this test's own keeps other tests' windows out of it.
        m_name = QStringLiteral("ZEBFENSTER%1X%2").arg(::getpid()).arg(++s_zaehler);
        m_programm = m_ordner.filePath(m_name.toLower());
        ASSERT_TRUE(QFile::copy(ZEB_TESTFENSTER, m_programm));
        QFile::setPermissions(m_programm, QFile::permissions(m_programm) | QFile::ExeOwner);
        m_fv = std::make_unique<Fensterverwaltung>(m_x.display());
        ASSERT_TRUE(m_fv->verbunden());
        if (GetParam()) {
            ASSERT_TRUE(waitUntil([&] { return m_fv->fensterManagerAntwortet(); }));
            // openbox announces itself before it has finished starting, and
            // a window mapped in between is never managed: wait until a probe
            // window is, starting a new probe where one got lost.
            ASSERT_TRUE(waitUntil([&] {
                Hilfsprogramm probe(m_programm, {}, m_x.umgebung());
                return waitUntil([&] { return m_fv->ersterSichtbarerVon(probe.pid()) != 0; }, 2000);
            }));
        } else
            ASSERT_FALSE(m_fv->fensterManagerAntwortet());
    }

    // xprop's output for a property of a window (0: the root window).
    QString xprop(uint32_t fenster, const char* eigenschaft)
    {
        QProcess p;
        p.setProcessEnvironment(m_x.umgebung());
        QStringList args{"-display", QString::fromLatin1(m_x.display())};
        if (fenster)
            args << "-id" << QString::number(fenster);
        else
            args << "-root";
        p.start("xprop", args << eigenschaft);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // Window ids of a root property, in the property's order.
    QList<uint32_t> fensterliste(const char* eigenschaft)
    {
        QList<uint32_t> ids;
        static const QRegularExpression hex("0x[0-9a-fA-F]+");
        for (const auto& m : hex.globalMatch(xprop(0, eigenschaft)))
            ids.append(m.captured().toUInt(nullptr, 16));
        return ids;
    }
    std::unique_ptr<Hilfsprogramm> starteFenster(const QStringList& args = {})
    {
        return std::make_unique<Hilfsprogramm>(m_programm, args, m_x.umgebung());
    }
    // Two helper windows, the older first; both must be managed.
    struct Zwei {
        std::unique_ptr<Hilfsprogramm> erstes, zweites;
        uint32_t a = 0, b = 0;
    };
    Zwei zweiFenster()
    {
        Zwei z;
        z.erstes = starteFenster();
        z.a = fensterVon(z.erstes->pid());
        z.zweites = starteFenster();
        z.b = fensterVon(z.zweites->pid());
        EXPECT_NE(z.a, 0u);
        EXPECT_NE(z.b, 0u);
        return z;
    }
    uint32_t fensterVon(qint64 pid)
    {
        uint32_t f = 0;
        waitUntil([&] { return (f = m_fv->ersterSichtbarerVon(pid)) != 0; });
        return f;
    }

    XServer m_x{GetParam()};
    std::unique_ptr<Fensterverwaltung> m_fv;
    QTemporaryDir m_ordner;
    QString m_name;     // upper-case, as SHOW's operand
    QString m_programm; // the helper under that name, in lower case
    static inline int s_zaehler = 0;
};

class MitFensterManager : public Fenster {};
class OhneFensterManager : public Fenster {};

TEST_P(Fenster, FensterDesProzessesUndSeinerNachkommen)
{
    auto direkt = starteFenster();
    auto ueberKind = starteFenster({"--kind"});
    const qint64 pid = direkt->pid();
    ASSERT_TRUE(waitUntil([&] { return m_fv->hatSichtbaresFenster(prozessBaum(pid)); }));
    // The launcher's own process has no window; its child's counts.
    ASSERT_TRUE(waitUntil([&] { return m_fv->hatSichtbaresFenster(prozessBaum(ueberKind->pid())); }));
    EXPECT_EQ(m_fv->ersterSichtbarerVon(ueberKind->pid()), 0u);
    EXPECT_FALSE(m_fv->hatSichtbaresFenster({::getpid()}));

    direkt.reset();
    EXPECT_TRUE(waitUntil([&] { return !m_fv->hatSichtbaresFenster({pid}); }));
}

TEST_P(MitFensterManager, ProgrammfensterNachDemPfadDerProgrammdatei)
{
    auto p = starteFenster();
    const uint32_t f = fensterVon(p->pid());
    ASSERT_NE(f, 0u);
    EXPECT_EQ(programmfenster(*m_fv, m_name), f);
    EXPECT_EQ(programmfenster(*m_fv, m_name.mid(3)), f) << "a part of the path is enough";
    EXPECT_EQ(programmfenster(*m_fv, m_name.toLower()), 0u) << "the path is upper-cased, the name not";
    EXPECT_EQ(programmfenster(*m_fv, "KEIN_SOLCHES_PROGRAMM_XYZ"), 0u);
}

TEST_P(MitFensterManager, AnzeigeArten)
{
    const Zwei z = zweiFenster();
    ASSERT_FALSE(HasFailure());
    const uint32_t a = z.a;
    const uint32_t b = z.b;

    // The first process of the name is the older one.
    zeigeProgramm(*m_fv, m_name, Anzeigeart::Minimiert);
    EXPECT_TRUE(waitUntil([&] { return xprop(a, "WM_STATE").contains("Iconic"); }))
        << xprop(a, "WM_STATE").toStdString();
    EXPECT_TRUE(xprop(b, "WM_STATE").contains("Normal"));
    EXPECT_TRUE(m_fv->sichtbareFenster().contains(a)) << "a minimised window still counts as visible";

    m_fv->zeige(a, Anzeigeart::Normal);
    EXPECT_TRUE(waitUntil([&] { return xprop(a, "WM_STATE").contains("Normal"); }));

    m_fv->zeige(a, Anzeigeart::Maximiert);
    EXPECT_TRUE(waitUntil([&] {
        const QString s = xprop(a, "_NET_WM_STATE");
        return s.contains("_NET_WM_STATE_MAXIMIZED_VERT") && s.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    })) << xprop(a, "_NET_WM_STATE").toStdString();
    m_fv->zeige(a, Anzeigeart::Normal);
    EXPECT_TRUE(waitUntil([&] { return !xprop(a, "_NET_WM_STATE").contains("MAXIMIZED"); }));

    m_fv->zeige(b, Anzeigeart::Verborgen);
    EXPECT_TRUE(waitUntil([&] { return !fensterliste("_NET_CLIENT_LIST").contains(b); }));
    EXPECT_FALSE(m_fv->sichtbareFenster().contains(b));
}

TEST_P(MitFensterManager, ObenOhneDenFokusZuNehmen)
{
    const Zwei z = zweiFenster();
    ASSERT_FALSE(HasFailure());
    const uint32_t a = z.a;
    const uint32_t b = z.b;
    ASSERT_TRUE(waitUntil([&] {
        const auto s = fensterliste("_NET_CLIENT_LIST_STACKING");
        return s.indexOf(a) >= 0 && s.indexOf(a) < s.indexOf(b);
    }));
    const QString aktiv = xprop(0, "_NET_ACTIVE_WINDOW");

    m_fv->zeige(a, Anzeigeart::Normal);
    EXPECT_TRUE(waitUntil([&] {
        const auto s = fensterliste("_NET_CLIENT_LIST_STACKING");
        return s.indexOf(a) > s.indexOf(b);
    })) << xprop(0, "_NET_CLIENT_LIST_STACKING").toStdString();
    EXPECT_EQ(xprop(0, "_NET_ACTIVE_WINDOW"), aktiv);
}

TEST_P(MitFensterManager, AndereMinimierenAusserDemEigenen)
{
    const Zwei z = zweiFenster();
    ASSERT_FALSE(HasFailure());
    const uint32_t e = z.a; // stands for the installer's own
    const uint32_t f = z.b;
    minimiereAndere(*m_fv, z.erstes->pid());
    EXPECT_TRUE(waitUntil([&] { return xprop(f, "WM_STATE").contains("Iconic"); }));
    EXPECT_TRUE(xprop(e, "WM_STATE").contains("Normal"));
    EXPECT_TRUE(m_fv->istMinimiert(f));
    EXPECT_FALSE(m_fv->istMinimiert(e));
}

// The dialog's services as EXEC and SHOW use them, on this test's display.
TEST_P(MitFensterManager, DesktopdiensteVomStartBisZumEnde)
{
    const QByteArray altesDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", m_x.display());
    {
        Desktopdienste dienste;
        const Programmstart start = dienste.starte({m_programm}, m_ordner.path());
        ASSERT_TRUE(start.ok()) << start.fehler;
        EXPECT_TRUE(waitUntil([&] { return dienste.hatSichtbaresFenster(start.pid); }));
        const uint32_t f = m_fv->ersterSichtbarerVon(start.pid);
        dienste.zeige(m_name, Anzeigeart::Minimiert);
        EXPECT_TRUE(waitUntil([&] { return xprop(f, "WM_STATE").contains("Iconic"); }));
        // EXEC's show mode, applied to the started program's window.
        dienste.zeigeFensterVon(start.pid, Anzeigeart::Maximiert);
        EXPECT_TRUE(waitUntil([&] {
            return xprop(f, "WM_STATE").contains("Normal") &&
                   xprop(f, "_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_VERT");
        }));
        // The program ends; its window goes and it is reaped.
        ::kill(pid_t(start.pid), SIGTERM);
        EXPECT_TRUE(waitUntil([&] { return !dienste.hatSichtbaresFenster(start.pid); }));
        EXPECT_TRUE(waitUntil([&] { return !dienste.laeuft(start.pid); }));
        EXPECT_FALSE(alleProzesse().contains(start.pid)) << "reaped, no zombie left";
    }
    qputenv("DISPLAY", altesDisplay);
}

TEST_P(OhneFensterManager, OhneFensterManagerGeschiehtNichts)
{
    auto p = starteFenster();
    uint32_t f = 0;
    ASSERT_TRUE(waitUntil([&] {
        const auto liste = m_fv->sichtbareFenster();
        for (const uint32_t w : liste)
            if (m_fv->prozessVon(w) == p->pid())
                f = w;
        return f != 0;
    }));
    zeigeProgramm(*m_fv, m_name, Anzeigeart::Minimiert);
    minimiereAndere(*m_fv, ::getpid());
    m_fv->hebeAn(f);
    EXPECT_TRUE(m_fv->sichtbareFenster().contains(f)) << "still mapped";
    EXPECT_FALSE(xprop(f, "WM_STATE").contains("Iconic"));
}

INSTANTIATE_TEST_SUITE_P(MitUndOhne, Fenster, ::testing::Bool());
INSTANTIATE_TEST_SUITE_P(Openbox, MitFensterManager, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(Nackt, OhneFensterManager, ::testing::Values(false));

} // namespace

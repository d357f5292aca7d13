// The main of every widget test program: one QApplication, on the offscreen
// platform unless told otherwise, and a runtime folder of its own for each
// test process so that parallel runs never share one. Each test leaves the
// application as it found it, so a program run as one process behaves as
// one process per test does.
#include "platform/gui/testing/frischeanwendung.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// A test that ends the program (the quit question answered, the session
// ended, refused hooks) leaves Qt's quit request pending: every later
// exec() of a dialog would return at once. Windows a test left open would
// take the activation and the modal slot of the next one.
void platform::testing::frischeAnwendung()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->close();
    }
    // exec() clears a pending quit request before and after its loop.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

class FrischeAnwendung final : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override { platform::testing::frischeAnwendung(); }
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FrischeAnwendung);
    return RUN_ALL_TESTS();
}

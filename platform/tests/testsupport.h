#pragma once
// Small helpers shared by the platform tests: raw file access and waiting
// on a condition while the event loop runs.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <ostream>
#include <sys/fsuid.h>
#include <unistd.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the event loop until pred holds or the deadline passes.
template <typename Pred> bool waitUntil(Pred pred, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Permission checks do not apply to root; for as long as this lives, file
// access on this thread is checked as the unprivileged user "nobody".
class AsUnprivilegedUser {
  public:
    static constexpr uid_t kNobody = 65534;
    AsUnprivilegedUser() {
        if (::geteuid() == 0)
            ::setfsuid(kNobody);
    }
    ~AsUnprivilegedUser() {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
};

} // namespace testsupport

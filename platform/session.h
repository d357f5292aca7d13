#pragma once
// The end of the desktop session: SIGTERM and SIGHUP arrive through a
// self-pipe into the event loop, so the handler runs there and not inside a
// signal handler; SIGUSR1 comes the same way as a request for the status
// line. The session manager's request is wired by the GUI layer.

#include <QObject>

namespace platform {

class SessionEndWatcher final : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

signals:
    void sessionEnding();   // emitted once on the event loop's thread
    void statusRequested(); // SIGUSR1, on the event loop's thread, each time

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace platform

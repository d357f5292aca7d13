#pragma once
// FullScreenProbe: whether the window the window manager calls active
// (_NET_ACTIVE_WINDOW on the root) is in full-screen state
// (_NET_WM_STATE_FULLSCREEN), as during a presentation or a video call. It
// asks the X server each time it is called and keeps nothing else; a
// desktop without those hints, or without an X server, is never full screen.
// Its connection is made at the first question (a reminder that is due),
// not at the program's start.

#include <QByteArray>

struct xcb_connection_t;

namespace platform {

class FullScreenProbe {
public:
    // displayName as for XOpenDisplay; empty means $DISPLAY.
    explicit FullScreenProbe(const QByteArray& displayName = {});
    ~FullScreenProbe();
    FullScreenProbe(const FullScreenProbe&) = delete;
    FullScreenProbe& operator=(const FullScreenProbe&) = delete;

    bool activeWindowIsFullScreen() const;

private:
    void connect() const;

    QByteArray m_displayName;
    mutable xcb_connection_t* m_connection = nullptr;
    mutable quint32 m_root = 0;
    mutable quint32 m_activeAtom = 0;
    mutable quint32 m_stateAtom = 0;
    mutable quint32 m_fullScreenAtom = 0;
};

} // namespace platform

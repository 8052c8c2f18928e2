#pragma once

#include <QRect>
#include <QTimer>
#include <QWindow>
#include <memory>

class QWidget;

// What makes the slide show window a screen saver: covering the whole screen with the pointer
// hidden (mode 4), drawing inside a host window of another program (mode 5), and the exit
// check. This platform has no screen saver password of its own (a locker such as XScreenSaver
// asks for it around the program), so the exit is always confirmed. Make it before the show it
// sets up: the host window it holds takes the show's window with it when it goes.
class ScrModule {
public:
    ScrModule() = default;
    ~ScrModule();
    ScrModule(const ScrModule&) = delete;
    ScrModule& operator=(const ScrModule&) = delete;

    // Full screen over the screen the show is on, on top of every window, pointer hidden.
    void SetUpScreenSaver(QWidget& show);
    // Shows the window over the whole of its screen, also where no window manager makes a
    // full-screen window cover it; returns the area covered.
    static QRect coverScreen(QWidget& show);
    // Inside the X11 window `host`: no frame, filling its client area and following its size,
    // never activated; the show is closed when the host goes away. False when the platform
    // cannot reach that window; the show is then left as it was.
    bool SetUpScreenSaver(QWidget& show, quintptr host);
    // True when the X11 window `host` is large enough to watch a show in (a saver daemon's
    // window over the screen), false for a settings dialog's small picture or no window.
    static bool hostIsWatchable(quintptr host);
    // True when the screen saver may end; gives the pointer back.
    bool ConfirmScreenSaverExit();

    // The area the show was set up to cover.
    QRect covered() const { return m_covered; }

private:
    QRect m_covered;
    bool m_pointerHidden = false;
    std::unique_ptr<QWindow> m_host;
    QTimer m_followHost;
};

#include "player/windows/ScrModule.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace {

// The size of an X11 window of another program; empty when it does not exist (any more) or
// the show does not run on X11.
QSize hostSize(quintptr host) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || host == 0 || host > UINT32_MAX) return {};
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(host)), &error);
    std::free(error);
    if (!reply) return {};
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

} // namespace

ScrModule::~ScrModule() {
    if (m_pointerHidden) QGuiApplication::restoreOverrideCursor();
}

QRect ScrModule::coverScreen(QWidget& show) {
    QScreen* screen = show.screen() ? show.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    if (!area.isEmpty()) show.setGeometry(area);
    show.showFullScreen();
    return area;
}

void ScrModule::SetUpScreenSaver(QWidget& show) {
    show.setWindowFlags(show.windowFlags() | Qt::WindowStaysOnTopHint);
    m_covered = coverScreen(show);
    show.raise();
    show.activateWindow();
    if (!m_pointerHidden) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        m_pointerHidden = true;
    }
}

bool ScrModule::hostIsWatchable(quintptr host) {
    return hostSize(host).width() >= 640;
}

bool ScrModule::SetUpScreenSaver(QWidget& show, quintptr host) {
    const QSize size = hostSize(host);
    if (size.isEmpty()) return false;
    std::unique_ptr<QWindow> window(QWindow::fromWinId(WId(host)));
    if (!window) return false;
    // X11 counts the host's size in device pixels.
    m_covered = QRect(QPoint(0, 0), size / show.devicePixelRatioF());
    show.setWindowFlags(Qt::FramelessWindowHint);
    show.setAttribute(Qt::WA_ShowWithoutActivating);
    show.winId(); // the show's own native window, to be placed inside the host
    show.windowHandle()->setParent(window.get());
    show.setGeometry(m_covered);
    show.show();
    m_host = std::move(window);
    // The host is another program's window: its size changes and its end are only seen by
    // asking the X server.
    m_followHost.setInterval(250);
    QObject::disconnect(&m_followHost, nullptr, nullptr, nullptr);
    QObject::connect(&m_followHost, &QTimer::timeout, &show, [this, host, shown = QPointer<QWidget>(&show)] {
        if (!shown) return;
        const QSize now = hostSize(host);
        if (now.isEmpty()) {
            m_followHost.stop();
            // close() refuses a window inside another one, so the show is asked directly.
            QCloseEvent leave;
            QCoreApplication::sendEvent(shown, &leave);
            return;
        }
        const QRect area(QPoint(0, 0), now / shown->devicePixelRatioF());
        if (area != m_covered) {
            m_covered = area;
            shown->setGeometry(area);
        }
    });
    m_followHost.start();
    return true;
}

bool ScrModule::ConfirmScreenSaverExit() {
    // A changed screen size no longer traps the user: there is no password to ask, so every
    // request to leave is granted.
    if (m_pointerHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_pointerHidden = false;
    }
    return true;
}

#include "editor/windows/BackgroundWork.h"

#include "util/QuoralisError.h"

#include <QtConcurrent/QtConcurrentRun>

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, &BackgroundWork::finished);
}

BackgroundWork::~BackgroundWork() {
    cancelAndWait();
}

bool BackgroundWork::start(Work work, ProgressCallback progress, Done done) {
    if (m_running) return false;
    m_running = true;
    m_cancel = false;
    m_progress = std::move(progress);
    m_done = std::move(done);
    // Progress is queued to this object's thread: posted events keep their order, and all of
    // them arrive before the watcher's finish, which is posted after the work returned. The
    // object outlives the work (its destructor waits), so the worker may name it.
    const ProgressCallback post = [this](int value, int maximum, const QString& text) {
        QMetaObject::invokeMethod(
            this,
            [this, value, maximum, text] {
                if (m_running && m_progress) m_progress(value, maximum, text);
            },
            Qt::QueuedConnection);
    };
    m_watcher.setFuture(QtConcurrent::run([work = std::move(work), post, this]() -> QString {
        try {
            work(m_cancel, post);
            return {};
        } catch (const std::exception& error) {
            return describeError(error);
        } catch (...) {
            return QStringLiteral("an unknown error");
        }
    }));
    return true;
}

void BackgroundWork::cancelAndWait() {
    if (!m_running) return;
    m_cancel = true;
    m_watcher.waitForFinished();
    m_running = false;
    m_progress = {};
    m_done = {};
}

void BackgroundWork::finished() {
    if (!m_running) return;
    m_running = false;
    m_progress = {};
    const QString error = m_watcher.result();
    Done done = std::move(m_done);
    m_done = {};
    if (done) done(error);
}

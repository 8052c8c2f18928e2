#pragma once

#include "editor/core/RunReport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>

// One long core run of a window, on a pool thread so the window keeps repainting and
// answering. The work gets the run's cancel flag and a progress callback whose calls reach
// `progress` on the window's thread, in order; `done` follows there once the work has ended,
// with the reason when it threw. The window must leave the model alone until then.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const CancelFlag& cancel, const ProgressCallback& progress)>;
    using Done = std::function<void(const QString& error)>;

    explicit BackgroundWork(QObject* parent = nullptr);
    // Cancels and waits: the work may hold objects the owner is about to destroy.
    ~BackgroundWork() override;

    bool running() const { return m_running; }
    // False (nothing started) while another run is on.
    bool start(Work work, ProgressCallback progress, Done done);
    // The work stops at its next photo; `done` still follows.
    void cancel() { m_cancel = true; }
    bool cancelRequested() const { return m_cancel; }
    // Blocks until the work has ended, without running `done`.
    void cancelAndWait();

private:
    void finished();

    QFutureWatcher<QString> m_watcher;
    CancelFlag m_cancel{false};
    ProgressCallback m_progress;
    Done m_done;
    bool m_running = false;
};

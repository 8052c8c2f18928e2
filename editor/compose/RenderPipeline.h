#pragma once

#include "picture/PictureBufferPool.h"

#include <QString>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>

// The worker pool of a render run. The run walks the album on the model's thread and queues
// one step per photo: `work` (plain data only, never the model) runs on a worker, and `apply`
// runs later on the model's thread, after the apply of every step queued before it. So the
// model changes, reports and progress come in album order, whatever the number of workers.
class RenderPipeline {
public:
    // With one worker, every step's work and apply run on the calling thread as it is queued.
    explicit RenderPipeline(int workers);
    // Waits for running work; steps not applied yet are dropped.
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    int workers() const { return m_workers; }
    // Decode memory shared by the workers for the whole run.
    PictureBufferPool& pool() { return m_pool; }

    // An empty `work` makes a step that only applies. A `work` that throws skips its `apply`:
    // `failed` gets the reason in its place, on the model's thread and in the same order, so
    // no worker's failure goes unreported.
    using Failed = std::function<void(const QString& reason)>;
    void add(std::function<void()> work, std::function<void()> apply, Failed failed = {});
    // Applies every queued step, waiting for its work where needed.
    void finish();

private:
    struct Step {
        std::future<void> done; // not valid for a step without work
        std::function<void()> apply;
        Failed failed;
    };
    void applyFront();
    void applyStep(Step step);

    int m_workers;
    PictureBufferPool m_pool;
    QThreadPool m_threads;
    std::deque<Step> m_steps;
    int m_running = 0; // queued steps whose work may not have finished
};

// The number of workers a run uses when asked for 0: one per processor core.
int defaultRenderWorkers();

#include "editor/compose/RenderPipeline.h"

#include "util/QuoralisError.h"

#include <QThread>
#include <algorithm>
#include <memory>

int defaultRenderWorkers() {
    return std::max(1, QThread::idealThreadCount());
}

// One decode buffer per worker in use, and one for the photo about to start.
RenderPipeline::RenderPipeline(int workers) : m_workers(std::max(1, workers)), m_pool(m_workers + 1) {
    m_threads.setMaxThreadCount(m_workers);
}

RenderPipeline::~RenderPipeline() {
    m_threads.waitForDone();
}

void RenderPipeline::add(std::function<void()> work, std::function<void()> apply, Failed failed) {
    if (!work) {
        if (m_steps.empty())
            apply();
        else
            m_steps.push_back({{}, std::move(apply), {}});
        return;
    }
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = task->get_future();
    if (m_workers == 1) {
        finish();
        (*task)();
        applyStep({std::move(done), std::move(apply), std::move(failed)});
        return;
    }
    m_threads.start([task] { (*task)(); });
    m_steps.push_back({std::move(done), std::move(apply), std::move(failed)});
    ++m_running;
    // Enough photos in flight to keep every worker busy while the model's thread applies;
    // more would only hold their pictures in memory.
    while (m_running > 2 * m_workers)
        applyFront();
}

void RenderPipeline::applyFront() {
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    if (step.done.valid()) --m_running;
    applyStep(std::move(step));
}

void RenderPipeline::applyStep(Step step) {
    if (step.done.valid()) {
        QString reason;
        try {
            step.done.get();
        } catch (const std::exception& error) {
            reason = describeError(error);
        } catch (...) {
            // The worker ran code outside the suite (a picture codec, say).
            reason = QStringLiteral("an unknown error");
        }
        if (!reason.isEmpty()) {
            if (step.failed) step.failed(reason);
            return;
        }
    }
    step.apply();
}

void RenderPipeline::finish() {
    while (!m_steps.empty())
        applyFront();
}

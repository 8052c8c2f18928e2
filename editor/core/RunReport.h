#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

// Long runs of the core (import, result pictures, removing a category's photos) report their
// progress through this callback instead of a status bar: the value reached, the maximum and
// the status text the editor would show. The editor shows it, the command-line tool prints it.
using ProgressCallback = std::function<void(int value, int maximum, const QString& text)>;

// A long run stops before its next photo once this is set, typically by a window's Cancel on
// another thread than the run's. What was done by then stays done and counted.
using CancelFlag = std::atomic<bool>;

inline bool isCancelled(const CancelFlag* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// One photo a run could not finish. `where` names the category (or "album") and the photo's
// place, `reason` what went wrong.
struct PhotoFailure {
    QString where;
    QString reason;
};

struct RunReport {
    int made = 0;           // result pictures written
    int upToDate = 0;       // photos whose result picture was kept
    int withoutObjects = 0; // photos with nothing to draw (no result picture)
    int thumbnails = 0;     // thumbnails written because they were missing
    std::vector<PhotoFailure> failures;
    bool albumSaved = false;
    QString albumSaveError;
    bool cancelled = false; // stopped before every photo was made: the album is saved as far as it got

    bool ok() const { return failures.empty() && albumSaved; }
};

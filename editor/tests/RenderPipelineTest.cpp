#include "editor/compose/RenderPipeline.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Steps apply in the order they were queued, whatever the workers; a step whose work throws
// reports the reason in its place instead of applying.
TEST(RenderPipeline, AppliesInOrderAndReportsAWorkersException) {
    for (int workers : {1, 3}) {
        QStringList seen;
        {
            RenderPipeline pipeline(workers);
            for (int i = 0; i < 8; ++i) {
                auto work = [i] {
                    if (i == 3) throw std::runtime_error("no memory for step 3");
                    if (i == 5) throw 5; // not an exception of the suite or the library
                };
                pipeline.add(
                    work, [&seen, i] { seen << QString::number(i); },
                    [&seen, i](const QString& reason) {
                        seen << QString("%1 failed: %2").arg(i).arg(reason);
                    });
                if (i == 6) pipeline.add({}, [&seen] { seen << "apply only"; });
            }
            pipeline.finish();
        }
        EXPECT_EQ(seen, (QStringList{"0", "1", "2", "3 failed: no memory for step 3", "4",
                                     "5 failed: an unknown error", "6", "apply only", "7"}))
            << workers << " workers";
    }
}

} // namespace

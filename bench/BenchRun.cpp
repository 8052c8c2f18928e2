/*
 * Shared helpers: a benchmark runner that reports an escaping exception as status 1, and an
 * offscreen Qt default.
 */
#include "BenchRun.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>

int runBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // Skipped when a benchmark threw.
    benchmark::Shutdown();
    return 0;
}

void preferOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

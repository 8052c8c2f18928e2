#pragma once

// Runs the benchmarks registered in this program, as BENCHMARK_MAIN does, but reports an
// escaping exception and answers with the exit status, so a program can print its own
// summary afterwards. 0 when every benchmark ran, 1 when one threw.
int runBenchmarks(int* argc, char** argv);

// Qt's offscreen platform unless the caller chose one: benchmarks need no display.
void preferOffscreenPlatform();

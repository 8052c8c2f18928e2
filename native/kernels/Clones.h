#pragma once

// Hot loops are compiled twice, for AVX2 and for the x86-64 baseline, and the loader picks
// the one the processor runs. The baseline-only build lets the tests check that form too
// on a machine that would otherwise always take the AVX2 one.
#if defined(PIXWRIGHT_BASELINE_ONLY) || !defined(__x86_64__)
#define PIXWRIGHT_CLONES
#else
#define PIXWRIGHT_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

// Hot loops built twice on x86-64 Linux, for AVX2 and for the baseline, with
// the loader choosing one at start-up. Only for code whose results cannot
// depend on the vector width: integer work, and float work whose operations
// and their order the width does not change (no fast-math, no contraction).
// Not in sanitizer builds: the loader runs the choosing code before the
// sanitizer's runtime is up, and it crashes there.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define OSTREL_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define OSTREL_WIDE
#endif

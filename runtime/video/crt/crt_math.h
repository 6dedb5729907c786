// Small float helpers of the CRT filters. The comparisons are the quiet kind,
// which the compiler may evaluate for a whole vector at once; each helper gives
// exactly the result of its std:: namesake, NaN cases included.
#pragma once
#include "runtime/core/types.h"
#include "runtime/core/wide.h"
#include <cmath>

// Wider vectors where the host has them. Each value still goes through the
// same operations in the same order (nothing fuses a multiply and an add
// without "fma", and contraction is off), so the bytes stay the same.
#define CRT_WIDE OSTREL_WIDE

// Loops written for AVX2 with intrinsics, beside the plain loops that other
// hosts run; both give the same bytes. use_avx2 is only ever cleared, by the
// tests that hold the two against each other.
#if defined(__GNUC__) && defined(__x86_64__)
#define CRT_AVX2 1
#include <immintrin.h>
namespace crt {
inline bool use_avx2 = __builtin_cpu_supports("avx2");
// Loops written for AVX-512 where the host has it (and use_avx2 is set): the
// same bytes again. Only ever cleared, by the tests.
inline bool use_avx512 = __builtin_cpu_supports("avx512f");
}
#endif

namespace crt {

// std::max(a, b): a unless a < b.
inline float max_of(float a, float b) {
    return std::isless(a, b) ? b : a;
}
// std::min(a, b): a unless b < a.
inline float min_of(float a, float b) {
    return std::isless(b, a) ? b : a;
}
// std::clamp(v, lo, hi) for lo <= hi.
inline float clamp_of(float v, float lo, float hi) {
    return min_of(max_of(v, lo), hi);
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A linear level clamped to 0..1; a NaN lands on 0.
inline float clamp01(float c) {
    return min_of(max_of(0.0f, c), 1.0f);
}

// Index into the 4097-entry output table for a clamped level. Kept apart from
// the clamp: the compiler vectorizes the two in separate loops, not together.
inline i32 transfer_index(float clamped) {
    return static_cast<i32>(clamped * 4096.0f + 0.5f);
}

} // namespace crt

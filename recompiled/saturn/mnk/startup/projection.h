// Projection and vector scaling of the fixed-point kit.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
void f_060040F8(SH2Context& ctx); // r4 -> camera-relative point, r5 -> two screen words
void f_0600414C(SH2Context& ctx); // vector at r4 scaled by r5 / r6 (ratio words)
void f_0600417C(SH2Context& ctx); // r0 = r4 x r5 / r6, 64-bit product
void f_0600419C(SH2Context& ctx); // r0 = lock_factor_table[min(r4, 89)]
void f_06004320(SH2Context& ctx); // three longs at r4 stepped toward zero by those at r5
void f_06004360(SH2Context& ctx); // cosine between the vector at r4 and the line r5 -> r6
void f_06004536(SH2Context& ctx); // length of the vector at r4
} // namespace p_mnk

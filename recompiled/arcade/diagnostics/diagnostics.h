// The memory self-test program: the entry that runs the three destructive
// tests, their drivers and labels, the walking-bit tests with their pattern
// steppers, the percentage display and the signed division.
#pragma once
#include "recompiled/arcade/diagnostics/diagnostics_memory.h"
#include "recompiled/arcade/diagnostics/module.h"
#include "runtime/core/frame.h"

namespace p_diagnostics {

void f_0002F000(SH2Context& ctx); // the whole self-test
void f_0002F0D4(SH2Context& ctx); // copy_block at r0; r0 = the next block
// Drivers of the work-RAM-high, work-RAM-low and backup-RAM tests; r0 = 1 on
// a failure.
void f_0002F134(SH2Context& ctx);
void f_0002F1C4(SH2Context& ctx);
void f_0002F258(SH2Context& ctx);
// String r7 at column r4, row r5 with attribute r6 into the plane and the
// text map of the descriptor pushed by the caller.
void f_0002F2E4(SH2Context& ctx);
void f_0002F32A(SH2Context& ctx); // progress percentage of descriptor r4
// Walking-bit tests of the area descriptor r4 names (8-, 16-, 32-bit), and
// their pattern steppers (r12 next address, r13 pattern).
void f_0002F440(SH2Context& ctx);
void f_0002F500(SH2Context& ctx);
void f_0002F55A(SH2Context& ctx);
void f_0002F612(SH2Context& ctx);
void f_0002F65E(SH2Context& ctx);
void f_0002F722(SH2Context& ctx);
void f_0002F76C(SH2Context& ctx); // r0 = r1 = r1 / r0, signed, truncated

} // namespace p_diagnostics

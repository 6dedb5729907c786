// The draw routine that draws nothing.
#include <array>

#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

// Fills r0 to r14 and one memory word with known values, runs the routine, and compares the
// registers, MACH, MACL, T and that word with the copy taken just before the call.
class EmptyDraw : public StvTest {};

TEST_F(EmptyDraw, changes_nothing_but_the_pc) {
    for (int i = 0; i < 15; i++)
        ctx.r[i] = 0x11110000u + u32(i);
    put32(0x0608DE90, 0x12345678);
    const SH2Context before = ctx;
    run(p_stv::f_0600D01A);
    // r15 is compared too, so a stack pointer left unbalanced would show.
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    EXPECT_EQ(ctx.mach, before.mach);
    EXPECT_EQ(ctx.macl, before.macl);
    EXPECT_EQ(ctx.t, before.t);
    EXPECT_EQ(get32(0x0608DE90), 0x12345678u);
}

} // namespace
} // namespace stv_test

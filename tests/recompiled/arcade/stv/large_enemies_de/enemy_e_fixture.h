// Set-up for the large enemy E and text-plane number tests: a text plane, the
// program's division standing in by a routine that divides as the SH-2
// run-time does, and the bus helpers of the arcade tests.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/large_enemies_de/large_enemy_e.h"
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {

namespace le = p_stv::large_enemies_de;

constexpr u32 kEnemyPlane = 0x06070000;

inline u32 g_divides = 0;
// Signed division by the run-time's rules: a divisor of 0 gives 0 and the
// error code.
inline void runtime_divide_stand_in(SH2Context& ctx) {
    g_divides++;
    if (ctx.r[0] == 0) {
        put32(0x060D0924, 0x44E);
        ctx.r[0] = 0;
    } else if (ctx.r[1] == 0x80000000u && ctx.r[0] == 0xFFFFFFFFu) {
        ctx.r[0] = 0x80000000u;
    } else {
        ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    }
    ctx.r[1] = ctx.r[0];
    rts(ctx);
}

class EnemyETest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_divides = 0;
        stand_in(0x06053098, runtime_divide_stand_in);
        put32(le::kTextPlane, kEnemyPlane);
    }
    static u32 text_cell(i32 column, i32 row) { return get16(kEnemyPlane + u32(2 * column + 128 * row)); }
};

} // namespace stv_test

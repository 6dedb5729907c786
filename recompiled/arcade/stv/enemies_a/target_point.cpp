// An object's target point: the nearest ship's whole-unit x and y as a
// snapshot (a random point near the origin when no player is present), and
// the distance and direction words toward the target words or toward the
// object's point of longs. The target words become 16.16 through the double
// run-time routines, whose operands travel on the stack.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

namespace enemies_a {
constexpr u32 kDoubleOneUnitHigh = 0x40F00000; // 65536.0

u32 units_to_long(SH2Context& ctx, const Timing& tm, SH2Fn convert, u32 value, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 area = r[15];
    push(ctx, area);
    r[0] = value;
    via(ctx, tm, convert, ret);
    push(ctx, 0);
    push(ctx, kDoubleOneUnitHigh);
    push(ctx, area + 8);
    polled_call(ctx, tm, f_06053CEC, ret + 0x0C);
    polled_call(ctx, tm, f_06053B68, ret + 0x10);
    return r[0];
}
} // namespace enemies_a

Routine r_06027E98{module, 0x06027E98, f_06027E98, 68};
Routine r_06027F20{module, 0x06027F20, f_06027F20, 52};
Routine r_06027FE6{module, 0x06027FE6, f_06027FE6, 41};

namespace {
using namespace enemies_a;

// The distance routine's result cut to a word at r5, then the direction word
// at r6 from the two differences.
void measure(SH2Context& ctx, const Timing& tm, SH2Fn distance, u32 from, u32 ret) {
    u32* r = ctx.r;
    const u32 slot_address = r[4], distance_word = r[5], direction = r[6];
    push(ctx, ctx.pr);
    r[4] = slot_address + from;
    r[5] = slot_address + slot::kX;
    polled_call(ctx, tm, distance, ret);
    st16(distance_word, r[0]);
    u32 dx, dy;
    if (distance == f_06004488) {
        dy = units_to_long(ctx, tm, f_06053BF4, lds16(slot_address + from + 2), ret + 0x06) -
             ld32(slot_address + slot::kY);
        dx = units_to_long(ctx, tm, f_06053BF4, lds16(slot_address + from), ret + 0x2C) -
             ld32(slot_address + slot::kX);
    } else {
        dy = ld32(slot_address + from + 4) - ld32(slot_address + slot::kY);
        dx = ld32(slot_address + from) - ld32(slot_address + slot::kX);
    }
    r[0] = direction_word(ctx, tm, dx, dy, ret + 0x52);
    st16(direction, r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06027FE6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027FE6);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06027C96, 0x06027FF0);
    const u32 ship = r[0];
    st32(self + slot::kTargetShip, ship);
    if (ship != 0) {
        st16(self + slot::kTargetUnits, ld16(ship + slot::kX));
        st16(self + slot::kTargetUnits + 2, ld16(ship + slot::kY));
    } else {
        for (u32 k = 0; k < 2; k++) {
            const u32 v = random_number(ctx, tm, 0x0602800A + 12 * k);
            st16(self + slot::kTargetUnits + 2 * k, (v & 0x1FF) + 0xFF00);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06027E98(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027E98);
    measure(ctx, tm, f_06004488, slot::kTargetUnits, 0x06027EAA);
}

void f_06027F20(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027F20);
    measure(ctx, tm, f_060044DE, slot::kOffsetX, 0x06027F30);
}

} // namespace p_stv

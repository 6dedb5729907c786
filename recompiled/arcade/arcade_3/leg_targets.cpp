// The large object's leg targets: each leg's target point (and, for the two
// that aim at a ship, both accelerations) from random draws. The number of
// draws on every path is fixed, since each advances the game's one generator.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_3 {

// Instruction counts up to the next entry: each span ends before it.
Routine r_060E327E{module, 0x060E327E, f_060E327E, 33};
Routine r_060E32C0{module, 0x060E32C0, f_060E32C0, 27};
Routine r_060E32F6{module, 0x060E32F6, f_060E32F6, 85};
Routine r_060E33A0{module, 0x060E33A0, f_060E33A0, 84};

namespace {
namespace l = large;
constexpr u32 kShipXLimit = 160, kShipYLow = u32(-64), kShipYHigh = 32;
constexpr u32 kBoxWidth = 384, kBoxLeft = 192;
constexpr u32 kNearRows = 48, kFarRows = 96;
constexpr u32 kSelectorNear = 2;

// The target x near a ship: its x limited to -160..160, plus -32..31.
void x_near_ship(const Calls& c, u32 slot, u32 ship, u32 at) {
    const u32 x = c.call(p_stv::f_06027B02, at, lds16(ship + l::kX), kShipXLimit);
    st16(slot + l::kTargetX, x + (c.random(at + 0x0A) & 0x3F) - 32);
}
// The leg's two accelerations, x then y, one draw each.
void accelerations(const Calls& c, u32 slot, u32 at) {
    st32(slot + l::kAccelX, (c.random(at) & 0x1FFF) + 0xC00);
    const u32 y = (c.random(at + 0x10) & 0xFFF) + 0x800;
    st32(slot + l::kAccelY, y);
    c.ctx.r[0] = y;
}
} // namespace

void f_060E327E(SH2Context& ctx) {
    slot_frame(ctx, r_060E327E, [](const Calls& c, u32 slot) {
        const u32 v = (c.random(0x0A) & 0x7F) + 64;
        st16(slot + l::kTargetX, v & 1 ? 0 - v : v);
        const u32 y = 0 - kNearRows - c.unsigned_remainder(c.random(0x22), kNearRows, 0x2E);
        st16(slot + l::kTargetY, y);
        c.ctx.r[0] = y;
    });
}

void f_060E32C0(SH2Context& ctx) {
    slot_frame(ctx, r_060E32C0, [](const Calls& c, u32 slot) {
        st16(slot + l::kTargetX, c.unsigned_remainder(c.random(0x0A), kBoxWidth, 0x12) - kBoxLeft);
        const u32 y = (c.random(0x1E) & 0x7F) - 64;
        st16(slot + l::kTargetY, y);
        c.ctx.r[0] = y;
    });
}

void f_060E32F6(SH2Context& ctx) {
    slot_frame(ctx, r_060E32F6, [](const Calls& c, u32 slot) {
        const u32 ship = c.call(p_stv::f_06027C96, 0x0C, slot);
        if (ship == 0) {
            c.call(f_060E32C0, 0x16, slot);
        } else {
            x_near_ship(c, slot, ship, 0x24);
            const u32 y = c.call(p_stv::f_06027A60, 0x4A, lds16(ship + l::kY), kShipYLow, kShipYHigh);
            st16(slot + l::kTargetY, y - c.unsigned_remainder(c.random(0x52), kNearRows, 0x5C) - 64);
        }
        accelerations(c, slot, 0x6C);
    });
}

void f_060E33A0(SH2Context& ctx) {
    slot_frame(ctx, r_060E33A0, [](const Calls& c, u32 slot) {
        const u32 ship = c.call(p_stv::f_06027C96, 0x0C, slot);
        if (ship != 0)
            x_near_ship(c, slot, ship, 0x1A);
        else
            st16(slot + l::kTargetX, c.unsigned_remainder(c.random(0x32), kBoxWidth, 0x3A) - kBoxLeft);
        if (ld32(p_stv::kCameraMode) == kSelectorNear)
            st16(slot + l::kTargetY, 0 - kNearRows - c.unsigned_remainder(c.random(0x4C), kNearRows, 0x54));
        else
            st16(slot + l::kTargetY, 0 - 64 - c.unsigned_remainder(c.random(0x60), kFarRows, 0x68));
        accelerations(c, slot, 0x78);
    });
}

} // namespace p_arcade_3

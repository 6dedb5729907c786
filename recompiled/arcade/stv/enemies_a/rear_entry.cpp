// An enemy that enters from the camera plane near one edge of the play area
// and recedes swaying by its script, hidden (throwing fragments) once past
// the reference depth; when its script ends it steers at a constant depth
// toward a point inside its own edge, banking by its x speed and firing
// aimed groups, until it leaves the view. Its shadow and hit test run every
// frame after the set-up.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_0602ACBA{module, 0x0602ACBA, f_0602ACBA, 1346};

namespace {
using namespace enemies_a;
// Phase 0 is the set-up. Removal has a phase of its own, so the slot is freed on the handler's
// next run after the enemy leaves the view.
constexpr u32 kRecede = 1, kTurn = 2, kRemove = 3;
constexpr u32 kFlags = 0x13;
constexpr u32 kHeldPattern = 25;
constexpr u32 kHoldDepth = 0x00700000, kLongHoldDepth = 0x00780000;
constexpr u32 kEntryMode = 0xB0;
constexpr u32 kTurnTargetY = 0xFE000000;
constexpr u32 kFragmentBand = 0x00100000;
constexpr u32 kSteerStep = 0x0800, kTopSpeed = 0x00030000;

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    diver_set_up(ctx, tm, self, 0x0200, false, 0x0602AD14);
    st32(self + slot::kY, ld32(self + slot::kY) + (random_number(ctx, tm, 0x0602AD5C) & 0x001F0000));
    // An x of exactly 0 belongs to neither side, so a random bit decides: -1 makes the sign test
    // below choose the left, and 0 falls to the right.
    if (ld32(self + slot::kX) == 0 && (random_number(ctx, tm, 0x0602AD78) & 1) != 0)
        st32(self + slot::kX, 0xFFFFFFFF);
    const u32 record = self + slot::kRecord;
    if (i32(ld32(self + slot::kX)) < 0) {
        animation_start(ctx, tm, record, kRearLeftScript, 0x0602AD9A);
        const u32 edge = kPlayXMin;
        // The mask keeps whole units only, so the start lies 0 to 31 units inside the edge; the
        // steering target on the next line lies 0 to 127 units inside it.
        st32(self + slot::kX, ld32(edge) + (random_number(ctx, tm, 0x0602ADA6) & 0x001F0000));
        st32(self + slot::kOffsetX, ld32(edge) + (random_number(ctx, tm, 0x0602ADBA) & 0x007F0000));
    } else {
        animation_start(ctx, tm, record, kRearRightScript, 0x0602ADD2);
        const u32 edge = enemies_bc::kPlayXMax;
        st32(self + slot::kX, ld32(edge) - (random_number(ctx, tm, 0x0602ADDE) & 0x001F0000));
        st32(self + slot::kOffsetX, ld32(edge) - (random_number(ctx, tm, 0x0602ADF2) & 0x007F0000));
    }
    // Adding 0xFFFF0000 subtracts 1.0 in 16.16, so the enemy starts one unit short of the camera's
    // depth.
    st32(self + slot::kZ, ld32(render_queue::kCameraZ) + 0xFFFF0000);
    st8(self + object::kPhase, kRecede);
    project(ctx, tm, self, 0x0602AE16);
    diver_fire_set_up(ctx, tm, self, 0x0602AE42);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

// Tells whether the script must wait on pattern 25. At a depth of 112.0 or less it never waits;
// above that it waits if the linked entry's mode is nonzero, and above 120.0 whatever the mode. At
// 115.0, for example, mode 0 lets the script run on.
bool animation_held(u32 self) {
    if (ld16(self + slot::kPattern) != kHeldPattern) return false;
    const i32 z = i32(ld32(self + slot::kZ));
    if (z <= i32(kHoldDepth)) return false;
    return ld16(ld32(kLinkedEntryPointer) + kEntryMode) != 0 || z > i32(kLongHoldDepth);
}

void recede(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    // The held test comes first so that a held frame does not step the script at all. A negative
    // step result ends the script and hands over to the turn phase.
    if (!animation_held(self) && i32(animation_step(ctx, tm, record, 0x0602AE9E)) < 0) {
        st32(self + slot::kOffsetY, kTurnTargetY);
        st8(self + object::kPhase, kTurn);
    }
    // Doubling and masking drop the byte's top bit, so 0x10 and 0x90 both give index 0x20, which
    // is byte offset 0x40 in the table.
    const u32 index = (2 * u32(exts8(ld8(self + kFlags)))) & 0xFF;
    const u32 sway = u32(lds16(kDirectionXTable + 2 * index)) << 4;
    // The sway is added to the x velocity and so builds up from frame to frame, whereas y and z
    // are set afresh to -1.0 and -3.0.
    st32(self + slot::kVelocityX, ld32(self + slot::kVelocityX) + sway);
    st32(self + slot::kVelocityY, 0xFFFF0000);
    st32(self + slot::kVelocityZ, 0xFFFD0000);
    via_r4(ctx, tm, f_060143C8, self, 0x0602AEE6);
    via_r4(ctx, tm, f_060151AC, self, 0x0602AEEE);
    const u32 entry = ld32(kLinkedEntryPointer);
    const i32 depth = i32(ld32(entry + 32));
    const u32 z = ld32(self + slot::kZ);
    // With a reference depth of 100.0, the enemy is drawn at z 100.0 or more, throws fragments
    // from 84.0 up to there, and does neither below 84.0.
    if (depth <= i32(z)) {
        via_r4(ctx, tm, f_0602770A, record, 0x0602AF0E);
        r[4] = record;
        polled_call(ctx, tm, f_0600E352, 0x0602AF16);
    } else if (depth <= i32(z + kFragmentBand)) {
        const bool first = ld16(entry + kEntryMode) == 1;
        r[4] = record;
        r[5] = first ? kDiverFragment : kRearFragment;
        r[6] = 0x0140;
        r[7] = 0x0040;
        polled_call(ctx, tm, f_0602826E, first ? 0x0602AF3E : 0x0602AF5A);
        const u32 fragment = r[0];
        // The fragment call can return 0, so the result is tested before its fields are written;
        // in mode 1 the fragment keeps the values it was given.
        if (!first && fragment != 0) {
            st16(fragment + slot::kSpeed, 0x0300);
            st16(fragment + slot::kWord70, 0x0100);
        }
    }
    r[4] = self;
    polled_call(ctx, tm, f_0602DE2C, 0x0602AF7A);
}

// One turning frame; false when it left the view (phase 3 set).
bool turn(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    r[4] = record;
    r[5] = kSteerStep;
    polled_call(ctx, tm, f_06031BEE, 0x0602AF9A);
    r[4] = record;
    r[5] = kSteerStep;
    polled_call(ctx, tm, f_06031C10, 0x0602AFA6);
    r[4] = record;
    r[5] = kTopSpeed;
    polled_call(ctx, tm, f_0602E540, 0x0602AFB2);
    // Clears the -3.0 left by the recede phase before the move below, which is what holds the
    // depth constant.
    st32(self + slot::kVelocityZ, 0);
    via_r4(ctx, tm, f_06014428, self, 0x0602AFC2);
    via_r4(ctx, tm, f_060151AC, self, 0x0602AFCA);
    r[4] = self;
    polled_call(ctx, tm, f_0602E23A, 0x0602AFD2);
    // Returning here skips firing and drawing, and the false result makes the handler skip the
    // frame end as well.
    if (r[0] != 0) {
        st8(self + object::kPhase, kRemove);
        return false;
    }
    // The whole part rounds down, so -0.5 becomes -1 and reads entry 15, while 2.5 becomes 2 and
    // reads entry 18. Entry 16 is level flight, and a speed below -16.0 would read before the
    // table.
    const u32 whole = u32(exts16(ld32(self + slot::kVelocityX) >> 16));
    st16(self + slot::kPattern, ld16(kRearBanking + 2 * (whole + 16)));
    diver_fire(ctx, tm, self, 0x0602B01A);
    diver_draw(ctx, tm, self, 0x0602B062);
    return true;
}
} // namespace

void f_0602ACBA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602ACBA);
    const u32 self = ctx.r[4];
    // Each case must leave through break, because diver_exit after the switch closes what
    // diver_entry opens here, even when the slot has been freed.
    const u32 hit_copy = diver_entry(ctx, kRearHitRecord);
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self);
        break;
    case kRecede:
        recede(ctx, tm, self);
        diver_frame_end(ctx, tm, self, hit_copy, 0x0602B08E);
        break;
    case kTurn:
        if (turn(ctx, tm, self)) diver_frame_end(ctx, tm, self, hit_copy, 0x0602B08E);
        break;
    case kRemove:
        free_object(self);
        break;
    default:
        break;
    }
    diver_exit(ctx);
}

} // namespace p_stv

// The pursuit fighter's frame: its set-up, which picks an approach from
// behind (toward depth 0 from the reference depth minus 32) or an entry from
// a side edge along a script, those two flights, the phase that frees the
// slot, and the end of frame that every flying phase runs into: stay timer,
// depth flag, drawing, the second view and the hand-over on the stage flag
// or a destroying hit. The phase table of the game image picks each body; an
// offset that names none of the twelve is followed as a jump.
#include "recompiled/saturn/mnk/enemies_b/pursuit_fighter.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Runs one frame of an enemy held in a slot. The entry routine copies two hit-record words to the
// stack, then turns the slot's phase byte into a body through the phase table. Set-up leaves phase
// 1 or 2 behind; the side flight hands on to phase 1 and the approach to phase 3, each change
// taking effect on the next frame. A flight returns the point where end_of_frame starts, so steps
// it has already done are skipped. The slot address stays in r14, with the object's record 16
// bytes in.
Routine r_0602D5E8{module, 0x0602D5E8, f_0602D5E8, 1470};

namespace {
using namespace helper_slot;
using pursuit::Next;

constexpr u32 kHitRecord = 0x0606FB00;
constexpr u32 kPursuitPhaseTable = 0x0602D648;
constexpr u32 kPursuitPhaseBase = 0x0602D630;
constexpr u32 kPlacementTable = 0x0606F5B0;
constexpr u32 kApproachSpeeds = 0x0606F5D0;
constexpr u32 kDepthEntryId = 8;
constexpr u32 kFrame = 12;

// The twelve bodies, by their offset from the phase base.
constexpr u32 kBodies[12] = {0x0030, 0x0290, 0x0364, 0x04B0, 0x076A, 0x07B6,
                             0x083C, 0x0890, 0x08E6, 0x09A6, 0x0A24, 0x0B58};

void leave(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0xBA8, 0xBBA, 12);
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    fighter_set_up(ctx, c, 0x78, 0, true);
    c.run(0x134, 0x156, 14);
    // Bit 1 of word A rules out this choice by mode, while bit 2 below forces the approach in any
    // mode. Depths are 16.16 fixed point, so 0xFFC00000 is -64 once read as signed.
    const bool mode_one_behind = (ld16(r[14] + enemy_slot::kWordA) & 2) == 0 && reference_mode() == 1 &&
                                 reference_depth() < i32(0xFFC00000);
    const u32 word = ld16(r[14] + enemy_slot::kWordA);
    if ((word & 4) != 0 || mode_one_behind) {
        c.run(0x158, 0x166, 10);
        st8(r[14] + slot::kPhase, 1);
        const u32 kind = word >> 8;
        if (kind != 0) {
            c.run(0x168, 0x172, 8);
            st32(r[14] + kLink, kPlacementTable);
            c.call(f_0602A9C2, 0x172, r[14], kind);
        }
        c.run(0x176, 0x17E, 7);
        u32 source = reference_entry();
        // With bit 2 set, the depth comes from the entry looked up under id 8; a result of 0 keeps
        // the reference entry as the source.
        if (ld16(r[14] + enemy_slot::kWordA) & 4) {
            c.run(0x180, 0x182, 2);
            const u32 entry = c.call(f_060238F0, 0x182, kDepthEntryId);
            c.run(0x186, 0x188, 3);
            if (entry != 0) source = entry;
        }
        c.run(0x18A, 0x196, 10);
        // Adding 0xFFE00000 wraps to a subtraction of 32: a source at -10 gives -42.
        st32(r[14] + kZ, ld32(source + kReferenceDepth) + 0xFFE00000);
    } else {
        c.run(0x198, 0x19E, 6);
        // Only the sign of x counts, since a bound replaces it below. Zero means no side was
        // given, so an odd random number makes it negative for the left, and an even one leaves it
        // for the right.
        if (ld32(r[14] + kX) == 0) {
            c.run(0x1A0, 0x1A0, 1);
            if (c.random(0x1A0) & 1) st32(r[14] + kX, 0xFFFFFFFF);
            c.run(0x1A4, 0x1AA, 6);
        }
        c.run(0x1AC, 0x1B0, 4);
        if (i32(ld32(r[14] + kX)) >= 0) {
            c.run(0x1B2, 0x1B6, 4);
            c.call(f_0601617C, 0x1B6, r[14] + 16, kRightEntryScript);
            c.run(0x1BA, 0x1C0, 6);
            st32(r[14] + kX, ld32(kPlayXMax));
        } else {
            c.run(0x1C2, 0x1C6, 4);
            c.call(f_0601617C, 0x1C6, r[14] + 16, kLeftEntryScript);
            c.run(0x1CA, 0x1D0, 6);
            st32(r[14] + kX, ld32(kPlayBounds));
        }
        c.run(0x1D2, 0x1E2, 12);
        st32(r[14] + kZ, ld32(kCameraPosition + 8) + 0xFFFF0000);
        st8(r[14] + slot::kPhase, 2);
    }
    c.run(0x1E4, 0x1E6, 2);
    c.call(f_0600C1F4, 0x1E6, r[14] + 16);
    shot_set_up(ctx, c, 0x1EA);
    c.run(0x222, 0x234, 14);
    const u32 stay = ld16(r[14] + enemy_slot::kWordB);
    // A zero word B means 180 frames. Neither entry flight enters end_of_frame at the stay timer,
    // so the count does not run down during them.
    st16(r[14] + b_slot::kStayTimer, stay != 0 ? stay : 180);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    leave(ctx, c);
}

Next from_behind(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x2D8, 0x2EA, 12);
    const i32 z = i32(ld32(r[14] + kZ));
    const i32 size = z < 0 ? -z : z;
    // Less than 2 units from depth 0 on either side, the target height is fixed 16 above the
    // present y. The rest of this approach frame still runs.
    if (size < 0x00020000) {
        c.run(0x2EC, 0x2FC, 12);
        st32(r[14] + b_slot::kTargetY, ld32(r[14] + kY) + 0x00100000);
        st8(r[14] + slot::kPhase, 3);
    }
    c.run(0x2FE, 0x308, 8);
    st32(r[14] + kVelocityX, c.call(f_06031E0C, 0x308, ld32(r[14] + kVelocityX), 0, 0x800));
    c.run(0x30C, 0x316, 8);
    c.call(f_0602AAAE, 0x316, r[14] + 16, 0x003E0000, kApproachSpeeds);
    c.run(0x31A, 0x31C, 2);
    c.call(f_06016378, 0x31C, r[14]);
    c.run(0x320, 0x322, 2);
    c.call(f_0601715C, 0x322, r[14]);
    c.run(0x326, 0x332, 10);
    if (reference_depth() > i32(ld32(r[14] + kZ))) return Next::hand_over;
    c.run(0x334, 0x336, 2);
    c.call(f_0602AA2A, 0x336, r[14] + 16);
    c.run(0x33A, 0x33C, 2);
    c.call(f_0600E6E6, 0x33C, r[14] + 16);
    c.run(0x340, 0x34E, 11);
    // The draw call is already made above, hence hand_over and not draw. The fragment needs a
    // reference depth less than 16 below the fighter's: with the fighter at -40, -50 qualifies and
    // -60 does not.
    if (reference_depth() > i32(ld32(r[14] + kZ) + 0xFFF00000)) depth_fragment(ctx, c, 0x350, true, false);
    return Next::hand_over;
}

Next from_the_side(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x3AC, 0x3CA, 14);
    const i32 z = i32(ld32(r[14] + kZ));
    // Pattern 25 holds the script back while depth is above 96, or above 120 in mode 0. At depth
    // 100, mode 1 waits and mode 0 steps the script.
    const bool hold = ld16(r[14] + 16 + helper_record::kPattern) == 25 && z > 0x00600000 &&
                      (reference_mode() != 0 || z > 0x00780000);
    if (!hold) {
        c.run(0x3CC, 0x3CE, 2);
        if (i32(c.call(f_0601612A, 0x3CE, r[14] + 16)) < 0) {
            c.run(0x3D2, 0x3D6, 4);
            st8(r[14] + slot::kPhase, 1);
        }
    }
    c.run(0x3D8, 0x3FA, 12);
    c.run(0x3FC, 0x418, 14);
    const u32 d = pursuit::flags_direction(r[14]);
    const u32 x_factor = direction_x(d), y_factor = direction_y(d);
    // The x and z speeds build up from frame to frame, while y is set afresh from the same factor
    // that feeds z.
    st32(r[14] + kVelocityX, ld32(r[14] + kVelocityX) + x_factor * 32);
    st32(r[14] + kVelocityY, y_factor * 2);
    st32(r[14] + kVelocityZ, ld32(r[14] + kVelocityZ) + y_factor * 32);
    c.call(f_06031A24, 0x418, r[14] + 16, 0x00040000);
    c.run(0x41C, 0x41E, 2);
    c.call(f_06016378, 0x41E, r[14]);
    c.run(0x422, 0x424, 2);
    c.call(f_0601715C, 0x424, r[14]);
    c.run(0x428, 0x432, 9);
    const i32 depth = reference_depth();
    const u32 now = ld32(r[14] + kZ);
    if (!(depth > i32(now))) {
        c.run(0x434, 0x436, 2);
        c.call(f_0602AA2A, 0x436, r[14] + 16);
        return Next::draw;
    }
    c.run(0x43A, 0x444, 8);
    // The reference depth splits into three bands. With the fighter at -40, a reference at -50
    // takes the draw path above, -30 gives the depth fragment, and -20 gives neither.
    if (depth > i32(now + 0x00100000)) return Next::hand_over;
    c.run(0x446, 0x44E, 7);
    depth_fragment(ctx, c, 0x450, reference_mode() == 1, true);
    return Next::hand_over;
}

void end_of_frame(SH2Context& ctx, const HandlerCode& c, Next from) {
    u32* r = ctx.r;
    if (from == Next::exit) return leave(ctx, c);
    if (from == Next::stay_timer) {
        c.run(0xB0A, 0xB18, 9);
        const u32 stay = ld16(r[14] + b_slot::kStayTimer);
        if (stay != 0) st16(r[14] + b_slot::kStayTimer, stay - 1);
        from = Next::depth_flag;
    }
    if (from == Next::depth_flag) {
        c.run(0xB1A, 0xB1C, 2);
        c.call(f_0602AA2A, 0xB1C, r[14] + 16);
        from = Next::draw;
    }
    if (from == Next::draw) {
        c.run(0xB22, 0xB24, 2);
        c.call(f_0600E6E6, 0xB24, r[14] + 16);
    }
    c.run(0xB2A, 0xB2C, 2);
    c.call(f_06031310, 0xB2C, r[14]);
    // Takes the address of the hit-record copy on the stack, so it must run before leave drops the
    // locals.
    hand_over_check(ctx, c, 0xB30, r[15] + 4);
    leave(ctx, c);
}
} // namespace

void f_0602D5E8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602D5E8);
    u32* r = ctx.r;
    c.run(0x00, 0x18, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    c.run(0x1A, 0x2A, 12);
    st32(r[15] + 4, ld32(kHitRecord));
    st32(r[15] + 8, ld32(kHitRecord + 4));
    const u32 phase = ld8(r[14] + slot::kPhase);
    // Phases from 12 up leave here, before the phase table is indexed.
    if (phase >= 12) return leave(ctx, c);
    c.run(0x2C, 0x3C, 11);
    const u32 offset = lds16(kPursuitPhaseTable + 2 * phase);
    u32 body = 12;
    for (u32 k = 0; k < 12; k++)
        if (kBodies[k] == offset) body = k;
    switch (body) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return end_of_frame(ctx, c, from_behind(ctx, c));
    case 2:
        return end_of_frame(ctx, c, from_the_side(ctx, c));
    case 11:
        c.run(0xBA0, 0xBA6, 5);
        free_slot(r[14]);
        return leave(ctx, c);
    case 12:
        // The jump is taken with the saved registers and locals still on the stack, as leave has
        // not run.
        return jump_via(ctx, kPursuitPhaseBase + offset);
    default:
        // Rebases the body on the routine's entry, as the header's constants are: 0x0602D630 +
        // 0x04B0 - 0x0602D5E8 = 0x4F8, which is kHover.
        return end_of_frame(ctx, c, pursuit::attack_phase(ctx, c, kPursuitPhaseBase + kBodies[body] - c.base));
    }
}

} // namespace p_mnk

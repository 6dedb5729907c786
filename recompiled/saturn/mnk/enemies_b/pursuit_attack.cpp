// The pursuit fighter's attack: it hovers beside the nearer player's x at its
// target height, fires single aimed shots or starts a volley when a shot is
// due, swoops once at a player straight behind it (half a turn away), and
// when its stay is over or the players' flags send it off, leaves by one of
// four ways: straight to a far corner, curving to a side and then along its
// script's pitch, or pitched at once.
#include "recompiled/saturn/mnk/enemies_b/pursuit_fighter.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk::pursuit {

namespace {
using namespace helper_slot;

// Moves the fighter for one frame of its attack; attack_phase picks the body and the returned Next
// tells the caller how to go on. Hovering is the centre: it starts a swoop, a volley or a
// departure by writing the phase byte, and the swoops and the volley write phase 3 when their
// script ends. A departure returns Next::exit only after setting phase 11. The bodies share the
// slot that r14 points at, so r14 must hold it throughout.
constexpr u32 kVolleyShotList = 0x0606F4E4;
constexpr u32 kVolleyScript = 0x0606F630;
constexpr u32 kPitchedSwoopScript = 0x0606F780;
constexpr u32 kAfterCurveScript = 0x0606F834;
constexpr u32 kPitchedOutScript = 0x0606F870;
constexpr u32 kSwooped = 0x80;
constexpr u32 kSwoopSpeedUp = 0x0280;

// The record starts 16 bytes into the slot. Callees that take a record get this address, while the
// movement and view calls take the slot itself.
u32 record(const SH2Context& ctx) {
    return ctx.r[14] + 16;
}
void set_phase(SH2Context& ctx, u32 phase) {
    st8(ctx.r[14] + slot::kPhase, phase);
}
void set_bits(u32 at, u32 bits) {
    st16(at, ld16(at) | bits);
}
u32 player_x(u32 player) {
    return ld32(kPlayerPositions + 12 * player);
}
// The script that swoops or curves away from the player's side.
void side_script(SH2Context& ctx, const HandlerCode& c, u32 player, u32 at) {
    // The same block of code occurs at two offsets, hence the parameter. An x equal to the
    // player's takes the left script.
    c.run(at, at + 0x0C, 10);
    const bool right = i32(ld32(ctx.r[14] + kX)) > i32(player_x(player));
    c.call(f_0601617C, at + 0x0C, record(ctx), right ? kRightEntryScript : kLeftEntryScript);
}
// Pitch word from the script's flags byte.
void pitch_from_animation(SH2Context& ctx) {
    // The product is cut to 16 bits, so 128 steps of the byte span the whole word: 0x20 gives
    // 0x4000, and bit 7 of the byte drops out.
    st16(ctx.r[14] + b_slot::kPitch, lds8(record(ctx) + helper_record::kFlags) * 512);
}
void move_planar(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 2, 2);
    c.call(f_060163D8, at + 2, ctx.r[14]);
    c.run(at + 6, at + 8, 2);
    c.call(f_0601715C, at + 8, ctx.r[14]);
}
void move_spatial(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 2, 2);
    c.call(f_06016378, at + 2, ctx.r[14]);
    c.run(at + 6, at + 8, 2);
    c.call(f_0601715C, at + 8, ctx.r[14]);
}
// Out of view and held by no web lock: the slot is freed next frame.
bool gone(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 2, 2);
    if (c.call(f_0603171E, at + 2, ctx.r[14]) == 0) return false;
    c.run(at + 6, at + 0x0A, 4);
    set_phase(ctx, 11);
    return true;
}
u32 step_animation(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 2, 2);
    return c.call(f_0601612A, at + 2, record(ctx));
}

// Sets phase 5 for the pitched swoop or phase 4 for the side swoop. The once-only bit is read here
// but set when the swoop's script ends. Hover runs on after this test in the same frame, so firing
// or leaving can still write another phase over it.
void swoop_test(SH2Context& ctx, const HandlerCode& c, u32 player, u32 direction) {
    u32* r = ctx.r;
    c.run(0x510, 0x518, 6);
    if (c.call(f_060313E0, 0x518, 0xFFFFFF80, 8, direction) == 0) return;
    c.run(0x51C, 0x524, 7);
    if (ld16(r[14] + enemy_slot::kWordA) & kSwooped) return;
    c.run(0x526, 0x536, 12);
    const i32 vy = i32(ld32(r[14] + kVelocityY));
    // Both bounds are exclusive: a y velocity of -1.5 takes the pitched swoop, while exactly -1.0
    // or -2.0 takes the side swoop.
    if (vy > i32(0xFFFE0000) && vy < i32(0xFFFF0000)) {
        c.run(0x538, 0x53A, 2);
        c.call(f_06035310, 0x53A, record(ctx));
        c.run(0x53E, 0x552, 14);
        // The speed gained here is taken off again by pitched_swoop when its script ends, so the
        // two must use the same amount.
        st16(r[14] + kSpeed, ld16(r[14] + kSpeed) + kSwoopSpeedUp);
        st16(r[14] + b_slot::kPitch, 0);
        c.call(f_0601617C, 0x552, record(ctx), kPitchedSwoopScript);
        c.run(0x556, 0x55A, 4);
        set_phase(ctx, 5);
        return;
    }
    side_script(ctx, c, player, 0x55C);
    c.run(0x56C, 0x570, 4);
    set_phase(ctx, 4);
}

Next fire(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x620, 0x628, 7);
    if (ld16(r[14] + enemy_slot::kWordA) & 0x40) return Next::stay_timer;
    if (!shot_due(ctx, c, 0x62A)) return Next::stay_timer;
    c.run(0x654, 0x65A, 6);
    // Bit 0 selects a volley over a single aimed shot. The volley fires nothing yet: it loads its
    // script, sets phase 6 and reloads the countdown, and the script's results then release the
    // shots.
    if (ld16(r[14] + enemy_slot::kWordA) & 1) {
        c.run(0x65C, 0x660, 4);
        c.call(f_0601617C, 0x660, record(ctx), kVolleyScript);
        c.run(0x664, 0x66C, 7);
        set_phase(ctx, 6);
        st8(r[14] + enemy_slot::kCountdown, ld8(r[14] + enemy_slot::kReload));
        return Next::stay_timer;
    }
    fire_aimed(ctx, c, 0x66E);
    return Next::stay_timer;
}

Next leave_play(SH2Context& ctx, const HandlerCode& c, u32 player) {
    u32* r = ctx.r;
    c.run(0x692, 0x69E, 10);
    // Only mode 1 draws random numbers. A clear bit 0 falls through to the straight way out;
    // otherwise bit 1 of a second draw picks the pitched way (phase 10) or the curve (phase 8).
    if (reference_mode() == 1) {
        c.run(0x6A0, 0x6A0, 1);
        if (c.random(0x6A0) & 1) {
            c.run(0x6A4, 0x6A4, 1);
            if (c.random(0x6A4) & 2) {
                c.run(0x6A8, 0x6B0, 6);
                st32(r[14] + kVelocityY, 0xFFFC0000);
                c.call(f_06035310, 0x6B0, record(ctx));
                c.run(0x6B4, 0x6C6, 14);
                st16(r[14] + kSpeed, 0x400);
                st16(r[14] + b_slot::kPitch, 0);
                c.call(f_0601617C, 0x6C6, record(ctx), kPitchedOutScript);
                c.run(0x6CA, 0x6CE, 4);
                set_phase(ctx, 10);
            } else {
                side_script(ctx, c, player, 0x6D0);
                c.run(0x6E0, 0x6E4, 4);
                set_phase(ctx, 8);
            }
            return Next::stay_timer;
        }
    }
    c.run(0x6E6, 0x70A, 14);
    const u32 low = ld32(kPlayBounds);
    // The fighter leaves toward the side it is already on. With bounds of -160.0 and 160.0 the
    // middle is 0, so x 10.0 heads for 512.0, while x 0 or less heads for -512.0.
    const u32 middle = low + u32(i32(ld32(kPlayXMax) - low) / 2);
    st32(r[14] + b_slot::kTargetX, i32(middle) >= i32(ld32(r[14] + kX)) ? 0xFE000000 : 0x02000000);
    st32(r[14] + b_slot::kTargetY, 0x02000000);
    st32(r[14] + b_slot::kTargetZ, 0x02000000);
    set_phase(ctx, 7);
    return Next::stay_timer;
}

Next hover(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x4F8, 0x4FA, 2);
    const u32 player = c.call(f_06031CE8, 0x4FA, record(ctx));
    c.run(0x4FE, 0x502, 4);
    const u32 direction = c.call(f_06031ADC, 0x502, record(ctx));
    c.run(0x506, 0x50E, 6);
    swoop_test(ctx, c, player, direction);
    c.run(0x572, 0x58C, 14);
    const u32 x = ld32(r[14] + kX);
    const u32 dx = player_x(player) - x;
    const u32 half = u32(i32(dx) / 2);
    // The target is halfway to the player, less 32.0 on the fighter's own side, which balances at
    // a distance of 64.0. From x 0, a player at 100.0 gives 18.0, one at 64.0 gives 0, and one at
    // 40.0 gives -12.0, so the fighter backs off.
    st32(r[14] + b_slot::kTargetX, x + half + (i32(dx) > 0 ? 0xFFE00000 : 0x00200000));
    c.run(0x58E, 0x592, 4);
    c.call(f_06035392, 0x592, record(ctx), 0x800);
    c.run(0x596, 0x59A, 4);
    c.call(f_060353B4, 0x59A, record(ctx), 0x800);
    c.run(0x59E, 0x5A2, 4);
    c.call(f_06031A24, 0x5A2, record(ctx), 0x00030000);
    c.run(0x5A6, 0x5A8, 3);
    st32(r[14] + kVelocityZ, 0);
    move_planar(ctx, c, 0x5AA);
    c.run(0x5B6, 0x5C8, 12);
    bank(r[14]);
    c.run(0x5CA, 0x5DA, 12);
    // A stay timer of zero or bit 0x0100 of the player flags ends the stay, and no shot is tried
    // in that frame.
    if (ld16(r[14] + b_slot::kStayTimer) != 0 && (ld16(kPlayerFlags) & 0x0100) == 0) return fire(ctx, c);
    return leave_play(ctx, c, player);
}

Next swoop(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    // The swoop's last frame still turns and moves below; hovering resumes on the next one.
    if (i32(step_animation(ctx, c, 0x7B2)) < 0) {
        c.run(0x7B8, 0x7C4, 10);
        set_bits(r[14] + enemy_slot::kWordA, kSwooped);
        set_phase(ctx, 3);
    }
    c.run(0x7C6, 0x7E2, 14);
    st32(r[14] + kVelocityX, ld32(r[14] + kVelocityX) + direction_x(flags_direction(r[14])) * 32);
    st32(r[14] + kVelocityY, ld32(r[14] + kVelocityY) + 0x400);
    move_planar(ctx, c, 0x7E4);
    return Next::stay_timer;
}

Next pitched_swoop(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    if (i32(step_animation(ctx, c, 0x7FE)) < 0) {
        c.run(0x804, 0x818, 14);
        set_bits(r[14] + enemy_slot::kWordA, kSwooped);
        st16(r[14] + kSpeed, ld16(r[14] + kSpeed) - kSwoopSpeedUp);
        set_phase(ctx, 3);
    }
    c.run(0x81A, 0x826, 10);
    pitch_from_animation(ctx);
    c.call(f_06034EBC, 0x826, record(ctx));
    c.run(0x82A, 0x834, 8);
    st32(r[14] + kY, ld32(r[14] + kY) + 0x00028000);
    move_spatial(ctx, c, 0x836);
    return Next::stay_timer;
}

Next volley(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 result = step_animation(ctx, c, 0x884);
    c.run(0x88A, 0x88E, 4);
    // The sign must be tested first, since a negative result can also have low bits set. Of the
    // others only those with a nonzero low five bits fire: 0x21 does, 0x20 does not.
    if (i32(result) < 0) {
        c.run(0x890, 0x894, 4);
        set_phase(ctx, 3);
    } else if (result != 0 && (result & 0x1F) != 0) {
        c.run(0x896, 0x8A0, 8);
        c.call(f_06032014, 0x8A0, record(ctx), kVolleyShotList, 0x100, kDownward64);
    }
    c.run(0x8A4, 0x8AE, 8);
    st32(r[14] + kVelocityX, c.call(f_06031E0C, 0x8AE, ld32(r[14] + kVelocityX), 0, 0x200));
    c.run(0x8B2, 0x8B8, 5);
    c.call(f_060353B4, 0x8B8, record(ctx), 0x400);
    move_planar(ctx, c, 0x8BC);
    return Next::stay_timer;
}

Next straight_out(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x8D8, 0x8DC, 4);
    c.call(f_06035392, 0x8DC, record(ctx), 0x800);
    c.run(0x8E0, 0x8E4, 4);
    c.call(f_060353B4, 0x8E4, record(ctx), 0x800);
    c.run(0x8E8, 0x8EC, 4);
    c.call(f_060353DA, 0x8EC, record(ctx), 0x800);
    c.run(0x8F0, 0x8F4, 4);
    c.call(f_06031A24, 0x8F4, record(ctx), 0x00040000);
    move_spatial(ctx, c, 0x8F8);
    if (gone(ctx, c, 0x904)) return Next::exit;
    c.run(0x910, 0x922, 12);
    bank(r[14]);
    return Next::depth_flag;
}

Next curving_out(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    step_animation(ctx, c, 0x92E);
    c.run(0x934, 0x94A, 14);
    st32(r[14] + kVelocityX, ld32(r[14] + kVelocityX) + direction_x(flags_direction(r[14])) * 32);
    st32(r[14] + kVelocityY, c.call(f_06031E0C, 0x94A, ld32(r[14] + kVelocityY), 0, 0x400));
    c.run(0x94E, 0x950, 3);
    move_planar(ctx, c, 0x952);
    // This has to come before the phase is raised below, or the 11 set by gone could become 12.
    if (gone(ctx, c, 0x95E)) return Next::exit;
    c.run(0x96A, 0x972, 7);
    // The curve ends on pattern 25 and not on the script's result, which is ignored here. Coming
    // from phase 8, the increment gives 9.
    if (ld16(record(ctx) + helper_record::kPattern) == 25) {
        c.run(0x974, 0x97C, 8);
        st32(r[14] + kVelocityY, ld32(r[14] + kVelocityY) - 0x00040000);
        c.call(f_06035310, 0x97C, record(ctx));
        c.run(0x980, 0x984, 4);
        c.call(f_0601617C, 0x984, record(ctx), kAfterCurveScript);
        c.run(0x988, 0x98E, 6);
        set_phase(ctx, ld8(r[14] + slot::kPhase) + 1);
    }
    return Next::depth_flag;
}

// The ways out along the script's pitch, until the fighter falls behind the
// reference depth; the one after the curve speeds up to 4.0 first.
Next pitched_way_out(SH2Context& ctx, const HandlerCode& c, u32 at, bool speeds_up, u32 rise) {
    u32* r = ctx.r;
    step_animation(ctx, c, at);
    if (speeds_up) {
        c.run(at + 6, at + 0x10, 8);
        // f_06031D96 moves the speed at most 16 a frame and lands exactly on 0x400: from 0x280
        // that takes 24 frames. The other pitched way starts at 0x400 and needs no such step.
        st16(r[14] + kSpeed, c.call(f_06031D96, at + 0x10, lds16(r[14] + kSpeed), 0x400, 16));
    }
    c.run(at + 0x14, at + 0x20, 10);
    pitch_from_animation(ctx);
    c.call(f_06034EBC, at + 0x20, record(ctx));
    c.run(at + 0x24, at + 0x2E, 8);
    st32(r[14] + kY, ld32(r[14] + kY) + rise);
    move_spatial(ctx, c, at + 0x30);
    if (gone(ctx, c, at + 0x3C)) return Next::exit;
    c.run(at + 0x48, at + 0x56, 11);
    const i32 depth = reference_depth();
    const u32 z = ld32(r[14] + kZ);
    if (depth > i32(z)) {
        c.run(at + 0x58, at + 0x5C, 4);
        set_phase(ctx, 11);
        return Next::exit;
    }
    c.run(at + 0x5E, at + 0x66, 7);
    // Here the fragment call comes before the reference depth is passed, within the last 16.0: at
    // depth 100.0, z 110.0 makes it and 116.0 does not. Below 100.0 the branch above has already
    // ended the flight.
    if (depth > i32(z + 0xFFF00000)) depth_fragment(ctx, c, at + 0x68, true, false);
    return Next::depth_flag;
}
} // namespace

Next attack_phase(SH2Context& ctx, const HandlerCode& c, u32 body) {
    switch (body) {
    case kHover:
        return hover(ctx, c);
    case kSwoop:
        return swoop(ctx, c);
    case kPitchedSwoop:
        return pitched_swoop(ctx, c);
    case kVolley:
        return volley(ctx, c);
    case kStraightOut:
        return straight_out(ctx, c);
    case kCurvingOut:
        return curving_out(ctx, c);
    case kOutAfterCurve:
        // The body value doubles as the start offset of that body's code, so it is passed on as
        // the offset. The y added per frame is 4.0 here and 2.0 for the default, which takes every
        // value not listed.
        return pitched_way_out(ctx, c, kOutAfterCurve, true, 0x00040000);
    default:
        return pitched_way_out(ctx, c, kPitchedOut, false, 0x00020000);
    }
}

} // namespace p_mnk::pursuit

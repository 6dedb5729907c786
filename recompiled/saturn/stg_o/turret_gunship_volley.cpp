// The turret gunship's volley attack: after its delay, with a player ahead
// and far enough, it winds up, brakes, fires a burst of volleys that push
// the hull back, winds down and re-arms.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/turret_gunship.h"

namespace p_stg_o {

// Carries a volley attack through five stages, one step per call: waiting, wind-up, braking,
// firing and wind-down. The stage is the low byte of kState, from 0x00 to 0x40 in steps of 0x10,
// so a picture sequence using the low four bits matches no stage and keeps the attack idle. kDelay
// holds everything back between attacks, and wind_down reloads it. The shot list is copied to the
// stack frame on each call and firing passes it from there.
Routine r_060E5F7C{module, 0x060E5F7C, f_060E5F7C, 358};

namespace {
using namespace o_slot;
using namespace gunship;

constexpr u32 kVolleyList = 0x060ED834; // 36 bytes, copied into the frame
constexpr u32 kFrameBytes = 36;
constexpr u32 kFarLimit = 0x00D70000; // 215.0
// Fifth argument of the volley call, passed on the stack.
constexpr u32 kPartSlots = 64;
constexpr u32 kRecoil = 0x500;

namespace at {
// Call offsets from the start of this routine. The braking pair lies 0x100 after the waiting pair,
// which lets inside_arc serve both.
constexpr u32 kFirstAim = 0x5E;
constexpr u32 kSecondAim = 0x72;
constexpr u32 kWindUp = 0xDC;
constexpr u32 kVolley = 0x1C2;
constexpr u32 kRecoilPush = 0x1DE;
constexpr u32 kWindDown = 0x23A;
constexpr u32 kBrakeAim = 0x5E + 0x100;
constexpr u32 kBrakeSecondAim = 0x72 + 0x100;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x2D6, 0x2E6, 9);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// The player within 1/8 turn of the hull's heading, by the plain difference.
bool inside_arc(const OverlayCode& c, u32 s, u32 first, u32 second) {
    const u32 t = turret_of(s);
    c.run(first - 0x0A, first - 0x02, 4);
    const u32 a = exts16(c.call(p_mnk::f_06031B90, first, t));
    c.run(first + 4, second - 0x02, 8);
    const u32 h = lds16(s + kHeading);
    const bool behind = i32(a - h) < 0;
    const u32 again = exts16(c.call(p_mnk::f_06031B90, second, t));
    c.run(second + 4, second + 0x0E, 6);
    const u32 gap = behind ? h - again : again - h;
    return i32(gap) < 0x2000;
}
bool far(u32 s) {
    return i32(ld32(s + kDistance)) > i32(kFarLimit);
}

void waiting(const OverlayCode& c, u32 s) {
    if (!inside_arc(c, s, at::kFirstAim, at::kSecondAim)) return;
    c.run(0x82, 0x98, 10);
    // Option bit 4 waives the distance here, but braking tests the distance again without it.
    if (!far(s) && (ld16(s + kOptions) & 0x10) == 0) return;
    c.run(0x9A, 0xAC, 8);
    st16(s + kPhaseWord, 0x0800);
    st16(s + kState, ld16(s + kState) + 0x10);
}

// Runs the pictures from the middle up to 17 while shedding 8 of speed per call; a speed that
// drops below zero is set to 0.
void wind_up(const OverlayCode& c, u32 s) {
    c.run(0xCE, 0xDE, 8);
    const u32 w = c.call(p_mnk::f_06031A92, at::kWindUp, s + kPhaseWord, 0x100, 17);
    c.run(0xE0, 0x108, 18);
    st16(s + kPattern, w + 1);
    st16(s + kSpeed, ld16(s + kSpeed) - 8);
    if (lds16(s + kSpeed) & 0x80000000) st16(s + kSpeed, 0);
    if (ld16(s + kPattern) == 17) st16(s + kState, ld16(s + kState) + 0x10);
}

void braking(const OverlayCode& c, u32 s) {
    c.run(0x10A, 0x118, 6);
    if (!far(s)) {
        c.run(0x11A, 0x12A, 8);
        st16(s + kPhaseWord, 0x1000);
        // With a player now too near, skips the firing stage and goes from 0x20 straight to the
        // wind-down at 0x40.
        st16(s + kState, ld16(s + kState) + 0x20);
        return;
    }
    c.run(0x12C, 0x150, 16);
    const u32 speed = lds16(s + kSpeed);
    if (i32(speed) > 0)
        st16(s + kSpeed, speed - 32);
    else if (i32(speed) < 0)
        st16(s + kSpeed, 0);
    // Firing waits for a speed below 0x80. The value just lowered is tested, so 0x90 becomes 0x70
    // and passes in the same call.
    if (i32(lds16(s + kSpeed)) >= 0x80) return;
    if (inside_arc(c, s, at::kBrakeAim, at::kBrakeSecondAim)) {
        c.run(0x182, 0x18C, 5);
        st16(s + kState, ld16(s + kState) + 0x10);
    } else {
        c.run(0x18E, 0x1A4, 10);
        // Out of the arc: stop turning away, so that the steering step swings the turret onto the
        // player and the hull follows. The stage stays at 0x20 and tries again.
        st16(s + kOffset, 1);
        st16(s + kFlags, ld16(s + kFlags) & 0xFBFF);
    }
}

void firing(const OverlayCode& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A6, 0x1B6, 8);
    const u32 w = lds16(s + kBurst);
    // kBurst holds four 4-bit counts, from the top: calls waited, wait between volleys, volleys
    // fired, and the limit. A volley goes out when the first two match. With 0x2203 one fires at
    // once, leaving 0x0213, and the next comes three calls later.
    if ((w & 0xF000) == ((w << 4) & 0xF000)) {
        c.run(0x1B8, 0x1C4, 6);
        push(ctx, kPartSlots);
        const u32 shot = c.call(p_mnk::f_060324A4, at::kVolley, s, frame, lds16(s + kHeading), kShotSlots);
        // Takes the stacked fifth argument off again, as the caller must.
        ctx.r[15] += 4;
        c.run(0x1C6, 0x1CC, 3);
        if (shot != 0) {
            c.run(0x1CE, 0x1E0, 8);
            // Moves the position itself, not the velocity, so the kick lasts one frame. The
            // direction is the hull's heading plus half a turn with the low byte dropped: 0x2040
            // gives 0xA000.
            c.call(p_mnk::f_06016520, at::kRecoilPush, s + kX,
                   (lds16(s + kHeading) + 0xFFFF8000) & 0xFFFFFF00, kRecoil);
        }
        c.run(0x1E2, 0x1F0, 6);
        // Counted even when no shot was spawned, so the burst ends regardless.
        st16(s + kBurst, (ld16(s + kBurst) & 0x0FFF) + 0x0010);
    } else {
        c.run(0x1F2, 0x1FA, 4);
        st16(s + kBurst, ld16(s + kBurst) + 0x1000);
    }
    c.run(0x1FC, 0x216, 12);
    const u32 b = ld16(s + kBurst);
    // Ends once the fired count exceeds the limit, so a limit of 3 gives four volleys. The limit
    // must stay below 15, as the count would otherwise carry into the wait above it.
    if (i32(b & 0xF0) <= i32((b << 4) & 0xF0)) return;
    c.run(0x218, 0x228, 8);
    st16(s + kPhaseWord, 0x1000);
    st16(s + kState, ld16(s + kState) + 0x10);
}

// Returns the pictures to rest, uses up one attack and readies the next burst.
void wind_down(const OverlayCode& c, u32 s) {
    c.run(0x22A, 0x23C, 8);
    const u32 w = c.call(p_mnk::f_06031A92, at::kWindDown, s + kPhaseWord, 0xFF00, 17);
    c.run(0x23E, 0x248, 5);
    st16(s + kPattern, w + 1);
    if (ld16(s + kPattern) != kRestPattern) return;
    c.run(0x24A, 0x2D4, 52);
    if ((ld16(s + kAttacks) & 0xFF00) != 0) st16(s + kAttacks, ld16(s + kAttacks) - 0x0100);
    st16(s + kPhaseWord, 0);
    st16(s + kState, ld16(s + kState) & 0xFF00);
    const u32 b = ld16(s + kBurst);
    // Copies the wait length into the waited count so that the next burst fires on its first call;
    // then the fired count is cleared. 0x0243 becomes 0x2243 and then 0x2203.
    st16(s + kBurst, b | ((b << 4) & 0xF000));
    st16(s + kBurst, ld16(s + kBurst) & 0xFF0F);
    st8(s + kDelay, ld8(s + kReload));
}
} // namespace

void f_060E5F7C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5F7C);
    c.run(0x00, 0x34, 26);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    copy_table(frame, kVolleyList, kFrameBytes);
    const u32 delay = ld8(s + kDelay);
    if (delay != 0) {
        c.run(0x36, 0x42, 5);
        st8(s + kDelay, delay - 1);
        // A delay that reaches zero lets the attack proceed in this same call.
        if (u8(delay - 1) != 0) return leave(c);
    }
    c.run(0x44, 0x52, 8);
    switch (ld16(s + kState) & 0xFF) {
    case 0x00:
        waiting(c, s);
        break;
    case 0x10:
        wind_up(c, s);
        break;
    case 0x20:
        braking(c, s);
        break;
    case 0x30:
        firing(c, s, frame);
        break;
    case 0x40:
        wind_down(c, s);
        break;
    default:
        break;
    }
    leave(c);
}

} // namespace p_stg_o

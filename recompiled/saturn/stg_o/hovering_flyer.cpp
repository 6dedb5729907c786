// The hovering flyer of stage 3: its body bobs up and down by the frame of
// a 16-frame cycle whose rate it changes at random, and its gun part fires
// two aimed shot lists at the fifth frame of its own cycle. Destroyed, its
// slot goes on under one of eight takeover handlers.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Takes a flyer slot through three phases, one call a frame: set up, wait undrawn until f_0604EBFC
// reports 0, then stay active until destroyed or past the exit line. In the active phase a body
// cycle picks the vertical step, and decide changes its rate and direction only on frames 1 and 9.
// The gun keeps its picture in a separate record and runs on its own countdown and cycle. Shot
// lists and steps are read from copies in the stack frame, so r15 must stand at the frame's base
// whenever they are addressed or the routine leaves.
Routine r_060E6CE4{module, 0x060E6CE4, f_060E6CE4, 858};

namespace {
using namespace o_slot;

constexpr u32 kFlyerKind = 0xD6;
constexpr u32 kFlyerColour = 0x780;
constexpr u32 kBodyData = 0x060EFD64;
constexpr u32 kGunData = 0x060EFDA4;
constexpr u32 kListA = 0x060ED888; // 60 bytes
constexpr u32 kListB = 0x060ED8C4; // 36 bytes
constexpr u32 kSteps = 0x060ED8E8; // sixteen longs
constexpr u32 kHitBlock = 0x060EF6D8;
constexpr u32 kBiasTable = 0x060EF778;   // signed bytes by progress >> 5
constexpr u32 kEnergyTable = 0x060EF7C8; // words by progress >> 4
constexpr u32 kRebirth = 0x060EFFC8;
constexpr u32 kTakeovers = 0x06079E14; // eight longs
constexpr u32 kPhaseWrapFlag = 0x060D6E68;
constexpr u32 kKillScore = 3000;
constexpr u32 kEntryId = 4;
constexpr u32 kGunOffset = 0xFFFFFFEE; // -18
constexpr u32 kExitLine = 0x01000000;  // 256.0
constexpr u32 kHighLine = 0xFFEC0000;  // -20.0
// 96.0 in the fixed-point form of the two lines above.
constexpr u32 kRange = 0x00600000;
constexpr u32 kPartSlots = 64;

// Slot words of the flyer.
constexpr u32 kRiseLine = 80;
constexpr u32 kHold = 90;
// 1 while the gun waits to pass the range test; set again when the gun cycle wraps.
constexpr u32 kWaiting = 94;
constexpr u32 kBodyScale = 96;
constexpr u32 kRise = 112;
// Counts the calls spent on an unchanged key frame; decide puts it back to 1.
constexpr u32 kTicks = 114;
// 0 until screen y passes -40, then 1 while the rate wanders at random, then 2, which nothing here
// leaves.
constexpr u32 kMode = 116;
constexpr u32 kLastFrame = 118;
constexpr u32 kGunPhase = 122;
constexpr u32 kBodyPhase = 124;
constexpr u32 kRate = 126;
// Factor on the vertical step. set_up starts it at 0, so the steps before the first decision come
// to nothing.
constexpr u32 kSign = 128;
constexpr u32 kBias = 151;
constexpr u32 kPower = 152;
constexpr u32 kGunRecord = 188;

// The frame: a scratch long, then the copies.
namespace fr {
// The copies abut: 4 + 64 = 68, 68 + 36 = 104, 104 + 60 = 164. A longer table means moving the
// offsets after it and kBytes.
constexpr u32 kSteps = 4;
constexpr u32 kListB = 68;
constexpr u32 kListA = 104;
constexpr u32 kBytes = 164;
} // namespace fr

namespace at {
constexpr u32 kReserve = 0x42;
constexpr u32 kLink = 0x54;
constexpr u32 kFill = 0xA6;
constexpr u32 kPlace = 0xB0;
constexpr u32 kRise = 0xBC;
constexpr u32 kStartRandom = 0xD6;
constexpr u32 kProject = 0x13C;
constexpr u32 kAnchorScroll = 0x166;
constexpr u32 kScroll = 0x16E;
constexpr u32 kWaitMove = 0x176;
constexpr u32 kWaitProject = 0x17E;
constexpr u32 kOnScreen = 0x186;
constexpr u32 kWaitRelease = 0x1A2;
constexpr u32 kHit = 0x1BA;
constexpr u32 kScore = 0x1C8;
constexpr u32 kRebirthCall = 0x1D6;
constexpr u32 kTakeoverRandom = 0x1EA;
constexpr u32 kTakeover = 0x1FC;
constexpr u32 kActiveAnchor = 0x20A;
constexpr u32 kActiveScroll = 0x212;
constexpr u32 kBodyCycle = 0x222;
constexpr u32 kDecisionRandom = 0x292;
constexpr u32 kRateLimit = 0x37A;
constexpr u32 kSignDivide = 0x390;
constexpr u32 kMove = 0x3BC;
constexpr u32 kExitRelease = 0x3D6;
constexpr u32 kGunPlace = 0x3EA;
constexpr u32 kRangeTest = 0x41A;
constexpr u32 kGunCycle = 0x43C;
constexpr u32 kGunRandom = 0x45A;
constexpr u32 kBiasRandom = 0x474;
constexpr u32 kAim = 0x4A8;
constexpr u32 kFireA = 0x4D2;
constexpr u32 kFireB = 0x4E6;
constexpr u32 kDrawBody = 0x508;
constexpr u32 kDrawGun = 0x518;
} // namespace at

// Mirrors the entry in reverse: the frame, MACL, PR, then the saved registers. Arguments pushed by
// gun must be gone by now, or the pops would pick up the wrong longs.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x52A, 0x53E, 12);
    ctx.r[15] += fr::kBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 progress() {
    return ld32(p_mnk::kGameProgress);
}

// Leaves the routine as well, so callers return straight after it.
void free_slot(const OverlayCode& c, u32 s) {
    c.run(0x540, 0x544, 2);
    st8(s + kKind, 0);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x36, 0x44, 6);
    // The gun's record and the entry are both claimed before a field is filled in or the enemy is
    // counted as appeared. The first call reports failure with 0, the second with -1.
    if (c.call(p_mnk::f_06017716, at::kReserve, s, 1) == 0) return free_slot(c, s);
    c.run(0x46, 0x56, 5);
    if (c.call(p_mnk::f_06015654, at::kLink, s, kEntryId) == 0xFFFFFFFF) return free_slot(c, s);
    c.run(0x58, 0xA8, 40);
    st8(s + kKind, kFlyerKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 42);
    st32(s + kPatternTable, kBodyData);
    st16(s + kSavedColour, kFlyerColour);
    st16(s + kColour, kFlyerColour);
    st8(s + kHitClass, 0x42);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    c.call(p_mnk::f_060448FC, at::kFill, s, 0, kGunData);
    c.run(0xAA, 0xB2, 3);
    c.call(p_mnk::f_060156F8, at::kPlace, s);
    c.run(0xB4, 0xBE, 5);
    const u32 rise = c.call(p_mnk::f_0605B2F4, at::kRise, lds16(s + kRise));
    c.run(0xC0, 0xD8, 14);
    // y grows downward, so a positive rise puts this line above the start. It has to follow the
    // call at kPlace, because it reads y.
    st32(s + kRiseLine, ld32(s + kY) - rise);
    st16(s + kWaiting, 1);
    st16(s + kTicks, 1);
    st16(s + kMode, 0);
    st16(s + kGunPhase, 0);
    const u32 r = c.random(at::kStartRandom);
    c.run(0xDA, 0x13E, 50);
    // An even toss starts the body at one of two points half a cycle apart: frame 1 with phase 0,
    // or frame 9 with phase 0x800. Eight frames for 0x800 make 0x100 a frame, so the starting rate
    // of 0x100 is one frame a call.
    const bool low = r > 0x80000000;
    st16(s + kPattern, low ? 1 : 9);
    st16(s + kLastFrame, low ? 1 : 9);
    st16(s + kBodyPhase, low ? 0 : 0x800);
    st16(s + kRate, 0x100);
    st16(s + kSign, 0);
    st16(ld32(s + kGunRecord) + 4, 1);
    st16(s + kHold, 0);
    // The two tables step differently: a progress of 0x48 picks byte 2 here, but word 4, at offset
    // 8, for the durability.
    st8(s + kBias, ld8(kBiasTable + (progress() >> 5)));
    st8(s + kCountdown, 10);
    st16(s + kDurability, ld16(kEnergyTable + 2 * (progress() >> 4)));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x140, 0x15C, 14);
    st16(s + kBodyScale, 0x100);
    st8(s + kPower, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// Out of play below the exit line; true when the slot was freed.
bool exited(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 0x0E, jsr - 0x02, 6);
    // The compare is signed because y is negative above the screen. At exactly 256.0 the flyer is
    // still in play.
    if (i32(ld32(s + kY)) <= i32(kExitLine)) return false;
    c.call(p_mnk::f_0601788A, jsr, s);
    // This has already left, so a caller that gets true must return without leaving again.
    free_slot(c, s);
    return true;
}

// Moves and projects the flyer without drawing it or testing it for hits. A 0 from f_0604EBFC
// makes the next call the first active one; otherwise the exit line is checked.
void waiting(const OverlayCode& c, u32 s) {
    c.run(0x15E, 0x168, 4);
    c.call(p_mnk::f_06045D7C, at::kAnchorScroll, s);
    c.run(0x16A, 0x170, 2);
    c.call(p_mnk::f_060156D8, at::kScroll, s);
    c.run(0x172, 0x178, 2);
    c.call(p_mnk::f_060163C2, at::kWaitMove, s);
    c.run(0x17A, 0x180, 2);
    c.call(p_mnk::f_0600C1F4, at::kWaitProject, s + kRecord);
    c.run(0x182, 0x188, 2);
    if (c.call(p_mnk::f_0604EBFC, at::kOnScreen, s + kRecord) == 0) {
        c.run(0x18A, 0x192, 4);
        st8(s + kPhase, ld8(s + kPhase) + 1);
        return leave(c);
    }
    if (!exited(c, s, at::kWaitRelease)) leave(c);
}

// The word keeps the low 16 bits: -192 is stored as 0xFF40 and comes back as -192 through lds16.
void store_rate(u32 s, u32 rate) {
    st16(s + kRate, rate);
}

// Runs on key frames only, so the rate and the direction change nowhere else in the cycle. The
// mode's own rule sets the rate first, then the rate goes through f_0602AE22 with 0x100, and the
// sign is worked out from the result.
void decide(const OverlayCode& c, u32 s) {
    c.run(0x27A, 0x286, 6);
    const u32 mode = lds16(s + kMode);
    const i32 screen_y = i32(lds16(s + kScreenY));
    if (mode == 1) {
        c.run(0x288, 0x294, 4);
        const u32 r = c.random(at::kDecisionRandom) & 31;
        c.run(0x296, 0x2CE, 24);
        // Of the 32 draws, 7 add 64, 16 take 64 away and 9 change nothing, so the rate tends to
        // fall and the cycle to run backward.
        if (r > 24)
            store_rate(s, ld16(s + kRate) + 64);
        else if (r < 16)
            store_rate(s, ld16(s + kRate) - 64);
        const i32 rate = i32(lds16(s + kRate));
        const i32 line = i32(ld32(s + kRiseLine)), y = i32(ld32(s + kY));
        if (rate < 0) {
            // A line greater than y means the flyer is already above its rise line, so the cycle
            // stops. Otherwise, if the line itself lies above -20.0, the rate is set to -192.
            if (line > y)
                store_rate(s, 0);
            else if (line < i32(kHighLine))
                store_rate(s, u32(-192));
        } else if (rate > 0) {
            // With the rise line below -20.0, a forward-running cycle ends the random stage.
            if (line > i32(kHighLine))
                st16(s + kMode, 2);
            else if (screen_y > -20 && line < i32(kHighLine))
                store_rate(s, u32(-192));
            else if (screen_y > -40)
                store_rate(s, 0);
        } else if (r < 16) {
            // Reached when this same draw has just lowered 64 to 0; it goes on to -64, so the
            // cycle reverses without a pause.
            store_rate(s, ld16(s + kRate) - 64);
        }
    } else if (mode == 2) {
        c.run(0x33E, 0x34C, 6);
        // From 64 the rate takes three decisions to reach 0x100, by way of 128 and 192, and is
        // then left there.
        if (i32(lds16(s + kRate)) < 0x100) store_rate(s, ld16(s + kRate) + 64);
    } else {
        c.run(0x34E, 0x36C, 12);
        // Higher up than this the starting rate stands; past it the cycle turns backward at -64
        // and the random stage begins.
        if (screen_y > -40) {
            store_rate(s, u32(-64));
            st16(s + kMode, 1);
            st16(s + kSign, 0xFFFF);
        }
    }
    c.run(0x36E, 0x37C, 6);
    store_rate(s, c.call(p_mnk::f_0602AE22, at::kRateLimit, lds16(s + kRate), 0x100));
    c.run(0x37E, 0x392, 10);
    const u32 rate = lds16(s + kRate);
    // The rate over its own magnitude is the direction: -64 / 64 = -1 and 256 / 256 = 1.
    st16(s + kSign, c.divide(at::kSignDivide, rate, magnitude(rate)));
    c.run(0x394, 0x39A, 3);
    st16(s + kTicks, 1);
}

// The countdown, the wait for range and the hold word are gates passed in that order before the
// picture advances. Frame 5 of the cycle fires. It returns without leaving the routine, because
// active still has to draw.
void gun(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 record = ld32(s + kGunRecord);
    c.run(0x3F0, 0x3FC, 6);
    const u32 countdown = ld8(s + kCountdown);
    if (countdown != 0) {
        c.run(0x3FE, 0x404, 3);
        st8(s + kCountdown, countdown - 1);
        // The call that reaches 0 carries on, and so does one that finds the countdown already at
        // 0.
        if (u8(countdown - 1) != 0) return;
    }
    c.run(0x406, 0x40C, 3);
    if (ld16(s + kWaiting) != 0) {
        c.run(0x40E, 0x41C, 6);
        // Passing the test only clears the flag, so the gun cycle starts on the next call.
        if (c.call(p_mnk::f_06045E40, at::kRangeTest, s + kRecord, kRange, 0) == 1) st16(s + kWaiting, 0);
        return;
    }
    c.run(0x41E, 0x426, 4);
    if (ld16(s + kHold) == 0) {
        c.run(0x428, 0x43E, 8);
        const u32 frame = c.call(p_mnk::f_06031A92, at::kGunCycle, s + kGunPhase, 128, 8) + 1;
        c.run(0x440, 0x44C, 6);
        st16(record + 4, frame);
        // Read straight after the gun's cycle call, because the body cycle goes through the same
        // function. A wrap rewinds the phase and sends the gun back to waiting behind a new
        // countdown.
        if (ld8(kPhaseWrapFlag) != 0) {
            c.run(0x44E, 0x45C, 6);
            st16(s + kGunPhase, 0);
            st16(s + kWaiting, 1);
            const u32 r = c.random(at::kGunRandom);
            c.run(0x45E, 0x466, 4);
            // Twelve draws in 32 give a short pause of 4. The rest take 0 to 31 plus the signed
            // bias: 10 with a bias of -2 makes 8.
            if ((r & 31) < 12) {
                st8(s + kCountdown, 4);
            } else {
                c.run(0x468, 0x476, 4);
                const u32 r2 = c.random(at::kBiasRandom);
                c.run(0x478, 0x484, 5);
                st8(s + kCountdown, (r2 & 31) + lds8(s + kBias));
            }
        }
    }
    c.run(0x486, 0x492, 5);
    if (ld16(record + 4) != 5) return;
    c.run(0x494, 0x4A0, 5);
    // At 0x100 of phase a frame and a rate of 0x80, frame 5 would last two calls, 0x400 and 0x480.
    // Storing 0x480 at once lets the next call reach 0x500, frame 6, so the lists fire once a
    // cycle.
    st16(s + kGunPhase, 0x480);
    if (ld16(s + kHold) != 0) return;
    c.run(0x4A2, 0x4AA, 3);
    const u32 aim = exts16(c.call(p_mnk::f_06031B90, at::kAim, s + kRecord));
    c.run(0x4AC, 0x4B6, 5);
    if (i32(lds16(s + kScreenY)) >= 55) return;
    c.run(0x4B8, 0x4D4, 12);
    // List A is kept within a quarter turn of angle 0, while list B takes the opposite of the aim.
    // An aim of 0x1000 sends A to 0x1000 and B to -0x7000; an aim of 0x6000 sends both to -0x2000.
    const bool ahead = i32(magnitude(aim)) < 0x4000;
    // The last argument goes on the stack and lowers r15 by 4, hence the + 4 in the list's address
    // and the + 8 after the second push.
    push(ctx, kPartSlots);
    c.call(p_mnk::f_060324A4, at::kFireA, s, ctx.r[15] + 4 + fr::kListA, ahead ? aim : aim - 0x8000,
           kShotSlots);
    c.run(0x4D6, 0x4E8, 8);
    push(ctx, kPartSlots);
    c.call(p_mnk::f_060324A4, at::kFireB, s, ctx.r[15] + 8 + fr::kListB, aim - 0x8000, kShotSlots);
    c.run(0x4EA, 0x4EE, 2);
    // Drops both pushed arguments together, which puts r15 back at the frame's base.
    ctx.r[15] += 8;
}

void active(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1AE, 0x1BC, 6);
    // Only -1 means destroyed; after another result the frame goes on as usual.
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock) == 0xFFFFFFFF) {
        c.run(0x1BE, 0x1CA, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(0x1CC, 0x1D8, 5);
        c.call(p_mnk::f_0604940C, at::kRebirthCall, s, kRebirth, 0xFF);
        c.run(0x1DA, 0x1EC, 8);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        const u32 r = c.random(at::kTakeoverRandom);
        c.run(0x1EE, 0x1FE, 8);
        // The low three bits pick the handler: r = 0x2D gives entry 5, 20 bytes in. The kind is
        // not cleared, since the slot stays in use.
        c.call(p_mnk::f_06007EC8, at::kTakeover, ld32(kTakeovers + 4 * (r & 7)), s);
        return leave(c);
    }
    c.run(0x200, 0x20C, 4);
    c.call(p_mnk::f_06045D7C, at::kActiveAnchor, s);
    c.run(0x20E, 0x214, 2);
    c.call(p_mnk::f_060156D8, at::kActiveScroll, s);
    c.run(0x216, 0x224, 6);
    const u32 frame = c.call(p_mnk::f_06031A92, at::kBodyCycle, s + kBodyPhase, lds16(s + kRate), 16) + 1;
    c.run(0x226, 0x246, 14);
    st16(s + kPattern, frame);
    const bool key = frame == 1 || frame == 9;
    // A new picture moves the flyer. At rate 0 the picture stands still on a key frame, so ticks
    // stands in: decide leaves it at 1, seven calls raise it to 8, and the eighth call decides
    // again. Without this a rate of 0 would never change.
    const bool moving =
        u16(frame) != ld16(s + kLastFrame) || (ld16(s + kRate) == 0 && (ld16(s + kTicks) & 7) == 0);
    if (moving) {
        c.run(0x248, 0x278, 16);
        // Frames 1 to 16 pick longs 0 to 15 of the copy in the stack frame.
        st32(s + kVelocityY, ld32(ctx.r[15] + fr::kSteps + 4 * (frame - 1)));
        if (key) decide(c, s);
        c.run(0x39C, 0x3BE, 14);
        st16(s + kLastFrame, frame);
        // Done after decide, so a direction chosen on this frame already counts. A sign of -1 is
        // read as 0xFFFFFFFF, and the wrapping product is the negated step.
        st32(s + kVelocityY, ld32(s + kVelocityY) * lds16(s + kSign));
        // Called only on a moving frame: at a rate of 64, a quarter of a frame a call, that is
        // about every fourth call.
        c.call(p_mnk::f_060163C2, at::kMove, s);
    } else if (key) {
        c.run(0x3C0, 0x3C8, 4);
        st16(s + kTicks, ld16(s + kTicks) + 1);
    }
    if (exited(c, s, at::kExitRelease)) return;
    c.run(0x3DA, 0x3EC, 8);
    c.call(p_mnk::f_06044B90, at::kGunPlace, s, 0, 0, kGunOffset);
    gun(c, s);
    c.run(0x4F0, 0x50A, 10);
    // Body and gun are both drawn with z - 2.0, the body first.
    c.call(p_mnk::f_0600E454, at::kDrawBody, s + kRecord, ld32(s + kZ) + 0xFFFE0000);
    c.run(0x50C, 0x51A, 6);
    c.call(p_mnk::f_0600E454, at::kDrawGun, ld32(s + kGunRecord), ld32(s + kZ) + 0xFFFE0000);
    leave(c);
}
} // namespace

void f_060E6CE4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6CE4);
    c.run(0x00, 0x34, 26);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= fr::kBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    // Copied before the dispatch, in whatever phase; active reads the steps, and gun passes on the
    // addresses of the two lists.
    copy_table(frame + fr::kListA, kListA, 60);
    copy_table(frame + fr::kListB, kListB, 36);
    copy_table(frame + fr::kSteps, kSteps, 64);
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return waiting(c, s);
    case 2:
        return active(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o

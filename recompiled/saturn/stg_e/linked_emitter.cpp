// An emitter part riding on a parent object. While it waits it sends out
// volleys sized and spaced by the parent's pattern word; when the parent
// turns to its first phase it raises the sequence's emitter flag, bursts on
// the next call unless the parent was seen in its quiet phase, and from then
// on is drawn on the parent and sends out random pairs of shots until the
// parent reaches its last phase.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Moves one object per call through four values of its phase byte: set-up, waiting, burst and
// active. The entry copies the shot lists into its stack frame and passes their address on, and
// shoot() draws on that copy for the volleys, the burst and the later pairs alike. The parent,
// reached through the link long, decides when waiting ends, when the slot is freed and which
// sounds play. The quiet flag is set while waiting and carries over, cancelling the burst and
// changing how often the pairs come.
Routine r_060E32F6{module, 0x060E32F6, f_060E32F6, 483};

namespace {
using namespace sprite_slot;

constexpr u32 kShotLists = 0x060E9C9C;
constexpr u32 kShotListsBytes = 48;
constexpr u32 kLocals = 60; // three scratch longs, then the lists' copy
constexpr u32 kListsCopy = 12;
// The second list begins halfway through the 48 copied bytes, so kShotListsBytes and kLocals must
// grow with it if the lists do.
constexpr u32 kListB = 24;
constexpr u32 kScript = 0x060E9728;
constexpr u32 kPatternsPlain = 0x060EDB6C;
constexpr u32 kPatternsOther = 0x060EDBBC;
constexpr u32 kActiveBit = 0x1000;
constexpr u32 kSecondScale = 98;   // halfword
constexpr u32 kQuiet = 112;        // halfword: the spawn's variant, then the quiet flag
constexpr u32 kSoundPending = 114; // halfword
constexpr u32 kVolleyTimer = 122;  // signed halfword
constexpr u32 kSoundTimer = 124;   // halfword
constexpr u32 kParentLink = 8;     // long
// The same offset as kQuiet, but read on the parent. It is also separate from the parent's kPhase
// byte, which parent_late() tests.
constexpr u32 kParentPhase = 112;  // the parent's phase halfword
constexpr u32 kShotSlot = 320;
constexpr u32 kShotSlots = 64;
constexpr u32 kShotLift = 0x001C0000; // 28.0 along y
constexpr u32 kActivateSound = 0x803B;
constexpr u32 kSecondSound = 0x803C;
constexpr u32 kLateSound = 24;
constexpr u32 kLateState = 4;

namespace at {
constexpr u32 kCopy = 0x020;
constexpr u32 kFollowFirst = 0x070;
constexpr u32 kProject = 0x078;
constexpr u32 kScriptStart = 0x082;
constexpr u32 kActivateSound = 0x0C0;
// kVolley, kBurstFirst, kBurstSecond and kPair mark where a shot's set-up block starts, because
// shoot() adds 0x0E to reach the call. The other offsets here are those of the calls themselves.
constexpr u32 kVolley = 0x122;
constexpr u32 kBurstFirst = 0x16E;
constexpr u32 kBurstSecond = 0x1D6;
constexpr u32 kLateSound = 0x24C;
constexpr u32 kSecondSound = 0x276;
constexpr u32 kRandom = 0x290;
constexpr u32 kPair = 0x2A2;
constexpr u32 kAnimate = 0x304;
constexpr u32 kFollow = 0x30A;
constexpr u32 kQueue = 0x310;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x314, 0x32A, 11);
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 parent(u32 s) {
    return ld32(s + kParentLink);
}
u32 parent_phase(u32 s) {
    return ld16(parent(s) + kParentPhase);
}
// Decides between two sets of sounds: a late parent silences the activation sound and the second
// sound, and gets kLateSound after the burst step instead.
bool parent_late(u32 s) {
    return ld8(parent(s) + kPhase) >= kLateState;
}

// One shot from the list at the angle; its block of set-up starts at first
// and its call stands 0x0E bytes on. A shot that finds no slot is dropped.
void shoot(const OverlayCode& c, u32 s, u32 first, u32 list, u32 angle) {
    SH2Context& ctx = c.ctx;
    const u32 jsr = first + 0x0E;
    c.run(first, jsr, 9);
    // The slot count travels on the stack as a fifth argument. It is dropped before the test for a
    // missing slot, so that both ways out leave r15 level for leave().
    push(ctx, kShotSlots);
    const u32 shot = c.call(p_mnk::f_060324A4, jsr, s, list, angle, kShotSlot);
    ctx.r[15] += 4;
    c.run(jsr + 4, jsr + 8, 3);
    if (shot == 0) return;
    c.run(jsr + 0x0A, jsr + 0x20, 12);
    // The start position goes into two pairs of longs, x at kX and 76, y at kY and 80. Both y
    // values carry the same lift, so a change to one needs the other.
    st32(shot + kX, ld32(s + kX));
    st32(shot + 76, ld32(s + kX));
    st32(shot + kY, ld32(s + kY) + kShotLift);
    st32(shot + 80, ld32(s + kY) + kShotLift);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x02E, 0x050, 16);
    st8(s + kActive, 0xF0);
    st16(s + kDrawMode, 0x0080);
    st16(s + kPattern, 0);
    st8(s + kSize, 30);
    c.run(0x052, 0x05A, 4);
    // The halfword still holds the spawn's variant here. It has to be read before the end of the
    // set-up clears it for use as the quiet flag.
    st32(s + kPatternTable, ld16(s + kQuiet) == 0 ? kPatternsPlain : kPatternsOther);
    c.run(0x05C, 0x06E, 10);
    st16(s + kColour, 0x0600);
    st16(s + kSecondScale, 0x0100);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    c.call(p_mnk::f_06032912, at::kFollowFirst, s);
    c.run(0x074, 0x076, 2);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x07C, 0x082, 4);
    c.call(p_mnk::f_0601617C, at::kScriptStart, s + kRecord, kScript);
    c.run(0x086, 0x0A0, 13);
    st16(s + kQuiet, 0);
    st16(s + kVolleyTimer, 0);
    st16(s + kSoundTimer, 10);
    st16(s + kSoundPending, 1);
    st8(s + kPhase, 1);
}

void wait(const OverlayCode& c, u32 s, u32 lists) {
    c.run(0x0A2, 0x0AC, 6);
    // Tested before the volley timer, so a parent entering phase 1 ends the wait even in the
    // middle of a countdown. The burst itself waits for the next call, when the phase byte reads
    // 2.
    if (parent_phase(s) == 1) {
        c.run(0x0AE, 0x0BA, 7);
        st16(s + kPattern, 1);
        st8(s + kPhase, 2);
        if (!parent_late(s)) {
            c.run(0x0BC, 0x0C0, 3);
            c.call(p_mnk::f_060120EC, at::kActivateSound, kActivateSound);
        }
        c.run(0x0C4, 0x0D4, 9);
        st32(kScreenFlags, ld32(kScreenFlags) | kActiveBit);
        return;
    }
    c.run(0x0D6, 0x0DC, 4);
    if (ld16(s + kVolleyTimer) != 0) {
        c.run(0x0DE, 0x0E6, 5);
        const u16 left = u16(ld16(s + kVolleyTimer) - 1);
        st16(s + kVolleyTimer, left);
        // A timer that reaches zero falls through and acts in this same call, so a timer of 6
        // gives a volley on the sixth call after it was set.
        if (left != 0) return;
    }
    c.run(0x0E8, 0x0EE, 4);
    const u32 level = ld16(parent(s) + kPattern);
    if (parent_phase(s) == 2) {
        c.run(0x0F0, 0x108, 13);
        st16(s + kQuiet, 1);
        // The two stores together leave 65 - level in the timer: level 60 gives 5 and then 5,
        // level 57 gives 2 and then 8. No shot goes out on this path.
        st16(s + kVolleyTimer, level - 55);
        st16(s + kVolleyTimer, 10 - ld16(s + kVolleyTimer));
        return;
    }
    c.run(0x10A, 0x116, 7);
    st16(s + kVolleyTimer, level);
    // The timer field holds the level during the loop and sets its bound, with both ends counted:
    // level 0 or 1 gives one shot, level 4 gives three.
    for (i32 n = 0;; n++) {
        c.run(0x118, 0x120, 5);
        if (n > (i32(i16(ld16(s + kVolleyTimer))) >> 1)) break;
        shoot(c, s, at::kVolley, lists, 0x8000);
        c.run(0x154, 0x156, 2);
    }
    c.run(0x158, 0x164, 7);
    // Higher levels mean larger volleys and shorter gaps: level 4 waits 6 calls, and level 10
    // leaves zero, which fires again on the next call.
    st16(s + kVolleyTimer, 10 - level);
}

void burst(const OverlayCode& c, u32 s, u32 lists) {
    c.run(0x166, 0x16C, 4);
    if (ld16(s + kQuiet) != 0) return;
    // Two rounds of seven passes with two shots each ask for 28 shots in one call. Each request
    // stands alone, so a full slot range only thins the burst.
    for (int pass = 0; pass < 7; pass++) {
        shoot(c, s, at::kBurstFirst, lists, 0x5000);
        shoot(c, s, at::kBurstFirst + 0x30, lists + kListB, 0x7400);
        c.run(0x1CE, 0x1D4, 4);
    }
    for (int pass = 0; pass < 7; pass++) {
        shoot(c, s, at::kBurstSecond, lists, 0xD000);
        shoot(c, s, at::kBurstSecond + 0x30, lists + kListB, 0x8C00);
        c.run(0x236, 0x23C, 4);
    }
}

// False when the parent's last phase has freed the slot.
bool active(const OverlayCode& c, u32 s, u32 lists) {
    c.run(0x256, 0x25C, 4);
    if (ld16(s + kSoundPending) != 0) {
        c.run(0x25E, 0x266, 5);
        const u16 left = u16(ld16(s + kSoundTimer) - 1);
        st16(s + kSoundTimer, left);
        // Counted from 10, this comes on the tenth active call, the first being the one that also
        // ran the burst. The pending flag is cleared even when a late parent keeps the sound
        // silent, so the countdown runs once.
        if (left == 0) {
            c.run(0x268, 0x270, 5);
            if (!parent_late(s)) {
                c.run(0x272, 0x276, 3);
                c.call(p_mnk::f_060120EC, at::kSecondSound, kSecondSound);
            }
            c.run(0x27A, 0x27E, 3);
            st16(s + kSoundPending, 0);
        }
    }
    c.run(0x280, 0x286, 4);
    if (parent_phase(s) == 3) {
        c.run(0x288, 0x28C, 3);
        // Returning here skips the animation, follow and queue calls below, so the freed object is
        // not queued again.
        st8(s + kActive, 0);
        return false;
    }
    c.run(0x28E, 0x290, 2);
    const u32 r = c.random(at::kRandom);
    c.run(0x294, 0x2A0, 7);
    // The draw must have its low bits all zero: one value in 16 after a quiet wait, one in 32
    // otherwise.
    const u32 mask = ld16(s + kQuiet) != 0 ? 15 : 31;
    if ((r & mask) == 0) {
        shoot(c, s, at::kPair, lists + kListB, 0x7400);
        shoot(c, s, at::kPair + 0x30, lists + kListB, 0x8C00);
    }
    c.run(0x302, 0x304, 2);
    c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    c.run(0x308, 0x30A, 2);
    c.call(p_mnk::f_06032912, at::kFollow, s);
    c.run(0x30E, 0x310, 2);
    c.call(p_mnk::f_0600DF42, at::kQueue, s + kRecord);
    return true;
}

} // namespace

void f_060E32F6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E32F6);
    c.run(0x000, 0x020, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 lists = ctx.r[15] + kListsCopy;
    ctx.r[0] = kShotListsBytes;
    ctx.r[2] = kShotLists;
    ctx.r[1] = lists;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x024, 0x02C, 5);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        break;
    case 1:
        wait(c, s, lists);
        break;
    case 2:
        burst(c, s, lists);
        c.run(0x23E, 0x246, 5);
        if (parent_late(s)) {
            c.run(0x248, 0x24C, 3);
            c.call(p_mnk::f_060120EC, at::kLateSound, kLateSound);
        }
        c.run(0x250, 0x254, 3);
        st8(s + kPhase, 3);
        // The phase is already 3, and the active step runs in this same call, so the part is
        // queued for drawing without a gap of one call after the burst.
        active(c, s, lists);
        break;
    case 3:
        active(c, s, lists);
        break;
    default:
        c.run(0x32C, 0x32E, 2);
        break;
    }
    leave(c);
}

} // namespace p_stg_e

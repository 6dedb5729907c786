// The player ship figure of the mode-4 screen: it shows the player's ship,
// waits for the screen's cue bits to fire its shot lists and play its
// animations, follows the screen's jitter while held, and once released is
// flown off, kicked up and dropped, or left to its movement script by the
// second flag long's bits.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Runs one frame of a figure object as a state machine on the slot's phase byte, with one bit set
// for each of two players. Phase 0 links and loads the figure and returns undrawn; phases 1 to 5
// each do their own step, then share a tail that moves the figure, makes the upload call and jumps
// on with its record. Phases advance one at a time and nothing here turns them back. Two flag
// longs steer it: the first gates firing, cues, stepping and release, the second the flight, and
// the figure writes to both.
Routine r_060E2D50{module, 0x060E2D50, f_060E2D50, 595};

namespace {
using namespace figure_slot;

constexpr u32 kFrame = 132;
constexpr u32 kFrameColours = 4;
// The frame holds a spilled address at 0, three colour halfwords from 4 and the shot lists from
// 12; 12 + 120 bytes reach exactly its end at 132.
constexpr u32 kFrameLists = 12;
constexpr u32 kShotLists = 0x060E9C1C;
constexpr u32 kShotListsBytes = 120;
constexpr u32 kColourTable = 0x060E9C94;
constexpr u32 kJitterOffsets = 0x060E9B74;
constexpr u32 kJitterIndex = 0x060EFAB4;
constexpr u32 kMovementScript = 0x06042708;
constexpr u32 kEntryId = 8;
constexpr u32 kNoEntry = 0xFFFFFFFF;
constexpr u32 kSetBase = 54;
constexpr u32 kEntryScript = 0x060E95CC;
constexpr u32 kSettledScript = 0x060E95F0;
constexpr u32 kCueScript1 = 0x060E9674;
constexpr u32 kCueScript2 = 0x060E96F0;
constexpr u32 kClosingScript = 0x060E96C8;
constexpr u32 kCuePattern = 9;
constexpr u32 kSettleBelow = 0x00280000; // 40.0
constexpr u32 kSink = 0x1999;
constexpr u32 kShotSlot = 320;
constexpr u32 kShotSlots = 64;
constexpr u32 kFlyX = 0x147;
constexpr u32 kFlyY = 0xCCC;
constexpr u32 kTopClimb = 0xFFFC0000; // -4.0
constexpr u32 kFall = 0x1851;
constexpr u32 kStepBit = 0x400;  // first flag long: step the animation in phase 3
constexpr u32 kCycleBit = 0x800; // with it: a cycle's end sets pattern 9 and clears it

// A figure's own bits of the two flag longs.
struct Bits {
    // The first three are tested in the first flag long, the rest in the second, so 0x400 as a
    // kick does not clash with kStepBit. kept clears kick and drop together: ~(0x400 | 0x100) =
    // 0xFFFFFAFF.
    u32 fire, cue, hold, fly, kick, drop, kept; // kept: the kick's AND mask
};
constexpr Bits kPlayerBits[] = {
    {0x1, 0x10, 0x100, 0x1000, 0x400, 0x100, 0xFFFFFAFF},
    {0x2, 0x20, 0x200, 0x2000, 0x800, 0x200, 0xFFFFF5FF},
};

namespace at {
// Each offset is a call's place in the routine, two bytes before the end of the run range that
// precedes it, which leaves room for the SH-2 delay slot.
constexpr u32 kCopy = 0x2A;
constexpr u32 kLink = 0x6E;
constexpr u32 kLoad1 = 0xBA;
constexpr u32 kLoad2 = 0xFC;
constexpr u32 kPlace = 0x110;
constexpr u32 kProject = 0x124;
constexpr u32 kEntryStart = 0x12E;
constexpr u32 kEntryShots = 0x1A4;
constexpr u32 kEntryAnimate = 0x1B8;
constexpr u32 kSettledStart = 0x1C8;
constexpr u32 kCueStart = 0x23C;
constexpr u32 kCueAnimate = 0x25A;
constexpr u32 kStepAnimate = 0x28A;
constexpr u32 kClosingStart = 0x2B2;
constexpr u32 kShipShots = 0x2E2;
constexpr u32 kClosingAnimate = 0x302;
constexpr u32 kMovementStep = 0x3E8;
constexpr u32 kMove = 0x3F0;
constexpr u32 kUpload = 0x3FA;
} // namespace at

void leave(SH2Context& ctx) {
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 ship_of(u32 s) {
    return ld8(ld16(s + kPlayer) != 0 ? kShipByte2 : kShipByte1);
}

// The slot count goes on the stack as a fifth argument and is dropped afterwards. The caller's
// frame address was taken at entry, so this push does not shift the list pointer.
void shots(const OverlayCode& c, u32 jsr, u32 s, u32 list) {
    SH2Context& ctx = c.ctx;
    push(ctx, kShotSlots);
    c.call(p_mnk::f_060324A4, jsr, s, list, 0, kShotSlot);
    ctx.r[15] += 4;
}

void set_up(const OverlayCode& c, u32 s, u32 frame) {
    c.run(0x60, 0x70, 8);
    // Without a linked entry the slot is given up at once, before anything is loaded; settle later
    // reads through that link.
    if (c.call(p_mnk::f_06015654, at::kLink, s, kEntryId) == kNoEntry) {
        c.run(0x72, 0x78, 4);
        st8(s + kActive, 0);
        return;
    }
    c.run(0x7A, 0x98, 18);
    st16(s + kDrawMode, 0x80);
    st16(s + kPattern, 1);
    st8(s + kSize, 30);
    const u32 ships = ld16(kShipWord);
    // On entry the pose halfword selects the player, 1 for the first and 2 for the second, and a
    // set bit in the ship word skips that player's load. The pose is reset to 0 further down.
    if ((ships & 0x10) == 0 && ld16(s + kPose) == 1) {
        c.run(0x9A, 0xBC, 20);
        st32(frame, kShipByte1);
        st32(s + kPatternTable, 0x060ED6F0);
        // Ship numbers count from 1: ship 3 reads the halfword at frame + 4 + 4, the last of the
        // three colours.
        st16(s + kColour, ld16(frame + kFrameColours + 2 * (ld8(kShipByte1) - 1)));
        c.call(p_mnk::f_0604DEF0, at::kLoad1, s, ld8(kShipByte1) + kSetBase, 0x100);
        c.run(0xBE, 0xC2, 3);
        st16(s + kPlayer, 0);
    }
    c.run(0xC4, 0xCC, 6);
    if ((ld16(kShipWord) & 0x20) == 0 && ld16(s + kPose) == 2) {
        c.run(0xCE, 0xFE, 20);
        st32(frame, kShipByte2);
        st32(s + kPatternTable, 0x060ED7FC);
        st16(s + kColour, ld16(frame + kFrameColours + 2 * (ld8(kShipByte2) - 1)));
        c.call(p_mnk::f_0604DEF0, at::kLoad2, s, ld8(kShipByte2) + kSetBase, 0x101);
        c.run(0x100, 0x104, 3);
        st16(s + kPlayer, 1);
    }
    c.run(0x106, 0x112, 8);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    c.call(p_mnk::f_06034380, at::kPlace, s, kMovementScript);
    c.run(0x114, 0x126, 10);
    // Home is read after the movement script call, so it includes whatever position that call gave
    // the figure.
    st32(s + kHomeX, ld32(s + kX));
    st32(s + kHomeY, ld32(s + kY));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x128, 0x130, 4);
    c.call(p_mnk::f_0601617C, at::kEntryStart, s + kRecord, kEntryScript);
    c.run(0x132, 0x148, 14);
    st16(s + kPose, 0);
    st16(s + kSettle, 2);
    st16(s + kCleared122, 0);
    st8(s + kPhase, 1);
}

void wait_fire(const OverlayCode& c, u32 s, u32 frame, u32 flags) {
    const Bits& b = kPlayerBits[ld16(s + kPlayer) != 0];
    c.run(0x14A, 0x158, 8);
    if ((flags & b.fire) == 0) return;
    const u32 ship = ship_of(s);
    // Lists are 24 bytes long. Offsets 0, 24 and 48 serve the closing volley by ship; here ship 3
    // takes 72, the second player's ship 2 takes 96, and the rest reuse 0.
    u32 list = 0;
    if (ship == 3)
        list = 72;
    else if (ship == 2 && ld16(s + kPlayer) != 0)
        list = 96;
    c.run(0x15A, 0x1A6, 30);
    shots(c, at::kEntryShots, s, frame + kFrameLists + list);
    c.run(0x1A8, 0x1AE, 4);
    st8(s + kPhase, 2);
}

void entry_animation(const OverlayCode& c, u32 s) {
    c.run(0x1B0, 0x1BA, 4);
    // A negative result marks the script's end; until then the phase stays put.
    if (i32(c.call(p_mnk::f_0601612A, at::kEntryAnimate, s + kRecord)) >= 0) return;
    c.run(0x1BC, 0x1CA, 6);
    c.call(p_mnk::f_0601617C, at::kSettledStart, s + kRecord, kSettledScript);
    c.run(0x1CC, 0x1DA, 9);
    st16(s + kPattern, kCuePattern);
    st16(s + kPose, 1);
    st8(s + kPhase, 3);
}

void settle(const OverlayCode& c, u32 s) {
    const bool second = ld16(s + kPlayer) != 0;
    const Bits& b = kPlayerBits[second];
    c.run(0x1DC, 0x1E2, 5);
    if (lds16(s + kSettle) == 2) {
        c.run(0x1E4, 0x1EE, 7);
        if (ld32(ld32(s + kLinkedEntry) + kX) != 0) {
            c.run(0x1F0, 0x1F8, 6);
            // Sinks by about 0.1 a frame. Once Y passes 40.0 the settle count drops from 2 to 1,
            // which stops the sinking but still leaves motion its one re-centring to do.
            st32(s + kY, ld32(s + kY) + kSink);
        }
        c.run(0x1FA, 0x202, 6);
        if (i32(ld32(s + kY)) > i32(kSettleBelow)) {
            c.run(0x204, 0x20A, 5);
            st16(s + kSettle, ld16(s + kSettle) - 1);
        }
    }
    c.run(0x20C, 0x216, 7);
    if ((ld32(kScreenFlags) & b.cue) != 0) {
        c.run(0x218, 0x23E, 12);
        c.call(p_mnk::f_0601617C, at::kCueStart, s + kRecord, second ? kCueScript2 : kCueScript1);
        c.run(0x240, 0x24A, 7);
        st16(s + kPose, 3);
        // There is no return here, so the newly started script can already be stepped below in the
        // same frame.
        st8(s + kPhase, 4);
    }
    c.run(0x24C, 0x254, 6);
    if ((ld32(kScreenFlags) & kStepBit) == 0) return;
    c.run(0x256, 0x25C, 3);
    const u32 ended = c.call(p_mnk::f_0601612A, at::kCueAnimate, s + kRecord);
    c.run(0x25E, 0x262, 3);
    if (i32(ended) >= 0) return;
    c.run(0x264, 0x26C, 6);
    if ((ld32(kScreenFlags) & kCycleBit) == 0) return;
    c.run(0x26E, 0x280, 12);
    st16(s + kPattern, kCuePattern);
    // Clearing the step bit freezes the figure on pattern 9 until the bit is set again. The bit is
    // not per player, so another figure waiting in phase 3 stops too.
    st32(kScreenFlags, ld32(kScreenFlags) & ~kStepBit);
}

void cue_animation(const OverlayCode& c, u32 s, u32 frame) {
    c.run(0x282, 0x28C, 4);
    if (i32(c.call(p_mnk::f_0601612A, at::kStepAnimate, s + kRecord)) >= 0) return;
    c.run(0x28E, 0x2B4, 6);
    c.call(p_mnk::f_0601617C, at::kClosingStart, s + kRecord, kClosingScript);
    c.run(0x2B6, 0x2E4, 24);
    // The closing volley depends on the ship alone: ship 2 uses offset 24 for either player.
    shots(c, at::kShipShots, s, frame + kFrameLists + 24 * (ship_of(s) - 1));
    c.run(0x2E6, 0x2F0, 6);
    st16(s + kPose, 2);
    st8(s + kPhase, 5);
}

void closing_animation(const OverlayCode& c, u32 s) {
    c.run(0x2F2, 0x304, 4);
    if (i32(c.call(p_mnk::f_0601612A, at::kClosingAnimate, s + kRecord)) >= 0) return;
    c.run(0x306, 0x30A, 3);
    // The phase stays at 5, so the script call is still made on later frames while motion carries
    // the figure.
    st16(s + kPose, 1);
}

void motion(const OverlayCode& c, u32 s) {
    const Bits& b = kPlayerBits[ld16(s + kPlayer) != 0];
    c.run(0x30C, 0x330, 20);
    const u32 jitter = ld32(kJitterOffsets + 4 * ld32(kJitterIndex));
    const u32 cues = ld32(kScreenCues);
    // A clear hold bit keeps the figure at home and a set one releases it. Jitter is subtracted
    // from home X, not from the current X, so it never accumulates; Y is left to settle.
    if ((ld32(kScreenFlags) & b.hold) == 0) {
        c.run(0x332, 0x33C, 7);
        st32(s + kX, ld32(s + kHomeX) - jitter);
        return;
    }
    c.run(0x33E, 0x344, 4);
    // The first released frame only removes the jitter and zeroes the count; flight starts on the
    // next one.
    if (ld16(s + kSettle) != 0) {
        c.run(0x346, 0x352, 7);
        st32(s + kX, ld32(s + kHomeX));
        st16(s + kSettle, 0);
        return;
    }
    c.run(0x354, 0x35A, 4);
    if ((cues & b.fly) != 0) {
        c.run(0x35C, 0x374, 14);
        st32(s + kVelocityX, ld32(s + kVelocityX) + kFlyX);
        // The limit is tested before the step, so the climb can slightly overshoot: from rest, 80
        // steps reach just short of -4.0 and the 81st gives about -4.05.
        if (i32(ld32(s + kVelocityY)) > i32(kTopClimb)) st32(s + kVelocityY, ld32(s + kVelocityY) - kFlyY);
    } else if ((cues & (b.kick | b.drop)) == b.drop) {
        c.run(0x376, 0x388, 11);
        st32(s + kVelocityY, ld32(s + kVelocityY) + kFall);
    } else if ((cues & b.kick) != 0) {
        c.run(0x38A, 0x3B8, 26);
        st16(s + kStepCountdown, 1);
        // Swaps kick for drop, making the kick last one frame; later frames add about 0.095 to the
        // -4.0 climb, which turns into a fall after 43 of them.
        st32(kScreenCues, (ld32(kScreenCues) & b.kept) | b.drop);
        st32(s + kVelocityX, 0);
        st32(s + kVelocityY, kTopClimb);
    } else {
        c.run(0x3BA, 0x3EA, 4);
        c.call(p_mnk::f_060344D4, at::kMovementStep, s);
    }
    c.run(0x3EC, 0x3F2, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
}

} // namespace

void f_060E2D50(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2D50);
    c.run(0x00, 0x2C, 34);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrame;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    // The copy helper gets its byte count, destination and source in r0 to r2 instead of as call
    // arguments.
    ctx.r[0] = kShotListsBytes;
    ctx.r[1] = frame + kFrameLists;
    ctx.r[2] = kShotLists;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x2E, 0x5E, 22);
    for (u32 i = 0; i < 6; i += 2)
        st16(frame + kFrameColours + i, ld16(kColourTable + i));
    const u32 flags = ld32(kScreenFlags);
    switch (ld8(s + kPhase)) {
    // Set-up returns without motion or drawing, so the figure first appears on the next call.
    case 0:
        set_up(c, s, frame);
        return leave(ctx);
    case 1:
        wait_fire(c, s, frame, flags);
        break;
    case 2:
        entry_animation(c, s);
        break;
    case 3:
        settle(c, s);
        break;
    case 4:
        cue_animation(c, s, frame);
        break;
    case 5:
        closing_animation(c, s);
        break;
    default:
        c.run(0x40C, 0x40E, 2);
        return leave(ctx);
    }
    motion(c, s);
    c.run(0x3F4, 0x3FC, 4);
    c.call(p_mnk::f_0604DFE0, at::kUpload, s);
    c.run(0x3FE, 0x40A, 6);
    ctx.r[4] = s + kRecord;
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    // The frame and return address are restored first, so the jumped-to routine returns straight
    // to this one's caller.
    jump(ctx, p_mnk::f_0600DF42);
}

} // namespace p_stg_e

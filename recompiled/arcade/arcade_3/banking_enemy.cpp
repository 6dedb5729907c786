// The stage's banking flying enemy: it flies its movement script at linked
// entry 4's depth, banks with its sideways speed, fires from its firing
// script when armed, and once shot down crashes as a tumbling, bouncing
// wreck that trails smoke and turns into the main program's explosion.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

// Instruction count up to the end of the overlay's routines.
Routine r_060E450C{module, 0x060E450C, f_060E450C, 956};

namespace {
using p_stv::kGameProgress;
// The enemy's slot fields (decimal offsets).
namespace banking {
// The record at offset 16 has the same layout as a child record: pattern, flags and colour at 4, 6
// and 8 become 20, 22 and 24 here, and X at 36 becomes 52. That is why s + kRecord can go to the
// same routines as a child.
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72, kDepthOffset = 84;
constexpr u32 kHeading = 94, kPartScale = 98, kSavedColour = 102, kGraphics = 108, kVariant = 112;
// kFrames has two uses: in flight it counts frames for the banking, and in the crash it is the
// cell handed to the tumble animation, so destroyed() clears it between the two.
constexpr u32 kMoveFlags = 116, kFrames = 122, kTumbleRate = 124, kSpinRate = 126, kWreckFrames = 128;
constexpr u32 kChildCounter = 130, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kFireDelay = 0x96;
constexpr u32 kDelayBase = 0x97, kRankByte = 0x98, kFlash = 0x9A, kMultiplier = 0x9C, kWord158 = 0x9E;
constexpr u32 kChildren = 0xBC;
} // namespace banking
namespace b = banking;
// Fields of its child records.
constexpr u32 kChildPattern = 4, kChildFlags = 6, kChildColour = 8, kChildX = 36, kChildCycle = 72;
// The two children lie next to each other, so the second is found by adding kChildBytes to the
// first.
constexpr u32 kChildHeading = 78, kChildScale = 82, kChildGraphics = 92, kChildBytes = 96;

constexpr u32 kHitPoints = 0x060E7614, kRankBytes = 0x060E7624, kFiringScript = 0x060E78DA;
constexpr u32 kFiringLists = 0x060E7940, kChildDescription = 0x060E7A00, kTablesCopied = 0x060E7A24;
constexpr u32 kLivingGraphics = 0x060EADC4, kWreckGraphics = 0x060EAE2C, kPartLevel = 0x060EAE6C;
constexpr u32 kPartRight = 0x060EAE78, kPartLeft = 0x060EAE84, kMovementRecords = 0x060EAE90;
constexpr u32 kDestructionGroup = 0x06066898, kExplosion = 0x0602FB9A;
constexpr u32 kPlayXMax = 0x0608DAA0, kPlayYMax = 0x0608DAA4;

// The frame: the four tables copied from the image, read from here.
constexpr u32 kFrameBytes = 68;
// The copies take bytes 8 to 15, 16 to 31, 32 to 49 and 52 to 67 of the 68, so a longer table
// would run into its neighbour or out of the frame.
constexpr u32 kHitBlockAt = 8, kDelayBaseAt = 16, kFirstDelayAt = 32, kTrailAt = 52;

constexpr u32 kEnemyKind = 0x8E, kFlags = 0x90, kSize = 48, kShape = 50, kColourValue = 0x2180;
constexpr u32 kShadowFlags = 0x9080, kPartFlags = 0x80, kScale = 0x180, kShadowShift = 0x40000;
constexpr u32 kLowestZ = 0xFFF00000, kSpawnDown = 0xFFFF8040, kShotFirst = 0x100;
constexpr u32 kGroupFirst = 0x140, kGroupSlots = 64, kEndSlots = 0x8040, kScore = 2000;
constexpr u32 kFall = 0x1000, kCrashSpeedY = 0x60000, kSpeedStep = 0x800, kTrailRise = 0x20000;

// One row covers 32 steps of progress: 70 gives row 2. The delay bases hold eight words, so rows 0
// to 7, a progress below 256, stay inside that table.
u32 rank_row() {
    return ld32(kGameProgress) >> 5;
}

enum class End { common, done };

// Fills the slot, then asks for two child records. The phase becomes 1 only at the very end, and
// phase 0 does not go on to common(), so nothing is drawn before the following call.
bool set_up(const Calls& c, u32 s, u32 frame) {
    st8(s + b::kKind, kEnemyKind);
    st16(s + b::kDrawFlags, kFlags);
    st32(s + b::kGraphics, kLivingGraphics);
    st16(s + b::kPattern, 5);
    st8(s + b::kHitMask, 2);
    st8(s + b::kHitFlags, 0x20);
    st16(s + b::kHitShape, kShape);
    st8(s + b::kFlash, 0);
    st8(s + b::kMultiplier, 0);
    st8(s + b::kRecord, kSize);
    c.call(p_stv::f_06027B5C, 0x60, s, kHitPoints);
    const u32 row = rank_row();
    st8(s + b::kRankByte, ld8(kRankBytes + row));
    st16(s + b::kWord158, 0x200);
    st16(s + b::kPartScale, kScale);
    const u32 d = c.random(0x80);
    // Adds 0 to 31 frames to the row's first delay. The tables hold 16-bit words stored high byte
    // first, so the offset 2 * row + 1 picks the low byte.
    st8(s + b::kFireDelay, ld8(frame + kFirstDelayAt + 2 * row + 1) + (d & 0x1F));
    st8(s + b::kDelayBase, ld8(frame + kDelayBaseAt + 2 * row + 1));
    st32(s + b::kDepthOffset, 0);
    c.call(p_stv::f_060136A4, 0xA6, s, 4);
    c.call(p_stv::f_06030BDC, 0xB8, s, ld32(kMovementRecords + 4 * lds16(s + b::kVariant)));
    c.call(p_stv::f_060141CC, 0xC4, s + b::kRecord, kFiringScript);
    st16(s + b::kMoveFlags, 0);
    const u32 one = c.call(p_stv::f_0601562A, 0xD2, s, 2);
    // Without children the slot cannot go on, since common() writes through the child pointer
    // unchecked on each call. Clearing the kind gives the slot up.
    if (one == 0) {
        st8(s + b::kKind, 0);
        return false;
    }
    const u32 two = one + kChildBytes;
    st16(one + kChildFlags, kPartFlags);
    st32(one + kChildGraphics, kPartLevel);
    st16(one + kChildPattern, 1);
    st16(one + kChildScale, kScale);
    // The second record is the shadow. It starts with the same graphics, pattern and scale as the
    // first and differs in its flags.
    st16(two + kChildFlags, kShadowFlags);
    st32(two + kChildGraphics, kPartLevel);
    st16(two + kChildPattern, 1);
    st16(two + kChildScale, kScale);
    st16(s + b::kSavedColour, kColourValue);
    st16(s + b::kColour, kColourValue);
    st16(two + kChildColour, kColourValue);
    st16(one + kChildColour, kColourValue);
    if (ld16(s + b::kVariant) == 0)
        c.call(p_stv::f_06013728, 0x13A, s);
    else
        c.call(p_stv::f_060136F0, 0x142, s);
    st8(s + b::kPhase, 1);
    // The variant is compared as a signed word, so variants 0 and 1 and negative ones are left out
    // of this count.
    if (i16(ld16(s + b::kVariant)) >= 2) st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    return true;
}

// The movement step shared by flight() and firing(). The value in at is the offset of the first of
// three calls that lie 6 bytes apart, so each caller passes its own.
void fly(const Calls& c, u32 s, u32 at) {
    c.call(p_stv::f_060136F0, at, s);
    c.call(p_stv::f_06030D30, at + 6, s);
    c.call(p_stv::f_06014412, at + 12, s);
}

// The X and Y limits are inclusive on both sides, while Z has only a lower limit, -0x100000 as a
// signed number.
bool in_area(u32 s) {
    const i32 x = i32(ld32(s + b::kX)), y = i32(ld32(s + b::kY));
    return i32(ld32(p_stv::kPlayXMin)) <= x && x <= i32(ld32(kPlayXMax)) &&
           i32(ld32(p_stv::kPlayYMin)) <= y && y <= i32(ld32(kPlayYMax)) &&
           i32(ld32(s + b::kZ)) >= i32(kLowestZ);
}

void flight(const Calls& c, u32 s) {
    fly(c, s, 0x17A);
    const u32 frames = (ld16(s + b::kFrames) + 1) & 0xFFFF;
    st16(s + b::kFrames, frames);
    // Banking moves one pattern every fourth frame, between 1 and 9 with 5 as level. Going from 5
    // to 9 takes four such steps, and with no sideways speed the pattern returns to 5 at the same
    // pace.
    if ((frames & 3) == 0) {
        const i32 vx = i32(ld32(s + b::kVelocityX));
        const u32 p = ld16(s + b::kPattern);
        if (vx > 0) {
            if (p < 9) st16(s + b::kPattern, p + 1);
        } else if (vx < 0) {
            if (p > 1) st16(s + b::kPattern, p - 1);
        } else if (p != 5) {
            st16(s + b::kPattern, p < 5 ? p + 1 : p - 1);
        }
    }
    // While bit 1 of the move flags is clear the delay does not count down, so an unarmed enemy
    // keeps what is left of it.
    if ((ld16(s + b::kMoveFlags) & 2) == 0) return;
    const u32 delay = ld8(s + b::kFireDelay);
    // A delay of 1 drops to 0 and goes on in the same call. A delay already at 0 goes straight on,
    // so when the next call returns 0 the attempt is repeated every frame.
    if (delay != 0) {
        st8(s + b::kFireDelay, delay - 1);
        if (delay - 1 != 0) return;
    }
    if (c.call(p_stv::f_0602E77E, 0x1F4, s + b::kRecord) == 0) return;
    // Inside the area the next delay is 0 to 63 plus the base, set before firing starts and
    // counted only after the return to phase 1. Outside it, the enemy stays in phase 1 and tries
    // again after 0 to 63 frames.
    if (in_area(s)) {
        st8(s + b::kFireDelay, (c.random(0x236) & 0x3F) + ld8(s + b::kDelayBase));
        st8(s + b::kPhase, 2);
    } else {
        st8(s + b::kFireDelay, c.random(0x24A) & 0x3F);
    }
}

// Flies on without the banking step and advances the firing script. A result of 0 means nothing
// this frame, a negative one ends the script and returns to phase 1, and otherwise the low five
// bits choose the firing list.
void firing(const Calls& c, u32 s) {
    fly(c, s, 0x264);
    const u32 f = c.call(p_stv::f_0601417A, 0x278, s + b::kRecord);
    if (f == 0) return;
    if (i32(f) < 0) {
        st8(s + b::kPhase, 1);
        return;
    }
    const u32 n = f & 31;
    if (n == 0) return;
    // The last argument of the shot call goes on the stack before the angle is fetched, so it lies
    // beneath both calls and is dropped by hand afterwards. The early returns all come before this
    // push.
    push(c.ctx, kSpawnDown);
    const u32 angle = c.call(p_stv::f_0602E6AC, 0x29C, s + b::kRecord);
    // The lists are 12 bytes apart and numbered from 1, so n = 3 gives offset 24. The mask keeps
    // the offset to one byte, which holds up to n = 22, offset 252.
    c.call(p_stv::f_0602EFC0, 0x2B4, s, kFiringLists + ((12 * (n - 1)) & 0xFF), angle, kShotFirst);
    c.ctx.r[15] += 4;
}

// Turns the living enemy into a wreck in the same slot. common() carries on after this call, so
// the children are placed and drawn once more in that frame.
void destroyed(const Calls& c, u32 s) {
    c.call(p_stv::f_06026F26, 0x304, s, kScore);
    c.call(p_stv::f_0602EABA, 0x316, s + b::kRecord, kDestructionGroup, kGroupFirst, kGroupSlots);
    st16(s + b::kTumbleRate, c.random(0x31E) & 0xFF);
    // The spin is signed, from -0x800 to 0x7FF, so wrecks turn either way. X and Y speeds likewise
    // get a push between -0x20000 and 0x1FFFF.
    st16(s + b::kSpinRate, (c.random(0x32A) & 0xFFF) - 0x800);
    st16(s + b::kWreckFrames, c.random(0x336) & 0x3F);
    st32(s + b::kVelocityX, ld32(s + b::kVelocityX) + (c.random(0x342) & 0x3FFFF) - 0x20000);
    st32(s + b::kVelocityY, ld32(s + b::kVelocityY) + (c.random(0x352) & 0x3FFFF) - 0x20000);
    // Between 0x20000 and 0x3FFFF, so it is above zero and the wreck starts by rising; crash()
    // skips its bounce step when this field is 0.
    st32(s + b::kVelocityZ, (c.random(0x362) & 0x1FFFF) + 0x20000);
    st16(s + b::kColour, ld16(s + b::kSavedColour));
    st16(s + b::kHeading, 0);
    st32(s + b::kGraphics, kWreckGraphics);
    st8(s + b::kHitFlags, 0);
    st8(s + b::kHitMask, 0);
    st16(s + b::kFrames, 0);
    st8(s + b::kPhase, 3);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
}

void common(const Calls& c, u32 s, u32 frame) {
    // Asked only when bit 0 of the move flags is set. On a yes the phase becomes 5 and nothing is
    // drawn; the slot is given up on the next call.
    if ((ld16(s + b::kMoveFlags) & 1) && c.call(p_stv::f_06014634, 0x2D0, s) != 0) {
        st8(s + b::kPhase, 5);
        return;
    }
    if (c.call(p_stv::f_06024826, 0x2E4, s, frame + kHitBlockAt) == 0xFFFFFFFF) destroyed(c, s);
    const u32 one = ld32(s + b::kChildren), two = one + kChildBytes;
    copy_longs(one + kChildX, s + b::kX, 12);
    const i16 heading = i16(ld16(s + b::kHeading));
    st16(one + kChildHeading, u16(heading));
    // The sign of the heading picks the picture, with 0 as level. After destroyed() the heading is
    // 0, so the level one is used.
    st32(one + kChildGraphics, heading == 0 ? kPartLevel : heading > 0 ? kPartRight : kPartLeft);
    st16(one + kChildPattern, 1 + c.call(p_stv::f_0602E5AE, 0x3A4, one + kChildCycle, 64, 3));
    st32(two + kChildX, ld32(s + b::kX) + kShadowShift);
    st32(two + kChildX + 4, ld32(s + b::kY) + kShadowShift);
    st32(two + kChildX + 8, ld32(s + b::kZ));
    st16(two + kChildHeading, ld16(one + kChildHeading));
    // The shadow is handed over only when the enemy's depth is not below the long at offset 32 of
    // the linked entry. It goes first, ahead of the part and the body.
    if (i32(ld32(s + b::kZ)) >= i32(ld32(ld32(p_stv::kLinkedEntryPointer) + 32)))
        c.call(p_stv::f_0600E352, 0x3E6, two);
    c.call(p_stv::f_0600E352, 0x3EE, one);
    c.call(p_stv::f_0602770A, 0x3F6, s + b::kRecord);
    c.call(p_stv::f_0600E352, 0x3FE, s + b::kRecord);
    if (ld16(s + b::kVariant) != 0)
        c.call(p_stv::f_06044F86, 0x412, s, 0, s + b::kChildCounter, kChildDescription);
}

// Drives the wreck without common(), so it takes no hit test and its children are no longer
// updated. It ends through phase 5 or by becoming the explosion.
void crash(const Calls& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    // kVelocityZ moves the depth offset here and loses kFall each frame: from 0x20000 it becomes
    // 0x1F000, and the offset rises by that amount.
    if (ld32(s + b::kVelocityZ) != 0) {
        const u32 vz = ld32(s + b::kVelocityZ) - kFall;
        st32(s + b::kVelocityZ, vz);
        const u32 height = ld32(s + b::kDepthOffset) + vz;
        st32(s + b::kDepthOffset, height);
        if (i32(height) < 0) {
            // A wreck below the ground is put back to 0, and its tumble and spin are halved
            // towards zero, so -3 becomes -1. If the new speed comes back as 0, the block is
            // skipped from then on.
            st32(s + b::kDepthOffset, 0);
            // This routine takes its operands in r1 and r0 and answers in r0, so both are loaded
            // right before the call.
            ctx.r[1] = vz;
            ctx.r[0] = u32(-2);
            c.bare(p_stv::f_06053098, 0x46C);
            st32(s + b::kVelocityZ, ctx.r[0]);
            st16(s + b::kTumbleRate, u32(i16(ld16(s + b::kTumbleRate)) / 2));
            st16(s + b::kSpinRate, u32(i16(ld16(s + b::kSpinRate)) / 2));
        }
    }
    c.call(p_stv::f_060136F0, 0x49A, s);
    st32(s + b::kVelocityX, c.call(p_stv::f_0602E928, 0x4A6, ld32(s + b::kVelocityX), 0, kSpeedStep));
    st32(s + b::kVelocityY,
         c.call(p_stv::f_0602E928, 0x4B6, ld32(s + b::kVelocityY), kCrashSpeedY, kSpeedStep));
    c.call(p_stv::f_06014412, 0x4C0, s);
    if (c.call(p_stv::f_0602E23A, 0x4C8, s) != 0) {
        st8(s + b::kPhase, 5);
        return;
    }
    st16(s + b::kHeading, ld16(s + b::kHeading) + ld16(s + b::kSpinRate));
    st16(s + b::kPattern,
         1 + c.call(p_stv::f_0602E5AE, 0x4EA, s + b::kFrames, lds16(s + b::kTumbleRate), 16));
    const u32 counter = ld16(s + b::kWreckFrames);
    ctx.r[1] = counter;
    ctx.r[0] = 6;
    c.bare(p_stv::f_060531F4, 0x500);
    if (ctx.r[0] == 0) {
        const u32 t =
            c.call(p_stv::f_0602EABA, 0x512, s + b::kRecord, frame + kTrailAt, kGroupFirst, kGroupSlots);
        // The smoke is optional: with no slot given, the crash carries on without it.
        if (t != 0) {
            st32(t + b::kZ, ld32(s + b::kZ) + kTrailRise);
            st32(t + b::kVelocityX, 0);
            st32(t + b::kVelocityY, 0);
            st16(t + b::kVariant, 0);
        }
    }
    st16(s + b::kWreckFrames, counter - 1);
    // Tests the count from before the decrement. A start of 0 explodes on the first crash call,
    // while 63 draws the wreck 63 times and explodes on the next one.
    if (counter != 0) {
        c.call(p_stv::f_0602770A, 0x550, s + b::kRecord);
        c.call(p_stv::f_0600ECAA, 0x558, s + b::kRecord);
        c.call(p_stv::f_0602DEA2, 0x560, s);
        return;
    }
    c.call(p_stv::f_06015792, 0x56C, s);
    // Hands this slot to the explosion handler, after the same call that phase 5 makes before it
    // clears the kind.
    c.call(p_stv::f_06005F68, 0x578, kExplosion, s);
    st16(s + b::kHeading, 0);
    c.call(p_stv::f_0602EABA, 0x58C, s + b::kRecord, kDebrisList, kGroupFirst, kEndSlots);
}
} // namespace

void f_060E450C(SH2Context& ctx) {
    enter(ctx, r_060E450C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E450C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The frame is built by hand and taken down in reverse at the end. Each phase therefore leaves
    // through the switch, as a return from inside it would skip the stack and register restore.
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    // The image holds them as trail list, first delays, delay bases and hit
    // block; the frame the other way round.
    struct Copy {
        u32 from, to, bytes;
    };
    static constexpr Copy kCopies[] = {{kTablesCopied, kTrailAt, 16},
                                       {kTablesCopied + 16, kFirstDelayAt, 18},
                                       {kTablesCopied + 34, kDelayBaseAt, 16},
                                       {kTablesCopied + 50, kHitBlockAt, 8}};
    // Runs on every call in steps of two bytes, so each size has to be even.
    for (const Copy& t : kCopies)
        for (u32 k = 0; k < t.bytes; k += 2)
            st16(frame + t.to + k, ld16(t.from + k));
    switch (ld8(s + b::kPhase)) {
    case 0:
        set_up(c, s, frame);
        break;
    case 1:
        flight(c, s);
        common(c, s, frame);
        break;
    case 2:
        firing(c, s);
        common(c, s, frame);
        break;
    case 3:
        crash(c, s, frame);
        break;
    case 5:
        c.call(p_stv::f_06015792, 0x5A8, s);
        st8(s + b::kKind, 0);
        break;
    default:
        break;
    }
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_3

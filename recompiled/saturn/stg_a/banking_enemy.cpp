// A stage 2 enemy on a movement script: it flies the script at no more than
// 5.0 a frame while its shown heading follows the script's by at most 0x400 a
// frame, banks its sprite as it turns, trails two animated parts, fires the
// overlay's shot group at a player inside its 1/8-turn cone, and when shot
// down scores 800 and hands its slot to an explosion or destruction handler.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a {

// Each call reads the slot's phase byte and takes one path: phase 0 fills the slot's fields and
// sets phase 1, phase 1 flies one frame, and other values just return. A flight frame runs the hit
// test first, then the script step, turning, movement, firing, banking and drawing; being
// destroyed or leaving ends it before the later steps. The steps hand values on through slot
// fields, so banking must come before the trailing parts, which are placed by the frame number it
// picks. Each path ends in one call of leave, which unwinds the stack frame opened on entry.
Routine r_060E4BE8{module, 0x060E4BE8, f_060E4BE8, 0x45E};

namespace {
constexpr u32 kEnemyKind = 0x8D;
constexpr u32 kEnemyColour = 0x480;
// The middle of the frames 1 to 17 that bank uses, eight steps from either end. At one step every
// fourth frame, level to full bank takes about 32 frames.
constexpr u32 kLevelFrame = 9;
constexpr u32 kKillScore = 0x320;
// A full turn is 0x10000, so this is 1/64 turn, and reversing direction takes at least 32 frames.
constexpr u32 kTurnLimit = 0x400;
constexpr u32 kTopSpeed = 0x50000;
constexpr u32 kCone = 0x2000;

// Slot fields.
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kY = 56, kZ = 60;
constexpr u32 kScriptHeading = 0x5A, kHeading = 0x5E, kDrawWord = 0x62, kSavedColour = 0x66, kGraphics = 0x6C;
constexpr u32 kScriptIndex = 0x70, kBankHeading = 0x72, kScriptWork = 0x74, kBankCount = 0x7A,
              kTrailCount = 0x7E;
constexpr u32 kHitShape = 0x8E, kAward = 0x90, kHitMask = 0x91, kFireTimer = 0x96, kFireBase = 0x97;
constexpr u32 kAttribute = 0x98, kFlash = 0x9A, kMultiplier = 0x9C, kWeight = 0x9E, kPushes = 0xA4;

// One row of 8 bytes per bank frame: a signed x and y halfword for each of the two parts.
constexpr u32 kTrailOffsets = 0x060E7712;
constexpr u32 kShotList = 0x060E7AA4;
constexpr u32 kHitPointTable = 0x060E7ABC;
constexpr u32 kFireTable = 0x060E7ACC;
constexpr u32 kHitReaction = 0x060E7ADC;
constexpr u32 kBodyGraphics = 0x060E90E4;
constexpr u32 kScripts = 0x060E9188;
constexpr u32 kDestructionHandlers = 0x06075D0C;
constexpr u32 kTrailGraphics = 0x06074F64;
constexpr u32 kExplosion = 0x0602C5C0;
constexpr u32 kStarted = 0x060D3DBC;
constexpr u32 kDestroyed = 0x060D3DC0;
constexpr u32 kPlayBounds = 0x0608FFD0; // x min, y min, x max, y max
constexpr u32 kFrameBytes = 8;

namespace at {
constexpr u32 kHitPoints = 0x6A, kScriptStart = 0x8A, kProject = 0x96, kRandomTimer = 0xAE;
constexpr u32 kHit = 0xE6, kScore = 0xF4, kWebLock = 0xFE, kRandomHandler = 0x10C, kHandOver = 0x12A;
constexpr u32 kDeath = 0x13A;
constexpr u32 kScriptStep = 0x15E, kFollow = 0x17A, kLimit = 0x188, kMove = 0x190, kLeave = 0x198;
constexpr u32 kAim = 0x1BA, kCone = 0x1C8, kClear = 0x1D4, kRandomBlocked = 0x212;
constexpr u32 kFireAim = 0x22A, kFire = 0x240, kRandomShot = 0x24C;
constexpr u32 kDepthFlag = 0x2D4, kDrawBody = 0x2DC;
constexpr u32 kPart = 0x300, kDrawPart = 0x3B6;
} // namespace at

u32 by_progress(u32 table) {
    // Progress 70 gives 70 >> 5 = 2 and so the halfword at table + 4. The index is not capped, so
    // the table must reach as far as progress does.
    return table + 2 * (ld32(p_mnk::kGameProgress) >> 5);
}

void leave(SH2Context& ctx) {
    // Undoes the entry in reverse order. r15 must be back at the bottom of the 8-byte frame here,
    // or PR and the saved registers would be popped from the wrong words.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x30, 0x6C, 34);
    st8(s + kKind, kEnemyKind);
    st16(s + kDrawFlags, 0x90);
    st16(s + kSavedColour, kEnemyColour);
    st16(s + kColour, kEnemyColour);
    st32(s + kGraphics, kBodyGraphics);
    st16(s + kHitShape, 0x2B);
    st8(s + kAward, 0x20);
    st8(s + kHitMask, 0x44);
    st8(s + kMultiplier, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0x20);
    st16(s + kWeight, 0x180);
    for (u32 i = 0; i < 6; i++)
        st32(s + kPushes + 4 * i, 0);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0x6E, 0x8C, 16);
    st8(s + kAttribute, 3);
    st16(s + kDrawWord, 0x180);
    st16(s + kPattern, kLevelFrame);
    // The script index must be in the slot before phase 0 runs. It is read here and cleared
    // further down, so the clearing has to stay after this call.
    c.call(p_mnk::f_06034380, at::kScriptStart, s, ld32(kScripts + 4 * lds16(s + kScriptIndex)));
    c.run(0x8E, 0x98, 6);
    // Both headings start equal, so the first flight frame begins with no turn outstanding.
    st16(s + kScriptHeading, ld16(s + kHeading));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x9A, 0xB0, 11);
    st16(s + kScriptWork, 0);
    // bank compares against this, so any heading other than 0 at its first comparison counts as a
    // turn.
    st16(s + kBankHeading, 0);
    st16(s + kScriptIndex, 0);
    const u32 r = c.random(at::kRandomTimer);
    c.run(0xB2, 0xD6, 18);
    // Gives 10 to 41, the number of flight frames until fire_control first tests for a shot.
    st8(s + kFireTimer, (r & 31) + 10);
    st8(s + kFireBase, ld16(by_progress(kFireTable)));
    st8(s + kPhase, 1);
    st32(kStarted, ld32(kStarted) + 1);
    leave(c.ctx);
}

void destroyed(const OverlayCode& c, u32 s) {
    c.run(0xEA, 0xF6, 6);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0xF8, 0x100, 4);
    const u32 lock = c.call(p_mnk::find_enemy_web_lock_060214E0, at::kWebLock, s);
    c.run(0x102, 0x106, 3);
    u32 handler = kExplosion;
    // -1 means no lock was found and keeps the fixed explosion. Otherwise the low three random
    // bits pick one of eight handlers.
    if (i32(lock) != -1) {
        c.run(0x108, 0x10E, 4);
        const u32 r = c.random(at::kRandomHandler);
        c.run(0x110, 0x11C, 7);
        handler = ld32(kDestructionHandlers + 4 * (r & 7));
    }
    c.run(0x11E, 0x12C, 7);
    c.call(p_mnk::f_06007EC8, at::kHandOver, handler, s);
    c.run(0x12E, 0x13C, 7);
    c.call(p_mnk::f_06031F9E, at::kDeath, s + kRecord, kSerpentScatterList, 0x140, 0x8040);
    c.run(0x13E, 0x14A, 6);
    st32(kDestroyed, ld32(kDestroyed) + 1);
    leave(c.ctx);
}

bool inside_bounds(u32 s) {
    const i32 x = i32(ld32(s + kX)), y = i32(ld32(s + kY));
    // Signed comparisons, with a position exactly on an edge counted as inside.
    return x >= i32(ld32(kPlayBounds)) && x <= i32(ld32(kPlayBounds + 8)) &&
           y >= i32(ld32(kPlayBounds + 4)) && y <= i32(ld32(kPlayBounds + 12));
}

// A shot needs an expired timer, the player inside the cone, a nonzero answer from f_06031C62 and
// a position inside the play bounds. Failing the cone or the f_06031C62 test leaves the timer at
// 0, so both are tried again next frame; being out of bounds or firing reloads it.
void fire_control(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A0, 0x1B0, 8);
    const u32 timer = ld8(s + kFireTimer);
    // A timer already at 0 skips the decrement, which would otherwise wrap it to 255 and stop the
    // tests for that long.
    if (timer != 0) {
        st8(s + kFireTimer, timer - 1);
        if (u8(timer - 1) != 0) return;
    }
    c.run(0x1B2, 0x1BC, 5);
    const u32 aim = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    c.run(0x1BE, 0x1CA, 6);
    if (c.call(p_mnk::f_060313FE, at::kCone, lds16(s + kHeading), kCone, aim) == 0) return;
    c.run(0x1CC, 0x1D6, 5);
    if (c.call(p_mnk::f_06031C62, at::kClear, s + kRecord) == 0) return;
    c.run(0x1D8, 0x1FE, 20);
    if (!inside_bounds(s)) {
        c.run(0x200, 0x214, 10);
        // Waits 0 to 31 frames without the base interval; both 0 and 1 mean a new test on the next
        // frame.
        st8(s + kFireTimer, c.random(at::kRandomBlocked) & 31);
        return;
    }
    c.run(0x216, 0x22C, 11);
    const u32 toward = c.call(p_mnk::f_06031B90, at::kFireAim, s + kRecord);
    c.run(0x22E, 0x242, 10);
    // The first four arguments travel in registers and the fifth on the stack. The caller drops
    // its 4 bytes after the call, which leave relies on.
    push(ctx, 0x8040);
    c.call(p_mnk::f_060324A4, at::kFire, s, kShotList, toward, 0x100);
    ctx.r[15] += 4;
    c.run(0x244, 0x24E, 5);
    const u32 r = c.random(at::kRandomShot);
    c.run(0x250, 0x25C, 6);
    // The base adds a minimum wait to the random part: a base of 20 gives 20 to 51 frames.
    st8(s + kFireTimer, (r & 31) + lds8(s + kFireBase));
}

void bank(const OverlayCode& c, u32 s) {
    c.run(0x25E, 0x26E, 8);
    const u32 count = ld16(s + kBankCount) + 1;
    st16(s + kBankCount, count);
    if ((count & 3) != 0) return;
    c.run(0x270, 0x2C6, 40);
    u32 frame = ld16(s + kPattern);
    const i32 heading = i32(lds16(s + kHeading));
    const i32 last = i32(lds16(s + kBankHeading));
    // The saved heading is four frames old, and just the sign of the change counts: going from
    // 0x0400 to 0x1400 or to 0x0401 adds one frame either way.
    if (heading > last) {
        if (frame < 17) frame++;
    } else if (heading < last) {
        if (frame > 1) frame--;
    } else if (frame > kLevelFrame) {
        frame--;
    } else if (frame < kLevelFrame) {
        frame++;
    }
    st16(s + kPattern, frame);
    st16(s + kBankHeading, u32(heading));
}

void trailing_parts(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x2E0, 0x2F6, 12);
    // Frame numbers start at 1, so the level frame 9 reads row 8, 64 bytes into the table.
    const u32 offsets = kTrailOffsets + 8 * ((ld16(s + kPattern) - 1) & 31);
    // Advanced once before the loop, so both parts show the same pattern, cycling through 13 to
    // 16.
    st16(s + kTrailCount, (ld16(s + kTrailCount) + 1) & 3);
    for (u32 k = 0; k < 2; k++) {
        c.run(0x2F8, 0x302, 5);
        const u32 part = c.call(p_mnk::f_0600DF14, at::kPart);
        c.run(0x304, 0x308, 3);
        // When no part can be had, the remaining ones are skipped for this frame; the body is
        // already drawn.
        if (part == 0) return leave(ctx);
        c.run(0x30A, 0x3B8, 80);
        const i32 dx = i32(lds16(offsets + 4 * k));
        const i32 dy = i32(lds16(offsets + 4 * k + 2));
        const u32 heading = ld16(s + kHeading);
        // Adds a half turn and rounds to the nearest of 32 directions. Heading 0x1300 becomes
        // 0x9700, is masked to 0x9000 and gives index 0x90; the mask also drops a carry past 16
        // bits.
        const u32 a = ((heading + 0x8400) & 0xF800) >> 8;
        const i32 tx = i32(lds16(p_mnk::kDirectionXTable + 2 * a));
        const i32 ty = i32(lds16(p_mnk::kDirectionYTable + 2 * a));
        st16(part + 0x4E, heading + 0x8000);
        st16(part + 4, ld16(s + kTrailCount) + 13);
        st16(part + 6, 0x80);
        st16(part + 8, 0);
        st32(part + 0x5C, kTrailGraphics);
        // Rotates the offset pair into that direction. The products are added unshifted, so offset
        // scale times table scale must equal the coordinate scale.
        st32(part + 36, ld32(s + kX) + u32(dx * ty) + u32(dy * tx));
        st32(part + 40, ld32(s + kY) + u32(dx * tx) - u32(dy * ty));
        st32(part + 44, ld32(s + kZ));
        st16(part + 0x52, 0xC0);
        c.call(p_mnk::f_0600F03E, at::kDrawPart, part);
        if (k == 0) branch_poll(ctx, c.tm);
    }
    c.run(0x3BA, 0x3BC, 2);
    leave(ctx);
}

void flight(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD8, 0xE8, 8);
    if (i32(c.call(p_mnk::f_06027D42, at::kHit, s, ctx.r[15])) == -1) return destroyed(c, s);
    c.run(0x14C, 0x160, 10);
    // The script step works on kHeading, so the script's own heading is swapped in for the call
    // and the shown one put back afterwards. Without the swap the script would steer from the
    // lagging heading.
    const u32 shown = ld16(s + kHeading);
    st16(s + kHeading, ld16(s + kScriptHeading));
    c.call(p_mnk::f_060344D4, at::kScriptStep, s);
    c.run(0x162, 0x17C, 12);
    st16(s + kScriptHeading, ld16(s + kHeading));
    st16(s + kHeading, shown);
    const u32 heading =
        c.call(p_mnk::f_06031D96, at::kFollow, exts16(shown), lds16(s + kScriptHeading), kTurnLimit);
    c.run(0x17E, 0x18A, 6);
    st16(s + kHeading, heading);
    // The speed is limited before the move, so the limit already holds for this frame's step.
    c.call(p_mnk::f_06031A24, at::kLimit, s + kRecord, kTopSpeed);
    c.run(0x18C, 0x192, 3);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0x194, 0x19A, 3);
    if (c.call(p_mnk::f_060315C8, at::kLeave, s) != 0) {
        c.run(0x19C, 0x19E, 2);
        // Leaving clears the kind with no score and no addition to kDestroyed, so that count can
        // stay below kStarted.
        st8(s + kKind, 0);
        return leave(ctx);
    }
    fire_control(c, s);
    bank(c, s);
    c.run(0x2C8, 0x2D6, 7);
    c.call(p_mnk::f_0602AA2A, at::kDepthFlag, s + kRecord);
    c.run(0x2D8, 0x2DE, 3);
    c.call(p_mnk::f_0600F03E, at::kDrawBody, s + kRecord);
    trailing_parts(c, s);
}
} // namespace

void f_060E4BE8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4BE8);
    c.run(0x00, 0x2E, 24);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The table is copied into the frame because the hit test in flight is given its address
    // through r15.
    copy_table(ctx.r[15], kHitReaction, 8);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return flight(c, s);
    default:
        c.run(0x3BE, 0x3C4, 4);
        return leave(ctx);
    }
}

} // namespace p_stg_a

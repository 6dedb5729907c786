// The group turret on the scroll plane: closed until its group's command and
// a distant enough player open it, then armed with bursts of aimed shots. It
// takes damage only while open, scores 5,000 points, and the last live member
// of groups 2 to 5 sets off its group's event: a background patch, or the
// plane piece that breaks off. A command outside 0-5 explodes it, and the
// leaving commands free it once it is off the screen.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one turret slot through its phases: 0 sets up, 1 is closed, 2 opens, 3 arms, 4 fires and 5
// closes back to 1. Unless the turret explodes, each phase ends in per_frame, which places it,
// tests hits and draws it, so the phase functions mainly change state. The command byte belongs to
// the group and steers all its members, while the pattern number tells per_frame whether damage
// counts. Each path passes through leave once, which undoes the pushes made on entry.
Routine r_060E34F0{module, 0x060E34F0, f_060E34F0, 612};

namespace {
using namespace l_slot;

constexpr u32 kDrawFlags = 22;
constexpr u32 kNormalColour = 102;
constexpr u32 kPatterns = 108;
constexpr u32 kBurst = 112; // the group at creation, then the burst count
// Hit points as they stood after the last test that counted; damage taken while not open is undone
// from here.
constexpr u32 kHitBackup = 116;
constexpr u32 kDistance = 118;
constexpr u32 kAim = 120;
constexpr u32 kShotsLeft = 122;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kShotTimer = 0x96;
constexpr u32 kShotInterval = 0x97;
constexpr u32 kLinked = 0xA0;
constexpr u32 kTurretColour = 0x0770;
constexpr u32 kClosedPattern = 1;
constexpr u32 kLastClosedPattern = 10;
constexpr u32 kHitPointsTable = 0x060ECB54;
constexpr u32 kHitBlock = 0x060ECC04;
constexpr u32 kJitter = 0x060ECC44;
constexpr u32 kJitterCount = 51;
constexpr u32 kShotLists = 0x060F2F50;
constexpr u32 kCellPatches = 0x060F5228;
constexpr u32 kFrameCount = 0x060C552C;
constexpr u32 kProgressWord = 0x06090122;
constexpr u32 kExplosionHandler = 0x0602C69E;
constexpr u32 kLargeExplosionHandler = 0x0602C816;
constexpr u32 kPlanePieceHandler = 0x060E39B8;
constexpr u32 kLinkedEntry = 4;
constexpr u32 kKillScore = 5000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kLeaving = 4;
constexpr u32 kDepthOffset = 0x000A0000;
constexpr u32 kShotSlots = 256;
constexpr u32 kDownward64 = 0xFFFF8040;
constexpr u32 kPieceSlots = 208;
constexpr u32 kPieceCount = 112;

namespace at {
constexpr u32 kReset = 0x50;
constexpr u32 kHitPoints = 0x7C;
constexpr u32 kLink = 0x96;
constexpr u32 kNearest = 0xE4;
constexpr u32 kOpenThreshold = 0xF0;
constexpr u32 kOpen = 0x104;
constexpr u32 kOpenStep = 0x116;
constexpr u32 kCloseFromOpen = 0x140;
constexpr u32 kBurstCount = 0x16C;
constexpr u32 kFirstInterval = 0x17C;
constexpr u32 kDelayBase = 0x188;
constexpr u32 kDelayRandom = 0x18E;
constexpr u32 kCloseFromArmed = 0x1C2;
constexpr u32 kShotStep = 0x1E4;
constexpr u32 kFireNearest = 0x1F8;
constexpr u32 kFireThreshold = 0x204;
constexpr u32 kCloseNear = 0x21A;
constexpr u32 kJitterRemainder = 0x22C;
constexpr u32 kListIndex = 0x254;
constexpr u32 kShots = 0x272;
constexpr u32 kFastInterval = 0x2B8;
constexpr u32 kCloseStep = 0x2CE;
constexpr u32 kExplode = 0x2F2;
constexpr u32 kPlace = 0x304;
constexpr u32 kHitOpen = 0x31A;
constexpr u32 kHitClosed = 0x34E;
constexpr u32 kOffScreen = 0x37A;
constexpr u32 kDraw = 0x3A0;
constexpr u32 kPattern = 0x3B0;
constexpr u32 kScore = 0x3BC;
constexpr u32 kCount = 0x3D4;
constexpr u32 kPatch = 0x40C;
constexpr u32 kPiece = 0x424;
constexpr u32 kHandOver = 0x444;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x3A2, 0x3AA, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The byte is sign-extended, so 0xFF reads as -1 and falls outside 0 to 5.
i32 group_command(u32 s) {
    return i32(i8(ld8(kGroupCommands + lds16(s + kGroup))));
}

u32 scaled(const OverlayCode& c, u32 jsr, u32 a, u32 b) {
    return c.call(p_mnk::f_0602AF0C, jsr, a, b);
}

// Serves both a kill and a command out of range. Score and the destroyed count are added in
// destruction, so the second case earns neither.
void explode(const OverlayCode& c, u32 s) {
    c.run(0x2E8, 0x2F4, 5);
    c.call(p_mnk::f_06007EC8, at::kExplode, kExplosionHandler, s);
    leave(c);
}

// The slot passes to another handler, and its words are refilled for that use. The word at 112,
// the burst count until now, is where the debris thrower stores the size goal for this same
// handler.
void hand_over(const OverlayCode& c, u32 s) {
    c.run(0x438, 0x446, 5);
    c.call(p_mnk::f_06007EC8, at::kHandOver, kLargeExplosionHandler, s);
    c.run(0x448, 0x460, 12);
    st8(s + kPhase, 0);
    st16(s + kBurst, 0x300);
    st16(s + kGroup, 0);
    st16(s + kHeading, 1);
    leave(c);
}

void destruction(const OverlayCode& c, u32 s) {
    c.run(0x3AC, 0x3B2, 4);
    c.call(p_mnk::f_060464A8, at::kPattern, s + kRecord, 3);
    c.run(0x3B4, 0x3BE, 4);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x3C0, 0x3D6, 12);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    // This turret still carries its kind and is counted too, so 1 means it is the last. The count
    // has to be taken before explode or hand_over gives the slot away.
    const u32 count = c.call(f_060E3462, at::kCount, lds16(s + kGroup));
    c.run(0x3D8, 0x3DC, 3);
    if (count != 1) return explode(c, s);
    c.run(0x3DE, 0x3EA, 6);
    const i32 g = i32(lds16(s + kGroup));
    if (g == 2 || g == 3) {
        c.run(0x3EC, 0x40E, 14);
        // Entries are 12 bytes long: group 2 takes entry 12 at offset 144, group 3 entry 13 at
        // offset 156.
        c.call(p_mnk::f_06027450, at::kPatch, kCellPatches + 12 * u32(g + 10), ld32(s + kLinked));
        return hand_over(c, s);
    }
    if (g == 4 || g == 5) {
        c.run(0x410, 0x426, 8);
        const u32 piece = c.call(p_mnk::f_06007C38, at::kPiece, kPlanePieceHandler, kPieceSlots, kPieceCount);
        c.run(0x428, 0x42C, 3);
        // Without a piece there is nothing to parameterise, but the turret still becomes the large
        // explosion. Group 4 passes 0 and group 5 passes 1.
        if (piece != 0) {
            c.run(0x42E, 0x436, 5);
            st16(piece + kParam, u32(g - 4));
        }
        return hand_over(c, s);
    }
    explode(c, s);
}

// The pattern selects one of three cases. Above 10, hits count and can destroy. At 1 there is no
// hit test and the normal colour is put back. Otherwise the test runs, but its answer is ignored
// and the hit points are restored.
void per_frame(const OverlayCode& c, u32 s) {
    c.run(0x2F6, 0x306, 6);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
    c.run(0x308, 0x310, 5);
    const u32 pattern = ld16(s + kPattern);
    if (pattern > kLastClosedPattern) {
        c.run(0x312, 0x31C, 6);
        st8(s + kCredit, kLockOnTarget);
        const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitOpen, s, kHitBlock);
        c.run(0x31E, 0x322, 3);
        if (i32(hit) < 0) return destruction(c, s);
        c.run(0x324, 0x32A, 4);
        // Records the accepted damage, so that a later restore while closing does not heal the
        // turret.
        st16(s + kHitBackup, ld16(s + kHitPoints));
    } else {
        c.run(0x32C, 0x336, 6);
        st8(s + kCredit, 0);
        if (pattern == kClosedPattern) {
            c.run(0x338, 0x342, 4);
            st16(s + kColour, ld16(s + kNormalColour));
        } else {
            c.run(0x344, 0x350, 5);
            c.call(p_mnk::f_06027A2E, at::kHitClosed, s, kHitBlock);
            c.run(0x352, 0x358, 4);
            st16(s + kHitPoints, ld16(s + kHitBackup));
        }
    }
    c.run(0x35A, 0x36C, 10);
    const i32 command = group_command(s);
    // The sign is tested first because -1 also has bit 4 set. Commands 4 and 5 carry the bit; a
    // turret freed this way gives no score and no explosion.
    if (command > 0 && (command & kLeaving) != 0) {
        c.run(0x36E, 0x37C, 4);
        if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
            c.run(0x37E, 0x382, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x384, 0x3A2, 10);
    c.call(p_mnk::f_0600E454, at::kDraw, s + kRecord, ld32(s + kZ) - kDepthOffset);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x3A, 0x52, 10);
    st8(s + kKind, kGroupTurretKind);
    st16(s + kDrawFlags, 0x80);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x54, 0x7E, 20);
    st32(s + kPatterns, kTurretPatterns);
    st16(s + kNormalColour, kTurretColour);
    st16(s + kColour, kTurretColour);
    // The group has to be moved out now, because arming later writes the burst count over this
    // word.
    st16(s + kGroup, ld16(s + kBurst));
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x80, 0x98, 12);
    // The backup must be valid before the first opening, where hits are already tested and then
    // undone from it.
    st16(s + kHitBackup, ld16(s + kHitPoints));
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    c.call(p_mnk::f_06015654, at::kLink, s, kLinkedEntry);
    c.run(0x9A, 0xB6, 14);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 1);
    st8(s + kCredit, 0);
    st8(s + kPhase, 1);
    st16(s + kPattern, kClosedPattern);
    per_frame(c, s);
}

bool in_commands(i32 command) {
    return command >= 1 && command <= 5;
}

// Opening needs a distance strictly above the threshold, and armed closes on one strictly below
// it, so equality changes neither state. Both compare as signed 16-bit values.
void closed(const OverlayCode& c, u32 s) {
    c.run(0xB8, 0xC8, 8);
    const i32 command = group_command(s);
    if (command == 0) return per_frame(c, s);
    if (!in_commands(command)) return explode(c, s);
    c.run(0xCA, 0xE6, 8);
    c.call(p_mnk::f_0602B0E8, at::kNearest, s + kX, s + kDistance, s + kAim);
    const u32 threshold = scaled(c, at::kOpenThreshold, 120, 60);
    c.run(0xF2, 0xFA, 5);
    if (i16(ld16(s + kDistance)) > i16(threshold)) {
        c.run(0xFC, 0x106, 5);
        c.call(p_mnk::f_0601617C, at::kOpen, s + kRecord, kOpenScript);
        c.run(0x108, 0x10A, 2);
        st8(s + kPhase, 2);
    }
    per_frame(c, s);
}

// Only starts the closing script and sets the phase; the caller still has to run per_frame.
void close(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0601617C, jsr, s + kRecord, kCloseScript);
    st8(s + kPhase, 5);
}

// The command is not read until the script step turns negative. Command 1 then matches no branch
// that changes the phase, so the turret stays open and unarmed and asks again each frame.
void opening(const OverlayCode& c, u32 s) {
    c.run(0x10C, 0x118, 5);
    const u32 step = c.call(p_mnk::f_0601612A, at::kOpenStep, s + kRecord);
    c.run(0x11A, 0x11E, 3);
    if (i32(step) >= 0) return per_frame(c, s);
    c.run(0x120, 0x130, 8);
    const i32 command = group_command(s);
    if (command == 0) {
        c.run(0x132, 0x142, 5);
        close(c, s, at::kCloseFromOpen);
    } else if (command >= 2 && command <= 5) {
        c.run(0x144, 0x148, 3);
        st8(s + kPhase, 3);
    } else if (command != 1) {
        return explode(c, s);
    }
    per_frame(c, s);
}

// Called only with commands 2 to 5, since armed has dealt with the others. It does not end the
// frame itself.
void fire(const OverlayCode& c, u32 s, i32 command) {
    SH2Context& ctx = c.ctx;
    c.run(0x21E, 0x22E, 8);
    ctx.r[1] = ld32(kFrameCount);
    ctx.r[0] = kJitterCount;
    const u32 i = c.call(p_mnk::f_060567B8, at::kJitterRemainder);
    c.run(0x230, 0x256, 22);
    // The aim was refreshed by armed just before, so the jitter is added once and does not pile
    // up. Both factors are signed: -3 times 4 moves the aim by -12. The index comes from the frame
    // count, so turrets firing in the same frame share an entry.
    st16(s + kAim, ld16(s + kAim) + lds8(kJitter + i) * lds16(kProgressWord));
    const u32 k = exts16(scaled(c, at::kListIndex, 0, 5));
    c.run(0x258, 0x274, 14);
    // The last argument goes on the stack and is removed right after the call, which keeps the
    // saved PR on top for leave.
    push(ctx, kDownward64);
    c.call(p_mnk::f_06032562, at::kShots, s, ld32(kShotLists + 4 * k), lds16(s + kAim), kShotSlots);
    ctx.r[15] += 4;
    c.run(0x276, 0x286, 8);
    const u32 left = ld16(s + kShotsLeft);
    st16(s + kShotsLeft, left - 1);
    // The value before the decrement is tested: a count of 5 reads 5 down to -1, so the burst ends
    // with its seventh shot.
    if (i16(left) >= 0) return;
    c.run(0x288, 0x296, 6);
    // Commands 2 and 4 return to arming for a new count and a new pause. Commands 3 and 5 reload
    // the same count, draw another interval and go on firing without that pause.
    if (command == 2 || command == 4) {
        c.run(0x298, 0x29C, 3);
        st8(s + kPhase, 3);
        return;
    }
    c.run(0x29E, 0x2BA, 10);
    st16(s + kShotsLeft, ld16(s + kBurst));
    st8(s + kShotInterval, scaled(c, at::kFastInterval, 3, 1));
}

// The command is obeyed before the shot timer is stepped, so closing, or holding fire on command
// 1, does not wait for a shot. The player's distance is looked at only when a shot is due, and one
// too near closes the turret instead of firing.
void armed(const OverlayCode& c, u32 s) {
    c.run(0x1A8, 0x1B8, 8);
    const i32 command = group_command(s);
    if (command == 0) {
        c.run(0x1BA, 0x1C4, 5);
        close(c, s, at::kCloseFromArmed);
        return per_frame(c, s);
    }
    if (command == 1) {
        c.run(0x1C6, 0x1CA, 3);
        st8(s + kPhase, 2);
        return per_frame(c, s);
    }
    if (!in_commands(command)) return explode(c, s);
    c.run(0x1CC, 0x1E6, 5);
    if (c.call(p_mnk::f_0602B56C, at::kShotStep, s) != 0) return per_frame(c, s);
    c.run(0x1E8, 0x1FA, 8);
    c.call(p_mnk::f_0602B0E8, at::kFireNearest, s + kX, s + kDistance, s + kAim);
    const u32 threshold = scaled(c, at::kFireThreshold, 120, 60);
    c.run(0x206, 0x20E, 5);
    if (i16(ld16(s + kDistance)) < i16(threshold)) {
        c.run(0x210, 0x21C, 5);
        close(c, s, at::kCloseNear);
    } else {
        fire(c, s, command);
    }
    per_frame(c, s);
}

// Lasts one frame and goes straight on into armed, which may already step the timer set here.
void arming(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x160, 0x16E, 6);
    const u32 n = scaled(c, at::kBurstCount, 5, 2);
    c.run(0x170, 0x17E, 6);
    st16(s + kBurst, n);
    st16(s + kShotsLeft, n);
    st8(s + kShotInterval, scaled(c, at::kFirstInterval, 6, 3));
    c.run(0x180, 0x18A, 5);
    const u32 base = scaled(c, at::kDelayBase, 40, 20);
    ctx.r[11] = base;
    const u32 r = c.random(at::kDelayRandom);
    c.run(0x190, 0x1A6, 12);
    // Adds 0 to 15 to the base delay: a base of 40 and a draw ending in 0x2B give 40 + 11 = 51.
    st8(s + kShotTimer, base + (r & 15));
    st8(s + kPhase, 4);
    armed(c, s);
}

// No command is read until the script has ended. Setting pattern 1 then makes per_frame, in this
// same frame, skip the hit test and restore the colour.
void closing(const OverlayCode& c, u32 s) {
    c.run(0x2C4, 0x2D0, 5);
    const u32 step = c.call(p_mnk::f_0601612A, at::kCloseStep, s + kRecord);
    c.run(0x2D2, 0x2D6, 3);
    if (i32(step) < 0) {
        c.run(0x2D8, 0x2E6, 6);
        st16(s + kPattern, kClosedPattern);
        st8(s + kPhase, 1);
    }
    per_frame(c, s);
}
} // namespace

// The phase functions pop the saved registers themselves before they come back, so nothing that
// uses the stack may follow them here.
void f_060E34F0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E34F0);
    c.run(0x00, 0x1A, 10);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kGroupCommands;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    c.run(0x1C, 0x38, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return closed(c, s);
    case 2:
        return opening(c, s);
    case 3:
        return arming(c, s);
    case 4:
        return armed(c, s);
    case 5:
        return closing(c, s);
    // A phase above 5 has no step of its own, but the turret is still placed, tested for hits and
    // drawn.
    default:
        return per_frame(c, s);
    }
}

} // namespace p_stg_l

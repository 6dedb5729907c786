// The twin-turret gunship of stage 3: its body flies a movement script while
// two turret records ride 18 units to either side and 45 below; the script's
// flags let the turrets aim and fire and let the gunship leave the view. It
// burns for 61 frames after its destruction, then becomes a large explosion.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one frame of the gunship according to kPhase: start sets up the slot and two turret
// records, flight moves, aims and fires, and burning plays out the destruction. Every call first
// copies six tables into a stack frame, and later steps read them relative to r15, so the stack
// must be level when they do. flight and burning pass through draw, which queues body and turrets
// and works out the thrust. Each phase function ends the routine itself through leave. A hit moves
// phase 1 to 2 by way of destroyed.
Routine r_060E48D4{module, 0x060E48D4, f_060E48D4, 589};

namespace {
using namespace o_slot;

constexpr u32 kLiveKind = 0x94;
constexpr u32 kDyingKind = 0xFF;
constexpr u32 kGunshipColour = 0x0100;
constexpr u32 kGunshipPatterns = 0x060EF638;
constexpr u32 kMovementScripts = 0x060EF6BC;
constexpr u32 kThrustParts = 0x060ED408;
constexpr u32 kThrustSectors = 0x060ED458;
constexpr u32 kSizedExplosion = 0x06032F98;
constexpr u32 kKillScore = 5000;
constexpr u32 kTurnLimit = 0x200;
constexpr u32 kBurningFrames = 60;
constexpr u32 kUpward64 = 64;

// The overlay image's tables, copied into the frame at each call.
constexpr u32 kCountdownTable = 0x060ED480; // 9 words
constexpr u32 kReloadTable = 0x060ED492;    // 8 words
constexpr u32 kShotWordTable = 0x060ED4A2;  // 8 words
constexpr u32 kLeftShots = 0x060ED4B4;      // 24 bytes
constexpr u32 kRightShots = 0x060ED4CC;     // 24 bytes
constexpr u32 kHitBlock = 0x060ED4E4;       // 8 bytes

// The frame: the explosion just spawned, then the copies.
namespace fr {
// Byte offsets from r15. The nine countdown words end at 22, and the next table starts at 24 to
// stay on a long boundary.
constexpr u32 kExplosion = 0;
constexpr u32 kCountdowns = 4;
constexpr u32 kReloads = 24;
constexpr u32 kShotWords = 40;
constexpr u32 kLeftShots = 56;
constexpr u32 kRightShots = 80;
constexpr u32 kHitBlock = 104;
constexpr u32 kBytes = 112;
} // namespace fr

// Gunship fields.
constexpr u32 kScriptNumber = 112;
constexpr u32 kFlags = 116;
constexpr u32 kBurning = 122;
constexpr u32 kUnused = 124;
constexpr u32 kThrustFrame = 126;
constexpr u32 kReload = 151;
constexpr u32 kWeight = 158;
// Cleared as six longs by start.
constexpr u32 kHitWork = 164; // six longs
constexpr u32 kTurrets = 188;
constexpr u32 kLeaveBit = 1;
constexpr u32 kAimBit = 2;

// Turret record fields.
namespace tr {
constexpr u32 kMark = 0;
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kAngle = 78;
constexpr u32 kScale = 82;
constexpr u32 kPatternTable = 92;
// Distance between the two records: the right turret follows the left by this many bytes.
constexpr u32 kBytes = 96;
} // namespace tr
constexpr u32 kLeftOffset = 0xFFEE0000;  // -18.0
constexpr u32 kRightOffset = 0x00120000; // +18.0
constexpr u32 kBelow = 0xFFD30000;       // -45.0

namespace at {
// Call offsets from the start of this routine, in the order of its code.
constexpr u32 kReserve = 0xF4;
constexpr u32 kScriptStart = 0x148;
constexpr u32 kScriptFrame = 0x16A;
constexpr u32 kMove = 0x172;
constexpr u32 kOffView = 0x184;
constexpr u32 kRelease = 0x190;
constexpr u32 kHit = 0x1A6;
constexpr u32 kScore = 0x1B6;
constexpr u32 kDebris = 0x1C6;
constexpr u32 kLeftAim = 0x254;
constexpr u32 kLeftTurn = 0x264;
constexpr u32 kRightAim = 0x274;
constexpr u32 kRightTurn = 0x284;
constexpr u32 kLeftMayFire = 0x2B2;
constexpr u32 kLeftFire = 0x2CC;
constexpr u32 kRightMayFire = 0x300;
constexpr u32 kRightFire = 0x31A;
constexpr u32 kDrawBody = 0x390;
constexpr u32 kDrawLeft = 0x39A;
constexpr u32 kDrawRight = 0x3A6;
constexpr u32 kThrust = 0x3CC;
constexpr u32 kExplosion = 0x40A;
constexpr u32 kRandomX = 0x422;
constexpr u32 kRandomY = 0x43C;
constexpr u32 kBurnRelease = 0x4A2;
constexpr u32 kBecome = 0x4AE;
} // namespace at

// Drops the frame, restores the return address and registers and returns. It must run once per
// call, so code that has called draw or leave has to return straight away.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x4FC, 0x516, 14);
    ctx.r[15] += fr::kBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Index into the per-level tables, one level for every 32 of progress. The reload and shot tables
// hold eight words, so progress must stay below 256.
u32 level() {
    return ld32(p_mnk::kGameProgress) >> 5;
}

// Phase 0: fills in the slot, reserves the turret pair and starts the movement script. The phase
// becomes 1 only at the end, after the reservation has succeeded.
void start(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x7C, 0xF6, 62);
    st8(s + kKind, kLiveKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kGunshipPatterns);
    st16(s + kPattern, 1);
    st16(s + kSavedColour, kGunshipColour);
    st16(s + kColour, kGunshipColour);
    st8(s + kHitClass, 0xC4);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 42);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 44);
    st16(s + kDurability, 60);
    st16(s + kWeight, 0x500);
    st32(s + kOffsetZ, 0);
    // draw adds velocity to these offsets, so starting from zero makes the first thrust reflect
    // the whole initial velocity.
    st32(s + kOffsetY, 0);
    st32(s + kOffsetX, 0);
    for (u32 i = 24; i > 0; i -= 4)
        st32(s + kHitWork + i - 4, 0);
    const u32 n = level();
    // The table holds words but the field is a byte, so the low eight bits are kept.
    st8(s + kCountdown, ld16(ctx.r[15] + fr::kCountdowns + 2 * n));
    st8(s + kReload, ld16(ctx.r[15] + fr::kReloads + 2 * n));
    st16(s + kUnused, 0);
    // Asks for two adjoining records. flight later finds them through kTurrets, which start does
    // not write itself.
    const u32 t = c.call(p_mnk::f_06017716, at::kReserve, s, 2);
    c.run(0xF8, 0xFC, 3);
    if (t == 0) {
        c.run(0xFE, 0x102, 3);
        // Without turrets the gunship gives up its slot, before it is counted as having appeared.
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x104, 0x14A, 36);
    const u32 t2 = t + tr::kBytes;
    st16(t + tr::kDrawFlags, 0x80);
    st16(t2 + tr::kDrawFlags, 0x80);
    st32(t + tr::kPatternTable, kGunshipPatterns);
    st32(t2 + tr::kPatternTable, kGunshipPatterns);
    st16(t + tr::kScale, 0x180);
    st16(t2 + tr::kScale, 0x180);
    st8(t + tr::kMark, 20);
    st8(t2 + tr::kMark, 20);
    st16(t + tr::kAngle, 0x8000);
    st16(t2 + tr::kAngle, 0x8000);
    // The script table holds 4-byte addresses, and kScriptNumber is used unchecked as the index,
    // so it must name an existing entry.
    c.call(p_mnk::f_06034380, at::kScriptStart, s, ld32(kMovementScripts + 4 * lds16(s + kScriptNumber)));
    c.run(0x14C, 0x162, 12);
    st16(s + kFlags, 0);
    st8(s + kPhase, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    leave(c);
}

// Patterns from the turret angles, the three records queued and the thrust
// sprites for the change of velocity that +76 and +80 carry across calls.
void draw(const OverlayCode& c, u32 s, u32 t) {
    const u32 t2 = t + tr::kBytes;
    c.run(0x35A, 0x392, 28);
    // Splits the turn into 32 sectors and yields patterns 2 to 33; pattern 1 is the body. Angle
    // 0x8000 gives sector 16 and pattern 18. The 64 added first moves on to the next sector
    // slightly early, at 0x07C0 instead of 0x0800.
    for (u32 r : {t, t2})
        st16(r + tr::kPattern, ((lds16(r + tr::kAngle) + 64) >> 11 & 31) + 2);
    c.call(p_mnk::f_0600E6E6, at::kDrawBody, s + kRecord);
    c.run(0x394, 0x39C, 4);
    c.call(p_mnk::f_0600E6E6, at::kDrawLeft, t);
    c.run(0x39E, 0x3A8, 5);
    c.call(p_mnk::f_0600E6E6, at::kDrawRight, t2);
    c.run(0x3AA, 0x3CE, 18);
    // The offset holds the previous velocity negated, so the sum is the change: 0x10000 followed
    // by 0x14000 gives 0x4000.
    st32(s + kOffsetX, ld32(s + kOffsetX) + ld32(s + kVelocityX));
    st32(s + kOffsetY, ld32(s + kOffsetY) + ld32(s + kVelocityY));
    c.call(p_mnk::f_06030D94, at::kThrust, s + kRecord, kThrustSectors, kThrustParts, s + kThrustFrame);
    c.run(0x3D0, 0x3E6, 12);
    // Must follow the thrust call, which needs the difference; this stores the base for the next
    // frame.
    st32(s + kOffsetX, 0 - ld32(s + kVelocityX));
    st32(s + kOffsetY, 0 - ld32(s + kVelocityY));
    leave(c);
}

// Scores the kill, spawns debris and switches to the burning phase. flight carries on afterwards,
// so the turrets are still placed and may fire in this frame; burning takes over on the next call.
void destroyed(const OverlayCode& c, u32 s) {
    c.run(0x1AC, 0x1B8, 6);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x1BA, 0x1C8, 7);
    c.call(p_mnk::f_06031F9E, at::kDebris, s + kRecord, kDebrisList, kDebrisSlots, kDownward64);
    c.run(0x1CA, 0x1F4, 26);
    // Done before flight copies the colour to the turrets, so all three records show the normal
    // colour.
    st16(s + kColour, ld16(s + kSavedColour));
    st8(s + kCredit, 0);
    // With credit and hit class cleared, the burning phase starts from zero too.
    st8(s + kHitClass, 0);
    st8(s + kKind, kDyingKind);
    st8(s + kPhase, 2);
    st16(s + kBurning, 0);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
}

// One turret's shots; false when none was spawned.
bool fire(const OverlayCode& c, u32 s, u32 t, u32 list, u32 may_fire, u32 jsr) {
    SH2Context& ctx = c.ctx;
    if (c.call(p_mnk::f_06031C62, may_fire, t) == 0) return false;
    c.run(may_fire + 6, may_fire + 0x18, 10);
    // Fifth argument, on the stack. It has to come off before the shot table is read, since that
    // read counts from r15.
    push(ctx, kDownward64);
    const u32 shot = c.call(p_mnk::f_060324A4, jsr, s, list, lds16(t + tr::kAngle), kShotSlots);
    ctx.r[15] += 4;
    c.run(jsr + 4, jsr + 8, 3);
    if (shot == 0) return false;
    c.run(jsr + 10, jsr + 0x2A, 17);
    st16(shot + kCount, ld16(ctx.r[15] + fr::kShotWords + 2 * level()));
    // Either turret's shot restarts the shared countdown. If neither fires it stays at zero and
    // both try again on the next call.
    st8(s + kCountdown, ld8(s + kReload));
    return true;
}

// Phase 1. The script runs before the move, and the move before the turrets are placed, so that
// they ride at this frame's position.
void flight(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x15E, 0x16C, 6);
    c.call(p_mnk::f_060344D4, at::kScriptFrame, s);
    c.run(0x16E, 0x174, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x176, 0x17C, 5);
    // Being out of view matters only once this bit is set, which lets the gunship enter from
    // outside the view.
    if ((ld16(s + kFlags) & kLeaveBit) != 0) {
        c.run(0x17E, 0x186, 4);
        if (c.call(p_mnk::f_0603171E, at::kOffView, s) != 0) {
            c.run(0x188, 0x192, 4);
            c.call(p_mnk::f_0601788A, at::kRelease, s);
            c.run(0x194, 0x198, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x19A, 0x1A8, 6);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, ctx.r[15] + fr::kHitBlock) == 0xFFFFFFFF) destroyed(c, s);
    c.run(0x1F6, 0x24E, 44);
    const u32 t = ld32(s + kTurrets), t2 = t + tr::kBytes;
    st32(t + tr::kX, ld32(s + kX));
    st32(t + tr::kY, ld32(s + kY) + kBelow);
    st32(t2 + tr::kX, ld32(s + kX));
    // Both records take the body's position first and are then shifted 18.0 to the left or right;
    // their depth equals the body's.
    st32(t2 + tr::kY, ld32(s + kY) + kBelow);
    st32(t + tr::kX, ld32(t + tr::kX) + kLeftOffset);
    st32(t2 + tr::kX, ld32(t2 + tr::kX) + kRightOffset);
    st32(t + tr::kZ, ld32(s + kZ));
    st32(t2 + tr::kZ, ld32(s + kZ));
    st16(t + tr::kColour, ld16(s + kColour));
    st16(t2 + tr::kColour, ld16(s + kColour));
    // Without the aim bit the turrets keep their angles, and the countdown stands still as well.
    if ((ld16(s + kFlags) & kAimBit) == 0) return draw(c, s, t);
    c.run(0x250, 0x256, 4);
    u32 aim = c.call(p_mnk::f_06031B90, at::kLeftAim, t);
    c.run(0x258, 0x266, 6);
    st16(t + tr::kAngle, c.call(p_mnk::f_06031D96, at::kLeftTurn, lds16(t + tr::kAngle), aim, kTurnLimit));
    c.run(0x268, 0x276, 6);
    aim = c.call(p_mnk::f_06031B90, at::kRightAim, t2);
    c.run(0x278, 0x286, 6);
    st16(t2 + tr::kAngle, c.call(p_mnk::f_06031D96, at::kRightTurn, lds16(t2 + tr::kAngle), aim, kTurnLimit));
    c.run(0x288, 0x29A, 9);
    const u32 countdown = ld8(s + kCountdown);
    if (countdown != 0) {
        c.run(0x29C, 0x2A4, 5);
        st8(s + kCountdown, countdown - 1);
        // A countdown reaching zero falls through and fires in the same call.
        if (u8(countdown - 1) != 0) return draw(c, s, t);
    }
    c.run(0x2A6, 0x2B4, 6);
    fire(c, s, t, ctx.r[15] + fr::kLeftShots, at::kLeftMayFire, at::kLeftFire);
    c.run(0x2F6, 0x302, 6);
    fire(c, s, t2, ctx.r[15] + fr::kRightShots, at::kRightMayFire, at::kRightFire);
    draw(c, s, t);
}

// Phase 2: scatters explosions over the standing hull and finally turns the slot into the large
// explosion. No move is made here, so the velocity stays put and draw finds no change to show as
// thrust.
void burning(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x3E8, 0x40C, 14);
    // One explosion every fourth call, for counts 0, 4 and so on up to 60.
    if ((ld16(s + kBurning) & 3) == 0) {
        const u32 e = c.call(p_mnk::f_06007CEC, at::kExplosion, kSizedExplosion, kDebrisSlots, kUpward64);
        c.run(0x40E, 0x424, 8);
        st32(ctx.r[15] + fr::kExplosion, e);
        // When nothing could be spawned the positions and both random draws are skipped.
        if (e != 0) {
            const u32 rx = c.random(at::kRandomX);
            c.run(0x426, 0x43E, 12);
            // Spreads across the hull from -32.0 to just under +32.0.
            st32(e + kX, (rx & 0x003FFFFF) + ld32(s + kX) + 0xFFE00000);
            const u32 ry = c.random(at::kRandomY);
            c.run(0x440, 0x48E, 34);
            const u32 shown = ld32(ctx.r[15] + fr::kExplosion);
            // Biased to one side: from -48.0 to just under +16.0.
            st32(shown + kY, (ry & 0x003FFFFF) + ld32(s + kY) + 0xFFD00000);
            st32(shown + kZ, ld32(s + kZ));
            // The same offset as the gunship's script number, but written in the explosion's own
            // slot.
            st16(shown + kScriptNumber, 0x100);
        }
    }
    c.run(0x490, 0x4A4, 10);
    const u32 count = ld16(s + kBurning) + 1;
    st16(s + kBurning, count);
    // Counts 1 to 60 draw the wreck. The 61st call releases what the slot holds and converts it
    // instead, so the turret records are not used after their release.
    if (i32(exts16(count)) <= i32(kBurningFrames)) {
        c.run(0x4CA, 0x4D2, 4);
        return draw(c, s, ld32(s + kTurrets));
    }
    c.call(p_mnk::f_0601788A, at::kBurnRelease, s);
    c.run(0x4A6, 0x4B0, 5);
    c.call(p_mnk::f_06007EC8, at::kBecome, kSizedExplosion, s);
    c.run(0x4B2, 0x4C8, 10);
    // Written after the conversion call, on the slot that is now the explosion.
    st16(s + kSecondScale, 0x300);
    st16(s + kHeading, 0);
    leave(c);
}
} // namespace

void f_060E48D4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E48D4);
    c.run(0x00, 0x7A, 62);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= fr::kBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 f = ctx.r[15];
    // Refilled on every call because the frame does not outlast it; sizes are in bytes, so 18 is
    // nine words.
    copy_table(f + fr::kCountdowns, kCountdownTable, 18);
    copy_table(f + fr::kReloads, kReloadTable, 16);
    copy_table(f + fr::kShotWords, kShotWordTable, 16);
    copy_table(f + fr::kLeftShots, kLeftShots, 24);
    copy_table(f + fr::kRightShots, kRightShots, 24);
    copy_table(f + fr::kHitBlock, kHitBlock, 8);
    switch (ld8(s + kPhase)) {
    case 0:
        return start(c, s);
    case 1:
        return flight(c, s);
    case 2:
        return burning(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o

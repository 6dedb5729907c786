// The twin-drive enemy: a gun on a body driven by two side speeds, with four
// parts hung from the body. It sets itself up on a straight course or a
// movement script, turns its gun toward a player and fires volleys, and once
// shot down lives on as a wreck that leaves trails until its timer runs out
// or it is shot again, when a main-program handler picked at random takes
// the slot over.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Runs one enemy slot per call, choosing by its phase byte: 0 sets up, 1 fights, 2 arms the wreck
// and 3 counts it down. What must last between calls lives in the slot and its run of seven child
// records, which set_up reserves and the later phases rely on; the stack frame holds only tables
// and loop state. Combat and wreck both finish in tail, which decides whether the enemy has left
// the stage. The phase functions report their outcome as an End, and f_060E4238 alone turns
// End::free into a cleared kind byte.
Routine r_060E4238{module, 0x060E4238, f_060E4238, 879};

namespace {
// The set-up loop keeps its record offset, counter and table pointer at 0, 4 and 8. The copied
// tables follow: 16 bytes at 12, 16 at 28 and 24 at 44, which ends exactly at 68.
constexpr u32 kFrameBytes = 68;
constexpr u32 kPartOffsets = 12; // frame tables
constexpr u32 kWreckSpawns = 28;
constexpr u32 kVolleyList = 44;

// Slot fields.
constexpr u32 kKind = 0x00;
constexpr u32 kPhase = 0x02;
// The gun's record lies inside the slot from here and shares the child records' layout: kColour at
// 0x18 less 0x10 is 8, and kScale at 0x62 less 0x10 is 82, matching the record fields below.
constexpr u32 kGun = 0x10;
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocity = 0x40;
constexpr u32 kSpeed = 0x58;
constexpr u32 kGunHold = 0x5A;
constexpr u32 kGunHeading = 0x5C;
constexpr u32 kHeading = 0x5E;
constexpr u32 kScale = 0x62;
constexpr u32 kSavedColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kSpawnParameter = 0x70;
constexpr u32 kSettled = 0x72;
constexpr u32 kDriveMode = 0x74;
constexpr u32 kModeCounter = 0x7A;
constexpr u32 kWreckTimer = 0x7E;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kShotTimer = 0x96;
constexpr u32 kShotInterval = 0x97;
constexpr u32 kDamage = 0x98;
constexpr u32 kHitFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kHitTest = 0x9E;
constexpr u32 kLinked = 0xA0;
constexpr u32 kRecordRun = 0xBC;
// Record fields.
constexpr u32 kRecordScale = 82;
constexpr u32 kRecordColour = 8;
constexpr u32 kRecordSavedColour = 86;

constexpr u32 kKindByte = 0xE0;
constexpr u32 kGraphicsData = 0x060F1748;
constexpr u32 kShotIntervals = 0x060ECDC8;
constexpr u32 kCombatHitPoints = 0x060ECE10;
constexpr u32 kWreckHitPoints = 0x060ECE30;
constexpr u32 kHitBlock = 0x060ECD80;
constexpr u32 kWreckScript = 0x060ECF9C;
constexpr u32 kHandOverTable = 0x06079E74;
constexpr u32 kScriptStart = 0x0604267C;
constexpr u32 kTrailHandler = 0x0602EE38;
constexpr u32 kHoldFire = 0x4000;
constexpr u32 kCarried = 0x0080;
constexpr u32 kDestroyed = 0xFFFFFFFF;

namespace at {
constexpr u32 kReserve = 0x060E42CA;
constexpr u32 kLink = 0x060E42DA;
constexpr u32 kLook[3] = {0x060E4396, 0x060E43A0, 0x060E43AA};
constexpr u32 kWreckRandom = 0x060E43F0;
constexpr u32 kClear = 0x060E4402;
constexpr u32 kAim = 0x060E4428;
constexpr u32 kStraight = 0x060E445E;
constexpr u32 kFacing = 0x060E4468;
constexpr u32 kStraightRandom = 0x060E4476;
constexpr u32 kScript = 0x060E44B4;
constexpr u32 kScriptRandom = 0x060E44B8;
constexpr u32 kProject = 0x060E4514;
constexpr u32 kPart[2] = {0x060E4530, 0x060E4588};
constexpr u32 kPartX[2] = {0x060E4544, 0x060E459C};
constexpr u32 kPartY[2] = {0x060E455E, 0x060E45B6};
constexpr u32 kHit = 0x060E4614;
constexpr u32 kWreckShots = 0x060E4622;
constexpr u32 kScore = 0x060E462A;
constexpr u32 kWreckSpawn = 0x060E463A;
constexpr u32 kGunAim = 0x060E4668;
constexpr u32 kGunTurn = 0x060E467E;
constexpr u32 kAlign = 0x060E471C;
constexpr u32 kRange = 0x060E472E;
constexpr u32 kVolley = 0x060E475A;
constexpr u32 kDrive = 0x060E4768;
constexpr u32 kMove = 0x060E477C;
constexpr u32 kPlace[3] = {0x060E4786, 0x060E4790, 0x060E479A};
constexpr u32 kParts = 0x060E479E;
constexpr u32 kCarriedPlace[3] = {0x060E47AC, 0x060E47B6, 0x060E47C0};
constexpr u32 kQueue[3] = {0x060E47CC, 0x060E47D6, 0x060E47E0};
constexpr u32 kGunQueue = 0x060E47F2;
constexpr u32 kTrail = 0x060E4878;
constexpr u32 kWreckHit = 0x060E489C;
constexpr u32 kSecondScore = 0x060E48A8;
constexpr u32 kHandOverScript = 0x060E48B2;
constexpr u32 kHandOverRandom = 0x060E48BC;
constexpr u32 kHandOver = 0x060E48CA;
constexpr u32 kWreckDrive = 0x060E4908;
constexpr u32 kWreckMove = 0x060E490E;
constexpr u32 kWreckPlace[3] = {0x060E4918, 0x060E4922, 0x060E492C};
constexpr u32 kWreckParts = 0x060E4930;
constexpr u32 kWreckProject = 0x060E4938;
constexpr u32 kWreckQueue[3] = {0x060E4944, 0x060E494E, 0x060E4958};
constexpr u32 kDepthColour = 0x060E496C;
constexpr u32 kOutside = 0x060E49FA;
constexpr u32 kRelease = 0x060E4A04;
constexpr u32 kFallRelease = 0x060E4A1E;
} // namespace at

// How a phase leaves: through the exit, or the free-slot exit first.
enum class End { exit, free };

struct Twin {
    const OverlayCode& c;
    u32 s, frame;
    u32 jsr(u32 address) const { return address - c.base; }
    // Valid once set_up has reserved the run; k goes from 0 to 6.
    u32 record(u32 k) const { return ld32(s + kRecordRun) + kChildRecordSize * k; }
    u32 random(u32 address) const { return c.call(p_mnk::f_0605B91E, jsr(address)); }
};

u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}

void start(const Twin& t) {
    const OverlayCode& c = t.c;
    const u32 s = t.s;
    if (ld16(s + kDriveMode) & 0x40) {
        const u32 x = ld32(s + kX), y = ld32(s + kY);
        // In 16.16 these are -112.0 and 112.0. The course is aimed at x zero on the opposite side
        // of y zero, so the enemy crosses the middle rather than turning back.
        const u32 target = i32(y) >= 0 ? 0xFF900000 : 0x00700000;
        const u32 aim = c.call(p_mnk::f_060355B8, t.jsr(at::kAim), 0 - x, target - y);
        // Bits 8 to 11 of the spawn parameter choose the speed: 0x0340 gives 3, so (3 + 1) * 64 =
        // 256. Adding one keeps the range at 64 to 1024, never zero.
        st16(s + kSpeed, ((u32(i32(lds16(s + kSpawnParameter)) >> 8) & 15) + 1) * 64);
        c.call(p_mnk::f_06045F14, t.jsr(at::kStraight), s + kVelocity, aim << 8, lds16(s + kSpeed));
        st16(s + kHeading,
             c.call(p_mnk::f_060355B8, t.jsr(at::kFacing), ld32(s + kVelocity), ld32(s + kVelocity + 4))
                 << 8);
        st32(s + kZ, 0);
        st8(s + kShotTimer, 32 + (t.random(at::kStraightRandom) & 31));
    } else {
        c.call(p_mnk::f_06034380, t.jsr(at::kScript), s, kScriptStart);
        st8(s + kShotTimer, t.random(at::kScriptRandom) & 31);
    }
}

End set_up(const Twin& t) {
    const OverlayCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    // Seven records cover 0 to 2 for the body and 3 to 6 for the hung parts. Either failure leaves
    // before the enemy is counted as having appeared.
    if (c.call(p_mnk::f_06017716, t.jsr(at::kReserve), s, 7) == 0) return End::free;
    if (c.call(p_mnk::f_06015654, t.jsr(at::kLink), s, 4) == 0xFFFFFFFF) return End::free;
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 19);
    st8(s + kSize, 24);
    st32(s + kGraphics, kGraphicsData);
    st16(s + kSavedColour, 0x2100);
    st16(s + kColour, 0x2100);
    st16(s + kHitTest, 0x1000);
    st8(s + kDamage, 0);
    // The same bit is kept in the drive mode below. If it is the only one set there, the mode
    // equals kCarried, and combat skips both the move call and the parts routine.
    if (ld16(s + kSpawnParameter) & 0x80) {
        st8(s + kScoreFlags, 0);
        st8(s + kHitMask, 0);
    } else {
        st8(s + kHitMask, 0x85);
        st8(s + kScoreFlags, 0x20);
    }
    st16(s + kHitShape, 1);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + kRecordScale, 0x0180);
    st16(s + kScale, 0x0180);
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_060448FC, t.jsr(at::kLook[k]), s, k, kGraphicsData);
    const u32 progress = ld32(p_mnk::kGameProgress);
    st8(s + kShotInterval, ld8(kShotIntervals + (progress >> 5)));
    st16(s + kGunHold, 0);
    // One halfword per 16 steps of progress: 96 >> 4 is entry 6, at byte 12. The wreck table
    // starts 32 bytes later, so progress up to 255 stays within this one's 16 entries.
    st16(s + kHitPoints, ld16(kCombatHitPoints + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    st16(t.record(2) + child_record::kPattern, 51);
    // Must be stored before start, which reads bit 0x40 here to choose between straight course and
    // script.
    st16(s + kDriveMode, ld16(s + kSpawnParameter) & 0xFF);
    st16(s + kModeCounter, 0);
    st16(s + kWreckTimer, 32 + (t.random(at::kWreckRandom) & 15));
    c.call(p_mnk::f_0604432E, t.jsr(at::kClear), s, 0);
    start(t);
    st16(s + kSettled, ld16(s + kHeading));
    const u32 heading = ld16(s + kHeading);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + 76, heading);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + child_record::kAngle, heading + 0x8000);
    // Offset 72 of records 0 and 1 holds the two side speeds that f_060E4A5C reads for the parts;
    // both sides start equal.
    st16(t.record(1) + 72, ld16(s + kSpeed));
    st16(t.record(0) + 72, ld16(s + kSpeed));
    c.call(p_mnk::f_0600C1F4, t.jsr(at::kProject), s + kGun);

    st16(t.frame + 4, 3);
    st32(t.frame + 0, 3 * kChildRecordSize);
    st32(t.frame + 8, t.frame + kPartOffsets);
    for (u32 k = 3; k < 7; k++) {
        // Four parts go twice through a pair of call sites, so the pass alternates 0, 1, 0, 1.
        // Each step advances one record and 4 table bytes, a signed halfword for each of two axes,
        // which uses up the 16-byte table.
        const u32 pass = (k - 3) & 1;
        const u32 entry = ld32(t.frame + 8);
        const u32 rec = ld32(s + kRecordRun) + ld32(t.frame + 0);
        c.call(p_mnk::f_060488A2, t.jsr(at::kPart[pass]), rec, 192, 2);
        push(ctx, rec);
        st32(rec + 60, c.call(p_mnk::f_0605B2F4, t.jsr(at::kPartX[pass]), lds16(entry)));
        st32(rec + 64, c.call(p_mnk::f_0605B2F4, t.jsr(at::kPartY[pass]), lds16(entry + 2)));
        ctx.r[15] += 4;
        st32(rec + 68, 0);
        st32(t.frame + 8, entry + 4);
        st32(t.frame + 0, ld32(t.frame + 0) + kChildRecordSize);
        st16(t.frame + 4, k + 1);
        if (pass == 1 && k + 1 < 7) branch_poll(ctx, c.tm);
    }
    st8(s + kDamage, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::exit;
}

// Bit 15 by depth for the gun and records 0-2; bit 13 cleared once nearer
// than -256.0; and the two ways the enemy leaves the stage.
End tail(const Twin& t) {
    const OverlayCode& c = t.c;
    const u32 s = t.s;
    c.call(p_mnk::f_06044768, t.jsr(at::kDepthColour), s, 0, 3);
    if (i32(ld32(s + kZ)) > i32(0xFF000000)) {
        // Saved colours are masked along with the live ones, so copying a saved colour back can't
        // restore bit 13: 0x2100 becomes 0x0100. Records 3 to 6 get the same treatment in
        // f_060E4A5C.
        st16(s + kColour, ld16(s + kColour) & 0xDFFF);
        st16(s + kSavedColour, ld16(s + kSavedColour) & 0xDFFF);
        for (u32 k = 0; k < 3; k++) {
            st16(t.record(k) + kRecordColour, ld16(t.record(k) + kRecordColour) & 0xDFFF);
            st16(t.record(k) + kRecordSavedColour, ld16(t.record(k) + kRecordSavedColour) & 0xDFFF);
        }
    }
    const i32 mode = i32(lds16(s + kDriveMode));
    // set_up stores only the low byte of the spawn parameter, so a mode of 256 or more comes from
    // a later write. A straight course, mode 64 exactly, instead ends once y passes 256.0.
    if (mode >= 256 && c.call(p_mnk::f_0604ED24, t.jsr(at::kOutside), s) == 0xFFFFFFFF) {
        c.call(p_mnk::f_0601788A, t.jsr(at::kRelease), s);
        return End::free;
    }
    if (mode == 64 && i32(ld32(s + kY)) > 0x01000000) {
        c.call(p_mnk::f_0601788A, t.jsr(at::kFallRelease), s);
        return End::free;
    }
    return End::exit;
}

bool may_fire(const Twin& t, u32 aim) {
    const OverlayCode& c = t.c;
    const u32 s = t.s;
    if (ld16(s + kSpawnParameter) & kHoldFire) return false;
    if (i32(magnitude(ld32(s + kZ))) >= 0x20000) return false;
    const u32 timer = ld8(s + kShotTimer);
    // The timer runs only while the checks above pass. From 3 it refuses at 2 and 1 and goes on at
    // 0 in the third call. It then stays at 0, so a volley held back by the checks below goes out
    // as soon as they pass.
    if (timer != 0) {
        st8(s + kShotTimer, timer - 1);
        if (u8(timer - 1) != 0) return false;
    }
    if (i32(c.call(p_mnk::f_06056D1C, t.jsr(at::kAlign), aim - lds16(s + kGunHeading))) >= 0x2000)
        return false;
    if (c.call(p_mnk::f_06045E40, t.jsr(at::kRange), s + kGun, 0x00700000, 0) != 1) return false;
    // Both position limits are 16.16: depth must be less than 2.0 from zero, and y no greater than
    // -30.0.
    return i32(ld32(s + kY)) <= i32(0xFFE20000);
}

End combat(const Twin& t) {
    const OverlayCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    if (c.call(p_mnk::f_06027D42, t.jsr(at::kHit), s, kHitBlock) == kDestroyed) {
        c.call(p_mnk::f_060464A8, t.jsr(at::kWreckShots), s + kGun, 3);
        c.call(p_mnk::f_0602A246, t.jsr(at::kScore), s, 3000);
        const u32 spawn =
            c.call(p_mnk::f_06031F9E, t.jsr(at::kWreckSpawn), s + kGun, t.frame + kWreckSpawns, 320, 64);
        if (spawn != 0) {
            st16(spawn + kSavedColour, 0x2100);
            st16(spawn + kColour, 0x2100);
            st32(spawn + kLinked, ld32(s + kLinked));
        }
        st16(s + kPattern, 51);
        st16(s + kColour, ld16(s + kSavedColour));
        // The slot stays in use as the wreck. Returning here skips this call's drive, move and
        // queue steps; phase 2 takes over on the next.
        st8(s + kPhase, 2);
        return End::exit;
    }
    const u32 aim = exts16(c.call(p_mnk::f_06031B90, t.jsr(at::kGunAim), s + kGun));
    if (ld16(s + kGunHold) == 0)
        st16(s + kGunHeading,
             c.call(p_mnk::f_06031D96, t.jsr(at::kGunTurn), lds16(s + kGunHeading), aim, 512));
    // Rounds the heading to one of 32 directions of 0x800 each, with 0x400 as the half step and
    // 0x8000 as a half turn. Heading 0 gives 0x8400 >> 11 = 16, so pattern 26; the range is 10 to
    // 41.
    st16(s + kPattern, (((lds16(s + kGunHeading) + 0x8400) >> 11) & 31) + 10);
    if (may_fire(t, aim)) {
        // The fifth argument goes on the stack and is dropped after the call. The angle is worked
        // back from the pattern, so shots follow the drawn direction: pattern 30 gives 20 * 0x800
        // - 0x8000 = 0x2000.
        push(ctx, 64);
        c.call(p_mnk::f_060324A4, t.jsr(at::kVolley), s, t.frame + kVolleyList,
               (lds16(s + kPattern) - 10) * 0x800 - 0x8000, 256);
        ctx.r[15] += 4;
        st8(s + kShotTimer, ld8(s + kShotInterval));
    }
    c.call(f_060E4C56, t.jsr(at::kDrive), s);
    if ((ld16(s + kDriveMode) & 0x0FFF) == kCarried) {
        for (u32 k = 0; k < 3; k++)
            c.call(p_mnk::f_06044C4E, t.jsr(at::kCarriedPlace[k]), s, k, 0, 0);
    } else {
        c.call(p_mnk::f_060163C2, t.jsr(at::kMove), s);
        for (u32 k = 0; k < 3; k++)
            c.call(p_mnk::f_06044C4E, t.jsr(at::kPlace[k]), s, k, 0, 0);
        c.call(f_060E4A5C, t.jsr(at::kParts), s);
    }
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_0600F03E, t.jsr(at::kQueue[k]), t.record(k));
    c.call(p_mnk::f_0600E6E6, t.jsr(at::kGunQueue), s + kGun);
    return tail(t);
}

End wreck_body(const Twin& t) {
    const OverlayCode& c = t.c;
    const u32 s = t.s;
    c.call(f_060E4C56, t.jsr(at::kWreckDrive), s);
    c.call(p_mnk::f_060163C2, t.jsr(at::kWreckMove), s);
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_06044C4E, t.jsr(at::kWreckPlace[k]), s, k, 0, 0);
    c.call(f_060E4A5C, t.jsr(at::kWreckParts), s);
    // Unlike combat, the wreck's gun goes through f_0600C1F4 and isn't passed to f_0600E6E6.
    c.call(p_mnk::f_0600C1F4, t.jsr(at::kWreckProject), s + kGun);
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_0600F03E, t.jsr(at::kWreckQueue[k]), t.record(k));
    return tail(t);
}

End wreck_start(const Twin& t) {
    // Fresh hit points must be in place before phase 3 starts testing hits. This phase lasts one
    // call and leaves the wreck timer alone.
    st16(t.s + kHitPoints, ld16(kWreckHitPoints + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    st8(t.s + kPhase, ld8(t.s + kPhase) + 1);
    return wreck_body(t);
}

End hand_over(const Twin& t) {
    const OverlayCode& c = t.c;
    const u32 s = t.s;
    c.call(p_mnk::f_0604940C, t.jsr(at::kHandOverScript), s, kWreckScript, 255);
    // Both ends of the wreck, timeout and second kill, pass through here, so the enemy is counted
    // as destroyed once, not when it is first shot down.
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    const u32 handler = ld32(kHandOverTable + 4 * (t.random(at::kHandOverRandom) & 15));
    c.call(p_mnk::f_06007EC8, t.jsr(at::kHandOver), handler, s);
    return End::exit;
}

End wreck_countdown(const Twin& t) {
    const OverlayCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    // A trail starts at each multiple of 8. The timer begins at 32 to 47, so a wreck that runs its
    // full time leaves four or five: from 40 they come at 40, 32, 24, 16 and 8.
    if ((ld16(s + kWreckTimer) & 7) == 0) {
        push(ctx, 64);
        push(ctx, 320);
        push(ctx, 0);
        // Pushed last, so this is the fifth argument: the heading turned by half, with its low 8
        // bits dropped. Heading 0x1234 gives 0xFFFF9234, then 0xFFFF9200.
        push(ctx, (lds16(s + kHeading) - 0x8000) & 0xFFFFFF00);
        const u32 trail = c.call(p_mnk::f_0603217A, t.jsr(at::kTrail), kTrailHandler, ld32(s + kX),
                                 ld32(s + kY), ld32(s + kZ));
        ctx.r[15] += 16;
        if (trail != 0) st16(trail + 0x58, 256);
    }
    const u32 left = ld16(s + kWreckTimer) - 1;
    st16(s + kWreckTimer, left);
    // Timeout is checked before the hit test, so a wreck whose timer ends on this call earns no
    // 8000 points.
    if (u16(left) == 0) return hand_over(t);
    if (c.call(p_mnk::f_06027D42, t.jsr(at::kWreckHit), s, kHitBlock) != kDestroyed) return wreck_body(t);
    c.call(p_mnk::f_0602A246, t.jsr(at::kSecondScore), s, 8000);
    return hand_over(t);
}
} // namespace

void f_060E4238(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4238);
    c.run(0x00, 0x36, 28);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    for (int i = 13; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Twin t{c, ctx.r[14], ctx.r[15]};
    copy_table(t.frame + kVolleyList, 0x060EA7A0, 24);
    copy_table(t.frame + kWreckSpawns, 0x060EA7B8, 16);
    copy_table(t.frame + kPartOffsets, 0x060EA7C8, 16);
    ctx.r[8] = 0x0605B91E;
    ctx.r[9] = 7;
    ctx.r[10] = 0x06044C4E;
    ctx.r[11] = 3;
    ctx.r[12] = 0x0600F03E;
    ctx.r[13] = 0;

    End end = End::exit;
    switch (ld8(t.s + kPhase)) {
    case 0:
        end = set_up(t);
        break;
    case 1:
        end = combat(t);
        break;
    case 2:
        end = wreck_start(t);
        break;
    case 3:
        end = wreck_countdown(t);
        break;
    default:
        break;
    }
    if (end == End::free) st8(t.s + kKind, 0);
    // The frame lies below the saved pr and registers, so it must be dropped before they are
    // popped.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b

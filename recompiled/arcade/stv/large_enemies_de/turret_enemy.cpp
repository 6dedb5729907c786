// The turret enemy: a body that follows its movement program or rides on
// its linked entry, a turret (record 0) that turns toward the nearer player
// and fires the frame's shot list, and copies of body and turret (records 1
// and 2) in player 1's view. The sub-state in bits 0-9 of state_word picks
// the body's motion, bits 12-13 its depth mode.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Runs the turret enemy with one handler. set_up obtains three run records and an entry, then
// chooses colours, timers and hit points. From then on frame goes through hits, the movement
// program, velocity, depth, the exit test, the turret with its fire, and drawing, in that order; a
// kill or an exit ends the call early. The methods communicate through the state word, whose low
// bits pick the motion while higher bits request a shot, allow aimed fire, set the depth mode or
// arm the exit test. The spawn word is just read here and selects variants.
Routine r_0603C21C{module, 0x0603C21C, f_0603C21C, 1166};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xCD, kRuns = 3, kEntryId = 4, kBodySize = 20, kDrawFlags = 0x00A0;
constexpr u32 kHitMask = 69, kScoreFlags = 0x20;
constexpr u32 kAttached = 0xFF;
constexpr u32 kAttachedColour = 0x21C0, kCycleColours[3] = {0x01C0, 0x0700, 0x0740};
constexpr u32 kEntryMarkColour = 0x2000;
constexpr u32 kAttachedDepth = 0x01000000; // 256.0
constexpr u32 kTurretStartAngle = 0x8000;
constexpr u32 kScore = 0x0640;
constexpr u32 kGone = 0xFFFFFFFF;

// state_word.
constexpr u32 kSubState = 0x03FF, kStepFlag = 0x0400, kShotRequest = 0x0800;
constexpr u32 kDepthMode = 0x3000, kAimedFire = 0x4000, kExitTest = 0x8000;
// The exit-test bit together with sub-state 0x200, so a departing body is checked for having left.
constexpr u32 kDeparture = 0x8200;
// spawn_word.
constexpr u32 kFastDepth = 0x0100, kDepthFromArgument = 0x0200, kHeadingBySide = 0x0400;
constexpr u32 kKillFlag = 0x0200; // of game_flags

constexpr u32 kApproachFrames = 210;
constexpr u32 kApproachBase = 0xFF580000; // -168.0
// In 16.16 fixed point these are about 0.01, 0.2, 0.03 and 0.1.
constexpr u32 kSideSpeed = 0x028F, kRise = 0x3333, kSink = 0x07AE, kKeepStep = 0x1999;
// With 0x10000 to a full turn, the turn step is 1/128 of a turn and the cone an eighth of a turn
// to either side.
constexpr u32 kTurnStep = 0x0200, kAimCone = 0x2000, kShotDepth = 0x20000;
constexpr u32 kShotFirstSlot = 0x0100, kShotSlots = 64;
constexpr u32 kChildWord = 0x0800;

// The copy starts 4 bytes into the frame, matching the area + 4 that turret_and_fire passes on as
// the shot list.
void copy_shot_list(u32 frame) {
    for (u32 k = 0; k < kTurretShotListBytes; k += 4)
        st32(frame + 4 + k, ld32(kTurretShotList + k));
}

struct Turret : Caller {
    u32 obj, area;

    u32 at(u32 offset) const { return r_0603C21C.address + offset; }
    u32 record(u32 i) const { return ld32(obj + slot::kRun) + kRunRecordSize * i; }
    u32 state() const { return ld16(obj + turret::kState); }
    void set_state(u32 v) const { st16(obj + turret::kState, v); }
    u32 spawn_word() const { return ld16(obj + slot::kSpawnFlags); }
    u32 argument() const { return exts16(ld16(obj + turret::kSpawnArgument)); }
    u32 call3(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 ret) const {
        ctx.r[6] = r6;
        return call2(fn, r4, r5, ret);
    }
    // Four arguments go in r4 to r7, as the SH calling convention has it. A fifth goes on the
    // stack: the caller pushes it beforehand and adds 4 to r15 afterwards.
    u32 call4(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 r7, u32 ret) const {
        ctx.r[7] = r7;
        return call3(fn, r4, r5, r6, ret);
    }
    u32 limit(u32 v, u32 m, u32 ret) const { return call2(f_06027B34, v, m, ret); }
    void place_turret(u32 ret) const { call4(f_0604105C, obj, 0, 0, 0, ret); }

    void set_up() {
        // If the records or the entry cannot be had, the kind is cleared and nothing else is set
        // up. The second request is not made when the first fails.
        if (call2(f_0601562A, obj, kRuns, at(0x2E)) == 0 || call2(f_060136A4, obj, kEntryId, at(0x3E)) == kGone) {
            st8(obj + slot::kKind, 0);
            return;
        }
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawFlags);
        st16(obj + slot::kPattern, 1);
        st8(obj + slot::kSize, kBodySize);
        st32(obj + slot::kPatternTable, kBodyPieceTable);
        st8(obj + slot::kHit, kHitMask);
        st8(obj + slot::kCredit, kScoreFlags);
        st16(obj + turret::kHitBox, 1);
        st8(obj + turret::kFlash, 0);
        st8(obj + turret::kMultiplier, 0);
        // An attached body gets a fixed colour and a depth offset, and leaves the colour cycle and
        // the count of enemies appeared alone.
        if ((spawn_word() & 0xFF) == kAttached) {
            st16(obj + slot::kBaseColour, kAttachedColour);
            st16(obj + slot::kColour, kAttachedColour);
            call2(f_060407FA, obj, 0, at(0xB2));
            st32(obj + slot::kOffsetZ, kAttachedDepth);
            call2(f_06013728, obj, 0, at(0xBE));
        } else {
            call2(f_06030BDC, obj, kApproachDescriptor, at(0xD0));
            const u32 n = exts16(ld16(kColourCycleCount));
            for (u32 i = 0; i < 3; i++) {
                ctx.r[1] = n;
                ctx.r[0] = 3;
                // The colour follows the count modulo 3: a count of 4 leaves 1 and gives 0x0700.
                // The division is done again on each pass.
                if (call_fn(ctx, tm, f_060531F4, at(0xE0 + 0x14 * i)) == i) {
                    st16(obj + slot::kColour, kCycleColours[i]);
                    st16(obj + slot::kBaseColour, kCycleColours[i]);
                }
            }
            st16(kColourCycleCount, n + 1);
            call2(f_060407FA, obj, 0, at(0x136));
            st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        }
        // Has to follow both branches, since each of them sets the colour. The mark goes into the
        // current colour and not into the base colour.
        if (ld16(ld32(kLinkedEntryPointer) + kReferenceMode) == 1)
            st16(obj + slot::kColour, ld16(obj + slot::kColour) | kEntryMarkColour);
        st16(obj + turret::kHold, 0);
        st16(record(0) + rec::kAngle, kTurretStartAngle);
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0x172));
        call3(f_06040DC8, obj, 0, kTurretPieceTable, at(0x17E));
        call2(f_0604083C, obj, 1, at(0x188));
        // Record 2 is given the table that record 0 holds, so the turret and its copy draw on the
        // same pieces.
        call2(f_06040832, record(2), ld32(record(0) + rec::kPatternTable), at(0x19A));
        // The low byte of the spawn word becomes the first sub-state, with the higher bits clear:
        // 16 begins an approach, 0xFF rides on the linked entry.
        set_state(spawn_word() & 0xFF);
        st16(obj + turret::kAnimPhase, 0);
        st16(obj + turret::kChildCounter, random(at(0x1B0)) & 3);
        st16(obj + turret::kApproachTimer, 0);
        // A random start from 0 to 31 spreads out the first shots of turrets made together.
        st8(obj + turret::kFireTimer, random(at(0x1C0)) & 31);
        const u32 g = ld32(kGameProgress);
        // Reload changes every 32 units of progress and hit points every 16: at progress 0x50 they
        // come from entries 2 and 5.
        st8(obj + turret::kFireReload, ld8(kFireReloadTable + (g >> 5)));
        st16(obj + turret::kHitPoints, ld16(kTurretHitPoints + 2 * (g >> 4)));
        place_turret(at(0x1EC));
        st16(obj + turret::kWord9E, 0x0200);
        st8(obj + turret::kByte98, 1);
        st8(obj + slot::kPhase, 1);
    }

    void die() const {
        call2(f_06026F26, obj, kScore, at(0x222));
        const u32 player = ld32(kLinkedEntryPointer);
        // The linked entry's step is taken out of the velocity before the object is handed on to
        // the wreck call.
        st32(obj + slot::kVelocityX, ld32(obj + slot::kVelocityX) - ld32(player + display_text::linked::kStepX));
        st32(obj + slot::kVelocityY, ld32(obj + slot::kVelocityY) - ld32(player + display_text::linked::kStepY));
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        ctx.r[6] = 0;
        call2(f_060458D8, obj, kTurretWreck, at(0x25A));
        // The low three random bits choose one of eight end handlers.
        const u32 handler = ld32(kRandomEndHandlers + 4 * (random(at(0x262)) & 7));
        call2(f_06005F68, handler, obj, at(0x26E));
    }

    // The signed distance of the body's screen y from the nearer player's
    // word: the player is asked for once for the sign and once for the value.
    u32 screen_distance() const {
        auto word = [&](u32 p) { return exts16(ld16(kPlayerScreenWords + 4 * p)); };
        const u32 y = exts16(ld16(obj + slot::kScreenY));
        // When both calls name the same player the result is not negative: y 100 against 130 gives
        // 30, and so does 130 against 100.
        const bool below = i32(y - word(call2(f_0602E804, obj + slot::kRecord, 0, at(0x3A6)))) >= 0;
        const u32 w = word(call2(f_0602E804, obj + slot::kRecord, 0, at(0x3C2)));
        return below ? y - w : w - y;
    }

    // Sets the velocity for the current sub-state. Adding 0x100 marks a one-time step as done: 7
    // becomes 0x107, which no case matches, while 16 becomes 0x110, the approach itself.
    void motion() const {
        const u32 x = ld32(obj + slot::kX);
        const bool positive = i32(x) >= 0;
        auto vx = [&] { return ld32(obj + slot::kVelocityX); };
        auto vy = [&] { return ld32(obj + slot::kVelocityY); };
        auto set_vx = [&](u32 v) { st32(obj + slot::kVelocityX, v); };
        auto set_vy = [&](u32 v) { st32(obj + slot::kVelocityY, v); };
        switch (state() & kSubState) {
        case 7:
        case 8:
            // Nothing happens here until the step flag appears in the state word.
            if ((state() & kStepFlag) == 0) break;
            if ((spawn_word() & kHeadingBySide) != 0)
                st16(obj + slot::kDirection, positive ? 0x9C00 : 0x6400);
            else
                set_state(state() | kDepthMode);
            set_state(state() + 0x100);
            break;
        case 16: {
            // The argument packs the target: 0x4060 means x 64.0, on whichever side the body is
            // now, and y 96.0 - 168.0 = -72.0.
            const u32 a = argument();
            const u32 tx = ((a >> 8) & 0xFF) << 16;
            st32(obj + slot::kOffsetX, positive ? tx : 0u - tx);
            st32(obj + slot::kOffsetY, ((a & 0xFF) << 16) + kApproachBase);
            st16(obj + turret::kApproachTimer, kApproachFrames);
            set_state(state() + 0x100);
            break;
        }
        case 0x110:
            // A 32nd of the remaining way, so the body slows as it gets near: 64.0 left gives 2.0.
            // The shift works on a signed value to keep the direction.
            set_vx(u32(i32(ld32(obj + slot::kOffsetX) - x) >> 5));
            set_vy(u32(i32(ld32(obj + slot::kOffsetY) - ld32(obj + slot::kY)) >> 5));
            // The 210 counts run down only while the vertical speed is below 0.5, which means less
            // than about 16.0 left to go in y.
            if (magnitude(vy()) < 0x8000) {
                const u32 timer = (ld16(obj + turret::kApproachTimer) - 1) & 0xFFFF;
                st16(obj + turret::kApproachTimer, timer);
                // Replaces the whole word, so the depth mode, aimed fire and a pending shot
                // request are dropped as well.
                if (timer == 0) set_state(kDeparture);
            }
            break;
        case 0x200:
            // Speeds up away from x = 0 on the body's own side, with limits of 2.5 in x and 3.0 in
            // y.
            set_vx(positive ? vx() + kSideSpeed : vx() - kSideSpeed);
            set_vx(limit(vx(), 0x28000, at(0x30A)));
            set_vy(vy() - kRise);
            set_vy(limit(vy(), 0x30000, at(0x31E)));
            break;
        case kAttached:
            set_vy((random(at(0x32C)) & 1) == 0 ? vy() + 6 : vy() - 6);
            set_vx(limit(vx(), 0x10000, at(0x344)));
            call2(f_06013728, obj, 0, at(0x34C));
            break;
        case 0x100: {
            const u32 aim = call2(f_0602E6AC, obj + slot::kRecord, 0, at(0x35A));
            // aim is the stack argument of f_06041CAC. It stays there during the distance call and
            // is dropped once f_06041CAC returns.
            push(ctx, aim);
            const u32 distance = call_fn(ctx, tm, f_0604A47C, at(0x364));
            call4(f_06041CAC, obj + slot::kRecord, distance, argument(), kKeepStep, at(0x376));
            ctx.r[15] += 4;
            set_vx(limit(vx(), 0x20000, at(0x388)));
            // Farther from the player than the argument, the y velocity rises by about 0.01;
            // otherwise it falls by about 0.03.
            set_vy(i32(screen_distance()) > i32(argument()) ? vy() + kSideSpeed : vy() - kSink);
            set_vy(limit(vy(), 0x10000, at(0x3F4)));
            break;
        }
        default:
            break;
        }
    }

    // Picks a z to head for and a step to get there; depth mode 0 leaves z alone. The step is 2.0
    // unless the fast bit is set, which adds the scroll speed to 4.0 in mode 0x1000 and to 2.0 in
    // mode 0x2000. Mode 0x3000 ignores that bit.
    void depth() const {
        const u32 entry_z = ld32(ld32(obj + display_text::placed::kLink) + display_text::linked::kZ);
        const u32 k = magnitude(ld32(kDepthScrollSpeed));
        const bool fast = (spawn_word() & kFastDepth) != 0;
        u32 target, step = 0x20000;
        switch (state() & kDepthMode) {
        case 0x1000:
            target = 0;
            if (fast) step = k + 0x40000;
            break;
        case 0x2000:
            target = entry_z;
            if (fast) step = k + 0x20000;
            break;
        case 0x3000:
            target = (spawn_word() & kDepthFromArgument) != 0
                         ? enemies_bc::to_fixed(ctx, tm, argument(), at(0x47A))
                         : 0u - ld32(ld32(obj + display_text::placed::kLink) + display_text::linked::kZ);
            break;
        default:
            return;
        }
        call3(f_060415EC, obj + slot::kZ, target, step, at(0x4A0));
    }

    void turret_and_fire() const {
        const u32 description = ld32(kFragmentTemplates);
        // The description is passed by value on the stack, so it is copied there word by word and
        // the space is given back right after the call.
        ctx.r[15] -= kChildDescriptionBytes;
        for (u32 k = 0; k < kChildDescriptionBytes; k += 4)
            st32(ctx.r[15] + k, ld32(description + k));
        ctx.r[6] = obj + turret::kChildCounter;
        call2(f_06044F0A, obj, kChildWord, at(0x52A));
        ctx.r[15] += kChildDescriptionBytes;

        const u32 turret = record(0);
        u32 aim = 0;
        // While held, the turret keeps its angle and pattern, but it is still placed on the body
        // below.
        if (ld16(obj + turret::kHold) == 0) {
            aim = call2(f_0602E6AC, turret, 0, at(0x542));
            const u32 angle = call3(f_0602E8B2, exts16(ld16(turret + rec::kAngle)), aim, kTurnStep, at(0x552));
            st16(turret + rec::kAngle, angle);
            st16(turret + rec::kPattern, angle_pattern(angle));
        }
        place_turret(at(0x584));

        // A shot request skips the timer and the cone but not the range and depth gate. Without
        // one, aimed fire must be on and the exit test off, so a departing body does not open fire
        // by itself.
        bool shot = (state() & kShotRequest) != 0;
        if (!shot && (state() & (kAimedFire | kExitTest)) == kAimedFire) {
            // Once the timer reaches 0 it stays there, and the cone is tested on each call until a
            // shot goes out.
            const u32 timer = ld8(obj + turret::kFireTimer);
            if (timer != 0)
                st8(obj + turret::kFireTimer, timer - 1);
            else
                shot = magnitude(aim - exts16(ld16(turret + rec::kAngle))) < kAimCone;
        }
        // If this gate fails, neither the timer nor the request is touched, so the shot can be
        // tried again on the next call.
        if (shot) {
            const u32 m = exts16(ld16(kFireRangeTable + 2 * (ld32(kGameProgress) >> 5)));
            const u32 range = enemies_bc::to_fixed(ctx, tm, m, at(0x5F2));
            shot = call3(f_0604230C, obj + slot::kRecord, range, 0, at(0x600)) == 1 &&
                   magnitude(ld32(obj + slot::kZ)) < kShotDepth;
        }
        if (shot) {
            push(ctx, kShotSlots);
            // Patterns count from 1 and stand 0x800 apart in angle: pattern 9 gives 8 << 11 =
            // 0x4000. The angle passed thus comes from the pattern shown, not from the finer
            // turret angle.
            call4(f_0602EFC0, obj, area + 4, (exts16(ld16(turret + rec::kPattern)) - 1) << 11, kShotFirstSlot, at(0x636));
            ctx.r[15] += 4;
            // The reload value plus 0 to 15, so the gaps between shots vary.
            st8(obj + turret::kFireTimer, (random(at(0x644)) & 15) + ld8(obj + turret::kFireReload));
            // The mask clears the shot request and the step flag together.
            set_state(state() & 0xF3FF);
        }
        // The second argument is 64 when the turret is ready and larger while the timer runs.
        // Patterns start at 1, hence the + 1 below.
        const u32 f = call3(f_0602E5AE, obj + turret::kAnimPhase, ld8(obj + turret::kFireTimer) + 64, 8, at(0x672));
        st16(obj + slot::kPattern, f + 1);
    }

    void draw() const {
        call4(f_06040904, obj, 0x8001, 2, 3, at(0x68E));
        push(ctx, 3);
        call4(f_06040A34, obj, 0x8002, exts16(ld16(record(0) + rec::kPattern)), 2, at(0x6AA));
        ctx.r[15] += 4;
        // An attached body leaves out the calls for the two copies.
        if ((state() & 0xFF) != kAttached) {
            call2(f_0600E352, record(1), 0, at(0x6C6));
            call2(f_0600E352, record(2), 0, at(0x6D6));
        }
        call2(f_0600E352, obj + slot::kRecord, 0, at(0x6E2));
        call2(f_0600E352, record(0), 0, at(0x6EE));
        call3(f_06040C34, obj, 0, 1, at(0x6FC));
    }

    void frame() {
        const u32 hit = call2(f_06024826, obj, kTurretHits, at(0x20C));
        // The kill flag takes the same path as a fatal hit, score included, and the turret is
        // neither moved nor drawn again in this call.
        if (hit == kGone || (ld16(kGameFlags) & kKillFlag) != 0) {
            die();
            return;
        }
        call2(f_06030D30, obj, 0, at(0x27C));
        motion();
        depth();
        call2(f_06014412, obj, 0, at(0x4AA));
        // The test waits for its bit, so a body still on its way in is not removed for being
        // outside.
        if ((state() & kExitTest) != 0 && call2(f_0604AF08, obj, 0, at(0x4BC)) == kGone) {
            call2(f_06015792, obj, 0, at(0x4C6));
            st8(obj + slot::kKind, 0);
            return;
        }
        turret_and_fire();
        draw();
    }
};
} // namespace

void f_0603C21C(SH2Context& ctx) {
    large_enemies_de::run_handler<Turret>(ctx, r_0603C21C, 40, copy_shot_list);
}

} // namespace p_stv

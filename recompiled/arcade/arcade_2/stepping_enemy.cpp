// The stepping enemy of stage 3: tied to linked entry 4, it moves along y
// only, one step of its table each time its 16-pattern animation changes
// pattern, and decides its speed, partly at random, at the two rest patterns.
// A launch sprite rides 18.0 above it and sends out two part groups, toward
// and away from the nearer player, at the fifth pattern of its animation.
// Destroyed it scores 3000 and its slot goes on under one of the main
// program's destruction handlers.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Drives the enemy through three phases: set-up, entering until the on-screen test passes, and the
// active phase. While active, the step animation decides when the enemy moves, and decide()
// changes speed and direction only at rest patterns 1 and 9; the launcher above it runs on its own
// countdown and animation. The motion table and the two part lists are copied to the stack frame
// on every call. Each path must end in leave() exactly once, directly or through free_slot(),
// because that is where the frame is released and the registers restored.
Routine r_060E6C10{module, 0x060E6C10, f_060E6C10, 800};

namespace {
using namespace part;

constexpr u32 kEnemyKind = 0xD6, kEnemyColour = 0x0780, kBodyData = 0x060EFC54, kSpriteData = 0x060EFC94;
constexpr u32 kFirstList = 0x060ED784, kSecondList = 0x060ED7C0, kSteps = 0x060ED7E4;
constexpr u32 kHitBlock = 0x060EF5C8, kBases = 0x060EF668, kHitPoints16 = 0x060EF6B8, kScripted = 0x060EFEB8;
constexpr u32 kWrapFlag = 0x060CF310;
constexpr u32 kScore = 3000, kEntryId = 4, kExitLine = 0x01000000, kHighLine = 0xFFEC0000, kRange = 0x00600000;
constexpr u32 kSpriteAbove = 0xFFFFFFEE; // -18
// Enemy fields.
constexpr u32 kScreenY = 0x1E, kReference = 0x50, kHold = 0x5A, kArmed = 0x5E, kScale = 0x60;
constexpr u32 kDistance = 0x70, kRests = 0x72, kMode = 0x74, kLastPattern = 0x76, kLaunchPhase = 0x7A;
constexpr u32 kStepPhase = 0x7C, kStepSpeed = 0x7E, kDirection = 0x80, kBase = 0x97, kHitByte = 0x98;
constexpr u32 kSprite = 0xBC;

namespace fr {
// The lists lie end to end: 64 bytes of steps from 4, 36 of the second list from 0x44 and 60 of
// the first from 0x68, ending at 164. Changing one length means moving the others.
constexpr u32 kSteps = 4, kSecondList = 0x44, kFirstList = 0x68, kBytes = 164;
} // namespace fr

namespace at {
// These are the offsets of the calls within the routine, handed to c.call, c.random and c.divide;
// they are not data addresses.
constexpr u32 kReserve = 0x42, kLink = 0x54, kFill = 0xA6, kPlace = 0xB0, kDistance = 0xBC;
constexpr u32 kStartRandom = 0xD6, kProject = 0x13C, kEntryShift = 0x166, kFollow = 0x16E, kEnterMove = 0x176;
constexpr u32 kEnterProject = 0x17E, kOnScreen = 0x186, kHit = 0x1BA, kAward = 0x1C8, kScripted = 0x1D6;
constexpr u32 kHandlerRandom = 0x1EA, kHandOver = 0x1FC, kActiveShift = 0x20A, kActiveFollow = 0x212;
constexpr u32 kAnimate = 0x222, kDecisionRandom = 0x292, kLimit = 0x37A, kDivide = 0x390, kMove = 0x3BC;
constexpr u32 kRelease = 0x3D6, kPlaceSprite = 0x3EA, kRangeTest = 0x41A, kLaunchAnimate = 0x43C;
constexpr u32 kWrapRandom = 0x45A, kBaseRandom = 0x474, kAim = 0x4A8, kFirstGroup = 0x4D2;
constexpr u32 kSecondGroup = 0x4E6, kDrawBody = 0x508, kDrawSprite = 0x518;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x52A, 0x53E, 12);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(c.ctx);
}

// Also ends the call through leave(), so a caller has to return at once and must not touch the
// frame again.
void free_slot(const StageCode& c, u32 s) {
    c.run(0x540, 0x544, 2);
    st8(s + kKind, 0);
    leave(c);
}

u32 progress() {
    return ld32(p_stv::kGameProgress);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x36, 0x40, 6);
    // The slot is given up if either this call returns zero or the link to entry 4 fails, before
    // any other field has been set.
    if (c.call(p_stv::f_0601562A, at::kReserve, s, 1) == 0) return free_slot(c, s);
    c.run(0x46, 0x52, 5);
    if (c.call(p_stv::f_060136A4, at::kLink, s, kEntryId) == kDestroyed) return free_slot(c, s);
    c.run(0x58, 0xA4, 40);
    st8(s + kKind, kEnemyKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 42);
    st32(s + kDrawData, kBodyData);
    st16(s + kSavedColour, kEnemyColour);
    st16(s + kColour, kEnemyColour);
    st8(s + kHitMask, 0x42);
    st8(s + kHitFlags, kLockOn);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    c.call(p_stv::f_06040DC8, at::kFill, s, 0, kSpriteData);
    c.run(0xAA, 0xAE, 3);
    c.call(p_stv::f_06013748, at::kPlace, s);
    c.run(0xB4, 0xBA, 3);
    const u32 distance = c.call(p_stv::f_06057B4C, at::kDistance, lds16(s + kDistance));
    c.run(0xC0, 0xD4, 12);
    st32(s + kReference, ld32(s + kY) - distance);
    st16(s + kArmed, 1);
    st16(s + kRests, 1);
    st16(s + kMode, 0);
    st16(s + kLaunchPhase, 0);
    const u32 r = c.random(at::kStartRandom);
    c.run(0xDA, 0x13A, 50);
    // Starts the animation at either rest pattern with about even odds. Phase and pattern must
    // agree, so phase 0 goes with pattern 1 and 0x0800 with pattern 9; an equal last pattern keeps
    // the first frame from counting as a step.
    const bool first_rest = r > 0x80000000;
    st16(s + kPattern, first_rest ? 1 : 9);
    st16(s + kLastPattern, first_rest ? 1 : 9);
    st16(s + kStepPhase, first_rest ? 0 : 0x0800);
    st16(s + kStepSpeed, 0x100);
    // Step velocities are multiplied by this, so the enemy does not move by its own steps until
    // the first decision gives it a direction.
    st16(s + kDirection, 0);
    st16(ld32(s + kSprite) + 4, 1);
    st16(s + kHold, 0);
    // The byte table advances once per 32 of progress and the hit-point words once per 16. At
    // progress 40 that is byte entry 1 here and word entry 2, at offset 4, below.
    st8(s + kBase, ld8(kBases + (progress() >> 5)));
    st8(s + kCountdown, 10);
    st16(s + kHitPoints, ld16(kHitPoints16 + ((progress() >> 4) << 1)));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x140, 0x15A, 14);
    st16(s + kScale, 0x100);
    st8(s + kHitByte, 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

void entering(const StageCode& c, u32 s) {
    c.run(0x15E, 0x164, 4);
    c.call(p_stv::f_06042248, at::kEntryShift, s);
    c.run(0x16A, 0x16C, 2);
    c.call(p_stv::f_06013728, at::kFollow, s);
    c.run(0x172, 0x174, 2);
    c.call(p_stv::f_06014412, at::kEnterMove, s);
    c.run(0x17A, 0x17C, 2);
    c.call(p_stv::f_0600BEF8, at::kEnterProject, s + kRecord);
    c.run(0x182, 0x184, 2);
    // A result of zero hands over to the active phase on the next call; until then the enemy is
    // neither drawn nor tested for hits here.
    if (c.call(p_stv::f_0604ADD2, at::kOnScreen, s + kRecord) == 0) {
        c.run(0x18A, 0x192, 4);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    leave(c);
}

// The speed s, stored at once at every change.
void set_speed(u32 s, u32 v) {
    st16(s + kStepSpeed, v);
}
i32 speed(u32 s) {
    return i32(lds16(s + kStepSpeed));
}

void decide(const StageCode& c, u32 s) {
    c.run(0x27A, 0x286, 6);
    // The mode only moves forward: 0 holds the starting speed until the enemy passes -40 on the
    // screen, 1 wanders at random, and 2 speeds up for good.
    const u32 mode = ld16(s + kMode);
    const i32 screen_y = i32(lds16(s + kScreenY));
    if (mode == 1) {
        c.run(0x288, 0x290, 4);
        const u32 r = c.random(at::kDecisionRandom) & 31;
        c.run(0x296, 0x2CE, 24);
        // Of the 32 values, 25 to 31 add 64, 0 to 15 take 64 off and 16 to 24 leave the speed
        // alone, so the enemy leans towards negative speeds.
        if (r > 24) set_speed(s, ld16(s + kStepSpeed) + 64);
        if (r < 16) set_speed(s, ld16(s + kStepSpeed) - 64);
        const i32 reference = i32(ld32(s + kReference)), y = i32(ld32(s + kY)), high = i32(kHighLine);
        // Limits backward movement: the enemy stops once its reference is greater than its y, and
        // otherwise hurries at -192 while the reference is below kHighLine.
        if (speed(s) < 0) {
            if (reference > y)
                set_speed(s, 0);
            else if (reference < high)
                set_speed(s, u32(-192));
        }
        if (speed(s) > 0) {
            // A reference beyond kHighLine ends the wandering. Short of that, forward speed is
            // turned to -192 or stopped, depending on how far down the screen the enemy is.
            if (reference > high)
                st16(s + kMode, 2);
            else if (screen_y > -20 && reference < high)
                set_speed(s, u32(-192));
            else if (screen_y > -40)
                set_speed(s, 0);
        }
        // A draw below 16 does not let the enemy rest at zero. With speed 64 and r = 10, the
        // subtraction gives 0 and this line makes it -64 in the same decision.
        if (speed(s) == 0 && r < 16) set_speed(s, ld16(s + kStepSpeed) - 64);
    } else if (mode == 2) {
        c.run(0x33E, 0x34C, 6);
        // Adds 64 at each decision until the speed reaches 0x100; from -64 that takes five of
        // them.
        if (speed(s) < 0x100) set_speed(s, ld16(s + kStepSpeed) + 64);
    } else {
        c.run(0x34E, 0x36C, 12);
        if (screen_y > -40) {
            set_speed(s, u32(-64));
            st16(s + kMode, 1);
            st16(s + kDirection, 0xFFFF);
        }
    }
    c.run(0x36E, 0x378, 6);
    set_speed(s, c.call(p_stv::f_06027B02, at::kLimit, lds16(s + kStepSpeed), 0x100));
    c.run(0x37E, 0x38E, 10);
    const u32 v = lds16(s + kStepSpeed);
    // Dividing the speed by its own magnitude leaves just its sign: -192 gives -1, stored as
    // 0xFFFF, and 64 gives 1.
    st16(s + kDirection, c.divide(v, p_stv::magnitude(v), at::kDivide));
    c.run(0x394, 0x39A, 3);
    st16(s + kRests, 1);
}

void launch_groups(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x49E, 0x4A6, 3);
    const u32 d = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
    c.run(0x4AC, 0x4B6, 5);
    if (i32(lds16(s + kScreenY)) >= 55) return;
    c.run(0x4B8, 0x4D0, 12);
    // Angles are 16 bits to a full turn, so adding 0x8000 gives the opposite direction.
    const u32 e = d + 0xFFFF8000;
    // The first list gets whichever direction lies within a quarter turn of zero and the second
    // gets the other. For d = 0x1000 the first takes d; for d = 0x6000 it takes e, whose low word
    // is 0xE000, or -0x2000.
    const bool ahead = i32(p_stv::magnitude(exts16(d))) < 0x4000;
    // The fifth argument goes on the stack and lowers r15 by 4, so the frame's lists are reached 4
    // bytes further up here and 8 after the second push. Both words are dropped together at the
    // end.
    push(ctx, 64);
    c.call(p_stv::f_0602EFC0, at::kFirstGroup, s, ctx.r[15] + 4 + fr::kFirstList, ahead ? d : e, kShotSlots);
    c.run(0x4D6, 0x4E4, 8);
    push(ctx, 64);
    c.call(p_stv::f_0602EFC0, at::kSecondGroup, s, ctx.r[15] + 8 + fr::kSecondList, ahead ? e : d, kShotSlots);
    c.run(0x4EA, 0x4EE, 2);
    ctx.r[15] += 8;
}

void launcher(const StageCode& c, u32 s) {
    const u32 sprite = ld32(s + kSprite);
    c.run(0x3F0, 0x3FC, 6);
    if (!count_down(s + kCountdown)) return;
    c.run(0x406, 0x40C, 3);
    // A nonzero kArmed means the launcher is still waiting for the range test. The test clears it,
    // and the animation starts only on a later call.
    if (ld16(s + kArmed) != 0) {
        c.run(0x40E, 0x418, 6);
        if (c.call(p_stv::f_0604230C, at::kRangeTest, s + kRecord, kRange, 0) == 1) st16(s + kArmed, 0);
        return;
    }
    c.run(0x41E, 0x426, 4);
    // While kHold is nonzero the launch animation stands still, and the check further down also
    // keeps the groups from going out.
    if (ld16(s + kHold) == 0) {
        c.run(0x428, 0x43A, 8);
        const u32 q = c.call(p_stv::f_0602E5AE, at::kLaunchAnimate, s + kLaunchPhase, 128, 8);
        c.run(0x440, 0x44C, 6);
        st16(sprite + 4, q + 1);
        // When the animation wraps, the launcher returns to waiting and draws its next pause: 12
        // values in 32 give 4, the rest give the slot's base plus 0 to 31.
        if (ld8(kWrapFlag) != 0) {
            c.run(0x44E, 0x458, 6);
            st16(s + kLaunchPhase, 0);
            st16(s + kArmed, 1);
            const u32 r = c.random(at::kWrapRandom);
            c.run(0x45E, 0x466, 4);
            if ((r & 31) < 12) {
                st8(s + kCountdown, 4);
            } else {
                c.run(0x468, 0x472, 4);
                const u32 r2 = c.random(at::kBaseRandom);
                c.run(0x478, 0x484, 5);
                st8(s + kCountdown, (r2 & 31) + lds8(s + kBase));
            }
        }
    }
    c.run(0x486, 0x492, 5);
    if (ld16(sprite + 4) != 5) return;
    c.run(0x494, 0x49C, 5);
    // The phase is moved to 0x0480 whenever pattern 5 is showing, before kHold is looked at, so a
    // held launcher has its phase rewritten as well.
    st16(s + kLaunchPhase, 0x480);
    if (ld16(s + kHold) != 0) return;
    launch_groups(c, s);
}

void active(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1AE, 0x1B8, 6);
    // A destroyed enemy scores, is counted and is handed to one of eight handlers picked by the
    // low three random bits; nothing more is moved or drawn in this call.
    if (c.call(p_stv::f_06024826, at::kHit, s, kHitBlock) == kDestroyed) {
        c.run(0x1BE, 0x1C6, 5);
        c.call(p_stv::f_06026F26, at::kAward, s, kScore);
        c.run(0x1CC, 0x1D4, 5);
        c.call(p_stv::f_060458D8, at::kScripted, s, kScripted, 0xFF);
        c.run(0x1DA, 0x1E8, 8);
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        const u32 r = c.random(at::kHandlerRandom);
        c.run(0x1EE, 0x1FA, 8);
        c.call(p_stv::f_06005F68, at::kHandOver, ld32(p_stv::kRandomEndHandlers + 4 * (r & 7)), s);
        return leave(c);
    }
    c.run(0x200, 0x208, 4);
    c.call(p_stv::f_06042248, at::kActiveShift, s);
    c.run(0x20E, 0x210, 2);
    c.call(p_stv::f_06013728, at::kActiveFollow, s);
    c.run(0x216, 0x220, 6);
    const u32 p = c.call(p_stv::f_0602E5AE, at::kAnimate, s + kStepPhase, lds16(s + kStepSpeed), 16) + 1;
    c.run(0x226, 0x246, 14);
    st16(s + kPattern, p);
    const bool rest = p == 1 || p == 9;
    // A step normally needs a new pattern. At speed zero the pattern cannot change, so the rest
    // count forces a step when it reaches a multiple of 8: starting from 1, that is the eighth
    // frame after the last decision, and it lets a stopped enemy decide again.
    const bool step =
        u16(p) != ld16(s + kLastPattern) || (ld16(s + kStepSpeed) == 0 && (ld16(s + kRests) & 7) == 0);
    if (step) {
        c.run(0x248, 0x278, 16);
        // The order matters here: the table's velocity is loaded first, decide() may then change
        // the direction, and the multiplication below applies the new sign in the same frame.
        st32(s + kVelocityY, ld32(ctx.r[15] + fr::kSteps + 4 * (p - 1)));
        if (rest) decide(c, s);
        c.run(0x39C, 0x3BA, 14);
        st16(s + kLastPattern, p);
        // The direction is sign-extended, so the unsigned product with 0xFFFFFFFF wraps to the
        // negated velocity.
        st32(s + kVelocityY, ld32(s + kVelocityY) * lds16(s + kDirection));
        c.call(p_stv::f_06014412, at::kMove, s);
    } else if (rest) {
        c.run(0x3C0, 0x3C8, 4);
        st16(s + kRests, ld16(s + kRests) + 1);
    }
    c.run(0x3CA, 0x3D4, 6);
    // Past the exit line the enemy is released and its slot freed without scoring or being counted
    // as destroyed.
    if (i32(ld32(s + kY)) > i32(kExitLine)) {
        c.call(p_stv::f_06015792, at::kRelease, s);
        return free_slot(c, s);
    }
    c.run(0x3DA, 0x3E8, 8);
    // Placed after the move, so that the launch sprite follows the body's position of this frame.
    c.call(p_stv::f_0604105C, at::kPlaceSprite, s, 0, 0, kSpriteAbove);
    launcher(c, s);
    c.run(0x4F0, 0x506, 10);
    // Body and launch sprite are queued at the same depth, 0x20000 less than the enemy's z.
    c.call(p_stv::f_0600E0C0, at::kDrawBody, s + kRecord, ld32(s + kZ) + 0xFFFE0000);
    c.run(0x50C, 0x516, 6);
    c.call(p_stv::f_0600E0C0, at::kDrawSprite, ld32(s + kSprite), ld32(s + kZ) + 0xFFFE0000);
    leave(c);
}
} // namespace

void f_060E6C10(SH2Context& ctx) {
    const StageCode c(ctx, r_060E6C10);
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x34, 26);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    // The copies are made before the phase is looked at, so phases that do not use them pay for
    // them too.
    copy_longs(frame + fr::kFirstList, kFirstList, 60);
    copy_longs(frame + fr::kSecondList, kSecondList, 36);
    copy_longs(frame + fr::kSteps, kSteps, 64);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return entering(c, s);
    case 2: return active(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2

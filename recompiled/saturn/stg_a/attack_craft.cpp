// The stage 2 attack craft: it enters on a movement script, levels out once
// deep enough, turns to face the nearer player, fires its volleys from two
// gun lists in turn and breaks away to one side until it leaves the area.
// Shot down it scores 800 and hands its slot to an explosion or destruction
// handler.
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

// Each call steps one craft by a frame, dispatching on the phase byte: 0 sets up, 1 follows a
// script, 2 levels the pitch, 3 turns to a player, 4 fires and 5 flies off. Phases 1 to 5 steer
// the slot and then end in a common tail that tests for hits, moves, removes and draws it. The
// pattern number ties the two together: phases 1 and 2 derive it from the pitch, 3 to 5 from the
// heading, and the tail chooses its draw routine by it. Every path must finish through leave
// exactly once, and set_up and tail do so themselves.
Routine r_060E463C{module, 0x060E463C, f_060E463C, 0x5AC};

namespace {
constexpr u32 kCraftKind = 0x8C;
constexpr u32 kCraftColour = 0x780;
constexpr u32 kKillScore = 0x320;
constexpr u32 kBreakAway = 0x4800;

// Slot fields.
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kX = 52, kZ = 60, kVelocity = 64;
constexpr u32 kSpeed = 88, kBreakHeading = 90, kPitch = 92, kHeading = 94, kSecondScale = 98,
              kSavedColour = 102;
constexpr u32 kGraphics = 108, kFlags = 112, kAimTimer = 122, kVolleys = 124;
constexpr u32 kHitShape = 0x8E, kAward = 0x90, kHitMask = 0x91, kInterval = 0x96, kReload = 0x97;
constexpr u32 kFlash = 0x9A, kMultiplier = 0x9C, kWeight = 0x9E, kPushes = 0xA4;
// Set when a volley gets away and not cleared again here; from then on phases 4 and 5 hold the
// heading.
constexpr u32 kShotLeft = 0x8000;

constexpr u32 kHitPointTable = 0x060E7A6C;
constexpr u32 kReloadTable = 0x060E7A7C;
constexpr u32 kVolleyTable = 0x060E7A8C;
constexpr u32 kHitReaction = 0x060E7A9C;
constexpr u32 kFirstGuns = 0x060E7A4C;
constexpr u32 kSecondGuns = 0x060E7A5C;
constexpr u32 kLevelOutFactors = 0x060E779A;
constexpr u32 kScripts = 0x060E9168;
constexpr u32 kCraftGraphics = 0x060E9024;
constexpr u32 kDestructionHandlers = 0x06075D0C;
constexpr u32 kExplosion = 0x0602C5C0;
constexpr u32 kStarted = 0x060D3DBC;
constexpr u32 kDestroyed = 0x060D3DC0;
constexpr u32 kTurnStep = 0x060D6E6A;
constexpr u32 kFrameBytes = 8;

namespace at {
// Offsets of the call instructions from the routine's start. A run leading up to a call ends two
// bytes further, on the delay slot: the run 0x30 to 0x80 goes with kHitPoints at 0x7E.
constexpr u32 kHitPoints = 0x7E, kScriptStart = 0x8E, kRandomX = 0x9E, kProject = 0xBA;
constexpr u32 kScriptStep = 0xEE, kEntryVelocity = 0x102;
constexpr u32 kLevelScreen = 0x13A, kLevelAim = 0x146, kLevelTurn = 0x152, kPitchTurn = 0x160,
              kLevelVelocity = 0x16C;
constexpr u32 kFaceScreen = 0x1A4, kFaceAim = 0x1B0, kFaceTurn = 0x1BC, kSpeedTurn = 0x1F2,
              kFaceVelocity = 0x1FE;
constexpr u32 kVolleyAim = 0x222, kVolleyTurn = 0x22E, kMayFire = 0x25A, kGuns = 0x28A, kBreakAim = 0x2C0;
constexpr u32 kVolleySpeed = 0x31E, kVolleyVelocity = 0x32A;
constexpr u32 kBreakTurn = 0x346, kPull = 0x37A, kCap = 0x3A6;
constexpr u32 kHit = 0x3BA, kScore = 0x3C8, kWebLock = 0x3D2, kRandomHandler = 0x3E0, kHandOver = 0x3FE;
constexpr u32 kDeath = 0x41E, kMove = 0x43A, kRemove = 0x44E, kDepthFlag = 0x462, kDeepDraw = 0x476,
              kFlatDraw = 0x482;
} // namespace at

// One table word serves 32 steps of progress: 70 >> 5 is 2, so the word at offset 4 is used. The
// reload and volley tables are 16 bytes long each, enough for a progress of up to 255.
u32 by_progress(u32 table) {
    return table + 2 * (ld32(p_mnk::kGameProgress) >> 5);
}
// Counts patterns down as the pitch rises in steps of 0x800: pitch 0 gives 16, 0x4000 gives 8 and
// 0x8000 gives 0. Pitches from 0xF800 up give 17.
u32 pitch_frame(u32 pitch) {
    return (17 - (((pitch >> 11) + 1) & 31)) & 0xFFFF;
}
// Rounds the heading to the nearest of 32 directions and numbers them 17 to 48: 0x3FF still gives
// 17, 0x400 gives 18, and 0xFC00 wraps round to 17.
u32 heading_frame(u32 heading) {
    return 17 + (((heading + 0x400) & 0xF800) >> 11);
}

void leave(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Angles go in as signed words, so 0xF000 is passed as -0x1000, and the result is cut back to a
// word for the 16-bit fields. The speed is brought to its target through the same routine.
u32 turn(const OverlayCode& c, u32 jsr, u32 value, u32 target, u32 step) {
    return c.call(p_mnk::f_06031D96, jsr, exts16(value), exts16(target), step) & 0xFFFF;
}
bool on_screen(const OverlayCode& c, u32 s, u32 jsr) {
    return c.call(p_mnk::f_060165E4, jsr, s) == 0;
}
u32 aim(const OverlayCode& c, u32 s, u32 jsr) {
    return c.call(p_mnk::f_06031B90, jsr, s + kRecord);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x30, 0x80, 44);
    st8(s + kKind, kCraftKind);
    st16(s + kDrawFlags, 0x98);
    st32(s + kGraphics, kCraftGraphics);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, kCraftColour);
    st16(s + kColour, kCraftColour);
    st8(s + kHitMask, 0x44);
    st8(s + kAward, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    st8(s + kSize, 24);
    st16(s + kSecondScale, 0x180);
    st16(s + kWeight, 0x180);
    for (u32 i = 0; i < 6; i++)
        st32(s + kPushes + 4 * i, 0);
    // An interval of 1 makes the first pass of phase 4 a firing attempt; the reload value sets the
    // spacing after that.
    st8(s + kInterval, 1);
    st8(s + kReload, ld16(by_progress(kReloadTable)));
    st16(s + kAimTimer, 30);
    st16(s + kVolleys, ld16(by_progress(kVolleyTable)));
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0x82, 0x90, 8);
    // On arrival kFlags holds the script number. It is read before being cleared below, after
    // which the field carries the gun toggle in bit 0 and kShotLeft.
    const u32 parameter = lds16(s + kFlags);
    c.call(p_mnk::f_06034380, at::kScriptStart, s, ld32(kScripts + 4 * parameter));
    c.run(0x92, 0x96, 3);
    if (parameter == 0) {
        c.run(0x98, 0xA0, 5);
        const u32 r = c.random(at::kRandomX);
        c.run(0xA2, 0xB0, 7);
        // Script 0 enters at a random X from -0x01000000 to 0x00FFFFFF. It is stored after the
        // script is started, so this value stands.
        st32(s + kX, (r & 0x01FFFFFF) + 0xFF000000);
    }
    c.run(0xB2, 0xBC, 5);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xBE, 0xD6, 12);
    st16(s + kFlags, 0);
    st32(kStarted, ld32(kStarted) + 1);
    st8(s + kPhase, 1);
    // The set-up pass skips the tail, so the craft is neither moved nor drawn before the next
    // frame.
    leave(ctx);
}

// Each steering phase ends here and must not call leave afterwards. The hit test comes first, so a
// craft destroyed on this pass is not moved or drawn by this routine again.
void tail(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x3B0, 0x3BC, 6);
    if (i32(c.call(p_mnk::f_06027D42, at::kHit, s, ctx.r[15])) == -1) {
        c.run(0x3C0, 0x3CA, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(0x3CC, 0x3D4, 4);
        u32 handler = kExplosion;
        // Without a web lock the craft gets the plain explosion; with one, a random number modulo
        // 8 picks among eight destruction handlers.
        if (i32(c.call(p_mnk::find_enemy_web_lock_060214E0, at::kWebLock, s)) != -1) {
            c.run(0x3D6, 0x3E2, 6);
            const u32 r = c.random(at::kRandomHandler);
            c.run(0x3E4, 0x3F0, 7);
            handler = ld32(kDestructionHandlers + 4 * (r & 7));
        }
        c.run(0x3F2, 0x400, 7);
        c.call(p_mnk::f_06007EC8, at::kHandOver, handler, s);
        c.run(0x402, 0x420, 14);
        // Patterns from 17 up are the heading frames, and only for those is the heading cleared
        // before the scatter call; a craft still on its pitch frames keeps it.
        if (ld16(s + kPattern) >= 17) st16(s + kHeading, 0);
        c.call(p_mnk::f_06031F9E, at::kDeath, s + kRecord, kSerpentScatterList, 0x140, 0xFFFF8040);
        c.run(0x422, 0x42E, 6);
        st32(kDestroyed, ld32(kDestroyed) + 1);
        return leave(ctx);
    }
    c.run(0x432, 0x43C, 5);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0x43E, 0x446, 4);
    // Phases 1 and 2 are exempt from the removal test, so a craft still on its way in is not
    // dropped for being outside the area.
    if (ld8(s + kPhase) >= 3) {
        c.run(0x448, 0x450, 4);
        if (c.call(p_mnk::f_060315C8, at::kRemove, s) != 0) {
            c.run(0x452, 0x454, 2);
            st8(s + kKind, 0);
            return leave(ctx);
        }
    }
    c.run(0x456, 0x464, 6);
    c.call(p_mnk::f_0602AA2A, at::kDepthFlag, s + kRecord);
    c.run(0x466, 0x46E, 4);
    // The same limit as above splits the draw: heading frames use one routine and pitch frames
    // below 17 the other.
    if (ld16(s + kPattern) >= 17) {
        c.run(0x470, 0x478, 4);
        c.call(p_mnk::f_0600E6E6, at::kDeepDraw, s + kRecord);
    } else {
        c.run(0x47A, 0x484, 4);
        c.call(p_mnk::f_0600F03E, at::kFlatDraw, s + kRecord);
    }
    c.run(0x486, 0x488, 2);
    leave(ctx);
}

void velocity(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_06034EBC, jsr, s + kRecord);
}

// Nothing here raises the phase, so the craft stays in phase 1 until the script step or another
// routine changes it.
void scripted_entry(const OverlayCode& c, u32 s) {
    c.run(0xE6, 0xF0, 5);
    c.call(p_mnk::f_060344D4, at::kScriptStep, s);
    c.run(0xF2, 0x104, 10);
    st16(s + kPattern, pitch_frame(ld16(s + kPitch)));
    velocity(c, s, at::kEntryVelocity);
    tail(c, s);
}

void level_out(const OverlayCode& c, u32 s) {
    c.run(0x10C, 0x13C, 24);
    // The pitch's high byte, cut to seven bits, selects a signed factor, and speed times factor,
    // negated, is the depth to pass: speed 100 and factor 3000 need a Z above -300000. Speed and
    // pitch are read anew on each pass, so the limit moves while the craft levels out.
    const i32 factor = i32(lds16(kLevelOutFactors + 2 * ((lds16(s + kPitch) >> 8) & 127)));
    const i32 depth = 0 - i32(u32(i32(lds16(s + kSpeed))) * u32(factor));
    if (i32(ld32(s + kZ)) > depth) {
        // Off screen the heading stays as it is, but the pitch goes on levelling and the velocity
        // is still renewed.
        if (on_screen(c, s, at::kLevelScreen)) {
            c.run(0x13E, 0x148, 5);
            const u32 toward = aim(c, s, at::kLevelAim);
            c.run(0x14A, 0x154, 5);
            st16(s + kHeading, turn(c, at::kLevelTurn, ld16(s + kHeading), toward, 0x200));
        }
        c.run(0x156, 0x162, 6);
        st16(s + kPitch, turn(c, at::kPitchTurn, ld16(s + kPitch), 0, 0x100));
        c.run(0x164, 0x16E, 5);
        velocity(c, s, at::kLevelVelocity);
        c.run(0x170, 0x17C, 6);
        // The phase moves on only at a pitch of exactly zero; the next phase then switches to
        // heading frames.
        if (ld16(s + kPitch) == 0) st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x17E, 0x196, 12);
    st16(s + kPattern, pitch_frame(ld16(s + kPitch)));
    tail(c, s);
}

void face_player(const OverlayCode& c, u32 s) {
    c.run(0x198, 0x1A6, 7);
    // Off screen the heading, the timer and the speed all stand still, so the 30 passes count
    // on-screen time only.
    if (on_screen(c, s, at::kFaceScreen)) {
        c.run(0x1A8, 0x1B2, 5);
        const u32 toward = aim(c, s, at::kFaceAim);
        c.run(0x1B4, 0x1BE, 5);
        st16(s + kHeading, turn(c, at::kFaceTurn, ld16(s + kHeading), toward, 0x200));
        c.run(0x1C0, 0x1E6, 20);
        const u32 timer = (ld16(s + kAimTimer) - 1) & 0xFFFF;
        st16(s + kAimTimer, timer);
        const i32 step = i32(lds16(kTurnStep));
        // The phase ends when the timer runs out or the last turn step was within 1 of zero.
        // kTurnStep is read between the heading's turn and the speed's, which use the same
        // routine, so this order should be kept.
        if (timer == 0 || (step >= -1 && step <= 1)) st8(s + kPhase, ld8(s + kPhase) + 1);
        c.run(0x1E8, 0x1F4, 6);
        st16(s + kSpeed, turn(c, at::kSpeedTurn, ld16(s + kSpeed), 32, 16));
        c.run(0x1F6, 0x200, 5);
        velocity(c, s, at::kFaceVelocity);
    }
    c.run(0x202, 0x212, 8);
    st16(s + kPattern, heading_frame(ld16(s + kHeading)));
    tail(c, s);
}

void volleys(const OverlayCode& c, u32 s) {
    c.run(0x214, 0x220, 6);
    if ((ld16(s + kFlags) & kShotLeft) == 0) {
        const u32 toward = aim(c, s, at::kVolleyAim);
        c.run(0x224, 0x230, 6);
        st16(s + kHeading, turn(c, at::kVolleyTurn, ld16(s + kHeading), toward, 0x200));
    }
    c.run(0x232, 0x23A, 4);
    const u32 left = ld16(s + kVolleys);
    if (left != 0) {
        c.run(0x23C, 0x24C, 8);
        const u32 counter = ld8(s + kInterval);
        bool attempt = true;
        // With a reload of 10 the attempts fall on passes 1, 11 and 21 of this phase. A counter
        // already at 0 is not lowered and allows an attempt at once.
        if (counter != 0) {
            st8(s + kInterval, counter - 1);
            attempt = u8(counter - 1) == 0;
        }
        if (attempt) {
            c.run(0x24E, 0x25C, 7);
            if (c.call(p_mnk::f_06031C62, at::kMayFire, s + kRecord) != 0) {
                c.run(0x25E, 0x28C, 22);
                // The toggle starts at 0 and is flipped before use, so the first volley takes
                // kFirstGuns and the next kSecondGuns. It flips whether or not a shot comes out.
                const u32 flags = ld16(s + kFlags) ^ 1;
                st16(s + kFlags, flags);
                const u32 guns = (flags & 1) != 0 ? kFirstGuns : kSecondGuns;
                if (c.call(p_mnk::f_0603242C, at::kGuns, s, guns, 0x100, 0xFFFF8040) != 0) {
                    c.run(0x28E, 0x298, 5);
                    st16(s + kFlags, ld16(s + kFlags) | kShotLeft);
                }
            }
            c.run(0x29A, 0x2AE, 10);
            // An attempt uses up a volley even when firing was refused, so a craft that cannot
            // shoot still reaches its break-away.
            st16(s + kVolleys, ld16(s + kVolleys) - 1);
            st8(s + kInterval, ld8(s + kReload));
        }
    } else {
        c.run(0x2B0, 0x2C2, 9);
        const u32 a = aim(c, s, at::kBreakAim);
        c.run(0x2C4, 0x2F0, 22);
        st16(s + kBreakHeading, a);
        const i32 difference = i32(lds16(s + kHeading)) - i32(exts16(a));
        // The break heading lies 0x4800, just over a quarter turn, from the player's bearing, on
        // the side the craft already points to: heading 0x2000 and bearing 0x1000 give 0x5800.
        // Equal angles take the minus side.
        st16(s + kBreakHeading, difference > 0 ? a + kBreakAway : a - kBreakAway);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x2F2, 0x320, 22);
    st16(s + kPattern, heading_frame(ld16(s + kHeading)));
    st16(s + kSpeed, turn(c, at::kVolleySpeed, ld16(s + kSpeed), 32, 16));
    c.run(0x322, 0x32C, 5);
    velocity(c, s, at::kVolleyVelocity);
    tail(c, s);
}

void break_away(const OverlayCode& c, u32 s) {
    c.run(0x32E, 0x348, 12);
    // Only a craft that never got a shot away turns to the break heading; one that has fired keeps
    // its heading and is carried off by the pull alone.
    if ((ld16(s + kFlags) & kShotLeft) == 0)
        st16(s + kHeading, turn(c, at::kBreakTurn, ld16(s + kHeading), ld16(s + kBreakHeading), 0x200));
    c.run(0x34A, 0x37C, 24);
    st16(s + kPattern, heading_frame(ld16(s + kHeading)));
    const u32 pull = c.call(p_mnk::f_060318BC, at::kPull, lds16(s + kHeading), lds16(s + kPitch), 12);
    c.run(0x37E, 0x3A8, 22);
    // The pull, three longs at the returned address, is added to the velocity on each pass, so the
    // craft gathers speed until the call below with 0x48000. Recomputing the velocity from the
    // speed here, as the earlier phases do, would throw that gain away.
    for (u32 i = 0; i < 3; i++)
        st32(s + kVelocity + 4 * i, ld32(s + kVelocity + 4 * i) + ld32(pull + 4 * i));
    c.call(p_mnk::f_06031A24, at::kCap, s + kRecord, 0x48000);
    tail(c, s);
}
} // namespace

void f_060E463C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E463C);
    c.run(0x00, 0x2E, 24);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // tail hands r15 to the hit test as the address of this copy, so anything pushed in between
    // has to be taken off before tail runs.
    copy_table(ctx.r[15], kHitReaction, 8);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return scripted_entry(c, s);
    case 2:
        return level_out(c, s);
    case 3:
        return face_player(c, s);
    case 4:
        return volleys(c, s);
    case 5:
        return break_away(c, s);
    // Phase 6 steers nothing: the craft goes on with its last velocity and pattern and can still
    // be hit or removed.
    case 6:
        c.run(0x3AA, 0x3AE, 3);
        return tail(c, s);
    // Any other phase leaves at once, with no hit test, movement or drawing.
    default:
        c.run(0x48A, 0x490, 4);
        return leave(ctx);
    }
}

} // namespace p_stg_a

// The stage 3 enemy that carries attached parts: it flies its movement
// program while its sub-state word steps its depth and height, holds in place
// with random nudges and leaves; destroyed it fires a shot pattern, scores
// 20000 and drifts away as a wreck shedding fragments, launches one object
// and ends in a burst of fragments before its slot becomes the main
// program's large explosion.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs the carrier as a four-phase machine on the byte at kPhase: set_up, alive, wreck,
// final_burst. The entry saves registers, reserves a stack frame and copies three spawn lists into
// it, because the spawning calls are given addresses inside that frame. Each phase function
// unwinds the frame itself, either by calling leave or by ending in free_slot, draw or
// destruction, which do so; nothing may run leave twice or touch the frame afterwards. While
// alive, a second machine on kState steers depth and height. kStatus and kCount are shared between
// phases and change meaning on destruction.
Routine r_060E7294{module, 0x060E7294, f_060E7294, 850};

namespace {
using namespace part;

constexpr u32 kCarrierKind = 0xE9, kWreckKind = 0xFF, kCarrierColour = 0x0300, kSpriteColour = 0x0380;
constexpr u32 kListA = 0x060ED824, kListB = 0x060ED864, kLaunchList = 0x060ED874, kSpriteScript = 0x060ED420;
constexpr u32 kMovement = 0x0603EB84;
constexpr u32 kSmallFragment = 0x060291EC, kLargeExplosion = 0x06028F6C;
constexpr u32 kScore = 20000, kPartSlots = 0xD0, kPartCount = 48, kEffectSlots = 64, kNudge = 0x028F;
// Carrier fields.
constexpr u32 kScreenY = 0x1E, kLaunched = 0x0C, kFlags = 0x70, kStatus = 0x72, kState = 0x74;
// kCount is first the 80-step delay before the wreck's launch and later the number of closing
// fragments already spawned.
constexpr u32 kWreckFrame = 0x7A, kCount = 0x7C, kFirstState = 0x7E, kWait = 0x8C, kHitByte = 0x98;
constexpr u32 kWeight = 0x9E, kRecords = 0xBC, kLeaving = 0x4000;

namespace fr {
// The frame is packed without gaps: 4 bytes for the record pointer, 24 for the launch list, 16 for
// list B and 64 for list A make 108. Resizing a list means moving the ones after it.
constexpr u32 kRecord1 = 0, kLaunchList = 4, kListB = 28, kListA = 44, kBytes = 108;
} // namespace fr

namespace at {
// These offsets go to c.call as the position of each call. nudge also computes its run ranges from
// them, so a changed value shifts those ranges too.
constexpr u32 kReserve = 0x48, kListA = 0x5A, kReleaseA = 0x66, kProject = 0xB6, kFill0 = 0xC2, kFill1 = 0xD6;
constexpr u32 kAnimate = 0xE6, kMovement = 0x100, kListB = 0x10E, kHit = 0x162, kProgram = 0x170;
constexpr u32 kApproach = 0x1D0, kDescend = 0x21C, kLevel = 0x230, kSwayX = 0x264, kSwayX2 = 0x28C;
constexpr u32 kLimitX = 0x2A6, kSwayY = 0x2C4, kSwayY2 = 0x2EC, kLimitY = 0x306, kRecede = 0x31A;
constexpr u32 kCome = 0x344, kMove = 0x350, kViewTest = 0x362, kRelease = 0x36E, kShots = 0x388;
constexpr u32 kAward = 0x392, kDriftRandom = 0x3BA, kWreckFragments = 0x40A, kLaunch = 0x44A;
constexpr u32 kWreckMove = 0x47E, kPlace0 = 0x4B2, kPlace1 = 0x4C0, kSpriteStep = 0x4CA, kDrawBody = 0x4DA;
constexpr u32 kDraw0 = 0x4EA, kDraw1 = 0x504, kFarMark = 0x516, kFinalFragment = 0x55A, kHandOver = 0x56E;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x57A, 0x590, 12);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, 8);
    rts(c.ctx);
}

u32 record0(u32 s) {
    return ld32(s + kRecords);
}
// The attached records lie one after the other, 96 bytes apart, behind the pointer at kRecords.
// That pointer is usable only once the reservation in set_up has succeeded.
u32 record1(u32 s) {
    return ld32(s + kRecords) + 96;
}

void free_slot(const StageCode& c, u32 s) {
    st8(s + kKind, 0);
    leave(c);
}

void set_up(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x3C, 0x46, 6);
    // Nothing has been reserved when this fails, so the slot is simply freed.
    if (c.call(p_stv::f_0601562A, at::kReserve, s, 2) == 0) return free_slot(c, s);
    c.run(0x4C, 0x58, 6);
    st8(s + kKind, kCarrierKind);
    // From here on a failure must first give back the reservation made above, hence f_06015792
    // before free_slot.
    if (c.call(p_stv::f_0602EF48, at::kListA, s, frame + fr::kListA, kPartSlots, kPartCount) == 0) {
        c.run(0x5E, 0x64, 3);
        c.call(p_stv::f_06015792, at::kReleaseA, s);
        return free_slot(c, s);
    }
    c.run(0x6A, 0xB4, 38);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 3);
    st8(s + kSize, 0xFC);
    st32(s + kDrawData, kCarrierPatterns);
    st16(s + kSavedColour, kCarrierColour);
    st16(s + kColour, kCarrierColour);
    st8(s + kHitMask, 0x85);
    st8(s + kHitFlags, kLockOn);
    st16(s + kHitShape, 20);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0xBA, 0xC0, 4);
    c.call(p_stv::f_06040DC8, at::kFill0, s, 0, kCarrierPatterns);
    c.run(0xC6, 0xD4, 8);
    st16(record0(s) + 4, 4);
    c.call(p_stv::f_06040DC8, at::kFill1, s, 1, kCarrierPatterns);
    c.run(0xDA, 0xE4, 6);
    c.call(p_stv::f_060141CC, at::kAnimate, record1(s), kSpriteScript);
    c.run(0xEA, 0xFE, 12);
    // Offsets inside a record are the orbiting gun's slot offsets less 0x10: 0x56 matches its
    // saved colour at 0x66 and 0x08 its colour at 0x18. Both are set so that restoring the saved
    // colour changes nothing.
    st16(record1(s) + 0x56, kSpriteColour);
    st16(record1(s) + 0x08, kSpriteColour);
    c.call(p_stv::f_06030BDC, at::kMovement, s, kMovement);
    c.run(0x104, 0x10C, 5);
    // Unlike list A, this result is not checked; the carrier goes on without these objects if they
    // cannot be made.
    c.call(p_stv::f_0602EF48, at::kListB, s, frame + fr::kListB, kPartSlots, kPartCount);
    c.run(0x112, 0x158, 34);
    // The low byte of the spawn flags picks the starting sub-state. The mask matters because the
    // high bits, such as kLeaving, are separate flags in the same word.
    st16(s + kFirstState, ld16(s + kFlags) & 0xFF);
    st16(s + kState, ld16(s + kFlags) & 0xFF);
    st16(s + kHitPoints, ld16(kCarrierHitPoints + 2 * level16()));
    st8(s + kHitByte, 1);
    st16(s + kWeight, 0x4000);
    // Counted only here, after both early exits, so a carrier that failed to set up does not count
    // as having appeared.
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// One axis of the hold pattern: nudged back inside its bounds, else at random.
void nudge(const StageCode& c, u32 s, u32 position, u32 velocity, u32 high, u32 low, u32 first, u32 second,
           u32 limit) {
    // first, second and limit are call offsets, not bounds; the bounds are high and low.
    c.run(first - 0x10, first - 0x02, 6);
    const i32 p = i32(ld32(s + position));
    // Above high the push is always down and no random number is drawn. Otherwise one random bit
    // decides for down; failing that, a position below low goes up without a second draw, and one
    // inside the bounds goes up on a second bit. With even bits, a position inside the bounds thus
    // goes down half the time, up a quarter and is left alone a quarter.
    bool down = p > i32(high), up = false;
    if (!down) {
        down = (c.random(first) & 1) != 0;
        c.run(first + 4, first + 0x10, 6);
        if (!down) up = p < i32(low) || (c.random(second) & 1) != 0;
    }
    c.run(second + 4, limit - 0x02, 8);
    if (down) st32(s + velocity, ld32(s + velocity) - kNudge);
    if (up) st32(s + velocity, ld32(s + velocity) + kNudge);
    // The changed velocity passes through f_06027B34 with 0x8000, half of 0x10000, before it is
    // stored, so repeated nudges are subject to that bound.
    st32(s + velocity, c.call(p_stv::f_06027B34, limit, ld32(s + velocity), 0x8000));
}

void step_toward(const StageCode& c, u32 jsr, u32 at, u32 target, u32 step) {
    c.call(p_stv::f_060415EC, jsr, at, target, step);
}

// State 0 leads to 0x0100, then 0x1000, then 0x1001. States 1 and 2 become 0x0101 and 0x0102,
// which match no case, so from then on only the movement program and the move act. No transition
// here produces 0x4000.
void sub_state(const StageCode& c, u32 s) {
    c.run(0x174, 0x1A6, 14);
    switch (lds16(s + kState)) {
    case 0:
        if (i32(lds16(s + kScreenY)) > -40) {
            st16(s + kState, ld16(s + kState) | 0x0100);
            st16(s + kWait, 1);
        }
        break;
    case 1:
    case 2:
        step_toward(c, at::kApproach, s + kZ, 0, 0x18000);
        c.run(0x1D4, 0x1EA, 8);
        // 0xFFBA0000 is -70 in units of 0x10000; the signed cast is needed because the field is
        // read as unsigned.
        if (i32(ld32(s + kY)) < i32(0xFFBA0000)) {
            st16(s + kFlags, ld16(s + kFlags) & 0xF7FF);
            st16(s + kState, ld16(s + kState) | 0x0100);
        }
        break;
    case 0x0100: {
        c.run(0x1EC, 0x20E, 12);
        // The step is a thirty-second of the remaining depth, so the motion slows as it nears 0.
        // At 0x400000 it is 0x20000; at 0x100000 it would be 0x8000 and is raised to 0x10000,
        // which keeps the approach from stalling.
        u32 step = p_stv::magnitude(u32(i32(ld32(s + kZ)) >> 5));
        if (i32(step) < 0x10000) step = 0x10000;
        if (c.call(p_stv::f_060415EC, at::kDescend, s + kZ, 0, step) != 0)
            st16(s + kState, ld16(s + kState) + 0x0F00);
        c.run(0x220, 0x22E, 6);
        // Height heads for -90 in the same units. The change to 0x1000 depends on depth alone and
        // does not wait for this.
        step_toward(c, at::kLevel, s + kY, 0xFFA60000, 0x10000);
        break;
    }
    case 0x1000: {
        c.run(0x234, 0x254, 14);
        u32 hold = ld16(s + kStatus);
        // A hold of 0 ends at once instead of wrapping to 0xFFFF. On the frame the hold runs out,
        // the nudges below still run once more.
        if (hold != 0) {
            hold = u16(hold - 1);
            st16(s + kStatus, hold);
        }
        if (hold == 0) {
            st16(s + kFlags, ld16(s + kFlags) | kLeaving);
            st16(s + kWait, 1);
            st16(s + kState, ld16(s + kState) + 1);
        }
        nudge(c, s, kX, kVelocityX, 0x00140000, 0xFFEC0000, at::kSwayX, at::kSwayX2, at::kLimitX);
        nudge(c, s, kY, kVelocityY, 0xFFB50000, 0xFF9C0000, at::kSwayY, at::kSwayY2, at::kLimitY);
        break;
    }
    case 0x1001: step_toward(c, at::kRecede, s + kZ, 0xFFC00000, 0x8000); break;
    case 0x4000:
        st16(s + kFlags, ld16(s + kFlags) | kLeaving);
        st16(s + kState, ld16(s + kState) + 1);
        break;
    case 0x4001: step_toward(c, at::kCome, s + kZ, 0x00400000, 0x10000); break;
    default: break;
    }
}

// Ends in leave, so a caller must return straight after it.
void draw(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x4A8, 0x4B0, 6);
    c.call(p_stv::f_0604105C, at::kPlace0, s, 0, 0, 0);
    c.run(0x4B6, 0x4BE, 5);
    c.call(p_stv::f_060410CC, at::kPlace1, s, 1, 0, 0);
    c.run(0x4C4, 0x4C8, 4);
    c.call(p_stv::f_0601417A, at::kSpriteStep, record1(s));
    c.run(0x4CE, 0x4D8, 7);
    c.call(p_stv::f_0600E0C0, at::kDrawBody, s + kRecord, ld32(s + kZ) + 0xFFFC0000);
    c.run(0x4DE, 0x4E4, 4);
    // The two attached records are skipped while the phase byte is 2; the body is drawn
    // regardless.
    if (ld8(s + kPhase) != 2) {
        c.run(0x4E6, 0x4E8, 3);
        c.call(p_stv::f_0600E352, at::kDraw0, record0(s));
    }
    c.run(0x4EE, 0x4F4, 4);
    if (ld8(s + kPhase) != 2) {
        c.run(0x4F6, 0x502, 8);
        st32(ctx.r[15] + fr::kRecord1, record1(s));
        const u32 r1 = ld32(ctx.r[15] + fr::kRecord1);
        // Depth comes from the record's own word at 0x2C, lowered by 2 units of 0x10000, while the
        // body above uses the slot's kZ lowered by 4.
        c.call(p_stv::f_0600E0C0, at::kDraw1, r1, ld32(r1 + 0x2C) + 0xFFFE0000);
    }
    c.run(0x508, 0x514, 6);
    c.call(p_stv::f_06040C34, at::kFarMark, s, 0, 2);
    leave(c);
}

void destruction(const StageCode& c, u32 s) {
    c.run(0x37E, 0x386, 5);
    c.call(p_stv::f_06042974, at::kShots, s + kRecord, 3);
    c.run(0x38C, 0x390, 4);
    c.call(p_stv::f_06026F26, at::kAward, s, kScore);
    c.run(0x396, 0x3B8, 22);
    st16(s + kCount, 80);
    // From here kStatus no longer holds the hold time: positive counts launch attempts, 0 means
    // launched and negative means given up. Starting at 1 lets wreck take its drifting branch.
    st16(s + kStatus, 1);
    st8(s + kKind, kWreckKind);
    // Clearing the hit flags and mask takes the wreck out of collision; the wreck path runs no hit
    // test of its own either.
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kColour, ld16(s + kSavedColour));
    const u32 r = c.random(at::kDriftRandom);
    c.run(0x3BE, 0x3D4, 10);
    // Gives a depth velocity from -1 to -1.9375 units in sixteenths: random bits 0x8000 make -1.5.
    // The other two velocities keep their last values.
    st32(s + kVelocityZ, 0xFFFF0000 - (r & 0xF000));
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
    st8(s + kPhase, 2);
    leave(c);
}

void alive(const StageCode& c, u32 s) {
    c.run(0x15A, 0x160, 5);
    if (c.call(p_stv::f_06024A90, at::kHit, s, kCarrierHitBlock) == kDestroyed) return destruction(c, s);
    c.run(0x166, 0x16E, 4);
    c.call(p_stv::f_06030D30, at::kProgram, s);
    // Runs after the movement program and before the move, so its changes to velocity take effect
    // in the same frame.
    sub_state(c, s);
    c.run(0x346, 0x34E, 4);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0x354, 0x360, 6);
    // The view test is made only once kLeaving is set, so a carrier that is still arriving outside
    // the view is not removed.
    if ((ld16(s + kFlags) & kLeaving) != 0 && c.call(p_stv::f_0604AF08, at::kViewTest, s) == kDestroyed) {
        c.run(0x366, 0x36C, 4);
        c.call(p_stv::f_06015792, at::kRelease, s);
        return free_slot(c, s);
    }
    draw(c, s);
}

// The descriptor is shared, and wreck and final_burst need different handlers and spreads, so it
// has to be refilled before spawning.
void fragments_with(u32 handler, u32 spread) {
    st32(kFragmentDescriptor + fragment::kHandler, handler);
    st32(kFragmentDescriptor + fragment::kSpreadX, spread);
    st32(kFragmentDescriptor + fragment::kSpreadY, spread);
}

void wreck(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x3D6, 0x3EA, 8);
    const u32 n = u16(ld16(s + kWreckFrame) + 1);
    st16(s + kWreckFrame, n);
    // Three fragments every eighth frame, as the counter passes a multiple of 8.
    if ((n & 7) == 0) {
        c.run(0x3EC, 0x408, 12);
        fragments_with(kSmallFragment, 0x00460000);
        for (u32 i = 0; i < 3; i++) {
            const u32 jsr = at::kWreckFragments + 10 * i;
            c.call(p_stv::f_0602826E, jsr, s + kRecord, kFragmentDescriptor, kHighSlots, kEffectSlots);
            c.run(jsr + 4, jsr + 8, 4);
        }
    }
    c.run(0x42C, 0x434, 4);
    if (i32(lds16(s + kStatus)) > 0) {
        c.run(0x436, 0x43E, 4);
        if (count_down16(s + kCount)) {
            c.run(0x440, 0x448, 5);
            const u32 o = c.call(p_stv::f_0602EB30, at::kLaunch, s + kRecord, frame + fr::kLaunchList, kHighSlots,
                                 kEffectSlots);
            c.run(0x44E, 0x476, 16);
            if (o != 0) {
                st32(s + kLaunched, o);
                st16(s + kStatus, 0);
            } else {
                // Failed launches raise the word from 1 to 2, 3 and 4; the third failure exceeds 3
                // and stores 0xFFFF, which reads as negative and ends the attempts.
                const u32 tries = u16(ld16(s + kStatus) + 1);
                st16(s + kStatus, tries);
                if (i32(exts16(tries)) > 3) st16(s + kStatus, 0xFFFF);
            }
        }
        c.run(0x478, 0x47C, 3);
        c.call(p_stv::f_06014380, at::kWreckMove, s);
        return draw(c, s);
    }
    c.run(0x482, 0x4A6, 14);
    // The wreck stays until the launched object's own kStatus word reads 0, or moves on at once
    // when the launch was given up. It no longer drifts in this stage.
    const bool launched_done = ld16(ld32(s + kLaunched) + kStatus) == 0;
    if (launched_done || i32(lds16(s + kStatus)) < 0) st8(s + kPhase, 3);
    draw(c, s);
}

void final_burst(const StageCode& c, u32 s) {
    c.run(0x51A, 0x54A, 20);
    fragments_with(kLargeExplosion, 0x005A0000);
    // One fragment per frame: from a count of 0, eight frames spawn and the ninth hands the slot
    // over. The carrier itself is not drawn in this phase.
    if (i32(lds16(s + kCount)) < 8) {
        c.run(0x54C, 0x558, 6);
        c.call(p_stv::f_0602826E, at::kFinalFragment, s + kRecord, kFragmentDescriptor, kHighSlots, kEffectSlots);
        c.run(0x55E, 0x566, 4);
        st16(s + kCount, ld16(s + kCount) + 1);
        return leave(c);
    }
    c.run(0x568, 0x56C, 4);
    c.call(p_stv::f_06005F68, at::kHandOver, kLargeExplosion, s);
    leave(c);
}
} // namespace

void f_060E7294(SH2Context& ctx) {
    const StageCode c(ctx, r_060E7294);
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x3A, 30);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    // Copied on every call, whatever the phase, since the frame does not outlive the call.
    copy_longs(frame + fr::kListA, kListA, 64);
    copy_longs(frame + fr::kListB, kListB, 16);
    copy_longs(frame + fr::kLaunchList, kLaunchList, 24);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return alive(c, s);
    case 2: return wreck(c, s);
    case 3: return final_burst(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2

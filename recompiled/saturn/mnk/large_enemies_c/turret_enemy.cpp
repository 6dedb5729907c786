// The kind-0xCD turret enemy: a body on a movement script, or 256.0 deeper
// than its linked entry, with a turret that turns toward the nearer player
// and fires its volley list, two shadows in player 1's view and a trail.
// Its state word picks a movement state, a depth mode and when it fires or
// leaves. Destroyed it scores 1600 and becomes one of eight wrecks.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/turret_enemy.h"
#include "recompiled/saturn/mnk/large_enemies_c/weapon_parts.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Runs a turret enemy from set-up to its exit or wreck. The entry routine copies the volley list
// into its stack frame and runs set_up for phase 0 or alive for phase 1; other phases only leave.
// The state word, first taken from the options' low byte, steers movement, depth, firing and exit,
// and volley clears bits in it after firing. Every path ends in exactly one call of leave, which
// restores the registers and returns, so nothing may touch the frame after it.
Routine r_0603FCE8{module, 0x0603FCE8, f_0603FCE8, 900};

namespace {
using namespace large_slot;
using namespace turret_enemy;

constexpr u32 kFrame = 40;
// The volley list starts 4 bytes into the frame, and volley adds the same offset to find it.
constexpr u32 kFrameVolleys = 4;
constexpr u32 kRecordSize = 96;
constexpr u32 kBodySize = 20;
constexpr u32 kDrawWord = 0x00A0;
constexpr u32 kLinkedColour = 0x21C0;
constexpr u32 kViewModeColour = 0x2000;
constexpr u32 kViewMode = 176;
// 256.0 in 16.16 fixed point; kDepthStep is 2.0 and kFastExtra is 4.0 in the same format.
constexpr u32 kDeepLink = 0x01000000;
constexpr u32 kTurretStart = 0x8000;
constexpr u32 kTurnStep = 0x0200;
// Angles use 0x10000 for a full turn, so this is an eighth of a turn and kTurretStart is half a
// turn.
constexpr u32 kAimWindow = 0x2000;
constexpr u32 kDepthStep = 0x00020000;
constexpr u32 kFastExtra = 0x00040000;
constexpr u32 kShadowMode = 0x8000;
constexpr u32 kVolleyFirstSlot = 256;
constexpr u32 kVolleySlots = 64;
constexpr u32 kTrailWord = 0x0800;
constexpr u32 kDestroyAll = 0x0200; // in the player flags word
constexpr u32 kAnimBase = 64;
constexpr u32 kAnimFrames = 8;
constexpr u32 kScriptColours[3] = {0x01C0, 0x0700, 0x0740};

// Record 0 belongs to the turret; records 1 and 2 are the ones alive passes on only while the
// state's low byte is not 0xFF.
u32 record(u32 s, u32 n) {
    return ld32(s + kFirstRecord) + kRecordSize * n;
}
u32 view() {
    return ld32(kShadowPlane1);
}

// Undoes the entry routine's pushes in reverse order. r15 must be back at the frame's base, so
// anything pushed for a call has to be dropped first.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x700, 0x712, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
// This also leaves the routine, so a caller must return straight after it.
void free_slot(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x6F8, 0x6FC, 3);
    st8(ctx.r[14] + slot::kKind, 0);
    leave(ctx, c);
}
void colours(u32 s, u32 colour) {
    st16(s + kBaseColour, colour);
    st16(s + kColour, colour);
}

// The same helper call is made three times with the same counter and 3, and answer k selects
// colour k. The counter is raised only after the loop, so all three tests see one value and the
// next enemy gets a new one.
void script_variant(SH2Context& ctx, const HandlerCode& c, u32 s) {
    u32* r = ctx.r;
    c.run(0xA0, 0xA2, 2);
    c.call(f_06034380, 0xA4, s, kFirstStep);
    c.run(0xA8, 0xAC, 3);
    r[4] = kVariantCounter;
    r[5] = 3;
    for (u32 k = 0; k < 3; k++) {
        c.run(0xAE + 0x10 * k, 0xB2 + 0x10 * k, 3);
        r[1] = lds16(r[4]);
        r[0] = r[5];
        polled_call(ctx, c.tm, f_060566F0, c.base + 0xB8 + 0x10 * k);
        c.run(0xB8 + 0x10 * k, 0xBC + 0x10 * k, 3);
        if (r[0] == k) {
            c.run(0xBE + 0x10 * k, 0xC2 + 0x10 * k, 3);
            colours(s, kScriptColours[k]);
        }
    }
    c.run(0xE0, 0xE8, 5);
    st16(kVariantCounter, ld16(kVariantCounter) + 1);
    c.call(f_0604432E, 0xEA, s, 0);
    c.run(0xEE, 0xF6, 5);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x40, 0x42, 2);
    if (c.call(f_06017716, 0x44, s, 3) == 0) return free_slot(ctx, c);
    c.run(0x48, 0x4A, 2);
    if (c.call(f_06015654, 0x4C, s, 4) == 0xFFFFFFFF) {
        c.run(0x50, 0x50, 1);
        // By now the slot has its three records, so this call comes before the slot is freed, as
        // it does on the exit path in alive.
        c.call(f_0601788A, 0x52, s);
        return free_slot(ctx, c);
    }
    c.run(0x56, 0x7A, 18);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, kDrawWord);
    st16(s + kPattern, 1);
    st8(s + kSize, kBodySize);
    st32(s + kGraphics, kShadowPictures);
    st8(s + kHitMask, kEnemyHitMask);
    st8(s + kHitFlags, kLockOnMark);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.run(0x7C, 0x84, 5);
    // The low byte of the options chooses between following a linked entry and following a
    // movement script.
    if ((ld16(s + kOptions) & 0xFF) == kLinkedVariant) {
        c.run(0x86, 0x8C, 4);
        colours(s, kLinkedColour);
        c.call(f_0604432E, 0x8E, s, 0);
        c.run(0x92, 0x96, 3);
        st32(s + kLinkDepth, kDeepLink);
        c.call(f_060156D8, 0x98, s);
    } else {
        script_variant(ctx, c, s);
    }
    c.run(0x100, 0x10A, 6);
    if (ld16(view() + kViewMode) == 1) {
        c.run(0x10C, 0x112, 4);
        // Only the current colour gets the extra bit; the base colour keeps its value. 0x01C0
        // becomes 0x21C0, while the linked colour already has the bit and does not change.
        st16(s + kColour, ld16(s + kColour) | kViewModeColour);
    }
    c.run(0x114, 0x120, 7);
    st16(s + kTurretHold, 0);
    st16(record(s, 0) + 78, kTurretStart);
    c.call(f_0600C1F4, 0x122, s + kRecord);
    c.run(0x126, 0x12A, 3);
    c.call(f_060448FC, 0x12C, s, 0, kTurretPictures);
    c.run(0x130, 0x132, 2);
    c.call(f_06044370, 0x134, s, 1);
    c.run(0x138, 0x13E, 4);
    c.call(f_06044366, 0x140, record(s, 2), ld32(record(s, 0) + 92));
    c.run(0x144, 0x14E, 6);
    st16(s + kStateWord, ld16(s + kOptions) & 0xFF);
    st16(s + kAnimPhase, 0);
    const u32 counter = c.call(f_0605B91E, 0x150) & 3;
    c.run(0x154, 0x15A, 4);
    st16(s + kTrailCounter, counter);
    st16(s + kCountdown, 0);
    // A random first countdown of 0 to 31 lets enemies set up together fire at different times.
    const u32 fire = c.call(f_0605B91E, 0x15C) & 31;
    c.run(0x160, 0x17A, 14);
    st8(s + kFireCountdown, fire);
    st8(s + kFireInterval, ld8(progress_entry(kFireIntervals, 5, 1)));
    st16(s + kHitPoints, ld16(progress_entry(kHitPointTable, 4, 2)));
    c.call(f_06044B90, 0x17C, s, 0, 0, 0);
    c.run(0x180, 0x18E, 8);
    st16(s + kMass, 0x0200);
    st8(s + 152, 1);
    // The phase moves on only after everything is filled in, and alive first runs on the next
    // pass.
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    leave(ctx, c);
}

void destroyed(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x200, 0x202, 2);
    c.call(f_0602A246, 0x204, s, kScore);
    c.run(0x208, 0x21E, 12);
    // The two view values are taken off the velocity before the wreck script is started.
    st32(s + kVx, ld32(s + kVx) - ld32(view() + 48));
    st32(s + kVy, ld32(s + kVy) - ld32(view() + 52));
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    c.call(f_0604940C, 0x220, s, kWreckScript, 0);
    c.run(0x224, 0x224, 1);
    // The pick is 0 to 7, and each handler address takes 4 bytes, so a pick of 3 reads the long at
    // offset 12.
    const u32 pick = c.call(f_0605B91E, 0x226) & 7;
    c.run(0x22A, 0x230, 4);
    c.call(f_06007EC8, 0x232, ld32(kWreckHandlers + 4 * pick), s);
    leave(ctx, c);
}

// Chooses a target depth and a step, then passes them on with the address of z. Mode 0 leaves the
// depth alone. 0x1000 aims for depth 0, 0x2000 for the linked entry's depth, and the remaining
// modes for the slot's own parameter or the linked depth negated.
void depth_mode(const HandlerCode& c, u32 s) {
    c.run(0x400, 0x408, 5);
    const u32 mode = ld16(s + kStateWord) & kDepthMode;
    if (mode == 0) return;
    const bool fast = ld16(s + kOptions) & kFastDepth;
    const u32 scroll = long_magnitude(ld32(kScrollSpeed));
    u32 target, step = kDepthStep;
    if (mode == 0x1000) {
        c.run(0x40A, 0x416, 7);
        target = 0;
        // With a scroll speed of -3.0 the step becomes 3.0 + 4.0 = 7.0. The 0x2000 mode adds 2.0
        // instead, and the remaining modes keep the plain 2.0 even when fast is set.
        if (fast) step = scroll + kFastExtra;
    } else if (mode == 0x2000) {
        c.run(0x418, 0x426, 8);
        target = ld32(ld32(s + kLinkedEntry) + kFrameEntryDepth);
        if (fast) step = scroll + kDepthStep;
    } else {
        c.run(0x428, 0x430, 5);
        if (ld16(s + kOptions) & kOwnDepth) {
            target = c.call(f_0605B2F4, 0x432, lds16(s + kParameter));
        } else {
            c.run(0x436, 0x43C, 4);
            // A linked depth of 256.0, 0x01000000, becomes 0xFF000000, which is -256.0.
            target = 0u - ld32(ld32(s + kLinkedEntry) + kFrameEntryDepth);
        }
    }
    c.run(0x440, 0x444, 3);
    c.call(f_06045120, 0x446, s + kZ, target, step);
}

// The turret turned toward the player; the direction, or 0 while held.
u32 turret(const HandlerCode& c, u32 s) {
    c.run(0x480, 0x486, 4);
    // A held turret keeps its heading and picture, and volley then measures its aim against
    // direction 0.
    if (ld16(s + kTurretHold) != 0) return 0;
    const u32 rec = record(s, 0);
    c.run(0x488, 0x48A, 2);
    const u32 d = c.call(f_06031B90, 0x48C, rec);
    c.run(0x490, 0x496, 4);
    const u32 heading = c.call(f_06031D96, 0x498, lds16(rec + 78), exts16(d), kTurnStep);
    c.run(0x49C, 0x4B4, 13);
    st16(rec + 78, heading);
    // The picture is chosen from the new heading; volley later turns this picture number back into
    // a firing direction.
    st16(rec + 4, weapon_parts::turret_picture(heading));
    return d;
}

void volley(SH2Context& ctx, const HandlerCode& c, u32 s, u32 d) {
    u32* r = ctx.r;
    const u32 rec = record(s, 0);
    c.run(0x500, 0x506, 4);
    const u32 state = ld16(s + kStateWord);
    // kFireNow skips the exit, countdown and aim tests, but the distance and depth tests below
    // still apply.
    if ((state & kFireNow) == 0) {
        c.run(0x508, 0x50E, 4);
        if ((state & (kExit | kFireFlag)) != kFireFlag) return;
        c.run(0x510, 0x514, 3);
        const u32 countdown = ld8(s + kFireCountdown);
        // At 0 the countdown stays there, so an enemy that fails a later test tries again on each
        // pass until it fires.
        if (countdown != 0) {
            c.run(0x516, 0x518, 2);
            st8(s + kFireCountdown, countdown - 1);
            return;
        }
        c.run(0x51A, 0x52A, 9);
        // Both angles are compared as signed 16-bit values. A direction of 0x1000 against a
        // heading of 0x2800 is 0x1800 apart, which is inside the window.
        const i32 apart = i32(i16(d)) - i32(i16(ld16(rec + 78)));
        if (std::abs(apart) >= i32(kAimWindow)) return;
    }
    c.run(0x530, 0x538, 5);
    const u32 distance = c.call(f_0605B2F4, 0x53A, lds16(progress_entry(kVolleyDistances, 5, 2)));
    c.run(0x53E, 0x540, 2);
    if (c.call(f_06045E40, 0x542, s + kRecord, distance, 0) != 1) return;
    c.run(0x546, 0x552, 7);
    // The enemy fires only while its depth is less than 2.0 from zero on either side.
    if (i32(long_magnitude(ld32(s + kZ))) >= i32(kDepthStep)) return;
    c.run(0x554, 0x562, 8);
    push(ctx, kVolleySlots);
    // The push lowered r15 by 4, hence the extra 4 in the list address. The direction comes from
    // the turret's picture, in steps of 1/32 of a turn: picture 17 gives 16 << 11, or 0x8000.
    c.call(f_060324A4, 0x564, s, r[15] + 4 + kFrameVolleys, (ld16(rec + 4) - 1) << 11, kVolleyFirstSlot);
    c.run(0x568, 0x56A, 2);
    r[15] += 4;
    const u32 extra = c.call(f_0605B91E, 0x56C) & 15;
    c.run(0x570, 0x582, 10);
    // The next wait is the interval plus 0 to 15 passes.
    st8(s + kFireCountdown, extra + ld8(s + kFireInterval));
    // Clears bits 0x0C00 and leaves the low byte and the top four bits of the state as they were.
    st16(s + kStateWord, ld16(s + kStateWord) & 0xF3FF);
}

void alive(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x300, 0x302, 2);
    const u32 hit = c.call(f_06027A2E, 0x304, s, kHitBlock);
    c.run(0x308, 0x312, 6);
    // The flag in the player flags word destroys the enemy even without a hit.
    if (hit == 0xFFFFFFFF || (ld16(kPlayerFlags) & kDestroyAll)) return destroyed(ctx, c, s);
    c.run(0x314, 0x314, 1);
    c.call(f_060344D4, 0x316, s);
    // Movement runs before depth_mode, which reads the state word afresh, so a change made to that
    // word here takes effect in the same pass.
    movement_state(c);
    depth_mode(c, s);
    c.run(0x450, 0x450, 1);
    c.call(f_060163C2, 0x452, s);
    c.run(0x456, 0x45C, 4);
    // The test that can free the slot is made only once the exit bit is set.
    if (ld16(s + kStateWord) & kExit) {
        c.run(0x45E, 0x45E, 1);
        if (c.call(f_0604ED24, 0x460, s) == 0xFFFFFFFF) {
            c.run(0x464, 0x464, 1);
            c.call(f_0601788A, 0x466, s);
            return free_slot(ctx, c);
        }
    }
    c.run(0x46A, 0x470, 4);
    const u32 child = ld32(kTrailChild);
    // The call below gets nine longs on the stack. They must be dropped before volley runs,
    // because it finds its list relative to r15.
    r[15] -= 36;
    for (u32 k = 0; k < 36; k += 4) {
        c.run(0x472, 0x478, 4);
        st32(r[15] + k, ld32(child + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x47A, 0x47A, 1);
    c.call(f_06048A3E, 0x47C, s, kTrailWord, s + kTrailCounter);
    r[15] += 36;
    const u32 d = turret(c, s);
    c.run(0x4C0, 0x4C4, 3);
    c.call(f_06044B90, 0x4C6, s, 0, 0, 0);
    volley(ctx, c, s, d);
    c.run(0x590, 0x598, 5);
    // The animation step is 64 plus the fire countdown, so it shrinks as the next shot comes
    // nearer.
    const u32 frame = c.call(f_06031A92, 0x59A, s + kAnimPhase,
                                 ld8(s + kFireCountdown) + kAnimBase, kAnimFrames);
    c.run(0x59E, 0x5A8, 6);
    st16(s + kPattern, frame + 1);
    c.call(f_06044438, 0x5AA, s, kShadowMode + 1, 2, 3);
    c.run(0x5AE, 0x5BA, 7);
    push(ctx, 3);
    c.call(f_06044568, 0x5BC, s, kShadowMode + 2, ld16(record(s, 0) + 4), 2);
    c.run(0x5C0, 0x5CA, 6);
    r[15] += 4;
    // A low byte of 0xFF leaves out records 1 and 2; the body and the turret are still passed on.
    if ((ld16(s + kStateWord) & 0xFF) != 0xFF) {
        c.run(0x5CC, 0x5CE, 2);
        c.call(f_0600E6E6, 0x5D0, record(s, 1));
        c.run(0x5D4, 0x5D6, 2);
        c.call(f_0600E6E6, 0x5D8, record(s, 2));
    }
    c.run(0x5DC, 0x5DC, 1);
    c.call(f_0600E6E6, 0x5DE, s + kRecord);
    c.run(0x5E2, 0x5E4, 2);
    c.call(f_0600E6E6, 0x5E6, record(s, 0));
    c.run(0x5EA, 0x5EE, 3);
    c.call(f_06044768, 0x5F0, s, 0, 1);
    leave(ctx, c);
}

} // namespace

void f_0603FCE8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603FCE8);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // The list is copied on each pass and in each phase, so it is in place whenever volley fires.
    for (u32 k = 0; k < kVolleyListBytes; k += 4) {
        c.run(0x14, 0x1A, 4);
        st32(r[15] + kFrameVolleys + k, ld32(kVolleyList + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x1C, 0x28, 7);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return alive(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk

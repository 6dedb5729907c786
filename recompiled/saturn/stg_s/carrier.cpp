// The carrier: a large enemy on a movement script, tied to linked entry 4.
// Once in view it spawns its parts; whenever its course asks, it plays a
// launch animation on its second sprite and launches children while that
// shows pattern 15. Told to leave, it recedes and removes itself; shot down,
// it leaves a wreck and becomes the explosion object.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs the carrier by phase: 0 builds it, 1 waits until it is in view, 2 handles launches, 3 runs
// just the end of that pass, and 4 recedes until removal. Phases 2 to 4 normally end in
// live_and_hits, which tests for hits, animates and draws, so the carrier can still be shot while
// leaving. Launching is driven by bits in the slot's flags word together with a timer, a gate bit
// and the second sprite's animation. As the closures finish by popping the frame, a caller must
// return straight after them.
Routine r_060E6B10{module, 0x060E6B10, f_060E6B10, 697};

namespace {
constexpr u32 kKind = 0xD9;
// The copied tables fill the frame without gaps: 8 bytes at 4, 24 at 12, 32 at 36 and 72 at 68,
// which ends at 140. Changing one size moves the others.
constexpr u32 kFrame = 140;
constexpr u32 kLaunchList = 0x060EE32C;
constexpr u32 kPartList = 0x060EE374;
constexpr u32 kWreckList = 0x060EE394;
constexpr u32 kLaunchDelays = 0x060EE3AC;
constexpr u32 kHitPointTable = 0x060F00E0; // by progress >> 4
constexpr u32 kLaunchScript = 0x060EDCEC;
constexpr u32 kPatterns = 0x060F10BC;
constexpr u32 kHitDescriptor = 0x060F0088;
constexpr u32 kChildEntry = 0x060F1458;
constexpr u32 kPath = 0x06042654;
constexpr u32 kCameraZ = 0x060900E8;
constexpr u32 kColour = 0x3780;
constexpr u32 kLaunchPattern = 15;

namespace flag {
constexpr u32 kStartNow = 0x0800;
constexpr u32 kStartLater = 0x1000;
constexpr u32 kRunning = 0x2000;
constexpr u32 kLeave = 0x8000;
// Clears the two start requests and the running bit, 0x3800 together, and keeps a pending leave
// request.
constexpr u32 kIdleMask = 0xC7FF;
} // namespace flag
namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawMode = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kScreenY = 0x1E;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kHeading = 0x5E;
constexpr u32 kFactor = 0x60;
constexpr u32 kSavedColour = 0x66;
constexpr u32 kPatterns = 0x6C;
constexpr u32 kCourse = 0x70; // bits 0-3 the kind, bit 12 placed on the entry
constexpr u32 kLaunchGate = 0x72;
constexpr u32 kFlags = 0x74;
constexpr u32 kWord78 = 0x78;
constexpr u32 kDepthRatio = 0x7A;
constexpr u32 kAnimRate = 0x7C;
constexpr u32 kAnimPhase = 0x7E;
constexpr u32 kStartHeading = 0x82;
constexpr u32 kHitKind = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kLaunchTimer = 0x96;
constexpr u32 kLaunchReload = 0x97;
constexpr u32 kFlag98 = 0x98;
constexpr u32 kHitTimer = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kParentEntry = 0xA0;
constexpr u32 kRecords = 0xBC;
} // namespace at
namespace second {
constexpr u32 kPattern = 4;
constexpr u32 kLaunchIndex = 74;
// The low byte of the big-endian launch index word at 74, so both names see the same counter.
constexpr u32 kNextEntry = 75;
constexpr u32 kCountdown = 76;
constexpr u32 kFactor = 80;
} // namespace second
namespace child {
constexpr u32 kParent = 0x08;
constexpr u32 kEntry = 0xA0;
} // namespace child
namespace frame {
constexpr u32 kLaunchDelays = 4;
constexpr u32 kWreckList = 12;
constexpr u32 kPartList = 36;
constexpr u32 kLaunchList = 68;
} // namespace frame
constexpr u32 kPlacedOnEntry = 0x1000;
} // namespace

void f_060E6B10(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6B10);
    for (int r = 14; r >= 10; r--)
        push(ctx, ctx.r[r]);
    // r9 is not among the saved registers; leave pops in exactly the reverse order.
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrame;
    const u32 f = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 record = s + 16;
    // This copy routine takes its size, destination and source in r0 to r2, so they are set by
    // hand rather than passed as arguments.
    ctx.r[0] = 72;
    ctx.r[1] = f + frame::kLaunchList;
    ctx.r[2] = kLaunchList;
    c.call(p_mnk::f_060568D8, 0x1A);
    copy_table(f + frame::kPartList, kPartList, 32);
    copy_table(f + frame::kWreckList, kWreckList, 24);
    copy_table(f + frame::kLaunchDelays, kLaunchDelays, 8);
    const auto leave = [&] {
        ctx.r[15] = f + kFrame;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        for (int r = 10; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    // Read afresh on each use, because the launching pass changes the word between its tests.
    const auto flags = [&] { return ld16(s + at::kFlags); };
    // Used for a departure: the slot is freed with no score and no change to the destroyed count.
    const auto remove = [&](u32 jsr) {
        c.call(p_mnk::f_0601788A, jsr, s);
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    };
    const auto live_and_hits = [&] {
        // A result of -1 means shot down. The wreck is created from the carrier's record first;
        // then the slot is handed on as the explosion, so its kind is not cleared here as it is in
        // remove.
        if (c.call(p_mnk::f_06027A2E, 0x3D0, s, kHitDescriptor) == 0xFFFFFFFF) {
            st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
            c.call(p_mnk::f_0602A246, 0x3E6, s, 30000);
            c.call(p_mnk::f_06032014, 0x3F6, record, f + frame::kWreckList, 320, 64);
            c.call(p_mnk::f_0601788A, 0x3FE, s);
            c.call(p_mnk::f_06007EC8, 0x408, 0x0604DA10, s);
            return leave();
        }
        c.call(f_060E7084, 0x416, s);
        // The division rounds towards zero, unlike a shift: a velocity of -300 gives -1 and a rate
        // of 63, where a shift would give 62.
        st16(s + at::kAnimRate, u32(i32(ld32(s + at::kVelocityY)) / 256 + 64));
        st16(s + at::kAnimRate, c.call(p_mnk::f_0602AE22, 0x432, lds16(s + at::kAnimRate), 512));
        const u32 n = c.call(p_mnk::f_06031A92, 0x446, s + at::kAnimPhase, lds16(s + at::kAnimRate), 8);
        // The cycle's result is moved up by one, so 0 shows pattern 1. This replaces the pattern 9
        // given at setup.
        st16(s + at::kPattern, n + 1);
        c.call(p_mnk::f_06044B90, 0x45C, s, 0, 0, 0);
        const u32 second_record = ld32(s + at::kRecords);
        c.call(p_mnk::f_0600E89C, 0x466, record);
        st16(s + at::kFactor,
             c.call(p_mnk::f_0605B2E0, 0x478, 0x0001C000, ld32(kCameraZ) - ld32(s + at::kZ)));
        c.call(p_mnk::f_0600E89C, 0x484, second_record);
        // Uses the same constant and the same camera distance as the first sprite, so the two keep
        // matching factors.
        st16(second_record + second::kFactor,
             c.call(p_mnk::f_0605B2E0, 0x496, 0x0001C000, ld32(kCameraZ) - ld32(s + at::kZ)));
        c.call(p_mnk::f_06044768, 0x4A6, s, 0, 1);
        leave();
    };
    // The end of the launching pass; a slot put into phase 3 starts here.
    const auto shared_tail = [&] {
        // A leave request waits until a launch animation in progress has cleared the running bit.
        // Phase 4 then begins on the next call, while this one still tests hits and draws.
        if ((flags() & flag::kLeave) != 0 && (flags() & flag::kRunning) == 0) {
            st8(s + p_mnk::slot::kPhase, 4);
            st16(s + at::kSavedColour, kColour);
            st16(s + at::kColour, kColour);
        }
        live_and_hits();
    };
    const auto launching = [&] {
        const u32 second_record = ld32(s + at::kRecords);
        // An immediate request skips the timer; a delayed one counts it down first. Without either
        // request the timer stands still.
        if ((flags() & flag::kStartNow) == 0) {
            if ((flags() & flag::kStartLater) == 0) return shared_tail();
            if (ld8(s + at::kLaunchTimer) != 0) {
                st8(s + at::kLaunchTimer, ld8(s + at::kLaunchTimer) - 1);
                return shared_tail();
            }
        }
        // A leave request keeps a new launch from starting, but one already marked as running goes
        // on to its end.
        if ((flags() & flag::kLeave) == 0) st16(s + at::kFlags, flags() | flag::kRunning);
        if ((flags() & flag::kRunning) == 0) return shared_tail();
        // A negative result ends the animation: the pattern is reset, the timer is reloaded, the
        // requests are dropped and the gate is opened for the next launch.
        if (i32(c.call(p_mnk::f_0601612A, 0x2C4, second_record)) < 0) {
            st16(second_record + second::kPattern, 0);
            st8(s + at::kLaunchTimer, ld8(s + at::kLaunchReload));
            st16(s + at::kFlags, flags() & flag::kIdleMask);
            st16(s + at::kLaunchGate, ld16(s + at::kLaunchGate) | 1);
            return shared_tail();
        }
        // Children appear only while pattern 15 is shown and the gate is open; the animation goes
        // on either way.
        if (ld16(second_record + second::kPattern) != kLaunchPattern || (ld16(s + at::kLaunchGate) & 1) == 0)
            return shared_tail();
        // A countdown of 8 is used up over eight calls and the next child comes on the ninth,
        // provided pattern 15 is still showing.
        if (ld16(second_record + second::kCountdown) != 0) {
            st16(second_record + second::kCountdown, ld16(second_record + second::kCountdown) - 1);
            return shared_tail();
        }
        // Entries are 12 bytes each, so the 72 copied bytes hold six, and index 2 starts 24 bytes
        // in.
        const u32 entry = f + frame::kLaunchList + u32(i32(i8(ld8(second_record + second::kNextEntry))) * 12);
        // Two arguments go on the stack, and the 8 bytes must be dropped before the tail runs.
        push(ctx, 64);
        push(ctx, 256);
        const u32 launched =
            c.call(p_mnk::f_0604E3BE, 0x33A, second_record, entry, 0, second_record + second::kLaunchIndex);
        ctx.r[15] += 8;
        // The links are written only when a child was created, as a result of 0 is no record to
        // write to.
        if (launched != 0) {
            st32(launched + child::kParent, s);
            st32(launched + child::kEntry, kChildEntry);
        }
        // The launch call received the address of this index, so it is read again afterwards. Zero
        // closes the gate until the animation has ended; other values pause before the next child.
        if (ld16(second_record + second::kLaunchIndex) == 0)
            st16(s + at::kLaunchGate, ld16(s + at::kLaunchGate) & ~1u);
        else
            st16(second_record + second::kCountdown, 8);
        shared_tail();
    };

    // Progress is cut to steps of 32 to pick a byte among the eight launch delays, so 100 selects
    // entry 3 and values below 256 stay inside the table.
    const u32 p5 = ld32(p_mnk::kGameProgress) >> 5;
    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0: {
        // Both this allocation and the link to entry 4 must succeed. On failure the kind is
        // cleared and the carrier has not yet been counted as having appeared.
        if (c.call(p_mnk::f_06017716, 0x5C, s, 1) == 0) {
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        }
        if (c.call(p_mnk::f_06015654, 0x6E, s, 4) == 0xFFFFFFFF) {
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        }
        st8(s + p_mnk::slot::kKind, kKind);
        st16(s + at::kDrawMode, 0x80);
        st16(s + at::kPattern, 9);
        st8(s + at::kSize, 52);
        st32(s + at::kPatterns, kPatterns);
        st8(s + at::kScoreFlags, 0);
        st8(s + at::kHitMask, 0);
        st16(s + at::kHitKind, 27);
        st8(s + at::kHitTimer, 0);
        st8(s + at::kMultiplier, 0);
        st16(s + at::kSavedColour, kColour);
        st16(s + at::kColour, kColour);
        // A carrier placed on its entry is positioned by the call; otherwise only its depth is
        // made relative, by adding the entry's value at offset 32.
        if ((ld16(s + at::kCourse) & kPlacedOnEntry) != 0)
            c.call(p_mnk::f_060156F8, 0xC4, s);
        else
            st32(s + at::kZ, ld32(s + at::kZ) + ld32(ld32(s + at::kParentEntry) + 32));
        c.call(p_mnk::f_0604432E, 0xDE, s, 0);
        c.call(p_mnk::f_060448FC, 0xEA, s, 0, kPatterns);
        const u32 second_record = ld32(s + at::kRecords);
        st16(second_record + second::kCountdown, 0);
        st16(second_record + second::kLaunchIndex, 0);
        st16(second_record + second::kPattern, 0);
        c.call(p_mnk::f_06044B90, 0x10A, s, 0, 0, 0);
        st16(s + at::kLaunchGate, 1);
        // Only the course's low four bits are kept, so no start, running or leave bit is set at
        // first.
        st16(s + at::kFlags, ld16(s + at::kCourse) & 15);
        st16(s + at::kWord78, 0);
        st16(s + at::kAnimRate, 0);
        st16(s + at::kAnimPhase, 0);
        st16(s + at::kStartHeading, ld16(s + at::kHeading));
        // The first delay is a random 0 to 31, which keeps carriers created together from
        // launching in step; later delays come from the reload value.
        st8(s + at::kLaunchTimer, c.random(0x13A) & 31);
        st8(s + at::kLaunchReload, ld8(f + frame::kLaunchDelays + p5));
        c.call(p_mnk::f_0600C1F4, 0x152, record);
        st16(s + at::kHitPoints, ld16(p_mnk::progress_entry(kHitPointTable, 4, 2)));
        st8(s + at::kFlag98, 1);
        c.call(p_mnk::f_06034380, 0x170, s, kPath);
        c.call(p_mnk::f_0601617C, 0x17C, ld32(s + at::kRecords), kLaunchScript);
        // Counted only after setup has succeeded, as the counterpart of the destroyed count in
        // live_and_hits.
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        st8(s + p_mnk::slot::kPhase, 1);
        return leave();
    }
    case 1:
        // Only a carrier placed on its entry has to wait. At a screen height of -70 or less it
        // returns before the hit test and before its parts exist; others go on at once.
        if ((ld16(s + at::kCourse) & kPlacedOnEntry) != 0) {
            c.call(p_mnk::f_06045D66, 0x1AA, s);
            c.call(p_mnk::f_0600C1F4, 0x1B2, record);
            if (i32(lds16(s + at::kScreenY)) <= -70) return leave();
        }
        // Setup left both bytes at 0; they are set only now that the carrier is in view.
        st8(s + at::kHitMask, 2);
        st8(s + at::kScoreFlags, 0x20);
        c.call(p_mnk::f_0603242C, 0x1DC, s, f + frame::kPartList, 208, 48);
        st8(s + p_mnk::slot::kPhase, 2);
        // Goes straight into the launching pass, so the carrier is also tested for hits and drawn
        // on the call that spawns its parts.
        return launching();
    case 2:
        return launching();
    case 3:
        return shared_tail();
    case 4:
        // A depth ratio of 0 ends the retreat at once, before any further movement or hit test.
        if (ld16(s + at::kDepthRatio) == 0) return remove(0x4C4);
        // Course kind 2 skips this depth step; the removal test below still applies to it.
        if ((ld16(s + at::kCourse) & 15) != 2)
            c.call(p_mnk::f_06045120, 0x4E0, s + at::kZ, 0xFECA0000, 0x00020000);
        // The leave bit is tested first, so without it the call is not made and the carrier stays
        // on.
        if ((flags() & flag::kLeave) != 0 && c.call(p_mnk::f_0604ED24, 0x4F6, s) == 0xFFFFFFFF)
            return remove(0x506);
        return live_and_hits();
    default:
        return leave();
    }
}

} // namespace p_stg_s

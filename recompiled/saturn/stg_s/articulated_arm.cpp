// An articulated arm of the second boss: it holds the pose the boss names,
// sweeps between poses 0 and 16 firing a volley at every step when the boss
// commands a sweep, and is drawn as a body, its shadow and two segments that
// hang on the arm or, during sweeps and after its destruction, on the boss.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one arm as a phase machine: phases 0 to 2 set it up and wait for the first target pose, 3
// holds a pose, 4 and 5 sweep, 6 and 7 break it up, and 8 leaves just the two segments. The boss
// steers it through its side record, whose target pose and sweep bytes are read here, and the arm
// answers in the status byte. The closures chain by tail calls: hold ends in hit_step, hit_step in
// draw, and draw in leave, which pops the saved registers. A phase must therefore return straight
// after calling one of them.
Routine r_060E44EC{module, 0x060E44EC, f_060E44EC, 2224};

namespace {
constexpr u32 kKind = 123;
constexpr u32 kBodyPatterns = 0x060EDC3E; // by side
constexpr u32 kHitPoints = 0x060ECA54;
constexpr u32 kHitRecord = 0x060ECABC;
constexpr u32 kFragment = 0x060ECB40;
constexpr u32 kLastList = 0x060ECD74;
constexpr u32 kBossWords = 0x060EC2E0;
constexpr u32 kSweepDelays = 0x060EC2D0; // 8 words by the game progress
constexpr u32 kVolleyEntries[2] = {0x060EEDCC, 0x060EEDDC};
constexpr u32 kMountedPoses = 0x060EC314;   // 8 bytes a pose
constexpr u32 kMountedOffsets = 0x060EC2E4; // 12 bytes a side
constexpr u32 kPoints = 50000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kSweepSlots = 0xFFFF8040; // 64 from the top
constexpr u32 kShadowFlags = 0x8080;
constexpr u32 kSizeFactor = 0x0180;
constexpr u32 kRecordSize = 96;
constexpr i32 kDamagePhase = 3;
constexpr u32 kBossUntouchable = 17;
constexpr u32 kBossPartLost = 11;
constexpr u32 kSweeping = 2;

namespace at {
constexpr u32 kPattern = 0x14;
constexpr u32 kColour = 0x18;
constexpr u32 kDepthOrder = 0x20;
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kSide = 0x70;
constexpr u32 kPose = 0x74;
constexpr u32 kTarget = 0x76;
constexpr u32 kDirection = 0x7A; // the burst timer while breaking up
constexpr u32 kReversals = 0x7C; // the bursts left while breaking up
constexpr u32 kCountdown = 0x7E;
constexpr u32 kDelay = 0x80;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlags = 0x90;
constexpr u32 kHitClass = 0x91;
constexpr u32 kWide = 0x96;
constexpr u32 kChildren = 0xBC;
constexpr u32 kBossWord = 0x78;
} // namespace at
namespace record {
constexpr u32 kPattern = 0x04;
constexpr u32 kDrawFlags = 0x06;
constexpr u32 kDepthOrder = 0x10;
constexpr u32 kPosition = 0x24;
constexpr u32 kPatternSet = 0x48;
constexpr u32 kHeading = 0x4E;
constexpr u32 kSize = 0x52;
} // namespace record
} // namespace

void f_060E44EC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E44EC);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    // Sixteen bytes of locals: the two body patterns at 0, twice the side at 4, the volley entry
    // at 8 and the result of the pose step at 12. Pushes made later must be balanced, because
    // restore adds exactly 16 back.
    ctx.r[15] -= 16;
    const u32 locals = ctx.r[15];
    copy_table(locals, kBodyPatterns, 4);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto restore = [&] {
        ctx.r[15] += 16;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
    };
    const auto leave = [&] {
        restore();
        rts(ctx);
    };
    // This test comes before the boss pointer is read, so a result of -1 frees the slot without
    // touching the boss.
    if (c.call(p_mnk::f_06015B4E, 0x1A, s) == u32(-1)) {
        c.call(p_mnk::f_0601788A, 0x24, s);
        st8(s + p_mnk::slot::kKind, 0);
        return leave();
    }
    const u32 boss = ld32(s + p_mnk::slot::kParent);
    // Masking with 1 keeps the side within the two-entry tables and side records indexed below.
    const u32 side = ld16(s + at::kSide) & 1;
    st32(locals + 4, side * 2);
    const u32 rec = kSideRecords + side_record::kSize * side;
    const u32 target = rec + side_record::kTargetPose;
    const u32 sweep = rec + side_record::kSweep;
    const auto set_state = [&](u32 state) { st8(s + p_mnk::slot::kPhase, state); };
    // Clearing the sweep byte as well as the phase matters: hold would otherwise take the same
    // command again on the next call.
    const auto end_sweep = [&] {
        set_state(3);
        st8(sweep, 0);
        st8(rec + part_entry::kStatus, 0);
    };

    // Places both segments by layout. Layout 1 hangs them on the arm, or on the boss while
    // sweeping and from phase 6 on; layout 2 keeps them on the boss; with other layouts they are
    // not placed at all.
    const auto segments = [&] {
        const u32 layout = ld8(rec + side_record::kLayout);
        const u32 first = ld32(s + at::kChildren);
        bool mounted;
        if (layout == 1) {
            mounted = ld8(s + p_mnk::slot::kPhase) >= 6 || ld8(rec + part_entry::kStatus) == kSweeping;
        } else if (layout == 2) {
            mounted = true;
        } else {
            return;
        }
        const u32 pose = lds16(s + at::kPose);
        for (u32 k = 0; k < 2; k++) {
            const u32 seg = first + kRecordSize * k;
            if (!mounted) {
                const u32 part = c.call(f_060E446A, 0x6A0, s, side, k);
                st16(seg + record::kPatternSet, ld16(part));
                c.call(f_060E440A, 0x6B2, seg, part + 2);
                // Adding 0x8000 shifts the heading by half its 16-bit range and the store drops
                // the carry, so 0x9000 becomes 0x1000.
                st16(seg + record::kHeading, ld16(part + 8) + 0x8000);
                c.call(f_060E416A, 0x6C6, s, seg);
                continue;
            }
            // The side 1 segments mirror side 0's headings on the boss.
            const u32 row = kMountedPoses + 8 * pose + 4 * k;
            // The row holds a heading and a pattern set for each segment, so pose 3, segment 1
            // starts at byte 28. A heading of 0x1000 gives 0x9000 on side 0, and negated 0x7000 on
            // side 1.
            u32 heading = ld16(row) + 0x8000;
            if (side == 1) heading = 0 - heading;
            st16(seg + record::kHeading, heading);
            st16(seg + record::kPatternSet, ld16(row + 2));
            c.call(f_060E440A, 0x71A, seg, kMountedOffsets + 12 * side + 6 * k);
            c.call(f_060E416A, 0x726, boss, seg);
        }
    };
    const auto draw = [&] {
        // The pose selects the picture: each side has a base pattern and the pose is added to it.
        st16(s + at::kPattern, ld16(locals + 2 * side) + ld16(s + at::kPose));
        // The order stays two below the boss's, following whatever value the boss has on this
        // call.
        st16(s + at::kDepthOrder, ld16(boss + at::kDepthOrder) - 2);
        st16(s + at::kHeading, ld16(boss + at::kHeading));
        c.call(p_mnk::f_0600F1BC, 0x63A, s + 16);
        const u32 shadow = ld32(s + at::kChildren) + 2 * kRecordSize;
        c.call(p_mnk::f_06015844, 0x64C, s, shadow + record::kPosition);
        // The shadow copies the finished pattern, so this must come after the body's pattern has
        // been set for the current pose.
        st16(shadow + record::kPattern, ld16(s + at::kPattern));
        c.call(p_mnk::f_0600F1BC, 0x662, shadow);
        segments();
        leave();
    };
    const auto hit_step = [&] {
        // The damaging test runs only with the group level at 3 or more and the boss below phase
        // 17. Otherwise the other hit routine gets the same record, and neither the score nor
        // phase 6 can be reached from here.
        if (i32(ld32(kPartGroupLevel)) < kDamagePhase ||
            ld8(boss + p_mnk::slot::kPhase) >= kBossUntouchable) {
            c.call(p_mnk::f_06027C02, 0x5CE, s, kHitRecord);
        } else if (i32(c.call(p_mnk::f_06027A2E, 0x5E4, s, kHitRecord)) < 0) {
            c.call(p_mnk::f_0602A246, 0x5F2, s, kPoints);
            set_state(6);
        } else if (i32(lds8(target)) < 0) {
            // A negative target pose byte is the boss's order to break up; it leads to the same
            // phase 6 but gives no points.
            set_state(6);
        }
        draw();
    };
    const auto hold = [&] {
        const u32 command = lds8(sweep);
        if (command != 0) {
            // The command packs the start pose in its high nibble, doubled by the shift, the
            // reversals in bits 2 and 3, and the wide flag in bit 1. For 0x86 the start is 16,
            // with one reversal and a wide volley.
            const u32 start = (command & 0xF0) >> 3;
            st16(s + at::kTarget, start);
            st16(s + at::kReversals, (command & 0x0C) >> 2);
            st8(s + at::kWide, command & 2);
            // A start beyond the middle pose, 8, sweeps downwards and others upwards, so the first
            // pass heads for the farther end.
            st16(s + at::kDirection, i32(start) > 8 ? u32(-1) : 1);
            const u32 delay = ld16(p_mnk::progress_entry(kSweepDelays, 5, 2));
            st16(s + at::kDelay, delay);
            st16(s + at::kCountdown, delay);
            set_state(4);
            st8(rec + part_entry::kStatus, kSweeping);
        } else {
            // The target byte is one-based, so 1 asks for pose 0; phase 2 treats 0 as no target
            // yet.
            st16(s + at::kTarget, lds8(target) - 1);
            const u32 r = c.call(f_060E4270, 0x1D0, s);
            // Status 1 reports a step result of 0, which the sweep phases also take as having
            // reached the target; 0 reports that the arm is still under way.
            st8(rec + part_entry::kStatus, r == 0 ? 1 : 0);
        }
        hit_step();
    };

    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E091A, 0x4C, s + 16);
        c.call(p_mnk::f_0602AE7C, 0x56, s, kHitPoints);
        st16(s + at::kHitShape, 7);
        st8(s + at::kHitClass, 2);
        st8(s + at::kFlags, 0);
        st16(s + at::kPattern, 0);
        set_state(1);
        st16(s + at::kPose, 0);
        st16(s + at::kDelay, 1);
        st16(s + at::kCountdown, 1);
        return leave();
    case 1: {
        const u32 first = c.call(p_mnk::f_06017716, 0x8E, s, 3);
        // A failed allocation leaves the phase at 1, so the next call simply tries again.
        if (first == 0) return leave();
        for (u32 k = 0; k < 3; k++) {
            const u32 child = first + kRecordSize * k;
            c.call(f_060E091A, 0x9C + 0x0E * k, child);
            // The first two records are the segments and the third is the shadow, which gets draw
            // flags instead of this size.
            if (k < 2) st16(child + record::kSize, kSizeFactor);
        }
        const u32 shadow = first + 2 * kRecordSize;
        st16(shadow + record::kDrawFlags, kShadowFlags);
        st16(shadow + record::kDepthOrder, 0);
        set_state(2);
        return leave();
    }
    case 2:
        if (ld8(target) == 0) return leave();
        st8(s + at::kFlags, kLockOnTarget);
        set_state(3);
        return hold();
    case 3:
        return hold();
    case 4:
        // Phase 4 brings the arm to the start pose without firing. hit_step runs afterwards and
        // may replace phase 5 with 6.
        if (c.call(f_060E4270, 0x22C, s) == 0) set_state(5);
        return hit_step();
    case 5: {
        // The boss can cancel a sweep by clearing its byte; this is checked before the arm moves
        // or fires again.
        if (ld8(sweep) == 0) {
            end_sweep();
            return hit_step();
        }
        st16(s + at::kTarget, i32(lds16(s + at::kDirection)) > 0 ? 16 : 0);
        const u32 r = c.call(f_060E4270, 0x26C, s);
        st32(locals + 12, r);
        // Both -1 and 0 fire a volley, while other results mean nothing to do on this call. Only 0
        // also counts as the end of a pass.
        if (r != u32(-1) && r != 0) return hit_step();
        const bool wide = ld8(s + at::kWide) != 0;
        // A wide volley prepares entries 0 and 1 from both segments' parts, a narrow one just
        // entry 1. The address passed on below starts at the first entry prepared.
        for (u32 k = wide ? 0 : 1; k < 2; k++) {
            const u32 part = c.call(f_060E446A, 0x292 + 0x1A * k, s, side, k);
            c.call(f_060E44A0, 0x29E + 0x1A * k, s, kVolleyEntries[k], part);
        }
        st32(locals + 8, kVolleyEntries[wide ? 0 : 1]);
        // The fifth argument travels on the stack and must be dropped after the call, or the saved
        // registers would be popped from the wrong place.
        push(ctx, kSweepSlots);
        c.call(p_mnk::f_06032562, 0x2F4, s, ld32(locals + 8), 0, 256);
        ctx.r[15] += 4;
        if (ld32(locals + 12) == 0) {
            // A count of n gives n + 1 passes. With 1, the first end stores 0 and turns the arm
            // round; the second stores -1 and ends the sweep.
            const u32 left = ld16(s + at::kReversals) - 1;
            st16(s + at::kReversals, left);
            if (i32(exts16(left)) >= 0) {
                st16(s + at::kDirection, 0 - ld16(s + at::kDirection));
            } else {
                end_sweep();
            }
        }
        return hit_step();
    }
    case 6:
        set_state(7);
        st16(s + at::kDirection, 1);
        // Three to six bursts; the timer of 1 set above makes the first one come on the next call.
        st16(s + at::kReversals, (c.random(0x35A) & 3) + 3);
        st8(rec + part_entry::kStatus, 0xFF);
        st16(s + at::kColour, ld16(s + at::kBaseColour));
        st8(s + at::kFlags, 0);
        [[fallthrough]];
    case 7: {
        // The old value is tested after storing one less, so a timer of 3 is read as 3, 2, 1 and 0
        // and the burst comes on the fourth call.
        const u32 t = ld16(s + at::kDirection);
        st16(s + at::kDirection, t - 1);
        if (t == 0) {
            const u32 n = ld16(s + at::kReversals);
            st16(s + at::kReversals, n - 1);
            if (n != 0) {
                st16(s + at::kDirection, c.random(0x39A) & 3);
                const u32 f = c.call(p_mnk::f_0602B58E, 0x3AE, s + 16, kFragment, 320, 64);
                if (f != 0) {
                    st32(f + 0x48, 0);
                    st32(f + 0x44, 0);
                    st32(f + 0x40, 0);
                }
            } else {
                c.call(p_mnk::f_060320C0, 0x3D6, s + 16, kLastList, 320, 64);
                set_state(8);
                // The arm writes the boss's phase and a word chosen by side directly, once, when
                // its last burst count has been used up.
                st8(boss + p_mnk::slot::kPhase, kBossPartLost);
                st16(boss + at::kBossWord, ld16(kBossWords + 2 * side));
                st16(s + at::kDelay, 0);
                st16(s + at::kCountdown, 0);
            }
        }
        // Drawing without hit_step means that an arm breaking up takes no more hits and cannot
        // score twice.
        return draw();
    }
    case 8:
        // The destroyed arm still follows the target pose, since the mounted segments take their
        // headings from it, but its body and shadow are no longer drawn.
        st16(s + at::kTarget, lds8(target) - 1);
        c.call(f_060E4270, 0x42A, s);
        c.call(p_mnk::f_0600C1F4, 0x434, s + 16);
        segments();
        return leave();
    default:
        return hit_step();
    }
}

} // namespace p_stg_s

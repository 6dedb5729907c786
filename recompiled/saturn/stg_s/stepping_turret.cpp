// The stepping twin-gun turret carried by linked entry 4: it waits until it
// is on screen, then strides up or down one step per animation frame, turns
// toward the nearer player until its first volley and fires two linked
// shots from muzzles that follow its heading frame. Shot down, its slot goes
// to one of the after-destroy handlers.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one frame of the turret whose slot is in r4. The tables are first copied into a stack
// frame, and the phase then decides how much of the body runs. Phase 0 claims two extra records
// and fills the slot, phase 1 waits undrawn, phase 2 takes damage, walks, fires and draws, phase 3
// does the same without the hit test, and phase 4 only fires and draws. The routine itself
// advances the phase no further than 2. The mode word links the parts: a volley sets the bit that
// stops the turning.
Routine r_060E61D8{module, 0x060E61D8, f_060E61D8, 875};

namespace {
constexpr u32 kKind = 0xD8;
// 444 bytes, the end of the last table in the frame: the child list at 408 plus its 36 bytes.
constexpr u32 kFrame = 0x1BC;
constexpr u32 kChildList = 0x060EE178;
constexpr u32 kRecordOffsets = 0x060EE19C;
constexpr u32 kRecordSetup = 0x060EE1A8;
constexpr u32 kMuzzleA = 0x060EE1CC;
constexpr u32 kMuzzleB = 0x060EE24C;
constexpr u32 kStrideTable = 0x060EE2CC;
constexpr u32 kFireRange = 0x060EE2EC;
constexpr u32 kShotList = 0x060EE30C;
constexpr u32 kHitRecord = 0x060F0080;
constexpr u32 kFireInterval = 0x060F00A0;
constexpr u32 kHitPointTable = 0x060F00C0; // by progress >> 4
constexpr u32 kDrawData = 0x060F07F4;
constexpr u32 kWreckRecord = 0x060F1448;
constexpr u32 kAfterDestroyHandlers = 0x06079D94; // 16 longs
constexpr u32 kChildParent = 0x06071E80;
constexpr u32 kShotSlots = 64;
constexpr u32 kFirstShotSlot = 256;
constexpr u32 kRecordSize = 96;
// Flags in the mode word. A volley sets both; the turning step looks at 0x8000 alone, and the
// child step needs 0x4000 without 0x8000.
constexpr u32 kFrozen = 0x8000;
constexpr u32 kChildrenWanted = 0x4000;

namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawMode = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kScreenY = 0x1E;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocityX = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48;
constexpr u32 kTravelLength = 0x4C;
constexpr u32 kTravelYMax = 0x50;
constexpr u32 kDipClock = 0x5C;
constexpr u32 kHeading = 0x5E;
constexpr u32 kNormalColour = 0x66;
constexpr u32 kDrawData = 0x6C;
constexpr u32 kMode = 0x70;
constexpr u32 kLastPattern = 0x72;
constexpr u32 kDipState = 0x74;
constexpr u32 kStrideCounter = 0x7A;
constexpr u32 kAnimation = 0x7C;
constexpr u32 kSteeringValue = 0x7E;
constexpr u32 kSteeringSign = 0x80;
constexpr u32 kHitKind = 0x8E;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kFireTimer = 0x96;
constexpr u32 kInterval = 0x97;
constexpr u32 kFlag98 = 0x98;
constexpr u32 kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kRecords = 0xBC;
} // namespace at
namespace shot {
// Offsets in the spawned shot. The same numbers in the turret's slot hold its travel length and
// travel limit.
constexpr u32 kOffsetX = 0x4C;
constexpr u32 kOffsetY = 0x50;
constexpr u32 kHeading = 0x5E;
} // namespace shot
namespace frame {
// The tables follow one another without gaps from offset 8, so changing the size of one moves all
// those after it and kFrame.
constexpr u32 kAim = 0;
constexpr u32 kShotList = 8;
constexpr u32 kFireRange = 40;
constexpr u32 kStrideTable = 72;
constexpr u32 kMuzzleB = 104;
constexpr u32 kMuzzleA = 232;
constexpr u32 kRecordSetup = 360;
constexpr u32 kRecordOffsets = 396;
constexpr u32 kChildList = 408;
} // namespace frame

// The heading in 32 frames, frame 1 centred on the half turn.
u32 heading_frame(u32 heading) {
    // Adding 0x8000 puts the half turn at zero and the extra 0x400, half a frame, centres each
    // frame on its heading. Heading 0x8000 gives 0x400 >> 11 = 0, frame 1; heading 0 gives 0x8400
    // >> 11 = 16, frame 17. The mask wraps headings just short of the half turn back to frame 1.
    return (((exts16(heading) + 0x8400) >> 11) & 31) + 1;
}
} // namespace

void f_060E61D8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E61D8);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    // macl is saved as well, so leave has to pop it first, then pr, then r8 up to r14.
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrame;
    const u32 f = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 record = s + 16;
    copy_table(f + frame::kChildList, kChildList, 36);
    copy_table(f + frame::kRecordOffsets, kRecordOffsets, 12);
    copy_table(f + frame::kRecordSetup, kRecordSetup, 36);
    const auto copy_muzzles = [&](u32 jsr, u32 to, u32 from) {
        // Register arguments of the copy routine: byte count in r0, source in r2, target in r1.
        // 128 bytes are 32 frames of two halfwords.
        ctx.r[0] = 128;
        ctx.r[2] = from;
        ctx.r[1] = f + to;
        c.call(p_mnk::f_06056998, jsr);
    };
    copy_muzzles(0x40, frame::kMuzzleA, kMuzzleA);
    copy_muzzles(0x4C, frame::kMuzzleB, kMuzzleB);
    copy_table(f + frame::kStrideTable, kStrideTable, 32);
    copy_table(f + frame::kFireRange, kFireRange, 32);
    copy_table(f + frame::kShotList, kShotList, 32);
    // Sets r15 from the frame address before popping. It also performs the return, so each caller
    // must stop right after it.
    const auto leave = [&] {
        ctx.r[15] = f + kFrame;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto release_and_free = [&](u32 jsr) {
        c.call(p_mnk::f_0601788A, jsr, s);
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    };
    const auto next_phase = [&] { st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1); };
    // Progress in steps of 32. The fire ranges are eight longs, so progress must stay below 256.
    const u32 p5 = ld32(p_mnk::kGameProgress) >> 5;

    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    if (phase > 4) return leave();
    if (phase == 0) {
        if (c.call(p_mnk::f_06017716, 0x80, s, 2) == 0) {
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        }
        if (c.call(p_mnk::f_06015654, 0x92, s, 4) == 0xFFFFFFFF) {
            st8(s + p_mnk::slot::kKind, 0);
            return leave();
        }
        st8(s + p_mnk::slot::kKind, kKind);
        st16(s + at::kDrawMode, 0x80);
        // The top random bit chooses the pattern 8 or 1. It is provisional, as the walking code
        // replaces it with the heading frame before the first draw.
        st16(s + at::kPattern, (c.random(0xAA) & 0x80000000) != 0 ? 8 : 1);
        st8(s + at::kSize, 36);
        st32(s + at::kDrawData, kDrawData);
        st16(s + at::kNormalColour, 0x340);
        st16(s + at::kColour, 0x340);
        st8(s + at::kHitMask, 2);
        st8(s + at::kScoreFlags, 0x20);
        st16(s + at::kHitKind, 1);
        st8(s + at::kFlash, 0);
        st8(s + at::kMultiplier, 0);
        st32(s + at::kVelocityZ, 0);
        st32(s + at::kVelocityY, 0);
        st32(s + at::kVelocityX, 0);
        c.call(p_mnk::f_060448C4, 0xF6, ld32(s + at::kRecords), f + frame::kRecordSetup);
        st16(s + at::kStrideCounter, 1);
        st16(s + at::kAnimation, 0);
        st16(s + at::kSteeringValue, 0);
        st16(s + at::kSteeringSign, 0);
        c.call(p_mnk::f_060156F8, 0x10E, s);
        st32(s + at::kTravelYMax, ld32(s + at::kY));
        // The heading word still holds a signed spawn value here, and its magnitude is the input
        // for the travel length. It has to be read before the heading is set to 0x8000 below.
        const i32 length = i32(lds16(s + at::kHeading));
        st32(s + at::kTravelLength, c.call(p_mnk::f_0605B2F4, 0x124, u32(length < 0 ? -length : length)));
        // Clears only the frozen bit, so a 0x4000 already present in the mode word survives until
        // the child step.
        st16(s + at::kMode, ld16(s + at::kMode) & 0x7FFF);
        // Walking patterns start at 33, so 1 cannot match and the first walking frame always
        // counts as a change.
        st16(s + at::kLastPattern, 1);
        st16(s + at::kDipState, 0);
        st16(s + at::kHeading, 0x8000);
        st16(s + at::kDipClock, 0);
        st8(s + at::kInterval, ld8(kFireInterval + p5));
        // A random first wait of 0 to 31 keeps turrets that appear together from firing in step;
        // the table interval applies from the first volley on.
        st8(s + at::kFireTimer, c.random(0x15A) & 31);
        st16(s + at::kHitPoints, ld16(p_mnk::progress_entry(kHitPointTable, 4, 2)));
        c.call(p_mnk::f_0600C1F4, 0x17A, record);
        st8(s + at::kFlag98, 1);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        next_phase();
        return leave();
    }
    if (phase == 1) {
        c.call(p_mnk::f_06045D7C, 0x1A0, s);
        c.call(p_mnk::f_060156D8, 0x1A8, s);
        c.call(p_mnk::f_0600C1F4, 0x1B0, record);
        if (c.call(p_mnk::f_0604EC70, 0x1BE, record, ld8(s + at::kSize)) == 0) {
            next_phase();
            return leave();
        }
        // A turret that has not come on screen by 256.0 in Y gives up its records and slot. Once
        // it walks, the limit is 288.0.
        if (i32(ld32(s + at::kY)) > 0x01000000) return release_and_free(0x1DA);
        return leave();
    }
    // Only phase 2 makes the hit call, and only a result of -1 counts as destroyed. The random
    // index 0 to 15 covers the 16 handlers, and the chosen one receives the slot, so the kind byte
    // is not cleared here.
    if (phase == 2 && c.call(p_mnk::f_06027A2E, 0x1F0, s, kHitRecord) == 0xFFFFFFFF) {
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        c.call(p_mnk::f_0602A246, 0x20C, s, 10000);
        c.call(p_mnk::f_0604940C, 0x21A, s, kWreckRecord, 0xFF);
        const u32 handler = ld32(kAfterDestroyHandlers + 4 * (c.random(0x224) & 15));
        c.call(p_mnk::f_06007EC8, 0x236, handler, s);
        return leave();
    }
    const u32 records = ld32(s + at::kRecords);
    if (phase <= 3) {
        c.call(p_mnk::f_06045D7C, 0x24A, s);
        c.call(p_mnk::f_060156D8, 0x252, s);
        st16(f + frame::kAim, c.call(p_mnk::f_06031B90, 0x25A, record));
        // Until the first volley the heading follows the aim. Afterwards the frozen bit holds it,
        // though the aim is still computed for f_060E68B0.
        if ((ld16(s + at::kMode) & kFrozen) == 0)
            st16(s + at::kHeading,
                 c.call(p_mnk::f_06031D96, 0x272, lds16(s + at::kHeading), lds16(f + frame::kAim), 0x100));
        const u32 fr = heading_frame(ld16(s + at::kHeading));
        st16(s + at::kPattern, fr);
        // The second extra record shows the same heading with its own set of patterns, 49 to 80.
        st16(records + kRecordSize + 4, fr + 48);
        const u32 p =
            33 + c.call(p_mnk::f_06031A92, 0x2BA, s + at::kAnimation, lds16(s + at::kSteeringValue), 16);
        st16(records + 4, p);
        // The walk has two strides of eight patterns, beginning at 33 and 41.
        const bool stride_start = p == 33 || p == 41;
        // Movement happens when the pattern changes. With a steering value of 0 the counter gives
        // another way in: from 1 it rises once a frame to 8, and the next frame enters here and
        // makes a new choice.
        if (p != ld16(s + at::kLastPattern) ||
            (ld16(s + at::kSteeringValue) == 0 && (ld16(s + at::kStrideCounter) & 7) == 0)) {
            // Position within the stride: pattern 44 gives 11, remainder 3, so the speed is the
            // fourth long of the table.
            const u32 step = c.remainder(0x2EC, p - 33, 8);
            st32(s + at::kVelocityY, ld32(f + frame::kStrideTable + 4 * step));
            if (stride_start) {
                // Must come before the sign is applied below, so that the speed is multiplied by
                // the sign standing in the slot after this call.
                c.call(f_060E68B0, 0x306, s, lds16(f + frame::kAim));
                st16(s + at::kStrideCounter, 1);
            }
            st16(s + at::kLastPattern, p);
            // Both factors are unsigned, but the product modulo 2 to the 32nd is the signed one:
            // 0x00010000 times -1 gives 0xFFFF0000.
            st32(s + at::kVelocityY, ld32(s + at::kVelocityY) * lds16(s + at::kSteeringSign));
            c.call(p_mnk::f_060163C2, 0x330, s);
        } else if (stride_start) {
            st16(s + at::kStrideCounter, ld16(s + at::kStrideCounter) + 1);
        }
        c.call(p_mnk::f_06044A8C, 0x352, records, record, f + frame::kRecordOffsets);
        if (i32(ld32(s + at::kY)) > 0x01200000) return release_and_free(0x36C);
    }

    // The timer counts only while the screen Y is less than 56. A timer of 1 reaches 0 and goes on
    // to the range test in the same frame, and at 0 the test is repeated each frame until it
    // succeeds.
    const auto gate = [&] {
        if (i32(lds16(s + at::kScreenY)) >= 56) return false;
        if (ld8(s + at::kFireTimer) != 0) {
            st8(s + at::kFireTimer, ld8(s + at::kFireTimer) - 1);
            if (ld8(s + at::kFireTimer) != 0) return false;
        }
        return c.call(p_mnk::f_06045E40, 0x3A6, record, ld32(f + frame::kFireRange + 4 * p5), 0) == 1;
    };
    if (gate()) {
        // Set before the shots are spawned, so the heading freezes even if neither shot finds a
        // slot.
        st16(s + at::kMode, ld16(s + at::kMode) | 0xC000);
        const auto fire = [&](u32 jsr, u32 muzzles) {
            push(ctx, kShotSlots);
            const u32 spawned = c.call(p_mnk::f_06032562, jsr, s, f + frame::kShotList,
                                       lds16(s + at::kHeading), kFirstShotSlot);
            // Drops the stacked argument before the zero test, so that both ways out leave r15
            // balanced.
            ctx.r[15] += 4;
            if (spawned == 0) return;
            const u32 fr = ld16(s + at::kPattern);
            // The reverse of heading_frame, giving the centre of the frame: frame 1 becomes 16 <<
            // 11 = 0x8000 and frame 17 becomes 0. The shot thus matches the drawn barrel, not the
            // exact heading.
            st16(spawned + shot::kHeading, ((fr + 15) & 31) << 11);
            const u32 entry = f + muzzles + 4 * (fr - 1);
            // Muzzle offsets are signed whole numbers in the table; the shift makes them 16.16.
            st32(spawned + shot::kOffsetX, lds16(entry) << 16);
            st32(spawned + shot::kOffsetY, lds16(entry + 2) << 16);
        };
        fire(0x3D2, frame::kMuzzleA);
        fire(0x41C, frame::kMuzzleB);
        // Values 0 to 7 out of 64, one volley in eight, bring the next one after 16 counts in
        // place of the table interval.
        st8(s + at::kFireTimer, (c.random(0x46A) & 63) < 8 ? 16 : ld8(s + at::kInterval));
    }
    // A frame that has just fired has both bits set and fails this test. Clearing both afterwards
    // makes the children appear once.
    if ((ld16(s + at::kMode) & 0xC000) == kChildrenWanted) {
        // The last value pushed lies lowest, so the callee finds the zeros first and 64 last; the
        // 20 bytes are dropped below.
        for (u32 v : {64u, 256u, kChildParent, 0u, 0u})
            push(ctx, v);
        c.call(p_mnk::f_0604E460, 0x4B0, s, f + frame::kChildList, lds16(s + at::kHeading), 5);
        ctx.r[15] += 20;
        st16(s + at::kMode, ld16(s + at::kMode) & 0x3FFF);
    }
    // Adds -2.0 to the depth, and the three records are drawn with the same result.
    const u32 z = ld32(s + at::kZ) + 0xFFFE0000;
    c.call(p_mnk::f_0600E454, 0x4D8, records + kRecordSize, z);
    c.call(p_mnk::f_0600E454, 0x4E6, records, z);
    c.call(p_mnk::f_0600E454, 0x4F4, record, z);
    leave();
}

} // namespace p_stg_s

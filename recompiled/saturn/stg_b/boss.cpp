// The stage 1 boss's handler: its frame and fixed registers, the dispatch
// through the image's table of state blocks, the closing block, and the
// states that bring it in: set-up, entry flight, glide and settling.
#include "recompiled/saturn/stg_b/boss.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Runs one frame of the boss. The entry saves registers, reserves locals and looks up the phase's
// block by the address the image's table gives; the block does its work through a Frame and
// returns an End, which picks where the shared tail is entered. The blocks here reserve the boss's
// records, fly it in, glide it to its place and let it settle before phase 4 takes over. They pass
// control on by writing the phase byte, and they share timer, velocity and auxiliary point fields
// whose meaning changes from phase to phase.
Routine r_060E1718{module, 0x060E1718, f_060E1718, 2000};

namespace boss {
namespace {
using namespace boss_slot;

constexpr u32 kDispatchBase = 0x060E1754;
constexpr u32 kOutOfRange = 0x060E1760; // the literal an out-of-range state continues at
constexpr u32 kDispatchTable = 0x060E1764;
constexpr u32 kStates = 27;
constexpr u32 kTurnStep = 0x300;
constexpr u32 kKindByte = 80;
constexpr u32 kRecordCount = 5;
constexpr u32 kStartPoint = 0x060E7DD8;
constexpr u32 kStopPoint = 0x060E7DE4;
constexpr u32 kGlideEnd = 0x060E7DF0;
constexpr u32 kEasePoint = 0x060E7DFC;
constexpr u32 kHitPointTable = 0x060E7D56;
constexpr u32 kLinkedParts = 0x060E8158;
constexpr u32 kLayerScript = 0x060E7B6A;
constexpr u32 kPartOffsets = 0x060E7E08;
constexpr u32 kFragments = 0x060E86A4;
constexpr u32 kClosingSequence = 0x06014CC4;

// Where the calls stand, from the entry.
namespace at {
constexpr u32 kReserve = 0x0A2;
constexpr u32 kHitPoints = 0x0B0;
constexpr u32 kClearExtra = 0x0B8;
constexpr u32 kEntryVelocity = 0x160;
constexpr u32 kDirection = 0x16C;
constexpr u32 kLinkedParts = 0x196;
constexpr u32 kCopy = 0x1AA;
constexpr u32 kScript = 0x1C6;
constexpr u32 kPartRecord = 0x1EC;
constexpr u32 kTimerRandom = 0x280;
constexpr u32 kFragments = 0x290;
constexpr u32 kFragmentRandom = 0x29E;
constexpr u32 kMark = 0x2B8;
constexpr u32 kOffScreen = 0x2C8;
constexpr u32 kBrake = 0x302;
constexpr u32 kGlide = 0x31C;
constexpr u32 kHalfDistance = 0x35A;
constexpr u32 kEase = 0x3C4;
constexpr u32 kEaseOn = 0x3F0;
constexpr u32 kClosing = 0x1300;
} // namespace at

using Block = End (*)(const Frame&);
struct Entry {
    u32 address;
    Block block;
};
// Looked up by address, not by position, so the order here need not match the phase numbers. An
// address missing from the list is not an error: the dispatcher jumps to it through the context
// instead.
constexpr Entry kBlocks[] = {
    {0x060E179A, set_up},
    {0x060E1988, entry_flight},
    {0x060E1A26, glide},
    {0x060E1AD4, ease_until_close},
    {0x060E1B2C, open_cycle},
    {0x060E1BE8, publish_set},
    {0x060E1C6E, toward_goal},
    {0x060E1D18, roam_set_up},
    {0x060E1D7C, roam},
    {0x060E1E6A, brake_and_aim},
    {0x060E1B00, ease_on},
    {0x060E1F74, lurch},
    {0x060E1FF0, tilt},
    {0x060E2014, settle},
    {0x060E20C8, break_animation},
    {0x060E211E, burst_set_up},
    {0x060E21CC, bursts},
    {0x060E22D4, volley_set_up},
    {0x060E231A, volleys},
    {0x060E2466, cruise_set_up},
    {0x060E247A, cruise},
    {0x060E2528, cruise_and_fire},
    {0x060E25C4, leave_set_up},
    {0x060E25D8, recede},
    {0x060E2650, drift_off},
    {0x060E2674, wreck_set_up},
    {0x060E26AE, wreck},
};

// Besides the slot, this resets globals such as the attack mode and unit commands, so values left
// from earlier do not steer the new boss. glide later reverses the last two, the part turn mode
// and the layer record switch.
void fixed_fields(u32 s) {
    st8(s + kSpriteSize, 120);
    st16(s + kDrawMode, 0x80);
    st32(s + kDrawData, kBodyDrawing);
    st16(s + kPattern, 1);
    st16(s + kColour, 0);
    st16(s + kBaseColour, 0);
    st16(s + kScale, 0x180);
    st16(s + kHitKind, 31);
    st8(s + kHitClass, 0);
    st8(s + kScoreFlags, 0);
    st16(s + kSetUpWord, 0x4000);
    st8(s + kPhase, 1);
    st16(s + kTimeLevel, 0);
    st16(s + kLifeFrames, 0);
    st16(s + kTimer, 0);
    st32(kAttackMode, 0);
    st32(kUnitCommandA, 0);
    st32(kUnitCommandB, 0);
    st32(kUnitCommandC, 0);
    st32(kUnitCount, 0);
    st8(kPartTurnMode, 0);
    st8(kLayerRecordOn, 1);
}

void copy_point(u32 to, u32 from) {
    for (u32 i = 0; i < 12; i += 4)
        st32(to + i, ld32(from + i));
}

u32 ease(const Frame& f, u32 jsr) {
    const u32 distance = f.c.call(p_mnk::f_06016C30, jsr, f.s + kBody, kEasePoint, 0x00100000, 0x00030000);
    // Only the low 16 bits are kept in the local, and ease_until_close compares that same width.
    st16(f.frame + 12, distance);
    return distance;
}

void closing(const Frame& f) {
    st8(f.s + kKind, 0);
    st32(p_mnk::kCameraMode, 2);
    f.c.call(p_mnk::f_06007C38, at::kClosing, kClosingSequence, 0, 7);
    // Sets its bit by OR, so the other player flags survive.
    st16(kPlayerFlags, ld16(kPlayerFlags) | 0x20);
}
} // namespace

u32 Frame::random_mod(u32 jsr, u32 n) const {
    // The division helper takes its dividend in r1 and divisor in r0 instead of the usual argument
    // registers. The random call must come first, since its result is the dividend; the division
    // stands 8 bytes after it.
    ctx().r[1] = random(jsr);
    ctx().r[0] = n;
    return c.call(p_mnk::f_060567B8, jsr + 8);
}

u32 Frame::level_blend(u32 jsr, u32 table) const {
    // Each level has a pair of 16-bit values, 4 bytes in all: level 2 reads table + 8 and table +
    // 10 and blends between them.
    const u32 pair = table + 4 * lds16(s + kTimeLevel);
    return blend(jsr, ld16(pair), ld16(pair + 2));
}

End set_up(const Frame& f) {
    const OverlayCode& c = f.c;
    SH2Context& ctx = f.ctx();
    const u32 s = f.s;
    st8(s + kKind, kKindByte);
    // Needs five records, one for the layer and four for the parts. Without them the slot is freed
    // and the frame ends before the boss is counted as having appeared.
    if (c.call(p_mnk::f_06017716, at::kReserve, s, kRecordCount) == 0) {
        st8(s + kKind, 0);
        return End::exit;
    }
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.call(p_mnk::f_0602AD64, at::kClearExtra, s);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    fixed_fields(s);
    copy_point(s + kX, kStartPoint);

    // Stacked as the fifth argument of the velocity call. It stays there through the linked-parts
    // call, which stacks one more, and the 8 added to r15 below drops both.
    push(ctx, s + kAuxX);
    c.call(p_mnk::f_06016B04, at::kEntryVelocity, kStartPoint, kStopPoint, 0x00200000, s + kVelocityX);
    // The direction has 256 steps to the turn, and the shift makes it a 16-bit heading: 64, a
    // quarter turn, becomes 0x4000.
    st16(s + kHeading, c.call(p_mnk::f_060355B8, at::kDirection, ld32(s + kVelocityX), ld32(s + kVelocityY))
                           << 8);
    st16(s + kLayerWord, u32(-6));
    st16(s + kPattern, 106);
    push(ctx, 24);
    c.call(p_mnk::f_060327A8, at::kLinkedParts, s, kLinkedParts, 0, 232);
    ctx.r[15] += 8;

    const u32 layer = ld32(s + kRecords);
    // This copy takes its size, target and source in r0, r1 and r2, so they are set by hand before
    // the call.
    ctx.r[0] = kChildRecordSize;
    ctx.r[1] = layer;
    ctx.r[2] = s + kBody;
    c.call(p_mnk::f_060568D8, at::kCopy);
    // The offset is cleared after the copy, which would otherwise overwrite the zeros. The layer
    // record thus sits on the boss itself, while the parts get their own offsets in the same
    // fields.
    st32(layer + 68, 0);
    st32(layer + 64, 0);
    st32(layer + 60, 0);
    c.call(p_mnk::f_0601617C, at::kScript, layer, kLayerScript);
    st16(layer + 16, u32(-2));

    for (u32 i = 0; i < 4; i++) {
        // Record 0 is the layer, so part i uses record i + 1 but entry i of the offset and angle
        // tables.
        const u32 rec = layer + kChildRecordSize * (i + 1);
        c.call(p_mnk::f_060488A2, at::kPartRecord, rec, 384, 2);
        copy_point(rec + 60, kPartOffsets + 12 * i);
        st16(rec + child_record::kAngle, ld16(kBossPartTable + 6 * i));
    }
    return End::motion;
}

End entry_flight(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    if (count_down(s + kTimer) < 0) {
        // Reloading with 0 or 1 spaces the fragments unevenly. The mark call below is made even
        // when no fragment could be created.
        st16(s + kTimer, f.random(at::kTimerRandom) & 1);
        const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragments, s + kBody, kFragments, 320, 64);
        if (fragment != 0) {
            st32(fragment + 84, 0);
            // Gives a value from 0x400 to 0x5FF.
            st16(fragment + 112, (f.random(at::kFragmentRandom) & 0x1FF) + 0x400);
            st16(fragment + 114, 4);
        }
        c.call(f_060E1558, at::kMark, s, 256);
    }
    // The height must be positive as well, so that being outside the view on the way in does not
    // end the flight.
    if (i32(ld32(s + kY)) > 0 && c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
        // Live attached targets test this bit in their live_step and burst when they see it.
        st16(kPlayerFlags, ld16(kPlayerFlags) | 0x200);
        st32(s + kAuxX, ld32(s + kX));
        st32(s + kAuxY, ld32(s + kY));
        st32(s + kAuxZ, ld32(s + kZ));
        // From here to the end of glide the velocity fields hold no velocity: X is the fraction of
        // the way covered and Y is its step per frame.
        st32(s + kVelocityX, 0);
        st32(s + kVelocityY, 0x1000);
        st8(s + kPhase, 2);
        return End::life;
    }
    c.call(p_mnk::f_0601706A, at::kBrake, s + kBody);
    return End::motion;
}

End glide(const Frame& f) {
    const u32 s = f.s;
    st32(s + kVelocityX, ld32(s + kVelocityX) + ld32(s + kVelocityY));
    // Each frame starts again from the saved point and applies the whole fraction, so rounding
    // does not build up. With a step of 0x1000 the fraction is 0x8000, half way, after 8 frames
    // and reaches 0x10000 after 16.
    copy_point(s + kX, s + kAuxX);
    f.c.call(p_mnk::f_060166F6, at::kGlide, s + kX, kGlideEnd, ld32(s + kVelocityX));
    if (i32(ld32(s + kVelocityX)) < 0x10000) return End::life;
    // Placed exactly on the end point once the fraction reaches 1.0, whatever the last step gave.
    copy_point(s + kX, kGlideEnd);
    st16(s + kHeading, 0);
    f.c.call(p_mnk::f_06016BD4, at::kHalfDistance, s + kBody, kEasePoint);
    // The fraction and step must be cleared here, because the next phase returns End::motion and
    // would find them in the velocity fields.
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(kPartTurnMode, 1);
    st8(kLayerRecordOn, 0);
    st8(f.s + kPhase, 3);
    return End::life;
}

End ease_until_close(const Frame& f) {
    // Within 16 units the boss goes to phase 10, which keeps easing while the timer set here runs
    // down from 60.
    if ((ease(f, at::kEase) & 0xFFFF) < 16) {
        st8(f.s + kPhase, 10);
        st16(f.s + kTimer, 60);
    }
    return End::motion;
}

End ease_on(const Frame& f) {
    ease(f, at::kEaseOn);
    // Time alone ends this phase; the remaining distance is not looked at.
    if (count_down(f.s + kTimer) < 0) st8(f.s + kPhase, 4);
    return End::motion;
}

} // namespace boss

void f_060E1718(SH2Context& ctx) {
    using namespace boss;
    const OverlayCode c(ctx, r_060E1718);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    for (int i = 13; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kBossLocals;
    // These registers are loaded before the dispatch, so code reached through jump_via finds them
    // set just as the tail does.
    ctx.r[13] = 0;
    ctx.r[9] = 1;
    ctx.r[8] = 2;
    ctx.r[10] = 0x0605B91E;
    ctx.r[11] = kTurnStep;
    ctx.r[12] = 0x0602AF0C;
    const Frame f{c, ctx.r[14], ctx.r[15]};

    const u32 phase = ld8(f.s + boss_slot::kPhase);
    End end = End::hit;
    if (phase >= kStates) {
        const u32 target = ld32(kOutOfRange);
        // The literal is read from memory and compared. If it holds the expected value, the hit
        // end chosen above stands; otherwise control goes wherever it points.
        if (target != 0x060E27D0) {
            jump_via(ctx, target);
            return;
        }
    } else {
        // Table entries are signed offsets from the base: 0x46 gives 0x060E179A, which is set_up.
        const u32 target = kDispatchBase + lds16(kDispatchTable + 2 * phase);
        const Entry* entry = nullptr;
        for (const Entry& e : kBlocks)
            if (e.address == target) entry = &e;
        if (entry == nullptr) {
            // Returns with the saved registers and locals still on the stack, since the code
            // jumped to carries on inside this frame.
            jump_via(ctx, target);
            return;
        }
        end = entry->block(f);
    }
    // Nothing is popped in this function, so each way out must go through boss_tail or boss_exit.
    // The closing case does its own work first and then skips the tail.
    switch (end) {
    case End::hit:
        boss_tail(ctx, c.tm, BossTailEntry::hit);
        break;
    case End::motion:
        boss_tail(ctx, c.tm, BossTailEntry::motion);
        break;
    case End::life:
        boss_tail(ctx, c.tm, BossTailEntry::life);
        break;
    case End::closing:
        closing(f);
        boss_exit(ctx);
        break;
    case End::exit:
        boss_exit(ctx);
        break;
    }
}

} // namespace p_stg_b

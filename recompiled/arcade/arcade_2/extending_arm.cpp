// The extending arm on a stage 3 parent: while the parent's command word asks
// for it the arm extends to 39, swings between its rest angle and 1/8 turn
// beyond, pausing 120 frames at each end, and swings back and retracts when
// the request ends. Its pattern's part offsets follow the extension; it is
// hit at four points along its length. Destroyed it scores 20000, knocks its
// parent and breaks up into effects and shots, as it breaks up without score
// when the parent's hit points are gone.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

Routine r_060E24B0{module, 0x060E24B0, f_060E24B0, 773};

namespace {
using namespace part;
using p_stv::display_text::direction_x;
using p_stv::display_text::direction_y;

constexpr u32 kArmPattern = 0xE1;
constexpr u32 kHitBlock = 0x060ECF78, kSideReach = 0x060ECEFC, kShotSpacing = 0x060ECF04;
constexpr u32 kKnockTurns = 0x060ECF0C, kEffectGroup = 0x060ECF14, kShotList = 0x060ECF24;
// Arm fields.
constexpr u32 kAngle = 0x5C, kRest = 0x72, kLength = 0x74, kSwingGoal = 0x7A, kPause = 0x7C;
// The parent's fields that the knock changes.
constexpr u32 kPushX = 0xA4, kPushY = 0xA8, kPushSumX = 0xB0, kPushSumY = 0xB4;
constexpr u32 kExtendRequest = 0x40, kFullLength = 39, kSwingStep = 0x80, kSwingArc = 0x2000;
constexpr u32 kSwingPause = 120, kForward = 0x1700, kPartBase = 23, kFirstPartWord = 50, kPartStride = 18;
constexpr u32 kRadius = 0x00140000, kPoints = 4, kScore = 20000, kKnockSound = 63, kShots = 4;
constexpr u32 kBreakSlots = 0xD0, kBreakSlotsDown = 0xFFFF8030;

namespace fr {
constexpr u32 kParent = 0, kPoint = 4, kHitBlock = 16, kBytes = 24;
} // namespace fr

namespace at {
constexpr u32 kLevel = 0x96, kFollow1 = 0xC8, kExtend = 0xFA, kFollow2 = 0x13E, kSwingRest = 0x182;
constexpr u32 kSwingOut = 0x1B2, kSwingIn = 0x1EE, kDraw = 0x2D0, kHit = 0x38C, kAward = 0x39E;
constexpr u32 kFollow3 = 0x3CA, kSwingBack = 0x3EA, kRetract = 0x40A, kFollow4 = 0x424, kSound = 0x5A2;
constexpr u32 kEffects = 0x5B2, kShot = 0x646;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x664, 0x67E, 14);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(c.ctx);
}

u32 side(u32 s) {
    return ld16(s + kWord70) & 1;
}
u32 reach(u32 s) {
    return ld32(kSideReach + 4 * side(s));
}
u32 nearest(u32 heading) {
    return ((exts16(heading) + 0x80) >> 8) & 0xFF;
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x4A, 0x94, 38);
    mark_part(s, kArmPattern + side(s), 0, 2, 0);
    clear_flash(s);
    c.call(p_stv::f_06027B5C, at::kLevel, s, kPartHitPoints);
    c.run(0x9A, 0xBA, 16);
    st16(s + kScale2, 0x100);
    st16(s + kDrawWord, 0xFFE0);
    st16(s + kRest, ld16(s + kHeading));
    st16(s + kAngle, 0);
    st16(s + kSwingGoal, 0);
    st16(s + kPause, 0);
    st16(s + kLength, 0);
    st8(s + kPhase, 1);
    leave(c);
}

// The break-up: effects at the arm, then up to four shot spawns from its first
// point along the side vector; the slot is freed whatever was spawned.
void break_up(const StageCode& c, u32 s) {
    c.run(0x5A6, 0x5B4, 7);
    c.call(p_stv::f_0602EABA, at::kEffects, s + kRecord, kEffectGroup, kBreakSlots, kBreakSlotsDown);
    c.run(0x5B6, 0x636, 56);
    const u32 d = nearest(ld16(s + kHeading));
    const u32 x = direction_x(d), y = direction_y(d), r = reach(s);
    st32(s + kX, ld32(s + kX) + r * y + kForward * x);
    st32(s + kY, ld32(s + kY) + r * x - kForward * y);
    const u32 t = ld32(kShotSpacing + 4 * side(s));
    st32(s + kVelocityX, t * y);
    st32(s + kVelocityY, t * x);
    for (u32 n = 0; n < kShots; n++) {
        c.run(0x638, 0x648, 7);
        if (c.call(p_stv::f_0602EB30, at::kShot, s + kRecord, kShotList, kBreakSlots, kBreakSlotsDown) == 0)
            break;
        c.run(0x64A, 0x65A, 10);
        st32(s + kX, ld32(s + kX) + ld32(s + kVelocityX));
        st32(s + kY, ld32(s + kY) + ld32(s + kVelocityY));
        if (n + 1 < kShots) c.loop();
    }
    c.run(0x65C, 0x662, 4);
    st8(s + kKind, 0);
    leave(c);
}

// The parent link of phases 1 to 3: the parent, or 0 once the call has ended
// (slot freed when the link is broken, break-up when the parent is spent).
u32 link(const StageCode& c, u32 s, u32 jsr) {
    const u32 parent = c.call(p_stv::f_0602F518, jsr, s);
    return keeps_parent(c, s, parent, jsr, 0x59C, 0, leave, [&] { break_up(c, s); }) ? parent : 0;
}

u32 step(const StageCode& c, u32 jsr, u32 now, u32 target, u32 limit) {
    return c.call(p_stv::f_0602E8B2, jsr, exts16(now), target, limit);
}

void extending(const StageCode& c, u32 s, u32 parent) {
    c.run(0xDE, 0xE6, 5);
    if ((ld16(parent + kCommand) & kExtendRequest) == 0) return;
    c.run(0xE8, 0xF8, 8);
    const u32 length = step(c, at::kExtend, ld16(s + kLength), kFullLength, 1);
    c.run(0xFE, 0x10C, 7);
    st16(s + kLength, length);
    if (lds16(s + kLength) == kFullLength) st8(s + kPhase, 2);
}

void swinging(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    st32(ctx.r[15] + fr::kParent, parent);
    c.run(0x154, 0x160, 6);
    const u32 pause = ld16(s + kPause);
    if (pause != 0) {
        st16(s + kPause, pause - 1);
    } else {
        const u32 rest = lds16(s + kRest);
        u32 target = rest, jsr = at::kSwingRest;
        if (ld16(s + kSwingGoal) != 0) {
            const bool out = (ld16(s + kWord70) & 2) != 0;
            target = out ? rest + kSwingArc : rest - kSwingArc;
            jsr = out ? at::kSwingOut : at::kSwingIn;
        }
        c.run(0x162, jsr - 2, 12);
        st16(s + kAngle, step(c, jsr, ld16(s + kAngle), target, kSwingStep));
        c.run(0x1F2, 0x1FE, 7);
        if (lds16(s + kAngle) == target) {
            c.run(0x200, 0x20C, 7);
            st16(s + kSwingGoal, ld16(s + kSwingGoal) == 0 ? 0xFFFF : 0);
            st16(s + kPause, kSwingPause);
        }
    }
    c.run(0x20E, 0x21A, 6);
    if ((ld16(ld32(ctx.r[15] + fr::kParent) + kCommand) & kExtendRequest) == 0) st8(s + kPhase, 3);
}

void retracting(const StageCode& c, u32 s) {
    c.run(0x3DE, 0x3E8, 5);
    st16(s + kAngle, step(c, at::kSwingBack, ld16(s + kAngle), 0, kSwingStep));
    c.run(0x3EE, 0x3F8, 5);
    if (ld16(s + kAngle) != 0) return;
    c.run(0x3FA, 0x408, 6);
    st16(s + kLength, step(c, at::kRetract, ld16(s + kLength), 0, 1));
    c.run(0x40E, 0x416, 4);
    if (ld16(s + kLength) == 0) st8(s + kPhase, 1);
}

// The frame body: the part offsets spread by the length, the draw, the first
// point and the step between the four hit points, and the hit handling.
void frame_body(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x230, 0x24A, 12);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    const bool positive = side(s) != 0;
    const u32 length = lds16(s + kLength);
    const u32 description = ld32(ld32(s + kDrawData) + 4 * (ld16(s + kPattern) - 1));
    for (u32 k = 1; k <= 4; k++) {
        c.run(0x24C, 0x27A, 12);
        const u32 offset = kPartBase + k * length;
        st16(description + kFirstPartWord + kPartStride * (k - 1), positive ? offset : 0 - offset);
        if (k < 4) c.loop();
    }
    c.run(0x27C, 0x2CE, 8);
    c.call(p_stv::f_0600EE28, at::kDraw, s + kRecord);
    c.run(0x2D4, 0x36C, 66);
    const u32 d = nearest(ld16(s + kHeading));
    const u32 x = direction_x(d), y = direction_y(d), r = reach(s);
    const u32 frame = ctx.r[15];
    st32(frame + fr::kPoint, ld32(s + kX) + r * y + kForward * x);
    st32(frame + fr::kPoint + 4, ld32(s + kY) + r * x - kForward * y);
    st32(frame + fr::kPoint + 8, ld32(s + kZ));
    const u32 e = positive ? length << 8 : 0 - (length << 8);
    st32(s + kVelocityX, e * y);
    st32(s + kVelocityY, e * x);
    st32(s + kVelocityZ, 0);
    c.run(0x36E, 0x38A, 12);
    push(ctx, frame + fr::kHitBlock);
    push(ctx, kRadius);
    const u32 hit = c.call(p_stv::f_06024632, at::kHit, s, frame + fr::kPoint, s + kVelocityX, kPoints);
    ctx.r[15] += 8;
    c.run(0x390, 0x394, 3);
    if (hit != kDestroyed) return leave(c);
    c.run(0x396, 0x39C, 4);
    c.call(p_stv::f_06026F26, at::kAward, s, kScore);
    c.run(0x3A2, 0x3A8, 3);
    st8(s + kPhase, 4);
    leave(c);
}

// The parent's knock: the amount goes in twice, and the sum takes the sign of
// the value between the two.
void knock_axis(u32 parent, u32 push_at, u32 sum_at, u32 d) {
    st32(parent + push_at, ld32(parent + push_at) + d);
    const bool non_negative = i32(ld32(parent + push_at)) >= 0;
    st32(parent + push_at, ld32(parent + push_at) + d);
    const u32 v = u32(i32(ld32(parent + push_at)) >> 5);
    st32(parent + sum_at, ld32(parent + sum_at) + (non_negative ? v : 0 - v));
}

void knock(const StageCode& c, u32 s) {
    c.run(0x41A, 0x422, 5);
    const u32 parent = c.call(p_stv::f_0602F518, at::kFollow4, s);
    c.run(0x428, 0x42C, 3);
    if (parent == 0) return break_up(c, s);
    c.run(0x42E, 0x5A0, 118);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    const u32 k = u32(i32(exts16(ld16(s + kHeading))) + 0x8000) >> 8 & 0xFF;
    const u32 r = reach(s);
    knock_axis(parent, kPushX, kPushSumX, u32(i32(direction_y(k) * r) >> 4));
    knock_axis(parent, kPushY, kPushSumY, u32(i32(direction_x(k) * r) >> 4));
    st16(parent + kAngle, ld16(parent + kAngle) + ld16(kKnockTurns + 2 * lds16(s + kWord70)));
    c.call(p_stv::f_06011B44, at::kSound, kKnockSound);
    break_up(c, s);
}
} // namespace

void f_060E24B0(SH2Context& ctx) {
    const StageCode c(ctx, r_060E24B0);
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x48, 36);
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_hit_block(ctx.r[15] + fr::kHitBlock, kHitBlock);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase == 4) return knock(c, s);
    if (phase > 4) return leave(c);
    const u32 follow[] = {0, at::kFollow1, at::kFollow2, at::kFollow3};
    const u32 parent = link(c, s, follow[phase]);
    if (parent == 0) return;
    if (phase == 1) extending(c, s, parent);
    if (phase == 2) swinging(c, s, parent);
    if (phase == 3) retracting(c, s);
    frame_body(c, s);
}

} // namespace p_arcade_2

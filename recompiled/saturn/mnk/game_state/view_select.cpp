// The players' choice of the camera view: one or two view buttons of their
// control settings step it, or the analog axis of a throttle device as it
// leaves the centre zone.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Steps the shared camera mode word from the players' input, at most once per player and call.
// f_06013DE8 takes the two players in turn and stores what f_06013C0A returns before it turns to
// the next. Player 2 therefore steps on from the view player 1 has just chosen: with one-button
// settings and mode 1, both pressing gives 2 and then 0.
Routine r_06013C0A{module, 0x06013C0A, f_06013C0A, 230};
Routine r_06013DE8{module, 0x06013DE8, f_06013DE8, 28};

namespace {
using namespace flow;
constexpr u32 kLastView = 2;
constexpr u32 kAxisCentre = 128;
constexpr u32 kCentreZone = 48;
constexpr u32 kChoosing = 2; // presence byte of a player who may choose

// Below the centre the difference wraps: axis 100 passes 0xFFFFFFE4, which is -28. The callers
// compare the result unsigned.
u32 distance(SH2Context& ctx, const Timing& tm, u32 axis, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = axis - kAxisCentre;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
} // namespace

void f_06013C0A(SH2Context& ctx) {
    enter(ctx, r_06013C0A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];          // player
    r[13] = r[5] & 0xFFFF; // pressed
    const u32 settings = kControlSettings + kControlSettingsSize * r[14];
    // A stored mode above 2 is read as 2, which keeps the table lookups below within entries 0 to
    // 2.
    r[12] = ld32(kCameraMode) >= kLastView ? kLastView : ld32(kCameraMode);
    u32 result = r[12];
    block(ctx, tm, 8);
    if (ld16(kPadDeviceKind + 2 * r[14]) == kAnalogDevice &&
        ld16(settings + control::kViewControl) == control::kAxisView) {
        block(ctx, tm, 6);
        r[11] = ld8(ld32(kPadRecordPointer) + kPeripheralRecordSize * r[14] + kAxisByte);
        // The step needs a crossing: outside the zone now and inside it on the previous record, so
        // a held throttle steps once. A distance of exactly 48 counts as neither.
        if (distance(ctx, tm, r[11], 0x06013C6C) > kCentreZone) {
            r[10] = ld8(kPreviousPadRecords + kPeripheralRecordSize * r[14] + kAxisByte);
            if (distance(ctx, tm, r[10], 0x06013C80) < kCentreZone) {
                block(ctx, tm, 6);
                result = ld32((r[11] > kAxisCentre ? kViewTableFirst : kViewTableSecond) + 4 * r[12]);
            }
        }
    } else {
        block(ctx, tm, 10);
        const u32 first = ld16(settings + control::kViewFirst);
        const u32 second = ld16(settings + control::kViewSecond);
        // One pressed button that is in both masks steps forward once; without this test it would
        // run through both tables below.
        if (first & second & r[13]) {
            result = r[12] + 1;
        } else {
            block(ctx, tm, 8);
            const u32 n = (first != 0) + (second != 0);
            if (n == 1) {
                block(ctx, tm, 6);
                if ((first & r[13]) || (second & r[13])) result = r[12] + 1;
            } else if (n == 2) {
                block(ctx, tm, 12);
                if (first & r[13]) result = ld32(kViewTableFirst + 4 * r[12]);
                // Indexes with result, not r12, so pressing both buttons chains the two tables. An
                // entry of the first table must therefore be a valid index here.
                if (second & r[13]) result = ld32(kViewTableSecond + 4 * result);
            }
        }
    }
    block(ctx, tm, 14);
    // The plain +1 steps rely on this wrap: view 2 gives 3, which becomes 0.
    r[0] = result > kLastView ? 0 : result;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

void f_06013DE8(SH2Context& ctx) {
    enter(ctx, r_06013DE8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    r[15] -= 8;
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 5);
        if (ld8(kPlayerPresent + p) != kChoosing) continue;
        block(ctx, tm, 4);
        r[4] = p;
        r[5] = lds16(p == 0 ? kPressed1 : kPressed2);
        polled_call(ctx, tm, f_06013C0A, p == 0 ? 0x06013DFE : 0x06013E10);
        block(ctx, tm, 3);
        st32(kCameraMode, r[0]);
    }
    block(ctx, tm, 4);
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

// A projectile steered toward lower z while its shadow is drawn where the
// line along shadow_vector through it meets player 0's reference plane. Once
// below that plane it stops and plays the loaded stage's burst; player
// weapons can shoot it down and it ends when it leaves the visible volume.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/fighter_kit.h"

namespace p_mnk {

// A phase byte in the slot drives the handler: phases 0 and 1 set the object up, 2 flies it, 3
// plays the burst, and another value just returns. Set-up obtains a second record for the shadow
// and ends its frame without flying; flight later reaches the shadow's record through kRecordRun.
// Flight moves the object, tests for its end, then places the shadow and compares depths before it
// queues anything. Going below the shadow switches to the burst within the same frame. The paths
// all finish through leave, which undoes the entry pushes.
Routine r_060306C0{module, 0x060306C0, f_060306C0, 210};

namespace {
using namespace helper_slot;

constexpr u32 kFloorDepth = 0xFE000000; // -512.0
constexpr u32 kSinkStep = 0x1000;
constexpr u32 kShadowMode = 0x8080;
constexpr u32 kFlightColour = 0x0160;
constexpr u32 kBurstColour = 0x07E0;
constexpr u32 kFlightPatterns = 6;
namespace shadow {
constexpr u32 kPattern = 4;
constexpr u32 kMode = 6;
constexpr u32 kPoint = 36;
constexpr u32 kZ = 44;
constexpr u32 kDrawing = 92;
} // namespace shadow

// Pops in the reverse of the entry order: the return address was pushed last, so it comes off
// first, then r11 up to r14. A path must come here once, with r15 where the entry left it.
void leave(SH2Context& ctx) {
    u32* r = ctx.r;
    ctx.pr = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

// Shared ending of flight and burst. The slot is still in use when f_0601788A receives it, so
// freeing comes second. The jsr offset differs by caller: 0x120 makes the following span 0x124 to
// 0x128.
void release(SH2Context& ctx, const HandlerCode& c, u32 jsr) {
    u32* r = ctx.r;
    c.call(f_0601788A, jsr, r[14]);
    c.run(jsr + 4, jsr + 8, 4);
    free_slot(r[14]);
    leave(ctx);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x4C, 0x6A, 14);
    st8(r[14] + slot::kKind, 0x80);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kProjectileDrawing);
    st16(r[14] + 16 + helper_record::kPattern, 0);
    st16(r[14] + kColour, 0);
    st16(r[14] + enemy_slot::kSavedColour, kFlightColour);
    c.run(0x6C, 0x86, 12);
    st8(r[14] + enemy_slot::kHitClass, 0xC1);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st8(r[14] + kHalfSize, 4);
    st8(r[14] + enemy_slot::kPower, 10);
    c.run(0x88, 0x9C, 12);
    st16(r[14] + kSpeed, ld16(progress_entry(kShotSpeeds, 4, 2)));
    // The low byte of the spawn word becomes the high byte of a 16-bit angle, and higher bits fall
    // away in the store: 0x0140 shifts to 0x14000 and is kept as 0x4000.
    st16(r[14] + b_slot::kPitch, ld16(r[14] + enemy_slot::kWordA) << 8);
    c.call(f_06034EBC, 0x9C, r[14] + 16);
    c.run(0xA0, 0xA6, 5);
    st32(r[14] + kOffsetZ, kFloorDepth);
    // One random bit picks pattern 7 or 8 for the set-up frame; flight writes its own pattern over
    // it from the next frame.
    const u32 pattern = 7 + (c.random(0xA6) & 1);
    c.run(0xAA, 0xB2, 6);
    st16(r[14] + 16 + helper_record::kPattern, pattern);
    const u32 record = c.call(f_06017716, 0xB2, r[14], 1);
    c.run(0xB6, 0xBA, 4);
    // Zero means no shadow record was obtained. The projectile is then given up at once, with a
    // plain slot free instead of release, and the phase never reaches 2.
    if (record == 0) {
        c.run(0xBC, 0xC0, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0xC2, 0xD2, 8);
    st16(record + shadow::kMode, kShadowMode);
    // The shadow takes the projectile's pattern table, so one pattern number suits both while it
    // flies. The burst later changes the table of the projectile alone.
    st32(record + shadow::kDrawing, ld32(r[14] + enemy_slot::kPatternTable));
    c.call(f_0600E6E6, 0xD2, r[14] + 16);
    c.run(0xD6, 0xDC, 5);
    st8(r[14] + slot::kPhase, 2);
    leave(ctx);
}

// Runs once a frame in phase 3 and also directly from flight on the frame of the change. A nonzero
// result from the script call ends the object; until then only the projectile's own record is
// queued, no longer the shadow's.
void burst(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1C2, 0x1C4, 2);
    if (c.call(f_0601612A, 0x1C4, r[14] + 16) != 0) {
        c.run(0x1C8, 0x1CA, 2);
        return release(ctx, c, 0x1CA);
    }
    c.run(0x1D8, 0x1DA, 2);
    c.call(f_0600E6E6, 0x1DA, r[14] + 16);
    c.run(0x1DE, 0x1DE, 5);
    leave(ctx);
}

void flight(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x100, 0x104, 4);
    c.call(f_060353DA, 0x104, r[14] + 16, kSinkStep);
    c.run(0x108, 0x10E, 5);
    c.call(f_06031A24, 0x10E, r[14] + 16, lds16(r[14] + kSpeed) << 8);
    c.run(0x112, 0x114, 2);
    c.call(f_06016330, 0x114, r[14]);
    c.run(0x118, 0x11A, 2);
    // The two end tests have opposite senses: this one ends the flight on a nonzero result, the
    // next one on zero.
    if (c.call(f_0603153C, 0x11A, r[14] + 16) != 0) {
        c.run(0x11E, 0x120, 2);
        return release(ctx, c, 0x120);
    }
    c.run(0x12E, 0x130, 2);
    if (c.call(f_06027F00, 0x130, r[14]) == 0) {
        c.run(0x134, 0x136, 2);
        return release(ctx, c, 0x136);
    }
    c.run(0x144, 0x14C, 6);
    r[13] = ld32(r[14] + kRecordRun);
    // The call fills in the shadow's point at +36, whose third word is the z at +44. It has to run
    // before the comparison below, which would otherwise use the last frame's depth.
    c.call(f_060157DA, 0x14C, r[14], r[13] + shadow::kPoint);
    c.run(0x150, 0x156, 5);
    // The comparison must be signed because depths go negative: -512.0 is 0xFE000000, which as an
    // unsigned number would lie above every positive depth.
    if (i32(ld32(r[14] + kZ)) < i32(ld32(r[13] + shadow::kZ))) {
        c.run(0x19E, 0x1A2, 4);
        c.call(f_0601617C, 0x1A2, r[14] + 16, kProjectileBurstScript);
        c.run(0x1A6, 0x1B2, 8);
        st32(r[14] + enemy_slot::kPatternTable, kProjectileBurstDrawing);
        st16(r[14] + kColour, kBurstColour);
        st8(r[14] + slot::kPhase, 3);
        return burst(ctx, c);
    }
    c.run(0xE0, 0xF0, 10);
    // The saved colour is put back on each flight frame that gets this far, so a colour set
    // elsewhere does not last.
    st16(r[14] + kColour, ld16(r[14] + enemy_slot::kSavedColour));
    const u32 count = (ld16(r[14] + b_slot::kCounter) + 1) & 0xFFFF;
    st16(r[14] + b_slot::kCounter, count);
    // This helper takes its operands in r1 and r0 rather than in the usual argument registers and
    // answers in r0. One is added to the answer, so a result of 0 selects pattern 1.
    r[1] = count;
    r[0] = kFlightPatterns;
    polled_call(ctx, c.tm, f_060566F0, c.base + 0xF4);
    c.run(0xF4, 0xFE, 8);
    const u32 pattern = r[0] + 1;
    st16(r[14] + 16 + helper_record::kPattern, pattern);
    st16(r[13] + shadow::kPattern, pattern);
    c.call(f_0600E6E6, 0x1B4, r[13]);
    c.run(0x1B8, 0x1BA, 2);
    c.call(f_0600E6E6, 0x1BA, r[14] + 16);
    c.run(0x1BE, 0x1C0, 5);
    leave(ctx);
}
} // namespace

void f_060306C0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060306C0);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 12);
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    c.run(0x12, 0x22, 10);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
    case 1:
        return set_up(ctx, c);
    case 2:
        return flight(ctx, c);
    case 3:
        return burst(ctx, c);
    default:
        c.run(0x24, 0x2A, 6);
        return leave(ctx);
    }
}

} // namespace p_mnk

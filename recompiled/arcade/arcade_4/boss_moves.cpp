// The stage 2 boss's movement subroutines: the point it drifts to while its
// arms act, its hover destinations and the eased flight to them with the
// body parts that face its way, the recoil of its arms' volleys, and the
// slow turn of its aim toward a player.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_4 {

// These routines take the boss's slot address in r4 and work through the fields of that slot; r0
// carries a status back where one is due. Flight is a pair: f_060E2286 writes a destination into
// kStepX, kStepY and kStepZ, and f_060E22E6 then works toward it and picks the body parts to show
// through f_060E1D34. The drift set-up in f_060E1C74 puts small steps into the same kStepX and
// kStepY, so running it during a flight would overwrite the destination. Recoil and aim use words
// of their own.
Routine r_060E1C74{module, 0x060E1C74, f_060E1C74, 68};
Routine r_060E1D34{module, 0x060E1D34, f_060E1D34, 103};
Routine r_060E2286{module, 0x060E2286, f_060E2286, 48};
Routine r_060E22E6{module, 0x060E22E6, f_060E22E6, 38};
Routine r_060E2380{module, 0x060E2380, f_060E2380, 85};
Routine r_060E242A{module, 0x060E242A, f_060E242A, 26};

namespace {
namespace f = slot;
constexpr u32 kTargetX = 90, kTargetY = 92, kReportA = 116, kReportB = 118;
constexpr u32 kCommandA = 122, kCommandB = 124, kAimTarget = 128;
// Both limits are 16.16 distances: 96 and 32 whole units.
constexpr u32 kFarFromMiddle = 0x00600000, kNearMiddle = 0x00200000;
} // namespace

void f_060E1C74(SH2Context& ctx) {
    enter(ctx, r_060E1C74);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E1C74.address};
    // The saved registers go on the stack first and pr last, so pr has to come off first. The
    // number must be the same in push_saved and pop_saved, or the stack pointer ends up wrong for
    // the caller.
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0x06058176;
    const u32 a = c.call(p_stv::f_0605376C, 0x0E, ld32(obj + f::kX));
    if (i32(a) >= i32(kFarFromMiddle)) {
        // A 16-bit read of a 16.16 field gives its whole part, so an x of 100 units makes the
        // target -100, the mirrored point on the other side.
        st16(obj + kTargetX, 0u - ld16(obj + f::kX));
    } else {
        const u32 player = c.call(p_stv::f_06027C96, 0x26, obj);
        // Only the sign of this value is used. Without a player it is a random whole number from
        // -256 to 255, which makes both sides equally likely.
        const u32 side = player != 0 ? ld32(player + f::kX) : (c.random(0x34) & 0x01FF0000) + 0xFF000000;
        const u32 m = c.call_r1_r0(p_stv::f_060532BC, 0x4A, c.random(0x40), 160);
        st16(obj + kTargetX, i32(side) >= 0 ? m : 0u - m);
    }
    // Gives a height from -96 to -33.
    st16(obj + kTargetY, (c.random(0x62) & 63) - 96);
    st32(obj + f::kStepX, 0x400);
    st32(obj + f::kStepY, 0x400);
    st32(obj + f::kVelZ, 0);
    st16(obj + f::kSpeed, 0x80);
    ctx.r[0] = f::kSpeed;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Rounds the angle in r5 to the nearest of 16 sectors and shows the parts listed for it. Adding
// 0x0800 first centres each sector on its angle: 0x17FF gives sector 1, 0x1800 gives 2, and
// 0xF800, which is negative as a signed word, comes out as 0.
void f_060E1D34(SH2Context& ctx) {
    enter(ctx, r_060E1D34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E1D34.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 sector = u32((i32(i16(ctx.r[5])) + 0x0800) >> 12) & 15;
    const u32 row = kFacingPartRows + 8 * sector;
    static constexpr u32 kCalls[4] = {0x2C, 0x4A, 0x68, 0x86};
    for (u32 k = 0; k < 4; k++) {
        // A row has four words. Zero is an empty place; other values count from 1, so 3 means the
        // entry 32 bytes into kFacingParts.
        const u32 n = ld16(row + 2 * k);
        if (n != 0) c.call(p_stv::f_0602786E, kCalls[k], obj, kFacingParts + (n - 1) * 16, 0);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060E2286(SH2Context& ctx) {
    enter(ctx, r_060E2286);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E2286.address};
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 r = ctx.r[13] = c.random(0x0A);
    // Away from the middle kStepX is not written, so the destination keeps the x already there.
    // After f_060E1C74 that is 0x400, a 64th of a unit and so practically the middle.
    if (i32(c.call(p_stv::f_0605376C, 0x14, ld32(obj + f::kX))) < i32(kNearMiddle)) {
        // Puts the new x 64 to 191 units out. Bit 0 of the same random number picks the side and
        // is also part of the value that sets the height.
        u32 x = (r & 0x007F0000) + 0x00400000;
        if ((r & 1) != 0) x = 0u - x;
        st32(obj + f::kStepX, x);
    }
    st32(obj + f::kStepY, 0xFFD00000 - c.call(p_stv::f_06057B4C, 0x3A, r & 63));
    st32(obj + f::kStepZ, 0xFFF00000);
    // The frame is taken down before the jump, so f_06014C24 returns straight to this routine's
    // caller.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    ctx.r[4] = obj + f::kRecord;
    ctx.r[5] = obj + f::kStepX;
    jump(ctx, p_stv::f_06014C24);
}

void f_060E22E6(SH2Context& ctx) {
    enter(ctx, r_060E22E6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E22E6.address};
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 d = ctx.r[13] = c.call(p_stv::f_06014C80, 0x12, obj + f::kRecord, obj + f::kStepX, 0x0001CCCC, 0x00004CCC);
    // The direction comes back as a byte; shifting it up by 8 makes it a 16-bit angle.
    const u32 facing = exts8(c.call(p_stv::f_06031E14, 0x1E, ld32(obj + f::kVelX), ld32(obj + f::kVelY))) << 8;
    // The low word of the result is compared as 0 to 65535 with the signed saved word. Once it is
    // no longer greater, the parts are chosen for the opposite direction, half a turn round.
    const bool first_half = i32(d & 0xFFFF) > i32(lds16(obj + f::kSavedHeading));
    c.call(f_060E1D34, 0x3A, obj, first_half ? facing : facing - 0x8000);
    ctx.r[0] = d;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

namespace {
// The push of an arm's volley by the action in its command word.
u32 recoil_strength(u32 command) {
    switch (command & 7) {
    case 2:
    case 4: return 0x100;
    case 3: return 0x300;
    default: return 0;
    }
}
} // namespace

void f_060E2380(SH2Context& ctx) {
    enter(ctx, r_060E2380);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E2380.address};
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    if (ld16(obj + kReportA) != 0 || ld16(obj + kReportB) != 0) {
        const u32 reports[2][3] = {{kReportA, kCommandA, 0x3A}, {kReportB, kCommandB, 0x66}};
        for (const auto& [report, command, at] : reports) {
            // A report word is both flag and angle: nonzero means a volley is waiting, and the
            // same value is passed on as the angle of the push. An angle of exactly 0 therefore
            // counts as no report.
            if (ld16(obj + report) == 0) continue;
            const u32 s = recoil_strength(ld16(obj + command));
            if (s != 0) c.call(p_stv::f_06014570, at, obj + f::kVelX, lds16(obj + report), s);
            // Cleared even when the command gives no push, so that each report is handled once.
            st16(obj + report, 0);
        }
        c.call(p_stv::f_06014E84, 0x8A, obj, 4);
    }
    c.call(p_stv::f_060150BA, 0x94, obj + f::kRecord);
    // The caller gets zero only when both command words are zero.
    ctx.r[0] = lds16(obj + kCommandA) | lds16(obj + kCommandB);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_060E242A(SH2Context& ctx) {
    enter(ctx, r_060E242A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E242A.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    // Widens the byte direction to a 16-bit angle and turns it by half a circle: 0x40 becomes
    // 0x4000 and then 0xC000 in the low word.
    const u32 a = exts8(c.call(p_stv::f_0602E5F8, 0x0A, obj + f::kRecord));
    st16(obj + kAimTarget, c.call(p_stv::f_06027B02, 0x1A, (a << 8) - 0x8000, 0x1000));
    ctx.pr = pop(ctx);
    ctx.r[4] = obj + f::kHeading;
    ctx.r[5] = lds16(obj + kAimTarget);
    ctx.r[6] = 32;
    ctx.r[14] = pop(ctx);
    jump(ctx, p_stv::f_060280A8);
}

} // namespace p_arcade_4

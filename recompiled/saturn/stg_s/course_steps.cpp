// The carrier's course: its depth sets sprite colour-calculation ratio 2,
// its movement script steps, and the course of its kind advances by stages
// (waits on height and script, approaches in depth, launch requests, colour
// change, following an entry) before the two-axis move ends the frame.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one frame for the slot in r4. The sprite ratio is worked out from the depth first, then
// f_060344D4 steps the script, then one case of the course word runs, and control leaves by a jump
// to the mover f_060163C2. The low digit of the course word names the course and the high digit
// its stage, so a course goes on by adding 16. Cases report to other code through bits set in the
// flags word.
Routine r_060E7084{module, 0x060E7084, f_060E7084, 566};

namespace {
constexpr u32 kMaxRatio = 31;
constexpr u32 kChangedByte = 0x060D94DC;
constexpr u32 kLaunchWhenReady = 0x1000;
constexpr u32 kLaunchNow = 0x0800;
constexpr u32 kFlashColour = 0x3F80;
constexpr u32 kStage = 16;
constexpr i32 kWakeHeight = i32(0xFFD80000);   // -40.0
constexpr i32 kLaunchHeight = i32(0xFF8B0000); // -117.0
constexpr i32 kDiveHeight = i32(0xFF9D0000);   // -99.0
constexpr u32 kBelowEntry = 0xFFC00000;        // -64.0
constexpr u32 kFixedDepth = 0xFF800000;        // -128.0

namespace at {
constexpr u32 kColour = 0x18;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kScriptWord = 0x58;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kCourse = 0x70;
constexpr u32 kFlags = 0x74;
constexpr u32 kDepthRatio = 0x7A;
constexpr u32 kScriptWait = 0x8C;
constexpr u32 kLink = 0xA0;
} // namespace at
} // namespace

void f_060E7084(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7084);
    for (int r : {14, 13, 12, 11, 8})
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 s = ctx.r[14] = ctx.r[4];
    st32(ctx.r[15], s + at::kDepthRatio);

    // Depth -128.0 gives whole -128, quotient -12 and a stored 12; if the limit call returns it
    // unchanged, the ratio becomes 31 - 12 = 19. Larger distances from 0 give smaller ratios.
    const u32 whole = exts16(ld32(s + at::kZ) >> 16);
    const u32 q = c.divide(0x1A, whole, 10);
    st16(s + at::kDepthRatio, i32(q) < 0 ? 0 - q : q);
    st16(s + at::kDepthRatio, c.call(p_mnk::f_0602AE22, 0x2A, lds16(s + at::kDepthRatio), kMaxRatio));
    st16(s + at::kDepthRatio, kMaxRatio - ld16(s + at::kDepthRatio));
    st8(kChangedByte, ld8(kChangedByte) | kChangedSpriteRatio);
    // The high byte of the register image is kept. The ratio is ORed in as a word, so it must fit
    // the low byte or it would disturb the other half.
    st16(kCcrsbImage, (ld16(kCcrsbImage) & 0xFF00) | ld16(s + at::kDepthRatio));

    // Read before the script step, so the cases below use the link as it stood at the start of the
    // frame.
    const u32 entry = ld32(s + at::kLink);
    c.call(p_mnk::f_060344D4, 0x6A, s);

    const auto advance = [&] { st16(s + at::kCourse, ld16(s + at::kCourse) + kStage); };
    const auto y = [&] { return i32(ld32(s + at::kY)); };
    const auto flag = [&](u32 bit) { st16(s + at::kFlags, ld16(s + at::kFlags) | bit); };
    // One step in depth, 1/64 of the distance from 0; any non-zero result is there.
    const auto approach = [&](u32 target, u32 jsr) {
        // Depth -128.0 gives a step of 2.0. The shift rounds down, so a tiny negative depth still
        // steps by one unit while a tiny positive one gives 0.
        const i32 z = i32(ld32(s + at::kZ)) >> 6;
        const u32 step = u32(z < 0 ? -i64(z) : z);
        return c.call(p_mnk::f_06045120, jsr, s + at::kZ, target, step) != 0;
    };
    const auto follow = [&](u32 jsr) { c.call(p_mnk::f_06045D3E, jsr, s); };
    // Leaving the stage together with setting the flag makes the launch request a single one.
    const auto dive = [&] {
        if (y() < kDiveHeight) {
            flag(kLaunchNow);
            advance();
        }
    };

    // Course 0 runs 0, 16, 32, 48; course 1 runs 1, 17; course 2 runs 2, 18, 34. After 34 the word
    // is 50, which has no case, so just the script and the move go on.
    switch (ld16(s + at::kCourse) & 0xFF) {
    case 0:
        if (y() > kWakeHeight) {
            st16(s + at::kScriptWait, 1);
            advance();
        }
        break;
    case 16:
        if (ld16(s + at::kScriptWord) == 0) {
            st16(s + at::kScriptWait, 1);
            advance();
        }
        break;
    case 32:
        // Adding 0xFFC00000 wraps and so subtracts 64.0: a linked depth of 10.0 gives the target
        // -54.0.
        if (approach(ld32(entry + 32) + kBelowEntry, 0xF4)) advance();
        break;
    case 48:
        // No advance here: the stage is the last, and the flag is set again in each frame spent
        // below the height.
        if (y() < kLaunchHeight) flag(kLaunchWhenReady);
        break;
    case 1:
        if (approach(ld32(entry + 32) + kBelowEntry, 0x13C)) {
            flag(kLaunchWhenReady);
            advance();
        }
        follow(0x15A);
        break;
    case 17:
        follow(0x168);
        break;
    case 2:
        if (approach(kFixedDepth, 0x190)) advance();
        break;
    case 18:
        st16(s + at::kBaseColour, kFlashColour);
        st16(s + at::kColour, kFlashColour);
        advance();
        // Runs in the same frame as the colour change, so a carrier already low enough passes from
        // 18 to 50 in one call.
        dive();
        break;
    case 34:
        dive();
        break;
    default:
        break;
    }

    ctx.r[4] = s;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    for (int r : {8, 11, 12, 13, 14})
        ctx.r[r] = pop(ctx);
    jump(ctx, p_mnk::f_060163C2);
}

} // namespace p_stg_s

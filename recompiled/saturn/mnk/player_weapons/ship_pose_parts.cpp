// The ship in the weapon pose of the lock-on attack: a 16-step pose
// animation on the ship's own pattern, and from its last step on two attached
// parts placed afresh each frame at the ship's position plus their offsets.
// The routine reads its three tables from copies it makes on the stack.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601CB20{module, 0x0601CB20, f_0601CB20, 154};

namespace {
constexpr u32 kFrameSize = 0x84;
constexpr u32 kFramePatterns = 0x60;
constexpr u32 kFramePoses = 0x70;
constexpr u32 kPartPatternCount = 8;
constexpr u32 kPoseCount = 17;
constexpr u32 kReadyStep = 11;
constexpr u32 kLastStep = 15;
constexpr u32 kPartColour = 0x70;
constexpr u32 kPartNearer = 0x20000; // the parts draw as if 2.0 nearer the camera
constexpr u32 kFirstPart = 3 * 0x60, kSecondPart = 4 * 0x60;
constexpr u32 kOffsetEntrySize = 24;
// sprite_record fields of a part.
constexpr u32 kPartPattern = 4, kPartColourWord = 8, kPartOffsetLongs = 0x3C;

void place_part(SH2Context& ctx, const Timing& tm, u32 frame, u32 part, u32 first_long, u32 ret) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 18);
    const u32 c = ld16(s + ship_slot::kCounter);
    const u32 rec = ld32(s + ship_slot::kParts) + part;
    st16(rec + kPartPattern, ld16(frame + kFramePatterns + 2 * (c & (kPartPatternCount - 1))));
    st16(rec + kPartColourWord, kPartColour);
    const u32 e = frame + exts8(kOffsetEntrySize * ld8(kShipType + 3));
    for (u32 k = 0; k < 3; k++)
        st32(rec + kPartOffsetLongs + 4 * k, ld32(e + 4 * (first_long + k)));
    block(ctx, tm, 6);
    r[4] = s + ship_slot::kRecord;
    r[5] = rec;
    r[6] = ld32(s + ship_slot::kZ) + kPartNearer;
    polled_call(ctx, tm, f_0600E58E, ret);
}
} // namespace

void f_0601CB20(SH2Context& ctx) {
    enter(ctx, r_0601CB20);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= kFrameSize;
    const u32 frame = r[15];
    r[0] = kPartOffsetsSize;
    r[2] = kPartOffsets;
    r[1] = frame;
    polled_call(ctx, tm, f_060568D8, 0x0601CB3E);
    for (u32 k = 0; k < kPartPatternCount; k++) {
        block(ctx, tm, 6);
        st16(frame + kFramePatterns + 2 * k, ld16(kPartPatterns + 2 * k));
        if (k + 1 < kPartPatternCount) branch_poll(ctx, tm);
    }
    for (u32 k = 0; k < kPoseCount; k++) {
        block(ctx, tm, 6);
        st8(frame + kFramePoses + k, ld8(kPosePatterns + k));
        if (k + 1 < kPoseCount) branch_poll(ctx, tm);
    }

    block(ctx, tm, 6);
    u32 result = 0;
    const u32 c = ld16(r[14] + ship_slot::kCounter);
    u32 step = c;
    if (c >= kReadyStep) {
        block(ctx, tm, 3);
        result = 0xFFFF;
        if (c > kLastStep) {
            place_part(ctx, tm, frame, kFirstPart, 0, 0x0601CBDA);
            place_part(ctx, tm, frame, kSecondPart, 3, 0x0601CC22);
            step = kLastStep;
        }
    }
    block(ctx, tm, 12);
    st16(r[14] + ship_slot::kPattern, ld8(frame + kFramePoses + step));
    r[0] = result;
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

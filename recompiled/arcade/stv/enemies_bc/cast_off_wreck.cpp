// The wreck of a cast-off part: off along the heading it had at a speed by
// game progress (at least 0x200), its depth drawn back to 0, one of two
// scripts, gone off screen or when it lies inside a hit-list entry.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one wreck slot for one frame, chosen by its phase byte. Phases 0 and 1 set the slot up and
// draw it from within the set-up; phase 2 clears the colours once and goes on into the flight,
// which phase 3 repeats. The flight's result decides whether the closing call draws. Both helpers
// take the slot from r14, so they must run between the opening and the closing of the handler.
Routine r_0602D046{module, 0x0602D046, f_0602D046, 171};

namespace {
using namespace enemies_bc;
using namespace enemies_bc::cast_off;

void set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    st8(s + slot::kKind, kKind);
    st16(s + slot::kDrawMode, kDrawMode);
    st32(s + slot::kPatternTable, kSpritePatternTable);
    st16(s + slot::kBaseColour, kColour);
    st16(s + slot::kColour, kColour);
    st8(s + slot::kHit, kHitFlags);
    st8(s + slot::kCredit, 0);
    st16(s + gunship::kHitKindWord, 1);
    st8(s + slot::kSize, kSize);
    st8(s + gunship::kProgressByte, kHitByte);
    // The table holds a word for each 16 steps of progress: progress 0x25 reads entry 2. The
    // slot's signed word is added, and the signed compare below keeps a negative sum from passing
    // as a high speed.
    const u32 speed = ld16(kProgressSpeeds + 2 * (ld32(kGameProgress) >> 4)) + lds16(s + slot::kWord114);
    st16(s + slot::kSpeed, i32(speed) > i32(kLeastSpeed) ? speed : kLeastSpeed);
    r[4] = s + slot::kRecord;
    call_fn(ctx, tm, f_060315C4, 0x0602D0AA);
    st16(s + slot::kPattern, kFirstPattern + (call_fn(ctx, tm, f_06058176, 0x0602D0B0) & 1));
    r[4] = s + slot::kRecord;
    // Drawn here with the set-up colour, which is why the handler leaves its draw flag false for
    // this phase.
    call_fn(ctx, tm, f_0600E48E, 0x0602D0BE);
    r[4] = s + slot::kRecord;
    // Bit 0 of the slot's word picks the script. A part that followed its parent by heading zeroes
    // this word and the speed addition when it hands over, so its wreck takes the first script.
    r[5] = (ld16(s + slot::kWord112) & 1) ? kSecondScript : kFirstScript;
    call_fn(ctx, tm, f_060141CC, 0x0602D0D6);
    const i32 v = i32(lds16(s + slot::kSpeed));
    // The bounds belong to the lower band: 0x300 is still slow and 0x600 still mid.
    r[4] = v <= 0x300 ? kSlowSound : v <= 0x600 ? kMidSound : kFastSound;
    call_fn(ctx, tm, f_06011B44, 0x0602D0FA);
    st8(s + slot::kPhase, 2);
}

// The flight; false when the wreck was removed.
bool fly(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    constexpr i32 kOne = 0x10000;
    const i32 z = i32(ld32(s + slot::kZ));
    // Depth moves by 1.0 a frame and lands exactly on 0 from either side: 0x18000, 0x8000, 0.
    if (z > 0) {
        st32(s + slot::kZ, z > kOne ? u32(z) - kOne : 0);
    } else {
        st32(s + slot::kZ, z >= -kOne ? 0 : u32(z) + kOne);
    }
    r[4] = s;
    call_fn(ctx, tm, f_06014412, 0x0602D150);
    r[4] = s;
    if (call_fn(ctx, tm, f_06014634, 0x0602D158) == kYes) {
        st8(s + slot::kKind, 0);
        return false;
    }
    r[4] = s;
    // The sense is opposite to the test above: here 0 removes the wreck.
    if (call_fn(ctx, tm, f_06024BDA, 0x0602D16A) == 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    r[4] = s + slot::kRecord;
    call_fn(ctx, tm, f_0601417A, 0x0602D17C);
    return true;
}
} // namespace

void f_0602D046(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D046);
    u32* r = ctx.r;
    open_handler(ctx);
    const u32 phase = ld8(r[14] + slot::kPhase);
    bool draw = false;
    if (phase <= 1) {
        set_up(ctx, tm);
    } else if (phase <= 3) {
        if (phase == 2) {
            st16(r[14] + slot::kBaseColour, 0);
            st16(r[14] + slot::kColour, 0);
            st8(r[14] + slot::kPhase, 3);
        }
        draw = fly(ctx, tm);
    }
    close_handler(ctx, tm, draw, f_0600E48E, 0x0602D18C, 0x0600E48E);
}

} // namespace p_stv

// A beam that rides on a parent enemy, at an offset turned with the heading
// of the parent's second part record. Its script's flags byte is its state:
// 0 shows it as a plain sprite; any other value draws a chain of stretched
// segments along the heading as wide as the flags say and pushes the parent
// back; 16 also tests a ray of 32 steps against the hit list and leaves
// debris every other frame. The values 17, 66 and 79 are commands that the
// handler replaces at once. It holds one tracked sound from start to end.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

// Runs one frame of a beam slot. The entry builds the stack frame and chooses by phase; phase 0
// does set_up and goes straight on into running, so a new beam already works in its first frame.
// running finds the parent, steps the script, carries out a command in the flags byte, places the
// slot, and then either jumps to f_0600DF42 or calls beam. The helpers share the slot in r14 and
// the parent in r13. A path that ends the beam stops its sound before freeing the slot, because
// the sound's number is kept there.
Routine r_0602D150{module, 0x0602D150, f_0602D150, 588};

namespace {
using namespace helper_slot;

constexpr u32 kBeamScript = 0x0606EA28;
constexpr u32 kBeamPatterns = 0x06075A20;
constexpr u32 kSegments = 0x06075AE8;
constexpr u32 kAnimatedSegment = kSegments + 6; // pattern word of the second entry
constexpr u32 kBeamColour = 0x0150;
constexpr u32 kStartSound = 0x8026;
constexpr u32 kFiringSound = 0x802C;
constexpr u32 kSoundNumber = enemy_slot::kWordB;
constexpr u32 kRayFrames = b_slot::kCounter;
constexpr u32 kRaySize = 0x00100000;

enum : u32 { kFiring = 16, kTimedFiring = 17, kSoundChange = 66, kSoundStop = 79 };

// Undoes the entry's frame in reverse order: 12 bytes of locals, MACL, PR, then the saved
// registers. It replaces r14, so anything needed from the slot must be fetched before the call.
void restore(SH2Context& ctx) {
    u32* r = ctx.r;
    r[15] += 12;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x470, 0x484, 12);
    restore(ctx);
    rts(ctx);
}

// The parameter byte of the slot's sound, by its side of the camera.
u32 sound_parameter(SH2Context& ctx, const HandlerCode& c, u32 at) {
    u32* r = ctx.r;
    c.run(at, at + 8, 8);
    c.call(f_06056D1C, at + 8, ld32(r[14] + kZ) - ld32(kCameraPosition + 8));
    c.run(at + 0x0C, at + 0x16, 9);
    r[5] = 0 - r[0];
    c.call(f_060355B8, at + 0x16, ld32(r[14] + kX) - ld32(kCameraPosition));
    c.run(at + 0x1A, at + 0x1E, 4);
    // The mask folds the sum into 0 to 127 with 64 as the middle: a result of 0 gives 64, -64
    // gives 0, 63 gives 127, and 64 wraps round to 0.
    return (r[0] + 64) & 127;
}
void stop_sound(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 4, 4);
    c.call(f_060507A6, at + 4, lds16(ctx.r[14] + kSoundNumber));
}
// The number returned by f_0605068C goes into the slot, where stop_sound reads it back. A second
// start overwrites it, so the running sound has to be stopped first or its number is lost.
void start_sound(SH2Context& ctx, const HandlerCode& c, u32 code, u32 at) {
    const u32 parameter = sound_parameter(ctx, c, at);
    c.run(at + 0x20, at + 0x24, 4);
    st16(ctx.r[14] + kSoundNumber, c.call(f_0605068C, at + 0x24, code, parameter));
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x24, 0x4E, 12);
    c.run(0x50, 0x70, 12);
    c.run(0x72, 0x8C, 14);
    st8(r[14] + slot::kKind, 0x97);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kBeamPatterns);
    st16(r[14] + enemy_slot::kSavedColour, kBeamColour);
    st16(r[14] + kColour, kBeamColour);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0x41);
    st16(r[14] + 16 + helper_record::kPattern, 0);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st8(r[14] + enemy_slot::kPower, 0x30);
    st8(r[14] + kHalfSize, 0);
    st16(r[14] + kSpeed, 0x2000);
    st16(r[14] + kPerspectiveScale, 0x100);
    st16(r[14] + kScale, 0x100);
    st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
    c.call(f_0601617C, 0x8C, r[14] + 16, kBeamScript);
    start_sound(ctx, c, kStartSound, 0x90);
}

// The end while the parent is there: its beam bit is released first.
void end_with_parent(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x44C, 0x458, 10);
    st16(r[13] + enemy_slot::kWordA, ld16(r[13] + enemy_slot::kWordA) & 0x7FFF);
    stop_sound(ctx, c, 0x45A);
    c.run(0x462, 0x466, 4);
    free_slot(r[14]);
    leave(ctx, c);
}

// A signed long divided by 256, the quotient toward zero.
u32 by_256(u32 v) {
    // A bare shift would round downward. With 255 added first, -1 becomes 254 and gives 0, and
    // -257 becomes -2 and gives -1.
    return sar(i32(v) < 0 ? v + 255 : v, 8);
}

void beam(SH2Context& ctx, const HandlerCode& c, u32 flags, u32 h) {
    u32* r = ctx.r;
    c.run(0x2A0, 0x2BA, 14);
    // The pattern number cycles through 654 to 669 with the frame counter. It is written into the
    // segment table itself, so it has to be in place before the table is passed on below.
    st16(kAnimatedSegment, (ld16(kFrameCounterLow) & 15) + 654);
    // Flags of 16 give 0x100, the scale that set_up starts with, and flags of 2 give 0x20, an
    // eighth of it.
    st16(r[14] + kScale, flags << 4);
    c.call(f_06010BE8, 0x2BA, r[14] + 16, r[14] + kX, kSegments);
    c.run(0x2BE, 0x2C2, 4);
    if (flags == kFiring) {
        c.run(0x2C4, 0x2C6, 2);
        c.call(f_06034D68, 0x2C6, r[14] + 16);
        c.run(0x2CA, 0x2E0, 14);
        st32(r[14] + kVelocityZ, 0);
        // The ray size is an argument on the stack, so the four bytes are taken off again after
        // the call.
        push(ctx, kRaySize);
        c.call(f_0602819E, 0x2E0, r[14], r[14] + kX, r[14] + kVelocityX, 32);
        r[15] += 4;
        c.run(0x2E4, 0x2F2, 12);
        const u32 frames = ld16(r[14] + kRayFrames);
        st16(r[14] + kRayFrames, frames + 1);
        // The test uses the count from before the increment: 0 leaves nothing, 1 leaves debris, 2
        // nothing again. Wrapping at 16 bits keeps the alternation.
        if (frames & 1) {
            c.run(0x2F4, 0x30A, 14);
            push(ctx, 0);
            c.call(f_0602BF68, 0x30A, r[14] + kX, 1, lds16(r[14] + kHeading), 0x3000);
            r[15] += 4;
        }
    }
    c.run(0x30E, 0x32C, 12);
    c.run(0x32E, 0x34A, 14);
    // Half a turn in 256 directions, so the push points against the beam: 0x40 becomes 0xC0, and
    // 0xC0 becomes 0x40.
    const u32 h2 = (h + 128) & 255;
    const u32 push_x = u32(i32(i8(flags)) * i32(direction_x(h2))) << 4;
    const u32 push_y = u32(i32(i8(flags)) * i32(direction_y(h2))) << 4;
    const u32 p = r[13];
    // Stored rather than added, so the push does not pile up over successive frames of the beam.
    st32(p + kExtraX, push_x);
    st32(p + kExtraY, 0 - push_y);
    c.run(0x34C, 0x352, 6);
    // Each step is a thirtieth of its push with the opposite sign, so thirty steps add up to the
    // push undone, apart from the division's remainder.
    st32(p + kExtraStepX, runtime_divide(ctx, c.tm, 0 - push_x, 30, c.base + 0x356));
    c.run(0x356, 0x35C, 6);
    st32(p + kExtraStepY, runtime_divide(ctx, c.tm, push_y, 30, c.base + 0x360));
    c.run(0x360, 0x368, 7);
    st32(p + kExtraZ, 0);
    st32(p + kExtraStepZ, 0);
    leave(ctx, c);
}

void running(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0xC0, 0xC2, 2);
    r[13] = c.call(f_060328FC, 0xC2, r[14]);
    c.run(0xC6, 0xC8, 3);
    if (r[13] == 0) {
        stop_sound(ctx, c, 0xCA);
        c.run(0xD2, 0xD6, 4);
        free_slot(r[14]);
        return leave(ctx, c);
    }
    c.run(0xD8, 0xEC, 14);
    // The position is taken afresh from the parent, and the turned offset is added to it further
    // down; without this copy the offset would accumulate from frame to frame.
    st32(r[14] + kX, ld32(r[13] + kX));
    st32(r[14] + kY, ld32(r[13] + kY));
    st32(r[14] + kZ, ld32(r[13] + kZ));
    if (c.call(f_060314EE, 0xEC, r[14] + 16) != 0) return end_with_parent(ctx, c);
    c.run(0xF0, 0xF2, 2);
    if (i32(c.call(f_0601612A, 0xF2, r[14] + 16)) < 0) return end_with_parent(ctx, c);
    const u32 flags_at = r[14] + 16 + helper_record::kFlags;
    c.run(0xF6, 0x104, 10);
    switch (lds8(flags_at)) {
    case kTimedFiring:
        c.run(0x106, 0x116, 14);
        // Half the progress byte plus 10: progress 0 gives 10, 40 gives 30, and 255 gives 137,
        // which still fits the byte.
        st8(r[14] + 16 + helper_record::kTimer, (ld8(kGameProgressLowByte) >> 1) + 10);
        st8(flags_at, kFiring);
        break;
    case kSoundChange:
        stop_sound(ctx, c, 0x118);
        start_sound(ctx, c, kFiringSound, 0x120);
        c.run(0x14C, 0x150, 4);
        st8(flags_at, 2);
        break;
    case kSoundStop:
        stop_sound(ctx, c, 0x152);
        c.run(0x15A, 0x15E, 4);
        st8(flags_at, 15);
        break;
    default:
        break;
    }
    c.run(0x160, 0x17E, 12);
    c.run(0x180, 0x19C, 14);
    // Read again because a command may just have replaced the byte: 17 goes on as 16 in this same
    // frame, 66 as 2 and 79 as 15.
    const u32 flags = lds8(flags_at);
    const u32 heading = ld16(ld32(r[13] + b_slot::kFirstChild) + 96 + 78);
    st16(r[14] + kHeading, heading);
    // Rounds the heading to the nearest of 256 directions. 0x3F80 gives 0x40, and the mask lets
    // 0xFFC0 wrap to 0 instead of reaching 256.
    const u32 h = ((heading + 0x80) & 0xFFFF) >> 8;
    const u32 a = by_256(ld32(r[14] + b_slot::kTargetX));
    u32 b = by_256(ld32(r[14] + b_slot::kTargetY));
    // The extra 2048 goes on before the turn, so the shift follows the heading.
    if (flags != 0) b += 2048;
    c.run(0x19E, 0x1CE, 12);
    c.run(0x1D0, 0x1FE, 14);
    st32(r[14] + kX, ld32(r[14] + kX) + a * direction_y(h) - b * direction_x(h));
    st32(r[14] + kY, ld32(r[14] + kY) + a * direction_x(h) + b * direction_y(h));
    st32(r[14] + kZ, ld32(r[14] + kZ) + ld32(r[14] + b_slot::kTargetZ));
    if (flags != 0) return beam(ctx, c, flags, h);
    c.run(0x200, 0x212, 12);
    // r4 has to take the record's address before restore pops the caller's r14 over the slot. The
    // jump then leaves with the frame already undone.
    r[4] = r[14] + 16;
    restore(ctx);
    jump(ctx, f_0600DF42);
}
} // namespace

void f_0602D150(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602D150);
    u32* r = ctx.r;
    c.run(0x00, 0x18, 13);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 12;
    r[14] = r[4];
    c.run(0x1A, 0x22, 6);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        set_up(ctx, c);
        return running(ctx, c);
    case 1:
        return running(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk

// A beam weapon riding one record of its parent's record run: its script's
// flags byte says whether it is one sprite, a drawn beam or a firing beam
// whose line is tested for hits, and two one-frame events switch or stop its
// sound. The firing count decides when the closing script starts.
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Phase 0 sets the slot up, starts the script and the first sound, then joins the path that phase
// 1 takes every frame. That path checks the parent, copies the record's position, steps the
// script, tests for the end, handles a sound event and only then picks the way to draw, so each
// step sees what the script set this frame. The sound number kept in the slot links the branches:
// whoever frees the slot or switches the sound must stop that number first.
Routine r_060E8F36{module, 0x060E8F36, f_060E8F36, 540};

namespace {
using namespace l_slot;

constexpr u32 kKindByte = 0x9F;
constexpr u32 kFlags = 0x13;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kOffsetX = 0x4C;
constexpr u32 kOffsetY = 0x50;
constexpr u32 kLength = 0x60;
constexpr u32 kWidth = 0x62;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kRecordIndex = 0x70;
constexpr u32 kFiringCount = 0x72;
constexpr u32 kSoundNumber = 0x74;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kParentFlags = 0x70;
constexpr u32 kRecordHeading = 0x4E;
constexpr u32 kRecordPosition = 0x24;

constexpr u32 kStartScript = 0x060F0D6C;
constexpr u32 kClosingScript = 0x060F0DC0;
constexpr u32 kSegmentLists = 0x060F5FD4;
constexpr u32 kGraphicsTable = 0x060F5EC0;
constexpr u32 kChargeSound = 0x8026;
constexpr u32 kFiringSound = 0x802C;
constexpr u32 kSoundParameter = 0x80;
constexpr u32 kSpriteColour = 0x0100;
constexpr u32 kBeamColour = 0x0230;
constexpr u32 kBeamSize = 0x0180;
constexpr u32 kBeamSpeed = 0x1000;
constexpr u32 kLinePoints = 32;
// This is 8.0 in 16.16 fixed point.
constexpr u32 kLineRadius = 0x00080000;
constexpr u32 kSwitchSound = 0x40;
constexpr u32 kStopSound = 0x42;
constexpr u32 kFiring = 1;
} // namespace

void f_060E8F36(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8F36);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 7);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    // Every exit runs this once, including the two that jump to another routine, which then
    // returns directly to this routine's caller.
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
    };
    const auto leave = [&] {
        restore();
        rts(ctx);
    };
    const auto stop_sound = [&](u32 jsr) { c.call(p_mnk::f_060507A6, jsr, lds16(slot + kSoundNumber)); };

    const u32 phase = ld8(slot + kPhase);
    if (phase == 0) {
        c.run(0x0E, 0x5E, 40);
        st8(slot + kKind, kKindByte);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kGraphics, kGraphicsTable);
        st16(slot + kBaseColour, kSpriteColour);
        st16(slot + kColour, kSpriteColour);
        st8(slot + kCredit, 0);
        st16(slot + kPattern, 0);
        st8(slot + kHitMask, 0x41);
        st16(slot + kHitShape, 1);
        st8(slot + kRecord, 0);
        st16(slot + kSpeed, kBeamSpeed);
        st16(slot + kLength, kBeamSize);
        st16(slot + kWidth, kBeamSize);
        st8(slot + kPhase, ld8(slot + kPhase) + 1);
        c.call(p_mnk::f_0601617C, 0x5E, slot + kRecord, kStartScript);
        c.run(0x62, 0x6A, 5);
        const u32 number = c.call(p_mnk::f_0605068C, 0x6A, kChargeSound, kSoundParameter);
        c.run(0x6E, 0x7A, 6);
        st16(slot + kSoundNumber, number);
        st32(slot + kOffsetY, 0);
        st32(slot + kOffsetX, 0);
    } else if (phase != 1) {
        c.run(0x7C, 0x80, 3);
        // Phases other than 0 and 1 do nothing at all.
        return leave();
    }

    c.run(0x82, 0x86, 3);
    const u32 parent = c.call(p_mnk::f_060328FC, 0x86, slot);
    c.run(0x8A, 0x8C, 2);
    // Without a parent there is no record to follow and no parent flag to clear, so only the sound
    // is stopped before the slot is freed.
    if (parent == 0) {
        c.run(0x8E, 0x92, 3);
        stop_sound(0x92);
        c.run(0x96, 0x9C, 4);
        st8(slot + kKind, 0);
        return leave();
    }
    c.run(0x9E, 0xC2, 18);
    // The index counts whole records from the start of the parent's run, so index 2 lies 2 *
    // kPieceBytes in. The address is worked out anew every frame.
    const u32 record = ld32(parent + kPieces) + kPieceBytes * lds16(slot + kRecordIndex);
    r[13] = record;
    st32(slot + kX, ld32(record + kRecordPosition));
    st32(slot + kY, ld32(record + kRecordPosition + 4));
    st32(slot + kZ, ld32(record + kRecordPosition + 8));
    c.call(p_mnk::f_0601612A, 0xC2, slot + kRecord);
    c.run(0xC6, 0xCA, 3);
    const bool outside = c.call(p_mnk::f_060314EE, 0xCA, slot + kRecord) != 0;
    c.run(0xCE, 0xD0, 2);
    // Pattern 0 marks the end. Setup also stores 0, so the first script step, made in the same
    // frame, has to choose another pattern or the beam ends at once. The comma keeps the second
    // run for the case where the first test did not already decide.
    if (outside || (c.run(0xD2, 0xD6, 3), ld16(slot + kPattern) == 0)) {
        c.run(0xD8, 0xE6, 8);
        // Clears bit 15 of the parent's halfword and keeps the rest, so 0x8003 becomes 0x0003.
        st16(parent + kParentFlags, ld16(parent + kParentFlags) & 0x7FFF);
        stop_sound(0xE6);
        c.run(0xEA, 0xF0, 4);
        st8(slot + kKind, 0);
        return leave();
    }

    c.run(0xF2, 0xFA, 5);
    const u32 event = lds8(slot + kFlags);
    if (event == kSwitchSound) {
        c.run(0xFC, 0x100, 3);
        stop_sound(0x100);
        c.run(0x104, 0x10C, 5);
        st16(slot + kSoundNumber, c.call(p_mnk::f_0605068C, 0x10C, kFiringSound, kSoundParameter));
        c.run(0x110, 0x118, 5);
        // Writing 0 uses the event up and also sends this frame down the single sprite path.
        st8(slot + kFlags, 0);
    } else if (event == kStopSound) {
        c.run(0x11A, 0x11E, 3);
        stop_sound(0x11E);
        c.run(0x122, 0x128, 4);
        // The value 2 is neither 0 nor kFiring, so the beam goes on being drawn but its line is no
        // longer tested.
        st8(slot + kFlags, 2);
    }

    c.run(0x12A, 0x130, 4);
    const u32 flags = ld8(slot + kFlags);
    if (flags == 0) {
        c.run(0x132, 0x142, 9);
        st16(slot + kHeading, ld16(record + kRecordHeading));
        st16(slot + kColour, kSpriteColour);
        r[4] = slot + kRecord;
        restore();
        return jump(ctx, p_mnk::f_0600E9CE);
    }

    c.run(0x144, 0x16C, 20);
    st16(slot + kHeading, ld16(record + kRecordHeading));
    st16(slot + kColour, kBeamColour);
    // The sum keeps only its low byte, which makes pattern 39 the first list: (39 + 217) * 14 is
    // 0xE00, offset 0. Pattern 40 gives 14 and pattern 57 gives 252; pattern 58 would wrap round
    // to 10.
    const u32 list = kSegmentLists + (((ld16(slot + kPattern) + 217) * 14) & 0xFF);
    c.call(p_mnk::f_06010BE8, 0x16C, slot + kRecord, slot + kX, list);
    c.run(0x170, 0x176, 4);
    if (ld8(slot + kFlags) != kFiring) return (c.run(0x178, 0x17C, 3), leave());

    c.run(0x17E, 0x182, 3);
    c.call(p_mnk::f_06034D68, 0x182, slot + kRecord);
    c.run(0x186, 0x19E, 12);
    // Zeroed just before the velocity's address goes to the line test, so the vector it receives
    // has no depth part.
    st32(slot + kVelocityZ, 0);
    push(ctx, kLineRadius);
    c.call(p_mnk::f_0602819E, 0x19E, slot, slot + kX, slot + kVelocityX, kLinePoints);
    c.run(0x1A2, 0x1AA, 5);
    r[15] += 4;
    const u32 count = ld16(slot + kFiringCount);
    // A count of 3 becomes 2, then 1, and the closing script starts on the third firing frame. A
    // count of 0 starts it at once and is not lowered, which keeps it from wrapping to 0xFFFF;
    // counts 0 and 1 therefore act alike.
    if (count != 0) {
        c.run(0x1AC, 0x1B6, 6);
        st16(slot + kFiringCount, count - 1);
        if (((count - 1) & 0xFFFF) != 0) return (c.run(0x1B8, 0x1BC, 3), leave());
    }
    c.run(0x1BE, 0x1CA, 7);
    r[4] = slot + kRecord;
    r[5] = kClosingScript;
    restore();
    jump(ctx, p_mnk::f_0601617C);
}

} // namespace p_stg_l

// The serpent enemy's survival step: banking, steering and the speed limit,
// the release once it has left the play area, and the head and six body
// parts drawn along the path that the recorded turns of its heading trace.
#include "recompiled/saturn/stg_a/serpent_enemy.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a::serpent {

namespace {
using namespace obj;

// A serpent that survived its hit step is banked, accelerated, limited in speed and moved, then
// tested for having left. If it has, its ring and body records are given back and nothing is
// drawn. Otherwise the head is drawn, this call's turn goes into the path ring, and the body is
// laid out by undoing recorded turns from the present heading backwards. The body's locals live in
// the stack frame that the handler reserved, so r15 must be back at that frame when body runs.
constexpr u32 kLevelPattern = 9;
constexpr u32 kTopPattern = 17;
constexpr u32 kSegmentStep = 3072;
constexpr u32 kTipStep = 1536;
constexpr u32 kTurnsPerPart = 4;
constexpr u32 kBodyDepth = 0x00020000; // 2.0 behind the head
constexpr u32 kTurnInEntry = 8;

namespace at {
constexpr u32 kLimit = 0x42C;
constexpr u32 kMove = 0x432;
constexpr u32 kLeaving = 0x438;
constexpr u32 kRelease = 0x4A0;
constexpr u32 kHeadDepth = 0x446;
constexpr u32 kHead = 0x44C;
constexpr u32 kRecord = 0x452;
constexpr u32 kPartDepth = 0x5FA;
constexpr u32 kPart = 0x600;
} // namespace at

void bank(u32 s) {
    st16(s + kBankCounter, ld16(s + kBankCounter) + 1);
    // The pattern moves on even counts only, one step at a time within 1 to 17. With no turn,
    // going from 17 back to 9 takes eight steps, or sixteen calls.
    if (ld16(s + kBankCounter) & 1) return;
    const u32 p = ld16(s + kPattern);
    const i32 turn = i32(lds16(s + kTurnStep));
    if (turn > 0) {
        if (p < kTopPattern) st16(s + kPattern, p + 1);
    } else if (turn < 0) {
        if (p > 1) st16(s + kPattern, p - 1);
    } else if (p > kLevelPattern) {
        st16(s + kPattern, p - 1);
    } else if (p < kLevelPattern) {
        st16(s + kPattern, p + 1);
    }
}

void steer(const OverlayCode& c, u32 s) {
    const u32 speed = lds16(s + kSpeed);
    const u32 a = ld16(s + kAimAngle);
    push(c.ctx, s + kVelocityX);
    // The push is along the aim angle, not the heading, so the serpent can drift sideways to where
    // it faces. Y is subtracted here as in body.
    st32(s + kVelocityX, ld32(s + kVelocityX) + dx(a) * speed);
    st32(c.ctx.r[15], s + kVelocityY);
    st32(s + kVelocityY, ld32(s + kVelocityY) - dy(a) * speed);
    c.ctx.r[15] += 4;
}

void release(const OverlayCode& c, u32 s) {
    st8(p_mnk::kRingInUse + lds16(s + kTrailRing), 0);
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    st8(s + kKind, 0);
}

void body(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    const u32 ring = lds16(s + kTrailRing);
    u32 b = (ld16(s + kHeading) + 0x8000) & 0xFFFF;
    // This starts half a segment ahead of the head, so the first full step of 3072 puts part 0
    // only 1536 behind it.
    st32(frame + 4, ld32(s + kX) - dx(b) * kTipStep);
    st32(frame + 12, ld32(s + kY) + dy(b) * kTipStep);
    st32(frame + 8, ld32(s + kZ) - kBodyDepth);
    i32 k = i32(lds16(p_mnk::kRingWritePlaces + 2 * ring)) - 1;
    st32(frame, 0);
    for (u32 i = 0; i < kBodyParts; i++) {
        const u32 part = ld32(s + kBody) + kBodyRecordSize * i;
        const bool tip = i + 1 == kBodyParts;
        const u32 length = tip ? kTipStep : kSegmentStep;
        st32(frame + 4, ld32(frame + 4) + dx(b) * length);
        st32(frame + 12, ld32(frame + 12) - dy(b) * length);
        st32(part + 36, ld32(frame + 4));
        st32(part + 40, ld32(frame + 12));
        st32(part + 44, ld32(frame + 8));
        for (u32 t = 0; t < kTurnsPerPart; t++) {
            // Reading starts two places before the stored write place and wraps below zero: a
            // write place of 0 gives kRingRecords - 2. Six parts go through 24 records.
            if (--k < 0) k += i32(p_mnk::kRingRecords);
            const u32 entry =
                p_mnk::kPositionRings + p_mnk::kRingSize * ring + p_mnk::kRingRecordSize * u32(k);
            // Taking a turn away restores the earlier direction: 0x8000 less four turns of 0x100
            // is 0x7C00, used for the next part's position.
            b = (b - ld32(entry + kTurnInEntry)) & 0xFFFF;
        }
        const u32 h = (b >> 8) & 0xFF;
        // Adding 8 rounds to the nearest sixteenth of a turn. Segments half a turn apart share
        // patterns 1 to 8, while the tip has 16: h = 0x90 gives 2 for a segment and 10 for the
        // tip.
        st16(part + 4, (((h + 8) & (tip ? 0xFF : 0x7F)) >> 4) + 1);
        c.call(p_mnk::f_0602AA2A, at::kPartDepth, part);
        c.call(p_mnk::f_0600E6E6, at::kPart, part);
        st32(frame, ld32(frame) + 1);
    }
}
} // namespace

void survive(const OverlayCode& c, u32 s) {
    bank(s);
    steer(c, s);
    c.call(p_mnk::f_06031A24, at::kLimit, s + kRecord, lds16(s + kSpeed) << 8);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    if (c.call(p_mnk::f_060315C8, at::kLeaving, s) != 0) return release(c, s);
    c.call(p_mnk::f_0602AA2A, at::kHeadDepth, s + kRecord);
    c.call(p_mnk::f_0600F03E, at::kHead, s + kRecord);
    const u32 entry = c.call(p_mnk::f_060319A8, at::kRecord, s);
    st32(entry + kTurnInEntry, lds16(s + kTurnStep));
    body(c, s);
}

} // namespace p_stg_a::serpent

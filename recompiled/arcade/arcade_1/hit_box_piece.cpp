// A piece of stage 1 hung on frame entry 4: placed from the entry every
// frame, drawn through its variant's draw data while it reaches into the
// screen's height, and, once drawn, a hit box on every second frame.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Each call copies three tables indexed by the piece's variant to the stack and then acts on the
// phase byte. Phase 0 links the piece to its frame entry, fills in its fields and goes on to
// running within the same call; phase 1 goes straight to running. There the hit test comes first,
// then placing and projection, and the projected position decides whether the piece is drawn, left
// undrawn or, once y has passed a limit, given up by clearing its kind byte.
Routine r_060E6078{module, 0x060E6078, f_060E6078, 240};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kScreenY = 0x1E, kY = 0x38, kZ = 0x3C;
constexpr u32 kDrawData = 0x68, kVariant = 0x70, kToggle = 0x74, kHitBox = 0x8E, kCredit = 0x90;
constexpr u32 kHitMask = 0x91, kHitPoints = 0x92, kHitGroup = 0x98, kFlash = 0x9A, kMultiplier = 0x9C;
constexpr u32 kWord9E = 0x9E;

constexpr u32 kDrawDataTable = 0x060EA824; // 33 longs by variant
constexpr u32 kSizeTable = 0x060EA8A8;     // 33 bytes
constexpr u32 kHitBoxTable = 0x060EA8CA;   // 33 words
constexpr u32 kHitBoxes = 0x060ECE70;      // longs by hit-box index
constexpr u32 kVariants = 33, kNoHitVariant = 31, kEntryId = 4, kKindByte = 0xE7, kLowest = 0x01000000;
constexpr u32 kScreenHalfHeight = 112;
constexpr u32 kNoEntry = 0xFFFFFFFF;

namespace frame_at {
constexpr u32 kBytes = 240, kReciprocal = 0, kHitBoxCopy = 4, kSizeCopy = 72, kDrawDataCopy = 108;
} // namespace frame_at
namespace at {
constexpr u32 kDrawDataCopy = 0x016, kHitBoxCopy = 0x046, kLink = 0x05A, kHit = 0x0D2, kPlace = 0x0DA;
constexpr u32 kProject = 0x0E4, kReciprocal = 0x0F2, kAbsolute = 0x114, kDraw = 0x12A;
} // namespace at

void set_up(const StageCode& c, u32 s, u32 frame) {
    const u32 variant = lds16(s + kVariant);
    c.run(0x060, 0x0A2, 33);
    st8(s + kKind, kKindByte);
    // Three times the table byte has to fit in a byte, so an entry may be at most 85.
    st8(s + kSize, 3 * ld8(frame + frame_at::kSizeCopy + variant));
    st8(s + kHitMask, 0x22);
    st8(s + kCredit, 0);
    st16(s + kHitBox, ld16(frame + frame_at::kHitBoxCopy + 2 * variant));
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    st16(s + kHitPoints, 0x1000);
    st16(s + kWord9E, 0x1000);
    st8(s + kHitGroup, 0);
    st32(s + kDrawData, 0);
    st16(s + kToggle, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void flip(u32 s) {
    st16(s + kToggle, ld16(s + kToggle) ^ 1);
}

void running(const StageCode& c, u32 s, u32 frame) {
    const u32 variant = lds16(s + kVariant);
    c.run(0x0A4, 0x0BE, 12);
    // This comes before the placing below, so the test uses the position left by the previous
    // frame. set_up clears both the draw data and the toggle, which rules out a hit on the first
    // frame.
    if (ld32(s + kDrawData) != 0 && variant != kNoHitVariant && ld16(s + kToggle) == 1) {
        c.run(0x0C0, 0x0D0, 8);
        c.call(p_stv::f_060265A0, at::kHit, s, ld32(kHitBoxes + 4 * ld16(s + kHitBox)));
    }
    c.call(p_stv::f_06013748, at::kPlace, s);
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x0E8, 0x0F0, 5);
    const u32 q = c.call(p_stv::f_06057B38, at::kReciprocal, 0x10000, ld32(kCameraPosition + 8) - ld32(s + kZ));
    c.run(0x0F6, 0x112, 14);
    // Going through a 16-bit word cuts the quotient to its low half, which is then read back with
    // its sign.
    st16(frame + frame_at::kReciprocal, q);
    const u32 w = lds16(frame + frame_at::kReciprocal);
    // The size is scaled by the reciprocal depth: size 30 with w = 512 gives 15360 >> 8 = 60. The
    // limit is then 60 + 112 = 172, so a screen y of 171 either way is still drawn and 172 is not.
    const i32 reach = i32(w * ld8(s + kSize)) >> 8;
    const i32 e = i32(u32(reach) + kScreenHalfHeight);
    const u32 screen = c.call(p_stv::f_0605376C, at::kAbsolute, lds16(s + kScreenY));
    c.run(0x118, 0x120, 5);
    if (e > i32(screen)) {
        c.run(0x122, 0x128, 4);
        c.call(p_stv::f_06010B70, at::kDraw, s + kRecord, ld32(frame + frame_at::kDrawDataCopy + 4 * variant));
    } else {
        c.run(0x12E, 0x13A, 6);
        // Being outside the screen's height is not enough to end the piece; with y at 256.0 or
        // less it stays alive undrawn and may come back into view.
        if (i32(ld32(s + kY)) > i32(kLowest)) {
            c.run(0x13C, 0x140, 3);
            st8(s + kKind, 0);
            return;
        }
    }
    c.run(0x142, 0x14C, 6);
    flip(s);
}

} // namespace

void f_060E6078(SH2Context& ctx) {
    namespace fr = frame_at;
    const StageCode c(ctx, r_060E6078);
    c.run(0x000, 0x014, 11);
    const u32 s = ctx.r[4];
    save(ctx, {14, 13, 8}, true);
    ctx.r[15] -= fr::kBytes;
    const u32 frame = ctx.r[15];
    // The copy routine takes its arguments in registers: the byte count, here 132, in r0, the
    // source in r2 and the destination in r1.
    ctx.r[0] = 4 * kVariants;
    ctx.r[2] = kDrawDataTable;
    ctx.r[1] = frame + fr::kDrawDataCopy;
    c.call(p_stv::f_060533DC, at::kDrawDataCopy);
    c.run(0x01A, 0x03A, 24);
    copy_longs(frame + fr::kSizeCopy, kSizeTable, 32);
    // The long copy covers 32 bytes, so the 33rd, for variant 32, is copied by itself.
    st8(frame + fr::kSizeCopy + 32, ld8(kSizeTable + 32));
    ctx.r[0] = 2 * kVariants;
    ctx.r[2] = kHitBoxTable;
    ctx.r[1] = frame + fr::kHitBoxCopy;
    c.call(p_stv::f_0605349C, at::kHitBoxCopy);
    c.run(0x04A, 0x052, 5);
    switch (ld8(s + kPhase)) {
    case 0:
        c.run(0x054, 0x058, 3);
        // Without a frame entry to hang on, the piece is given up at once: its kind is cleared and
        // the phase stays 0.
        if (c.call(p_stv::f_060136A4, at::kLink, s, kEntryId) == kNoEntry) {
            c.run(0x05E, 0x05E, 2);
            st8(s + kKind, 0);
            break;
        }
        set_up(c, s, frame);
        running(c, s, frame);
        break;
    case 1:
        running(c, s, frame);
        break;
    default:
        break;
    }
    c.run(0x14E, 0x15E, 9);
    ctx.r[15] += fr::kBytes;
    restore(ctx, {14, 13, 8}, true);
    rts(ctx);
}

} // namespace p_arcade_1

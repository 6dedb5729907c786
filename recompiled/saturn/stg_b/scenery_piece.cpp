// The attached scenery piece: a 3D model hung on layer 4 that is drawn while
// inside the visible band, offers its hit box every second frame once it has
// been drawn, and ends once it has left the band below the play area.
#include "recompiled/saturn/stg_b/attached_objects.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Runs one scenery piece for a frame. Each call first copies three tables into the stack frame,
// since both set-up and the running step read from those copies. Phase 0 links the piece and fills
// in its fields, then goes on into the running step in the same call; phase 1 only runs. The
// running step offers the hit box, places and projects the piece, and then either queues its
// model, lets it wait undrawn or frees the slot.
Routine r_060E6168{module, 0x060E6168, f_060E6168, 201};

namespace {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kRecord = 16;
constexpr u32 kExtent = 16;
constexpr u32 kScreenY = 30;
constexpr u32 kY = 56;
constexpr u32 kZ = 60;
constexpr u32 kModel = 104;
constexpr u32 kIndex = 112;
constexpr u32 kParity = 116;
constexpr u32 kHitBox = 142;
constexpr u32 kScoreBits = 144;
constexpr u32 kHitClass = 145;
constexpr u32 kWord146 = 146;
constexpr u32 kByte152 = 152;
constexpr u32 kByte154 = 154;
constexpr u32 kByte156 = 156;
constexpr u32 kWord158 = 158;

constexpr u32 kPieceKind = 0xE7;
constexpr u32 kLayerId = 4;
constexpr u32 kNoLayer = 0xFFFFFFFF;
// The piece with this index never offers a hit box.
constexpr u32 kNoHitIndex = 31;
constexpr i32 kFreedBelow = 0x01000000; // 256.0
constexpr u32 kHalfLines = 112;

// The three tables run in parallel, so kIndex must lie from 0 to 32.
constexpr u32 kDrawData = 0x060EA928;   // 33 longs
constexpr u32 kSizes = 0x060EA9AC;      // 33 signed bytes
constexpr u32 kBoxNumbers = 0x060EA9CE; // 33 words
constexpr u32 kHitBoxes = 0x060ECF70;

// The stack frame: a temporary word and the three table copies.
constexpr u32 kFrameBytes = 240;
// The copies are packed on long boundaries: 66 bytes from 4 end at 70, 33 from 72 end at 105, and
// 132 from 108 end at 240, the whole frame. A longer table means moving all that follows it.
constexpr u32 kTemp = 0;
constexpr u32 kBoxCopy = 4;
constexpr u32 kSizeCopy = 72;
constexpr u32 kDrawCopy = 108;

namespace at {
constexpr u32 kCopyDraw = 0x1C;
constexpr u32 kCopyBoxes = 0x40;
constexpr u32 kLink = 0x52;
constexpr u32 kHitEntry = 0xC4;
constexpr u32 kPlace = 0xCC;
constexpr u32 kProject = 0xD4;
constexpr u32 kReciprocal = 0xE4;
constexpr u32 kAbs = 0x102;
constexpr u32 kQueue = 0x118;
} // namespace at

// The copy helpers take the byte count in r0, the destination in r1 and the source in r2.
void copy_tables(const OverlayCode& c, u32 frame) {
    c.ctx.r[0] = 0x84;
    c.ctx.r[1] = frame + kDrawCopy;
    c.ctx.r[2] = kDrawData;
    c.call(p_mnk::f_060568D8, at::kCopyDraw);
    for (u32 i = 0; i < 32; i += 4)
        st32(frame + kSizeCopy + i, ld32(kSizes + i));
    // Eight longs cover 32 sizes; the 33rd is copied on its own.
    st8(frame + kSizeCopy + 32, ld8(kSizes + 32));
    c.ctx.r[0] = 66;
    c.ctx.r[1] = frame + kBoxCopy;
    c.ctx.r[2] = kBoxNumbers;
    c.call(p_mnk::f_06056998, at::kCopyBoxes);
}

// False means the link failed and the slot is already freed, so the caller must not run the piece.
bool set_up(const OverlayCode& c, u32 s, u32 frame) {
    if (c.call(p_mnk::f_06015654, at::kLink, s, kLayerId) == kNoLayer) {
        st8(s + kKind, 0);
        return false;
    }
    const u32 i = lds16(s + kIndex);
    st8(s + kKind, kPieceKind);
    // The product is kept in one byte and read back unsigned, so sizes up to 85 fit: 85 gives 255.
    st8(s + kExtent, 3 * lds8(frame + kSizeCopy + i));
    st8(s + kHitClass, 0x22);
    st8(s + kScoreBits, 0);
    st16(s + kHitBox, ld16(frame + kBoxCopy + 2 * i));
    st8(s + kByte154, 0);
    st8(s + kByte156, 0);
    st16(s + kWord146, 0x1000);
    st16(s + kWord158, 0x1000);
    st8(s + kByte152, 0);
    st32(s + kModel, 0);
    st16(s + kParity, 0);
    st8(s + kPhase, 1);
    return true;
}

void running(const OverlayCode& c, u32 s, u32 frame) {
    // This comes before the piece is placed, and parity starts at 0, so the first frame offers
    // nothing.
    if (ld32(s + kModel) != 0 && ld16(s + kIndex) != kNoHitIndex && ld16(s + kParity) == 1)
        c.call(p_mnk::f_060298C0, at::kHitEntry, s, ld32(kHitBoxes + 4 * ld16(s + kHitBox)));
    c.call(p_mnk::f_060156F8, at::kPlace, s);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    const u32 depth = ld32(p_mnk::kCameraPosition + 8) - ld32(s + kZ);
    st16(frame + kTemp, c.call(p_mnk::f_0605B2E0, at::kReciprocal, 0x00010000, depth));
    const u32 scaled = lds16(frame + kTemp) * ld8(s + kExtent);
    // The band widens with the piece's apparent size. A reciprocal of 256 and an extent of 60 give
    // 15360, or 60 after the shift, so the limit is 172 lines from the centre.
    const u32 limit = u32(i32(scaled) >> 8) + kHalfLines;
    const u32 height = c.call(p_mnk::f_06056D1C, at::kAbs, lds16(s + kScreenY));
    if (i32(limit) > i32(height)) {
        c.call(p_mnk::f_06010F04, at::kQueue, s + kRecord, ld32(frame + kDrawCopy + 4 * lds16(s + kIndex)));
    } else if (i32(ld32(s + kY)) > kFreedBelow) {
        st8(s + kKind, 0);
        return;
    }
    // Turns over on undrawn frames too.
    st16(s + kParity, ld16(s + kParity) ^ 1);
}
} // namespace

void f_060E6168(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6168);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_tables(c, frame);

    const u32 phase = ld8(s + kPhase);
    // set_up runs only in phase 0, and a phase above 1 does nothing.
    if ((phase == 0 && set_up(c, s, frame)) || phase == 1) running(c, s, frame);

    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_b

// Character graphics into VDP2 VRAM by SCU DMA: a piece of a VDP2 item, at
// once or spread over frames by a block mover; and one step of the scene
// script object's own cell-graphics animation, which copies blocks in cycles
// that start again or run back and forth.
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv {

// Both routines feed dma_copy, but they find their addresses differently. The first reads an
// item's table entry, then either copies on the spot or leaves source and destination in a slot
// object for later frames. The second keeps its whole state in the object passed in r4: it waits
// out a countdown, copies one block, then chooses the source for the next call.
Routine r_0603643C{module, 0x0603643C, f_0603643C, 89};
Routine r_060352AC{module, 0x060352AC, f_060352AC, 89};

namespace {
using namespace stage_control;
using namespace stage_control::scene_object;

constexpr u32 kBlockMover = 0x06036538;
constexpr u32 kPieceOffset = 0x200, kPieceStride = 0x2000, kPieceBytes = 0xB00;
constexpr u32 kMoverSource = 0xA0, kMoverDestination = 0x84;
constexpr u32 kSpread = 0x8000;
} // namespace

void f_0603643C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0603643C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 n = r[4] & 0xFFFF;
    // Bit 15 of the item number is only the spread switch, so it is masked off before indexing the
    // eight-byte entries. Item 3, piece 2 reads the entry at table + 24 and copies from that
    // entry's base + 0x200 + 0x4000. The word at +2 counts VRAM in units of 16 bytes.
    const u32 e = ld32(kVdp2ItemTablePointer) + (n & 0x7FFF) * 8;
    const u32 source = ld32(e + 4) + kPieceOffset + r[5] * kPieceStride;
    const u32 destination = kVdp2Vram + 16 * ld16(e + 2);
    if ((n & kSpread) == 0) {
        polled_call(ctx, tm, f_0605EB8C, 0x06036470);
        display_text::dma_copy(ctx, tm, destination, source, kPieceBytes, 0x0603647E, 0x06036486);
    } else {
        r[4] = kBlockMover;
        r[5] = kSceneFirstSlot;
        r[6] = kSceneSlots;
        polled_call(ctx, tm, f_06005D8C, 0x060364A6);
        const u32 mover = r[0];
        // If the call returns zero there is no object to fill, and this piece is not copied.
        if (mover != 0) {
            st8(mover + object::kKind, kMessageKind);
            st32(mover + kMoverSource, source);
            st32(mover + kMoverDestination, destination);
        }
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060352AC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060352AC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 countdown = ld16(s + kCountdown);
    // A delay of 2 copies on one call, counts on the next two and copies again on the third.
    if (countdown != 0) {
        st16(s + kCountdown, countdown - 1);
    } else {
        // The address is kept before kSource moves on, so kLastSource names the block just copied.
        st32(s + kLastSource, ld32(s + kSource));
        display_text::dma_copy(ctx, tm, ld32(s + kDestination), ld32(s + kLastSource), ld32(s + kBlockSize),
                               0x060352CC, 0x060352D4);
        st16(s + kCountdown, ld16(s + kDelay));
        const u32 left = (ld16(s + kStepsLeft) - 1) & 0xFFFF;
        st16(s + kStepsLeft, left);
        if (i16(left) > 0) {
            const u32 step = ld32(s + kBlockSize);
            const bool back = (ld16(s + kPingPong) & 1) != 0;
            st32(s + kSource, back ? ld32(s + kSource) - step : ld32(s + kSource) + step);
        } else if (ld16(s + kRepeat) != 0) {
            st16(s + kStepsLeft, ld16(s + kCycleSteps));
            const u32 ping = ld16(s + kPingPong);
            // Turning round leaves the source in place, so the end block is copied twice. With
            // three steps and a starting value of 2, the blocks go 0, 1, 2, 2, 1, 0, 0; bit 0
            // holds the direction.
            if (ping != 0) {
                st16(s + kPingPong, ping ^ 1);
            } else {
                st32(s + kSource, ld32(s + kFirstSource));
            }
            st16(s + kRepeat, ld16(s + kRepeat) - 1);
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv

// The briefing tile object: a block of consecutive cell codes written a
// number of times at stepped positions, its characters animated frame by
// frame into VDP2 VRAM by SCU DMA (restarting or back and forth), and its
// removal from the briefing child list.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

// Draws a block of numbered cells onto the text plane and animates it by replacing the character
// data those cells show. The entry runs both halves on the same slot: write is handed to
// child_request, while animate is called on each entry and keeps its own countdown. The cell codes
// therefore stay as written while the frames change beneath them. Position, frame address and
// counters are kept in the slot between calls.
Routine r_06036108{module, 0x06036108, f_06036108, 270};

namespace {
using namespace stage_control;

namespace tile {
constexpr u32 kBase = 24, kColumn = 28, kRow = 30, kHomeColumn = 34, kHomeRow = 36, kColumnStep = 40;
constexpr u32 kRowStep = 42, kFrameBytes = 52, kNextFrame = 76, kFirstFrame = 80, kDelay = 88, kRuns = 90;
constexpr u32 kOrder = 92, kFirstCode = 94, kHeight = 96, kWidth = 98, kFrames = 114, kRequest = 116;
constexpr u32 kFramesPerRun = 118, kBlocks = 122, kCounter = 124, kCode = 126, kSound = 128;
constexpr u32 kDestination = 132, kSending = 136;
} // namespace tile

struct Tile {
    SH2Context& ctx;
    const Timing& tm;
    u32 slot;

    i32 field(u32 f) const { return word_at(slot + f); }
    void set(u32 f, i32 v) const { st16(slot + f, u32(v)); }

    // Each block starts again from the first code and counts along its rows: 4 cells wide and 2
    // high with first code 0 gives 0-3 above 4-7. The cursor goes home at the end, so a repeated
    // request draws in the same place.
    void write() const {
        const i32 blocks = field(tile::kBlocks);
        for (i32 b = 0; b < blocks; b++) {
            set(tile::kCode, i32(ld16(slot + tile::kFirstCode)));
            for (i32 i = 0; i < field(tile::kHeight); i++) {
                u32 a =
                    ld32(kTextPlane) + 2 * u32(field(tile::kColumn)) + kRowPitch * u32(field(tile::kRow) + i);
                for (i32 k = 0; k < field(tile::kWidth); k++) {
                    // The base is ORed in, so the code must not reach into bits the base already
                    // uses.
                    st16(a, ld16(slot + tile::kBase) | ld16(slot + tile::kCode));
                    set(tile::kCode, field(tile::kCode) + 1);
                    a += 2;
                    loop_poll(ctx, tm, k + 1 < field(tile::kWidth));
                }
                loop_poll(ctx, tm, i + 1 < field(tile::kHeight));
            }
            set(tile::kColumn, field(tile::kColumn) + field(tile::kColumnStep));
            // Past the right edge the blocks continue at the home column, one block height lower;
            // the row step below is added on top of that.
            if (field(tile::kColumn) >= i32(kColumns)) {
                set(tile::kColumn, field(tile::kHomeColumn));
                set(tile::kRow, field(tile::kRow) + field(tile::kHeight));
            }
            set(tile::kRow, field(tile::kRow) + field(tile::kRowStep));
            // Past the bottom the blocks continue from the home row, one block width further
            // right.
            if (field(tile::kRow) >= i32(kRows)) {
                set(tile::kColumn, field(tile::kColumn) + field(tile::kWidth));
                set(tile::kRow, field(tile::kHomeRow));
            }
            loop_poll(ctx, tm, b + 1 < blocks);
        }
        if (field(tile::kSound) != 0) {
            ctx.r[4] = exts16(ld16(slot + tile::kSound));
            polled_call(ctx, tm, f_06011B44, 0x060361E2);
        }
        set(tile::kColumn, field(tile::kHomeColumn));
        set(tile::kRow, field(tile::kHomeRow));
        set(tile::kRequest, 0);
    }

    // Sends one frame each time the countdown has run out, so a delay of 3 means a frame on every
    // fourth call. A frame count of 0 means there is nothing to animate, or that the last run is
    // over.
    void animate() const {
        if (field(tile::kFrames) == 0) return;
        if (ld16(slot + tile::kCounter) != 0) {
            set(tile::kCounter, field(tile::kCounter) - 1);
            return;
        }
        st32(slot + tile::kSending, ld32(slot + tile::kNextFrame));
        // A cell takes 32 bytes of character data: a block of 4 by 2 cells sends 256.
        const u32 bytes = u32(field(tile::kHeight) * field(tile::kWidth)) << 5;
        st32(slot + tile::kFrameBytes, bytes);
        // The copy takes its destination in r4, its source in r5 and the byte count in r6.
        ctx.r[4] = ld32(slot + tile::kDestination);
        ctx.r[5] = ld32(slot + tile::kSending);
        ctx.r[6] = bytes;
        polled_call(ctx, tm, f_0605EBCE, 0x06036276);
        display_text::poll_dma(ctx, tm, 0x0603627E);
        set(tile::kCounter, field(tile::kDelay));
        set(tile::kFrames, field(tile::kFrames) - 1);
        if (field(tile::kFrames) > 0) {
            // Bit 0 of the order gives the direction. Any other bit only keeps the order nonzero,
            // which makes the runs alternate.
            const bool backward = (ld16(slot + tile::kOrder) & 1) != 0;
            const u32 next = ld32(slot + tile::kNextFrame);
            st32(slot + tile::kNextFrame, backward ? next - bytes : next + bytes);
            return;
        }
        // The field counts the runs still to follow, so 2 at the start gives three runs in all.
        if (ld16(slot + tile::kRuns) == 0) return;
        set(tile::kFrames, field(tile::kFramesPerRun));
        // The frame address is not moved when the direction turns, so the end frame is sent twice:
        // order 2 with three frames plays 1, 2, 3, then 3, 2, 1. Order 0 goes back to the first
        // frame instead.
        if (ld16(slot + tile::kOrder) != 0)
            set(tile::kOrder, field(tile::kOrder) ^ 1);
        else
            st32(slot + tile::kNextFrame, ld32(slot + tile::kFirstFrame));
        set(tile::kRuns, field(tile::kRuns) - 1);
    }
};

} // namespace

void f_06036108(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036108);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const Tile object{ctx, tm, r[14]};
    child_request(ctx, tm, r[14], tile::kRequest, [&] { object.write(); });
    object.animate();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv

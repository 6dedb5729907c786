// The scene script's commands on the text plane and VDP2 memory: fills and
// the clear, character loads, the cell-graphics animations of the object and
// of a cell picture, item transfers and the streamer, sounds and routine
// calls.
#include "recompiled/arcade/stv/stage_control/scene_script.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv::scene {

namespace {
using namespace stage_control;
using namespace stage_control::scene_object;

// Carries out commands that fill the text plane, load graphics or hand operands to routines of the
// game. Operands come from the record, and arguments for the game's routines are placed in r4 to
// r6 before the call. The two animation commands only store settings; the scene object's own
// animation is stepped later by frame_tail while its step count is not zero. All but the clear let
// the next command run in the same frame.
constexpr u32 kStreamer = 0x060240B8;
constexpr u32 kStreamFirstSlot = 7, kStreamSlots = 7;
constexpr u32 kStreamItem = 24, kStreamBytes = 44, kStreamRate = 0x800;
constexpr u32 kCharacterBytes = 32;

u32 characters(i32 first) {
    return kCellGraphics + u32(first) * kCharacterBytes;
}
} // namespace

Exit fill_rectangle(const Command& c) {
    const i32 x = c.word(4), y = c.word(6);
    // Words 8 and 10 are an end corner that is not itself filled: columns 10 to 20 give a width of
    // 10, cells 10 to 19. An end at or before the start fills nothing, unless the 16-bit
    // difference wraps.
    fill_cells(c, x, y, i32(i16(c.word(8) - x)), i32(i16(c.word(10) - y)));
    return c.next(12);
}

Exit fill_cell_block(const Command& c) {
    fill_cells(c, c.word(4), c.word(6), c.word(8), c.word(10));
    return c.next(12);
}

Exit load_characters(const Command& c) {
    // The size is the product of two words times 32 bytes: 8 by 4 characters copy 1024 bytes.
    dma_copy(c, characters(c.word(2)), c.along(8), u32(c.word(4) * c.word(6)) * kCharacterBytes, 0x06034572);
    return c.next(12);
}

Exit object_animation(const Command& c) {
    // While an animation still has steps left the new one is dropped, not queued, yet the record
    // is passed over all the same.
    if (ld16(c.s + kStepsLeft) == 0) {
        st32(c.s + kDestination, characters(c.word(2)));
        st32(c.s + kFirstSource, c.along(8));
        st32(c.s + kSource, c.along(8));
        st32(c.s + kBlockSize, u32(c.word(4) * c.word(6)) * kCharacterBytes);
        st16(c.s + kCycleSteps, c.word(14));
        st16(c.s + kStepsLeft, c.word(14));
        const u32 p = c.uword(12);
        // Word 12 packs three settings: 0x8305 gives ping-pong on, repeat 3 and delay 5. Below
        // 0x100 it is a delay alone; the repeat is cleared and the ping-pong field keeps its old
        // value.
        if (p >= 0x100) {
            st16(c.s + kRepeat, (p >> 8) & 0x7F);
            st16(c.s + kPingPong, p & 0x8000);
        } else {
            st16(c.s + kRepeat, 0);
        }
        st16(c.s + kDelay, p & 0xFF);
    }
    return c.next(16);
}

Exit picture_animation(const Command& c) {
    const u32 n = find_child(c, c.uword(12));
    if (n != 0 && ld16(n + kStepsLeft) == 0) {
        st32(n + kDestination, characters(c.word(2)));
        st32(n + kFirstSource, c.along(4));
        st32(n + kSource, c.along(4));
        st16(n + kDelay, c.word(8));
        st16(n + kPictureCycleSteps, c.word(10));
        st16(n + kStepsLeft, c.word(10));
        // Here one word holds both settings and the delay has its own: 0x8003 means repeat 3 with
        // ping-pong.
        st16(n + kRepeat, c.word(14) & 0x7FFF);
        st16(n + kPingPong, c.word(14) & 0x8000);
    }
    return c.next(16);
}

Exit play_sound(const Command& c) {
    c.ctx.r[4] = u32(c.word(2));
    c.call(f_06011B44, 0x060346E6);
    return c.next(4);
}

Exit call_routine(const Command& c) {
    c.ctx.r[4] = c.along(4);
    c.call_at(c.along(8), 0x0603473E);
    return c.next(12);
}

Exit load_item_piece(const Command& c) {
    const u32 piece = c.along(4);
    c.ctx.r[4] = u32(c.word(2));
    // Bit 15 picks the routine and is not passed on: 0x8012 calls the first with 0x12, while 0x12
    // calls the second with the same number.
    if (piece & 0x8000) {
        c.ctx.r[5] = piece & 0x7FFF;
        c.call(f_060364EE, 0x0603492A);
    } else {
        c.ctx.r[5] = piece;
        c.call(f_0603643C, 0x06034938);
    }
    return c.next(8);
}

Exit show_item(const Command& c) {
    c.ctx.r[4] = u32(c.word(2));
    c.call(f_0601147C, 0x06034948);
    return c.next(4);
}

Exit stream_item(const Command& c) {
    c.ctx.r[4] = kStreamer;
    c.ctx.r[5] = kStreamFirstSlot;
    c.ctx.r[6] = kStreamSlots;
    const u32 n = c.call(f_06005CD8, 0x06034976);
    if (n != 0) {
        st16(n + kStreamItem, c.word(2));
        // The kept item changes only when a streamer slot was obtained, so a failed spawn leaves
        // the earlier value.
        st16(kKeptGraphicsItem, c.word(2));
        st32(n + kStreamBytes, kStreamRate);
    }
    return c.next(4);
}

Exit clear_text_plane(const Command& c) {
    c.call(f_0601F334, 0x06034998);
    c.next(4);
    // The pointer has already moved, so the command after the clear runs on the next frame, once
    // frame_tail has finished this one.
    return Exit::frame;
}

} // namespace p_stv::scene

// What the two map streamers share: the arithmetic of their SH-2 code (16-bit
// multiplies, divisions by powers of two toward zero, the run-time remainder
// calls) and the table that cuts one window-wide line of cells into pieces
// that each lie within one map block.
#pragma once
#include "recompiled/saturn/mnk/status_scenery/library_calls.h"
#include "runtime/core/frame.h"

namespace p_mnk::map_pieces {

constexpr u32 kRemainder = 0x060566F0;
constexpr u32 kRemainder16 = 0x06056870;
constexpr u32 kCellMask = 0xFFFFFFF0; // a coordinate's cell, low four bits cleared

// MULU.W and MULS.W: the low halves of both operands.
inline u32 mulu(u32 a, u32 b) {
    return (a & 0xFFFF) * (b & 0xFFFF);
}
inline u32 muls(u32 a, u32 b) {
    return u32(i32(i16(a)) * i32(i16(b)));
}

// v / 2^shift truncated toward zero, as the game's add-and-shift does it.
inline u32 div_toward_zero(u32 v, int shift) {
    if (i32(v) < 0) v += (1u << shift) - 1;
    return u32(i32(v) >> shift);
}

// One row of the piece table. The first cell and the cell count are written
// only when cells is set and the piece's map block only when block is set:
// windows of sizes other than 2 and 4 leave them as they were.
struct Piece {
    bool cells, block;
    u32 first_cell, cell_count;
    u32 map_block;
};

// Piece j of n for a window of size blocks, whose view lies in block c at
// cell e of it. Two or four whole blocks when e is 0; otherwise the whole
// blocks, then the first e cells of the block past them, then the last 32 - e
// cells of the block before.
inline Piece choose_piece(u32 c, u32 e, u32 n, u32 j, u32 size) {
    Piece p{false, false, 0, 32, 0};
    const i32 window = i16(size);
    if (e == 0) {
        p.cells = true;
        if (window == 2) p = {true, true, 0, 32, c - j};
        if (window == 4) p = {true, true, 0, 32, c + j - 2};
        return p;
    }
    if (window == 2) {
        const u32 left = n - j;
        if (left == 1) return {true, true, e, 32 - e, c - 1};
        if (left == 2) return {true, true, 0, e, c + j};
        return {true, true, 0, 32, c + j};
    }
    if (window == 4) {
        if (j <= 2) return {true, true, 0, 32, c + j - 1};
        if (j == 3) return {true, true, 0, e, c + 2};
        return {true, true, e, 32 - e, c - 2};
    }
    return p;
}

} // namespace p_mnk::map_pieces

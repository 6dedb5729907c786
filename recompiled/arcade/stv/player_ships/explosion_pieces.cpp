// The explosion pieces of the player side: a destroyed ship's burst (animated
// pieces at every fourth place of the player's block, fast ones between),
// a plain bomb's burst (fast pieces only) and the fast pieces' handler, which
// slows a piece down axis by axis and enters it in the hit lists in the one
// frame of sixteen that its hit phase names.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Two bursts fill the free places of a player's block of 84 object slots with pieces, giving each
// a random direction, a speed, an owner, damage and a hit phase. Fast pieces are then run by their
// own handler, which moves, draws and frees them and, when the play frame counter matches the
// phase, adds them to the current hit list. Phases are kept to 0 to 15 so that they can match the
// counter's low four bits, and their spread keeps the whole burst from entering the list in one
// frame.
Routine r_06017B56{module, 0x06017B56, f_06017B56, 55};
Routine r_06017BD4{module, 0x06017BD4, f_06017BD4, 545};
Routine r_06018038{module, 0x06018038, f_06018038, 353};

namespace {
using namespace ships;
constexpr u32 kBlock = 84;
constexpr u32 kPieceBox = 0x000A0000;
constexpr u32 kFastFlags = 0x1080;
constexpr u32 kPieceColour = 0x00A0;
constexpr u32 kPieceHitKind = 55;
constexpr u32 kPieceDamage = 4;
constexpr u32 kShipPieceOwner = 0x04;
constexpr u32 kBombPieceOwner = 0x14;
constexpr u32 kShipDivisor = 30;
constexpr u32 kBombDivisor = 40;

// A player's block starts at the slot number held in kBlockSlots, and i counts on from there.
u32 block_slot(u32 p, u32 i) {
    return kObjectTable + kObjectSlotSize * (lds16(kBlockSlots + 2 * p) + i);
}
// Calls a routine of the burst on r4 = a, r5 = b.
void burst_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    direct(ctx, tm, fn, ret);
}
// The return addresses of one copy of a burst's loop body.
struct BurstReturns {
    u32 random[3], velocity, steps;
};
// Place i uses row i & 3. The first row's steps address is 0 because places 0, 4, 8 and so on hold
// animated pieces, which skip that call.
constexpr BurstReturns kShipReturns[4] = {
    {{0x06017C26, 0x06017C2C, 0x06017C36}, 0x06017C58, 0},
    {{0x06017D1A, 0x06017D20, 0x06017D2A}, 0x06017D9C, 0x06017DD4},
    {{0x06017E16, 0x06017E1C, 0x06017E26}, 0x06017E98, 0x06017ED0},
    {{0x06017F12, 0x06017F18, 0x06017F22}, 0x06017F94, 0x06017FCC},
};
// The bomb burst draws only two random numbers for a piece, so the third address of each row stays
// 0 and is not used.
constexpr BurstReturns kBombReturns[4] = {
    {{0x0601808A, 0x06018094}, 0x060180AC, 0x060180D6},
    {{0x0601811A, 0x06018124}, 0x0601813C, 0x06018166},
    {{0x060181AA, 0x060181B4}, 0x060181FA, 0x06018224},
    {{0x06018268, 0x06018272}, 0x0601828A, 0x060182B4},
};
} // namespace

namespace ships {
void hit_entry(u32 owner, u32 box) {
    const u32 n = ld32(kHitListFilled);
    const u32 count = kHitListCounts + 4 * n;
    const u32 c = ld32(count);
    // A full list drops the new entry without telling the caller; nothing has been written at this
    // point.
    if (i32(c) >= i32(kHitListEntries)) return;
    st32(count, c + 1);
    // Lists lie 0x1000 bytes apart, room for 128 entries of 32 bytes. Entry 3 of list 1 is at
    // 0x1000 + 96 = 0x1060 from the start.
    const u32 e = kHitLists + 0x1000 * n + 32 * c;
    st8(e + 0, ld8(owner + slot::kHitMask));
    st8(e + 1, 0xC0);
    st8(e + 2, ld8(owner + slot::kDamage));
    st8(e + 3, ld8(owner + slot::kOwner));
    st32(e + 4, owner);
    st32(e + 8, ld32(owner + slot::kX));
    st32(e + 12, ld32(owner + slot::kY));
    st32(e + 16, ld32(owner + slot::kZ));
    st32(e + 20, box);
}
} // namespace ships

void f_06017B56(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017B56);
    u32* r = ctx.r;
    Frame frame(ctx, {14});
    const u32 piece = r[4];
    r[14] = piece;
    direct_on(ctx, tm, f_06014380, piece, 0x06017B60);
    // A zero result frees the slot, yet the piece is still drawn below and may still enter the hit
    // list in this last frame.
    if (direct_on(ctx, tm, f_060150BA, piece + slot::kRecord, 0x06017B68) == 0) free_slot(piece);
    r[4] = piece + slot::kRecord;
    polled_call(ctx, tm, f_0600DBAE, 0x06017B78);
    // Lets a piece hit in one frame of sixteen: phase 5 matches when the counter is 5, 21, 37 and
    // so on.
    if ((ld32(kPlayFrameCounter) & 15) != lds16(piece + slot::kWord122)) return frame.ret();
    direct_on(ctx, tm, f_06027808, piece + slot::kRecord, 0x06017B90);
    frame.close();
    hit_entry(piece, kPieceBox);
    rts(ctx);
}

// r8 carries the hit phase from the latest fast piece to the animated ones,
// starting from whatever the caller left in it.
void f_06017BD4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017BD4);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8}, 12);
    const u32 ship = r[4];
    st32(frame.base() + 4, ship);
    // The animated pieces' handler address is kept in the frame and read back for each of them.
    st32(frame.base() + 8, kPieceHandler);
    const u32 p = current_player();
    for (u32 i = 0; i < kBlock; i++) {
        const u32 s = block_slot(p, i);
        const BurstReturns& at = kShipReturns[i & 3];
        // Occupied places are skipped, so a burst never overwrites a live object and may come out
        // smaller than 84 pieces.
        if (ld8(s + object::kKind) == 0) {
            copy_position(s, ship);
            // Drawn before heading and pitch, and used later for the speed. This order decides
            // which random number feeds which value.
            const u32 a = random(ctx, tm, at.random[0]);
            st32(frame.base(), a);
            st16(s + slot::kHeading, random(ctx, tm, at.random[1]) & 0xFF);
            st16(s + slot::kPitch, random(ctx, tm, at.random[2]) & 0x3F);
            if ((i & 3) == 0) {
                // Two random bits give four speeds, 0x800 to 0xB00; the fast pieces below get
                // 0xE00 to 0x1100 in the same way.
                st16(s + slot::kSpeed, (a & 0x300) + 0x800);
                direct_on(ctx, tm, f_0603162C, s + slot::kRecord, at.velocity);
                st8(s + object::kKind, kind::kPiece);
                st32(s + object::kHandler, ld32(frame.base() + 8));
                st8(s + object::kPhase, 0);
                st8(s + object::kHeader3, 0);
                st8(s + object::kHeader1, 0);
                st8(s + slot::kChildren, 0);
            } else {
                st16(s + slot::kSpeed, (a & 0x300) + 0xE00);
                direct_on(ctx, tm, f_0603162C, s + slot::kRecord, at.velocity);
                // Both the pattern and the hit phase come from this number: i = 7 gives 3, so
                // script entry 3 and phase 3; i = 83 gives 41, so entry 1 and phase 9.
                r[8] = i >> 1;
                st8(s + object::kKind, kind::kFastPiece);
                st32(s + object::kHandler, kFastPieceHandler);
                st16(s + slot::kDrawFlags, kFastFlags);
                st32(s + slot::kPatternData, kSpritePatternTable);
                st16(s + slot::kPattern, ld16(kPieceScript + 4 * (r[8] & 3)));
                st16(s + slot::kColour, kPieceColour);
                st16(s + slot::kScreenY, 0);
                st16(s + slot::kScreenX, 0);
                burst_call(ctx, tm, f_06014E84, s, kShipDivisor, at.steps);
            }
            // The owner's low two bits are kept and a mark for the burst is added: owner 1 becomes
            // 0x05 here and 0x15 in the bomb's burst.
            st8(s + slot::kOwner, (ld8(ship + slot::kOwner) & 3) | kShipPieceOwner);
            st8(s + slot::kDamage, kPieceDamage);
            st8(s + slot::kHitMask, kPieceHitKind);
            st16(s + slot::kWord122, r[8] & 15);
        }
        if (i + 1 < kBlock) branch_poll(ctx, tm);
    }
    frame.ret();
}

void f_06018038(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06018038);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8});
    const u32 bomb = r[4];
    // The player number that Launch::plain stored in the bomb; it picks the block here and the
    // pattern, number plus 1, below.
    const u32 p = lds16(bomb + slot::kWord112);
    r[0] = kBlockSlots;
    for (u32 i = 0; i < kBlock; i++) {
        const u32 s = block_slot(p, i);
        const BurstReturns& at = kBombReturns[i & 3];
        if (ld8(s + object::kKind) == 0) {
            st8(s + object::kKind, kind::kFastPiece);
            st32(s + object::kHandler, kFastPieceHandler);
            copy_position(s, bomb);
            st16(s + slot::kHeading, random(ctx, tm, at.random[0]) & 0xFF);
            // Gives -63 to 64, so pieces go to both sides of zero, unlike the ship burst's 0 to
            // 63.
            st16(s + slot::kPitch, (random(ctx, tm, at.random[1]) & 0x7F) - 63);
            st16(s + slot::kSpeed, 0x1000);
            direct_on(ctx, tm, f_0603162C, s + slot::kRecord, at.velocity);
            st16(s + slot::kDrawFlags, kFastFlags);
            st32(s + slot::kPatternData, kBombPieceData);
            st16(s + slot::kPattern, ld16(bomb + slot::kWord112) + 1);
            st16(s + slot::kColour, kPieceColour);
            st16(s + slot::kScreenY, 0);
            st16(s + slot::kScreenX, 0);
            burst_call(ctx, tm, f_06014E84, s, kBombDivisor, at.steps);
            st8(s + slot::kOwner, (ld8(bomb + slot::kOwner) & 3) | kBombPieceOwner);
            st8(s + slot::kDamage, kPieceDamage);
            st8(s + slot::kHitMask, kPieceHitKind);
            // The phase follows the place directly, so sixteen neighbouring new pieces take
            // sixteen different frames.
            st16(s + slot::kWord122, i & 15);
            r[0] = slot::kHitMask;
        }
        if (i + 1 < kBlock) branch_poll(ctx, tm);
    }
    // The loop keeps its count and slot size in C++ values, so the guest registers and the T bit
    // are given their exit values by hand.
    r[2] = kBlock;
    r[3] = kObjectSlotSize;
    ctx.t = 1;
    frame.ret();
}

} // namespace p_stv

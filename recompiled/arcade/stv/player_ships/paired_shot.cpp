// The paired shot: placed and set up from its own table entry, flown straight
// while it offers its hit box, and ended by the impact that its entry's end
// word chooses (in flight colours, or recoloured with draw state 11).
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_06017086{module, 0x06017086, f_06017086, 276};

namespace {
using namespace ships;
constexpr u32 kPairedShots = 0x0606215C;
constexpr u32 kEntrySize = 14;
constexpr u32 kEndScripts = 0x06070B7C;
constexpr u32 kDrawFlags = 0x0080;
constexpr u32 kFlightColour = 16;
constexpr u32 kRecolouredState = 11;
constexpr u32 kEndWord = slot::kWord114;
constexpr u32 kFlightPattern = slot::kWord116;
} // namespace

void f_06017086(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017086);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11}, 0, true);
    const u32 shot = r[4];
    const u32 record = shot + slot::kRecord;
    const auto flat = [&] {
        r[4] = record;
        branch_poll(ctx, tm);
        frame.tail(f_0600ECAA);
    };
    // The script's end frees the slot without a last draw.
    const auto animate = [&](u32 ret) {
        if (i32(library::on(ctx, tm, f_0601417A, record, ret)) >= 0) return false;
        free_slot(shot);
        return true;
    };
    switch (ld8(shot + object::kPhase)) {
    case 0: {
        st16(shot + slot::kDrawFlags, kDrawFlags);
        st32(shot + slot::kPatternData, kSpritePatternTable);
        st16(shot + slot::kColour, kFlightColour);
        // Indexes above 18 wrap within the table's first 256 bytes.
        const u32 e = kPairedShots + ((kEntrySize * ld8(shot + slot::kWord112 + 1)) & 0xFF);
        st32(shot + slot::kX, ld32(shot + slot::kX) + offset_of_word(ctx, tm, lds16(e), 0x060170BC));
        st32(shot + slot::kY, ld32(shot + slot::kY) + offset_of_word(ctx, tm, lds16(e + 2), 0x060170E4));
        st16(shot + slot::kSpeed, ld16(e + 4));
        st16(shot + slot::kPattern, (ld16(shot + slot::kPattern) & 1) + ld16(e + 6));
        st16(shot + kFlightPattern, ld16(e + 8));
        st8(shot + slot::kDamage, ld16(e + 10) & 0xFF);
        st16(shot + kEndWord, ld16(e + 12));
        player_shot_setup(ctx, tm, shot, 0x06017150);
        return flat();
    }
    case 1:
        player_shot_takes_off(shot, kFlightPattern);
        [[fallthrough]];
    case 2: {
        const Flight f =
            player_shot_flight(ctx, tm, shot, false, {0x06017178, 0x06017188, 0x06017190, 0x060171A6});
        if (f == Flight::gone) return frame.ret();
        if (f == Flight::impact) {
            // No debris: the end word's script and state.
            r[4] = record;
            r[5] = ld32(kEndScripts + 4 * lds16(shot + kEndWord));
            direct(ctx, tm, f_060141CC, 0x060171CC);
            st8(shot + object::kPhase, ld8(shot + kEndWord + 1) + 3);
        }
        return flat();
    }
    case 3:
        if (animate(0x060171F0)) return frame.ret();
        return flat();
    case 4:
        st16(shot + slot::kColour, 0);
        st8(shot + object::kPhase, 5);
        [[fallthrough]];
    case 5: {
        if (animate(0x06017226)) return frame.ret();
        // The draw-state-11 queue's body, carried here.
        using namespace render_queue;
        const u32 count = ld16(kDisplayListCount);
        if (count < kDisplayListEntries && ld16(record + sprite::kPattern) != 0) {
            st8(record + sprite::kDrawState, kRecolouredState);
            st32(kDisplayList + 4 * count, record);
            st16(kDisplayListCount, ld16(kDisplayListCount) + 1);
        }
        return frame.ret();
    }
    default:
        return frame.ret();
    }
}

} // namespace p_stv

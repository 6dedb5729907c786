// The board's timing of the master's divider and of SCU DMA: a division in
// combat records when its result is ready, cartridge-to-video DMA runs over
// emulated time, and work-RAM-to-video DMA during play holds the bus.
#include "runtime/board/machine_board.h"
#include "runtime/board/video_board.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"

namespace {

constexpr u32 kModeByte = 0x0608DA80;
constexpr u32 kPlayerBlockLong = 0x060BD9A8;

// In play, before the player block's long is set, every DMA to the video chips holds the bus.
bool play_holds_bus() {
    return rt::ld8(kModeByte) == 6 && rt::ld32(kPlayerBlockLong) == 0;
}

const bool installed = [] {
    onchip_board_timing = true;
    ScuBoardRules rules;
    rules.board = true;
    rules.hold_bus = stv_hold_bus;
    rules.play_holds_bus = play_holds_bus;
    rules.paced_changed = stv_colour_store_bits_renew;
    scu_set_board(rules);
    return true;
}();

} // namespace

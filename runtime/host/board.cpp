/*
 * Holds the state of the leaderboard overlay and advances it with each drawn frame. board_frame
 * first collects a finished transfer, even while the overlay is hidden, then either hides the
 * board or steps and draws it. The toggle and filter functions set board_chosen, which stops the
 * automatic change of views until the board is next shown afresh.
 */
#include "runtime/host/board.h"

#include <SDL3/SDL_timer.h>

#include "runtime/core/memory.h"
#include "runtime/core/time.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"
#include "runtime/video/roster.h"

bool board_shown;
bool board_internet;
bool board_chosen;
u64 board_since;
i32 board_edition;
i32 board_ship;
ostrel_scores::Board boards[4][5];

namespace {
constexpr u64 kViewVblanks = 300;
} // namespace

bool board_ranking_screen() {
    // The mode is the high byte and the sub-mode the low byte.
    return game_mode_halfword() == (roster::arcade ? 0x0702 : 0x0902);
}

void board_step(u64 now_vblank, u64 now_ms) {
    // A counter that has gone back also starts the view afresh; the unsigned subtraction below
    // would otherwise wrap to a huge value.
    if (!board_shown || now_vblank < board_since) {
        board_shown = true;
        board_chosen = false;
        board_since = now_vblank;
        board_internet = false;
    } else if (!board_chosen) {
        // VBlanks 0-299 after the start give 0, the local view; 300-599 give 1, the Internet view;
        // then it repeats.
        board_internet = ((now_vblank - board_since) / kViewVblanks) % 2 == 1;
    }
    // Runs in the local view as well, so an answer can be there before the Internet view comes up.
    if (!board_fetch_running() && now_ms >= boards[board_edition][board_ship].next_fetch_ms)
        board_fetch_start(board_edition, board_ship, now_ms);
}

void board_frame(bool resuming) {
    u64 now_ms = SDL_GetTicks();
    board_fetch_poll(now_ms);
    if (!board_ranking_screen() || resuming || !host_settings().flag("online", "leaderboards")) {
        board_shown = false;
        return;
    }
    // board_shown stays true under the menu, so the view and its start time survive until the menu
    // closes.
    if (menu_shown) return;
    board_step(sat_vblanks(), now_ms);
    board_draw(float(output_w), float(output_h));
}

void board_toggle_view() {
    board_internet = !board_internet;
    board_chosen = true;
}

void board_next_edition() {
    if (!board_internet) return;
    board_edition = (board_edition + 1) % 4;
    board_chosen = true;
}

void board_next_ship() {
    if (!board_internet) return;
    board_ship = (board_ship + 1) % 5;
    board_chosen = true;
}

// The board's two views, in units of s = min(W / 480, H / 320). Every text the
// server sent is drawn as plain text, never as a format.
#include <SDL3/SDL_pixels.h>

#include <algorithm>
#include <string>

#include "runtime/host/board.h"
#include "runtime/host/kit.h"

namespace {

constexpr SDL_FColor kBack{0.07f, 0.08f, 0.09f, 0.97f};
constexpr SDL_FColor kText{0.98f, 0.97f, 0.92f, 1.0f};
constexpr SDL_FColor kDim{0.74f, 0.79f, 0.76f, 1.0f};
constexpr SDL_FColor kAccent{1.0f, 0.48f, 0.31f, 1.0f};

// Draws only a strip at the bottom, 210 units wide and so starting 105 left of the middle, which
// leaves the game's own ranking visible above it.
void draw_local(float W, float H, float s) {
    ui_fill_rounded({W / 2 - 105 * s, H - 22 * s, 210 * s, 18 * s}, 4 * s, kBack);
    ui_text(W / 2, H - 13 * s, 10 * s, "Local scores   |   Tab / R3: Internet", kText, true, UiAlign::centre);
}

void draw_internet(float W, float H, float s) {
    // The record of the current filters. Its old rows stay on show during a new transfer, since
    // they are replaced only by an accepted answer.
    const ostrel_scores::Board& board = boards[board_edition][board_ship];
    // Centres a panel of 448 x 296 units. For an output of 960 x 640, s is 2, so L = (960 - 896) /
    // 2 = 32 and T = (640 - 592) / 2 = 24.
    float L = (W - 448 * s) / 2;
    float T = (H - 296 * s) / 2;
    ui_fill_rounded({L, T, 448 * s, 296 * s}, 8 * s, kBack);
    ui_text(L + 16 * s, T + 19 * s, 19 * s, "Internet leaderboard", kText, true, UiAlign::left);
    // Right-aligned at 432, which leaves the same 16-unit margin as on the left.
    ui_text(L + 432 * s, T + 19 * s, 10 * s, "Tab / R3: Local", kDim, false, UiAlign::right);
    ui_text(L + 16 * s, T + 43 * s, 11 * s,
            std::string("F3 / LB: ") + ostrel_scores::edition_labels[board_edition], kAccent, true,
            UiAlign::left);
    ui_text(L + 226 * s, T + 43 * s, 11 * s,
            std::string("F4 / RB: ") + ostrel_scores::ship_labels[board_ship], kAccent, true, UiAlign::left);
    float heading_y = T + 66 * s;
    ui_text(L + 16 * s, heading_y, 10 * s, "RANK", kDim, false, UiAlign::left);
    ui_text(L + 58 * s, heading_y, 10 * s, "PILOT", kDim, false, UiAlign::left);
    ui_text(L + 244 * s, heading_y, 10 * s, "SHIP / EDITION", kDim, false, UiAlign::left);
    ui_text(L + 432 * s, heading_y, 10 * s, "SCORE", kDim, false, UiAlign::right);

    for (size_t i = 0; i < board.rows.size() && i < ostrel_scores::kMaxRows; i++) {
        const ostrel_scores::Score& row = board.rows[i];
        // Rows are 18 units apart: the first is at 88 and the tenth at 88 + 18 * 9 = 250, above
        // the footer at 280.
        float y = T + (88 + 18 * float(i)) * s;
        ui_text(L + 16 * s, y, 12 * s, std::to_string(i + 1), kAccent, true, UiAlign::left);
        std::string pilot = ostrel_scores::printable(row.pilot);
        float width = ui_text_width(12 * s, pilot, true);
        // Shrinks a long pilot name to 174 units, so that it ends before the ship column: 2088 is
        // 12 * 174. With s = 1, a name measured at 348 gets size 2088 / 348 = 6, half of 12. A
        // zero width keeps the full size and avoids the division.
        float size = width > 0 ? std::min(12 * s, 2088 * s * s / width) : 12 * s;
        ui_text(L + 58 * s, y, size, pilot, kText, true, UiAlign::left);
        ui_text(L + 244 * s, y, 10 * s,
                std::string(ostrel_scores::ship_label(row)) + " / " + ostrel_scores::edition_label(row), kDim,
                false, UiAlign::left);
        ui_text(L + 432 * s, y, 12 * s, ostrel_scores::printable(row.score), kText, true, UiAlign::right);
    }
    if (board.rows.empty())
        ui_text(L + 224 * s, T + 145 * s, 14 * s, ostrel_scores::status_text(board), kText, false,
                UiAlign::centre);
    ui_text(L + 16 * s, T + 280 * s, 10 * s, ostrel_scores::footer_text(board), kDim, false, UiAlign::left);
}

} // namespace

void board_draw(float W, float H) {
    // The smaller ratio makes the layout fit both ways: 1920 x 1080 gives min(4, 3.375) = 3.375.
    float s = std::min(W / 480, H / 320);
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(s > 0)) return;
    if (board_internet)
        draw_internet(W, H, s);
    else
        draw_local(W, H, s);
}

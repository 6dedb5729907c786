// The Internet leaderboard shown over the game's own score-ranking screen: a
// cached answer per edition and ship filter, fetched by a curl child process
// that the frame drawing polls without blocking, and its two views.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/printable.h"
#include "runtime/core/types.h"

namespace ostrel_scores {

struct Score {
    std::string pilot; // 1-20 of A-Z a-z 0-9 space . _ -
    std::string score; // digits grouped by three with ","
    i32 edition = 0;   // 0 Saturn, 1 ST-V, 2 Enhanced
    i32 ship = 0;      // 0 none given, 1-4
};

struct Board {
    std::vector<Score> rows;
    u64 next_fetch_ms = 0; // SDL ticks before which no transfer starts
    bool loaded = false;   // an answer was accepted at least once
    bool failed = false;   // the last transfer or parse failed
};

inline constexpr const char* edition_keys[4] = {"all", "saturn", "stv", "enhanced"};
inline constexpr const char* edition_labels[4] = {"All editions", "Saturn", "ST-V", "Enhanced"};
inline constexpr const char* ship_keys[5] = {"all", "duzud", "dizozi", "dado", "ilvo"};
inline constexpr const char* ship_labels[5] = {"All ships", "Duzud", "Dizozi", "Dado", "Ilvo"};

constexpr size_t kMaxAnswer = 2048; // bytes; a longer answer is a failed transfer
constexpr size_t kMaxRows = 10;
constexpr u64 kRetryMs = 15000;
constexpr u64 kRefreshMs = 60000;

// A whole answer, "OQS1" or "OQS2" then up to ten rows; false (rows untouched)
// when any line breaks the format.
bool parse_answer(std::string_view text, std::vector<Score>& rows);
// "1234567" -> "1,234,567".
std::string group_digits(std::string_view digits);
const char* edition_label(const Score& row);
const char* ship_label(const Score& row); // "?" when no ship was given
// The Internet view's line with no rows, and its footer.
const char* status_text(const Board& board);
const char* footer_text(const Board& board);
// The text without control characters (bytes below 32 and 127).
using ::printable;

} // namespace ostrel_scores

// The board's host state.
extern bool board_shown;    // the ranking screen is up and leaderboards are on
extern bool board_internet; // Internet view (true) or the local hint
extern bool board_chosen;   // the player picked the view: no more alternation
extern u64 board_since;     // VBlank at which board_shown last became true
extern i32 board_edition;   // 0-3, into edition_keys
extern i32 board_ship;      // 0-4, into ship_keys
extern ostrel_scores::Board boards[4][5];

// The frame drawing's board step, after the game picture: collects an ended
// transfer, then, unless the menu is open, updates and draws the board while
// the game's ranking screen is up. resuming: a resumed run is fast-forwarding.
void board_frame(bool resuming);
// The game shows its score-ranking screen (the Saturn game's mode 9 and the
// arcade game's mode 7, each with sub-mode 2), which the overlay covers.
bool board_ranking_screen();
// The update part of board_frame for a live board: view alternation every 300
// VBlanks until chosen, and a transfer for the selected record when it is due.
void board_step(u64 now_vblank, u64 now_ms);
// Draws the selected view into a W x H output (needs the drawing kit's renderer).
void board_draw(float W, float H);

// Keys while the board is live and the menu closed (Tab / R3, F3 / LB, F4 / RB).
void board_toggle_view();
void board_next_edition(); // Internet view only
void board_next_ship();    // Internet view only

// The query for a filter pair, on the service's base address.
std::string board_address(i32 edition, i32 ship);
// curl's argument vector for an address, the program first.
std::vector<std::string> board_curl_args(const std::string& address);
// Starts a transfer that will fill boards[edition][ship], whatever the filters
// are when it ends; false when none started (the record is then marked failed
// with its retry delay, unless another transfer was already running).
bool board_fetch_start(i32 edition, i32 ship, u64 now_ms);
bool board_fetch_running();
// Reads what curl wrote so far and, once it has ended, fills the target. Never blocks.
void board_fetch_poll(u64 now_ms);

// For tests: the curl program (default "/usr/bin/curl") and the service's base
// address (default ostrel_service::kBaseAddress); an empty text restores the default.
void board_set_curl_program(std::string path);
void board_set_service_address(std::string base);

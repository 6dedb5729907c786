// English text for the game's Japanese screens, written into VDP2 memory at
// three points of the game's code. The language loader attaches these with
// sh2_hook_add when [game] language is english.
#pragma once
#include <optional>

#include "runtime/core/types.h"

struct SH2Context;

// The English letters as VDP2 character data: 32-byte cells, the large title
// letters in three bands of 64 cells from 0x4000.
constexpr u32 kEnglishFontSize = 0x5800;
// The CRC-32 of those letters as decoded from the player's disc. It is not
// published for this build (std::nullopt): the letters are then taken when the
// disc's stream decodes to exactly their size, and never recognised in VRAM.
inline constexpr std::optional<u32> kEnglishLetterChecksum = std::nullopt;

// True when the English letters are at hand, from VDP2 VRAM or from the disc's
// "SS_A_BET.BIN"; a failed load is tried again at the next call.
bool ensure_english_font();

// Title-screen choice label (hooked at 0x060091AC).
void english_title_choice(SH2Context& ctx, u32 address);
// The announcement screens' letters (hooked at 0x06037664).
void english_briefing_font(SH2Context& ctx, u32 address);
// The stage-1 caption, copied behind the loaded stage program (hooked at 0x0603A15C).
void english_city_caption(SH2Context& ctx, u32 address);

namespace english_hooks_test {
// Lets a test load the letters again; the program itself keeps them once loaded.
void forget_font();
// Lets a test stand in a known checksum of made-up letters (or none).
void expect_checksum(std::optional<u32> crc);
} // namespace english_hooks_test

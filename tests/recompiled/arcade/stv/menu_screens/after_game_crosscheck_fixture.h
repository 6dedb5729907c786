// Set-up for the second set of after-game screen tests: the cell-block fill
// stood in by a routine that writes the block as the game's does and logs each
// call, a log of the other callees by address with their argument registers,
// and the addresses those tests name.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test::after_game {

using namespace p_stv;

constexpr u32 kTextPlane = menu::kTextPlane;
constexpr u32 kLanguage = p_stv::kLanguageWord;
constexpr u32 kFrameCounter = p_stv::kStageFrameCounter;
constexpr u32 kSystemPressed = p_stv::kSystemPressed;
constexpr u32 kShipWord = menu::kShipWord;
constexpr u32 kRankingPlane = menu::kRankingPlane;
constexpr u32 kIdleFrames = menu::kEntryIdleFrames;
constexpr u32 kFieldCells = menu::kEntryTextCells;
constexpr u32 kDoneMask = menu::kEntryDoneMask;
constexpr u32 kCursor = menu::kEntryCursor;
constexpr u32 kName = menu::kEntryName;
constexpr u32 kBlinkCounter = 0x060BD9A8;
constexpr u32 kPauseByte = 0x060BD9AC;
constexpr u32 kPauseSetting = 0x0608DBF4;
constexpr u32 kPlayer1Repeat = 0x0606ED38;
constexpr u32 kPlayer2Repeat = 0x0606ED3F;
constexpr u32 kPanPhase = 0x0608DE54;
constexpr u32 kPanOffset = 0x0608DE58;
constexpr u32 kPanSpeed = 0x0608DE5C;
constexpr u32 kAlphabet = 0x06061680;
constexpr u32 kEndMark = 61;
constexpr u32 kRubOutMark = 62;
constexpr u32 kPlayerBits = 0x060616AC;
constexpr u32 kCellBlock = 0x06010F9E; // r4 cell, r5 first code, r6 columns, r7 rows
constexpr u32 kSoundRequest = 0x06011B44;
constexpr u32 kNameFilter = 0x0600AB02;

struct Logged {
    u32 address, r4, r5, r6, r7;
    bool operator==(const Logged&) const = default;
};
inline std::vector<Logged> g_logged;

inline void log_call(u32 address, const SH2Context& ctx) {
    g_logged.push_back({address, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
}
// Callees clobber the scratch registers, as the game's may.
inline void clobber(SH2Context& ctx) {
    for (int i = 1; i <= 7; i++)
        ctx.r[i] = 0xBAD00000u + i;
}
template <u32 Address> void logger(SH2Context& ctx) {
    log_call(Address, ctx);
    clobber(ctx);
    rts(ctx);
}
// W x H consecutive codes from r5 at cell r4, row by row.
inline void cell_block(SH2Context& ctx) {
    const u32 at = ctx.r[4], first = ctx.r[5], w = ctx.r[6], h = ctx.r[7];
    log_call(kCellBlock, ctx);
    for (u32 row = 0; row < h; row++)
        for (u32 c = 0; c < w; c++)
            st16(at + 0x80 * row + 2 * c, first + w * row + c);
    clobber(ctx);
    rts(ctx);
}

class AfterGameCheck : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_logged.clear();
        stand_in(kCellBlock, cell_block);
    }
    static std::vector<Logged> calls_to(u32 address) {
        std::vector<Logged> out;
        for (const Logged& l : g_logged)
            if (l.address == address) out.push_back(l);
        return out;
    }
};

} // namespace stv_test::after_game

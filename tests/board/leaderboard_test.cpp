// The Internet leaderboard overlay follows the arcade game's own ranking mode.
#include <gtest/gtest.h>

#include "runtime/core/memory.h"
#include "runtime/host/board.h"
#include "runtime/video/roster.h"

namespace {

TEST(ArcadeLeaderboard, the_overlay_follows_the_arcade_ranking_mode_only) {
    roster::arcade = true;
    struct Case {
        u8 mode, sub;
        bool shown;
    };
    const Case cases[] = {{7, 2, true}, {9, 2, false}, {7, 1, false}, {6, 2, false}};
    for (const Case& c : cases) {
        st8(0x0608DA80, c.mode);
        st8(0x0608DA81, c.sub);
        st8(0x0608FFB8, 9); // the Saturn game's mode bytes mean nothing here
        st8(0x0608FFB9, 2);
        EXPECT_EQ(board_ranking_screen(), c.shown) << int(c.mode) << "/" << int(c.sub);
        if (!c.shown) {
            board_shown = true;
            board_frame(false);
            EXPECT_FALSE(board_shown) << int(c.mode) << "/" << int(c.sub);
        }
    }
    roster::arcade = false;
    st16(0x0608DA80, 0);
    st16(0x0608FFB8, 0);
}

} // namespace

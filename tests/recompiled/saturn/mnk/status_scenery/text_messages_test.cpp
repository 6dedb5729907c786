// The whole-layer clear and the players' messages.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Checks the clear of the whole text layer and the printer of player messages. Both tests plant
// marker cells beside the area that may be written, so a write too far is caught as well as a
// missing one.
class TextMessages : public StatusTest {};

TEST_F(TextMessages, clear_blanks_exactly_the_4096_cells) {
    // Two extra cells on each side surround the layer's 0x2000 bytes.
    for (u32 a = kPlane - 4; a < kPlane + kPlaneBytes + 4; a += 2)
        put16(a, 0x1234);
    run(f_06022698);
    for (u32 o = 0; o < kPlaneBytes; o += 2)
        ASSERT_EQ(cell(o), 0x0A00u) << std::hex << o;
    EXPECT_EQ(get16(kPlane - 2), 0x1234u);
    EXPECT_EQ(get16(kPlane + kPlaneBytes), 0x1234u);
}

TEST_F(TextMessages, player_messages_print_in_their_half_of_row_3) {
    pointer_text(kPlayerMessages, 0, kTexts, "ZERO");
    // Entry 0xFFFF lies far beyond the table's start; a number read as signed would look just
    // before the table instead.
    pointer_text(kPlayerMessages, 0xFFFF, kTexts + 0x10, "LAST");
    struct Case {
        u32 player, n;
        u32 at;
        const char* want;
    } cases[] = {
        {0, 0, 0x184, "ZERO"},
        {1, 0xFFFF, 0x1C4, "LAST"},
        {0x10001, 0x10000, 0x1C4, "ZERO"},
    };
    for (const Case& k : cases) {
        // Four letters fill eight bytes, so this is the first cell after the text.
        put16(kPlane + k.at + 8, 0x5555);
        ctx.r[4] = k.player;
        ctx.r[5] = k.n;
        run(f_060226E0);
        EXPECT_EQ(text_at(k.at), k.want);
        EXPECT_EQ(cell(k.at + 8), 0x5555u) << "nothing past the text";
    }
    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
    ctx.r[4] = 2;
    ctx.r[5] = 0;
    run(f_060226E0);
    for (u32 o = 0; o < kPlaneBytes; o += 2)
        ASSERT_EQ(cell(o), 0u) << "player 2 prints nothing";
}

} // namespace

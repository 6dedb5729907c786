// The game-settings value bar.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

// Runs the bar routine f_060081A0 on a row of marked cells and checks that only the low byte of
// the value counts, so 0x1FF fills 31 cells and 0x100 none.
class SettingsBar : public MenuTest {};

TEST_F(SettingsBar, fills_one_cell_per_eight_of_the_low_byte) {
    struct Case {
        u32 value, filled;
    } cases[] = {{0, 0},    {7, 0},      {8, 1},     {128, 16},      {254, 31},
                 {255, 31}, {0x1FF, 31}, {0x100, 0}, {0xFFFFFF10, 2}};
    const u32 at = cell(8, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Marks 33 cells, two more than the bar is long, so the cell after its end can be checked
        // for an overrun.
        for (u32 k = 0; k < 33; k++)
            st16(at + 2 * k, 0x1234);
        mark_saved();
        ctx.r[4] = at;
        ctx.r[5] = c.value;
        run(f_060081A0);
        expect_saved();
        for (u32 k = 0; k < 31; k++)
            EXPECT_EQ(cell_at(at + 2 * k), k < c.filled ? kFilledCell : kEmptyCell) << k;
        EXPECT_EQ(cell_at(at + 62), 0x1234u);
    }
}

} // namespace
} // namespace stv_test

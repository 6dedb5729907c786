// The soft reset: A, B and C held and Start newly pressed, all on one pad.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Runs the soft reset check on planted pad words and looks at its answer, the two mode bytes and
// the recorded sound calls. A reset answers 1 and turns mode bytes 6, 2 into 2, 0; otherwise they
// stay and nothing is called.
constexpr u32 kSoundStop = 0x0604FD5C;
constexpr u32 kMusicHandle = 0x060C544C;

class SoftReset : public StatusTest {};

TEST_F(SoftReset, start_pressed_with_a_b_c_held_on_one_pad_goes_to_the_title) {
    struct Case {
        const char* name;
        u16 held0, pressed0, held1, pressed1;
        u32 want;
    } cases[] = {
        {"pressed with them", 0x0F00, 0x0F00, 0, 0, 1},
        {"start held before", 0x0F00, 0x0000, 0, 0, 0},
        {"two of three", 0x0E00, 0x0800, 0, 0, 0},
        {"extra buttons", 0xFFF8, 0x0800, 0, 0, 1},
        {"second pad", 0, 0, 0x0F00, 0x0800, 1},
        {"both pads", 0x0F00, 0x0800, 0x0F00, 0x0800, 1},
        {"buttons on one, start on the other", 0x0700, 0, 0, 0x0800, 0},
        {"start on one, buttons on the other", 0x0800, 0x0800, 0x0700, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        stub<kSoundStop>();
        put_bytes(kMusicHandle, {3});
        put_bytes(p_mnk::kModeByte, {6, 2});
        put16(0x06073534, k.held0);
        put16(0x06073536, k.pressed0);
        put16(0x0607353E, k.held1);
        put16(0x06073540, k.pressed1);
        run(f_0602231C);
        EXPECT_EQ(ctx.r[0], k.want);
        EXPECT_EQ(get8(p_mnk::kModeByte), k.want ? 2u : 6u);
        EXPECT_EQ(get8(p_mnk::kSubModeByte), k.want ? 0u : 2u);
        // Seven stops remain with handle 3 planted as the music's, and both pads together must not
        // double them.
        EXPECT_EQ(g_calls.size(), k.want ? 7u : 0u) << "every sound but the music, once";
    }
}

} // namespace

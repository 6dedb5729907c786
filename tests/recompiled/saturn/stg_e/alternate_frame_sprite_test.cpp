// The alternate-frame sprite: its set-up against entry 8, the hidden frames
// that free it below the screen, and the drawn frames' animate, move and
// queue in order.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 6 * 192;
constexpr u32 kLink = 0x06015654;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kMove = 0x06045D3E;
constexpr u32 kQueue = 0x0600E1D2;

class AlternateFrameSpriteTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kLink>();
        record<kScript>();
        record<kAnimate>();
        record<kMove>();
        record<kQueue>();
        // Every long gets a value that names its own offset, so a field the routine leaves alone
        // can be told from one it sets, even to 0.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x3C3C0000 + i);
        // Byte 0 marks the slot as in use and is 0 once freed; byte 2 is the state, with 0 for
        // set-up and 1 for running.
        put_bytes(kObj, {0x44, 0, 0, 0});
    }
    void step() { run(p_stg_e::f_060E3804, kObj); }
};

// The link has to succeed before any other field is touched. The long at offset 20 still shows its
// fill, 0x3C3C0000 + 20 = 0x3C3C0014, and the script is not started.
TEST_F(AlternateFrameSpriteTest, missing_entry_frees_the_slot_before_anything_is_set) {
    returns(kLink, 0xFFFFFFFF);
    step();
    EXPECT_EQ(get8(kObj), 0);
    EXPECT_EQ(get8(kObj + 2), 0);
    EXPECT_EQ(get32(kObj + 20), 0x3C3C0014u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kLink}));
    EXPECT_EQ(log()[0].r4, kObj);
    EXPECT_EQ(log()[0].r5, 8u);
}

TEST_F(AlternateFrameSpriteTest, set_up_leaves_its_first_frame_hidden) {
    // A height of 128.0, above the limit. The fill value here would read as far below the screen,
    // where a hidden frame frees the slot.
    put32(kObj + 56, 0x00800000);
    step();
    EXPECT_EQ(get8(kObj), 0x44);
    EXPECT_EQ(get8(kObj + 2), 1);
    EXPECT_EQ(get8(kObj + 16), 1);
    EXPECT_EQ(get16(kObj + 20), 1);
    EXPECT_EQ(get16(kObj + 22), 0x0080);
    EXPECT_EQ(get16(kObj + 24), 0x0620);
    EXPECT_EQ(get32(kObj + 108), 0x060EDDACu);
    for (u32 off : {60u, 64u, 68u, 72u})
        EXPECT_EQ(get32(kObj + off), 0u) << off;
    // The parity is 0 after set-up, so the next frame flips it to 1 and becomes the first one
    // drawn.
    EXPECT_EQ(get16(kObj + 114), 0);
    EXPECT_EQ(addresses(), (std::vector<u32>{kLink, kScript}));
    EXPECT_EQ(calls_to(kScript)[0].r4, kObj + 16);
    EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E9778u);
}

// The parity is flipped first and the new value decides: 0 becomes 1 and draws, 1 becomes 0 and
// hides. The height is tested on hidden frames alone, so 0x01800000 survives a drawn frame, while
// 0x01000001 is freed on a hidden one.
TEST_F(AlternateFrameSpriteTest, frames_alternate_between_drawn_and_hidden) {
    struct Case {
        u32 y;
        u16 parity_before;
        bool drawn, freed;
    } const cases[] = {
        {0x00800000, 0, true, false},                                // drawn whatever its height
        {0x01800000, 0, true, false}, {0x01000000, 1, false, false}, // exactly 256.0 stays
        {0x01000001, 1, false, true}, {0x80000000, 1, false, false}, // far above: signed compare
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        log().clear();
        put_bytes(kObj, {0x44, 0, 1});
        put32(kObj + 56, k.y);
        put16(kObj + 114, k.parity_before);
        step();
        EXPECT_EQ(get16(kObj + 114), u32(k.parity_before ^ 1));
        EXPECT_EQ(get8(kObj), k.freed ? 0u : 0x44u);
        if (k.drawn) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kAnimate, kMove, kQueue}));
            EXPECT_EQ(calls_to(kAnimate)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kMove)[0].r4, kObj);
            EXPECT_EQ(calls_to(kQueue)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kQueue)[0].r5, 0x00100000u);
        } else {
            EXPECT_TRUE(log().empty());
        }
    }
}

TEST_F(AlternateFrameSpriteTest, other_states_do_nothing) {
    put_bytes(kObj, {0x44, 0, 2});
    put32(kObj + 56, 0x02000000);
    step();
    EXPECT_EQ(get8(kObj), 0x44);
    // This long contains the parity at offset 114, so its unchanged fill shows that state 2 does
    // not flip it. The height, 512.0, would free a hidden sprite in state 1.
    EXPECT_EQ(get32(kObj + 112), 0x3C3C0000u + 112);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test

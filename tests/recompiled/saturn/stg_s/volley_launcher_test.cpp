// The one-volley part: the volley fires once at the flagged script frame
// with the list of the game progress, the part faces away from its parent,
// and it ends at its script's end or when its parent is gone.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Runs the routine at 0x060E3584 one frame at a time on a hand-filled slot and checks both the
// slot and the recorded calls. A frame follows the parent first, then turns the slot's angle, acts
// on the state byte at offset 2 and, in states 0 to 2, draws last. States 0 and 1 wait for the
// script frame that fires, and state 2 waits for the script's end.
constexpr u32 kFollow = 0x06015E5E;
constexpr u32 kStart = 0x0601617C;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kSpawn = 0x060321C2;
constexpr u32 kPerspective = 0x0600E9CE;
constexpr u32 kPlain = 0x0600F1BC;
constexpr u32 kLists = 0x060EED8C;

class VolleyLauncherTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kFollow>();
        record<kStart>();
        record<kStep>();
        record<kSpawn>();
        record<kPerspective>();
        record<kPlain>();
        // Lists 0x20 apart let r5 tell which entry was taken: progress 0x35 >> 4 = 3 gives
        // 0x060EF160, and 0xFF gives the last, 0x060EF2E0.
        for (u32 k = 0; k < 16; k++)
            put32(kLists + 4 * k, 0x060EF100 + 0x20 * k);
    }
};

TEST_F(VolleyLauncherTest, states_fire_once_and_end_at_the_script_end) {
    struct Case {
        const char* name;
        u8 state;
        u32 step, progress;
        u8 state_after, kind_after;
        bool fires;
        // The state on entry decides: the frame that fires still draws through kPerspective, and
        // kPlain follows from the next frame.
        u32 drawn;
    } const cases[] = {
        {"first frame fires at once", 0, 0x01, 0x35, 2, 0x7F, true, kPerspective},
        {"first frame counts down", 0, 0, 0, 1, 0x7F, false, kPerspective},
        {"armed, unflagged entry", 1, 0x80, 0, 1, 0x42, false, kPerspective},
        {"armed, negative flagged entry", 1, 0x81, 0xFF, 2, 0x42, true, kPerspective},
        {"spent, counting", 2, 0, 0, 2, 0x42, false, kPlain},
        {"spent, flag bit 0 only", 2, 0x01, 0, 2, 0x42, false, kPlain},
        {"spent, script end", 2, 0xFFFFFF80, 0, 2, 0, false, kPlain},
        {"spent, jump", 2, 0x80000000, 0, 2, 0, false, kPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Bit 0 of this result fires the volley, so 0x81 does and 0x80 does not. State 2 ignores
        // that bit and ends on a negative 32-bit value.
        returns(kStep, c.step);
        put_bytes(kSlot, {0x42, 0, c.state});
        put_bytes(kSlot + 0x90, {0x33});
        put16(kSlot + 0x5E, 0x2000);
        put32(0x06090120, c.progress);
        run(p_stg_s::f_060E3584);
        EXPECT_EQ(get8(kSlot + 2), c.state_after);
        EXPECT_EQ(get8(kSlot), c.kind_after);
        // 0x2000 + 0x8000 is a half turn, made before the spawn, which gets the turned angle.
        EXPECT_EQ(get16(kSlot + 0x5E), 0xA000u);
        const auto spawns = calls_to(kSpawn);
        ASSERT_EQ(spawns.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(spawns[0].r4, kSlot + 16);
            EXPECT_EQ(spawns[0].r5, 0x060EF100 + 0x20 * (c.progress >> 4));
            EXPECT_EQ(spawns[0].r6 & 0xFFFF, 0xA000u);
            EXPECT_EQ(spawns[0].r7, 256u);
            EXPECT_EQ(spawns[0].extra, 0xFFFF8040u);
        }
        ASSERT_FALSE(log().empty());
        EXPECT_EQ(log().back().address, c.drawn);
        EXPECT_EQ(log().back().r4, kSlot + 16);
        if (c.state == 0) {
            EXPECT_EQ(calls_to(kStart).size(), 1u);
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EBA00u);
            EXPECT_EQ(get8(kSlot + 0x90), 0u);
            EXPECT_EQ(get32(kSlot + 0x6C), 0x060EE4FCu); // drawing defaults
        } else {
            EXPECT_EQ(get8(kSlot + 0x90), 0x33u);
        }
    }
}

TEST_F(VolleyLauncherTest, parent_gone_frees_without_drawing) {
    // State 7 is freed like the others because the parent check comes before the state is looked
    // at.
    for (u8 state : {u8(0), u8(1), u8(2), u8(7)}) {
        log().clear();
        returns(kFollow, u32(-1));
        put_bytes(kSlot, {0x7F, 0, state});
        put16(kSlot + 0x5E, 0x1234);
        run(p_stg_s::f_060E3584);
        EXPECT_EQ(addresses(), std::vector<u32>{kFollow}) << int(state);
        EXPECT_EQ(get8(kSlot), 0u);
        // The untouched angle shows that the half turn comes after the parent check.
        EXPECT_EQ(get16(kSlot + 0x5E), 0x1234u);
    }
    log().clear();
    returns(kFollow, 0);
    put_bytes(kSlot, {0x7F, 0, 3});
    run(p_stg_s::f_060E3584);
    EXPECT_EQ(addresses(), std::vector<u32>{kFollow}); // an unknown state draws nothing
    EXPECT_EQ(get8(kSlot), 0x7Fu);
}

} // namespace
} // namespace stg_s_test

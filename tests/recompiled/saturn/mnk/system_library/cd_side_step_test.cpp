#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kStep = 0x06066042;
inline u32 g_step_answer = 0;

class CdSideStep : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        h = handle_at(0);
        put32(kWork + work::kMethods, kStep);
        stand_in(kStep, [](SH2Context& x) {
            g_calls.push_back({kStep, x.r[4], 0, 0, 0});
            x.r[0] = g_step_answer;
            rts(x);
        });
    }
    u32 h = 0;
};

TEST_F(CdSideStep, the_step_takes_and_gives_up_the_cd_side_and_classifies_its_result) {
    const u32 other = handle_at(1);
    struct Case {
        u32 state_before, owner, read_mode, answer;
        u32 result, owner_after, status, state_after;
        size_t steps;
        std::vector<u32> recorded;
    };
    // Where the step runs, its answer becomes the new CD state. Answers 5 to 9 fail with a code
    // that is returned, stored as the status and recorded alike.
    const Case cases[] = {
        {4, other, 0, 1, 4, other, 5, 4, 0, {}}, // already complete
        {0, other, 0, 1, 7, other, 5, 0, 0, {}}, // held by another
        {0, 0, 0, 1, 0, h, 1, 1, 1, {}},         // reading starts
        {0, h, 0, 1, 0, h, 1, 1, 1, {}},
        {0, 0, 0, 4, 0, 0, 1, 4, 1, {}}, // complete without an owner
        {0, h, 0, 4, 0, 0, 1, 4, 1, {}}, // the owner gives it up
        {0, h, 0, 3, 0, h, 5, 3, 1, {}}, // 3 is no failure in read mode 0
        {0, h, 1, 3, u32(-24), h, u32(-24), 3, 1, {u32(-24)}},
        {0, h, 0, 5, u32(-23), h, u32(-23), 5, 1, {u32(-23)}},
        {0, h, 0, 6, u32(-2), h, u32(-2), 6, 1, {u32(-2)}},
        {0, h, 0, 7, u32(-20), h, u32(-20), 7, 1, {u32(-20)}},
        {0, h, 0, 8, u32(-1), h, u32(-1), 8, 1, {u32(-1)}},
        {0, h, 0, 9, u32(-25), h, u32(-25), 9, 1, {u32(-25)}},
        {0, h, 0, 2, 0, h, 1, 2, 1, {}},
        {0, h, 0, u32(-1), 0, h, 1, u32(-1), 1, {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        g_step_answer = c.answer;
        put32(h + handle::kCdState, c.state_before);
        put32(h + handle::kResult, 5);
        put32(h + handle::kOption, c.read_mode);
        put32(kWork + work::kCdSideOwner, c.owner);
        put32(kWork + work::kCdPosition, 0x11);
        put32(kWork + work::kCdPositionB, 0x22);
        EXPECT_EQ(run(f_060638DA, {h}), c.result) << c.answer;
        EXPECT_EQ(get32(kWork + work::kCdSideOwner), c.owner_after) << c.answer;
        EXPECT_EQ(get32(h + handle::kResult), c.status) << c.answer;
        EXPECT_EQ(get32(h + handle::kCdState), c.state_after) << c.answer;
        ASSERT_EQ(g_calls.size(), c.steps) << c.answer;
        if (c.steps) {
            // The step is handed the record at offset 0x0C inside the handle, not the handle
            // itself.
            EXPECT_EQ(g_calls[0].r4, h + 0x0C);
        }
        EXPECT_EQ(g_recorded, c.recorded) << c.answer;
        // The position is cleared only when h held the CD side; completing without an owner leaves
        // 0x11 in place.
        const bool gave_up = c.owner == h && c.answer == 4;
        EXPECT_EQ(get32(kWork + work::kCdPosition), gave_up ? 0u : 0x11u) << c.answer;
    }
}

} // namespace
} // namespace syslib_test

#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

// The CD layer's copy steps and kind routine, answering the case's values.
inline u32 g_room = 0, g_step = 0, g_kind_answer = 0;

class MemorySide : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        h = handle_at(0);
        stand_in(0x06065D92, [](SH2Context& x) {
            g_calls.push_back({0x06065D92, x.r[4], 0, 0, 0});
            x.r[0] = g_room;
            rts(x);
        });
        stand_in(0x0606573A, [](SH2Context& x) {
            g_calls.push_back({0x0606573A, x.r[4], 0, 0, 0});
            x.r[0] = g_step;
            rts(x);
        });
        // Both copy steps answer g_step, so the logged address alone tells which one ran.
        stand_in(0x060656C8, [](SH2Context& x) {
            g_calls.push_back({0x060656C8, x.r[4], 0, 0, 0});
            x.r[0] = g_step;
            rts(x);
        });
        stand_in(0x06065502, [](SH2Context& x) {
            g_calls.push_back({0x06065502, x.r[4], 0, 0, 0});
            x.r[0] = g_kind_answer;
            rts(x);
        });
    }
    u32 h = 0;
};

TEST_F(MemorySide, the_step_holds_the_memory_side_until_the_copy_is_done) {
    const u32 other = handle_at(1);
    struct Case {
        const char* what;
        u32 owner;
        u8 attribute;
        u32 room, step;
        u32 result, owner_after;
        std::vector<u32> calls;
    };
    // Another owner gives 1 and attribute 0x40 gives 6, both without a copy call and with the
    // owner kept. Otherwise the answer of the first call picks the copy step: 0 leads to
    // 0x0606573A, 0x800 to 0x060656C8, whose answer is the result. The owner ends as 0 after the
    // finishing step and as h while copying goes on, even if the side was free.
    const Case cases[] = {
        {"held by another", other, 0, 1, 0, 1, other, {}},
        {"audio", h, 0x40, 1, 0, 6, h, {}},
        {"done, held", h, 0, 0, 6, 6, 0, {0x06065D92, 0x0606573A}},
        {"done, free", 0, 0, 0, 6, 6, 0, {0x06065D92, 0x0606573A}},
        {"going on, free", 0, 0, 0x800, 0, 0, h, {0x06065D92, 0x060656C8}},
        {"going on, held", h, 0, 0x800, 3, 3, h, {0x06065D92, 0x060656C8}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        put32(kWork + work::kMemorySideOwner, c.owner);
        put_bytes(h + handle::kAttribute, {c.attribute});
        g_room = c.room;
        g_step = c.step;
        EXPECT_EQ(run(f_06063972, {h}), c.result) << c.what;
        EXPECT_EQ(get32(kWork + work::kMemorySideOwner), c.owner_after) << c.what;
        EXPECT_EQ(called(), c.calls) << c.what;
        EXPECT_EQ(g_recorded.size(), c.owner == other ? 0u : 1u) << c.what; // the information call's 0
    }
}

TEST_F(MemorySide, a_request_is_finished_once_both_sides_are) {
    struct Case {
        u32 cd_state;
        u8 attribute;
        u32 kind_answer, result;
        size_t kind_calls;
    };
    // The CD state must be 4 before the kind routine is asked. Then an answer of 0 finishes the
    // request, while 2 does so only with attribute 0x40.
    const Case cases[] = {
        {3, 0, 0, 0, 0}, {4, 0, 0, 1, 1}, {4, 0, 2, 0, 1}, {4, 0x40, 2, 1, 1}, {0, 0x40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        put32(h + 0x5C, c.cd_state);
        put_bytes(h + handle::kAttribute, {c.attribute});
        g_kind_answer = c.kind_answer;
        EXPECT_EQ(run(f_06063B4E, {h}), c.result) << c.cd_state << " " << int(c.attribute);
        EXPECT_EQ(g_calls.size(), c.kind_calls);
        EXPECT_EQ(g_recorded, std::vector<u32>{0});
    }
}

} // namespace
} // namespace syslib_test

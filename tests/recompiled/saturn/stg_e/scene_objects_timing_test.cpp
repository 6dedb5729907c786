// The scene objects in the three timing tiers: the tier changes only what is
// charged, never what a frame does, and outside combat every call but a tail
// call is one poll point.
#include "tests/recompiled/saturn/stg_e/scene_objects_fixture.h"

namespace stg_e_test {
namespace {

// Slots are 192 bytes apart from 0x0607DEF8. Object and parent sit in different slots, so writes
// through the parent pointer can't show up in the object's saved longs.
constexpr u32 kObj = 0x0607DEF8 + 230 * 192;
constexpr u32 kParent = 0x0607DEF8 + 30 * 192;
constexpr u32 kRecords = 0x060BF44C + 96 * 10;

struct Handler {
    SH2Fn fn;
    u8 phase;
    // A tail call is still noted in the log but adds no tick, so this count is subtracted when
    // ticks are compared with callees. A row must change if its handler's closing jump does.
    size_t tail_calls; // calls in the frame that are tail calls (no poll)
};
const Handler kHandlers[] = {
    {p_stg_e::f_060E5C16, 0, 0}, {p_stg_e::f_060E5C16, 2, 0}, {p_stg_e::f_060E5FB8, 0, 0},
    {p_stg_e::f_060E5FB8, 4, 1}, {p_stg_e::f_060E624C, 0, 1}, {p_stg_e::f_060E624C, 4, 1},
    {p_stg_e::f_060E64E2, 0, 1}, {p_stg_e::f_060E64E2, 2, 1}, {p_stg_e::f_060E66C4, 0, 1},
    {p_stg_e::f_060E66C4, 2, 0}, {p_stg_e::f_060E6786, 0, 1}, {p_stg_e::f_060E6868, 1, 1},
    {p_stg_e::f_060E6962, 1, 1},
};

// Holds what must match between tiers: the slot's 48 longs and the callee addresses in call order.
// The charge is checked separately.
struct Outcome {
    std::vector<u32> slot, callees;
};

class SceneTimingTest : public SceneTest {
  protected:
    // The recorder drops an answer only while more than one is queued, so a single answer is
    // repeated in later frames. A longer list would run down across the tiers' frames and could
    // make their outcomes differ.
    void SetUp() override {
        SceneTest::SetUp();
        note<0x0601617C>();
        note<0x0601612A>({0x80000001});
        note<0x0605B91E>({0x12345678});
        note<0x06034D68>();
        note<0x0600C1F4>();
        note<0x060328FC>({kParent});
        note<0x0601788A>();
        note<0x060355B8>();
        note<0x06031D96>({0x0123});
        note<0x060044B6>();
        note<0x060120EC>({2});
        note<0x060163C2>();
        note<0x0603153C>();
        note<0x0600DF42>();
        note<0x06032562>();
        note<0x06016E34>();
        note<0x0601706A>();
        note<0x0600FB0C>();
        note<0x0600E89C>();
        note<0x060323E8>({0x0607DEF8 + 240 * 192});
        note<0x06034380>();
        note<0x060344D4>();
        note<0x060566F0>();
        note<0x0600EB0C>();
        note<0x0600F1BC>();
        note<0x0604FD5C>();
        note<0x06032912>();
        note<0x0600F03E>();
        note<0x06017716>({kRecords});
    }
    // Rewrites both slots before the run, since the previous frame may have changed them; without
    // that, two tiers would not start from the same state.
    Outcome frame(const Handler& h) {
        for (u32 i = 0; i < 192; i += 4) {
            put32(kObj + i, 0x01020304 * (i + 1));
            put32(kParent + i, 0);
        }
        put_bytes(kObj, {1, 0, h.phase});
        put_bytes(kObj + 19, {3});
        put32(kObj + 0xBC, kRecords);
        put16(kObj + 122, 1);
        put_bytes(kParent + 19, {99});
        put16(kParent + 126, 2);
        ctx.poll_budget = kBudget;
        // Units left pending by an earlier frame would otherwise count towards this one's charge.
        ostrel_timing::pending_issue_units = 0;
        step(h.fn, kObj);
        Outcome o;
        for (u32 i = 0; i < 192; i += 4)
            o.slot.push_back(get32(kObj + i));
        o.callees = callees();
        return o;
    }
};

TEST_F(SceneTimingTest, tiers_change_the_charge_and_nothing_else) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(testing::Message() << reinterpret_cast<const void*>(h.fn) << " phase " << int(h.phase));
        const Outcome polled = frame(h);
        EXPECT_EQ(size_t(ticks()), polled.callees.size() - h.tail_calls);

        set({.combat = 1});
        const Outcome charged = frame(h);
        // A small charge may still be pending instead of having become a whole tick, so both are
        // added up.
        EXPECT_GT(15 * u32(ticks()) + ostrel_timing::pending_issue_units, 0u);
        EXPECT_EQ(charged.slot, polled.slot);
        EXPECT_EQ(charged.callees, polled.callees);

        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        const Outcome issued = frame(h);
        EXPECT_EQ(issued.slot, polled.slot);
        EXPECT_EQ(issued.callees, polled.callees);
        set({});
    }
}

} // namespace
} // namespace stg_e_test

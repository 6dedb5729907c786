// The disc library's frame: when the load-timing switch takes effect, what
// the routine and its callees see, and that the flags come back on every exit.
#include "runtime/core/control.h"
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

struct Seen {
    u8 combat = 0xFF, fast = 0xFF, timed = 0xFF;
    bool thrown = false;
};
Seen g_seen;
bool g_throw;

// The blocking read, called from deep inside the decoder's nested routines.
void observing_read(SH2Context& ctx) {
    g_seen = {ostrel_timing::combat_active, ostrel_timing::fast_combat, ostrel_cd::timed_access};
    if (g_throw) throw TaskUnwind{0x06004000};
    ctx.r[0] = u32(-9);
    rts(ctx);
}

class DiscFrameTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_seen = {};
        g_throw = false;
        stand_in(library::kReadSectors, observing_read);
        put32(kHandle + handle::kSectorCount, 1);
        set_up_reader(kHandle, 1);
    }
};

TEST_F(DiscFrameTest, load_timing_takes_effect_by_drive_mode_and_cpu) {
    struct Case {
        u8 load_timing;
        u16 mode;
        u8 timed, combat, fast;
        u32 cpu;
        u8 seen_combat, seen_fast, seen_timed;
    };
    const Case cases[] = {
        {1, 0x0606, 0, 0, 1, 0, 1, 0, 1}, // loading: switched
        {1, 0x0601, 0, 0, 1, 0, 1, 0, 1},
        {1, 0x0300, 1, 0, 1, 0, 1, 0, 1}, // a timed access already in force
        {1, 0x0602, 1, 0, 1, 0, 1, 0, 1},
        {1, 0x0602, 0, 1, 1, 0, 1, 1, 0}, // stage play alone does not switch
        {1, 0x0300, 0, 0, 0, 0, 0, 0, 0},
        {0, 0x0606, 1, 0, 1, 0, 0, 1, 1}, // the fast drive never switches
        {1, 0x0606, 0, 0, 1, 1, 0, 1, 0}, // nor does the slave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.load_timing) << " " << std::hex << c.mode << " "
                                        << int(c.timed) << " " << c.cpu);
        set({.combat = c.combat, .fast = c.fast, .load_timing = c.load_timing, .mode = c.mode});
        ostrel_cd::timed_access = c.timed;
        ctx.cpu = c.cpu;
        set_up_reader(kHandle, 1);
        EXPECT_EQ(decode(), u32(-9));
        EXPECT_EQ(g_seen.combat, c.seen_combat);
        EXPECT_EQ(g_seen.fast, c.seen_fast);
        EXPECT_EQ(g_seen.timed, c.seen_timed);
        EXPECT_EQ(ostrel_timing::combat_active, c.combat);
        EXPECT_EQ(ostrel_timing::fast_combat, c.fast);
        EXPECT_EQ(ostrel_cd::timed_access, c.timed);
    }
}

TEST_F(DiscFrameTest, the_flags_come_back_when_an_exception_unwinds) {
    set({.fast = 1, .load_timing = 1, .mode = 0x0601});
    g_throw = true;
    EXPECT_THROW(decode(), TaskUnwind);
    EXPECT_EQ(g_seen.combat, 1);
    EXPECT_EQ(g_seen.timed, 1);
    EXPECT_EQ(ostrel_timing::combat_active, 0);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
    EXPECT_EQ(ostrel_cd::timed_access, 0);
}

TEST_F(DiscFrameTest, charges_only_under_combat_timing) {
    // The fast drive outside combat: no issue units, only the branch polls' ticks.
    set({.load_timing = 0, .mode = 0x0606});
    EXPECT_EQ(decode(), u32(-9));
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    const i32 polls = ticks();
    // The switch charges the blocks as combat does, and the polls count nothing.
    set({.load_timing = 1, .mode = 0x0606});
    ctx.poll_budget = kBudget;
    EXPECT_EQ(decode(), u32(-9));
    EXPECT_GT(units(), u32(polls) * 15);
    EXPECT_EQ(ostrel_timing::combat_active, 0);
}

} // namespace
} // namespace disc_test

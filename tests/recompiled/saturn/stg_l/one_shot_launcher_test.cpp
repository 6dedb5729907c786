// The one-shot launcher: its set-up, the launch at the script's mark with the
// list chosen by progress and the direction of that frame, the flat frames up
// to the end of its script, and its vanishing with the parent.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFollow = 0x06015A52, kStart = 0x0601617C, kStep = 0x0601612A, kLaunch = 0x060321C2,
              kSound = 0x060120EC, kDraw = 0x0600E6E6, kFlat = 0x0600F03E;
// The table holds three list addresses. The launch takes entry 0, 1 or 2 according to the
// progress.
constexpr u32 kScript = 0x060EFA0A, kListTable = 0x060F2EC0;
constexpr u32 kList[3] = {0x060F1000, 0x060F1100, 0x060F1200};

using Follow = Answer<kFollow>;

// Animation steps answered in turn.
struct Steps {
    // The queue is static, so what one test leaves in it is still there for the next. Each test
    // therefore assigns it before running its first frame.
    static std::vector<u32>& values() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kStep, c.r[4], 0, 0, 0, 0});
        // An empty queue answers 0, which is neither a launch mark nor an end, so further frames
        // simply go on.
        c.r[0] = values().empty() ? 0 : values().front();
        if (!values().empty()) values().erase(values().begin());
        rts(c);
    }
};

class OneShotLauncherTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFollow, Follow::fn);
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kStep, Steps::fn);
        stand_in(kLaunch, Answer<kLaunch>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        stand_in(kFlat, Answer<kFlat>::fn);
        reset();
    }
    // Apart from SetUp because the tests with several cases call it before each one, giving every
    // case a new object in phase 0, heading 0x1200 and progress 0. It leaves the queue of steps
    // alone.
    void reset() {
        Follow::value() = 0;
        for (u32 k = 0; k < 3; k++)
            put32(kListTable + 4 * k, kList[k]);
        put_bytes(kObj, {1, 0, 0});
        put16(kObj + 94, 0x1200);
        put32(p_mnk::kGameProgress, 0);
    }
    // One frame: the addresses it called.
    std::vector<u32> frame() {
        log().clear();
        run(p_stg_l::f_060E6006);
        return addresses();
    }
};

TEST_F(OneShotLauncherTest, set_up_fills_the_record_and_the_launch_may_come_in_its_frame) {
    // One answer per frame: the launch mark at once, then an ordinary frame, then the end bit.
    Steps::values() = {0x01, 0, 0xFFFFFF80};
    // Filled beforehand so that the zero expected below proves that the set-up clears this byte.
    put_bytes(kObj + 0x90, {0x20});
    EXPECT_EQ(frame(), (std::vector<u32>{kFollow, kStart, kStep, kLaunch, kSound, kDraw}));
    EXPECT_EQ(get8(kObj), 0x7Fu);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get32(kObj + 108), 0x060F34C0u);
    EXPECT_EQ(get16(kObj + 24), 0x0190u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get16(kObj + 98), 0x0180u);
    EXPECT_EQ(get8(kObj + 0x90), 0u);
    // Only the address, r4 and r5 are pinned here. The other fields are copied from the logged
    // call itself and so match whatever they hold.
    EXPECT_EQ(calls_to(kStart)[0], (Call{kStart, kObj + 16, kScript, calls_to(kStart)[0].r6,
                                         calls_to(kStart)[0].r7, calls_to(kStart)[0].stacked}));
    // The heading has already turned half way round when the launch reads it: 0x1200 + 0x8000 =
    // 0x9200, passed sign-extended as 0xFFFF9200.
    EXPECT_EQ(calls_to(kLaunch)[0], (Call{kLaunch, kObj + 16, kList[0], 0xFFFF9200, 256, 0xFFFF8040}));
    EXPECT_EQ(calls_to(kSound)[0].r4, 79u);
    EXPECT_EQ(calls_to(kDraw)[0].r4, kObj + 16);
    // From the frame after the launch on, the part is drawn through kFlat instead of kDraw.
    EXPECT_EQ(frame(), (std::vector<u32>{kFollow, kStep, kFlat}));
    EXPECT_EQ(get8(kObj), 0x7Fu);
    // The frame that meets the end bit is still drawn, and the kind is cleared in that same frame.
    EXPECT_EQ(frame(), (std::vector<u32>{kFollow, kStep, kFlat}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(calls_to(kFlat)[0].r4, kObj + 16);
    // Three frames make three half turns: 0x1200, 0x9200, 0x1200, 0x9200.
    EXPECT_EQ(get16(kObj + 94), 0x9200u);
}

TEST_F(OneShotLauncherTest, the_launch_takes_the_frame_direction_and_the_list_of_the_progress) {
    struct Case {
        const char* name;
        u32 frames, progress;
        u32 list, direction;
    } const cases[] = {
        {"second frame, progress 0", 2, 0, kList[0], 0x1200},
        {"third frame, progress 16", 3, 16, kList[1], 0xFFFF9200},
        {"fourth frame, progress 47", 4, 47, kList[2], 0x1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put32(p_mnk::kGameProgress, c.progress);
        // A launch mark with the end bit too ends nothing in its own frame.
        Steps::values() = std::vector<u32>(c.frames - 1, 0);
        // With frames = 3 the queue becomes 0, 0, 0xFFFFFF81, so the mark is met in the third
        // frame.
        Steps::values().push_back(0xFFFFFF81);
        // The waiting frames differ only in the first, which also starts the script.
        for (u32 f = 1; f < c.frames; f++)
            EXPECT_EQ(frame(), (f == 1 ? std::vector<u32>{kFollow, kStart, kStep, kDraw}
                                       : std::vector<u32>{kFollow, kStep, kDraw}))
                << f;
        EXPECT_EQ(frame(), (std::vector<u32>{kFollow, kStep, kLaunch, kSound, kDraw}));
        EXPECT_EQ(calls_to(kLaunch)[0].r5, c.list);
        EXPECT_EQ(calls_to(kLaunch)[0].r6, c.direction);
        EXPECT_EQ(get8(kObj), 0x7Fu);
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

TEST_F(OneShotLauncherTest, a_lost_parent_frees_the_part_undrawn_and_unknown_phases_only_turn) {
    struct Case {
        const char* name;
        u8 phase;
        u32 follow;
        std::vector<u32> calls;
        u32 kind, heading;
    } const cases[] = {
        {"parent gone in set-up", 0, 0xFFFFFFFF, {kFollow}, 0, 0x1200},
        {"parent gone while waiting", 1, 0xFFFFFFFF, {kFollow}, 0, 0x1200},
        {"parent gone after the launch", 2, 0xFFFFFFFF, {kFollow}, 0, 0x1200},
        {"phase 3", 3, 0, {kFollow}, 0x7F, 0x9200},
        {"phase 255", 255, 0, {kFollow}, 0x7F, 0x9200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put_bytes(kObj, {0x7F, 0, c.phase});
        Follow::value() = c.follow;
        // A launch mark is ready in the queue, so a part that wrongly went on to step its script
        // would show a launch in the log.
        Steps::values() = {1};
        EXPECT_EQ(frame(), c.calls);
        EXPECT_EQ(get8(kObj), c.kind);
        EXPECT_EQ(get8(kObj + 2), c.phase);
        EXPECT_EQ(get16(kObj + 94), c.heading);
    }
}

} // namespace
} // namespace stg_l_test

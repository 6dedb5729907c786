// Stage 1's set-up: the order of its VDP2 and loading calls, its three
// caption paths, the scenery entries with their handlers and depths, and
// the camera and scroll state it leaves.
#include <algorithm>
#include <utility>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

constexpr u32 kEntryTable = 0x060C970C, kEntrySize = 0x140;
constexpr u32 kModeByte = 0x0608FFB8, kStageState = 0x06090110, kScreenValue = 0x06090138;
constexpr u32 kPlayerFlags = 0x060C5524;

constexpr u32 kCallees[] = {0x06011042, 0x06014E4C, 0x0605EB50, 0x060252AC, 0x06056998, 0x0605F908,
                            0x06061060, 0x0605FA48, 0x0605EFC4, 0x06024EE0, 0x060121FC, 0x06022698,
                            0x0602386C, 0x06011A38, 0x0603A048, 0x0603BF6E, 0x0605E920, 0x0600DDDC,
                            0x0601190A, 0x0606116E, 0x0605E6F0, 0x0605E598, 0x060155A4};

// Logs r0 for 0x06056998 alone, because the value it holds at that call is checked below.
// 0x06024EE0 answers with the entry numbered by r7, as the set-up writes through the returned
// pointer; the other callees answer 0.
template <u32 Address> void recorder(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], Address == 0x06056998 ? c.r[0] : 0});
    c.r[0] = Address == 0x06024EE0 ? kEntryTable + kEntrySize * c.r[7] : 0;
    rts(c);
}

class SetupTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        stand_all(std::make_index_sequence<std::size(kCallees)>{});
        put32(0x060E8698, 0x11);
        put32(0x060E869C, 0x22);
        put32(0x060E86A0, 0x33);
        // A pair of pointers that the set-up copies to 0x060D1D5C and 0x060D1D60, where the last
        // test looks for them.
        put32(0x060EAEF8, 0x060E9100);
        put32(0x060EAEFC, 0x060E9200);
        // Starts with bits that must be gone afterwards: the last test expects 0x0010, so set-up
        // may not simply OR its value in.
        put16(kCcctlImage, 0x0300);
    }
    template <size_t... I> void stand_all(std::index_sequence<I...>) {
        (stand_in(kCallees[I], recorder<kCallees[I]>), ...);
    }
    std::vector<u32> sequence() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    void set_up() {
        // The caption test runs the set-up several times, and its searches for a first call depend
        // on the log holding a single run.
        log().clear();
        run(f_060E0308);
    }
};

// Each row differs in the inputs that choose the calls. In mode 2 with state 0, a nonzero screen
// value adds 0x0603BF6E by itself, while player flag 0x0800 brings 0x06022698 and 0x0603A048
// without 0x06011A38. Mode 14 ends in 0x0602386C instead.
TEST_F(SetupTest, the_caption_path_follows_the_mode_stage_state_and_player_flags) {
    struct Case {
        u32 mode, stage_state, screen, flags;
        std::vector<u32> middle; // the calls between the palette load and the first priority
    } const cases[] = {
        {14, 1, 1, 0x0800, {0x06022698, 0x0602386C}},
        {7, 0, 0, 0, {0x06011A38, 0x06022698, 0x0603A048}},
        {2, 1, 1, 0, {0x06011A38, 0x06022698, 0x0603A048, 0x0603BF6E}},
        {2, 0, 0, 0x0800, {0x06022698, 0x0603A048}},
        {2, 0, 1, 0, {0x0603BF6E}},
        {2, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mode << " " << c.stage_state << " " << c.screen << " " << c.flags);
        put_bytes(kModeByte, {u8(c.mode)});
        put32(kStageState, c.stage_state);
        put32(kScreenValue, c.screen);
        put16(kPlayerFlags, c.flags);
        set_up();
        const std::vector<u32> all = sequence();
        // 0x060121FC is called twice in a run, the second time after the priorities, so the first
        // match is the right start. The range ends at the first of the eight priority calls.
        auto from = std::find(all.begin(), all.end(), 0x060121FCu) + 1;
        auto to = std::find(all.begin(), all.end(), 0x0605E920u);
        EXPECT_EQ(std::vector<u32>(from, to), c.middle);
        // Where 0x06011A38 is called at all, its first argument depends on the screen value: 43
        // for 0 and 128 otherwise.
        for (const Call& call : calls_to(0x06011A38))
            EXPECT_EQ(call.r4, c.screen == 0 ? 43u : 128u);
    }
}

// Runs without setting a mode, state, screen value or flags, and expects no caption calls: the
// first 0x060121FC is followed directly by the priorities. After the second one, 0x06024EE0 and
// 0x0606116E alternate three times, so each entry is opened before the call that follows it.
TEST_F(SetupTest, the_set_up_configures_loads_and_opens_its_entries_in_order) {
    set_up();
    const std::vector<u32> want = {0x06011042, 0x06014E4C, 0x0605EB50, 0x060252AC, 0x06056998, 0x0605F908,
                                   0x06061060, 0x0605FA48, 0x0605EFC4, 0x0605EFC4, 0x0605EFC4, 0x0605EFC4,
                                   0x06024EE0, 0x060121FC, 0x0605E920, 0x0605E920, 0x0605E920, 0x0605E920,
                                   0x0605E920, 0x0605E920, 0x0605E920, 0x0605E920, 0x0600DDDC, 0x0601190A,
                                   0x0601190A, 0x0601190A, 0x060121FC, 0x06024EE0, 0x0606116E, 0x06024EE0,
                                   0x0606116E, 0x06024EE0, 0x0606116E, 0x0605E6F0, 0x0605E598, 0x060155A4};
    EXPECT_EQ(sequence(), want);
    // The four argument registers are compared with themselves; what this checks is r0, which must
    // be 72 at the call.
    EXPECT_EQ(log()[4], (Call{0x06056998, log()[4].r4, log()[4].r5, log()[4].r6, log()[4].r7, 72}));
    // The word lives in the routine's own stack frame and is read after the return. The next check
    // shows that the call was given its address, so it has to be stored before that call.
    EXPECT_EQ(get16(kStack - 36), 0x8000u); // the back-screen colour word
    EXPECT_EQ(log()[6].r6, kStack - 36);
    EXPECT_EQ(calls_to(0x060121FC)[0].r4, 0x060E994Bu);
    EXPECT_EQ(calls_to(0x060121FC)[1].r5, 0x0025A800u);
    EXPECT_EQ(calls_to(0x0601190A)[1].r5, 0x8000u);
    const std::vector<Call> priorities = calls_to(0x0605E920);
    EXPECT_EQ(priorities[4].r4, 0x808u);
    EXPECT_EQ(priorities[4].r5, 4u);
    EXPECT_EQ(get32(0x060D863C + 56), 0x25E6FFFCu);
    EXPECT_EQ(get16(0x060D863C + 40), 0x0101u);
    EXPECT_EQ(get32(0x060D863C + 24), 0x00010000u);
}

// Entries lie 0x140 bytes apart. As 16.16 values the depths are -1024, -896 and -128.
TEST_F(SetupTest, the_scenery_entries_get_their_handlers_depths_and_modes) {
    set_up();
    struct Want {
        u32 handler, z, mode;
    } const want[] = {{0x060E01AA, 0xFC000000, 0}, {0x060E01BA, 0xFC800000, 5}, {0x060E01CA, 0xFF800000, 1}};
    for (u32 n = 0; n < 3; n++) {
        const u32 e = kEntryTable + kEntrySize * n;
        EXPECT_EQ(get32(e + 0xC0), want[n].handler) << n;
        EXPECT_EQ(get8(e + 0xBD), 0x80u) << n;
        EXPECT_EQ(get32(e + 0x20), want[n].z) << n;
        EXPECT_EQ(get16(e + 0xB0), want[n].mode) << n;
    }
    EXPECT_EQ(get32(kEntryTable + 0xE4), 0x060EB400u);
    // The pointer at 0xE4 belongs to the first entry; the second must keep 0.
    EXPECT_EQ(get32(kEntryTable + kEntrySize + 0xE4), 0u);
    // The fourth entry has no handler, which shows that the installing stops after three.
    EXPECT_EQ(get32(kEntryTable + 3 * kEntrySize + 0xC0), 0u);
}

TEST_F(SetupTest, the_stage_starts_from_its_camera_scroll_and_colour_state) {
    // A nonzero start value, so that the zero expected below proves the set-up writes it.
    put32(scroll::kSpeed, 5);
    set_up();
    EXPECT_EQ(get32(0x060D1D5C), 0x060E9100u);
    EXPECT_EQ(get32(0x060D1D60), 0x060E9200u);
    // As 16.16 this is 640, and the two values after it are 256 and 384.
    EXPECT_EQ(get32(scroll::kDistance), 0x02800000u);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u);
    EXPECT_EQ(get32(0x060900F4), 0x01800000u);
    EXPECT_EQ(get32(0x060900F8), 2u);
    EXPECT_EQ(get32(scroll::kSpeed), 0u);
    // The first and third of the three words placed at 0x060E8698 arrive 8 bytes apart, so the
    // block keeps its order.
    EXPECT_EQ(get32(0x060900C8), 0x11u);
    EXPECT_EQ(get32(0x060900D0), 0x33u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
    EXPECT_EQ(get16(kCcctlImage), 0x0010u);
    EXPECT_EQ(get16(kCcrrImage), 15u);
    EXPECT_EQ(get8(0x060D94DC), 0x88u);
}

} // namespace
} // namespace stg_b_test

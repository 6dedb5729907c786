// The carrier's course step: the depth ratio, the stages of each course with
// their thresholds, and the script step and move that every call makes.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kScript = 0x060344D4;
constexpr u32 kApproach = 0x06045120;
constexpr u32 kFollow = 0x06045D3E;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kRatioWord = 0x060D94BC;
constexpr u32 kChangedByte = 0x060D94DC;
// SetUp stores this address at kSlot + 0xA0. The approach test puts 200.0 at offset 32 from here,
// and the target of courses 32 and 1 is derived from that word.
constexpr u32 kEntry = 0x060C970C + 0x140;

class CourseTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kScript>();
        record<kApproach>();
        record<kFollow>();
        record<kMove>();
        put32(kSlot + 0xA0, kEntry);
    }
    // Writes the whole course word and empties the log, so addresses() lists the calls of this one
    // step. Other slot fields carry over from the previous step, and a test has to reset those it
    // checks.
    void step(u16 course) {
        put16(kSlot + 0x70, course);
        log().clear();
        run(p_stg_s::f_060E7084);
    }
    u32 course() const { return get16(kSlot + 0x70); }
};

TEST_F(CourseTest, depth_sets_sprite_ratio_2) {
    struct Case {
        u32 z;
        u32 ratio;
    } const cases[] = {
        {0x0009FD70, 31}, {0xFFF70000, 31}, {0xFFF68000, 30}, {fx(10), 30},    {fx(309), 1},
        {fx(310), 0},     {fx(-310), 0},    {fx(32767), 0},   {0x80000000, 0},
    };
    for (const Case& c : cases) {
        put32(kSlot + 0x3C, c.z);
        // All bits start set, which shows that the low byte is replaced as a whole while the high
        // byte 0x1F survives. The byte below gains bit 0x10 and keeps its others.
        put16(kRatioWord, 0x1FFF);
        put_bytes(kChangedByte, {0x81});
        step(50);
        EXPECT_EQ(get16(kSlot + 0x7A), c.ratio) << std::hex << c.z;
        EXPECT_EQ(get16(kRatioWord), 0x1F00 | c.ratio);
        EXPECT_EQ(get8(kChangedByte), 0x91u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kScript, kMove}));
        EXPECT_EQ(course(), 50u);
    }
}

// The low byte of the course word holds the course in its low digit, and a finished stage adds 16,
// so course 2 runs 2, 18, 34, 50. Height limits are strict: exactly -40 holds stage 0 and exactly
// -117 holds stage 48. Stage 18 moves to 34 and tests the height at once, so at -100 it reaches 50
// in a single call, while at -99 it stops at 34.
TEST_F(CourseTest, stages_wait_approach_and_raise_launches) {
    struct Case {
        const char* name;
        u16 course;
        u32 y;
        u16 script_word;
        u32 arrived;
        u16 next, flags, wait;
        std::vector<u32> calls;
    } const cases[] = {
        {"0: at -40", 0, 0xFFD80000, 0, 0, 0, 0, 0, {kScript, kMove}},
        {"0: above -40", 0, 0xFFD80001, 0, 0, 16, 0, 1, {kScript, kMove}},
        {"16: script busy", 16, 0, 3, 0, 16, 0, 0, {kScript, kMove}},
        {"16: script done", 16, 0, 0, 0, 32, 0, 1, {kScript, kMove}},
        {"32: moving", 32, 0, 0, 0, 32, 0, 0, {kScript, kApproach, kMove}},
        {"32: already there", 32, 0, 0, 0xFFFFFFFF, 48, 0, 0, {kScript, kApproach, kMove}},
        {"48: at -117", 48, 0xFF8B0000, 0, 0, 48, 0, 0, {kScript, kMove}},
        {"48: below", 48, 0xFF8AFFFF, 0, 0, 48, 0x1000, 0, {kScript, kMove}},
        {"1: moving", 1, 0, 0, 0, 1, 0, 0, {kScript, kApproach, kFollow, kMove}},
        {"1: arrived", 1, 0, 0, 1, 17, 0x1000, 0, {kScript, kApproach, kFollow, kMove}},
        {"17", 17, 0, 0, 0, 17, 0, 0, {kScript, kFollow, kMove}},
        {"2: arrived", 2, 0, 0, 1, 18, 0, 0, {kScript, kApproach, kMove}},
        {"18: high", 18, 0xFF9D0000, 0, 0, 34, 0, 0, {kScript, kMove}},
        {"18: straight through", 18, 0xFF9C0000, 0, 0, 50, 0x0800, 0, {kScript, kMove}},
        {"34: dives", 34, 0xFF9CFFFF, 0, 0, 50, 0x0800, 0, {kScript, kMove}},
        {"high byte kept", 0x0720, 0, 0, 1, 0x0730, 0, 0, {kScript, kApproach, kMove}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSlot + 0x38, c.y);
        put16(kSlot + 0x58, c.script_word);
        put16(kSlot + 0x74, 0);
        put16(kSlot + 0x8C, 0);
        put16(kSlot + 0x66, 0x4200);
        returns(kApproach, c.arrived);
        step(c.course);
        EXPECT_EQ(course(), c.next);
        EXPECT_EQ(get16(kSlot + 0x74), c.flags);
        EXPECT_EQ(get16(kSlot + 0x8C), c.wait);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(calls_to(kMove)[0].r4, kSlot);
        // Stage 18 alone rewrites this word; a call that begins in stage 34 leaves it as it was.
        EXPECT_EQ(get16(kSlot + 0x66), (c.course & 0xFF) == 18 ? 0x3F80u : 0x4200u);
    }
}

// The step is the depth shifted right by 6 with its sign dropped: 640 gives 10. The shift rounds
// down, so -63 raw units give -1 and a step of 1, while +63 give 0. Courses 32 and 1 aim 64 below
// the entry's word, 200 - 64 = 136; course 2 aims at -128.
TEST_F(CourseTest, approach_targets_and_steps) {
    put32(kEntry + 32, fx(200));
    struct Case {
        u16 course;
        u32 z, target, step;
    } const cases[] = {
        {32, fx(640), fx(136), fx(10)},
        {1, 0xFFFFFFC1, fx(136), 1}, // -63/65536: away from zero
        {2, 0x0000003F, 0xFF800000, 0},
        {2, 0xC0000000, 0xFF800000, 0x01000000},
    };
    for (const Case& c : cases) {
        put32(kSlot + 0x3C, c.z);
        step(c.course);
        const Call a = calls_to(kApproach)[0];
        EXPECT_EQ(a.r4, kSlot + 0x3C);
        EXPECT_EQ(a.r5, c.target) << c.course;
        EXPECT_EQ(a.r6, c.step) << std::hex << c.z;
    }
}

} // namespace
} // namespace stg_s_test

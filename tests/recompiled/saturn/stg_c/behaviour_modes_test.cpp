// The burst-firing enemy's behaviour modes: the dash's turn at its limit and
// release at rest, the hop's lead-in and landing, the heading patterns, the
// sideways exit and the modes that do nothing.
#include <algorithm>
#include <tuple>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Steps the handler at 0x060E54C8 and checks how the behaviour halfword at +116 drives the slot.
// Bits 8 to 11 select the mode; in mode 0 the next bits select the dash or hop, and 0x80 marks its
// second direction or stage. Tests write that halfword, run frames and read back pattern, speed
// and the wait field, which becomes 1 when a dash or hop ends.
constexpr u32 kLaunch = 0x06044816, kVelocity = 0x06045F14;
constexpr u32 kPattern = kSlot + 20, kVx = kSlot + 64, kBehaviour = kSlot + 116, kWait = kSlot + 140;

class BehaviourModesTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kLaunch, recorder<kLaunch>);
        stand_in(kVelocity, recorder<kVelocity>);
    }
    // Unlike the log in a per-frame test, this one is not cleared here, so calls add up until a
    // test clears it.
    void frame() { run(p_stg_c::f_060E54C8); }
    // A copy of the slot's 192 bytes, compared before and after to prove that a frame changed
    // nothing.
    std::vector<u8> slot() const {
        std::vector<u8> out;
        for (u32 a = kSlot; a < kSlot + 192; a++)
            out.push_back(u8(get8(a)));
        return out;
    }
};

// The speed changes by 0x1999 a frame, so 26 frames give 0x2998A. There 0x80 is set and another 26
// frames bring the speed back to 0, where the dash bits are cleared and the wait becomes 1.
TEST_F(BehaviourModesTest, dash_turns_at_its_limit_and_releases_the_script_at_rest) {
    put16(kBehaviour, 0x0010); // mode 0, dash, rising
    put32(kVx, 0);
    std::vector<u32> patterns;
    for (int f = 1; f <= 52; f++) {
        frame();
        patterns.push_back(get16(kPattern));
        if (f == 26) {
            EXPECT_EQ(get32(kVx), 0x2998Au);
            EXPECT_EQ(get16(kBehaviour), 0x0090u);
        }
        if (f < 52) {
            ASSERT_EQ(get16(kWait), 0u) << f;
        }
    }
    EXPECT_EQ(get32(kVx), 0u);
    EXPECT_EQ(get16(kWait), 1u);
    EXPECT_EQ(get16(kBehaviour), 0x0000u);
    EXPECT_EQ(patterns.back(), 36u);
    EXPECT_EQ(*std::max_element(patterns.begin(), patterns.end()), 38u);

    // Falling from rest: the limit is negative, then back to rest.
    put16(kWait, 0);
    put16(kBehaviour, 0x0090);
    for (int f = 1; f <= 26; f++)
        frame();
    EXPECT_EQ(get32(kVx), 0xFFFD6676u);
    EXPECT_EQ(get16(kPattern), 34u);
    EXPECT_EQ(get16(kBehaviour), 0x0010u);

    // A first step that lands on rest ends at once.
    put16(kWait, 0);
    put16(kBehaviour, 0x1010);
    // This is -0x1999, one step below rest.
    put32(kVx, 0xFFFFE667);
    frame();
    EXPECT_EQ(get32(kVx), 0u);
    EXPECT_EQ(get16(kWait), 1u);
    EXPECT_EQ(get16(kBehaviour), 0x1000u) << "mode and the bits above it kept";
}

// Each lead-in pattern lasts three frames, and the launch comes on the 13th with the counter at
// 16, so the counter is not a plain frame count. The launch result goes to +72 and an eighth of it
// to +76: 0x40008 / 8 = 0x8001.
TEST_F(BehaviourModesTest, hop_lead_in_then_flight_and_landing) {
    for (const auto& [sub, height] : {std::pair{0x20u, 0x200000u}, std::pair{0x30u, 0x400000u}}) {
        SCOPED_TRACE(sub);
        log().clear();
        put16(kBehaviour, sub);
        put16(kSlot + 126, 0);
        answers()[kLaunch] = 0x00040008;
        std::vector<u32> patterns;
        for (int f = 1; f <= 12; f++) {
            frame();
            patterns.push_back(get16(kPattern));
        }
        EXPECT_EQ(patterns, (std::vector<u32>{39, 39, 39, 40, 40, 40, 41, 41, 41, 42, 42, 42}));
        EXPECT_TRUE(log().empty());
        frame();
        EXPECT_EQ(get16(kPattern), 39u);
        EXPECT_EQ(get16(kSlot + 126), 16u);
        ASSERT_EQ(order(), (std::vector<u32>{kLaunch}));
        EXPECT_EQ(log()[0].r4, height);
        EXPECT_EQ(get32(kSlot + 72), 0x00040008u);
        EXPECT_EQ(get32(kSlot + 76), 0x00008001u);
        EXPECT_EQ(get16(kBehaviour), sub | 0x80);
    }

    // In flight y drops by the 0x10 at +76, and the pattern is 43 plus the height's upper half /
    // 32, taken after the speed is added: 0x40 + 1 = 65 gives 45. A height of 0 or less lands,
    // which stops vx and leaves y alone.
    struct Case {
        u32 speed, height, y, pattern, vx, behaviour, wait;
    } const flights[] = {
        {0x00010000, 0x00400000, 0x000FFFF0, 45, 0x1234, 0x00A0, 0}, // 65 / 32 = 2
        {0xFFFF0000, 0xFFF00000, 0x00100000, 43, 0, 0x0000, 1},      // lands below 0
        {0xFFFF0000, 0x00010000, 0x00100000, 43, 0, 0x0000, 1},      // lands on exactly 0
        {0x00000000, 0x00200001, 0x000FFFF0, 44, 0x1234, 0x00A0, 0},
    };
    for (const Case& c : flights) {
        SCOPED_TRACE(testing::Message() << std::hex << c.speed << " " << c.height);
        put16(kBehaviour, 0x00A0);
        put16(kWait, 0);
        put32(kSlot + 72, c.speed);
        put32(kSlot + 84, c.height);
        put32(kSlot + 76, 0x10);
        put32(kSlot + 56, 0x00100000);
        put32(kVx, 0x1234);
        frame();
        EXPECT_EQ(get32(kSlot + 56), c.y);
        EXPECT_EQ(get16(kPattern), c.pattern);
        EXPECT_EQ(get32(kVx), c.vx);
        EXPECT_EQ(get16(kBehaviour), c.behaviour);
        EXPECT_EQ(get16(kWait), c.wait);
    }
}

// A heading step is 0x800, divided toward zero, so 0xF900 (-0x700) gives step 0 and pattern 1,
// while 0xF800 gives -1, which wraps to pattern 32. Modes 0x300 and 0x400 add 16 steps. Modes
// 0x200 and 0x400 also request a velocity for half a turn minus the heading. The low byte 0x55
// must not matter.
TEST_F(BehaviourModesTest, heading_patterns_and_the_mirrored_velocity) {
    struct Case {
        u32 mode;
        u16 heading;
        u32 pattern;
    } const cases[] = {
        {0x100, 0x0000, 1},  {0x300, 0x0000, 17}, {0x200, 0xF900, 1},  {0x400, 0xFF00, 17},
        {0x100, 0xF800, 32}, {0x300, 0xF800, 16}, {0x100, 0x7FFF, 16}, {0x300, 0x0800, 18},
        {0x200, 0x8000, 17}, {0x400, 0x1234, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode << " " << c.heading);
        log().clear();
        put16(kBehaviour, c.mode | 0x55);
        put16(kSlot + 94, c.heading);
        put16(kSlot + 88, 0x8123);
        frame();
        EXPECT_EQ(get16(kPattern), c.pattern);
        if (c.mode == 0x200 || c.mode == 0x400) {
            ASSERT_EQ(order(), (std::vector<u32>{kVelocity}));
            EXPECT_EQ(log()[0].r4, kSlot + 64);
            EXPECT_EQ(log()[0].r5, 0xFFFF8000u - u32(i32(i16(c.heading))));
            EXPECT_EQ(log()[0].r6, 0xFFFF8123u);
        } else {
            EXPECT_TRUE(log().empty());
        }
    }
}

TEST_F(BehaviourModesTest, idle_modes_the_stop_mark_and_the_sideways_exit) {
    for (u32 mode = 0x500; mode <= 0xD00; mode += 0x100)
        for (u32 low : {0x00u, 0x10u, 0xFFu}) {
            put16(kBehaviour, mode | low);
            put32(kVx, 0x5555);
            const std::vector<u8> before = slot();
            frame();
            EXPECT_EQ(slot(), before) << std::hex << mode << " " << low;
        }
    put16(kBehaviour, 0xFFF);
    const std::vector<u8> before = slot();
    frame();
    EXPECT_EQ(slot(), before);

    put16(kBehaviour, 0xE42);
    frame();
    EXPECT_EQ(get16(kPattern), 17u);
    EXPECT_EQ(get32(kVx), 0x5555u);

    // The exit uses the dash's step but a higher limit, 29 * 0x1999 = 0x2E655. Running 40 frames
    // shows that the speed is held there and neither turns back nor ends.
    for (const auto& [falling, limit, pattern] :
         {std::tuple{0x00u, 0x2E655u, 38u}, std::tuple{0x80u, 0xFFFD19ABu, 34u}}) {
        put16(kBehaviour, 0xF00 | falling);
        put32(kVx, 0);
        for (int f = 0; f < 40; f++)
            frame();
        EXPECT_EQ(get32(kVx), limit);
        EXPECT_EQ(get16(kPattern), pattern);
        EXPECT_EQ(get16(kBehaviour), 0xF00u | falling);
        EXPECT_EQ(get16(kWait), 0u);
    }
    put16(kBehaviour, 0xF80);
    put32(kVx, 0x1998); // a step to just below rest still shows the middle pattern
    frame();
    EXPECT_EQ(get16(kPattern), 36u);

    // This low part of mode 0 stops vx but keeps the pattern.
    put16(kBehaviour, 0x0040);
    put32(kVx, 0x5555);
    put16(kPattern, 9);
    frame();
    EXPECT_EQ(get32(kVx), 0u);
    EXPECT_EQ(get16(kPattern), 9u);
}

} // namespace
} // namespace stg_c_test

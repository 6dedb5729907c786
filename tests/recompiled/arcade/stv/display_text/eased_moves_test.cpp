// Eased moves: the half length stored at the start and the frame's speed on
// the curve from the end speed to the peak and back, in space and in the
// plane.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kTarget = 0x06074000;
constexpr u32 kPeak = 0x40000, kEnd = 0x4000;

class EasedMoves : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put3(kRecord + lr::kX, 0, 0, 0x5000);
        put3(kRecord + lr::kVelocityX, 0x77, 0x77, 0x77);
    }
    u32 half_length(SH2Fn fn, u32 tx, u32 ty = 0) {
        put3(kTarget, tx, ty, 0x5000);
        ctx.r[5] = kTarget;
        call_on(fn, kRecord);
        return get16(kRecord + lr::kHalfLength);
    }
    u32 velocity(SH2Fn fn, u32 peak, u32 end) {
        ctx.r[5] = kTarget;
        ctx.r[6] = peak;
        ctx.r[7] = end;
        call_on(fn, kRecord);
        return ctx.r[0];
    }
};

TEST_F(EasedMoves, the_half_length_is_at_least_16) {
    struct Case {
        u32 tx, half;
    };
    const Case cases[] = {{0, 16}, {0xFFFF8000, 16}, {0x000A0000, 16}, {0x00C80000, 100}, {0x00C90000, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(half_length(f_06014C24, c.tx), c.half) << std::hex << c.tx;
        EXPECT_EQ(half_length(f_06014C52, 0, c.tx), c.half) << std::hex << c.tx << " plane";
    }
}

TEST_F(EasedMoves, the_speed_follows_the_distance_covered) {
    struct Case {
        const char* what;
        u32 start, now;
        u32 peak, end;
        u32 r0, speed;
    };
    // speed = 0 stands for a cleared velocity; else the expected x velocity is
    // the difference over (distance / speed) frames.
    const Case cases[] = {
        {"start 10: already near the peak", 10, 10, kPeak, kEnd, 10, 0x29800},
        {"start 200: the end speed", 200, 200, kPeak, kEnd, 200, kEnd},
        {"half-way: the peak", 200, 100, kPeak, kEnd, 100, kPeak},
        {"start 201: kept at twice the half", 201, 201, kPeak, kEnd, 200, kEnd},
        {"farther than twice the half", 200, 300, kPeak, kEnd, 200, kEnd},
        {"no speeds", 200, 150, 0, 0, 0, 0},
        {"no end speed at the start", 200, 200, kPeak, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        half_length(f_06014C24, c.start << 16);
        put3(kTarget, c.now << 16, 0, 0x5000);
        EXPECT_EQ(velocity(f_06014C80, c.peak, c.end), c.r0) << c.what;
        if (c.speed == 0) {
            EXPECT_EQ(get32(kRecord + lr::kVelocityX), 0u) << c.what;
            EXPECT_EQ(get32(kRecord + lr::kVelocityZ), 0u) << c.what;
            continue;
        }
        const u32 frames = fx_div(c.r0 << 16, c.speed);
        EXPECT_EQ(get32(kRecord + lr::kVelocityX), fx_div(c.now << 16, frames)) << c.what;
        EXPECT_EQ(get32(kRecord + lr::kVelocityY), 0u) << c.what;
    }
}

TEST_F(EasedMoves, the_last_part_of_a_move_is_the_exact_difference) {
    // Under one unit away: the distance is 0, the speed the end speed, and the
    // velocity the exact remaining difference.
    EXPECT_EQ(half_length(f_06014C24, 0x8000, 0x4000), 16u);
    put3(kTarget, 0x8000, 0x4000, 0x5123);
    EXPECT_EQ(velocity(f_06014C80, kPeak, kEnd), 0u);
    EXPECT_EQ(get3(kRecord + lr::kVelocityX), (std::array<u32, 3>{0x8000, 0x4000, 0x123}));
    // Half a unit on the negative side is a whole unit away.
    put3(kTarget, 0, 0xFFFF8000, 0x5000);
    EXPECT_EQ(velocity(f_06014C80, kPeak, kEnd), 1u);
}

TEST_F(EasedMoves, the_plane_forms_leave_z_alone) {
    put32(kRecord + lr::kZ, 0x7FFF0000);
    half_length(f_06014C52, 0x00C80000);
    EXPECT_EQ(get16(kRecord + lr::kHalfLength), 100u);
    put3(kTarget, 0x00640000, 0, 0x12340000);
    EXPECT_EQ(velocity(f_06014DA0, kPeak, kEnd), 100u);
    EXPECT_EQ(get32(kRecord + lr::kVelocityX), fx_div(0x00640000, fx_div(100 << 16, kPeak)));
    EXPECT_EQ(get32(kRecord + lr::kVelocityZ), 0x77u);
    EXPECT_EQ(velocity(f_06014DA0, 0, 0), 0u);
    EXPECT_EQ(get32(kRecord + lr::kVelocityX), 0u);
    EXPECT_EQ(get32(kRecord + lr::kVelocityZ), 0x77u);
}

} // namespace
} // namespace stv_test

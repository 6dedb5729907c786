// Large enemy E's manoeuvres: the bank pose by x velocity, the wobble rules,
// the steering ends, the swing sequence, and the depth change's start, roll
// steps, y velocity and end.
#include "tests/recompiled/arcade/stv/large_enemies_de/enemy_e_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Drives one routine, f_06038CC0, a frame at a time on a single enemy slot, and checks the slot's
// fields after each call. The word at offset 116 selects what the frame does: its low bits name a
// manoeuvre and its high bits request or mark a swing or a depth change. Offset 20 holds the
// pattern shown, 60 the depth, 64 and 68 the x and y velocities, and 140 is set to 1 when a
// manoeuvre ends. Callees either compute a real result or return answers queued by the test, so
// each queued answer must match a call in that frame.
constexpr u32 kSlot = 0x0607B9C0 + 0xC0 * 40;
constexpr u32 kScriptStep = 0x06030D30, kRandom = 0x06058176, kStepTowards = 0x0602E8B2,
              kDirection = 0x060423E0, kNearest = 0x06027C96, kClose = 0x06044C2C, kLimit = 0x06027B34,
              kToFixed = 0x06057B4C, kLongTowards = 0x060415EC, kRemainder = 0x060531F4;
constexpr u32 kBankTable = 0x06068318;

// Clamps to plus or minus r5. The bound must not be negative, or std::clamp has no defined result.
void limit_stand_in(SH2Context& ctx) {
    const i32 v = i32(ctx.r[4]), b = i32(ctx.r[5]);
    ctx.r[0] = u32(std::clamp(v, -b, b));
    rts(ctx);
}
void to_fixed_stand_in(SH2Context& ctx) {
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}
// Takes the dividend in r1 and the divisor in r0, and the remainder has the dividend's sign. The
// divisor must not be 0.
void remainder_stand_in(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class Manoeuvres : public EnemyETest {
  protected:
    void SetUp() override {
        EnemyETest::SetUp();
        record<kScriptStep>();
        record<kRandom>();
        record<kStepTowards>();
        record<kDirection>();
        record<kNearest>();
        record<kClose>();
        record<kLongTowards>();
        stand_in(kLimit, limit_stand_in);
        stand_in(kToFixed, to_fixed_stand_in);
        stand_in(kRemainder, remainder_stand_in);
        // Each of the 15 entries holds its own index plus 0x100, so the pattern a frame writes
        // tells which entry was read.
        for (u32 k = 0; k < 15; k++)
            put16(kBankTable + 2 * k, 0x100 + k);
        put8(kSlot, 0xEE);
    }
    // Runs one frame. The call log is cleared first, so calls_to sees this frame only, and macl
    // gets a known value because the routine must hand it back unchanged along with the saved
    // registers.
    void call() {
        g_calls.clear();
        ctx.r[4] = kSlot;
        ctx.macl = 0x31;
        mark_saved();
        run(f_06038CC0);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x31u);
    }
    u32 w(u32 o) const { return get16(kSlot + o); }
    i32 sw(u32 o) const { return i32(i16(get16(kSlot + o))); }
};

TEST_F(Manoeuvres, bank_pose_follows_the_limited_x_velocity) {
    // The entry is 7 plus the velocity, limited to 2.0 either way, divided by 0x4924 and truncated
    // towards zero. So -0x4923 still gives the middle entry 7, -0x4924 gives 6, and 0x20000
    // reaches the last entry, 14. The limit serves the lookup only; the stored velocity keeps its
    // full value.
    const std::pair<i32, u32> cases[] = {{0, 7},        {-0x4923, 7},  {-0x4924, 6},  {0x20000, 14},
                                         {0x90000, 14}, {-0x20000, 0}, {-0x90000, 0}, {0x9249, 9}};
    for (auto [v, entry] : cases) {
        put16(kSlot + 116, 0);
        put16(kSlot + 20, 5);
        put32(kSlot + 64, u32(v));
        call();
        EXPECT_EQ(w(20), 0x100 + entry) << v;
        EXPECT_EQ(get32(kSlot + 64), u32(v));
    }
}

TEST_F(Manoeuvres, wobble_shrinks_grows_or_keeps_the_x_velocity) {
    struct Case {
        i32 v;
        u32 r;
        i32 want;
    };
    // A change is a 32nd of the velocity, by a shift that keeps the sign: 0x30000 loses 0x1800,
    // and -0x10000 grows to -0x10800. A draw of 12 grows the velocity unless it is already large,
    // 3 shrinks it, and 9 leaves 0x10000 alone but still grows 0x8000.
    const Case cases[] = {
        {0x30000, 12, 0x30000 - (0x30000 >> 5)}, {0x20000, 12, 0x20000 + (0x20000 >> 5)},
        {0x20000, 3, 0x20000 - (0x20000 >> 5)},  {0x10000, 9, 0x10000},
        {0x8000, 9, 0x8000 + (0x8000 >> 5)},     {-0x10000, 12, -0x10000 + (-0x10000 >> 5)},
    };
    for (const Case& c : cases) {
        put16(kSlot + 116, 20);
        put16(kSlot + 20, 40);
        put32(kSlot + 64, u32(c.v));
        // The extra 0x30 shows that only the draw's low four bits decide.
        answer(kRandom, {c.r | 0x30});
        call();
        EXPECT_EQ(i32(get32(kSlot + 64)), c.want) << c.v << " " << c.r;
        g_answers.clear();
    }
}

TEST_F(Manoeuvres, steering_ends_when_lined_up_with_the_nearest_ship) {
    const u32 ship = 0x0607B9C0 + 0xC0 * 14;
    for (u32 kind : {20u, 33u}) {
        put16(kSlot + 116, 0x4200 | kind);
        put16(kSlot + 140, 0);
        put16(kSlot + 20, 20);
        put16(kSlot + 88, 0x80);
        answer(kNearest, {ship});
        answer(kClose, {0x11});
        answer(kStepTowards, {0x12340});
        call();
        EXPECT_EQ(get32(kSlot + 8), ship);
        EXPECT_EQ(w(140), 1u);
        EXPECT_EQ(w(126), 1u);
        // Manoeuvre 20 replaces the whole word, while 33 changes only the low seven bits and keeps
        // the 0x4200 above them. It also stores the low half of the stepped value, 0x2340 of
        // 0x12340.
        if (kind == 20) {
            EXPECT_EQ(w(116), 127u);
        } else {
            EXPECT_EQ(w(116) & 0x4200, 0x4200u);
            EXPECT_EQ(w(116) & 127, 127u);
            EXPECT_EQ(w(94), 0x2340u);
            EXPECT_EQ(calls_to(kClose).at(0).r5, ship + 52);
            EXPECT_EQ(calls_to(kClose).at(0).r6, 0x00300000u);
        }
        g_answers.clear();
    }
}

TEST_F(Manoeuvres, swing_from_33_runs_32_frames_and_reports_its_end) {
    put16(kSlot + 116, 0x200);
    put16(kSlot + 20, 33);
    put16(kSlot + 122, 0);
    put16(kSlot + 88, 4);
    put32(kSlot + 64, 0);
    std::vector<u32> patterns;
    // The counter is the starting pattern less one, with 32 wrapping to 0, and the pattern shown
    // is the counter plus 2. Starting from 33 therefore shows 2 to 33. Counters 0 to 16 add 100 to
    // the x velocity and 17 to 31 take 100 away, which leaves 200.
    for (int k = 0; k < 32; k++) {
        call();
        patterns.push_back(w(20));
    }
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(patterns[k], k + 2);
    EXPECT_EQ(i32(get32(kSlot + 64)), (17 - 15) * 100);
    EXPECT_EQ(w(116), 0u);
    EXPECT_EQ(w(140), 1u);
    EXPECT_EQ(w(122), 0u);

    // From 20 the counter starts at 19: 13 frames, each past the turn.
    put16(kSlot + 116, 0x200);
    put16(kSlot + 20, 20);
    put32(kSlot + 64, 0);
    int frames = 0;
    // The bound of 40 frames keeps a swing that fails to end from hanging the test.
    do {
        call();
        frames++;
    } while (w(116) != 0 && frames < 40);
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(i32(get32(kSlot + 64)), -13 * 100);
}

TEST_F(Manoeuvres, depth_change_start_by_request) {
    struct Case {
        const char* what;
        u32 manoeuvre, pattern, z;
        u32 goal, halfway;
        i32 phase;
        u32 after;
    };
    // Bits 12 and 13 choose the goal: depth 0, 256.0, or the parameter at offset 114 as a whole
    // number, here 32.0. Halfway is the mean truncated towards zero, so -3 and 0 give -1. The
    // phase is the sign of goal minus depth, or 2 when bit 7 is set and the depth is already
    // there. The request bits give way to 0x4000, and patterns 42 and 49 add 0x0400.
    const Case cases[] = {
        {"to 0", 0x1000, 33, u32(-3), 0, u32(-1), 1, 0x4000},
        {"to 256", 0x2000, 33, 0x00800000, 0x01000000, 0x00C00000, 1, 0x4000},
        {"parameter", 0x3000, 49, 0x00100000, 0x00200000, 0x00180000, 1, 0x4400},
        {"at goal", 0x1000, 33, 0, 0, 0, 0, 0x4000},
        {"wide at goal", 0x1080, 33, 0, 0, 0, 2, 0x4080},
        {"reversed", 0x1000, 42, 0x20000, 0, 0x10000, -1, 0x4400},
        {"57 not reversed", 0x1000, 57, 0x20000, 0, 0x10000, -1, 0x4000},
    };
    for (const Case& c : cases) {
        put16(kSlot + 116, c.manoeuvre);
        put16(kSlot + 20, c.pattern);
        put32(kSlot + 60, c.z);
        put16(kSlot + 114, 0x20);
        put32(kSlot + 68, 0x1234);
        call();
        EXPECT_EQ(get32(kSlot + 76), c.goal) << c.what;
        EXPECT_EQ(get32(kSlot + 84), c.halfway) << c.what;
        EXPECT_EQ(sw(92), c.phase) << c.what;
        EXPECT_EQ(w(116), c.after) << c.what;
        // The old y velocity is kept at offset 80, and the first frame only prepares the change:
        // the depth itself does not move yet.
        EXPECT_EQ(get32(kSlot + 80), 0x1234u) << c.what;
        EXPECT_EQ(get32(kSlot + 60), c.z) << c.what;
        EXPECT_TRUE(calls_to(kLongTowards).empty());
    }
}

TEST_F(Manoeuvres, depth_change_request_waits_below_pattern_33) {
    put16(kSlot + 116, 0x1000);
    put16(kSlot + 20, 20);
    put32(kSlot + 64, 0);
    call();
    EXPECT_EQ(w(116), 0x1000u);
    // The normal bank pose still runs while the request waits; x velocity 0 gives entry 7.
    EXPECT_EQ(w(20), 0x107u);
}

TEST_F(Manoeuvres, depth_change_running_rolls_sets_y_and_ends) {
    // y velocity from the pattern and the speed, with and without the limit.
    struct YCase {
        u32 speed, pattern, orientation;
        i32 y;
    };
    // The y velocity is (41 - pattern) * 0x2C00, so 33 gives +8 steps, 41 gives 0 and 49 would
    // give -8. From speed 0xB0 on it is limited to 0x13000, and orientation 0xFF turns the sign.
    const YCase ys[] = {{0xAF, 33, 0, 8 * 0x2C00},
                        {0xB0, 33, 0, 0x13000},
                        {0xB0, 49, 0, -0x13000},
                        {0xAF, 41, 0, 0},
                        {0xAF, 33, 0xFF, -8 * 0x2C00}};
    for (const YCase& c : ys) {
        put16(kSlot + 116, 0x4000);
        put16(kSlot + 20, c.pattern);
        put16(kSlot + 88, c.speed);
        put16(kSlot + 126, c.orientation);
        put16(kSlot + 124, 0); // becomes 1: no roll step
        put16(kSlot + 92, 1);
        answer(kLongTowards, {0});
        call();
        EXPECT_EQ(i32(get32(kSlot + 68)), c.y) << c.speed << " " << c.pattern;
        EXPECT_EQ(w(20), c.pattern);
        g_answers.clear();
    }
    // A roll step every third frame; 33 stepped down wraps to 64.
    put16(kSlot + 116, 0x4000);
    put16(kSlot + 20, 33);
    put16(kSlot + 126, 0);
    put16(kSlot + 124, 2);
    put16(kSlot + 92, -1 & 0xFFFF);
    put32(kSlot + 60, 0x100000);
    put32(kSlot + 84, 0x000000); // halfway below z: D < 0, d = -1
    put32(kSlot + 76, 0);
    put16(kSlot + 94, 0);
    put32(kSlot + 80, 0);
    answer(kLongTowards, {0});
    call();
    EXPECT_EQ(w(124), 3u);
    EXPECT_EQ(w(20), 64u);
    // The end: at the goal on pattern 49 with a phase set.
    put16(kSlot + 20, 49);
    // At the end 0x4000, 0x0400 and 0x0080 are cleared and 0x0040 stays. An answer of -1 means
    // that the goal was already reached; the frame then leaves the roll counter and the y velocity
    // as they were.
    put16(kSlot + 116, 0x44C0);
    answer(kLongTowards, {u32(-1)});
    put32(kSlot + 68, 0x777);
    call();
    EXPECT_EQ(w(116), 0x00C0u & 0xBB7F);
    EXPECT_EQ(w(140), 1u);
    EXPECT_EQ(w(124), 3u);
    EXPECT_EQ(get32(kSlot + 68), 0x777u);
}

} // namespace
} // namespace stv_test

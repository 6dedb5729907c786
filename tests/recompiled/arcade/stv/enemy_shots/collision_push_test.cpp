// The collision pushes: shared by weight and by the heavier object. The
// direction routine answers from a list; the vector builder writes the
// direction and length it was given, so the tests read them back.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

inline std::vector<u32> g_directions;
inline size_t g_direction_at = 0;

void direction(SH2Context& c) {
    log_call(callee::kDirectionOf, c);
    const size_t n = g_direction_at++;
    c.r[0] = exts8(n < g_directions.size() ? g_directions[n] : 0);
    rts(c);
}
void square_root(SH2Context& c) {
    log_call(callee::kSquareRoot, c);
    c.r[0] = i32(c.r[4]) <= 0 ? 0 : u32(std::sqrt(double(c.r[4]) / 65536.0) * 65536.0);
    rts(c);
}
void vector_from(SH2Context& c) {
    log_call(callee::kVectorFrom, c);
    put32(c.r[4], c.r[5] & 0xFF);
    put32(c.r[4] + 4, c.r[6]);
    rts(c);
}
void safe_divide(SH2Context& c) {
    log_call(rq::kRuntimeDivide, c);
    if (c.r[0] == 0) {
        put32(p_stv::kRuntimeErrorWord, 0x44E);
    } else {
        c.r[0] = u32(i32(c.r[1]) / i32(c.r[0]));
    }
    rts(c);
}

class PushTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        g_directions.clear();
        g_direction_at = 0;
        stand_in(callee::kDirectionOf, direction);
        stand_in(callee::kSquareRoot, square_root);
        stand_in(callee::kVectorFrom, vector_from);
        stand_in(rq::kRuntimeDivide, safe_divide);
        for (u32 i = 0; i < 64; i++)
            put32(kImpactSpeeds + 4 * i, (i + 1) << 16);
        put32(kObject + slot::kSteps + 8, 0x777);
        put32(kObject + slot::kExtra + 8, 0x888);
    }
    void bodies(u16 wa, u16 wb, u32 vxa, u32 vya, u32 vxb, u32 vyb) {
        put16(kObject + slot::kScale, wa);
        put16(kObjectB + slot::kScale, wb);
        put_vec(kObject + slot::kVelocity, vxa, vya, 0);
        put_vec(kObjectB + slot::kVelocity, vxb, vyb, 0);
        put_vec(kObject + slot::kX, 0, 0, 0);
        put_vec(kObjectB + slot::kX, fx(1), 0, 0);
    }
    u32 push_dir(u32 o) { return get32(o + slot::kExtra); }
    u32 push_len(u32 o) { return get32(o + slot::kExtra + 4); }
};

TEST_F(PushTest, shared_by_weight) {
    struct Case {
        const char* what;
        u16 wa, wb;
        u32 vxa, vya, vxb, vyb;
        u32 d, heading;
        u32 dir_a, len_a, len_b;
        u32 steps[4];
    } cases[] = {
        // At rest: the impact speeds 2.0 + 3.0, split 2:1; A straight away.
        {"at rest",
         0x200,
         0x400,
         0,
         0,
         0,
         0,
         0x10,
         0x30,
         0x90,
         0x35555,
         0x1AAAA,
         {0x48, 0x1AAAA, 0x10, 0x1AAAA}},
        // Running into B a quarter turn less 32: A bounces. Speeds 5.0 and
        // 1.0 against impact speeds 2.0: 7.0 split evenly.
        {"bounce",
         0x200,
         0x200,
         fx(3),
         fx(4),
         0,
         fx(1),
         0x10,
         0x30,
         0x70,
         0x38000,
         0x38000,
         {0x70, 0x38000, 0x10, 0x38000}},
        {"a quarter turn off",
         0x200,
         0x200,
         fx(3),
         fx(4),
         0,
         fx(1),
         0x10,
         0xD0,
         0x90,
         0x38000,
         0x38000,
         {0x90, 0x38000, 0x10, 0x38000}},
        {"half a turn off",
         0x200,
         0x200,
         fx(3),
         fx(4),
         0,
         fx(1),
         0x10,
         0x90,
         0x90,
         0x38000,
         0x38000,
         {0x90, 0x38000, 0x10, 0x38000}},
        // Words 0 and 0x8000: weights 1 and 1, impact entry 0, classes 1 and 63.
        {"extreme words",
         0,
         0x8000,
         0,
         0,
         0,
         0,
         0x10,
         0,
         0x90,
         0x10000,
         0x10000,
         {0x90 / 63, 0x10000 / 63, 0x10, 0x10000}},
        // Weights summing past 32767: the divisor 57344 is -8192 as a word, so
        // 114.0 x 28672 / -8192 pushes each toward the other.
        {"heavy pair",
         0x7000,
         0x7000,
         0,
         0,
         0,
         0,
         0x10,
         0,
         0x90,
         u32(-0x18F0000),
         u32(-0x18F0000),
         {0x90 / 56, 0x18F0000 / 56, 0, 0x18F0000 / 56}},
    };
    for (const Case& c : cases) {
        SetUp();
        bodies(c.wa, c.wb, c.vxa, c.vya, c.vxb, c.vyb);
        g_directions = {c.d, c.heading};
        call(f_06026704, kObject, kObjectB);
        EXPECT_EQ(push_dir(kObject), c.dir_a) << c.what;
        EXPECT_EQ(push_len(kObject), c.len_a) << c.what;
        EXPECT_EQ(push_dir(kObjectB), c.d) << c.what;
        EXPECT_EQ(push_len(kObjectB), c.len_b) << c.what;
        const u32 at[4] = {kObject + slot::kSteps, kObject + slot::kSteps + 4, kObjectB + slot::kSteps,
                           kObjectB + slot::kSteps + 4};
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get32(at[k]), c.steps[k] == 0 ? 1 : c.steps[k]) << c.what << " " << k;
        EXPECT_EQ(get32(kObject + slot::kSteps + 8), 0x777u);
        EXPECT_EQ(get32(kObject + slot::kExtra + 8), 0x888u);
        EXPECT_EQ(count(callee::kDirectionOf), 2);
    }
}

TEST_F(PushTest, by_the_heavier_object) {
    struct Case {
        const char* what;
        u16 wa, wb;
        u32 d_ab, d_ba, h_a, h_b;
        u32 dir_a, len_a, dir_b, len_b;
    } cases[] = {
        // A at 3.0 heading 0x30, B at 1.0 heading 0x50 (directions from A to B 0x40, back 0xC0).
        {"B heavier, B heading toward A", 300, 400, 0x40, 0xC0, 0x30, 0xB0, 0xC0, fx(3) + 1024, 0xB0, fx(1)},
        // eB = 0x70: B not heading; eA = 0x10: A mirrored to 0x40 + 0x10 + 0x80.
        {"B heavier, only A heading", 200, 300, 0x40, 0xC0, 0x30, 0x50, 0xD0, fx(3) + 1024, 0x50, fx(1)},
        {"A heavier, A heading toward B", 300, 200, 0x40, 0xC0, 0x30, 0x50, 0x30, fx(3), 0x40, fx(3) + 1024},
        {"equal, A not heading", 5, 5, 0x40, 0xC0, 0xC0, 0x50, 0xC0, fx(3), 0x40, fx(1)},
        {"equal, A heading", 5, 5, 0x40, 0xC0, 0x30, 0x50, 0xD0, fx(2), 0x40, fx(2)},
        {"equal words of 0x8000 and more", 0x9000, 0x9000, 0x40, 0xC0, 0x00, 0x50, 0x00, fx(3), 0x40, fx(1)},
        {"0x8000 counts heavier", 0x8000, 0x7FFF, 0x40, 0xC0, 0x30, 0x50, 0x30, fx(3), 0x40, fx(3) + 1024},
    };
    for (const Case& c : cases) {
        SetUp();
        bodies(c.wa, c.wb, 0, fx(3), 0, fx(1));
        g_directions = {c.d_ab, c.d_ba, c.h_a, c.h_b};
        call(f_0602691A, kObject, kObjectB);
        EXPECT_EQ(push_dir(kObject), c.dir_a) << c.what;
        EXPECT_EQ(push_len(kObject), c.len_a) << c.what;
        EXPECT_EQ(push_dir(kObjectB), c.dir_b) << c.what;
        EXPECT_EQ(push_len(kObjectB), c.len_b) << c.what;
        EXPECT_EQ(get32(kObject + slot::kSteps + 8), 0x777u);
    }
}

TEST_F(PushTest, heavier_push_passes_the_positions_on_the_stack) {
    bodies(0, 7, 0, 0, 0, 0);
    put_vec(kObject + slot::kX, fx(1), fx(2), fx(9));
    put_vec(kObjectB + slot::kX, fx(4), fx(6), fx(-9));
    put32(p_stv::kRuntimeErrorWord, 0);
    call(f_0602691A, kObject, kObjectB);
    ASSERT_GE(g_calls.size(), 3u);
    // The division by the lighter weight 0, then B minus A and A minus B.
    EXPECT_EQ(g_calls[0].address, rq::kRuntimeDivide);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
    EXPECT_EQ(g_calls[1].r4, fx(3));
    EXPECT_EQ(g_calls[1].r5, fx(4));
    EXPECT_EQ(g_calls[2].r4, fx(-3));
    EXPECT_EQ(g_calls[2].r5, fx(-4));
    EXPECT_EQ(push_len(kObject), 0u); // both at rest, no bonus
}

} // namespace
} // namespace stv_test

// The segmented beam: its pieces and head, the widened table words, the
// body's count and fractions, the depth term its free-standing pieces find on
// the stack, and what a used-up pool or a refused piece does.
#include <bit>
#include <cmath>
#include <cstring>

#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kOwner = 0x06070800;
constexpr u32 kS = 0x06072000;
constexpr u32 kE = 0x06072010;
constexpr u32 kLayout = 0x06072100;
constexpr u32 kCamZ = fx(1000.0);

// One call of a piece or head routine as the stand-ins saw it.
struct Piece {
    u32 fn, rec;
    std::array<u32, 3> from, to;
    u32 arg;  // r7
    u32 term; // the free-standing piece's long at entry - 56, the joined piece's half-width
    bool operator==(const Piece&) const = default;
};
inline std::vector<Piece> g_pieces;
inline std::vector<u32> g_piece_results; // r0 of each piece call in turn; rec + 18 when run out
// The address written and the distance asked for, one pair for each call of step_stand_in.
inline std::vector<std::pair<u32, u32>> g_steps;

std::array<u32, 3> point_at(u32 p) {
    return {ld32(p), ld32(p + 4), ld32(p + 8)};
}
template <u32 Fn> void piece_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    // A joined piece has its half-width pushed as a fifth argument. A free-standing one is passed
    // none, and what it finds 56 bytes below its entry is whatever the last calls saved there.
    const u32 term = Fn == 0x0600F94C ? ld32(r[15]) : ld32(r[15] - 56);
    g_pieces.push_back({Fn, r[4], point_at(r[5]), point_at(r[6]), r[7], term});
    const size_t n = g_pieces.size() - 1;
    // The result stands for the piece's far edge, which the beam hands to the next piece as r7. A
    // result of 0 is a refusal.
    ctx.r[0] = n < g_piece_results.size() ? g_piece_results[n] : r[4] + 18;
    rts(ctx);
}
void head_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    // r5 points at corners of 12 bytes each: the first and the fourth are kept whole, and of the
    // second only x, in term.
    g_pieces.push_back({0x0600FCCE, r[4], point_at(r[5]), point_at(r[5] + 36), 0, point_at(r[5] + 12)[0]});
    rts(ctx);
}

u64 double_at(u32 a) {
    return u64(ld32(a)) << 32 | ld32(a + 4);
}
void put_double(u32 a, double v) {
    // The high word goes at the lower address, as the SH-2's big-endian order has it.
    const u64 bits = std::bit_cast<u64>(v);
    st32(a, u32(bits >> 32));
    st32(a + 4, u32(bits));
}
// The run time's conversions and product, with the stack use the game's
// routines have: the saves below their arguments are what later calls read.
template <bool Signed> void to_double_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    // The value comes in r0 and the address for the result on the stack. The routine itself drops
    // that address, hence the 4 added to r15.
    const u32 area = ld32(r[15]);
    st32(r[15] - 4, r[1]);
    st32(r[15] - 8, r[2]);
    // The signed conversion saves one register more than the unsigned one, so the two leave
    // different longs behind.
    if (Signed) st32(r[15] - 12, r[3]);
    put_double(area, Signed ? double(i32(r[0])) : double(r[0]));
    r[0] = ld32(area);
    r[15] += 4;
    rts(ctx);
}
void multiply_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    // The order of the saves matters: it decides which register's value a later piece finds at its
    // entry - 56.
    const u32 saves[] = {r[0], r[1], r[4], r[5], r[6], r[7], r[2], r[3], r[8], r[9],
                         r[10], r[11], r[12], r[13], r[14], ctx.macl, ctx.mach};
    for (u32 k = 0; k < 17; k++)
        st32(r[15] - 4 - 4 * k, saves[k]);
    // From r15 up lie the result's address and the two factors, 4 + 8 + 8 = 20 bytes, all dropped
    // on return.
    const double x = std::bit_cast<double>(double_at(r[15] + 4)), y = std::bit_cast<double>(double_at(r[15] + 12));
    put_double(ld32(r[15]), x * y);
    r[15] += 20;
    rts(ctx);
}
void to_int_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    for (u32 k = 1; k <= 5; k++)
        st32(r[15] - 4 * k, r[k]);
    const double x = std::bit_cast<double>(double_at(r[15]));
    // Going through i64 keeps the low 32 bits of a product too big for i32: 0x8000 * 65536.0 is
    // 2147483648.0 and becomes 0x80000000, where a direct conversion to i32 would be undefined.
    r[0] = u32(u64(i64(std::trunc(x))));
    r[15] += 8;
    rts(ctx);
}
// C at distance r7 from A toward B.
void step_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_steps.push_back({r[6], r[7]});
    const auto a = point_at(r[4]), b = point_at(r[5]);
    double len = 0;
    // The squares are summed as doubles because 16.16 differences squared would overflow an
    // integer of 32 bits.
    for (u32 k = 0; k < 3; k++)
        len += std::pow(double(i32(b[k] - a[k])), 2);
    len = std::sqrt(len);
    for (u32 k = 0; k < 3; k++)
        st32(r[6] + 4 * k, a[k] + u32(i32(std::trunc(double(i32(b[k] - a[k])) * double(i32(r[7])) / len))));
    rts(ctx);
}
// P moved toward T by the 16.16 fraction r6.
void move_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    for (u32 k = 0; k < 12; k += 4) {
        const u32 p = ld32(r[4] + k), t = ld32(r[5] + k);
        // For example x = 16.0 moved toward 30.0 by 0x4000, a quarter, becomes 19.5.
        st32(r[4] + k, p + u32((i64(i32(t - p)) * i32(r[6])) >> 16));
    }
    rts(ctx);
}
void divide_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    // The divisor is in r0 and the dividend in r1. On a zero divisor r0 stays 0, so the caller
    // sees a quotient of 0, and the error word is set.
    if (r[0] == 0) {
        st32(p_stv::kRuntimeErrorWord, 0x44E);
        r[1] = p_stv::kRuntimeErrorWord;
    } else {
        r[0] = r[1] = u32(i32(r[1]) / i32(r[0]));
    }
    rts(ctx);
}

class SegmentedBeam : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_pieces.clear();
        g_piece_results.clear();
        g_steps.clear();
        stand_in(0x0600F594, piece_stand_in<0x0600F594>);
        stand_in(0x0600F94C, piece_stand_in<0x0600F94C>);
        stand_in(0x0600FCCE, head_stand_in);
        stand_in(rq::kIntToDouble, to_double_stand_in<true>);
        stand_in(rq::kUnsignedToDouble, to_double_stand_in<false>);
        stand_in(rq::kDoubleMultiply, multiply_stand_in);
        stand_in(rq::kDoubleToInt, to_int_stand_in);
        stand_in(rq::kStepToward, step_stand_in);
        stand_in(rq::kMoveToward, move_stand_in);
        stand_in(rq::kRuntimeDivide, divide_stand_in);
        camera(0, 0, kCamZ);
        put16(kOwner + rq::sprite::kDrawMode, 0x0606);
        put16(kOwner + rq::sprite::kColour, 0x0808);
        put16(kOwner + rq::sprite::kStartOffsetX, u32(-2));
        put16(kOwner + rq::sprite::kStartOffsetY, 3);
        // S offset by (-2, 3) gives A = (10, 20, 500); E = (10 + d, 20, 500).
        put32(kS, fx(12.0));
        put32(kS + 4, fx(17.0));
        put32(kS + 8, fx(500.0));
    }
    void ends(u32 d, u32 sz = fx(500.0), u32 ez = fx(500.0)) {
        put32(kS + 8, sz);
        // A's x is 10.0, so with equal depths d is exactly the beam's length.
        put32(kE, fx(10.0) + d);
        put32(kE + 4, fx(20.0));
        put32(kE + 8, ez);
    }
    // Words 0-8: patterns 0x11, 0x33, 0x66; lengths and widths as given.
    void layout(u32 first_length, u32 first_width, u32 body_length, u32 body_width = 6) {
        // Three groups of pattern, length and width, for the first piece, the body and the head in
        // that order.
        put_words(kLayout, {0x11, u16(first_length), u16(first_width), 0x33, u16(body_length), u16(body_width), 0x66,
                            10, 14});
    }
    void beam() {
        ctx.r[4] = kOwner;
        ctx.r[5] = kS;
        ctx.r[6] = kE;
        ctx.r[7] = kLayout;
        mark_saved();
        run(p_stv::f_060104B4);
        expect_saved();
    }
    static u32 record(u32 n) { return rq::kPartPool + rq::sprite::kSize * n; }
    static u32 pool() { return get16(rq::kPartPoolCount); }
    static constexpr std::array<u32, 3> kA{fx(10.0), fx(20.0), fx(500.0)};
};

TEST_F(SegmentedBeam, a_short_beam_is_one_piece_and_the_head) {
    // The length of 5.0 is within the first piece's 8, so that piece runs to B. Its width of 5 is
    // halved in whole units to 2, hence the half-width of 2.0.
    ends(fx(5.0));
    layout(8, 5, 4);
    beam();
    const std::array<u32, 3> b{fx(15.0), fx(20.0), fx(500.0)};
    ASSERT_EQ(g_pieces.size(), 2u);
    // The double product just before the call leaves 65536.0's high word at entry - 56.
    EXPECT_EQ(g_pieces[0], (Piece{0x0600F594, record(0), kA, b, fx(2.0), 0x40F00000}));
    // The head's corners c0 and c2 around B, 7.0 wide each way and 5.0 high.
    const std::array<u32, 3> c0{fx(8.0), fx(15.0), fx(500.0)}, c3{fx(8.0), fx(25.0), fx(500.0)};
    // B is (15.0, 20.0) and the head's words 10 and 14 halve to 5 and 7, so the left edge is at
    // 8.0 and the second corner's x at 22.0.
    EXPECT_EQ(g_pieces[1], (Piece{0x0600FCCE, record(1), c0, c3, 0, fx(22.0)}));
    EXPECT_EQ(pool(), 2u);
    const u32 patterns[] = {0x11, 0x66};
    for (u32 n = 0; n < 2; n++) {
        EXPECT_EQ(get16(record(n) + rq::sprite::kPattern), patterns[n]);
        EXPECT_EQ(get16(record(n) + rq::sprite::kDrawMode), 0x0606u);
        EXPECT_EQ(get16(record(n) + rq::sprite::kColour), 0x0808u);
    }
}

TEST_F(SegmentedBeam, the_body_is_divided_into_n_plus_one_pieces) {
    struct Case {
        u32 body_length, n;
        std::vector<u32> fractions;
        bool divided_by_zero;
    };
    // After a first piece of 6.0 there is 14.0 left, and n is 14 divided by the body length, cut
    // to a whole number: 3 for 4, 2 for 5, and 0 for 15. A length of 0 sets the error word and
    // also counts as 0, so one body piece is still drawn.
    const Case cases[] = {
        {4, 3, {0x4000, 0x8000, 0xC000}, false},
        {5, 2, {0x5555, 0xAAAA}, false},
        {15, 0, {}, false},
        {0, 0, {}, true},
    };
    for (const Case& c : cases) {
        put16(rq::kPartPoolCount, 0);
        put32(p_stv::kRuntimeErrorWord, 0);
        g_pieces.clear();
        g_divide_args.clear();
        g_steps.clear();
        ends(fx(20.0));
        layout(6, 5, c.body_length, 9);
        beam();
        const std::array<u32, 3> p1{fx(16.0), fx(20.0), fx(500.0)}, b{fx(30.0), fx(20.0), fx(500.0)};
        // Exactly one step of 6.0 is taken, and the address pins P1's place in the routine's stack
        // frame.
        EXPECT_EQ(g_steps, (std::vector<std::pair<u32, u32>>{{kStack - 32 - 108 + 24, fx(6.0)}}));
        ASSERT_EQ(g_pieces.size(), c.n + 3) << c.body_length;
        EXPECT_EQ(g_pieces[0], (Piece{0x0600F594, record(0), kA, p1, fx(2.0), 0x40F00000}));
        for (u32 k = 0; k <= c.n; k++) {
            const Piece& p = g_pieces[1 + k];
            EXPECT_EQ(p.rec, record(1 + k));
            EXPECT_EQ(p.from, p1) << "every body piece starts at P1";
            // Piece k ends at (k + 1) / (n + 1) of the way from P1 to B. The last piece ends at B
            // itself, not at a computed point, so no rounding can leave a gap before the head.
            const u32 t = k < c.n ? c.fractions[k] : 0x10000;
            const std::array<u32, 3> q{fx(16.0) + u32((i64(fx(14.0)) * t) >> 16), fx(20.0), fx(500.0)};
            EXPECT_EQ(p.to, k < c.n ? q : b) << c.body_length << " " << k;
            if (k == 0) {
                EXPECT_EQ(p.fn, 0x0600F594u);
                EXPECT_EQ(p.arg, fx(4.0));
                EXPECT_EQ(p.term, c.n + 1) << "N + 1 left on the stack by the width's product";
            } else {
                EXPECT_EQ(p.fn, 0x0600F94Cu);
                EXPECT_EQ(p.arg, record(k) + 18) << "joined to the previous piece's edge";
                EXPECT_EQ(p.term, fx(4.0)) << "the half-width pushed";
            }
            EXPECT_EQ(get16(record(1 + k) + rq::sprite::kPattern), 0x33u);
        }
        std::vector<std::pair<u32, u32>> want_divides;
        // The divide gets plain whole numbers and returns their ratio in 16.16: 1 and 4 give
        // 0x4000. The last piece needs no divide, so there are n.
        for (u32 k = 0; k < c.n; k++)
            want_divides.push_back({k + 1, c.n + 1});
        EXPECT_EQ(g_divide_args, want_divides);
        EXPECT_EQ(g_pieces.back().fn, 0x0600FCCEu);
        // One first piece, n + 1 body pieces and the head.
        EXPECT_EQ(pool(), c.n + 3);
        EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), c.divided_by_zero ? 0x44Eu : 0u);
    }
}

TEST_F(SegmentedBeam, a_refused_piece_makes_the_next_free_standing) {
    ends(fx(20.0));
    layout(6, 5, 4);
    // The third call, the second body piece, is refused. The fourth then has no edge to join and
    // starts free-standing at P1, and the fifth joins the fourth again.
    g_piece_results = {record(0) + 18, record(1) + 18, 0, record(3) + 18, record(4) + 18};
    beam();
    ASSERT_EQ(g_pieces.size(), 6u);
    const u32 fns[] = {0x0600F594, 0x0600F594, 0x0600F94C, 0x0600F594, 0x0600F94C, 0x0600FCCE};
    for (u32 n = 0; n < 6; n++)
        EXPECT_EQ(g_pieces[n].fn, fns[n]) << n;
    EXPECT_EQ(g_pieces[3].from, (std::array<u32, 3>{fx(16.0), fx(20.0), fx(500.0)}));
    EXPECT_EQ(g_pieces[4].arg, record(3) + 18);
}

TEST_F(SegmentedBeam, a_used_up_pool_stops_the_beam_where_it_is) {
    struct Case {
        u32 free, pieces;
    };
    // This beam needs six records: 1 + 4 + 1. With 5 free, all the pieces are made and only the
    // head is missing.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{5, 5}}) {
        put16(rq::kPartPoolCount, 128 - c.free);
        g_pieces.clear();
        ends(fx(20.0));
        layout(6, 5, 4);
        ctx.r[0] = 0x0BADC0DE;
        beam();
        EXPECT_EQ(g_pieces.size(), c.pieces) << c.free;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(pool(), 128u);
    }
    // g_steps is not cleared between cases, so the two steps are those of the cases with 3 and 5
    // free.
    EXPECT_TRUE(g_steps.size() == 2) << "with no first record nothing else happens";
}

TEST_F(SegmentedBeam, ends_behind_the_camera_are_brought_in_front) {
    struct Case {
        u32 sz, ez, az, bz;
    };
    // An end past the camera's z, even by the smallest fraction, moves to 1.0 in front of it; an
    // end exactly at the camera's z stays.
    const Case cases[] = {
        {kCamZ + 1, kCamZ, kCamZ - fx(1.0), kCamZ},
        {kCamZ, kCamZ + fx(50.0), kCamZ, kCamZ - fx(1.0)},
    };
    for (const Case& c : cases) {
        g_pieces.clear();
        put16(rq::kPartPoolCount, 0);
        ends(fx(3.0), c.sz, c.ez);
        layout(8, 5, 4);
        beam();
        ASSERT_EQ(g_pieces.size(), 2u);
        EXPECT_EQ(g_pieces[0].from[2], c.az);
        EXPECT_EQ(g_pieces[0].to[2], c.bz);
    }
}

TEST_F(SegmentedBeam, table_words_widen_to_16_16) {
    struct Case {
        u32 first_width, half_width;
        u32 first_length;
        bool one_piece;
    };
    // The width is halved before it is widened, so 1 becomes 0 and not 0.5, and 0xFFFF becomes
    // 0x7FFF and stays positive.
    const Case cases[] = {
        {1, 0, 8, true},
        {0xFFFF, 0x7FFF0000, 8, true},
        {4, fx(2.0), 0x8000, false}, // 0x80000000 is below any distance; the body's count is negative
    };
    for (const Case& c : cases) {
        g_pieces.clear();
        g_steps.clear();
        put16(rq::kPartPoolCount, 0);
        ends(fx(5.0));
        layout(c.first_length, c.first_width, 4);
        beam();
        EXPECT_EQ(g_pieces[0].arg, c.half_width) << c.first_width;
        EXPECT_EQ(g_steps.empty(), c.one_piece) << c.first_length;
        EXPECT_EQ(g_pieces.size(), 2u) << "a piece and the head";
    }
}

TEST_F(SegmentedBeam, a_first_length_of_0_starts_the_body_at_a) {
    // The step of 0 writes nothing; P1 is A then, not what the stack held.
    stand_in(rq::kStepToward, [](SH2Context& ctx) { rts(ctx); });
    // Fills the stack below the beam's entry, so a P1 that was never set would read 0x5A5A5A5A.
    for (u32 a = kStack - 200; a < kStack; a += 4)
        put32(a, 0x5A5A5A5A);
    ends(fx(20.0));
    // A body length of 100 is more than the 20.0 left, so the body is a single piece and three
    // calls are expected.
    layout(0, 5, 100);
    beam();
    ASSERT_EQ(g_pieces.size(), 3u);
    EXPECT_EQ(g_pieces[0].to, kA);
    EXPECT_EQ(g_pieces[1].from, kA);
}

} // namespace
} // namespace stv_test

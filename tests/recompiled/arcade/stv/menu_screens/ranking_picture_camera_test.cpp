// The ranking screen's picture camera: its flight states and the NBG1 zoom and
// scroll it writes.
#include <bit>
#include <cstring>

#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCam = 0x0608DE90;
constexpr u32 kScrollBlock = 0x060D0A9C;
constexpr u32 kPointA = 0x060612A8;

struct Call {
    u32 target, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline i32 g_distance = 100;

void log_call(u32 target, const SH2Context& ctx) {
    g_calls.push_back({target, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
}
void prepare_stand_in(SH2Context& ctx) {
    log_call(0x06014C24, ctx);
    rts(ctx);
}
// Sets a recognisable velocity, which the leaving states must throw away.
void eased_stand_in(SH2Context& ctx) {
    log_call(0x06014C80, ctx);
    st32(ctx.r[4] + 48, 0x30000);
    st32(ctx.r[4] + 52, 0x20000);
    st32(ctx.r[4] + 56, 0x10000);
    ctx.r[0] = u32(g_distance);
    rts(ctx);
}
void logged(SH2Context& ctx, u32 target) {
    log_call(target, ctx);
    rts(ctx);
}
void fill_stand_in(SH2Context& ctx) {
    logged(ctx, 0x0601101E);
}
void transfer_stand_in(SH2Context& ctx) {
    logged(ctx, 0x06011482);
}
void open_stand_in(SH2Context& ctx) {
    logged(ctx, 0x06059470);
}
void close_stand_in(SH2Context& ctx) {
    logged(ctx, 0x06059484);
}
void set_scroll_stand_in(SH2Context& ctx) {
    log_call(0x060594C8, ctx);
    st32(kScrollBlock + 16, ctx.r[4]);
    st32(kScrollBlock + 20, ctx.r[5]);
    rts(ctx);
}
void divide_stand_in(SH2Context& ctx) {
    // 16.16 quotient, widened to 64 bits so that the scaled dividend cannot overflow: 0x10000 /
    // 0x20000 gives 0x8000. r5 must not be zero.
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * 65536) / i32(ctx.r[5]));
    rts(ctx);
}
void multiply_stand_in(SH2Context& ctx) {
    // The product needs 64 bits before the shift: 0xB00000 times 0x20000 overflows 32 bits, yet
    // gives 0x1600000 afterwards.
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
double double_at(u32 a) {
    // The high word sits at the lower address. store_double() must keep the same order.
    return std::bit_cast<double>(u64(ld32(a)) << 32 | ld32(a + 4));
}
void store_double(u32 a, double d) {
    const u64 v = std::bit_cast<u64>(d);
    st32(a, u32(v >> 32));
    st32(a + 4, u32(v));
}
void to_double_stand_in(SH2Context& ctx) {
    // The result's address comes off the stack and the value is in r0, converted as unsigned.
    store_double(pop(ctx), double(ctx.r[0]));
    rts(ctx);
}
void double_multiply_stand_in(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    store_double(ld32(sp), double_at(sp + 4) * double_at(sp + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int_stand_in(SH2Context& ctx) {
    // The cast cuts towards zero, and the 8-byte operand is popped here.
    ctx.r[0] = u32(i32(double_at(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}

class PictureCamera : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        g_distance = 100;
        stand_in(0x06014C24, prepare_stand_in);
        stand_in(0x06014C80, eased_stand_in);
        stand_in(0x0601101E, fill_stand_in);
        stand_in(0x06011482, transfer_stand_in);
        stand_in(0x06059470, open_stand_in);
        stand_in(0x06059484, close_stand_in);
        stand_in(0x060594C8, set_scroll_stand_in);
        stand_in(0x06057B38, divide_stand_in);
        stand_in(0x06057B24, multiply_stand_in);
        stand_in(0x06053E5C, to_double_stand_in);
        stand_in(0x06053CEC, double_multiply_stand_in);
        stand_in(0x06053B68, to_int_stand_in);
        // Width and height used to centre the zoom. Half of them, 176 and 112, are the 0xB00000
        // and 0x700000 that the scroll cases subtract at zoom 1.
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
    }
    void place(u32 state, u32 timer, u32 x, u32 y, u32 z) {
        put16(kCam + 6, state);
        put16(kCam + 84, timer);
        put32(kCam + 36, x);
        put32(kCam + 40, y);
        put32(kCam + 44, z);
        // Velocity is cleared so that one table row cannot move the camera of the next. States
        // that make no easing call would otherwise carry it on.
        for (u32 o : {48u, 52u, 56u})
            put32(kCam + o, 0);
    }
    void step() {
        // Clearing here makes g_calls describe a single step, which the exact list comparisons
        // rely on.
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kCam;
        run(f_0600B928);
        expect_saved();
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const Call& c : g_calls)
            t.push_back(c.target);
        return t;
    }
};

TEST_F(PictureCamera, zoom_and_scroll_follow_the_distance) {
    // The zoom is z / 256 and the scroll is the position less half the screen times the zoom. For
    // z = 0x2000000 the zoom is 2, so x becomes 80 - 176 * 2 = -272, held as a wrapped u32.
    struct Case {
        u32 z, zoom, scroll_x, scroll_y;
    } cases[] = {
        {0x1000000, 0x10000, 0x500000u - 0xB00000, 0x300000u - 0x700000},
        {0x2000000, 0x20000, 0x500000u - 0x1600000, 0x300000u - 0xE00000},
        {0x800000, 0x8000, 0x500000u - 0x580000, 0x300000u - 0x380000},
        // The fraction bits below 1/256 are dropped from the zoom.
        {0x1000180, 0x10000, 0x500000u - 0xB00000, 0x300000u - 0x700000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // State 6 makes no flight call and stays in state 6, so only the zoom and scroll part acts
        // on the record.
        place(6, 0, 0x500000, 0x300000, c.z);
        step();
        EXPECT_EQ(get32(kScrollBlock + 24), c.zoom);
        EXPECT_EQ(get32(kScrollBlock + 28), c.zoom);
        EXPECT_EQ(get32(kScrollBlock + 16), c.scroll_x);
        EXPECT_EQ(get32(kScrollBlock + 20), c.scroll_y);
        EXPECT_EQ(get16(kCam + 6), 6u);
        EXPECT_EQ(targets(), (std::vector<u32>{0x06059470, 0x060594C8, 0x06059484}));
        EXPECT_EQ(g_calls[0].r4, 8u);
        EXPECT_EQ(g_calls[1].r6, 0u);
    }
}

TEST_F(PictureCamera, states_step_the_flight) {
    struct Case {
        const char* name;
        u32 state, timer;
        i32 distance;
        u32 y;
        u32 next_state, next_timer;
        u32 velocity_y; // after the call, as the common step used it
        std::vector<u32> calls;
    } cases[] = {
        {"fast move goes on", 1, 0, 4, 0x100000, 1, 0, 0x20000, {0x06014C80}},
        {"fast move arrives", 1, 0, 3, 0x100000, 2, 10, 0, {0x06014C80}},
        {"rest counts down", 2, 5, 0, 0x100000, 2, 4, 0, {}},
        {"rest ends, move to B prepared", 2, 1, 0, 0x100000, 2, 0, 0, {0x06014C24}},
        {"slow move arrives", 2, 0, 1, 0x100000, 3, 60, 0, {0x06014C80}},
        {"rise starts at once", 3, 1, 0, 0x100000, 3, 0, 0xFFFF0000, {}},
        {"rise stops at the limit", 3, 0, 0, 0x40000, 4, 60, 0, {}},
        {"rise goes on above the limit", 3, 0, 0, 0x40001, 3, 0, 0, {}},
        {"last rest from zero wraps", 4, 0, 0, 0x100000, 4, 0xFFFF, 0, {}},
        {"homes on A for ever", 5, 0, 0, 0x100000, 5, 0, 0x20000, {0x06014C80}},
    };
    // The height at which state 3 stops rising. The rows with y at 0x40000 and 0x40001 sit on
    // either side of the comparison.
    put32(0x060612C4, 0x40000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.state, c.timer, 0, c.y, 0x1000000);
        g_distance = c.distance;
        step();
        EXPECT_EQ(get16(kCam + 6), c.next_state);
        EXPECT_EQ(get16(kCam + 84), c.next_timer);
        EXPECT_EQ(get32(kCam + 52), c.velocity_y);
        // The sum wraps on purpose for upward motion: 0x100000 + 0xFFFF0000 is 0xF0000, one unit
        // less.
        EXPECT_EQ(get32(kCam + 40), c.y + c.velocity_y);
        std::vector<u32> want = c.calls;
        for (u32 t : {0x06059470u, 0x060594C8u, 0x06059484u})
            want.push_back(t);
        EXPECT_EQ(targets(), want);
    }
}

TEST_F(PictureCamera, start_places_the_camera_and_heads_for_a) {
    // Three 16.16 values as high and low words: x = 1, y = 2, z = 256. They replace the 9s that
    // place() puts in the record.
    put_words(0x0606129C, {0x0001, 0x0000, 0x0002, 0x0000, 0x0100, 0x0000});
    place(0, 0, 9, 9, 9);
    g_distance = 50;
    step();
    // An assertion, because the lines below index into g_calls.
    ASSERT_EQ(targets(), (std::vector<u32>{0x06014C24, 0x06014C80, 0x06059470, 0x060594C8, 0x06059484}));
    // r6 and r7 are compared with themselves, so this call is checked only for its target, r4 and
    // r5.
    EXPECT_EQ(g_calls[0], (Call{0x06014C24, kCam, kPointA, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1], (Call{0x06014C80, kCam, kPointA, 0x100000, 0x8000}));
    EXPECT_EQ(get16(kCam + 6), 1u);
    EXPECT_EQ(get32(kCam + 36), 0x10000u + 0x30000);
    EXPECT_EQ(get32(kCam + 40), 0x20000u + 0x20000);
    EXPECT_EQ(get32(kCam + 44), 0x1000000u + 0x10000);
}

TEST_F(PictureCamera, last_rest_clears_the_top_rows_and_copies_the_picture) {
    put32(0x0608DBC0, 1);
    // Language 1 picks the second word, 0x22, which must arrive as r4 of the copy call.
    put_words(0x06061678, {0x0011, 0x0022});
    // A timer of 1 runs out in this step, so the clearing, the copy and the change to state 5
    // happen together.
    place(4, 1, 0, 0, 0x1000000);
    step();
    ASSERT_EQ(targets(),
              (std::vector<u32>{0x0601101E, 0x06011482, 0x06014C24, 0x06059470, 0x060594C8, 0x06059484}));
    EXPECT_EQ(g_calls[0], (Call{0x0601101E, kTextCells, 0xCA00, 44, 6}));
    EXPECT_EQ(g_calls[1], (Call{0x06011482, 0x22, 0, 0x1E000, 0x300}));
    EXPECT_EQ(g_calls[2].r5, kPointA);
    EXPECT_EQ(get16(kCam + 6), 5u);
}

} // namespace
} // namespace stv_test

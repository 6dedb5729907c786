// Stage 4's background planes and its additive NBG2 layer: which screens are
// closed, what the new layer is opened from, the fields written into it, the
// streaming object, and the colour-calculation image.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kClose = 0x06024256, kOpen = 0x06024EE0, kSpawn = 0x06007C38, kPriority = 0x0605E920;
constexpr u32 kEntry = 0x060A0140; // a linked_entry_table entry
constexpr u32 kStream = 0x0607DEF8 + 330 * 192;
constexpr u32 kCourse = 0x060D1D64;
constexpr u32 kCcctl = 0x060D949C + 12, kChanged = 0x060D94DC;

u32& open_answer() {
    static u32 a;
    return a;
}
u32& spawn_answer() {
    static u32 a;
    return a;
}
void open(SH2Context& c) {
    log().push_back({kOpen, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = open_answer();
    rts(c);
}
void spawn(SH2Context& c) {
    log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = spawn_answer();
    rts(c);
}

class LayersTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        open_answer() = kEntry;
        spawn_answer() = kStream;
        stand_in(kClose, recorder<kClose>);
        stand_in(kOpen, open);
        stand_in(kSpawn, spawn);
        stand_in(kPriority, recorder<kPriority>);
        mark_fields();
    }
    // Marks in every field a placement may write, to show the ones it leaves.
    void mark_fields() {
        put32(kEntry + 0xC0, 0xDEADBEEF);
        put8(kEntry + 0xBD, 0x11);
        put16(kEntry + 0xB2, 0x7777);
        put32(kEntry + 32, 0x12345678);
        put16(kEntry + 0xB0, 0x9999);
        put16(kStream + 24, 0x5555);
        put32(kStream + 44, 0x66666666);
    }
};

struct Plane {
    const char* name;
    SH2Fn fn;
    std::vector<u32> closed;
    u32 configuration, description, script;
    u32 handler, control, name_offset, course_start, choice;
    u32 item; // 0: no streaming object
};

const Plane kPlanes[] = {
    {"first course plane",
     p_stg_c::f_060E0C94,
     {},
     0x060E73EC,
     0x060E9A7C,
     0x060E95E8,
     0x060E0630,
     0x80,
     0x2000,
     0x0D000000,
     1,
     8},
    {"second course plane",
     p_stg_c::f_060E0CE8,
     {8},
     0x060E7478,
     0x060E9C68,
     0x060E9384,
     0x060E0630,
     0x80,
     0x3000,
     0x0A000000,
     1,
     9},
    {"third course plane",
     p_stg_c::f_060E0DBC,
     {4},
     0x060E73EC,
     0x060E9B20,
     0x060E9274,
     0x060E0630,
     0x80,
     0x4000,
     0x07000000,
     1,
     0},
    {"fourth course plane",
     p_stg_c::f_060E0DFE,
     {8},
     0x060E7478,
     0x060E9D0C,
     0x060E9164,
     0x060E0630,
     0x80,
     0x5000,
     0x04000000,
     1,
     0},
    {"end plane after NBG0 and NBG2",
     p_stg_c::f_060E0F62,
     {4, 16},
     0x060E761C,
     0x060E9934,
     0x060E8C38,
     0x060E07DE,
     0x80,
     0,
     0,
     0,
     0},
};

TEST_F(LayersTest, planes_close_open_and_fill_their_layer) {
    for (const Plane& p : kPlanes) {
        SCOPED_TRACE(p.name);
        log().clear();
        mark_fields();
        put32(kCourse, 0x11800000);
        run(p.fn);
        std::vector<Call> expected;
        for (u32 id : p.closed)
            expected.push_back({kClose, id, 0, 0, 0, 0});
        expected.push_back({kOpen, p.configuration, p.description, p.script, 0xFFFFFFFF, 0});
        if (p.item != 0) expected.push_back({kSpawn, 0x06027264, 320, 64, 0, 0});
        ASSERT_EQ(log().size(), expected.size());
        for (size_t i = 0; i < expected.size(); i++) {
            const Call& got = log()[i];
            EXPECT_EQ(got.address, expected[i].address) << i;
            EXPECT_EQ(got.r4, expected[i].r4) << i;
            if (got.address == kClose) continue;
            EXPECT_EQ(got.r5, expected[i].r5) << i;
            EXPECT_EQ(got.r6, expected[i].r6) << i;
            if (got.address == kOpen) {
                EXPECT_EQ(got.r7, expected[i].r7) << i;
            }
        }
        EXPECT_EQ(get32(kEntry + 0xC0), p.handler);
        EXPECT_EQ(get8(kEntry + 0xBD), p.control);
        EXPECT_EQ(get16(kEntry + 0xB2), p.name_offset);
        EXPECT_EQ(get32(kEntry + 32), p.course_start - 0x11800000);
        EXPECT_EQ(get16(kEntry + 0xB0), p.choice);
        EXPECT_EQ(get16(kStream + 24), p.item != 0 ? p.item : 0x5555);
        EXPECT_EQ(get32(kStream + 44), p.item != 0 ? 0x200 : 0x66666666);
    }
}

TEST_F(LayersTest, course_positions_are_the_start_minus_the_distance_travelled) {
    struct Case {
        SH2Fn fn;
        u32 distance, position;
    } const cases[] = {
        {p_stg_c::f_060E0C94, 0x0D000000, 0},          {p_stg_c::f_060E0C94, 0x11800000, 0xFB800000},
        {p_stg_c::f_060E0DFE, 0x11800000, 0xF2800000}, {p_stg_c::f_060E0D42, 0x00000001, 0xFFFFFFFF},
        {p_stg_c::f_060E0F62, 0x80000000, 0x80000000}, // wraps, as the SH-2's subtraction does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.distance);
        put32(kCourse, c.distance);
        run(c.fn);
        EXPECT_EQ(get32(kEntry + 32), c.position);
    }
}

TEST_F(LayersTest, end_plane_without_a_handler_writes_choice_and_position_only) {
    put32(kCourse, 0x00100000);
    run(p_stg_c::f_060E0D42);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].address, kClose);
    EXPECT_EQ(log()[0].r4, 4u);
    EXPECT_EQ(log()[1], (Call{kOpen, 0x060E7360, 0x060E99D8, 0, 0xFFFFFFFF, 0}));
    EXPECT_EQ(get16(kEntry + 0xB0), 0u);
    EXPECT_EQ(get32(kEntry + 32), 0xFFF00000u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0xDEADBEEFu);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x11u);
    EXPECT_EQ(get16(kEntry + 0xB2), 0x7777u);
}

TEST_F(LayersTest, no_free_layer_entry_writes_nothing_and_spawns_nothing) {
    open_answer() = 0;
    for (const Plane& p : kPlanes) {
        SCOPED_TRACE(p.name);
        log().clear();
        run(p.fn);
        EXPECT_EQ(log().back().address, kOpen);
    }
    log().clear();
    run(p_stg_c::f_060E0D42);
    EXPECT_EQ(log().back().address, kOpen);
    EXPECT_EQ(get32(kEntry + 32), 0x12345678u);
    EXPECT_EQ(get16(kEntry + 0xB0), 0x9999u);
}

TEST_F(LayersTest, full_stream_slots_leave_the_plane_placed) {
    spawn_answer() = 0;
    put32(kCourse, 0);
    run(p_stg_c::f_060E0CE8);
    EXPECT_EQ(log().back().address, kSpawn);
    EXPECT_EQ(get32(kEntry + 0xC0), 0x060E0630u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x80u);
    EXPECT_EQ(get16(kEntry + 0xB2), 0x3000u);
    EXPECT_EQ(get32(kEntry + 32), 0x0A000000u);
    EXPECT_EQ(get16(kEntry + 0xB0), 1u);
    EXPECT_EQ(get16(kStream + 24), 0x5555u);
}

// Timing outside combat: one poll tick at each call, the stand-ins take none.
TEST_F(LayersTest, each_call_is_a_poll_point) {
    run(p_stg_c::f_060E0F62);
    EXPECT_EQ(ticks(), 3);
}

TEST_F(LayersTest, additive_layer_sets_the_colour_calculation) {
    struct Case {
        u16 before, after_layer, after_replacement;
    } const cases[] = {
        {0x0000, 0x0104, 0x0104},
        {0x0203, 0x0107, 0x0104},
        {0x8040, 0x8144, 0x8144},
        {0xFFFF, 0xFDFF, 0xFDFC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before);
        for (bool full : {false, true}) {
            open_answer() = full ? 0 : kEntry;
            put16(kCcctl, c.before);
            run(p_stg_c::f_060E0E40);
            EXPECT_EQ(get16(kCcctl), c.after_layer);
            put16(kCcctl, c.before);
            run(p_stg_c::f_060E0EE4);
            EXPECT_EQ(get16(kCcctl), c.after_replacement);
        }
    }
}

TEST_F(LayersTest, additive_layer_marks_the_images_changed) {
    for (u32 changed : {0x10u, 0x80u, 0x00u}) {
        put8(kChanged, changed);
        run(p_stg_c::f_060E0E40);
        EXPECT_EQ(get8(kChanged), changed | 0x80);
    }
}

TEST_F(LayersTest, additive_layer_opens_nbg2_without_touching_the_new_entry) {
    run(p_stg_c::f_060E0E40);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], (Call{kOpen, 0x060E7504, 0x060E9DB0, 0x060E8F22, 0xFFFFFFFF, 0}));
    EXPECT_EQ(get16(kEntry + 0xB2), 0x7777u);
}

TEST_F(LayersTest, replacement_closes_nbg2_then_raises_its_priority) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        log().clear();
        open_answer() = full ? 0 : kEntry;
        put16(kEntry + 0xB2, 0x7777);
        run(p_stg_c::f_060E0EE4);
        ASSERT_EQ(log().size(), 3u);
        EXPECT_EQ(log()[0].address, kClose);
        EXPECT_EQ(log()[0].r4, 16u);
        EXPECT_EQ(log()[1], (Call{kOpen, 0x060E7504, 0x060E9DB0, 0x060E8DD0, 0xFFFFFFFF, log()[1].extra}));
        EXPECT_EQ(log()[2].address, kPriority);
        EXPECT_EQ(log()[2].r4, 16u);
        EXPECT_EQ(log()[2].r5, 6u);
        EXPECT_EQ(get16(kEntry + 0xB2), full ? 0x7777u : 0u);
    }
}

} // namespace
} // namespace stg_c_test

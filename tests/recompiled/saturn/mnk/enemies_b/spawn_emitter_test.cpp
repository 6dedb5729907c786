// The timed spawn emitter: its start, its schedule of attempts, the
// placement modes and the end of the series.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

// Drives the timed spawn emitter one frame at a time and watches the child slots it fills. The
// word at +112 of the emitter picks a 24-byte table entry, which gives the placement mode, the
// number of attempts, the delay, the interval, the child's handler and its starting values. The
// emitter frees its own slot after the last attempt, so a test that runs several cases has to
// reset before each one. Every frame also checks the saved registers around the call.
constexpr u32 kEmitter = slot_at(100);
constexpr u32 kTable = 0x0606FC88;
constexpr u32 kEntry = 3;
// Entries are 24 bytes apart, so entry 3 starts 72 bytes in, at 0x0606FCD0.
constexpr u32 kEntryAt = kTable + 24 * kEntry;

class EmitterTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        reset();
    }
    // A fresh emitter for entry 3 and free child slots.
    static void reset() {
        // Slots 208 to 255 are emptied, so a lone child lands in slot 208, where the placement
        // tests look for it.
        clear_slots(208, 48);
        put_bytes(kEmitter, {1, 0, 0, 0});
        put16(kEmitter + 112, kEntry);
        put_vec(kEmitter + kX, 0x00100000, 0x00200000, 0x00300000);
        put32(kPlayBounds, 0);
        put32(kPlayYMin, 0x00400000);
        // An odd span of 3 makes the halving in mode 3 visible: the middle of 0 and 3 comes out as
        // 1, not 1.5.
        put32(kPlayXMax, 3);
    }
    static void entry(u16 mode, u16 count, u16 delay, u16 interval) {
        put_words(kEntryAt, {mode, count, delay, interval});
        put32(kEntryAt + 8, kHandlerA);
        // The first three words are signed offsets in whole units, -1, 2 and 3, which become 16.16
        // values in the child. The fourth gives its heading and the last two go to its words at
        // +112 and +114.
        put_words(kEntryAt + 12, {0xFFFF, 2, 3, 0x1234, 0x0070, 0x0072});
    }
    void frame() {
        mark_saved();
        call(f_0603105E, kEmitter);
        expect_saved();
    }
    static u32 children() {
        u32 n = 0;
        // A slot counts as taken when its first byte is nonzero, so a child is seen whatever its
        // handler is.
        for (u32 s = 208; s < 256; s++)
            n += get8(slot_at(s)) != 0;
        return n;
    }
};

TEST_F(EmitterTest, attempts_fall_after_the_delay_and_every_interval_and_the_last_frees_the_slot) {
    struct Case {
        u16 count, delay, interval;
        std::vector<u32> attempts; // frames after the start call
    } const cases[] = {{1, 0, 5, {0}}, {3, 3, 2, {3, 5, 7}}, {2, 0, 1, {0, 1}}};
    // Frame 0 is the start call itself. With delay 3 and interval 2 the three attempts fall on
    // frames 3, 5 and 7; with delay 0 the first attempt happens inside the start call. The loop
    // stops when the emitter frees itself, and 12 frames is only an upper bound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        reset();
        entry(0, c.count, c.delay, c.interval);
        std::vector<u32> seen;
        for (u32 f = 0; f < 12 && get8(kEmitter) != 0; f++) {
            const u32 before = children();
            frame();
            if (f == 0) {
                EXPECT_EQ(get8(kEmitter + 2), 1u);
            }
            if (children() > before) seen.push_back(f);
        }
        EXPECT_EQ(seen, c.attempts);
        EXPECT_EQ(get8(kEmitter), 0u);
    }
}

TEST_F(EmitterTest, the_start_marks_the_emitter_and_an_interval_of_0_waits_a_whole_word) {
    entry(0, 2, 0, 0);
    // Nonzero bytes are planted first, so the zeros checked below must have been written by the
    // start.
    put_bytes(kEmitter + 0x90, {7, 7});
    frame();
    EXPECT_EQ(get8(kEmitter), 0x8Fu);
    EXPECT_EQ(get8(kEmitter + 0x90), 0u);
    EXPECT_EQ(get8(kEmitter + 0x91), 0u);
    EXPECT_EQ(get16(kEmitter + 122), 1u);
    // The first attempt is made in this call, leaving 1 of 2. The interval of 0 then steps down
    // past zero to 0xFFFF, so the next attempt is a whole word of frames away instead of on every
    // frame.
    EXPECT_EQ(get16(kEmitter + 124), 0xFFFFu);
    // A count of 0 stands for 65,536 attempts.
    reset();
    entry(0, 0, 0, 1);
    frame();
    EXPECT_EQ(get16(kEmitter + 122), 0xFFFFu);
    EXPECT_EQ(get8(kEmitter), 0x8Fu);
}

TEST_F(EmitterTest, the_modes_place_the_child_about_the_origin_the_emitter_or_the_play_area) {
    struct Case {
        const char* name;
        u16 mode;
        u32 x, y, z;
    } const cases[] = {
        {"fixed", 0, 0xFFFF0000, 0x00020000, 0x00030000},
        {"on the emitter", 1, 0x000F0000, 0x00220000, 0x00330000},
        {"on the emitter in x and y", 2, 0x000F0000, 0x00220000, 0x00030000},
        {"the play area's middle and top", 3, 0xFFFF0001, 0x00420000, 0x00030000},
    };
    // The emitter stands at 16, 32 and 48 units, so with offsets -1, 2 and 3 mode 1 gives 15, 34
    // and 51. Mode 2 takes z from the table alone. Mode 3 adds the offsets to the middle of the x
    // range, 1 - 0x10000 = 0xFFFF0001, and to the y minimum, 0x400000 + 0x20000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        entry(c.mode, 1, 0, 1);
        frame();
        const u32 child = slot_at(208);
        EXPECT_EQ(get32(child + 4), kHandlerA);
        EXPECT_EQ(get32(child + kX), c.x);
        EXPECT_EQ(get32(child + kY), c.y);
        EXPECT_EQ(get32(child + kZ), c.z);
        // The low byte of the table word 0x1234 becomes the high byte of the heading, and the 0x12
        // drops out.
        EXPECT_EQ(get16(child + kHeading), 0x3400u);
        EXPECT_EQ(get16(child + 112), 0x70u);
        EXPECT_EQ(get16(child + 114), 0x72u);
    }
    // Mode 3 halves a reversed span toward zero.
    reset();
    entry(3, 1, 0, 1);
    put32(kPlayBounds, 3);
    put32(kPlayXMax, 0);
    frame();
    // The span is 0 - 3 = -3, and half of it toward zero is -1, giving 3 - 1 = 2. An arithmetic
    // shift would round to -2 and give 1.
    EXPECT_EQ(get32(slot_at(208) + kX), 0xFFFF0000u + 3 - 1);
}

TEST_F(EmitterTest, mode_4_jitters_x_then_y_by_whole_units_from_the_random_draws) {
    entry(4, 1, 0, 1);
    const u32 r1 = 0x001F1234; // +15 units
    // The seed is chosen so that the first draw yields r1. Its bits 16 to 20 hold 31, and taking
    // off 16 leaves the +15 units; the jitter thus runs from -16 to +15.
    put32(kRandomSeed, seed_before(r1));
    frame();
    const u32 child = slot_at(208);
    EXPECT_EQ(get32(child + kX), 0x000F0000u + 0x000F0000);
    // The second draw follows from the first, so this line also fixes the order: x uses the first
    // number and y the next.
    EXPECT_EQ(get32(child + kY), 0x00220000u + (next_random(r1) & 0x001F0000) - 0x00100000);
    EXPECT_EQ(get32(child + kZ), 0x00030000u);
    EXPECT_EQ(calls()[helper_callee::kRandom], 2);
}

TEST_F(EmitterTest, a_lost_attempt_still_counts_and_an_unknown_mode_places_nothing) {
    // With no free slot both spawns fail, yet the count still runs down from 2 and the emitter
    // frees itself after two frames.
    fill_slots(208, 48);
    entry(0, 2, 0, 1);
    frame();
    frame();
    EXPECT_EQ(get8(kEmitter), 0u);
    reset();
    // These values are planted in the free slot the child will take. They survive because an
    // unknown mode still installs the handler but writes neither position nor heading.
    put_vec(slot_at(208) + kX, 0x1111, 0x2222, 0x3333);
    put16(slot_at(208) + kHeading, 0x4444);
    entry(5, 1, 0, 1);
    frame();
    EXPECT_EQ(get32(slot_at(208) + 4), kHandlerA);
    EXPECT_EQ(get32(slot_at(208) + kX), 0x1111u);
    EXPECT_EQ(get16(slot_at(208) + kHeading), 0x4444u);
}

TEST_F(EmitterTest, a_state_past_running_returns_at_once) {
    entry(0, 1, 0, 1);
    put_bytes(kEmitter, {1, 0, 2, 0});
    // The copy spans slots 100 to 255, so it covers the child slots as well as the emitter. Entry
    // 3 would spawn at once in a starting emitter, which makes an unchanged image meaningful.
    const std::vector<u8> before(g_wram_h + (kEmitter & 0xFFFFF), g_wram_h + (slot_at(256) & 0xFFFFF));
    frame();
    const std::vector<u8> after(g_wram_h + (kEmitter & 0xFFFFF), g_wram_h + (slot_at(256) & 0xFFFFF));
    EXPECT_EQ(after, before);
}

} // namespace

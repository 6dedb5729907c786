// The text writer object: delays, waits, layouts with their wraps, the mode
// and skip commands, blinking passes and the removal from the child list.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Drives f_06035C7A one call at a time on a writer object built by hand in work RAM, and checks
// the cells written, the fields left behind and the sounds asked for. SetUp links the writer as
// the only child of a head object and points it at the script; call() passes it in r4. The cursor,
// position and counters in the object carry the work from one call to the next. The state at +116
// decides what a call does: 1 runs the script, 2 removes the writer, and the other values tested
// do nothing.
constexpr u32 kHead = slot_at(320);
constexpr u32 kWriter = slot_at(321);
constexpr u32 kScript = 0x06050000;
constexpr u32 kSound = 0x06011B44;

// Takes the dividend in r1 and the divisor in r0, which must not be 0, and answers in r0. The sign
// follows the dividend: -1 by 3 gives -1.
void signed_remainder(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class TextWriter : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        stand_in(sc::kSignedRemainder, signed_remainder);
        record<kSound>();
        put8(kHead, 0xE2);
        // +12 links to the next object and +8 to the previous one; in the head, +8 points to the
        // last child, here the same writer.
        put32(kHead + 12, kWriter);
        put32(kHead + 8, kWriter);
        put8(kWriter, 0xE3);
        put32(kWriter + 8, kHead);
        put32(kWriter + 12, 0);
        put32(kWriter + 188, kHead);
        put16(kWriter + 24, 0xE000);
        // The current column and row are at +28 and +30, the home position at +34 and +36. A line
        // break, a wrap and the end of a pass go back to the home column.
        put_words(kWriter + 28, {5, 6, 0, 5, 6});
        put32(kWriter + 52, kScript);
        // The cursor at +52 moves through the script; this second copy keeps the start for the
        // next pass.
        put32(kWriter + 64, kScript);
        // 0xFFFF stands for no delay: one call then goes on through the script instead of stopping
        // after a character.
        put16(kWriter + 88, 0xFFFF);
        put16(kWriter + 98, 1);
        put16(kWriter + 116, 1);
        put16(kWriter + 128, 0x21);
    }
    void script(std::initializer_list<u16> words) { put_words(kScript, words); }
    void call() {
        ctx.r[4] = kWriter;
        mark_saved();
        run(f_06035C7A);
        expect_saved();
    }
};

TEST_F(TextWriter, states_other_than_running_and_removal_change_nothing) {
    script({0x41, 0xF200});
    for (u32 state : {0u, 3u, 0xFFFFu}) {
        put16(kWriter + 116, state);
        call();
        EXPECT_EQ(cell(5, 6), 0u) << state;
        EXPECT_EQ(get32(kWriter + 52), kScript) << state;
    }
}

TEST_F(TextWriter, without_delay_a_pass_goes_in_one_call_with_one_sound) {
    // 0xF300 goes to the home column one row down. 0xF200 ends the pass: cursor and column return
    // to their start and the state becomes 0.
    script({0x41, 0x42, 0xF300, 0x43, 0xF200});
    call();
    EXPECT_EQ(cell(5, 6), 0xE041u);
    EXPECT_EQ(cell(6, 6), 0xE042u);
    EXPECT_EQ(cell(5, 7), 0xE043u);
    EXPECT_EQ(calls_to(kSound).size(), 1u);
    EXPECT_EQ(get16(kWriter + 116), 0u);
    EXPECT_EQ(get32(kWriter + 52), kScript);
    EXPECT_EQ(get16(kWriter + 28), 5u);
}

TEST_F(TextWriter, a_delay_of_three_takes_one_character_every_third_call) {
    script({0xF500, 3, 0x41, 0x42, 0xF200});
    put16(kWriter + 88, 0);
    call(); // the delay command takes a call of its own
    std::vector<u32> written;
    // Each entry is the number of characters visible after that call: the first appears at once,
    // the second three calls later.
    for (int k = 0; k < 7; k++) {
        call();
        written.push_back(cell(5, 6) != 0 ? (cell(6, 6) != 0 ? 2u : 1u) : 0u);
    }
    EXPECT_EQ(written, (std::vector<u32>{1, 1, 1, 2, 2, 2, 2}));
    // With a delay each character has its own sound, where a pass without delay makes one for all.
    EXPECT_EQ(calls_to(kSound).size(), 2u);
}

TEST_F(TextWriter, waits_count_down_and_0x8000_is_no_pause) {
    // 0xFFC4 is -60 as a signed word and sets the counter to 60; the next 60 calls only count down
    // and the one after them writes. Negating 0x8000 in 16 bits gives 0x8000 again, which is below
    // 0, so the following call writes at once.
    script({0xFFC4, 0x41, 0x8000, 0x42, 0xF200});
    put16(kWriter + 88, 0);
    call();
    EXPECT_EQ(get16(kWriter + 122), 60u);
    for (int k = 0; k < 60; k++)
        call();
    EXPECT_EQ(cell(5, 6), 0u);
    call();
    EXPECT_EQ(cell(5, 6), 0xE041u);
    call(); // 0x8000: the counter reads back negative
    EXPECT_EQ(get16(kWriter + 122), 0x8000u);
    call();
    EXPECT_EQ(cell(6, 6), 0xE042u);
}

TEST_F(TextWriter, layouts_wrap_past_column_44) {
    struct Case {
        const char* what;
        u16 mode;
        i16 column;
        std::vector<std::pair<std::pair<i32, i32>, u32>> cells;
        i32 end_column, end_row;
    };
    // Mode 2 writes a character as 2 by 2 cells with consecutive codes: from column 43 it moves on
    // to 45, past 44, and so wraps to home column 3, two rows down at 8. Mode 1 from 43 ends at
    // 44, which is still allowed. Bit 0x10 writes the bare base word in the same layout and lets
    // the column run on to 45 or 46.
    const Case cases[] = {
        {"mode 1 at 44", 1, 44, {{{44, 6}, 0xE041}}, 3, 7},
        {"mode 2 at 43",
         2,
         43,
         {{{43, 6}, 0xE041}, {{44, 6}, 0xE042}, {{43, 7}, 0xE043}, {{44, 7}, 0xE044}},
         3,
         8},
        {"mode 17 does not wrap", 0x11, 44, {{{44, 6}, 0xE000}}, 45, 6},
        {"mode 18 does not wrap", 0x12, 44, {{{44, 6}, 0xE000}, {{45, 7}, 0xE000}}, 46, 6},
        {"mode 1 at 43 stays", 1, 43, {{{43, 6}, 0xE041}}, 44, 6},
    };
    for (const Case& c : cases) {
        // 0x2000 bytes are 64 rows of 64 cells. Without the clear, a cell left by an earlier case
        // could pass for one of this case.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        // 0xFFFF stops the call without ending the pass, so the position reached can be read and
        // the state stays 1 for the next case; 0xF200 would send the column home and set the state
        // to 0.
        script({0x41, 0xFFFF});
        put32(kWriter + 52, kScript);
        put16(kWriter + 34, 3);
        put16(kWriter + 98, c.mode);
        put_words(kWriter + 28, {u16(c.column), 6});
        call();
        for (auto [at, v] : c.cells)
            EXPECT_EQ(cell(at.first, at.second), v) << c.what;
        EXPECT_EQ(i32(i16(get16(kWriter + 28))), c.end_column) << c.what;
        EXPECT_EQ(i32(i16(get16(kWriter + 30))), c.end_row) << c.what;
    }
}

TEST_F(TextWriter, mode_and_skip_commands) {
    struct Case {
        u16 mode, command, arg;
        u16 mode_after;
        i32 column_after;
    };
    // 0xF100 skips characters, not cells: 3 of them lead from column 5 to 8 in mode 1, but to 11
    // in modes 2 and 0x12, where a character is two cells wide.
    const Case cases[] = {
        {1, 0xF700, 0xFFFF, 3, 5}, {1, 0xF700, 4, 2, 5}, {2, 0xF700, 7, 1, 5},
        {2, 0xF100, 3, 2, 11},     {1, 0xF100, 3, 1, 8}, {0x12, 0xF100, 3, 0x12, 11},
    };
    for (const Case& c : cases) {
        script({c.command, c.arg, 0xFFFF});
        put32(kWriter + 52, kScript);
        put16(kWriter + 98, c.mode);
        put16(kWriter + 28, 5);
        call();
        EXPECT_EQ(get16(kWriter + 98), c.mode_after) << c.command << " " << c.arg;
        EXPECT_EQ(i32(get16(kWriter + 28)), c.column_after) << c.command << " " << c.arg;
    }
}

TEST_F(TextWriter, tile_modes_stand_for_768_codes_per_word) {
    script({0x7, 0xF200});
    put16(kWriter + 98, 4);
    put16(kWriter + 88, 0);
    // The 768 codes go out four to a call as 2 by 2 blocks, which takes 192 calls; the cursor
    // moves on only in the last.
    for (int k = 0; k < 191; k++)
        call();
    EXPECT_EQ(get32(kWriter + 52), kScript);
    call();
    EXPECT_EQ(get32(kWriter + 52), kScript + 2);
    EXPECT_EQ(get16(kWriter + 130), 0u);
    // The first block holds codes 0-3 and the word's own value is not used.
    EXPECT_EQ(cell(5, 6), 0xE000u);
    EXPECT_EQ(cell(6, 7), 0xE003u);
}

TEST_F(TextWriter, blinking_passes_end_idle_after_the_erase_pass) {
    script({0x41, 0xF200});
    put16(kWriter + 126, 1);
    put16(kWriter + 124, 0);
    call(); // show pass
    EXPECT_EQ(cell(5, 6), 0xE041u);
    EXPECT_EQ(get16(kWriter + 114), 1u);
    // Bit 0x10, set at the end of the show pass, makes the same script erase. It is cleared again
    // after the erase pass, so the mode ends as it began.
    EXPECT_EQ(get16(kWriter + 98), 0x11u);
    call(); // erase pass: the base alone, no sound
    EXPECT_EQ(cell(5, 6), 0xE000u);
    EXPECT_EQ(get16(kWriter + 116), 0u);
    EXPECT_EQ(get16(kWriter + 98), 1u);
    EXPECT_EQ(calls_to(kSound).size(), 1u);
}

TEST_F(TextWriter, removal_leaves_the_list_and_frees_the_slot) {
    put16(kWriter + 116, 2);
    call();
    EXPECT_EQ(get8(kWriter), 0u);
    EXPECT_EQ(get32(kHead + 12), 0u);
    EXPECT_EQ(get32(kHead + 8), kHead);

    // The first call unlinked the writer, so the list is built afresh, now with a head whose slot
    // is already free.
    SetUp();
    put16(kWriter + 116, 2);
    put8(kHead, 0);
    call();
    EXPECT_EQ(get8(kWriter), 0u);
    // The links of a freed head are left alone; the writer only frees its own slot.
    EXPECT_EQ(get32(kHead + 12), kWriter);
}

} // namespace
} // namespace stv_test

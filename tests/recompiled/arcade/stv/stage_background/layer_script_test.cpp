// The layer script reader and the stick scroll control.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

constexpr u32 kScript = 0x06071000;

// The command interpreter: every command takes one operand word.
inline void command_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kScriptCommand);
    // Returns the address after the command word and its operand; the reader must go on from this
    // result, as it cannot know a command's length.
    ctx.r[0] = ctx.r[4] + 4;
    rts(ctx);
}

class LayerScript : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        stand_in(bg::kScriptCommand, command_stand_in);
    }
};

// Bit 15 marks a command; the first word without it is the data and comes back times 16, so 0x0021
// gives 0x210. The operand 0xFFFF also has bit 15 set but is not taken for a command, because
// reading resumes after it.
TEST_F(LayerScript, the_commands_before_a_data_word_run_and_the_word_comes_back_in_pixels) {
    struct Case {
        std::vector<u16> words;
        u32 result;
        u32 commands; // the number of command words before the data word
    };
    const Case cases[] = {
        {{0x0005}, 0x50, 0},
        {{0x0000}, 0, 0},
        {{0x7FFF}, 0x7FFF0, 0},
        {{0x8001, 0x1234, 0x8042, 0xFFFF, 0x0021}, 0x210, 2},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        for (u32 i = 0; i < c.words.size(); i++)
            put16(kScript + 2 * i, c.words[i]);
        put32(field(en::kRowScript), kScript);
        on(p_stv::f_060227A4);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[4], c.words.back());
        // The stored pointer ends just past the data word, ready for the next read: five words
        // move it by 10 bytes.
        EXPECT_EQ(get32(field(en::kRowScript)), kScript + 2 * c.words.size());
        const auto got = calls(bg::kScriptCommand);
        ASSERT_EQ(got.size(), c.commands);
        for (u32 i = 0; i < c.commands; i++) {
            EXPECT_EQ(got[i].r4, kScript + 4 * i) << "the address the last command returned";
            EXPECT_EQ(got[i].r5, field(en::kRowScriptState));
        }
    }
}

class StickScroll : public StageBackgroundTest {};

// Bits 4 and 5 move y up and down in value, bits 6 and 7 do the same for x. A diagonal uses
// 0xB333, about 0.7 in 16.16, on each axis. Opposite directions held together give no motion. Bit
// 1 doubles the speed and bit 2 multiplies it by four, so both give eight: 0x26 yields -8.0.
TEST_F(StickScroll, the_stick_chooses_the_direction_and_the_buttons_the_speed) {
    struct Case {
        u8 input;
        u32 x, y;
    };
    const Case cases[] = {
        {0x10, 0, 0x00010000},
        {0x19, 0, 0x00010000}, // bits 0 and 3 change nothing
        {0x20, 0, 0xFFFF0000},
        {0x40, 0x00010000, 0},
        {0x50, 0x0000B333, 0x0000B333},
        {0x60, 0x0000B333, 0xFFFF4CCD},
        {0x80, 0xFFFF0000, 0},
        {0x90, 0xFFFF4CCD, 0x0000B333},
        {0xA0, 0xFFFF4CCD, 0xFFFF4CCD},
        {0x56, 0x0000B333 << 3, 0x0000B333 << 3},
        {0xA2, 0xFFFF4CCD << 1, 0xFFFF4CCD << 1},
        {0x44, 0x00040000, 0},
        {0x26, 0, 0xFFF80000},
        {0x30, 0, 0},
        {0xC6, 0, 0},
        {0xF0, 0, 0},
        {0x06, 0, 0},
    };
    for (const Case& c : cases) {
        put8(p_stv::kPlayer2Held, c.input);
        // Both velocities start non-zero, so an expected 0 proves that the routine wrote it and
        // did not just skip the field.
        put32(field(en::kVelocityX), 0x1234);
        put32(field(en::kVelocityY), 0x1234);
        on(p_stv::f_06022624);
        EXPECT_EQ(get32(field(en::kVelocityX)), c.x) << std::hex << int(c.input);
        EXPECT_EQ(get32(field(en::kVelocityY)), c.y) << std::hex << int(c.input);
        EXPECT_EQ(ctx.r[4], kEntry);
        EXPECT_EQ(ctx.r[7], p_stv::kPlayer2Held);
        // r6 holds the negative diagonal speed for every input, while r5 holds the positive one
        // only when the direction bits are exactly 0x50.
        EXPECT_EQ(ctx.r[6], 0xFFFF4CCDu);
        EXPECT_EQ(ctx.r[5], (c.input & 0xF0) == 0x50 ? 0x0000B333u : 0u);
    }
}

} // namespace
} // namespace stv_test

// Mode 8, the option screen: set-up, cursor and value input, the row
// buttons and the hand-over to the start screen.
#include <map>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kSettingsEntry = 0x00003780;
constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kPrintFormatted = 0x06011102, kPrintString = 0x06010F5C;
constexpr u32 kColourTableAddress = 0x060587D8;
constexpr u32 kLoadSpriteSet = 0x0600DA48;
constexpr u32 kMark0 = 0x25E5E38E;

struct Stop {};

struct Call {
    u32 address, r4, r5, a0, a1; // a0, a1: the first stack longs
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
std::vector<Call> g_prints;
u32 g_passes = 0;
// In pressed, 0x20 is Up, 0x10 Down, 0x08 Start, and 0x01, 0x02 and 0x04 are buttons 1 to 3. In
// repeat, 0x40 is Right and 0xC0 is both directions at once. The cursor and the buttons use
// pressed, the value steps use repeat.
struct Input {
    u8 pressed, repeat;
};
std::map<u32, Input> g_input; // by pass

template <u32 Address> void library(SH2Context& ctx) {
    const u32* r = ctx.r;
    // Both printers share one record. For the formatted print, r5 holds the format from the top of
    // the stack and a0 the argument behind it. The string print has its text in r5, and its a0 is
    // merely what lay on the stack.
    if (Address == kPrintFormatted || Address == kPrintString)
        g_prints.push_back({Address, r[4], Address == kPrintString ? r[5] : ld32(r[15]), ld32(r[15] + 4), 0});
    else
        g_calls.push_back({Address, r[4], r[5], 0, 0});
    // The colour-table line must print 0x80, which is the low half 0x0010 times 8; the 0xABCD
    // above it must not show up there.
    if (Address == kColourTableAddress) ctx.r[0] = 0xABCD0010;
    if (Address == kLoadSpriteSet) put16(0x0608DF0C, 0x2000);
    rts(ctx);
}
void frame_wait(SH2Context& ctx) {
    if (++g_passes > 100) throw Stop{};
    // The lookup is for the pass after this wait. Pass 1 has no wait before it, so scripts start
    // at pass 2, and a pass without an entry gets no input.
    const auto in = g_input.find(g_passes + 1);
    put8(kPlayer1Pressed, in == g_input.end() ? 0 : in->second.pressed);
    put8(0x0606ED38, in == g_input.end() ? 0 : in->second.repeat);
    rts(ctx);
}
// The firmware's game settings: byte 0 gives level_setting 3.
void game_settings(SH2Context& ctx) {
    put8(ctx.r[4], 0x60);
    rts(ctx);
}

constexpr u32 kLibrary[] = {
    0x0605840C,   0x060585FA,     0x0605831A, 0x06058608, 0x06010C18,          0x0605B17C, 0x0605AF4C,
    0x0601F334,   0x0605B072,     0x06011266, 0x0600DB6A, kColourTableAddress, 0x0605D8BC, kPrintFormatted,
    kPrintString, 0x06058600,     0x0604C320, 0x0604C234, 0x0604BF34,          0x0604B5CA, 0x0605878A,
    0x0600D78A,   kLoadSpriteSet, 0x0600DA56, 0x0604B8B2, 0x0601352E};

class OptionScreen : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_prints.clear();
        g_input.clear();
        g_passes = 0;
        add<0>();
        stand_in(kFrameWait, frame_wait);
        put32(service::kGameSettings, kSettingsEntry);
        stand_in(kSettingsEntry, game_settings);
        put8(kModeByte, 8);
        put8(kSubModeByte, 0);
        put16(0x0608DA8A, 352);
        put16(0x0608DA8E, 224);
        put_bytes(kOptionLimits, {6, 8, 3, 10, 10, 100, 40, 60});
        // Rows 5, 6 and 7 hold 0x21, 7 and 12, which differ so that the button cases show whose
        // value was passed. The 0 of row 1 does not last: set-up replaces it with the 3 from the
        // game settings.
        put_bytes(kStageSelectBytes, {2, 0, 0, 5, 9, 0x21, 7, 12});
        // A marker: a session must turn it into 0xFFFFFFFF, while a call in another mode must
        // leave it as it is.
        put32(0x0608DBF8, 0x55);
    }
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    void run_mode() {
        mark_saved();
        run(f_06006EB4);
        expect_saved();
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == address) v.push_back(c);
        return v;
    }
};

TEST_F(OptionScreen, set_up_shows_every_row_and_a_session_hands_its_values_over) {
    g_input[2] = {0x20, 0};    // Up from row 0: row 8
    g_input[3] = {0x10, 0};    // Down from row 8: row 0
    g_input[4] = {0x10, 0};    // row 1
    g_input[5] = {0, 0x40};    // Right: row 1 from 3 to 4
    g_input[6] = {0x30, 0xC0}; // both ways: nothing
    g_input[7] = {0x10, 0};    // row 2
    g_input[8] = {0, 0x40};    // row 2 from 0 to 1
    g_input[9] = {0, 0x40};    // row 2 to 2, the last below its limit
    g_input[10] = {0, 0x40};   // refused at the limit
    g_input[11] = {0x08, 0};   // Start
    run_mode();
    // Start is read in pass 11, and leaving the screen takes one more pass.
    EXPECT_EQ(g_passes, 12u);
    EXPECT_EQ(get32(0x0608DB90), 12u);
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    // The final value of row 1, widened from a byte to a long.
    EXPECT_EQ(get32(0x0608DBB8), 4u);
    EXPECT_EQ(get8(0x060C1AF4), 2u);
    EXPECT_EQ(get32(0x0608DBF8), 0xFFFFFFFFu);
    EXPECT_EQ(get8(kStageSelectBytes + 1), 4u);
    // Marks lie 0x100 apart, so row 2 is at 0x200 and row 8 at 0x800. Moving the cursor erases the
    // mark it leaves.
    EXPECT_EQ(ld16(kMark0 + 0x200), 0xCA3Eu); // row 2 keeps the mark
    EXPECT_EQ(ld16(kMark0), 0xCA00u);
    EXPECT_EQ(ld16(kMark0 + 0x800), 0xCA00u);

    // The set-up's erase window and priorities.
    const std::vector<Call> erase = calls_to(0x0605831A);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_EQ(calls_to(0x0605B17C),
              (std::vector<Call>{
                  {0x0605B17C, 0xFF00, 5, 0, 0}, {0x0605B17C, 13, 0, 0, 0}, {0x0605B17C, 16, 6, 0, 0}}));
    // Title, nine labels, the colour-table line, then the values of rows 0-7.
    ASSERT_GE(g_prints.size(), 19u);
    // a0 is compared with itself, which leaves it unchecked here.
    EXPECT_EQ(g_prints[0], (Call{kPrintFormatted, 0x25E5E188, 0x06060234, g_prints[0].a0, 0}));
    EXPECT_EQ(g_prints[9].r4, 0x25E5EB92u);
    EXPECT_EQ(g_prints[9].r5, 0x060602B8u);
    EXPECT_EQ(g_prints[10], (Call{kPrintFormatted, 0x25E5EC94, 0x060602C0, 0x80, 0}));
    // Row 0 holds 2, so its text is the third 4-byte address in the table, at offset 8.
    EXPECT_EQ(g_prints[11], (Call{kPrintString, 0x25E5E428, ld32(kOptionTexts[0] + 8), g_prints[11].a0, 0}));
    EXPECT_EQ(g_prints[18], (Call{kPrintFormatted, 0x25E5EB28, 0x0606039C, 12, 0}));
    // Each accepted step reprints its row; the refused one does not.
    EXPECT_EQ(g_prints.size(), 19u + 3u);
    EXPECT_EQ(calls_to(0x0601F334).size(), 2u); // cleared at set-up and on leaving
    // This call and the next are made as often as there are passes.
    EXPECT_EQ(calls_to(0x0604B8B2).size(), 12u);
    EXPECT_EQ(calls_to(0x0601352E).size(), 12u);
}

TEST_F(OptionScreen, buttons_act_by_row) {
    struct Case {
        const char* what;
        u32 ups; // Up presses from row 0
        u8 buttons;
        std::vector<Call> calls; // sound and sprite calls
        bool leaves_at_once;     // the button alone ends the menu
    };
    // Up from row 0 wraps to row 8, so n presses reach row 9 - n: four presses give row 5. Row 5
    // ignores two buttons at once, while on row 8 two buttons still leave the menu. Button 2 on
    // row 5 passes 7, the value of row 6.
    const Case cases[] = {
        {"row 5 button 1", 4, 0x01, {{0x0604C320, 0x21, 0, 0, 0}}, false},
        {"row 5 button 2", 4, 0x02, {{0x0604C234, 7, 0, 0, 0}}, false},
        {"row 5 button 3", 4, 0x04, {{0x0604BF34, 0, 0, 0, 0}}, false},
        {"row 5 two buttons", 4, 0x03, {}, false},
        {"row 6 button 2", 3, 0x02, {{0x0604B5CA, 7, 0, 0, 0}}, false},
        {"row 7 button 2", 2, 0x02, {{0x0600D78A, 0, 0, 0, 0}, {kLoadSpriteSet, 12, 0, 0, 0}}, false},
        {"row 7 button 3", 2, 0x04, {{0x0600D78A, 0, 0, 0, 0}, {0x0600DA56, 12, 0, 0, 0}}, false},
        {"row 3 button 1", 6, 0x01, {}, false},
        {"row 8 two buttons", 1, 0x05, {}, true},
    };
    const u32 watched[] = {0x0604C320, 0x0604C234,     0x0604BF34, 0x0604B5CA,
                           0x0600D78A, kLoadSpriteSet, 0x0600DA56};
    for (const Case& c : cases) {
        g_calls.clear();
        g_prints.clear();
        g_input.clear();
        g_passes = 0;
        put8(kModeByte, 8);
        put8(kSubModeByte, 0);
        for (u32 i = 0; i < c.ups; i++)
            g_input[2 + i] = {0x20, 0};
        g_input[2 + c.ups] = {c.buttons, 0};
        // Buttons on the other rows do not end the menu, so Start has to follow in the next pass
        // or the run would hit the limit of 100.
        if (!c.leaves_at_once) g_input[3 + c.ups] = {0x08, 0};
        run_mode();
        std::vector<Call> seen;
        for (const Call& k : g_calls)
            for (u32 w : watched)
                if (k.address == w) {
                    // For these two functions no argument is checked, so whatever r4 held is
                    // replaced by 0 to match the wanted entry.
                    const bool takes_r4 = w != 0x0600D78A && w != 0x0604BF34;
                    seen.push_back({k.address, takes_r4 ? k.r4 : 0, 0, 0, 0});
                }
        EXPECT_EQ(seen, c.calls) << c.what;
        // Set-up takes pass 1, then come the Up presses, the button pass, a Start pass if needed
        // and the leaving pass. Four presses and Start give 8.
        EXPECT_EQ(g_passes, c.ups + (c.leaves_at_once ? 3u : 4u)) << c.what;
        EXPECT_EQ(get8(kModeByte), 2u) << c.what;
        if (c.ups == 2 && c.buttons == 0x02) {
            // Where the last pattern lies, and the room left in VDP1 memory.
            ASSERT_GE(g_prints.size(), 2u);
            const Call first = g_prints[g_prints.size() - 2], second = g_prints.back();
            EXPECT_EQ(first, (Call{kPrintFormatted, 0x25E5ED14, 0x0606031C, 0x10000, 0}));
            EXPECT_EQ(second, (Call{kPrintFormatted, 0x25E5ED94, 0x06060338, 0x70000, 0}));
        }
    }
}

TEST_F(OptionScreen, another_mode_returns_at_once) {
    put8(kModeByte, 2);
    run_mode();
    EXPECT_EQ(g_passes, 0u);
    EXPECT_TRUE(g_calls.empty());
    // The routine returns the mode byte, here the 2 it was entered with.
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(get32(0x0608DBF8), 0x55u);
}

} // namespace
} // namespace stv_test

// The drawing commands: the line, polyline and polygon with their colour and
// Gouraud rules, and the normal, scaled and distorted sprites with the
// character's colour mode, default colour and lookup-table colours.
#include "tests/recompiled/arcade/stv/math_vdp1/append_fixture.h"

namespace {
using namespace math_test;

// A lookup-table number is multiplied by 4 before its base is added, a Gouraud-table number is
// added as it is, and both sums are cut to 16 bits.
constexpr u32 kLookupBase = 0x0400, kGouraudBase = 0x0800;
constexpr u32 kVertices = kArgs + 0x100;

class DrawCommandsTest : public AppendTest {
  protected:
    void SetUp() override {
        AppendTest::SetUp();
        // Four x, y pairs whose eight words all differ, so a word written to the wrong place shows
        // up. Some are negative as signed 16-bit values.
        put_words(kVertices, {0xFFF8, 0x0010, 0x0020, 0xFFE0, 0x0101, 0x0202, 0x0303, 0x0404});
    }
    // An untextured command: chain r4, draw mode, colour, the vertices and the
    // Gouraud-table long on the stack.
    void draw(SH2Fn fn, u32 chain, u32 mode, u32 colour, u32 gouraud) {
        stack_arguments({gouraud});
        mark_saved();
        call(fn, {{4, chain}, {5, mode}, {6, colour}, {7, kVertices}});
        expect_saved();
    }
    // Character n's record: address, size, colour mode, default colour.
    void character(u32 n, u32 mode, u32 colour) {
        // A record is five words, 10 bytes. Address and size depend on n, so reading the wrong
        // record gives a visibly different command.
        put_words(kCharacters + 10 * n, {u16(0x0100 + n), u16(0x0820 + n), u16(mode), u16(colour), 4});
    }
    void sprite(SH2Fn fn, u32 control, u32 mode, u32 colour, u32 number, u32 points) {
        // The first four arguments travel in r4 to r7; the character number and the address of the
        // points follow on the stack. The chain is fixed at 0.
        stack_arguments({number, points});
        mark_saved();
        call(fn, {{4, 0}, {5, control}, {6, mode}, {7, colour}});
        expect_saved();
    }
    u32 word(u32 n, u32 offset) { return get16(command_at(n) + offset); }
};

TEST_F(DrawCommandsTest, untextured_colour_and_gouraud_words) {
    // Bits 3 to 5 of the draw mode hold the colour mode, and 1 selects a lookup table: colour 3
    // gives 0x0400 + 12. Colour 0x4000 times 4 is 0x10000, which wraps and leaves the base. A
    // Gouraud low half of 0xFFFF means no table and writes 0, while 0xFFFE is still added and
    // wraps to 0x07FE.
    const struct {
        u32 mode, colour, gouraud, want_colour, want_gouraud;
    } cases[] = {
        {0x0008, 3, 0xFFFF, kLookupBase + 12, 0},              // lookup-table mode; no table
        {0x0009, 3, 0x0000FFFF, kLookupBase + 12, 0},          // bits 0-2 play no part
        {0x0028, 3, 0, 3, kGouraudBase},                       // colour mode 5: as passed; table 0
        {0x0018, 0x12345, 5, 0x2345, kGouraudBase + 5},        // colour mode 3, low half only
        {0x0008, 0x4000, 0x1234FFFF, kLookupBase, 0},          // wraps at 16 bits; high half ignored
        {0xFFC8, 7, 0x0001FFFE, kLookupBase + 28, (kGouraudBase + 0xFFFE) & 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.mode << " " << c.colour << " " << c.gouraud);
        open_frame();
        // The upper half of the mode is filled with junk, which must not reach the 16-bit mode
        // word or affect the colour rule.
        draw(f_06058C84, 0, 0xABCD0000 | c.mode, c.colour, c.gouraud);
        EXPECT_EQ(word(0, command::kControl), 0x1004u);
        EXPECT_EQ(word(0, command::kMode), c.mode);
        EXPECT_EQ(word(0, command::kColour), c.want_colour);
        EXPECT_EQ(word(0, command::kGouraud), c.want_gouraud);
    }
}

TEST_F(DrawCommandsTest, line_polyline_and_polygon_write_their_vertices_only) {
    const struct {
        const char* name;
        SH2Fn fn;
        u32 control, points;
    } cases[] = {{"line", f_06058B64, 0x1006, 2}, {"polyline", f_06058C0C, 0x1005, 4}, {"polygon", f_06058C84, 0x1004, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No new frame is opened between the cases, so each command is found by the count read
        // before it is drawn.
        const u32 n = get32(kStreamCount);
        draw(c.fn, 1, 0x00C0, 9, 0xFFFF);
        EXPECT_EQ(word(n, command::kControl), c.control);
        // A line takes two points, so its first four vertex words are copied and the other four
        // must keep what was in the command before. The polyline and polygon replace all eight.
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(word(n, command::kXa + 2 * k), k < 2 * c.points ? get16(kVertices + 2 * k) : old_word(n, 12 + 2 * k))
                << k;
        // These words take no part in an untextured command and must be left untouched.
        for (u32 offset : {2u, 8u, 10u, 30u})
            EXPECT_EQ(word(n, offset), old_word(n, offset)) << "+" << offset;
        EXPECT_EQ(get32(kStreamCount), n + 1);
        EXPECT_EQ(get32(kStreamWrite), kArea + command::kSize * (n + 1));
        EXPECT_EQ(last_of(1), n);
    }
    // The three joined chain 1 in order.
    EXPECT_EQ(word(0, command::kLink), 1u);
    // A command's link is filled in when the next one joins the chain, so the first two point
    // onward and the third is the chain's last.
    EXPECT_EQ(word(1, command::kLink), 2u);
    EXPECT_EQ(first_of(1), 0u);
}

TEST_F(DrawCommandsTest, sprite_draw_mode_and_colour_come_from_the_character) {
    // The mode word is the caller's with bits 3 to 5 cleared, combined with the character's:
    // 0x00A0 becomes 0x0080, and 0x0008 makes it 0x0088. A colour whose low half is 0xFFFF asks
    // for the character's default, which still goes through the lookup rule in colour mode 1, as
    // 0x11 becomes 0x0400 + 0x44.
    const struct {
        u32 char_mode, char_colour, mode, colour, want_mode, want_colour;
    } cases[] = {
        {0x0020, 0x1234, 0x00A0, 0xFFFF, 0x00A0, 0x1234},               // default colour
        {0x0008, 0x0011, 0x00A0, 0xFFFF, 0x0088, kLookupBase + 0x44},   // default as a lookup table
        {0x0008, 0, 0x0000, 7, 0x0008, kLookupBase + 28},
        {0x0008, 0, 0x0000, 0x7FFF, 0x0008, (kLookupBase + 4 * 0x7FFF) & 0xFFFF}, // wraps
        {0x0028, 0, 0x00A0, 7, 0x00A8, 7},
        {0x0000, 0, 0x0008, 7, 0x0000, 7},                              // the caller's mode bits decide nothing
        {0x8020, 0x55, 0x123400A0, 0xABCDFFFF, 0x80A0, 0x55},  // high halves ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.char_mode << " " << c.mode << " " << c.colour);
        // The three sprite kinds must follow the same mode and colour rules, so each case is run
        // through all of them in a fresh frame.
        for (SH2Fn fn : {f_06058D1C, f_06058DC0, f_06058EB0}) {
            open_frame();
            character(6, c.char_mode, c.char_colour);
            // The junk in the upper half of the number must be ignored so that record 6 is read,
            // with address 0x0106 and size 0x0826.
            sprite(fn, 0, c.mode, c.colour, 0xFFFF0006, kVertices);
            EXPECT_EQ(word(0, command::kMode), c.want_mode);
            EXPECT_EQ(word(0, command::kColour), c.want_colour);
            EXPECT_EQ(word(0, command::kCharAddress), 0x0106u);
            EXPECT_EQ(word(0, command::kCharSize), 0x0826u);
        }
    }
}

TEST_F(DrawCommandsTest, sprite_control_words_and_vertices) {
    struct Expect {
        const char* name;
        SH2Fn fn;
        u32 control, want_control;
        std::vector<u32> written; // offsets from the point words, in order
    };
    // The control word is 0x1000 plus the sprite's type and the caller's bits. For a scaled
    // sprite, 0x0A00 sends the second pair to offsets 16 and 18, whereas 0x00C0 leaves it at the
    // corner offsets 20 and 22.
    const Expect cases[] = {
        {"normal", f_06058D1C, 0, 0x1000, {12, 14}},
        {"normal, bits", f_06058D1C, 0x0480, 0x1480, {12, 14}},
        {"scaled, corners", f_06058DC0, 0, 0x1001, {12, 14, 20, 22}},
        {"scaled, zoom point", f_06058DC0, 0x0A00, 0x1A01, {12, 14, 16, 18}},
        {"scaled, other bits", f_06058DC0, 0x00C0, 0x10C1, {12, 14, 20, 22}},
        {"distorted", f_06058EB0, 0, 0x1002, {12, 14, 16, 18, 20, 22, 24, 26}},
        {"distorted, bits", f_06058EB0, 0x0A00, 0x1A02, {12, 14, 16, 18, 20, 22, 24, 26}},
    };
    character(2, 0x0020, 0);
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 n = get32(kStreamCount);
        sprite(c.fn, 0xFFFF0000 | c.control, 0, 1, 2, kVertices);
        EXPECT_EQ(word(n, command::kControl), c.want_control);
        // The k-th listed offset must hold the k-th point word, and an unlisted one its old
        // contents. For the scaled corners, offset 20 gets word 2, while 16 and 18 stay as they
        // were.
        for (u32 offset = 12; offset < command::kSize; offset += 2) {
            u32 want = old_word(n, offset);
            for (size_t k = 0; k < c.written.size(); k++)
                if (c.written[k] == offset) want = get16(kVertices + 2 * k);
            EXPECT_EQ(word(n, offset), want) << "+" << offset;
        }
        // The newest command is the last of its chain, so its own link has not been written yet.
        EXPECT_EQ(word(n, command::kLink), old_word(n, command::kLink));
        EXPECT_EQ(get32(kStreamCount), n + 1);
        EXPECT_EQ(get32(kStreamWrite), kArea + command::kSize * (n + 1));
    }
    // All joined chain 0 one after another.
    EXPECT_EQ(word(0, command::kLink), 1u);
    // Seven sprites were drawn, so the last one has index 6.
    EXPECT_EQ(last_of(0), 6u);
    // The distorted sprite's corner copy runs in place of the copy routine.
    EXPECT_TRUE(calls_of(kCopyWords).empty());
}

TEST_F(DrawCommandsTest, one_poll_per_call_and_per_copied_word) {
    // The distorted sprite copies eight words, and the loop polls when it branches back, seven
    // times, on top of the one poll for the call.
    const struct {
        const char* name;
        SH2Fn fn;
        i32 ticks;
    } cases[] = {
        {"local", f_06058AB8, 1},     {"line", f_06058B64, 1},   {"polygon", f_06058C84, 2},
        {"normal", f_06058D1C, 1},    {"scaled", f_06058DC0, 1}, {"distorted", f_06058EB0, 1 + 7},
        {"raw", f_06058F54, 1 + 15},
    };
    character(0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One set of arguments serves all the routines: the first stack long is the polygon's
        // Gouraud number or the sprite's character number, and just the ticks are checked.
        stack_arguments({0, kVertices});
        ctx.poll_budget = kBudget;
        call(c.fn, {{4, 0}, {5, kVertices}, {7, kVertices}});
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(DrawCommandsTest, in_combat_the_words_are_charged_and_the_command_is_the_same) {
    character(0, 0x0008, 3);
    sprite(f_06058EB0, 0, 0, 0xFFFF, 0, kVertices);
    // The words of the calm run are saved first, because the next frame reuses the same command
    // slot.
    std::vector<u32> calm;
    for (u32 offset = 0; offset < command::kSize; offset += 2)
        calm.push_back(word(0, offset));
    // Opening a new frame puts the second sprite at command 0 again, so its link and position
    // match the first run's.
    open_frame();
    set({.combat = 1});
    sprite(f_06058EB0, 0, 0, 0xFFFF, 0, kVertices);
    for (u32 offset = 0; offset < command::kSize; offset += 2)
        EXPECT_EQ(word(0, offset), calm[offset / 2]) << "+" << offset;
    // A charge may end up as whole ticks or stay pending, so both are added before testing that
    // something was charged.
    EXPECT_GT(ticks() * 15 + ostrel_timing::pending_issue_units, 0);
}

} // namespace

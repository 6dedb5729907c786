// Stage 5's set-up: its calls in order with their arguments, the branches by
// language and mode, the entries' callbacks, the colour-calculation edits
// and the start values it leaves.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kScreenStart = 0x06010BA4, kVram = 0x0605B3AC, kResetEntries = 0x0602212A, kByteCopy = 0x0605349C;
constexpr u32 kCycles = 0x0605C164, kBackScreen = 0x0605D8BC, kRotation = 0x0605C2A4, kConfigure = 0x0605B820;
constexpr u32 kOffsets = 0x06012EDC, kOpen = 0x06021D00, kClearText = 0x0601F334, kSet = 0x0600DB6A;
constexpr u32 kItemKept = 0x0601147C, kPalette = 0x060384DA, kMessage = 0x060365C8, kCaption = 0x060208C4;
constexpr u32 kPriority = 0x0605B17C, kWait = 0x0605D9CA, kPieces = 0x0601134E, kItem = 0x06011266;
constexpr u32 kSprites = 0x0600DA22, kBlend = 0x060115BA, kSpriteControl = 0x0605AF4C, kShadow = 0x0605ADF4;
constexpr u32 kCurrent = 0x060135F4, kSecond = 0x0601364C;
// These three are data, not routines. kEntries is a table with 0x140 bytes per entry, so entry 2
// starts at 0x060C1BB4 + 0x280 = 0x060C1E34.
constexpr u32 kEntries = 0x060C1BB4, kChanged = 0x060D193C, kCcctl = 0x060D1908;

inline u32 g_blend_argument = 0;
// Answers with the address of the entry whose number came in r7, so that the set-up has a real
// place for its writes. For r7 = 3 that is kEntries + 0x3C0. r0 is set after the recorder because
// the plain recorder's own answer, 0 here, means that the entry did not open.
void open_stand_in(SH2Context& ctx) {
    recorder<kOpen>(ctx);
    ctx.r[0] = kEntries + 0x140 * ctx.r[7];
}
// This routine takes its arguments in r0 to r2, not from r4 on, so the call is pushed by hand: r0
// lands in the record's r4, r1 in r5 and r2 in r6. Without the recorder, the return through rts
// has to be made here too.
void copy_stand_in(SH2Context& ctx) {
    g_calls.push_back({kByteCopy, ctx.r[0], ctx.r[1], ctx.r[2], 0, ctx.pr});
    rts(ctx);
}
// The last argument is passed on the stack, where the call record has no field for it. It is read
// at r15 while the caller's frame is still in place.
void blend_stand_in(SH2Context& ctx) {
    recorder<kBlend>(ctx);
    g_blend_argument = ld32(ctx.r[15]);
}

class StageSetup : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kScreenStart, kVram, kResetEntries, kCycles, kBackScreen, kRotation, kConfigure, kOffsets, kClearText,
               kSet, kItemKept, kPalette, kMessage, kCaption, kPriority, kWait, kPieces, kItem, kSprites,
               kSpriteControl, kShadow, kCurrent, kSecond>();
        stand_in(kOpen, open_stand_in);
        stand_in(kByteCopy, copy_stand_in);
        stand_in(kBlend, blend_stand_in);
        g_blend_argument = 0;
    }
    // The run sits between mark_saved and expect_saved, so each test that goes through here makes
    // that check as well as its own.
    void set_up() {
        mark_saved();
        run(p_arcade_5::f_060E0224);
        expect_saved();
    }
    // Keeps the order of the calls, so index 0 is the first call to that address. The result is
    // empty when the routine was not called, which the size checks on kPalette, kMessage and
    // kCaption rely on.
    std::vector<Call> of(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
};

TEST_F(StageSetup, calls_the_screen_and_graphics_routines_in_order) {
    // Mode 6 with language 1 takes the branches that load the palette and show the message, which
    // is why kCaption is missing from the list below.
    put8(0x0608DA80, 6);
    put32(0x0608DBC0, 1);
    set_up();
    EXPECT_EQ(order(), (std::vector<u32>{kScreenStart, kVram, kResetEntries, kByteCopy, kCycles, kBackScreen,
                                         kRotation, kConfigure, kConfigure, kConfigure, kConfigure, kOffsets, kOpen,
                                         kClearText, kSet, kItemKept, kPalette, kMessage, kPriority, kPriority,
                                         kPriority, kPriority, kPriority, kPriority, kPriority, kOpen, kWait, kPieces,
                                         kOpen, kItem, kWait, kOpen, kItem, kWait, kSprites, kSprites, kBlend,
                                         kSpriteControl, kShadow, kCurrent, kSecond}));
    const Call copy = of(kByteCopy)[0];
    EXPECT_EQ(copy.r4, 72u);
    EXPECT_EQ(copy.r5, 0x060D0A54u);
    EXPECT_EQ(copy.r6, 0x060ED59Cu);
    const Call back = of(kBackScreen)[0];
    EXPECT_EQ(back.r4, 0x25E73000u);
    EXPECT_EQ(back.r5, 1u);
    // r6 points into a frame that is already gone by now. The halfword can still be read because
    // moving r15 back up does not clear the memory.
    EXPECT_EQ(get16(back.r6), 0x8000u) << "the colour is a stack local";
    std::vector<std::pair<u32, u32>> priorities;
    for (const Call& c : of(kPriority))
        priorities.push_back({c.r4, c.r5});
    EXPECT_EQ(priorities, (std::vector<std::pair<u32, u32>>{
                              {0x500, 4}, {0x200, 2}, {1, 2}, {4, 4}, {0x808, 3}, {16, 3}, {32, 6}}));
    std::vector<u32> screens;
    for (const Call& c : of(kConfigure))
        screens.push_back(c.r4);
    EXPECT_EQ(screens, (std::vector<u32>{4, 8, 16, 1}));
    const std::vector<Call> opens = of(kOpen);
    EXPECT_EQ(opens[0].r4, 0x060ED93Cu);
    // The first open asks for entry 3, the one that gets no callback. The opens of entries 0 to 2
    // come later in the list.
    EXPECT_EQ(opens[0].r7, 3u);
    EXPECT_EQ(opens[1].r5, 0x060EF4D0u);
    EXPECT_EQ(opens[3].r4, 0x060ED5F4u);
    EXPECT_EQ(of(kPieces)[0].r4, 22u);
    EXPECT_EQ(of(kPieces)[0].r5, 0x4000u);
    EXPECT_EQ(of(kItem)[0].r4, 17u);
    EXPECT_EQ(of(kItem)[1].r4, 16u);
    EXPECT_EQ(g_blend_argument, 0x25F009E0u);
    EXPECT_EQ(of(kBlend)[0].r4, 120u);
    EXPECT_EQ(of(kBlend)[0].r5, 73u);
    EXPECT_EQ(of(kPalette)[0].r4, 0x6E0u);
    EXPECT_EQ(of(kItemKept)[0].r4, 128u);
}

TEST_F(StageSetup, language_and_mode_choose_the_item_palette_and_message) {
    // The two inputs act independently. Language 0 chooses item 59 without a palette, and
    // languages 1 and 2 choose item 128 with one. Mode 6 shows the message, and modes 5 and 12
    // show the caption instead.
    struct Case {
        u32 language, mode, item;
        bool palette, message;
    } cases[] = {{0, 6, 59, false, true}, {1, 6, 128, true, true}, {0, 5, 59, false, false}, {2, 12, 128, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case has its own SetUp and TearDown, so the sizes below count the calls of one run
        // and not a running total.
        SetUp();
        put32(0x0608DBC0, c.language);
        put8(0x0608DA80, c.mode);
        set_up();
        EXPECT_EQ(of(kItemKept).size(), 1u);
        EXPECT_EQ(of(kItemKept)[0].r4, c.item);
        EXPECT_EQ(of(kPalette).size(), c.palette ? 1u : 0u);
        EXPECT_EQ(of(kMessage).size(), c.message ? 1u : 0u);
        EXPECT_EQ(of(kCaption).size(), c.message ? 0u : 1u);
        TearDown();
    }
}

TEST_F(StageSetup, gives_three_entries_their_callbacks_and_leaves_the_start_values) {
    const u32 e3 = kEntries + 3 * 0x140;
    // The values put from here on differ from the expected results where the set-up writes, and
    // equal them where it must not. A skipped write and a stray one both show.
    put8(e3 + 0xBD, 0x55);
    put16(kEntries + 0xC8, 77);
    put16(kCcctl, 0x8D01);
    put16(0x060D191A, 0x3344);
    put16(0x060D191C, 0x5566);
    put16(0x060D1922, 0x7788); // CCRNA stays
    // Distinct words make a wrong source visible: the first must arrive at 0x0608DB40 and the
    // third at 0x0608DB48.
    put32(0x060ED550, 0x11);
    put32(0x060ED554, 0x22);
    put32(0x060ED558, 0x33);
    // The pair is copied crosswise: the word at the higher address, 0x060EED80, goes to the lower
    // destination 0x060CA204, and 0x060EED7C goes to 0x060CA208.
    put32(0x060EED80, 0xAAAA0000);
    put32(0x060EED7C, 0xBBBB0000);
    put32(0x0608DB80, 5);
    put32(0x0608DB58, 9);
    set_up();
    const u32 callbacks[3] = {0x060E01C2, 0x060E015A, 0x060E0072};
    for (u32 i = 0; i < 3; i++) {
        const u32 e = kEntries + i * 0x140;
        EXPECT_EQ(get32(e + 0xC0), callbacks[i]);
        EXPECT_EQ(get8(e + 0xBD), 0x80u);
        // The field at 0xE4 is filled for entry 0 alone.
        EXPECT_EQ(get32(e + 0xE4), i == 0 ? 0x060EF258u : 0u);
    }
    EXPECT_EQ(get8(e3 + 0xBD), 0x55u) << "entry 3 gets no callback";
    EXPECT_EQ(get16(kEntries + 0xC8), 77u) << "the callback counter is not reset";
    // An edit of the old value and not a plain store: 0x8D01 loses the bits 0x8500, keeps 0x0801
    // and gains 0x0242, which makes 0x0A43.
    EXPECT_EQ(get16(kCcctl), 0x0A43u);
    EXPECT_EQ(get16(0x060D1926), 14u);
    EXPECT_EQ(get16(0x060D191A), 0x1412u);
    // The low byte 0x66 survives and the high byte goes from 0x55 to 0x14.
    EXPECT_EQ(get16(0x060D191C), 0x1466u) << "sprite ratio 2 is kept";
    EXPECT_EQ(get16(0x060D1922), 0x7788u);
    EXPECT_EQ(get8(kChanged), 0x98u);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    EXPECT_EQ(get32(0x060D0AB4), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AB8), 0x00010000u);
    EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
    EXPECT_EQ(get32(0x0608DB58), 0u);
    EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
    EXPECT_EQ(get32(0x0608DB6C), 0x01800000u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
    EXPECT_EQ(get32(0x0608DB80), 0u);
    EXPECT_EQ(get32(0x0608DB40), 0x11u);
    EXPECT_EQ(get32(0x0608DB48), 0x33u);
    EXPECT_EQ(get32(0x060CA204), 0xAAAA0000u);
    EXPECT_EQ(get32(0x060CA208), 0xBBBB0000u);
}

TEST_F(StageSetup, an_entry_that_does_not_open_keeps_its_callback_fields) {
    stand_in(kOpen, recorder<kOpen>); // answers 0
    set_up();
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get32(kEntries + i * 0x140 + 0xC0), 0u);
    EXPECT_EQ(get32(kEntries + 0xE4), 0u);
}

} // namespace

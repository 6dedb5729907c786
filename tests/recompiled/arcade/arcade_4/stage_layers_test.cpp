// Stage 2's set-up and its layer handler: the branches by language and mode,
// the entries that get the handler, the stores that outlast the calls; the
// handler's heights, the NBG1 replacement, the climb and RBG0's own motion.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// Entries are 0x140 bytes long here, so kEntryB and kEntryC are the second and third addresses
// that open() below hands out.
constexpr u32 kEntry = 0x060C1BB4, kEntryB = kEntry + 0x140, kEntryC = kEntry + 0x280;
constexpr u32 kLookup = 0x06020940, kSetUpEntry = 0x06021D6C, kMapUpdate = 0x060214F4, kPriority = 0x0605B17C;
constexpr u32 kStartUp = 0x06010BA4, kVram = 0x0605B3AC, kReset = 0x0602212A, kCopy = 0x0605349C;
constexpr u32 kRotation = 0x0605C2A4, kCycles = 0x0605C164, kBack = 0x0605D8BC, kScreen = 0x0605B820;
constexpr u32 kOffsets = 0x06012EDC, kOpen = 0x06021D00, kClear = 0x0601F334, kGraphics = 0x0600DB6A;
constexpr u32 kItem = 0x0601147C, kPalette = 0x060384DA, kCommand = 0x060365C8, kPanel = 0x060208C4;
constexpr u32 kStream = 0x06011266, kSprites = 0x0600DA48, kSpriteType = 0x0605AF4C, kShadow = 0x0605ADF4;

u32 g_opened = 0;
// An answer set for kOpen wins even when it is 0, because the key is looked up rather than its
// value. Without one, each call yields the next entry: the first gives kEntry, the third kEntry +
// 0x280.
void open(SH2Context& ctx) {
    g_calls.push_back({kOpen, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], 0});
    ctx.r[0] = g_answers.count(kOpen) ? g_answers[kOpen] : kEntry + 0x140 * g_opened++;
    rts(ctx);
}
// The word at r6 is copied into the r7 field during the call, since its place on the stack may be
// reused afterwards. The store to 0x060D0AD8 makes the order visible: a set-up that wrote that
// address after this call would erase 0x0003FFFF.
void back_screen(SH2Context& ctx) {
    g_calls.push_back({kBack, ctx.r[4], ctx.r[5], ctx.r[6], get16(ctx.r[6]), 0});
    st32(0x060D0AD8, 0x0003FFFF);
    rts(ctx);
}

class StageLayers : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLookup, kSetUpEntry, kMapUpdate, kPriority, kStartUp, kVram, kReset, kCopy, kRotation, kCycles,
               kScreen, kOffsets, kClear, kGraphics, kItem, kPalette, kCommand, kPanel, kStream, kSprites,
               kSpriteType, kShadow>();
        // These two need more than recording: one has to return a fresh entry, the other has to
        // write memory.
        stand_in(kOpen, open);
        stand_in(kBack, back_screen);
        // Tests call SetUp once per case, so the count must restart or a later case would get
        // entries beyond the five that are checked.
        g_opened = 0;
    }
    void layer(u32 entry) { handler(p_arcade_4::f_060E0000, entry); }
};

TEST_F(StageLayers, set_up_branches_by_language_and_mode) {
    // A nonzero language selects item 128 and the palette call, and 0x80000000 shows that the top
    // bit alone is enough. Mode 6 takes the command call; modes 3 and 1 take the panel call
    // instead.
    struct Case {
        u32 language, mode, item;
        bool palette, command;
    } cases[] = {{0, 6, 47, false, true}, {1, 6, 128, true, true}, {0x80000000, 3, 128, true, false}, {0, 1, 47, false, false}};
    for (const Case& c : cases) {
        // The product wraps in 32 bits, so language 0x80000000 adds 0 and its case is traced as 3;
        // the four labels 6, 16, 3 and 1 still differ.
        SCOPED_TRACE(c.language * 10 + c.mode);
        SetUp();
        put32(0x0608DBC0, c.language);
        put8(0x0608DA80, c.mode);
        handler(p_arcade_4::f_060E01A2, 0);
        EXPECT_EQ(first(kItem)->r4, c.item);
        EXPECT_EQ(count(kPalette), c.palette ? 1u : 0u);
        if (c.palette) { EXPECT_EQ(first(kPalette)->r4, 0x6E0u); }
        EXPECT_EQ(count(kCommand), c.command ? 1u : 0u);
        EXPECT_EQ(count(kPanel), c.command ? 0u : 1u);
        EXPECT_EQ(count(kOpen), 5u);
        EXPECT_EQ(count(kPriority), 7u);
        EXPECT_EQ(count(kScreen), 4u);
    }
}

TEST_F(StageLayers, set_up_leaves_the_screens_camera_and_two_handled_entries) {
    // The three words become 0x100, 0x500 and 0x900, different enough that a swapped or repeated
    // copy would show.
    for (u32 k = 0; k < 12; k += 4)
        put32(0x060E66EC + k, 0x100 * (k + 1));
    put32(0x060E7BC4, 0x060E9000);
    put32(0x060E7BC8, 0x060E9100);
    // Leftovers 7, 9 and 0xFFFF must be overwritten; they would otherwise still stand in the
    // checks below.
    put32(0x060D0AB4, 7);
    put16(0x06078874, 9);
    put16(0x060D1908, 0xFFFF);
    handler(p_arcade_4::f_060E01A2, 0);
    EXPECT_EQ(order().front(), kStartUp);
    EXPECT_EQ(order().back(), kShadow);
    EXPECT_EQ(get32(0x060D0AB4), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AB8), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D0AD8), 0x0003FFFFu) << "the back-screen call's value, not 0x25E6FFFE";
    EXPECT_EQ(first(kBack)->r7, 0x8000u) << "the colour word at the stack top";
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    EXPECT_EQ(get16(0x06078874), 1u);
    EXPECT_EQ(get16(0x060D1908), 0u);
    EXPECT_EQ(get8(0x060D193C), 0x80u);
    EXPECT_EQ(get32(0x060CA204), 0x060E9000u);
    EXPECT_EQ(get32(0x060CA208), 0x060E9100u);
    EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
    EXPECT_EQ(get32(0x0608DB6C), 0x01800000u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
    for (u32 k = 0; k < 12; k += 4)
        EXPECT_EQ(get32(0x0608DB40 + k), 0x100 * (k + 1));
    // Openings in order: the first, A and B with the handler, then two more.
    for (u32 n = 0; n < 5; n++) {
        // Mirrors the addresses computed by open(), so n = 1 and n = 2 are kEntryB and kEntryC.
        // Byte 0xBD holds the handler's phase, starting at 0x80, and word 0xC0 holds the handler's
        // address.
        const u32 e = kEntry + 0x140 * n;
        const bool handled = n == 1 || n == 2;
        EXPECT_EQ(get8(e + 0xBD), handled ? 0x80u : 0u) << n;
        EXPECT_EQ(get32(e + 0xC0), handled ? 0x060E0000u : 0u) << n;
    }
    EXPECT_EQ(g_calls[0].at, kStartUp);
}

TEST_F(StageLayers, set_up_skips_the_handler_when_no_entry_opens) {
    g_answers[kOpen] = 0;
    handler(p_arcade_4::f_060E01A2, 0);
    EXPECT_EQ(count(kOpen), 5u) << "the set-up goes on";
    // With 0 returned, nothing may be written to the places where entries would have been.
    for (u32 n = 0; n < 5; n++)
        EXPECT_EQ(get8(kEntry + 0x140 * n + 0xBD), 0u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
}

TEST_F(StageLayers, handler_waits_for_its_heights) {
    // Phase 0x80 moves on at any height tried, 0x81 waits until the height is below 0x1E000000 and
    // 0x82 until it is below 0x1C000000. Equality still waits. 0xF0000000 counts as below, so the
    // comparison is signed.
    struct Case {
        u32 control, y;
        u32 after;
    } cases[] = {{0x80, 0x30000000, 0x81}, {0x81, 0x1E000000, 0x81}, {0x81, 0x1DFFFFFF, 0x82}, {0x81, 0xF0000000, 0x82},
                 {0x82, 0x1C000000, 0x82}, {0x82, 0x1BFFFFFF, 0x83}, {0x83, 0, 0x83},            {0x85, 0, 0x85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control * 0x100 + (c.y >> 24));
        SetUp();
        // Layer 4 is neither 8 nor 16, the values with which the tests below reach the replacement
        // and the climb's links.
        put16(kEntry + 2, 4);
        put8(kEntry + 0xBD, c.control);
        put32(kEntry + 28, c.y);
        // A marker: if it survives, the handler has not started a motion.
        put32(kEntry + 64, 0x12345678);
        layer(kEntry);
        EXPECT_EQ(get8(kEntry + 0xBD), c.after);
        if (c.control == 0x81 && c.after == 0x82) {
            EXPECT_EQ(get32(kEntry + 64), 0xFFFC0000u);
            EXPECT_EQ(get32(kEntry + 76), 0x4000u);
        } else if (c.control == 0x82 && c.after == 0x83) {
            EXPECT_EQ(get32(kEntry + 64), 0u);
            EXPECT_EQ(get32(kEntry + 76), 0x4000u);
        } else {
            // This also covers the step from 0x80 to 0x81, which changes the phase but makes no
            // call and sets no motion.
            EXPECT_EQ(get32(kEntry + 64), 0x12345678u);
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

TEST_F(StageLayers, climb_links_nbg2_and_rbg0_when_they_exist) {
    const std::pair<u32, u32> cases[] = {{kEntryB, kEntryC}, {0, kEntryC}, {kEntryB, 0}};
    for (auto [nbg2, rbg0] : cases) {
        SCOPED_TRACE(nbg2 + rbg0);
        SetUp();
        // One answer per address would not do here, because both lookups go to kLookup. The
        // argument in r4 picks the answer, so either layer can be absent on its own.
        stand_in(kLookup, [](SH2Context& ctx) {
            g_calls.push_back({kLookup, ctx.r[4], 0, 0, 0, 0});
            ctx.r[0] = g_answers[ctx.r[4] == 16 ? 16 : 1];
            rts(ctx);
        });
        g_answers[16] = nbg2;
        g_answers[1] = rbg0;
        // The low bits already set must survive: 0x8001 gains 0x400 and becomes 0x8401, while
        // 0x8002 gains 0x420 and becomes 0x8422. An entry whose lookup gave 0 keeps its starting
        // value.
        put16(kEntryB, 0x8001);
        put16(kEntryC, 0x8002);
        put8(kEntry + 0xBD, 0x81);
        put16(kEntry + 2, 16);
        layer(kEntry);
        EXPECT_EQ(get16(kEntryB), nbg2 ? 0x8401u : 0x8001u);
        EXPECT_EQ(get16(kEntryC), rbg0 ? 0x8422u : 0x8002u);
        EXPECT_EQ(g_calls[0].r4, 16u);
        EXPECT_EQ(g_calls[1].r4, 1u);
    }
}

// The recorded calls do not touch the entry, so the zeros found in its flags, phase and handler
// address are the handler's own stores.
TEST_F(StageLayers, nbg1_is_replaced_and_loses_the_handler) {
    put8(kEntry + 0xBD, 0x81);
    put16(kEntry + 2, 8);
    put16(kEntry, 0x8000);
    put32(kEntry + 0xC0, 0x060E0000);
    put32(kEntry + 28, 0);
    layer(kEntry);
    EXPECT_EQ(order(), (std::vector<u32>{kSetUpEntry, kMapUpdate, kPriority}));
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
    const Call& s = g_calls[0];
    EXPECT_EQ(s.r4, 0x060E63A4u);
    EXPECT_EQ(s.r5, kEntry);
    EXPECT_EQ(s.r6, 0x060E81BCu);
    EXPECT_EQ(s.r7, 0u);
    EXPECT_EQ(g_calls[2].r4, 8u);
    EXPECT_EQ(g_calls[2].r5, 2u);
    EXPECT_EQ(get16(0x060D0AC4), 1u);
}

TEST_F(StageLayers, phase_4_hands_rbg0_its_motion_once_the_layer_stands) {
    for (u32 k = 0; k < 3; k++) {
        // Three groups of three words, 12 bytes apart, go to offsets 48, 60 and 72 of the entry.
        // Each word has its own value, so a mixed-up group or axis would fail.
        put32(0x060E66F8 + 4 * k, 0x10 + k);
        put32(0x060E6704 + 4 * k, 0x20 + k);
        put32(0x060E6710 + 4 * k, 0x30 + k);
    }
    put8(kEntry + 0xBD, 0x84);
    // A nonzero word at offset 52 holds the phase back before even the lookup is made.
    put32(kEntry + 52, 1);
    g_answers[kLookup] = kEntryC;
    put16(kEntryC, 0xFFFF);
    layer(kEntry);
    EXPECT_TRUE(g_calls.empty()) << "still moving";
    put32(kEntry + 52, 0);
    layer(kEntry);
    // 0xFFFF without 0x420 is 0xFBDF: the two bits that the climb set on RBG0 are cleared again
    // and the others are kept.
    EXPECT_EQ(get16(kEntryC), 0xFBDFu);
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(get32(kEntryC + 48 + 4 * k), 0x10 + k);
        EXPECT_EQ(get32(kEntryC + 60 + 4 * k), 0x20 + k);
        EXPECT_EQ(get32(kEntryC + 72 + 4 * k), 0x30 + k);
    }
}

} // namespace

// The stage set-up: its calls in order with their arguments, the title and
// caption choice by language and mode, the layer callbacks it registers, the
// colour calculation edits and the camera and travel start values.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kEntries = 0x060C970C;
// These addresses are in work RAM, not in the VDP2 register area at 0x25F80000, so the test can
// plant old values and read the edited ones back.
constexpr u32 kChanged = 0x060D94DC, kCcctl = 0x060D94A8, kCcrr = 0x060D94C6, kCcrsa = 0x060D94BA,
              kCcrsb = 0x060D94BC;

enum : u32 {
    kViewReset = 0x06011042,
    kVram = 0x0605EB50,
    kEntriesReset = 0x060252AC,
    kByteCopy = 0x06056998,
    kCycles = 0x0605F908,
    kBack = 0x06061060,
    kRotation = 0x0605FA48,
    kScreen = 0x0605EFC4,
    kWindow = 0x06014E4C,
    kOpen = 0x06024EE0,
    kTextClear = 0x06022698,
    kLoadFile = 0x060121FC,
    kCurrentItem = 0x06011A38,
    kPalette = 0x0603BF6E,
    kCaption = 0x0602386C,
    kAnnounce = 0x0603A048,
    kPriority = 0x0605E920,
    kSprites = 0x0600DDDC,
    kStream = 0x0601190A,
    kWait = 0x0606116E,
    kItem = 0x06011822,
    kMix = 0x06011ABC,
    kSpriteType = 0x0605E6F0,
    kShadow = 0x0605E598,
    kPlayer1 = 0x060155A4,
    kPlayer2 = 0x060155FC,
};

// The open returns the entry it was given.
void open(SH2Context& c) {
    log().push_back({kOpen, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // r7 is the entry index and 0x140 the entry size, so index 3 returns kEntries + 0x3C0. The
    // layer test later looks for the routine's writes in these entries.
    c.r[0] = kEntries + 0x140 * c.r[7];
    rts(c);
}
// The copy records its registers, as the byte copy takes them in r0-r2.
void byte_copy(SH2Context& c) {
    // The log fields for r4, r5 and r6 hold r1, r2 and r0 here, so the expected 72 in the third
    // field is the value of r0.
    log().push_back({kByteCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    rts(c);
}
// The back screen records the colour word behind r6.
void back(SH2Context& c) {
    // The word is read during the call, while the memory behind r6 still holds it; the pointer
    // itself is not logged.
    log().push_back({kBack, c.r[4], c.r[5], 0, 0, get16(c.r[6])});
    rts(c);
}

class SetupTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kViewReset>();
        record<kVram>();
        record<kEntriesReset>();
        stand_in(kByteCopy, byte_copy);
        record<kCycles>();
        stand_in(kBack, back);
        record<kRotation>();
        record<kScreen>();
        record<kWindow>();
        stand_in(kOpen, open);
        record<kTextClear>();
        record<kLoadFile>();
        record<kCurrentItem>();
        record<kPalette>();
        record<kCaption>();
        record<kAnnounce>();
        record<kPriority>();
        record<kSprites>();
        record<kStream>();
        record<kWait>();
        record<kItem>();
        record<kMix>();
        record<kSpriteType>();
        record<kShadow>();
        record<kPlayer1>(u32(-1));
        record<kPlayer2>(u32(-1));
        // The fill patterns at + 0xC0 and + 0xB0 reveal an entry that was opened but not edited.
        // The long at + 0xE4 starts at 0 because entry 0 alone is expected to receive a value
        // there.
        for (u32 i = 0; i < 5; i++) {
            put32(kEntries + 0x140 * i + 0xC0, 0xC0C0C0C0);
            put16(kEntries + 0x140 * i + 0xB0, 0xB0B0);
            put32(kEntries + 0x140 * i + 0xE4, 0);
        }
        // The two longs arrive in crossed order: the one from 0x060EEE78 ends at 0x060D1D5C and
        // the one from 0x060EEE74 at 0x060D1D60. Different values make a swap visible.
        put32(0x060EEE78, 0x060E9000);
        put32(0x060EEE74, 0x060E9400);
        put32(0x060ED630, 0x11);
        put32(0x060ED634, 0x22);
        put32(0x060ED638, 0x33);
    }
    // The calls with their own stack word left out.
    std::vector<Call> calls() const {
        // Works on a copy of the log. kMix keeps its last field because that is a real stack
        // argument, and kBack because it holds the colour word.
        std::vector<Call> out = log();
        for (Call& c : out)
            if (c.address != kMix && c.address != kBack) c.extra = 0;
        return out;
    }
};

TEST_F(SetupTest, calls_in_order_with_their_arguments) {
    // Language 0 with mode 6 leads to item 59 and kAnnounce, and to no palette or caption call.
    put32(0x06090138, 0);
    put_bytes(0x0608FFB8, {6});
    run(p_stg_s::f_060E0224, 0);
    const std::vector<Call> expected = {
        {kViewReset, 0, 0, 0, 0, 0},
        {kVram, 0x060ED6C4, 0, 0, 0, 0},
        {kEntriesReset, 0x060ED6C4, 0, 0, 0, 0},
        {kByteCopy, 0x060D85F4, 0x060ED67C, 72, 0, 0},
        {kCycles, 0x060ED65C, 0, 0, 0, 0},
        {kBack, 0x25E73000, 1, 0, 0, 0x8000},
        {kRotation, 0x25E73F00, 1, 1, 0, 0},
        {kScreen, 4, 0x0606D954, 1, 0, 0},
        {kScreen, 8, 0x0606D954, 1, 0, 0},
        {kScreen, 16, 0x0606D954, 1, 0, 0},
        {kScreen, 1, 0x0606D954, 1, 0, 0},
        {kWindow, 1, 0x0606D954, 1, 0, 0},
        {kOpen, 0x060EDA1C, 0x060EF808, 0, 3, 0},
        {kTextClear, 0x060EDA1C, 0x060EF808, 0, 3, 0},
        {kLoadFile, 0x060EDAB5, 0x25F00000, 0, 3, 0},
        {kCurrentItem, 59, 0x25F00000, 0, 3, 0},
        {kAnnounce, 0, 0x25F00000, 0, 3, 0},
        {kPriority, 0x0500, 4, 0, 3, 0},
        {kPriority, 0x0200, 2, 0, 3, 0},
        {kPriority, 1, 2, 0, 3, 0},
        {kPriority, 4, 4, 0, 3, 0},
        {kPriority, 0x0808, 3, 0, 3, 0},
        {kPriority, 16, 3, 0, 3, 0},
        {kPriority, 32, 6, 0, 3, 0},
        {kSprites, 25, 6, 0, 3, 0},
        {kSprites, 27, 6, 0, 3, 0},
        {kStream, 22, 0x4000, 0, 3, 0},
        {kWait, 22, 0x4000, 0, 3, 0},
        {kItem, 17, 0x4000, 0, 3, 0},
        {kItem, 16, 0x4000, 0, 3, 0},
        {kItem, 31, 0x4000, 0, 3, 0},
        {kLoadFile, 0x060EDAA8, 0x0025A800, 0, 3, 0},
        {kOpen, 0x060ED7EC, 0x060EF61C, 0, 0, 0},
        {kOpen, 0x060ED990, 0x060EF6C0, 0, 1, 0},
        {kWait, 0x060ED990, 0x060EF6C0, 0, 1, 0},
        {kOpen, 0x060ED6D4, 0x060EF764, 0, 2, 0},
        {kMix, 0x060EF558, 0x060EF538, 16, 16, 0x25F009E0},
        {kSpriteType, 3, 0, 0, 16, 0},
        {kShadow, 8, 0, 0, 16, 0},
        {kPlayer1, 4, 0, 0, 16, 0},
        {kPlayer2, 8, 0, 0, 16, 0},
    };
    const std::vector<Call> got = calls();
    // Has to stop the test on a mismatch, since the loops below index both lists by the same
    // position.
    ASSERT_EQ(got.size(), expected.size());
    // Registers the routine does not set are whatever the previous call left.
    for (size_t i = 0; i < got.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].address, expected[i].address);
        EXPECT_EQ(got[i].extra, expected[i].extra);
    }
    // The VRAM and cycle set-ups take r4 alone.
    for (size_t i : {1, 4})
        EXPECT_EQ(given(got[i], 1), expected[i]) << i;
    // All fields are compared here, leftovers included. For the kCurrentItem call at 15, r5 is
    // still the 0x25F00000 of the file load before it, because the recorders leave argument
    // registers alone.
    for (size_t i : {3, 12, 14, 15, 16, 26, 31, 32, 33, 35, 36})
        EXPECT_EQ(got[i], expected[i]) << i;
    for (size_t i = 5; i <= 10; i++) {
        EXPECT_EQ(got[i].r4, expected[i].r4) << i;
        EXPECT_EQ(got[i].r5, expected[i].r5) << i;
    }
    EXPECT_EQ(got[6].r6, 1u);
    EXPECT_EQ(got[6].r7, 0u);
    // Covers the seven priority calls and the two kSprites calls; for the latter, r5 is the 6 left
    // by the last priority call.
    for (size_t i = 17; i <= 25; i++) {
        EXPECT_EQ(got[i].r4, expected[i].r4) << i;
        EXPECT_EQ(got[i].r5, expected[i].r5) << i;
    }
    EXPECT_EQ(got[37].r4, 3u);
    EXPECT_EQ(got[37].r5, 0u);
    EXPECT_EQ(got[37].r6, 0u);
    for (size_t i = 38; i <= 40; i++)
        EXPECT_EQ(got[i].r4, expected[i].r4) << i;
    // The stack word and the pushed argument are gone on return.
}

TEST_F(SetupTest, title_and_caption_by_language_and_mode) {
    // Mode 14 replaces the announcement with the caption. A nonzero language adds the palette call
    // and uses item 128 in both modes, whereas language 0 asks for item 59 outside mode 14 and for
    // no item within it.
    struct Case {
        u32 language, mode;
        std::vector<u32> expected;
    } const cases[] = {
        {0, 6, {kCurrentItem, kAnnounce}},
        {0, 14, {kCaption}},
        {1, 6, {kCurrentItem, kPalette, kAnnounce}},
        {1, 14, {kCurrentItem, kPalette, kCaption}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.mode);
        log().clear();
        put32(0x06090138, c.language);
        put_bytes(0x0608FFB8, {u8(c.mode)});
        run(p_stg_s::f_060E0224, 0);
        std::vector<Call> got;
        // Filtering keeps the log order, so the comparison still proves which of these calls comes
        // first.
        for (const Call& call : log())
            if (call.address == kCurrentItem || call.address == kPalette || call.address == kCaption ||
                call.address == kAnnounce)
                got.push_back(call);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(got[i].address, c.expected[i]);
        if (c.language) {
            EXPECT_EQ(got[0].r4, 128u);
            EXPECT_EQ(got[1].r4, 0x06E0u);
            EXPECT_EQ(got[1].r5, 1u);
        } else if (c.mode != 14) {
            EXPECT_EQ(got[0].r4, 59u);
        }
    }
}

TEST_F(SetupTest, layers_get_their_callbacks_and_entry_3_none) {
    run(p_stg_s::f_060E0224, 0);
    const u32 callbacks[] = {0x060E01C2, 0x060E015A, 0x060E0072};
    for (u32 i = 0; i < 3; i++) {
        const u32 e = kEntries + 0x140 * i;
        EXPECT_EQ(get32(e + 0xC0), callbacks[i]) << i;
        EXPECT_EQ(get8(e + 0xBD), 0x80u) << i;
        EXPECT_EQ(get16(e + 0xB0), 0u) << i;
        EXPECT_EQ(get16(e + 0xB2), 0u) << i;
        EXPECT_EQ(get32(e + 0xE4), i == 0 ? 0x060EF364u : 0u) << i;
    }
    // Entry 3 is opened too, before the other three, yet its callback and the word at + 0xB0 must
    // keep their fill patterns.
    const u32 e3 = kEntries + 3 * 0x140;
    EXPECT_EQ(get32(e3 + 0xC0), 0xC0C0C0C0u);
    EXPECT_EQ(get16(e3 + 0xB0), 0xB0B0u);
    EXPECT_EQ(get32(0x060D1D5C), 0x060E9000u);
    EXPECT_EQ(get32(0x060D1D60), 0x060E9400u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
}

TEST_F(SetupTest, colour_calculation_edits_touch_only_their_bits) {
    // The result is (old & 0x7AFF) | 0x0242. For 0x851D, clearing 0x8500 leaves 0x001D, and
    // setting 0x0242 gives 0x025F. The all-zero case shows the bits that are set, the all-one case
    // those that are cleared.
    struct Case {
        u32 ccctl, expected;
    } const cases[] = {{0x0000, 0x0242}, {0xFFFF, 0x7AFF}, {0x851D, 0x025F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ccctl);
        put16(kCcctl, c.ccctl);
        put16(kCcrr, 0xFFFF);
        // Both bytes of kCcrsa are replaced, but only the high byte of kCcrsb, so the 0xAA must
        // survive.
        put16(kCcrsa, 0x7788);
        put16(kCcrsb, 0x99AA);
        // Cleared for each case, so that the 0x98 checked below comes from this run and not from
        // the one before.
        put_bytes(kChanged, {0});
        run(p_stg_s::f_060E0224, 0);
        EXPECT_EQ(get16(kCcctl), c.expected);
        EXPECT_EQ(get16(kCcrr), 14u);
        EXPECT_EQ(get16(kCcrsa), 0x1412u);
        EXPECT_EQ(get16(kCcrsb), 0x14AAu);
        EXPECT_EQ(get8(kChanged), 0x98u);
    }
    EXPECT_EQ(get16(0x060D863C + 40), 0x0101u);
    EXPECT_EQ(get32(0x060D863C + 28), 0x00010000u);
    EXPECT_EQ(get32(0x060D863C + 24), 0x00010000u);
}

TEST_F(SetupTest, camera_and_travel_start_values) {
    // Filled with a nonzero pattern first, so that an expected 0 proves a write and not memory
    // that was already clear.
    for (u32 a = 0x060900E0; a < 0x0609010C; a += 4)
        put32(a, 0x5A5A5A5A);
    // This long directly follows the two that the routine writes at 0x060D1D5C and 0x060D1D60, and
    // has to keep its value.
    put32(0x060D1D64, 0x1234);
    run(p_stg_s::f_060E0224, 0);
    const std::pair<u32, u32> expected[] = {
        {0x060900E0, 0},    {0x060900E4, 0},          {0x060900E8, 0x01000000}, {0x060900EC, 0},
        {0x060900F0, 0},    {0x060900F4, 0x01800000}, {0x060900F8, 2},          {0x06090100, 0},
        {0x06090104, 0},    {0x06090108, 0},          {0x060900C8, 0x11},       {0x060900CC, 0x22},
        {0x060900D0, 0x33}, {0x060D1D64, 0x1234},
    };
    for (auto [address, value] : expected)
        EXPECT_EQ(get32(address), value) << std::hex << address;
}

} // namespace
} // namespace stg_s_test

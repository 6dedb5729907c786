// The stage set-up: its calls in order with their arguments, the caption
// choice by language and mode, the register images it writes itself, the
// camera and scroll start values, the controller's slot and the stage's work
// words cleared.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// These names are local to this file, and some stand for other routines than in the controller's
// test: kOpen here is 0x06024EE0, which is kOpenLayer there, and kItem and kCaption differ as
// well. Check the address before moving a line between the two.
enum : u32 {
    kViewReset = 0x06011042,
    kVram = 0x0605EB50,
    kEntriesReset = 0x060252AC,
    kByteCopy = 0x06056998,
    kCycles = 0x0605F908,
    kScreen = 0x0605EFC4,
    kBlack = 0x06014E4C,
    kOpen = 0x06024EE0,
    kTextClear = 0x06022698,
    kLoadFile = 0x060121FC,
    kCurrentItem = 0x06011A38,
    kPalette = 0x0603BF6E,
    kCaption = 0x0602386C,
    kAnnounce = 0x0603A048,
    kPriority = 0x0605E920,
    kSprites = 0x0600DDDC,
    kItem = 0x06011822,
    kRotation = 0x0605FA48,
    kSpriteType = 0x0605E6F0,
    kShadow = 0x0605E598,
    kReference = 0x060155A4,
    kBack = 0x06061060,
    kFinalSignal = 0x060E8540,
};

// The copy records its registers, as the block copy takes them in r0-r2.
void byte_copy(SH2Context& c) {
    log().push_back({kByteCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    rts(c);
}
// The back screen records the colour word behind r6.
void back(SH2Context& c) {
    log().push_back({kBack, c.r[4], c.r[5], 0, 0, get16(c.r[6])});
    rts(c);
}
// The cycle patterns record the two table addresses written before them.
void cycles(SH2Context& c) {
    log().push_back({kCycles, c.r[4], get32(0x060D8674), get32(0x060D8678), 0, 0});
    rts(c);
}

class SetupTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kViewReset, Answer<kViewReset>::fn);
        stand_in(kVram, Answer<kVram>::fn);
        stand_in(kEntriesReset, Answer<kEntriesReset>::fn);
        stand_in(kByteCopy, byte_copy);
        stand_in(kCycles, cycles);
        stand_in(kScreen, Answer<kScreen>::fn);
        stand_in(kBlack, Answer<kBlack>::fn);
        stand_in(kOpen, Answer<kOpen>::fn);
        stand_in(kTextClear, Answer<kTextClear>::fn);
        stand_in(kLoadFile, Answer<kLoadFile>::fn);
        stand_in(kCurrentItem, Answer<kCurrentItem>::fn);
        stand_in(kPalette, Answer<kPalette>::fn);
        stand_in(kCaption, Answer<kCaption>::fn);
        stand_in(kAnnounce, Answer<kAnnounce>::fn);
        stand_in(kPriority, Answer<kPriority>::fn);
        stand_in(kSprites, Answer<kSprites>::fn);
        stand_in(kItem, Answer<kItem>::fn);
        stand_in(kRotation, Answer<kRotation>::fn);
        stand_in(kSpriteType, Answer<kSpriteType>::fn);
        stand_in(kShadow, Answer<kShadow>::fn);
        stand_in(kReference, Answer<kReference>::fn);
        stand_in(kBack, back);
        stand_in(kFinalSignal, Answer<kFinalSignal>::fn);
        // The last call of the set-up answers 0, and the first test expects 0 in r0 once the
        // set-up has returned.
        Answer<kFinalSignal>::value() = 0;
    }
    // Clears the log first, so a test can run the set-up several times and look at one run alone.
    // Memory is not reset between runs, so a test that depends on earlier content must write it
    // again.
    void setup(u32 language, u8 mode) {
        log().clear();
        put32(0x06090138, language);
        put_bytes(0x0608FFB8, {mode});
        run(p_stg_l::f_060E1878);
    }
    // The calls between the palette file and the priorities.
    std::vector<Call> caption_calls() const {
        // Collecting starts after the first file load and ends at the first priority call. The
        // flag is raised after the push, which keeps the load itself out of the result. The later
        // file loads come after the priorities and are never reached.
        std::vector<Call> out;
        bool in = false;
        for (const Call& c : log()) {
            if (c.address == kPriority) break;
            if (in) out.push_back(c);
            if (c.address == kLoadFile) in = true;
        }
        return out;
    }
};

TEST_F(SetupTest, calls_in_order_with_their_arguments) {
    setup(0, 2);
    const std::vector<Call>& l = log();
    // This has to be an assertion that stops the test: the loop below indexes the table by the
    // length of the log, and a longer log would read past the table's end.
    ASSERT_EQ(l.size(), 37u);
    // Not each column is compared. A zero may be a mere filler where the loop skips that register,
    // and check_r6_r7 marks the rows whose last two values count.
    struct Want {
        u32 address, r4, r5, r6, r7;
        bool check_r6_r7;
    } const want[] = {
        {kViewReset, 0, 0, 0, 0, false},
        {kVram, 0x060ED968, 0, 0, 0, false},
        {kEntriesReset, 0, 0, 0, 0, false},
        {kByteCopy, 0x060D85F4, 0x060ED920, 72, 0, true},
        {kCycles, 0x060ED8F0, 0x25E6FFFC, 0x25E6FFFE, 0, true},
        {kScreen, 4, 0x0606D954, 0, 0, false},
        {kScreen, 8, 0x0606D954, 0, 0, false},
        {kScreen, 16, 0x0606D954, 0, 0, false},
        {kScreen, 1, 0x0606D954, 0, 0, false},
        {kBlack, 0, 0, 0, 0, false},
        {kOpen, 0x060EDF8C, 0x060F4544, 0, u32(-1), true},
        {kTextClear, 0, 0, 0, 0, false},
        {kLoadFile, 0x060EFABD, 0x25F00000, 0, 0, false},
        {kCurrentItem, 63, 0, 0, 0, false},
        {kAnnounce, 0, 0, 0, 0, false},
        {kPriority, 0x0D00, 5, 0, 0, false},
        {kPriority, 0x0200, 3, 0, 0, false},
        {kPriority, 4, 3, 0, 0, false},
        {kPriority, 8, 4, 0, 0, false},
        {kPriority, 16, 5, 0, 0, false},
        {kPriority, 32, 6, 0, 0, false},
        {kSprites, 40, 0, 0, 0, false},
        {kItem, 35, 0, 0, 0, false},
        {kItem, 36, 0, 0, 0, false},
        {kItem, 78, 0, 0, 0, false},
        {kItem, 31, 0, 0, 0, false},
        {kLoadFile, 0x060EFA96, 0x0025A800, 0, 0, false},
        {kLoadFile, 0x060EFAA3, 0x0026A800, 0, 0, false},
        {kOpen, 0x060ED988, 0x060F3EDC, 0, u32(-1), true},
        {kOpen, 0x060EDAA0, 0x060F3F80, 0, u32(-1), true},
        {kOpen, 0x060EDDE8, 0x060F44A0, 0, u32(-1), true},
        {kRotation, 0x25E73F00, 1, 1, 0, true},
        {kSpriteType, 3, 0, 0, 0, true},
        {kShadow, 8, 0, 0, 0, false},
        {kReference, 8, 0, 0, 0, false},
        {kBack, 0x25E70000, 1, 0, 0, false},
        {kFinalSignal, 0, 0, 0, 0, false},
    };
    for (size_t k = 0; k < l.size(); k++) {
        SCOPED_TRACE(k);
        const Want& w = want[k];
        EXPECT_EQ(l[k].address, w.address);
        // For these calls the address and the position in the order are the whole check; their r4
        // to r7 are ignored.
        if (w.address == kViewReset || w.address == kEntriesReset || w.address == kBlack ||
            w.address == kTextClear || w.address == kAnnounce || w.address == kFinalSignal)
            continue;
        EXPECT_EQ(l[k].r4, w.r4);
        // These calls are compared by r4 alone, so the zeros in their r5 column carry no
        // expectation.
        if (w.address != kVram && w.address != kShadow && w.address != kReference && w.address != kSprites &&
            w.address != kItem && w.address != kCurrentItem) {
            EXPECT_EQ(l[k].r5, w.r5);
        }
        if (w.check_r6_r7) {
            EXPECT_EQ(l[k].r6, w.r6);
            EXPECT_EQ(l[k].r7, w.r7);
        }
    }
    EXPECT_EQ(calls_to(kBack)[0].stacked, 0x8000u);
    // The loop skips the registers of this call, so its argument is checked separately.
    EXPECT_EQ(calls_to(kAnnounce)[0].r4, 0u);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SetupTest, caption_by_language_and_mode) {
    // Two independent choices meet here. Mode 14 ends in kCaption and mode 2 in kAnnounce.
    // Language 1 puts kCurrentItem and kPalette in front of either, while language 0 calls
    // kCurrentItem just for the announcement.
    struct Case {
        u32 language;
        u8 mode;
        std::vector<u32> calls;
    } const cases[] = {
        {0, 2, {kCurrentItem, kAnnounce}},
        {0, 14, {kCaption}},
        {1, 2, {kCurrentItem, kPalette, kAnnounce}},
        {1, 14, {kCurrentItem, kPalette, kCaption}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << int(c.mode));
        setup(c.language, c.mode);
        std::vector<u32> got;
        for (const Call& k : caption_calls())
            got.push_back(k.address);
        EXPECT_EQ(got, c.calls);
        // With language 0 and mode 14 there is no kCurrentItem call, so taking element 0 would
        // read an empty list. That case is left out of both branches.
        if (c.language != 0) {
            EXPECT_EQ(calls_to(kCurrentItem)[0].r4, 128u);
            EXPECT_EQ(calls_to(kPalette)[0].r4, 0x06E0u);
            EXPECT_EQ(calls_to(kPalette)[0].r5, 1u);
        } else if (c.mode != 14) {
            EXPECT_EQ(calls_to(kCurrentItem)[0].r4, 63u);
        }
    }
}

TEST_F(SetupTest, images_camera_scroll_and_work_words) {
    // The two groups carry different patterns and a running number, so a swapped group or a wrong
    // order shows in the copies expected from 0x060900C8 and 0x060900D4.
    for (u32 k = 0; k < 3; k++) {
        put32(0x060ED8A8 + 4 * k, 0x11110000 + k);
        put32(0x060ED8E4 + 4 * k, 0x22220000 + k);
    }
    put32(0x060F3520, 0x060F1000);
    put32(0x060F3528, 0x060F2000);
    // Set to a nonzero value so that the zero expected later must have been written by the set-up.
    put_bytes(0x060C553C, {0xFF});
    // Address and length in bytes of each range that must be cleared. The controller waits on some
    // of these words, such as 0x060F6D70, 0x060F6D80 and 0x060F6D9C, and a value left over from
    // before would let it pass those waits at once.
    const u32 work[][2] = {{0x060F6D6C, 4}, {0x060F6D70, 4}, {0x060F6D74, 4},  {0x060F6D78, 8},
                           {0x060F6D80, 4}, {0x060F6D84, 4}, {0x060F6D88, 16}, {0x060F6D98, 2},
                           {0x060F6D9C, 4}, {0x060F6DB4, 6}};
    for (auto [at, bytes] : work)
        for (u32 i = 0; i < bytes; i++)
            put_bytes(at + i, {0xA5});
    // The range at 0x060F6D98 ends after two bytes and the next begins at 0x060F6D9C. This byte in
    // the gap shows that the clearing does not run on.
    put_bytes(0x060F6D9A, {0x77}); // between the words cleared
    // Fills 17 longs with a marker. In the list below 0x060900FC is expected to keep it, so the
    // set-up must skip that long and still write the ones around it.
    for (u32 a = 0x060900C8; a < 0x0609010C; a += 4)
        put32(a, 0xCCCCCCCC);
    setup(0, 2);
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D8678), 0x25E6FFFEu); // until the back screen call rewrites it
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    EXPECT_EQ(get32(0x060D8654), 0x00010000u);
    EXPECT_EQ(get32(0x060D8658), 0x00010000u);
    EXPECT_EQ(get32(0x060D1D5C), 0x060F1000u);
    EXPECT_EQ(get32(0x060D1D60), 0x060F2000u);
    EXPECT_EQ(get8(0x060C553C), 0u);
    const std::pair<u32, u32> longs[] = {
        {0x060900C8, 0x11110000}, {0x060900CC, 0x11110001}, {0x060900D0, 0x11110002},
        {0x060900D4, 0x22220000}, {0x060900D8, 0x22220001}, {0x060900DC, 0x22220002},
        {0x060900E0, 0},          {0x060900E4, 0},          {0x060900E8, 0x01000000},
        {0x060900EC, 0},          {0x060900F0, 0},          {0x060900F4, 0x01800000},
        {0x060900F8, 2},          {0x060900FC, 0xCCCCCCCC}, {0x06090100, 0},
        {0x06090104, 0},          {0x06090108, 0},
    };
    for (auto [at, value] : longs)
        EXPECT_EQ(get32(at), value) << std::hex << at;
    for (auto [at, bytes] : work)
        for (u32 i = 0; i < bytes; i++)
            EXPECT_EQ(get8(at + i), 0u) << std::hex << at + i;
    EXPECT_EQ(get8(0x060F6D9A), 0x77u);
}

TEST_F(SetupTest, controller_takes_the_first_free_stage_control_slot) {
    // The search covers slots 7 to 13. With all seven in use the expected value is 0, which
    // matches no slot in the loops, so each slot is then checked as not taken.
    struct Case {
        std::vector<u32> used;
        u32 expected; // 0: none
    } const cases[] = {{{}, 7}, {{7}, 8}, {{7, 8, 9, 10, 11, 12}, 13}, {{7, 8, 9, 10, 11, 12, 13}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Slots 6 and 14 lie just outside the range. They are left free as well, so a search that
        // began too early or ran too far would claim one of them.
        for (u32 k = 6; k <= 14; k++) {
            // The pattern runs from 0x40 to 0x40 + 191 = 0xFF without wrapping, so each byte of a
            // slot has its own nonzero value. The first byte is then zeroed, which marks the slot
            // as free.
            for (u32 i = 0; i < 192; i++)
                put_bytes(slot_at(k) + i, {u8(0x40 + i)});
            put_bytes(slot_at(k), {0});
        }
        for (u32 k : c.used)
            put_bytes(slot_at(k), {5});
        setup(0, 2);
        for (u32 k = 6; k <= 14; k++) {
            SCOPED_TRACE(k);
            const u32 s = slot_at(k);
            if (k == c.expected) {
                // The first byte marks the slot as used, and +4 receives the address of the
                // controller's routine.
                EXPECT_EQ(get8(s), 1u);
                EXPECT_EQ(get32(s + 4), 0x060E0CA0u);
                // The bytes are joined with OR, so the result is zero just when all three are. The
                // one at +2 is the controller's state, which therefore starts at 0.
                EXPECT_EQ(get8(s + 1) | get8(s + 2) | get8(s + 3), 0u);
            } else {
                EXPECT_NE(get32(s + 4), 0x060E0CA0u);
            }
            // From +8 on even the chosen slot must keep its pattern: the set-up fills the first
            // eight bytes and leaves the rest alone, the counter at +0x7A included. The break
            // limits the report to one byte per slot.
            for (u32 i = 8; i < 192; i++)
                if (get8(s + i) != u8(0x40 + i)) {
                    ADD_FAILURE() << "slot " << k << " byte +" << i;
                    break;
                }
        }
    }
}

} // namespace
} // namespace stg_l_test

// Stage 7's set-up: every call in order with its arguments, the register
// images and play variables it writes itself, the palette choice by the
// language long, the caption only in stage play, and a repeat on a second
// call.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kResetVdp2 = 0x06011042, kVram = 0x0605EB50, kResetEntries = 0x060252AC, kRotation = 0x0605FA48,
              kCycles = 0x0605F908, kBackScreen = 0x06061060, kScreen = 0x0605EFC4, kBlackOut = 0x06014E4C,
              kOpenEntry = 0x06024EE0, kClearText = 0x06022698, kLoadFile = 0x060121FC,
              kStreamKept = 0x06011A38, kPalette = 0x0603BF6E, kStream = 0x06011822, kCaption = 0x0603A048,
              kPriority = 0x0605E920, kSprites = 0x0600DDDC, kSpriteControl = 0x0605E6F0,
              kShadow = 0x0605E598, kBlockCopy = 0x06056998;
constexpr u32 kLanguage = 0x06090138, kMode = 0x0608FFB8;
constexpr u32 kBkta = 0x060D8678;
// Address of the local colour word that the set-up passes to the back-screen call, 24 bytes below
// the starting stack pointer. A change to the routine's stack frame moves it.
constexpr u32 kLocal = kStack - 20 - 4;

// The back-screen call: the colour word it is given, and the table address
// it leaves behind, as the library does.
u32 back_colour, bkta_before;
void back_screen(SH2Context& c) {
    log().push_back({kBackScreen, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // The word is a local of the caller, so it has to be read while the call is running.
    back_colour = get16(c.r[6]);
    // Saved before the overwrite below; this is the one chance to see what the set-up itself had
    // stored there.
    bkta_before = get32(kBkta);
    put32(kBkta, 0x0003FFFF);
    rts(c);
}

// The routines the set-up calls are replaced by recorders, so a test sees the calls without their
// effects. kBlockCopy is the exception: only the timing test records it, and expected() therefore
// has no entry for it.
class Stage7SetupTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kResetVdp2>();
        record<kVram>();
        record<kResetEntries>();
        record<kRotation>();
        record<kCycles>();
        stand_in(kBackScreen, back_screen);
        record<kScreen>();
        record<kBlackOut>();
        record<kOpenEntry>();
        record<kClearText>();
        record<kLoadFile>();
        record<kStreamKept>();
        record<kPalette>();
        record<kStream>();
        record<kCaption>();
        record<kPriority>();
        record<kSprites>();
        record<kSpriteControl>();
        record<kShadow>();
        // Eighteen different longs, so a wrong offset or a short copy shows up in the comparison
        // with the register images.
        for (u32 i = 0; i < 72; i += 4)
            put32(0x060E8A60 + i, 0x11110000 + i);
        put32(0x060ECB84, 0xAAAA0001);
        put32(0x060ECB88, 0xBBBB0002);
        put32(0x060E8CE8, 0x00000100);
        put32(0x060E8CEC, 0xFFFF8000);
        put32(0x060E8CF0, 0x00020000);
    }
    // The calls made, each cut to the arguments the matching expected call
    // names (the count kept in its extra field).
    std::vector<Call> calls(const std::vector<Call>& like) const {
        std::vector<Call> out = log();
        for (size_t i = 0; i < out.size(); i++) {
            // A call beyond the end of the expected list names no arguments. It still stays in the
            // result, so the two lists differ in length and the comparison fails.
            const u32 n = i < like.size() ? like[i].extra : 0;
            u32* args[] = {&out[i].r4, &out[i].r5, &out[i].r6, &out[i].r7};
            for (u32 a = n; a < 4; a++)
                *args[a] = 0;
            // Overwrites what was logged in extra with the argument count, as at() does, so whole
            // Call records can be compared for equality.
            out[i].extra = n;
        }
        return out;
    }
    // A call expected with its first n argument registers; the others hold
    // whatever earlier steps left there.
    static Call at(u32 address) { return {address, 0, 0, 0, 0, 0}; }
    // The last field is the number of arguments that count, and calls() reads it to decide what to
    // blank. An argument of 0 that matters must therefore be passed explicitly, as in at(kCaption,
    // 0).
    static Call at(u32 address, u32 r4) { return {address, r4, 0, 0, 0, 1}; }
    static Call at(u32 address, u32 r4, u32 r5) { return {address, r4, r5, 0, 0, 2}; }
    static Call at(u32 address, u32 r4, u32 r5, u32 r6) { return {address, r4, r5, r6, 0, 3}; }
    static Call at(u32 address, u32 r4, u32 r5, u32 r6, u32 r7) { return {address, r4, r5, r6, r7, 4}; }
    // Builds the call list for one path. A nonzero language changes the kStreamKept argument from
    // 47 to 0x80 and adds a palette call after it; the caption adds one call between that part and
    // the priorities. The rest is common to the paths, and the order counts.
    static std::vector<Call> expected(bool language, bool caption) {
        std::vector<Call> w{at(kResetVdp2),          at(kVram, 0x060E8AA8),
                            at(kResetEntries),       at(kRotation, 0x25E6FF00, 1, 1, 0),
                            at(kCycles, 0x060E8A50), at(kBackScreen, 0x25E7FFFE, 1, kLocal)};
        for (u32 s : {4u, 8u, 16u, 1u})
            w.push_back(at(kScreen, s, 0x0606D954));
        w.push_back(at(kBlackOut));
        w.push_back(at(kOpenEntry, 0x060E8C5C, 0x060ECE24, 0, 0xFFFFFFFF));
        w.push_back(at(kClearText));
        w.push_back(at(kLoadFile, 0x060E8CF4, 0x25F00000));
        if (language) {
            w.push_back(at(kStreamKept, 0x80));
            w.push_back(at(kPalette, 0x6E0, 1));
        } else {
            w.push_back(at(kStreamKept, 47));
        }
        w.push_back(at(kStream, 0x9F));
        if (caption) w.push_back(at(kCaption, 0));
        const u32 priorities[][2] = {{0xD00, 5}, {0x200, 2}, {1, 3}, {4, 5}, {8, 4}, {16, 1}, {32, 7}};
        for (auto& p : priorities)
            w.push_back(at(kPriority, p[0], p[1]));
        w.push_back(at(kOpenEntry, 0x060E8AB8, 0x060ECC38, 0, 0xFFFFFFFF));
        w.push_back(at(kOpenEntry, 0x060E8B44, 0x060ECCDC, 0, 0xFFFFFFFF));
        w.push_back(at(kOpenEntry, 0x060E8BD0, 0x060ECD80, 0, 0xFFFFFFFF));
        w.push_back(at(kStream, 3));
        w.push_back(at(kStream, 0x21));
        w.push_back(at(kSprites, 3));
        w.push_back(at(kSpriteControl, 3, 0, 0));
        w.push_back(at(kShadow, 5));
        return w;
    }
};

TEST_F(Stage7SetupTest, CallsInOrderWithPaletteByLanguageAndCaptionOnlyInStagePlay) {
    // The language is tested as a whole long, so 0x80000000 counts as set. The mode byte must be
    // exactly 6: 0x86 has the same low bits and gets no caption.
    struct Case {
        u32 language;
        u8 mode;
        bool caption;
    } const cases[] = {{0, 6, true}, {1, 6, true}, {0x80000000, 5, false}, {0, 0x86, false}, {0, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        SCOPED_TRACE(int(k.mode));
        log().clear();
        put32(kLanguage, k.language);
        put_bytes(kMode, {k.mode});
        // The argument is an arbitrary value here and 0 in the other tests, with the same calls
        // expected, so the set-up must not depend on it.
        run(p_stg_e::f_060E0000, 0x12345678);
        const std::vector<Call> want = expected(k.language != 0, k.caption);
        EXPECT_EQ(calls(want), want);
        // What is left in r0 is the address of the three longs that the set-up fills from
        // 0x060E8CE8.
        EXPECT_EQ(ctx.r[0], 0x060900C8u);
    }
}

TEST_F(Stage7SetupTest, WritesRegisterImagesAndPlayVariables) {
    // Memory is big-endian, so a long written three bytes early puts its low byte, 3, at
    // 0x060D94DC. The set-up must add its bit to that: 0x03 | 0x80 = 0x83.
    put32(0x060D94DC - 3, 0x00000003); // the change byte already holds bits
    // All ones in two neighbouring halfwords: the set-up clears the first, and the second has to
    // keep 0xFFFF, which shows the write is 16 bits wide.
    put32(0x060D94A8, 0xFFFFFFFF);
    run(p_stg_e::f_060E0000, 0);
    for (u32 i = 0; i < 72; i += 4)
        EXPECT_EQ(get32(0x060D85F4 + i), 0x11110000 + i) << i;
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    // The set-up stores its own table address before the back-screen call and must not store it
    // again afterwards, or the value left by the call would be lost.
    EXPECT_EQ(bkta_before, 0x25E6FFFEu);
    EXPECT_EQ(get32(kBkta), 0x0003FFFFu) << "the back-screen call's value stays";
    EXPECT_EQ(back_colour, 0x8000u);
    EXPECT_EQ(get32(0x060D8654), 0x00010000u);
    EXPECT_EQ(get32(0x060D8658), 0x00010000u);
    EXPECT_EQ(get32(0x060D1D5C), 0xAAAA0001u);
    EXPECT_EQ(get32(0x060D1D60), 0xBBBB0002u);
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    EXPECT_EQ(get8(0x060D94DC), 0x83u);
    EXPECT_EQ(get16(0x060D94A8), 0u);
    EXPECT_EQ(get16(0x060D94AA), 0xFFFFu);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    const u32 camera[] = {0, 0, 0x01000000, 0, 0, 0x01800000, 2};
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get32(0x060900E0 + 4 * i), camera[i]) << i;
    EXPECT_EQ(get32(0x060900C8), 0x00000100u);
    EXPECT_EQ(get32(0x060900CC), 0xFFFF8000u);
    EXPECT_EQ(get32(0x060900D0), 0x00020000u);
}

TEST_F(Stage7SetupTest, SecondCallRepeatsEveryStep) {
    // Only the mode is set; the language long is left as the fixture has it and expected to read
    // as 0, hence expected(false, true).
    put_bytes(kMode, {6});
    run(p_stg_e::f_060E0000, 0);
    const std::vector<Call> want = expected(false, true);
    const std::vector<Call> first = calls(want);
    EXPECT_EQ(first, want);
    // Spoils one long of each block written by the first call, so the final checks pass only if
    // the second call writes them again.
    put32(0x060900E8, 0x7777);
    put32(0x060900C8, 0x7777);
    log().clear();
    run(p_stg_e::f_060E0000, 0);
    EXPECT_EQ(calls(want), first);
    EXPECT_EQ(get32(0x060900E8), 0x01000000u);
    EXPECT_EQ(get32(0x060900C8), 0x00000100u);
}

TEST_F(Stage7SetupTest, ChargesItsChunksInCombatAndPollsAtEachCallOutside) {
    record<kBlockCopy>(); // the library's copy keeps its own time
    set({.combat = 1});
    // Fifteen issue units make one tick. 319 units give 21 ticks, and the remaining 4 stay in
    // pending_issue_units for whatever runs next.
    run(p_stg_e::f_060E0000, 0);
    // Language 0, mode 0: the chunks of that path add up to 319 issue units.
    EXPECT_EQ(ticks(), 319 / 15);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 319u % 15);
    set({});
    // The combat run has used up part of the budget, so it is refilled before polls are counted
    // again.
    ctx.poll_budget = kBudget;
    log().clear();
    run(p_stg_e::f_060E0000, 0);
    // The block copy is recorded in this test, so its poll is matched by a log entry too.
    EXPECT_EQ(ticks(), i32(log().size())) << "one poll a call";
}

} // namespace
} // namespace stg_e_test

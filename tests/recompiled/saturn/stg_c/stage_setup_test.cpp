// The stage 4 set-up: the order of its calls and their arguments, the
// caption and title choice by mode and language, the layers it hooks (and
// those it cannot open), and the register, camera, travel and scroll words it
// leaves.
#include <algorithm>
#include <set>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kViewReset = 0x06011042, kVram = 0x0605EB50, kEntriesReset = 0x060252AC, kCopy = 0x06056998;
constexpr u32 kCycles = 0x0605F908, kBack = 0x06061060, kRotation = 0x0605FA48, kConfigure = 0x0605EFC4;
constexpr u32 kDark = 0x06014E4C, kOpen = 0x06024EE0, kTextClear = 0x06022698, kLoad = 0x060121FC;
constexpr u32 kTitleItem = 0x06011A38, kPalette = 0x0603BF6E, kCaptionStandIn = 0x0602386C;
constexpr u32 kCaption = 0x0603A048, kPriority = 0x0605E920, kSprites = 0x0600DDDC, kItem = 0x06011822;
constexpr u32 kClear = 0x06011666, kSpriteControl = 0x0605E6F0, kShadow = 0x0605E598,
              kShadowEntry = 0x060155A4;
constexpr u32 kModeByte = 0x0608FFB8, kLanguage = 0x06090138;
constexpr u32 kSecond = 0x060A0140, kThird = 0x060A0280;

// The list lives in a function static and outlasts a single test, so SetUp assigns it afresh and a
// case that needs a failed open replaces it.
std::vector<u32>& opens() {
    static std::vector<u32> o;
    return o;
}
// Hands out the next of opens() (0 once they run out).
void open(SH2Context& c) {
    // The call is logged before it is counted, so the first open gives n = 1 and takes entry 0.
    // Since the count comes from the log, clearing the log also restarts the hand-out from the
    // first entry.
    log().push_back({kOpen, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    const size_t n =
        std::count_if(log().begin(), log().end(), [](const Call& k) { return k.address == kOpen; });
    c.r[0] = n <= opens().size() ? opens()[n - 1] : 0;
    rts(c);
}
// Records what the back-screen call finds in its colour word.
void back(SH2Context& c) {
    // The colour word is read at the time of the call because r6 points into the caller's stack
    // frame, where the value need not survive until the test looks at it.
    log().push_back({kBack, c.r[4], c.r[5], c.r[6], c.r[7], get16(c.r[6])});
    rts(c);
}
// Records the byte copy's r0-r2 in place of r4-r6.
void copy(SH2Context& c) {
    // This routine takes its arguments in r0 to r2. They are stored as r1, r2, r0, so in a logged
    // copy the r4 and r5 fields hold the two addresses and r6 holds the byte count.
    log().push_back({kCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    rts(c);
}

class StageSetupTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kViewReset, recorder<kViewReset>);
        stand_in(kVram, recorder<kVram>);
        stand_in(kEntriesReset, recorder<kEntriesReset>);
        stand_in(kCopy, copy);
        stand_in(kCycles, recorder<kCycles>);
        stand_in(kBack, back);
        stand_in(kRotation, recorder<kRotation>);
        stand_in(kConfigure, recorder<kConfigure>);
        stand_in(kDark, recorder<kDark>);
        stand_in(kOpen, open);
        stand_in(kTextClear, recorder<kTextClear>);
        stand_in(kLoad, recorder<kLoad>);
        stand_in(kTitleItem, recorder<kTitleItem>);
        stand_in(kPalette, recorder<kPalette>);
        stand_in(kCaptionStandIn, recorder<kCaptionStandIn>);
        stand_in(kCaption, recorder<kCaption>);
        stand_in(kPriority, recorder<kPriority>);
        stand_in(kSprites, recorder<kSprites>);
        stand_in(kItem, recorder<kItem>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kSpriteControl, recorder<kSpriteControl>);
        stand_in(kShadow, recorder<kShadow>);
        stand_in(kShadowEntry, recorder<kShadowEntry>);
        // Answers for the three opens, in call order. Only the second and third entries are hooked
        // afterwards.
        opens() = {0x060A0000, kSecond, kThird};
        // Marker values that the set-up has to carry elsewhere: the first two pointers end in
        // 0x060D1D5C and 0x060D1D60, 0x00440000 is passed to the third open, and 0x11, 0x22 and
        // 0x33 end in the three words from 0x060900C8.
        put32(0x060E82EC, 0x060E9000);
        put32(0x060E82F4, 0x060E9100);
        put32(0x060E82F8, 0x00440000);
        put32(0x060E7240, 0x11);
        put32(0x060E7244, 0x22);
        put32(0x060E7248, 0x33);
        // These words must be overwritten by the set-up. The filler makes an expected 0 proof of a
        // write and not just of untouched memory.
        for (u32 a : {0x06090100u, 0x06090104u, 0x06090108u, 0x060900E0u, 0x060900E8u})
            put32(a, 0xDEADBEEF);
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

// The whole call sequence is compared first, so a missing, extra or moved call fails there. The
// argument checks below then pick calls by address and rely on that order for their indices. Mode
// 3 selects the play-mode caption.
TEST_F(StageSetupTest, CallsInOrderWithTheirArguments) {
    put8(kModeByte, 3);
    run(p_stg_c::f_060E098C, 0);
    const std::vector<u32> want = {
        kViewReset, kVram,      kEntriesReset, kCopy,          kCycles,   kBack,       kRotation,
        kConfigure, kConfigure, kConfigure,    kConfigure,     kDark,     kOpen,       kTextClear,
        kLoad,      kTitleItem, kCaption,      kPriority,      kPriority, kPriority,   kPriority,
        kPriority,  kPriority,  kSprites,      kItem,          kItem,     kItem,       kLoad,
        kOpen,      kOpen,      kClear,        kSpriteControl, kShadow,   kShadowEntry};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(calls_to(kCopy)[0], (Call{kCopy, 0x060D85F4, 0x060E727C, 72, 0, 0}));
    EXPECT_EQ(calls_to(kVram)[0].r4, 0x060E72C4u);
    EXPECT_EQ(calls_to(kCycles)[0].r4, 0x060E724Cu);
    // The fields are compared one by one because r7 is no part of what is expected. The extra
    // field is the colour word read during the call, 0x8000.
    const Call b = calls_to(kBack)[0];
    EXPECT_EQ((std::vector<u32>{b.r4, b.r5, b.extra}), (std::vector<u32>{0x25E7FFFE, 1, 0x8000}));
    // The colour word is a local of the set-up, 24 bytes below the starting stack pointer. A
    // change in the size or layout of its frame would show here.
    EXPECT_EQ(b.r6, kStack - 24);
    const Call r = calls_to(kRotation)[0];
    EXPECT_EQ((std::vector<u32>{r.r4, r.r5, r.r6, r.r7}), (std::vector<u32>{0x25E5FF00, 1, 1, 0}));
    // The four calls share one table in r5 and differ only in the screen bit, so the order 4, 8,
    // 16, 1 is checked apart from it.
    std::vector<u32> screens;
    for (const Call& c : calls_to(kConfigure)) {
        screens.push_back(c.r4);
        EXPECT_EQ(c.r5, 0x0606D954u);
    }
    EXPECT_EQ(screens, (std::vector<u32>{4, 8, 16, 1}));
    const auto o = calls_to(kOpen);
    EXPECT_EQ(o[0], (Call{kOpen, 0x060E7590, 0x060E9E54, 0, 0xFFFFFFFF, 0}));
    EXPECT_EQ(o[1], (Call{kOpen, 0x060E72D4, 0x060E9890, 0, 0xFFFFFFFF, 0}));
    // Only the third open gets a nonzero r6, and it is loaded from memory: 0x00440000 is the
    // marker that SetUp put at 0x060E82F8.
    EXPECT_EQ(o[2], (Call{kOpen, 0x060E7478, 0x060E9BC4, 0x00440000, 0xFFFFFFFF, 0}));
    const auto loads = calls_to(kLoad);
    EXPECT_EQ((std::pair{loads[0].r4, loads[0].r5}), (std::pair{0x060E76B5u, 0x25F00000u}));
    EXPECT_EQ((std::pair{loads[1].r4, loads[1].r5}), (std::pair{0x060E76A8u, 0x0025A800u}));
    // The pairs are compared in call order. The first argument is a mask that may cover several
    // bits at once, as 0x0D00 does, and the second is the value given to them.
    std::vector<std::pair<u32, u32>> priorities;
    for (const Call& c : calls_to(kPriority))
        priorities.push_back({c.r4, c.r5});
    EXPECT_EQ(priorities,
              (std::vector<std::pair<u32, u32>>{{0x0D00, 5}, {0x0200, 3}, {4, 4}, {8, 3}, {16, 5}, {32, 6}}));
    EXPECT_EQ(calls_to(kSprites)[0].r4, 12u);
    std::vector<u32> items;
    for (const Call& c : calls_to(kItem))
        items.push_back(c.r4);
    EXPECT_EQ(items, (std::vector<u32>{5, 4, 31}));
    const Call cl = calls_to(kClear)[0];
    EXPECT_EQ((std::vector<u32>{cl.r4, cl.r5, cl.r6}), (std::vector<u32>{0x25E72000, 0x800, 0}));
    const Call sc = calls_to(kSpriteControl)[0];
    EXPECT_EQ((std::vector<u32>{sc.r4, sc.r5, sc.r6}), (std::vector<u32>{3, 0, 0}));
    EXPECT_EQ(calls_to(kShadow)[0].r4, 4u);
    EXPECT_EQ(calls_to(kShadowEntry)[0].r4, 4u);
    EXPECT_EQ(calls_to(kCaption)[0].r4, 0u);
    EXPECT_EQ(calls_to(kTitleItem)[0].r4, 55u);
}

// Two independent choices meet here. A nonzero language changes the title item from 55 to 0x80 and
// adds the palette call; mode 14 replaces the caption call and, only in the plain language, drops
// the title item as well.
TEST_F(StageSetupTest, TitleAndCaptionByLanguageAndMode) {
    struct Case {
        const char* name;
        u32 language;
        u8 mode;
        std::vector<u32> calls;
        u32 item;
    };
    const Case cases[] = {
        {"plain, play mode", 0, 3, {kTitleItem, kCaption}, 55},
        {"plain, mode 14", 0, 14, {kCaptionStandIn}, 0},
        {"other language, play mode", 1, 3, {kTitleItem, kPalette, kCaption}, 0x80},
        {"other language, mode 14", 1, 14, {kTitleItem, kPalette, kCaptionStandIn}, 0x80},
    };
    // Filters the full order down to the calls these choices affect, so the cases keep the
    // relative order of those calls without repeating the rest of the sequence.
    const std::set<u32> chosen = {kTitleItem, kPalette, kCaption, kCaptionStandIn};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Besides dropping the last case's calls, this makes open() start again at the first
        // entry; otherwise every open in the later cases would return 0.
        log().clear();
        put32(kLanguage, k.language);
        put8(kModeByte, k.mode);
        run(p_stg_c::f_060E098C, 0);
        std::vector<u32> calls;
        for (u32 a : order())
            if (chosen.count(a)) calls.push_back(a);
        EXPECT_EQ(calls, k.calls);
        // An item of 0 marks the case with no title call, where there is no logged call to look
        // at.
        if (k.item) {
            EXPECT_EQ(calls_to(kTitleItem)[0].r4, k.item);
        }
        if (k.language) {
            EXPECT_EQ((std::pair{calls_to(kPalette)[0].r4, calls_to(kPalette)[0].r5}),
                      (std::pair{0x6E0u, 1u}));
        }
    }
}

// Each layer is hooked on its own: a failed second open must not keep the third from being hooked,
// nor the other way round.
TEST_F(StageSetupTest, HooksTheLayersItCouldOpen) {
    struct Case {
        const char* name;
        u32 second, third;
    };
    const Case cases[] = {
        {"both open", kSecond, kThird}, {"second missing", 0, kThird}, {"third missing", kSecond, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        // Both entries are filled with markers again for each case, since an earlier case may have
        // hooked them. An entry whose open returned 0 must still hold all three markers.
        for (u32 e : {kSecond, kThird}) {
            put32(e + 0xC0, 0x12345678);
            put8(e + 0xBD, 0x11);
            put16(e + 0xB0, 0x9999);
        }
        opens() = {0x060A0000, k.second, k.third};
        run(p_stg_c::f_060E098C, 0);
        // A hooked entry gets its handler at +0xC0, 0x80 in the byte at +0xBD, and its own number
        // at +0xB0: 4 for the second layer and 1 for the third.
        const struct {
            u32 entry, opened, handler, choice;
        } hooks[] = {{kSecond, k.second, 0x060E0474, 4}, {kThird, k.third, 0x060E0630, 1}};
        for (const auto& h : hooks) {
            EXPECT_EQ(get32(h.entry + 0xC0), h.opened ? h.handler : 0x12345678u);
            EXPECT_EQ(get8(h.entry + 0xBD), h.opened ? 0x80u : 0x11u);
            EXPECT_EQ(get16(h.entry + 0xB0), h.opened ? h.choice : 0x9999u);
        }
        EXPECT_EQ(calls_to(kShadowEntry).size(), 1u) << "the steps after the layers still run";
    }
    EXPECT_EQ(get32(0x060A0000 + 0xC0), 0u) << "the first layer gets no script";
}

// Checks the memory the set-up leaves for later code. Among these words are the camera position at
// 0x060900E0 and 0x060900E8, which the ship carrier's sound direction uses, and 0x060900F8, whose
// value 2 selects the narrower y band in the steering code.
TEST_F(StageSetupTest, LeavesRegisterCameraTravelAndScrollWords) {
    run(p_stg_c::f_060E098C, 0);
    const std::pair<u32, u32> longs[] = {
        {0x060D8674, 0x25E6FFFC}, {0x060D8678, 0x25E6FFFE}, // the back-screen call is stood in
        {0x060D8658, 0x00010000}, {0x060D8654, 0x00010000}, {0x060D1D5C, 0x060E9000},
        {0x060D1D60, 0x060E9100}, {0x060900E0, 0},          {0x060900E4, 0},
        {0x060900E8, 0x01000000}, {0x060900EC, 0},          {0x060900F0, 0},
        {0x060900F4, 0x01800000}, {0x060900F8, 2},          {0x06090100, 0},
        {0x06090104, 0},          {0x06090108, 0},          {0x060900C8, 0x11},
        {0x060900CC, 0x22},       {0x060900D0, 0x33},
    };
    // The address is printed in hex on failure, since the loop gives no other hint of which word
    // was wrong.
    for (const auto& [a, v] : longs)
        EXPECT_EQ(get32(a), v) << std::hex << a;
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    EXPECT_EQ(get16(0x0607ADAC), 1u);
    EXPECT_EQ(get8(0x060C553C), 0xFFu);
}

} // namespace
} // namespace stg_c_test

// The stage 7 overlay's set-up: the call order with the language branch,
// the four entries in the blocks' order, and the values that outlast it.
#include <gtest/gtest.h>

#include <vector>

#include "recompiled/arcade/arcade_7/arcade_7.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace {
using namespace stv_test;

constexpr u32 kStartUp = 0x06010BA4, kVram = 0x0605B3AC, kReset = 0x0602212A, kCopy = 0x0605349C;
constexpr u32 kRotation = 0x0605C2A4, kCycles = 0x0605C164, kBack = 0x0605D8BC, kScreen = 0x0605B820;
constexpr u32 kOffsets = 0x06012EDC, kOpen = 0x06021D00, kClear = 0x0601F334, kPalettes = 0x0600DB3C;
constexpr u32 kItem = 0x0601147C, kPalette = 0x060384DA, kStream = 0x060111B0, kPriority = 0x0605B17C;
constexpr u32 kSprites = 0x0600DA22, kSpriteType = 0x0605AF4C, kShadow = 0x0605ADF4;

// r0 to r2 are kept besides the usual argument registers because the copy call is checked by them:
// 72 in r0 and an address each in r1 and r2.
struct Call {
    u32 at, r0, r1, r2, r4, r5, r6, r7;
};
std::vector<Call> g_calls;
template <u32 A>
void recorder(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back({A, r[0], r[1], r[2], r[4], r[5], r[6], r[7]});
    // The back-screen call leaves a known long in memory, for a test to find after the set-up. Its
    // logged r7 is replaced by the half-word that r6 points to, read now because it lies on the
    // caller's stack and may be overwritten later.
    if (A == kBack) {
        st32(0x060D0AD8, 0x0003FFFF);
        g_calls.back().r7 = ld16(r[6]);
    }
    rts(ctx);
}

class Arcade7Setup : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_arcade_7::module);
        // The log is global, so without this the calls of the previous test or language would
        // stand in front of the new ones.
        g_calls.clear();
        stand_in(kStartUp, recorder<kStartUp>);
        stand_in(kVram, recorder<kVram>);
        stand_in(kReset, recorder<kReset>);
        stand_in(kCopy, recorder<kCopy>);
        stand_in(kRotation, recorder<kRotation>);
        stand_in(kCycles, recorder<kCycles>);
        stand_in(kBack, recorder<kBack>);
        stand_in(kScreen, recorder<kScreen>);
        stand_in(kOffsets, recorder<kOffsets>);
        stand_in(kOpen, recorder<kOpen>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kPalettes, recorder<kPalettes>);
        stand_in(kItem, recorder<kItem>);
        stand_in(kPalette, recorder<kPalette>);
        stand_in(kStream, recorder<kStream>);
        stand_in(kPriority, recorder<kPriority>);
        stand_in(kSprites, recorder<kSprites>);
        stand_in(kSpriteType, recorder<kSpriteType>);
        stand_in(kShadow, recorder<kShadow>);
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
    void setup() {
        mark_saved();
        run(p_arcade_7::f_060E0000);
        // The set-up must hand r12 to r14 back unchanged, r12 as 0xA5A5000C for example, and leave
        // the stack pointer where it was.
        for (int i = 12; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

TEST_F(Arcade7Setup, calls_in_order_with_the_language_branch) {
    for (u32 language : {0u, 0x00010000u}) {
        SCOPED_TRACE(language);
        SetUp();
        put32(0x0608DBC0, language);
        setup();
        std::vector<u32> want = {kStartUp, kVram,   kReset,  kCopy,   kRotation, kCycles, kBack,
                                 kScreen,  kScreen, kScreen, kScreen, kOffsets,  kOpen,   kClear,
                                 kPalettes, kItem};
        // A non-zero language adds this one call between the item and the first stream, and
        // changes the item's r4 from 47 to 0x80.
        if (language != 0) want.push_back(kPalette);
        want.push_back(kStream);
        for (int n = 0; n < 7; n++)
            want.push_back(kPriority);
        want.insert(want.end(), {kOpen, kOpen, kOpen, kStream, kSprites, kSpriteType, kShadow});
        EXPECT_EQ(order(), want);
        const Call* item = nullptr;
        for (const Call& c : g_calls)
            if (c.at == kItem) item = &c;
        EXPECT_EQ(item->r4, language != 0 ? 0x80u : 47u);
        EXPECT_EQ(ctx.r[0], 0x0608DB40u);
    }
}

TEST_F(Arcade7Setup, opens_the_fourth_block_first_then_the_other_three) {
    setup();
    std::vector<std::pair<u32, u32>> opened;
    for (const Call& c : g_calls)
        if (c.at == kOpen) {
            opened.push_back({c.r4, c.r5});
            EXPECT_EQ(c.r6, 0u);
            EXPECT_EQ(c.r7, 0xFFFFFFFFu);
        }
    // The blocks lie 0x8C bytes apart from 0x060E02EC and their r5 partners 0xA4 apart from
    // 0x060E05DC, so the pair opened first is the last in memory: 0x060E02EC + 3 * 0x8C is
    // 0x060E0490.
    EXPECT_EQ(opened, (std::vector<std::pair<u32, u32>>{
                          {0x060E0490, 0x060E07C8}, {0x060E02EC, 0x060E05DC}, {0x060E0378, 0x060E0680},
                          {0x060E0404, 0x060E0724}}));
    // The fixed indexes 3, 6 and 7 rest on the call order that the test above checks: copy, back
    // screen and first screen. A call added before them shifts all three.
    const Call& copy = g_calls[3];
    EXPECT_EQ(copy.r0, 72u);
    EXPECT_EQ(copy.r1, 0x060D0A54u);
    EXPECT_EQ(copy.r2, 0x060E0294u);
    EXPECT_EQ(g_calls[6].r7, 0x8000u) << "the back-screen colour word on the stack";
    EXPECT_EQ(g_calls[7].r5, 0x0606460Cu);
}

TEST_F(Arcade7Setup, leaves_the_register_images_camera_and_scroll_step) {
    // The overlay's own data is overwritten before the set-up runs, with values that can be told
    // apart afterwards. The 1, 2 and 3 turn up at 0x0608DB40, 0x0608DB70 and 0x0608DB48, so their
    // spacing is not kept.
    put32(0x060E0528, 0x060E1000);
    put32(0x060E052C, 0);
    put32(0x060E051C, 1);
    put32(0x060E0520, 2);
    put32(0x060E0524, 3);
    // Starting from 5 shows that the 1 expected later is really written.
    put16(0x06078874, 5);
    put8(0x060D193C, 0x01);
    setup();
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D0AD8), 0x0003FFFFu) << "the back-screen call's value";
    EXPECT_EQ(get32(0x060D0AB4), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AB8), 0x00010000u);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    // Bit 7 is set and the bit already there is kept: 0x01 becomes 0x81.
    EXPECT_EQ(get8(0x060D193C), 0x81u);
    EXPECT_EQ(get16(0x060D1908), 0u);
    EXPECT_EQ(get16(0x06078874), 1u);
    EXPECT_EQ(get32(0x060CA204), 0x060E1000u);
    EXPECT_EQ(get32(0x060CA208), 0u);
    EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
    EXPECT_EQ(get32(0x0608DB6C), 0x01800000u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
    EXPECT_EQ(get32(0x0608DB40), 1u);
    EXPECT_EQ(get32(0x0608DB48), 3u);
    // 31 is the length of the call list without the language's extra palette call: 16 up to the
    // item, one stream, seven priorities and seven closing calls.
    EXPECT_EQ(ticks(), 31) << "one poll before each call";
}

} // namespace

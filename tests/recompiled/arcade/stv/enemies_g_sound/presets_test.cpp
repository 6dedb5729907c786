// The sprite field and wave presets.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kClear = 0x0603D5AA, kReset = 0x0603E8EE, kTemplate = 0x0603D5B4, kAppend = 0x0603E912;
constexpr u32 kRecords = 0x060753E0, kSpriteCount = 0x060CF37C;

// An installer: its address, where the record lay and the record's first and last longs.
struct Install {
    u32 target, at, first, last;
    bool operator==(const Install&) const = default;
};
inline std::vector<Install> g_installs;
// Takes a record passed by value on the stack: a record is 56 bytes, so its last long lies 52
// above r15. For a call without a record the two longs are just what the stack holds there.
template <u32 Target> void installer(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    g_installs.push_back({Target, sp, ld32(sp), ld32(sp + 52)});
    rts(ctx);
}

class Presets : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_installs.clear();
        stand_in(kClear, installer<kClear>);
        stand_in(kReset, installer<kReset>);
        stand_in(kTemplate, installer<kTemplate>);
        stand_in(kAppend, installer<kAppend>);
        // Four records whose longs show their source: offset 164 lies in record 2 (164 / 56) and
        // holds 0x300000A4, the value record(2, 52) gives.
        for (u32 k = 0; k < 4 * 56; k += 4)
            put32(kRecords + k, 0x10000000 * (k / 56 + 1) + k);
        put16(kSpriteCount, 0x7777);
    }
    void load(u32 r4) {
        ctx.r[4] = r4;
        mark_saved();
        run(f_0604A878);
        expect_saved();
    }
    static u32 record(u32 n, u32 k) { return 0x10000000 * (n + 1) + 56 * n + k; }
};

TEST_F(Presets, PresetZeroResetsTheWavesAndInstallsThreeRecords) {
    constexpr u32 s = stv_test::kStack;
    // Only the low word of r4 selects the preset, so 0x10000 must act as 0.
    for (u32 r4 : {0u, 0x10000u}) {
        // Empties g_installs again; otherwise the second pass would also hold the first one's
        // calls.
        SetUp();
        load(r4);
        EXPECT_EQ(get16(kSpriteCount), 50u);
        // The return address takes s - 4, so a copied record starts 56 lower at s - 60, and s -
        // 116 is one record further down.
        const std::vector<Install> want = {
            {kClear, s - 4, get32(s - 4), get32(s + 48)},     {kReset, s - 4, get32(s - 4), get32(s + 48)},
            {kTemplate, s - 60, record(0, 0), record(0, 52)}, {kAppend, s - 116, record(2, 0), record(2, 52)},
            {kAppend, s - 60, record(3, 0), record(3, 52)},
        };
        EXPECT_EQ(g_installs, want);
        EXPECT_EQ(get32(s - 4), stv_test::kReturn);
    }
}

TEST_F(Presets, PresetOneInstallsItsTemplateOnly) {
    constexpr u32 s = stv_test::kStack;
    load(0xFFFF0001);
    EXPECT_EQ(get16(kSpriteCount), 30u);
    ASSERT_EQ(g_installs.size(), 2u);
    EXPECT_EQ(g_installs[0].target, kClear);
    EXPECT_EQ(g_installs[1], (Install{kTemplate, s - 60, record(1, 0), record(1, 52)}));
}

TEST_F(Presets, OtherNumbersChangeNothing) {
    // 0x8000 is negative as a signed word and must still not pass for a preset below 2.
    for (u32 r4 : {2u, 0x8000u, 0xFFFFFFFFu}) {
        load(r4);
        EXPECT_TRUE(g_installs.empty());
        EXPECT_EQ(get16(kSpriteCount), 0x7777u);
        // A record copied to s - 60 would have its last long here, so zero shows that none was
        // copied.
        EXPECT_EQ(get32(stv_test::kStack - 8), 0u);
    }
}

} // namespace
} // namespace family_test

// The ship-selection screen's display set-up: its calls in order with their
// arguments by language, the register values it copies, the players' bands by
// the ship word, and the display switched on last.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

struct Call {
    u32 to, r4, r5, r6, r7, fifth;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// A callee that takes its first n of r4-r7; the others record as 0.
template <u32 Address, int N> void record(SH2Context& ctx) {
    // Registers beyond the first N are recorded as 0, because the callee does not take them and
    // whatever they hold must not decide the comparison.
    const u32* r = ctx.r;
    g_calls.push_back({Address, N > 0 ? r[4] : 0, N > 1 ? r[5] : 0, N > 2 ? r[6] : 0, N > 3 ? r[7] : 0, 0});
    rts(ctx);
}
// Fills the 64 bytes from 0x060D0A9C with 0xEE, standing for defaults the set-up must overwrite.
// They start exactly where the 72-byte copy to 0x060D0A54 ends, so that copy alone cannot clear
// them.
inline void start_up_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x06010BA4, 0, 0, 0, 0, 0});
    for (u32 i = 0; i < 64; i++)
        st8(0x060D0A9C + i, 0xEE);
    rts(ctx);
}
// Takes its destination, source and count in r1, r2 and r0, not in r4-r7, and really copies, since
// the register test reads the bytes afterwards.
inline void byte_copy_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x0605349C, ctx.r[1], ctx.r[2], ctx.r[0], 0, 0});
    for (u32 i = 0; i < ctx.r[0]; i++)
        st8(ctx.r[1] + i, ld8(ctx.r[2] + i));
    rts(ctx);
}
// The fifth argument is passed on the stack, so it is read from the long at r15 on entry.
inline void colour_offset_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x0605D668, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    rts(ctx);
}
// Keeps the text plane address as it stood when the blanking was called, which shows that the
// set-up stores it before that call and not merely by its end.
inline u32 g_text_plane_at_blank = 0;
inline void text_blank_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x0601F334, 0, 0, 0, 0, 0});
    g_text_plane_at_blank = ld32(menu::kTextPlane);
    rts(ctx);
}
// Returns a marker in r0. Finding 0x0DD there after the run shows that nothing later replaced the
// result.
inline void display_on_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x060110CE, 0, 0, 0, 0, 0});
    ctx.r[0] = 0x0DD;
    rts(ctx);
}

class SelectionSetUp : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        stand_in(0x06010BA4, start_up_stand_in);
        stand_in(0x0605349C, byte_copy_stand_in);
        stand_in(0x0605D668, colour_offset_stand_in);
        stand_in(0x0601F334, text_blank_stand_in);
        stand_in(0x060110CE, display_on_stand_in);
        stand_in(0x0605B3AC, record<0x0605B3AC, 1>);
        stand_in(0x0605C164, record<0x0605C164, 1>);
        stand_in(0x0605B820, record<0x0605B820, 2>);
        stand_in(0x060110EC, record<0x060110EC, 0>);
        stand_in(0x0605B17C, record<0x0605B17C, 2>);
        stand_in(0x0605C2A4, record<0x0605C2A4, 4>);
        stand_in(0x0600DB6A, record<0x0600DB6A, 1>);
        stand_in(0x0600DA48, record<0x0600DA48, 1>);
        stand_in(0x06011266, record<0x06011266, 1>);
        stand_in(0x0605AF4C, record<0x0605AF4C, 3>);
        stand_in(0x0605ADF4, record<0x0605ADF4, 1>);
        stand_in(0x06009778, record<0x06009778, 0>);
        stand_in(0x06009834, record<0x06009834, 1>);
        // The values run from 1 to 136, so a byte that was missed or shifted differs from its
        // neighbours, and none equals the 0xEE filler.
        for (u32 i = 0; i < 136; i++)
            put8(0x06060F90 + i, i + 1);
        // The words are read in pairs, the first for language 0 and the second for language 1.
        // 0x5E and 0x5F belong to no expected call, and 0xFF81 must arrive sign-extended as
        // 0xFFFFFF81.
        put_words(0x06060EC8, {0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42, 0x5E, 0x5F, 0xFF81, 0x72});
        put32(0x0606114C, 0x25E72000);
        put32(0x06061218, 0x10000);
        put32(0x0606121C, 0x20000);
        put32(0x06061220, 0x30000);
    }
    // The set-up's calls in order for language l, with the given band calls.
    std::vector<Call> calls_for(u32 l, std::initializer_list<u32> bands) const {
        // A non-zero language picks the second word of each pair: language 1 gives set 0x12 and
        // items 0x22, 0x32, 0x42 and 0x72.
        const u32 set = l ? 0x12 : 0x11, items[] = {l ? 0x22u : 0x21u, l ? 0x32u : 0x31u, l ? 0x42u : 0x41u,
                                                    l ? 0x72u : 0xFFFFFF81u};
        std::vector<Call> v = {{0x06010BA4, 0, 0, 0, 0, 0},
                               {0x0605B3AC, 0x06061018, 0, 0, 0, 0},
                               {0x0605349C, 0x060D0A54, 0x06060F90, 72, 0, 0},
                               {0x0605C164, 0x06060F80, 0, 0, 0, 0}};
        const u32 screens[][2] = {
            {1, 0x0606460C}, {4, 0x06061028}, {8, 0x060610B4}, {0x10, 0x0606460C}, {0x20, 0x06061140}};
        for (auto& s : screens)
            v.push_back({0x0605B820, s[0], s[1], 0, 0, 0});
        v.push_back({0x060110EC, 0, 0, 0, 0, 0});
        v.push_back({0x0605D668, 0, 0x13D, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01});
        const u32 priorities[][2] = {{0xF00, 4}, {1, 1}, {4, 5}, {8, 3}, {0x10, 0}, {0x20, 7}};
        for (auto& p : priorities)
            v.push_back({0x0605B17C, p[0], p[1], 0, 0, 0});
        v.push_back({0x0605C2A4, 0x25E6FF00, 1, 1, 0, 0});
        v.push_back({0x0600DB6A, set, 0, 0, 0, 0});
        v.push_back({0x0600DA48, 58, 0, 0, 0, 0});
        v.push_back({0x06011266, 31, 0, 0, 0, 0});
        for (u32 item : items)
            v.push_back({0x06011266, item, 0, 0, 0, 0});
        v.push_back({0x0605AF4C, 3, 0, 0, 0, 0});
        v.push_back({0x0605ADF4, 8, 0, 0, 0, 0});
        v.push_back({0x0601F334, 0, 0, 0, 0, 0});
        v.push_back({0x06009778, 0, 0, 0, 0, 0});
        // The bands come after the text blanking and before the display is switched on; an empty
        // list leaves those two stages with only the 0x06009778 call between them.
        for (u32 b : bands)
            v.push_back({0x06009834, b, 0, 0, 0, 0});
        v.push_back({0x060110CE, 0, 0, 0, 0, 0});
        return v;
    }
};

// In these cases a ship word without 0x40 gives both bands. With 0x40 set, 0x10 alone gives band
// 1, 0x20 alone gives band 0, and neither or both give none.
TEST_F(SelectionSetUp, calls_by_language_and_players_bands_by_ship_word) {
    struct Case {
        u32 language, ships;
        std::initializer_list<u32> bands;
    } cases[] = {
        {0, 0x3000, {0, 1}}, {1, 0x1020, {0, 1}}, {0, 0x1050, {1}},
        {1, 0x2060, {0}},    {0, 0x0040, {}},     {0, 0x0070, {}},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one trace number: language 1 with ships 0x1020 shows as 0x11020,
        // printed in decimal.
        SCOPED_TRACE(c.language * 0x10000 + c.ships);
        g_calls.clear();
        put32(kLanguageWord, c.language);
        put16(menu::kShipWord, c.ships);
        mark_saved();
        run(f_06009AFC);
        expect_saved();
        EXPECT_EQ(g_calls, calls_for(c.language, c.bands));
        EXPECT_EQ(g_text_plane_at_blank, 0x25E72000u);
        EXPECT_EQ(ctx.r[0], 0x0DDu); // from the display-on routine
    }
}

TEST_F(SelectionSetUp, register_values_replace_the_start_up_defaults) {
    put16(menu::kShipWord, 0x3000);
    // This long at 0x060D0A50 lies directly below the copied range and must keep its value.
    put32(0x060D0A2C + 0x24, 0x77777777);
    run(f_06009AFC);
    for (u32 i = 0; i < 136; i++)
        ASSERT_EQ(get8(0x060D0A54 + i), i + 1) << i;
    EXPECT_EQ(get32(0x060D0A2C + 0x24), 0x77777777u);
    // 0x060D0ADC is the first address past the 136 bytes, so a copy that ran too long would leave
    // a non-zero value here.
    EXPECT_EQ(get32(0x060D0A2C + 0xB0), 0u);
    EXPECT_EQ(get32(0x0608DB58), 0x10000u);
    EXPECT_EQ(get32(0x0608DB5C), 0x20000u);
    EXPECT_EQ(get32(0x0608DB60), 0x30000u);
    EXPECT_EQ(get32(menu::kTextPlane), 0x25E72000u);
}

} // namespace
} // namespace stv_test

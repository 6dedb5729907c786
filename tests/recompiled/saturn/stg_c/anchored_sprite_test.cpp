// The scenery sprite held beyond linked entry 4: its set-up on the first call
// and the depth placement and draw of every call.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kClearSteps = 0x0602AD64, kLink = 0x06015654, kVelocity = 0x06034D68;
constexpr u32 kPlace = 0x060156A0, kDraw = 0x0600DF42;

class AnchoredSpriteTest : public StgCTest {
  protected:
    // All five callees are recorders, so any change in the slot is made by the handler itself.
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kClearSteps, recorder<kClearSteps>);
        stand_in(kLink, recorder<kLink>);
        stand_in(kVelocity, recorder<kVelocity>);
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kDraw, recorder<kDraw>);
        answer() = 0xFFFFFFFF; // no entry with id 4: the set-up goes on
    }
};

// Filling the slot with 0xEE shows which fields the set-up writes. Those at +4, +64 and +160 must
// keep the filler, while the zeros in the table must have been stored on purpose. The position
// starts at -520.0 in the field at +56, with 0 at +52 and +60.
TEST_F(AnchoredSpriteTest, first_call_sets_up_then_places_and_draws) {
    for (u32 a = kSlot + 1; a < kSlot + 192; a++)
        put8(a, 0xEE);
    // Set apart from the filler: phase 0 at +2 selects the set-up, which then moves it to 1.
    put8(kSlot, 1);
    put8(kSlot + 2, 0);
    run(p_stg_c::f_060E454E);
    // The link search for id 4 comes before the velocity call, and placing comes before drawing.
    // Placing takes the slot, whereas the velocity and draw calls take the part of it that starts
    // at +16.
    EXPECT_EQ(order(), (std::vector<u32>{kClearSteps, kLink, kVelocity, kPlace, kDraw}));
    EXPECT_EQ(log()[1].r5, 4u);
    EXPECT_EQ(log()[2].r4, kSlot + 16);
    EXPECT_EQ(log()[3].r4, kSlot);
    EXPECT_EQ(log()[4].r4, kSlot + 16);
    struct Field {
        u32 at, size, value;
    } const fields[] = {
        {0, 1, 1},           {2, 1, 1},    {16, 1, 120},        {20, 2, 71},        {22, 2, 128},
        {24, 2, 0x27F0},     {52, 4, 0},   {56, 4, 0xFDF80000}, {60, 4, 0},         {84, 4, 0x000A0000},
        {88, 2, 0x280},      {94, 2, 0},   {98, 2, 0x100},      {102, 2, 0x27F0},   {108, 4, 0x060E7F04},
        {118, 2, 0},         {120, 2, 0},  {126, 2, 0},         {142, 2, 9},        {144, 1, 0},
        {145, 1, 0x84},      {150, 1, 10}, {158, 2, 0x7000},    {4, 4, 0xEEEEEEEE}, {160, 4, 0xEEEEEEEE},
        {64, 4, 0xEEEEEEEE},
    };
    // Each field is read at its own width, so a store of the wrong size also damages a neighbour
    // or leaves filler behind.
    for (const Field& f : fields) {
        const u32 got = f.size == 1   ? get8(kSlot + f.at)
                        : f.size == 2 ? get16(kSlot + f.at)
                                      : get32(kSlot + f.at);
        EXPECT_EQ(got, f.value) << "+" << f.at;
    }
}

// Phases 1, 2 and 0xFF all skip the set-up and keep their value, so only phase 0 starts it. The
// position fields must stay as written, because the set-up would put back its own.
TEST_F(AnchoredSpriteTest, later_calls_only_place_and_draw) {
    for (u32 phase : {1u, 2u, 0xFFu}) {
        log().clear();
        put8(kSlot + 2, phase);
        put32(kSlot + 52, 0x00120000);
        put32(kSlot + 56, 0x00340000);
        put32(kSlot + 64, 0x5555);
        run(p_stg_c::f_060E454E);
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDraw})) << phase;
        EXPECT_EQ(get8(kSlot + 2), phase);
        EXPECT_EQ(get32(kSlot + 52), 0x00120000u);
        EXPECT_EQ(get32(kSlot + 56), 0x00340000u);
        EXPECT_EQ(get32(kSlot + 64), 0x5555u);
        // The set-up would have stored 71 here, so 0 proves that it did not run again.
        EXPECT_EQ(get16(kSlot + 20), 0u);
    }
}

} // namespace
} // namespace stg_c_test

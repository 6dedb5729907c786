// The rotation-screen set piece and its fragment spawner.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// Work records are 96 bytes apart, so this one is index 7 counted from 0x060B799C.
constexpr u32 kSlot = slot_at(240), kRecord = 0x060B799C + 96 * 7;
constexpr u32 kFragment = 0x0602826E, kReserve = 0x0601562A, kVram = 0x0605B3AC, kScreen = 0x0605B820;
constexpr u32 kPriority = 0x0605B17C, kMusic = 0x06011A48, kSteer = 0x06014974, kSpawn = 0x06005CD8;
constexpr u32 kSpawnClear = 0x06005D8C, kAlive = 0x06013A30, kMove = 0x06014380, kOpen = 0x06059470;
constexpr u32 kPlace = 0x060594C8, kZoom = 0x0605972E, kClose = 0x06059484, kDivide = 0x06057B38;
constexpr u32 kMultiply = 0x06057B24, kProject = 0x06004120, kToDouble = 0x06053BF4, kProduct = 0x06053CEC;
constexpr u32 kToInt = 0x06053B68, kTarget = 0x060EF9BC;

class SetPieceFragments : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kFragment>();
        put8(kSlot, 115);
    }
};

// The four draws differ only in bits 5 and 6, so those two bits pick the outcome. Draw 0x00 keeps
// the handler already in the spawned slot, and the other three replace it.
TEST_F(SetPieceFragments, the_behaviour_draw_picks_the_fragments_handler) {
    const u32 g = slot_at(330);
    struct Case {
        u32 random;
        u32 handler;
        bool still;
        size_t randoms;
    } cases[] = {{0x00, 0x0607AAAA, true, 1},
                 {0x20, 0x0602D3BC, false, 1},
                 {0x40, 0x060293BE, true, 2},
                 {0x60, 0x0602926C, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        SetUp();
        // Both fields are seeded with recognisable values, so a handler that is kept, or a 5 that
        // survives at +0x40, can be told from one that was written.
        put32(g + 4, 0x0607AAAA);
        put32(g + 0x40, 5);
        g_answers[kFragment] = g;
        // The second draw is used up in the 0x40 case alone; the other cases must stop after one,
        // which the count of kRandom checks.
        g_randoms = {c.random, 0x1F5};
        ctx.r[4] = kSlot;
        mark_saved();
        run(p_arcade_6::f_060E6290);
        expect_saved();
        EXPECT_EQ(*first(kFragment), (Call{kFragment, kSlot + 0x10, 0x060ED61C, 320, 64}));
        EXPECT_EQ(get32(g + 4), c.handler);
        EXPECT_EQ(get32(g + 0x40), c.still ? 0u : 5u);
        EXPECT_EQ(count(kRandom), c.randoms);
        if (c.randoms == 2) {
            EXPECT_EQ(get16(g + 0x70), 0x3F0u);
            EXPECT_EQ(get16(g + 0x5E), 1u);
        }
        TearDown();
    }
    // The last case ended in TearDown, so the fixture is set up again. No answer is given for
    // kFragment here, which stands for a spawn that found no slot.
    SetUp();
    ctx.r[4] = kSlot;
    run(p_arcade_6::f_060E6290);
    EXPECT_EQ(count(kRandom), 0u) << "no slot, no draw";
}

// 16.16 arithmetic as the main program's library does it.
void divide(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[4], ctx.r[5], 0, 0});
    // The dividend is widened to 64 bits before the shift, so its whole part is not lost: 1.0 /
    // 2.0 is 0x10000 << 16 over 0x20000, or 0x8000. A zero divisor answers 0 instead of trapping
    // the host.
    ctx.r[0] = ctx.r[5] == 0 ? 0 : u32((i64(i32(ctx.r[4])) << 16) / i32(ctx.r[5]));
    rts(ctx);
}
void multiply(SH2Context& ctx) {
    g_calls.push_back({kMultiply, ctx.r[4], ctx.r[5], 0, 0});
    // The 64-bit product has 32 fraction bits and the shift drops 16 of them: 1.5 * 2.0 is 0x18000
    // * 0x20000 = 0x300000000, which becomes 0x30000.
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
// Carries the number through to_double, product and to_int, which must be called in that order. No
// floating point is involved: together they turn a whole number into 16.16, so 0x17C comes out as
// 0x017C0000.
u32 g_value = 0;
void to_double(SH2Context& ctx) {
    g_value = ctx.r[0];
    ctx.r[15] += 4;
    rts(ctx);
}
void product(SH2Context& ctx) {
    // The operands on the stack are not read; the factor is fixed at 65536.
    g_value <<= 16;
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int(SH2Context& ctx) {
    ctx.r[0] = g_value;
    ctx.r[15] += 8;
    rts(ctx);
}
// Writes a fixed screen point, x = 3 and y = -2, as two 16-bit words at the address in r5. The
// set-up test finds both numbers again in the record's scroll values.
void project(SH2Context& ctx) {
    g_calls.push_back({kProject, ctx.r[4], ctx.r[5], 0, 0});
    put16(ctx.r[5], 3);
    put16(ctx.r[5] + 2, 0xFFFE);
    rts(ctx);
}

class SetPiece : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kFragment, kVram, kScreen, kPriority, kMusic, kSteer, kSpawn, kSpawnClear, kAlive, kMove,
               kOpen, kPlace, kZoom, kClose>();
        record<kReserve>();
        stand_in(kDivide, divide);
        stand_in(kMultiply, multiply);
        stand_in(kToDouble, to_double);
        stand_in(kProduct, product);
        stand_in(kToInt, to_int);
        stand_in(kProject, project);
        g_answers[kReserve] = kRecord;
        put8(kSlot, 1);
        // The slot points at the same record that kReserve answers, so tests that begin in a later
        // phase find it too.
        put32(kSlot + 0xBC, kRecord);
    }
    void frame() { handler(p_arcade_6::f_060E6314, kSlot); }
};

// State byte 0 goes from 1 to 115 and phase byte 2 from 0 to 2 in the first frame, then to 4 in
// the second.
TEST_F(SetPiece, it_starts_at_its_place_and_sets_rbg0_up_the_next_frame) {
    put32(0x0608DB58 + 8, 0x01000000);
    frame();
    EXPECT_EQ(get8(kSlot), 115u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // In 16.16 the starting place is x = 380.0 and y = -256.0.
    EXPECT_EQ(get32(kSlot + 0x38), 0x017C0000u);
    EXPECT_EQ(get32(kSlot + 0x3C), 0xFF000000u);
    EXPECT_EQ(given(*first(kPlace), 3), (Call{kPlace, 0, 0x02000000, 0, 0})) << "last frame's shift";
    const u32 d = 0x02000000;
    EXPECT_EQ(get32(kRecord + 0x44), d);
    EXPECT_EQ(given(*first(kZoom), 2), (Call{kZoom, 0x10000, 0x10000, 0, 0}));
    // The projected x of 3 is subtracted: 79.0 + 256.0 - 3.0 = 332.0, where 256.0 is the value put
    // at 0x0608DB58 + 8 above.
    EXPECT_EQ(get32(kRecord + 0x3C), 0x004F0000u + 0x01000000u - 0x30000u);
    // The projected y of -2 is subtracted and so adds 2.0: 29.0 - 380.0 + 2.0 = -349.0.
    EXPECT_EQ(get32(kRecord + 0x40), 0x001D0000u - 0x017C0000u + 0x20000u);
    EXPECT_EQ(g_calls.back().at, kClose);
    // Clearing the log makes the order checked below that of the second frame alone.
    g_calls.clear();
    frame();
    EXPECT_EQ(order()[0], kVram);
    EXPECT_EQ(given(*first(kPriority), 2), (Call{kPriority, 1, 3, 0, 0}));
    EXPECT_EQ(get8(kSlot + 2), 4u);
}

TEST_F(SetPiece, arrival_flashes_and_the_52nd_frame_after_it_ends_the_piece) {
    put8(kSlot, 115);
    put8(kSlot + 2, 4);
    put32(kSlot + 0x38, 0x00050000);
    put32(kSlot + 0x3C, 0x00050000);
    put8(kSlot + 0x96, 0);
    frame();
    EXPECT_EQ(first(kMusic)->r4, 0x8068u);
    EXPECT_EQ(given(*first(kSpawn), 3), (Call{kSpawn, 0x06013272, 0, 7, 0}));
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get16(kSlot + 0x7A), 50u);
    int frames = 0;
    const u32 message = slot_at(9);
    g_answers[kSpawnClear] = message;
    g_answers[kAlive] = 0xFFFFFFFF;
    // The limit of 80 turns a piece that never ends into a failed count instead of an endless
    // loop.
    while (get8(kSlot) != 0 && frames < 80) {
        // Because the log is emptied before each frame, the checks after the loop see the calls of
        // the final frame only, among them the 20 fragments.
        g_calls.clear();
        frame();
        frames++;
        EXPECT_EQ(given(calls_to(kSpawnClear)[0], 3), (Call{kSpawnClear, 0x060E6660, 208, 48, 0}));
    }
    // The counter set to 50 on arrival is not the whole length; two more frames pass before the
    // slot is freed.
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(count(kFragment), 20u);
    EXPECT_EQ(given(calls_to(kSpawnClear)[1], 3), (Call{kSpawnClear, 0x06033B10, 7, 7, 0}));
    EXPECT_EQ(get16(message + 0x70), 4u);
    EXPECT_EQ(given(g_calls.back(), 2), (Call{kScreen, 1, 0x0606460C, 0, 0}));
    EXPECT_EQ(count(kMove), 0u) << "the final frame makes no move";
}

} // namespace

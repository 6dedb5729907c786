// The 3D scene's task steps: the camera sweep, the piece spawner, the model
// and the flying pieces.
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

// Fixed addresses for one task record, its work block and a matrix stack slot. SetUp links them
// through memory, so a routine is given only the record in r4 and finds the block through the
// pointer stored in it.
constexpr u32 kRecord = 0x06035000;
constexpr u32 kBlock = 0x06040000;
constexpr u32 kMatrixSlot = 0x06039830;

// Each test seeds the work block, runs a task routine for one frame through step or again, then
// reads back the block, the step byte and the recorded calls.
class SceneTask : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kRecord + kTaskBlock, kBlock);
        put32(kCabinetMatrixTop, kMatrixSlot);
    }
    // Forces the step byte before running the routine, so a test can enter any state directly,
    // including values past the last one in use.
    void step(SH2Fn fn, u32 state) {
        put8(kRecord + kTaskStep, state);
        ctx.r[4] = kRecord;
        mark_saved();
        run(fn);
        expect_saved();
    }
    // Runs another frame with the step byte as the routine left it. It makes no mark_saved call of
    // its own, so a step call has to come first for expect_saved to have its marks.
    void again(SH2Fn fn) {
        ctx.r[4] = kRecord;
        run(fn);
        expect_saved();
    }
    u32 state() const { return get8(kRecord + kTaskStep); }
    // The matrix routines as the drawing relies on them: the push raises the
    // pointer by 48.
    void matrix_stand_ins() {
        stand_in<kCabViewMatrix>();
        // Only the push changes memory. The list of drawing calls has no pop in it, so a test that
        // finds the pointer back at kMatrixSlot shows that the drawing routine took off the 48
        // itself.
        stand_in<kCabMatrixPush>([](SH2Context&) { put32(kCabinetMatrixTop, get32(kCabinetMatrixTop) + 48); });
        stand_in<kCabTranslate>();
        stand_in<kCabTurnBlock>();
        stand_in<kCabTurnBy>();
        stand_in<kCabScaleColumns>();
    }
};

// Camera sweep.

TEST_F(SceneTask, camera_start_places_and_aims) {
    stand_in<kCabAim>();
    put32(0x06026E18, 0x100);
    put16(kBlock + 28, 0x1234);
    step(f_00009654, 0);
    EXPECT_EQ(get32(kBlock + 8), 0x21340u);
    EXPECT_EQ(get32(kBlock + 12), 0x2400u);
    EXPECT_EQ(get32(kBlock + 16), 0x4C400u);
    EXPECT_EQ(get16(kBlock + 28), 0u);
    EXPECT_EQ(state(), 1u);
    // 320 moves of 0x199 add up to 0x1FF40, which takes x from 0x21340 to 0x1400, the same x that
    // is passed to the aim call in r7.
    EXPECT_EQ(get32(kBlock + 84), 320u);
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& c = g_calls[0];
    EXPECT_EQ(c.pr, 0x96EEu);
    EXPECT_EQ(c.r4, 0x21340u);
    EXPECT_EQ(c.r7, 0x1400u);
    // With this layout the word at 0x06026E18 shifts only the target y; the start y above stays at
    // 0x2400.
    EXPECT_EQ(c.stack[0], 0x100u - 0x6800u);
    EXPECT_EQ(c.stack[1], 0xFFFF6400u);
    // The last two stack arguments are addresses inside the block, at +24 and +26, where the aim
    // routine can leave its results.
    EXPECT_EQ(c.stack[2], kBlock + 24);
    EXPECT_EQ(c.stack[3], kBlock + 26);
}

TEST_F(SceneTask, camera_layouts_choose_start_y_and_target_y) {
    struct Case {
        // Three different words show which one is used where: both layouts add the 0x20 from
        // 0x06026E1C to the start y, while the target y takes 0x20 in layout 1 and 0x30 from
        // 0x06026E20 in layout 2.
        u32 layout, start_y, target_y;
    } cases[] = {{1, 0x2400 + 0x20, 0x20u - 0x6800u}, {2, 0x2400 + 0x20, 0x30u - 0x6800u}};
    for (const Case& c : cases) {
        SetUp();
        stand_in<kCabAim>();
        put32(0x06026E18, 0x10);
        put32(0x06026E1C, 0x20);
        put32(0x06026E20, 0x30);
        put8(kCabinetLayout, c.layout);
        step(f_00009654, 0);
        EXPECT_EQ(get32(kBlock + 12), c.start_y) << c.layout;
        EXPECT_EQ(get32(kBlock + 16), 0x34000u);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].stack[0], c.target_y) << c.layout;
    }
}

TEST_F(SceneTask, camera_moves_until_the_last_step_then_stops) {
    stand_in<kCabAim>();
    put32(kBlock + 8, 0x1000);
    // A countdown of 1 makes this the last move: the position still changes and the aim is still
    // called, with the moved x, before the state goes to 2.
    put32(kBlock + 84, 1);
    step(f_00009654, 1);
    EXPECT_EQ(get32(kBlock + 8), 0x1000u - 0x199u);
    EXPECT_EQ(get32(kBlock + 12), u32(-0x70));
    EXPECT_EQ(get32(kBlock + 16), u32(-0x780));
    EXPECT_EQ(state(), 2u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].pr, 0x973Eu);
    EXPECT_EQ(g_calls[0].r4, 0x1000u - 0x199u);
    // From state 2 up the routine does nothing, so the camera keeps its last position.
    for (u32 s : {2u, 3u, 0xFFu}) {
        g_calls.clear();
        step(f_00009654, s);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kBlock + 8), 0x1000u - 0x199u);
    }
}

// Shuffled grid spawner.

TEST_F(SceneTask, spawner_shuffles_and_creates_a_piece_on_every_fourth_frame) {
    u32 draws = 0;
    // The first draw has its top bit set to tell an unsigned remainder from a signed one:
    // 0xFFFFFFFF mod 40 is 15, whereas a signed -1 would give a position outside the list. Later
    // draws return 1, 2, 3 and so on.
    stand_in<kCabRandom>(
        [&](SH2Context& c) { c.r[0] = draws++ == 0 ? 0xFFFFFFFF : draws - 1; }); // then each position stays
    stand_in<p_cabinet::kit::kUnsignedRemainder>([](SH2Context& c) { c.r[0] = c.r[1] % c.r[0]; });
    constexpr u32 kChild = 0x06036000, kChildBlock = 0x06041000;
    // The new task needs a block of its own, because the spawner writes the piece's place and
    // number through this pointer.
    put32(kChild + kTaskBlock, kChildBlock);
    stand_in<kCabChildTask>([](SH2Context& c) { c.r[0] = kChild; });
    stand_in<p_cabinet::kit::kSignedDivide>([](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) / i32(c.r[0])); });
    stand_in<p_cabinet::kit::kSignedRemainder>(
        [](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) % i32(c.r[0])); });
    step(f_0000976E, 0);
    // The first draw, 0xFFFFFFFF, takes position 15 (unsigned remainder).
    EXPECT_EQ(g_calls[1].r1, 0xFFFFFFFFu);
    // The shuffle must leave a permutation of 0 to 39 in the 40 bytes at +116; a repeated number
    // would leave another grid cell without its piece.
    std::vector<bool> seen(40);
    for (u32 k = 0; k < 40; k++) {
        const u32 n = get8(kBlock + 116 + k);
        ASSERT_LT(n, 40u);
        seen[n] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 40);
    EXPECT_EQ(get8(kBlock + 116), 15u);
    // The setup call runs straight on into the first spawn, so the list index has already moved to
    // 1 and the countdown has already ticked.
    EXPECT_EQ(get32(kBlock + 84), 1u);
    EXPECT_EQ(get32(kBlock + 88), 449u);
    EXPECT_EQ(state(), 1u);
    ASSERT_EQ(calls_of(kCabChildTask), 1u);
    const u32 n = 15;
    // Piece 15 is in column 3, row 3: x is 3 * 0x8000 - 0x24000 = -0xC000 and y is 0x10000 - 3 *
    // 0x8000 = -0x8000.
    EXPECT_EQ(get32(kChildBlock + 104), (n / 4) * 0x8000 - 0x24000);
    EXPECT_EQ(get32(kChildBlock + 108), 0x10000 - (n % 4) * 0x8000);
    EXPECT_EQ(get32(kChildBlock + 88), n + 36);
    EXPECT_EQ(get8(kChild + kTaskDepth), 9u);
    const std::vector<u32> returns = {0x9814, 0x9824, 0x9842};
    std::vector<u32> seen_returns;
    // The random and remainder calls of the shuffle are left out, which leaves the creation of the
    // piece, the division for its column and the remainder for its row, in that order.
    for (const Call& c : g_calls)
        if (c.address != kCabRandom && c.address != p_cabinet::kit::kUnsignedRemainder)
            seen_returns.push_back(c.pr);
    EXPECT_EQ(seen_returns, returns);

    // A frame that is not a multiple of 4: the countdown only.
    g_calls.clear();
    put32(kCabinetFrameCounter, 5);
    again(f_0000976E);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kBlock + 88), 448u);
    EXPECT_EQ(get32(kBlock + 84), 1u);
}

TEST_F(SceneTask, spawner_grid_places_and_the_last_piece_jumps_to_the_model_task) {
    constexpr u32 kChild = 0x06036000, kChildBlock = 0x06041000, kModel = 0x06036020;
    put32(kChild + kTaskBlock, kChildBlock);
    stand_in<kCabChildTask>([](SH2Context& c) { c.r[0] = c.r[5] == kCabModelTask ? kModel : kChild; });
    stand_in<p_cabinet::kit::kSignedDivide>([](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) / i32(c.r[0])); });
    stand_in<p_cabinet::kit::kSignedRemainder>(
        [](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) % i32(c.r[0])); });
    struct Case {
        // The corners and one inner cell of a grid of ten columns by four rows. Piece 39 is column
        // 9, row 3: x is 0x48000 - 0x24000 = 0x24000, y is 0x10000 - 0x18000 = -0x8000, and its
        // value is 39 + 36 = 75.
        u32 n, x, y, value;
    } cases[] = {{0, u32(-0x24000), 0x10000, 36}, {39, 0x24000, u32(-0x8000), 75}, {6, u32(-0x1C000), 0, 42}};
    for (const Case& c : cases) {
        put32(kBlock + 84, 7);
        put8(kBlock + 116 + 7, c.n);
        g_calls.clear();
        step(f_0000976E, 1);
        EXPECT_EQ(get32(kChildBlock + 104), c.x) << c.n;
        EXPECT_EQ(get32(kChildBlock + 108), c.y) << c.n;
        EXPECT_EQ(get32(kChildBlock + 88), c.value) << c.n;
    }
    // Index 39 is the last entry of the list, so after the usual three calls for the piece the
    // spawner also starts the model task and moves to state 2.
    put32(kBlock + 84, 39);
    g_calls.clear();
    step(f_0000976E, 1);
    EXPECT_EQ(state(), 2u);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[3].address, kCabChildTask);
    EXPECT_EQ(g_calls[3].r4, kRecord);
    EXPECT_EQ(g_calls[3].r5, kCabModelTask);
    EXPECT_EQ(g_calls[3].pr, kReturn); // a jump: it returns to the caller
    EXPECT_EQ(ctx.r[0], kModel);
    for (u32 s : {2u, 3u, 0xFFu}) {
        g_calls.clear();
        put32(kBlock + 88, 100);
        step(f_0000976E, s);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kBlock + 88), 100u);
    }
}

// Zoom-and-turn model.

TEST_F(SceneTask, model_sets_up_waits_and_draws_nothing_at_first) {
    matrix_stand_ins();
    stand_in<kCabDrawModel>();
    struct Case {
        // Layouts 0x80 and 0xFF show that every non-zero byte tested takes the second position,
        // whatever its sign bit.
        u32 layout, x, y;
    } cases[] = {{0, 0x18E00, 0x4800}, {1, 0x19800, 0x7000}, {0x80, 0x19800, 0x7000}, {0xFF, 0x19800, 0x7000}};
    for (const Case& c : cases) {
        SetUp();
        matrix_stand_ins();
        stand_in<kCabDrawModel>();
        put8(kCabinetLayout, c.layout);
        step(f_000098E2, 0);
        EXPECT_EQ(get32(kBlock + 8), c.x);
        EXPECT_EQ(get32(kBlock + 12), c.y);
        EXPECT_EQ(get32(kBlock + 16), 0x10A00u);
        EXPECT_EQ(get16(kBlock + 20), 1u);
        EXPECT_EQ(get16(kBlock + 36), 1u);
        EXPECT_EQ(get32(kBlock + 92), 0x80000u);
        EXPECT_EQ(get32(kBlock + 84), 279u);
        EXPECT_EQ(state(), 1u);
        EXPECT_TRUE(g_calls.empty());
    }
    // The pass that ends the wait only changes the state; drawing starts on the next one.
    put32(kBlock + 84, 1);
    step(f_000098E2, 1);
    EXPECT_EQ(state(), 2u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(SceneTask, model_narrows_turns_and_calls_the_sound_routine_by_the_settings_bit) {
    matrix_stand_ins();
    stand_in<kCabDrawModel>();
    // The last narrowing pass: factor 1.0, phase 4, still drawn with the factor.
    put32(kBlock + 92, 0x14000);
    step(f_000098E2, 2);
    EXPECT_EQ(get32(kBlock + 92), 0x10000u);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(get32(kBlock + 84), 60u);
    const std::vector<u32> drawing = {kCabViewMatrix, kCabMatrixPush, kCabTranslate, kCabTurnBlock, kCabScaleColumns,
                                      kCabDrawModel};
    EXPECT_EQ(called(), drawing);
    EXPECT_EQ(g_calls[4].r4, 0x10000u);
    EXPECT_EQ(get32(kCabinetMatrixTop), kMatrixSlot);

    // The end of a half-turn, with and without the settings bit.
    constexpr u32 kSound = 0x00004000;
    // The routine's address is read from a pointer in the firmware image, so the test plants its
    // own address there.
    put_rom32(kImageSoundRoutine, kSound);
    stand_in<kSound>();
    for (u32 settings : {0x40u, 0u}) {
        g_calls.clear();
        put32(kFirmwareSettings, settings);
        put32(kBlock + 84, 1);
        // A pass adds 0x800 to this 16-bit angle, so 0xF800 wraps to 0. The 16 passes set for
        // state 3 add 0x8000, half of a full circle of 0x10000.
        put16(kBlock + 26, 0xF800);
        step(f_000098E2, 3);
        EXPECT_EQ(get16(kBlock + 26), 0u);
        EXPECT_EQ(state(), 4u);
        EXPECT_EQ(get32(kBlock + 84), 60u);
        EXPECT_EQ(calls_of(kCabScaleColumns), 0u);
        ASSERT_EQ(calls_of(kSound), settings ? 1u : 0u);
        if (settings) {
            const Call& c = g_calls.back();
            EXPECT_EQ(c.r4, 2u);
            EXPECT_EQ(c.r5, 0u);
            EXPECT_EQ(c.r6, 1u);
            EXPECT_EQ(c.r7, 0u);
        }
    }
    // The end of the pause leads back to state 3 with 16 passes, so states 3 and 4 alternate.
    put32(kBlock + 84, 1);
    step(f_000098E2, 4);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(get32(kBlock + 84), 16u);
    for (u32 s : {5u, 0x7Fu, 0xFFu}) {
        g_calls.clear();
        step(f_000098E2, s);
        EXPECT_TRUE(g_calls.empty());
    }
}

// Flying pieces.

TEST_F(SceneTask, piece_launch_also_makes_the_first_move) {
    matrix_stand_ins();
    stand_in<kCabQueueDistorted>();
    u32 draws = 0;
    // The two draws are the ends of the range: less 0x10000 they give a start x of -0x10000 and a
    // start y of 0xFFFF.
    stand_in<kCabRandom>([&](SH2Context& c) { c.r[0] = draws++ == 0 ? 0x00000 : 0x1FFFF; });
    // The aim result of 0x1000 reads 0x5000 afterwards, so the launch adds 0x4000 to it and must
    // do so after the call.
    stand_in<kCabAim>([](SH2Context&) { put16(kBlock + 24, 0x1000); });
    put32(kBlock + 88, 0x12345);
    put32(kBlock + 104, 0x8000);
    put32(kBlock + 108, 0);
    step(f_00009AEA, 0);
    // Start x = -0x10000, target 0x8000: step -0x600; start y = 0xFFFF: step 0x3FF.
    EXPECT_EQ(get32(kBlock + 48), u32(-0x600));
    EXPECT_EQ(get32(kBlock + 52), 0x3FFu);
    // Steps are (start - target) / 64 and are subtracted on each pass. In z, 64 passes of -0x4000
    // bring 0xFFF00000 up to 0.
    EXPECT_EQ(get32(kBlock + 56), 0xFFFFC000u);
    EXPECT_EQ(get32(kBlock + 8), u32(-0x10000 + 0x600));
    EXPECT_EQ(get32(kBlock + 12), 0xFFFFu - 0x3FF);
    EXPECT_EQ(get32(kBlock + 16), 0xFFF00000u + 0x4000);
    EXPECT_EQ(get16(kBlock + 24), 0x5000u);
    // Only the low 16 bits of the value at +88 are kept here: 0x12345 becomes 0x2345.
    EXPECT_EQ(get16(kBlock + 36), 0x2345u);
    EXPECT_EQ(get16(kBlock + 38), 8u);
    EXPECT_EQ(get16(kBlock + 20), 0x48u);
    // The first of the 64 moves was made in this same call, which leaves 63.
    EXPECT_EQ(get32(kBlock + 84), 63u);
    EXPECT_EQ(state(), 1u);
    const Call& aim = g_calls[2];
    EXPECT_EQ(aim.address, kCabAim);
    EXPECT_EQ(aim.r7, u32(-0x600));
    EXPECT_EQ(aim.stack[0], 0x3FFu);
    EXPECT_EQ(aim.stack[1], 0xFFFFC000u);
    EXPECT_EQ(aim.stack[2], kBlock + 24);
    EXPECT_EQ(aim.stack[3], kBlock + 26);
    const Call& queue = g_calls.back();
    EXPECT_EQ(queue.address, kCabQueueDistorted);
    // A flying piece is queued with 2 in r7, a resting one with 1.
    EXPECT_EQ(queue.r7, 2u);
    EXPECT_EQ(queue.r5, 0x20000u);
    EXPECT_EQ(get32(kCabinetMatrixTop), kMatrixSlot);
}

TEST_F(SceneTask, piece_lands_after_64_passes_then_rests_through_a_jump) {
    matrix_stand_ins();
    stand_in<kCabQueueDistorted>();
    put32(kBlock + 84, 64);
    // 0x40 less 1 on each of 64 passes is exactly 0, so one pass too many or too few would show in
    // x.
    put32(kBlock + 8, 0x40);
    put32(kBlock + 48, 1);
    put32(kBlock + 88, 7);
    for (u32 pass = 0; pass < 64; pass++) {
        ASSERT_EQ(state(), pass == 0 ? 0u : 1u);
        step(f_00009AEA, 1);
    }
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(get32(kBlock + 8), 0u);
    EXPECT_EQ(get16(kBlock + 30), 0x0A50u); // the spin wrapped to 0, then the landing value
    EXPECT_EQ(get16(kBlock + 36), 7u);
    EXPECT_EQ(calls_of(kCabTurnBy), 64u);
    g_calls.clear();
    step(f_00009AEA, 2);
    // At rest the queue call is the only one left: no matrix is pushed or turned any more.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r7, 1u);
    EXPECT_EQ(g_calls[0].pr, kReturn);
    for (u32 s : {3u, 0x7Fu, 0xFFu}) {
        g_calls.clear();
        step(f_00009AEA, s);
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace

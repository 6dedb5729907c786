// The picture sequence: the distorted sprite of one object, the tile that
// flies to its grid place, the spawner that shuffles the tiles, the closing
// object, the camera fly-in and the sequence task over them. The matrix and
// task routines of the program's other part are stood in.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kTask = 0x06033608, kObject = 0x06050000, kParentTask = 0x06033628, kParentBlock = 0x06050100;
constexpr u32 kChildTask = 0x06033648, kChildBlock = 0x06050200;
constexpr u32 kSprite = 0x0601460E, kRandom = 0x06018B1A, kModel = 0x06014CDC, kRegisterList = 0x0601578C;

// Projected points the transform hands out, one per call (the last repeats).
struct Point {
    u32 x, y, z;
};
inline std::vector<Point> g_points;
inline std::vector<u32> g_randoms;
// Writes x, y and z to kTransformOut, where the code under test picks them up. The queue must hold
// at least one point, since front() is taken before the size is looked at; the last point is not
// erased, which keeps that true.
void project(SH2Context& ctx) {
    recorder<kit::kProjectPoint>(ctx);
    const Point p = g_points.front();
    if (g_points.size() > 1) g_points.erase(g_points.begin());
    put_longs(kTransformOut, {p.x, p.y, p.z});
    rts(ctx);
}
// Moves the matrix pointer on by 48 bytes, twelve longs, and copies no matrix. The code under test
// has to take the pointer back itself, so the tests look for 0x06039800 in it again afterwards.
void matrix_push(SH2Context& ctx) {
    recorder<kit::kMatrixPush>(ctx);
    put32(kMatrixPointer, get32(kMatrixPointer) + 48);
}
// Answers in r0 and uses up its queue as project does, down to a last value that repeats, so a
// short list serves any number of calls.
void random(SH2Context& ctx) {
    recorder<kRandom>(ctx);
    ctx.r[0] = g_randoms.front();
    if (g_randoms.size() > 1) g_randoms.erase(g_randoms.begin());
}
// A child task record with its own cleared block, one at a time.
void child(SH2Context& ctx) {
    // SetUp puts this one routine in place of three child starters, and all are logged under
    // kChildWithWork, so a count for that address covers the three together.
    g_calls.push_back({kit::kChildWithWork, ctx.r[4], ctx.r[5], 0, 0});
    for (u32 k = 0; k < 0xE8; k += 4)
        put32(kChildBlock + k, 0);
    // Long 0 is the routine from r5, long 2 the block and long 5 the parent from r4, the same
    // layout as kTask. The next child overwrites this record and block, so a test can inspect only
    // the last one started.
    put_longs(kChildTask, {ctx.r[5], 0, kChildBlock, 0, 0, ctx.r[4], 0, 0});
    ctx.r[0] = kChildTask;
    rts(ctx);
}

class PictureSequence : public KitTest {
  protected:
    // Tests that loop over cases call this again for each case, so it has to restore what a case
    // uses up: both queues, the two cursors, the matrix pointer and the task records.
    void SetUp() override {
        KitTest::SetUp();
        g_points = {{0, 0, 0x20000}};
        g_randoms = {0};
        stand_in(kit::kMatrixPush, matrix_push);
        stand_in(kit::kProjectPoint, project);
        for (u32 a : {kit::kIdentity, kit::kCameraView, kit::kPlaceObject, kit::kObjectRotations, kit::kRotateBy,
                      kit::kScaleMatrix, kit::kDirectionAngles, kit::kUnpack, kit::kBlockPlacer, kit::kImageBlock})
            stand_in(a, recorder<0x06025000>);
        // These five are put in again under their own addresses so that calls_to can tell them
        // apart. The rest of the list above stays logged under the shared 0x06025000.
        stand_in(kit::kCameraView, recorder<kit::kCameraView>);
        stand_in(kit::kIdentity, recorder<kit::kIdentity>);
        stand_in(kit::kScaleMatrix, recorder<kit::kScaleMatrix>);
        stand_in(kit::kRotateBy, recorder<kit::kRotateBy>);
        stand_in(kit::kDirectionAngles, recorder<kit::kDirectionAngles>);
        stand_in(kRandom, random);
        stand_in(kit::kChildWithWork, child);
        stand_in(kit::kChildWithLargeWork, child);
        stand_in(kit::kChildWithBlock, child);
        put32(kMatrixPointer, 0x06039800);
        put32(kCommandCursor, kCommandRecords);
        put32(kNodeCursor, kNodeStore);
        // The long at +8 points to the block the task works on and the one at +20 to its parent.
        // The byte at +16 is the task's step; zero starts it from the beginning.
        put_longs(kTask, {0, 0, kObject, 0, 0, kParentTask, 0, 0});
        put_longs(kParentTask, {0, 0, kParentBlock, 0, 0, 0, 0, 0});
    }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    // One pass is one call of the task routine with its record in r4. State lives in the record
    // and block, so repeated passes carry on from each other; the stack pointer must come back
    // level each time.
    void pass(SH2Fn fn) {
        ctx.r[4] = kTask;
        run(fn);
        ASSERT_EQ(ctx.r[15], kStack);
    }
};

// A 16 x 8 character, entry 2 of the table, palette 3.
void put_character() {
    // Character number 5 leads through kTextureIndex to record 2, which at 16 bytes a record lies
    // 32 bytes in. Palette 3 is the word at +6 of kColourTable.
    put16(kTextureIndex + 2 * 5, 2);
    put_words(kTextureRecords + 32, {0x1234, 0x0208, 16, 8, 0x0080});
    put16(kColourTable + 6, 0x0100);
    put16(kObject + 36, 5);
    put16(kObject + 38, 3);
}

// The slot is z >> 13: 0x10000 gives 8 and 0x1FBFFE gives 253. Flag bit 3 adds 256, so those
// depths land in 264 and 509. Depths one below 0x10000 or one above 0x1FBFFE queue nothing,
// although the corners are still staged.
TEST_F(PictureSequence, the_distorted_sprite_is_queued_by_depth_and_layer) {
    struct Case {
        u32 flags, z;
        bool queued;
        u32 slot;
    };
    const Case cases[] = {{0x0001, 0x10000, true, 8},    {0x0001, 0x1FBFFE, true, 253}, {0x0001, 0x1FBFFF, false, 0},
                          {0x0048, 0x10000, true, 264},  {0x0009, 0x1FBFFE, true, 509}, {0x0001, 0xFFFF, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.z + c.flags);
        put_character();
        put16(kObject + 20, c.flags);
        put8(kObject + 22, 1);
        // The first two x values are 2000 and -2000, past the limit of 1023 on either side. y
        // changes sign on the way: 5 becomes 0xFFFB, while -1500 becomes 1500 and is then cut to
        // 1023. All corners share z, so the slot does not hang on which corner is used.
        g_points = {{2000, 5, c.z}, {0xFFFFF830, u32(-1500), c.z}, {7, 0, c.z}, {8, 9, c.z}};
        ctx.r[4] = kObject;
        ctx.r[5] = 0x20000;
        ctx.r[6] = 0x10000;
        ctx.r[7] = 0x102; // mode 2: the caller's matrix
        mark_saved();
        run(f_0601460E);
        expect_saved();
        EXPECT_EQ(get32(kMatrixPointer), 0x06039800u);
        EXPECT_EQ(calls_to(kit::kCameraView) + calls_to(kit::kIdentity), 0u);
        // Corners of (16 x 0x200, 8 x 0x100) about the object, then the clamps.
        EXPECT_EQ(get32(kVertexCache), u32(-0x2000));
        EXPECT_EQ(get32(kVertexCache + 4), 0x800u);
        EXPECT_EQ(get32(kVertexCache + 48 + 4), u32(-0x800));
        EXPECT_EQ(get16(kSpriteStaging + 4), 1023u);
        EXPECT_EQ(get16(kSpriteStaging + 6), 0xFFFBu);
        EXPECT_EQ(get16(kSpriteStaging + 8), u32(u16(-1023)));
        EXPECT_EQ(get16(kSpriteStaging + 10), 1023u);
        if (!c.queued) {
            EXPECT_EQ(get32(kCommandCursor), kCommandRecords);
            continue;
        }
        EXPECT_EQ(get32(kCommandCursor), kCommandRecords + 32);
        const u32 node = get32(bucket_head(c.slot));
        ASSERT_EQ(node, kNodeStore);
        EXPECT_EQ(get32(node + 4), kCommandRecords);
        const u32 cmd = kCommandRecords;
        EXPECT_EQ(get16(cmd), 2u);
        // The record's 0x0080 is joined by bits 6 to 12 of the object's flags: 0x0048 passes on
        // 0x0040 and gives 0x00C0, while bits 0 and 3 stay out.
        EXPECT_EQ(get16(cmd + 4), 0x0080u | (c.flags & 0x1FC0));
        EXPECT_EQ(get16(cmd + 6), 0x4100u);
        EXPECT_EQ(get16(cmd + 8), 0x1234u);
        EXPECT_EQ(get16(cmd + 10), 0x0208u);
        EXPECT_EQ(get16(cmd + 12), 1023u);
        EXPECT_EQ(get16(cmd + 26), u32(u16(-9)));
    }
}

TEST_F(PictureSequence, the_turned_screen_limits_x_and_turns_the_corners) {
    put_character();
    put16(kObject + 20, 0x0001);
    put8(kLayoutByte, 1);
    g_points = {{2000, 5, 0x20000}, {3, 4, 0x20000}};
    ctx.r[4] = kObject;
    ctx.r[5] = ctx.r[6] = 0x10000;
    ctx.r[7] = 1;
    run(f_0601460E);
    EXPECT_EQ(calls_to(kit::kCameraView), 1u);
    // x stops at 511 here instead of 1023 because it is doubled when it becomes y: 2 x 511 = 1022
    // still keeps within the other layout's limit.
    EXPECT_EQ(get16(kSpriteStaging + 4), 511u);
    const u32 cmd = kCommandRecords;
    EXPECT_EQ(get16(cmd + 12), u32(u16(5))); // XA = -YA staged (5 after the negation)
    EXPECT_EQ(get16(cmd + 14), 1022u);       // YA = 2 x XA
    // The second corner's x of 3, doubled in the same way.
    EXPECT_EQ(get16(cmd + 18), 6u);
}

TEST_F(PictureSequence, a_tile_flies_in_for_64_passes_and_then_rests) {
    stand_in(kSprite, recorder<kSprite>);
    // The tile starts at x 0x8000 and has 0x2C000 to go to -0x24000. A sixty-fourth of that is the
    // 0xB00 found at +48, which is taken off in each pass. For z the -0x4000 at +56 brings
    // -0x100000 to 0 in the same 64 passes.
    g_randoms = {0x8000 + 0x10000, 0x1FFFF};
    put32(kObject + 88, 40);
    put32(kObject + 104, u32(-0x24000));
    put32(kObject + 108, 0x10000);
    pass(f_06011AEA);
    EXPECT_EQ(get16(kObject + 20), 0x0048u);
    EXPECT_EQ(get16(kObject + 36), 40u);
    EXPECT_EQ(get32(kObject + 48), 0xB00u);
    EXPECT_EQ(get32(kObject + 56), 0xFFFFC000u);
    EXPECT_EQ(get16(kObject + 30), 4096u);
    for (int k = 1; k < 64; k++)
        pass(f_06011AEA);
    EXPECT_EQ(get8(kTask + 16), 2u);
    EXPECT_EQ(get32(kObject + 8), u32(-0x24000)); // exactly on its target
    // The step is the distance shifted down, so a remainder survives. From 0xFFFF to 0x10000 the
    // difference is -1, which rounds to a step of -1; 64 passes overshoot to 0x1003F, 63 past the
    // target.
    EXPECT_EQ(get32(kObject + 12), 0x10000u + ((0xFFFF - 0x10000u) & 63));
    EXPECT_EQ(get32(kObject + 16), 0u);
    EXPECT_EQ(get16(kObject + 30), 0x0A50u);
    EXPECT_EQ(get32(kMatrixPointer), 0x06039800u);
    size_t moving = 0;
    for (const Call& c : g_calls)
        if (c.at == kSprite) {
            EXPECT_EQ(c.r7, 2u);
            moving++;
        }
    EXPECT_EQ(moving, 64u);
    g_calls.clear();
    pass(f_06011AEA);
    ASSERT_EQ(g_calls.size(), 1u);
    // At rest the sprite is the only call: mode 1 replaces the mode 2 of the flight, so the tile
    // no longer sets up a matrix of its own.
    EXPECT_EQ(g_calls[0], (Call{kSprite, kObject, 0x20000, 0x20000, 1}));
    put8(kTask + 16, 3);
    g_calls.clear();
    pass(f_06011AEA);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PictureSequence, the_spawner_lays_forty_shuffled_tiles) {
    g_randoms = {7, 13, 40, 3};
    pass(f_0601176E);
    std::vector<bool> seen(40, false);
    // A repeated number would leave another place unmarked, so a count of 40 proves that the
    // shuffle lost and doubled nothing.
    for (u32 i = 0; i < 40; i++)
        seen[get8(kObject + 116 + i)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 40);
    // Frame 0: the first tile in the same pass.
    ASSERT_EQ(calls_to(kit::kChildWithWork), 1u);
    const u32 n = get8(kObject + 116);
    // Tile n stands in column n / 4 and row n % 4, 0x8000 apart. Tile 39 gives column 9 and row 3,
    // so x = 0x48000 - 0x24000 = 0x24000 and y = 0x10000 - 0x18000 = -0x8000.
    EXPECT_EQ(get32(kChildBlock + 104), (n / 4 << 15) - 0x24000);
    EXPECT_EQ(get32(kChildBlock + 108), 0x10000 - (n % 4 << 15));
    EXPECT_EQ(get32(kChildBlock + 88), n + 36);
    EXPECT_EQ(get8(kChildTask + 14), 9u);
    EXPECT_EQ(get32(kObject + 88), 449u);
    // Tiles come only on frames divisible by 4; the passes on frames 1 to 3 must start none.
    for (u32 frame = 1; frame < 4; frame++) {
        put32(kFrameCounter, frame);
        pass(f_0601176E);
    }
    EXPECT_EQ(calls_to(kit::kChildWithWork), 1u);
    for (u32 k = 1; k < 40; k++) {
        put32(kFrameCounter, 4 * k);
        pass(f_0601176E);
    }
    EXPECT_EQ(get8(kTask + 16), 2u);
    // One tile from frame 0 and 39 from the later multiples of 4 make 40. The closing object is
    // the 41st call, started in the same pass as the last tile.
    ASSERT_EQ(calls_to(kit::kChildWithWork), 41u);
    EXPECT_EQ(g_calls.back().r5, 0x060118E2u); // the closing object last
}

TEST_F(PictureSequence, the_closing_object_squeezes_in_then_rests_and_turns) {
    stand_in(kModel, recorder<kModel>);
    put32(service::kFieldRoutineRom, 0);
    g_board.firmware.assign(0x2000, 0);
    // The object finds this routine through a pointer in the firmware image, so the address is
    // stored there high byte first: 06, 00, 16, 00.
    for (u32 k = 0; k < 4; k++)
        g_board.firmware[service::kFieldRoutineRom + k] = u8(0x06001600 >> (24 - 8 * k));
    stand_in(0x06001600, recorder<0x06001600>);
    put32(kBoardConfigWord, 0x40);
    // The object waits 280 passes without drawing its model.
    for (int k = 0; k < 280; k++)
        pass(f_060118E2);
    EXPECT_EQ(calls_to(kModel), 0u);
    EXPECT_EQ(get8(kTask + 16), 2u);
    pass(f_060118E2);
    // The scale loses 0x4000 a pass: 0x7C000 after the first, and after 28 passes 0x7C000 - 27 x
    // 0x4000 = 0x10000.
    EXPECT_EQ(get32(kObject + 92), 0x7C000u);
    for (int k = 1; k < 28; k++)
        pass(f_060118E2);
    EXPECT_EQ(get32(kObject + 92), 0x10000u);
    EXPECT_EQ(get8(kTask + 16), 4u);
    EXPECT_EQ(calls_to(kModel), 28u);
    EXPECT_EQ(calls_to(kit::kScaleMatrix), 28u);
    // 60 passes of rest, then 16 of turning; half a turn in 16 passes is 0x800 in each.
    for (int k = 0; k < 60 + 16; k++)
        pass(f_060118E2);
    EXPECT_EQ(get16(kObject + 26), 0x8000u); // half a turn
    EXPECT_EQ(calls_to(0x06001600), 1u);
    EXPECT_EQ(get8(kTask + 16), 4u);
    EXPECT_EQ(get32(kMatrixPointer), 0x06039800u);
    g_board.firmware.clear();
}

TEST_F(PictureSequence, the_camera_flies_in_for_320_steps) {
    put_longs(0x06026E18, {0x100, 0x200});
    for (int k = 0; k < 321; k++)
        pass(f_06011654);
    EXPECT_EQ(get8(kTask + 16), 2u);
    EXPECT_EQ(get32(kObject + 8), 0x1400u);
    EXPECT_EQ(get32(kObject + 12), u32(-0x6800));
    EXPECT_EQ(get32(kObject + 16), u32(-0x49C00));
    EXPECT_EQ(calls_to(kit::kDirectionAngles), 321u);
    pass(f_06011654);
    // One direction call was made in each of the 321 passes. The count must not grow now, which
    // shows that the finished fly-in has gone idle.
    EXPECT_EQ(calls_to(kit::kDirectionAngles), 321u);
}

TEST_F(PictureSequence, the_sequence_starts_its_children_then_fades_and_tells_its_parent) {
    stand_in(kRegisterList, recorder<kRegisterList>);
    for (u32 layout : {0u, 1u}) {
        SetUp();
        stand_in(kRegisterList, recorder<kRegisterList>);
        SCOPED_TRACE(layout);
        put8(kLayoutByte, layout);
        // kCamera holds the address of a task record. The sequence writes the fly-in routine into
        // long 0 of that record instead of starting a child for it.
        put32(kCamera, kParentTask);
        pass(f_06011454);
        EXPECT_EQ(get32(kParentTask), 0x06011654u);
        std::vector<u32> children;
        for (const Call& c : g_calls)
            if (c.at == kit::kChildWithWork) children.push_back(c.r5);
        std::vector<u32> want{0x06011CD8, 0x0601234A, 0x0601176E};
        // The child at 0x06012170 is started second, and only in the unturned layout.
        if (layout == 0) want.insert(want.begin() + 1, 0x06012170);
        EXPECT_EQ(children, want);
        EXPECT_EQ(image(0xF0), 0x0306u);
        EXPECT_EQ(image(0x106), 0x1F1Au);
        EXPECT_EQ(get32(kObject + 28), 779u);
    }
    // Carries on from the loop's last case, layout 1. The counter of 779 lets that many passes go
    // by, and the next one acts.
    for (int k = 0; k < 779; k++)
        pass(f_06011454);
    EXPECT_EQ(calls_to(kRegisterList), 0u);
    pass(f_06011454);
    EXPECT_EQ(calls_to(kRegisterList), 1u);
    EXPECT_EQ(g_calls[g_calls.size() - 2].r5, 0x06025440u);
    EXPECT_EQ(get32(kChildBlock + 28), u32(-8));
    EXPECT_EQ(get8(kTask + 16), 2u);
    pass(f_06011454);
    EXPECT_EQ(get32(kParentBlock + 8) & 1, 0u); // the fade still runs
    // Children do not run here, so the test clears the long at +8 in the fade's place. The
    // sequence waits for that zero before it sets bit 0 in its parent's block.
    put32(kObject + 8, 0);
    pass(f_06011454);
    EXPECT_EQ(get32(kParentBlock + 8) & 1, 1u);
}

} // namespace
} // namespace kit_test

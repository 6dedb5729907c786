/*
 * Checks the three routines that turn one staged polygon into a 32-byte drawing command and queue
 * it by depth. A test sets up a face and the polygon stage, and emit() runs the routine for the
 * chosen kind. The routine fills the next command slot, then puts an eight-byte link at the head
 * of the bucket for the sort depth and advances both free pointers. A polygon outside the depth
 * window must leave slot, links and pointers alone. The last tests cover timing and three routines
 * that do nothing but return.
 */
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kFace = 0x06040000;
constexpr u32 kCommand = 0x06039AA0, kLink = 0x060355F0;
// The sort depth follows the four corners, at offset 4, and their four depths, at offset 20.
constexpr u32 kSortDepth = kCabinetPolygonStage + 36;
// This address is just a recognisable bucket head; a new link must take it over as its successor.
constexpr u32 kOldHead = 0x06035FF0;

// The order matters: a kind indexes kEmitters and also the bucket column of the depth test.
enum Kind { Textured, Flat, Outline };
constexpr SH2Fn kEmitters[] = {f_0000C9B2, f_0000CB1C, f_0000CC1C};

class FaceCommands : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // Texture 5's index entry (0x060375FE) holds 2: record 0x06037714.
        put_page_tables(0, 0);
        put16(kFace + 14, 5);
        put32(kFace + 8, 3);
        put16(kFace + 12, 0x0040);
        // The slot's words that no kind writes keep these.
        for (u32 k = 0; k < 16; k++)
            put16(kCommand + 2 * k, 0xEE00 + k);
        // Negative coordinates are included so that lost signs or a wrong turn in the vertical
        // layout would show.
        const i16 corners[8] = {10, 3, 20, -4, -30, 5, 6, 7};
        for (u32 k = 0; k < 8; k++)
            put16(kCabinetPolygonStage + 4 + 2 * k, u16(corners[k]));
    }
    // Runs one kind with the face in r4 and the pass in r5, and checks that the saved registers
    // survive.
    void emit(Kind kind, u32 depth, u32 pass) {
        put32(kSortDepth, depth);
        ctx.r[4] = kFace;
        ctx.r[5] = pass;
        mark_saved();
        run(kEmitters[kind]);
        expect_saved();
    }
    // The free command pointer moves on by one 32-byte slot exactly when a face has been queued.
    bool queued() const { return get32(kCabinetNextCommand) == kCommand + 32; }
};

TEST_F(FaceCommands, depth_window_and_buckets_per_kind) {
    // bucket -1: nothing queued.
    struct Case {
        u32 depth, pass;
        // The bucket is the depth shifted right by 13, plus 256 for pass 1: 0x10000 gives 8 or
        // 264. Depths below 0x10000 or from 0x1FC000 up are dropped, as are negative ones. The
        // textured kind stops one earlier and already drops 0x1FBFFF, which the other two still
        // put in bucket 253.
        int bucket[3];
    } cases[] = {
        {0x0000FFFF, 0, {-1, -1, -1}},   {0x00010000, 0, {8, 8, 8}},       {0x00010000, 1, {264, 264, 264}},
        {0x001FBFFF, 0, {-1, 253, 253}}, {0x001FBFFE, 0, {253, 253, 253}}, {0xFFFFFFF0, 0, {-1, -1, -1}},
        {0x001FC000, 1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        for (int kind = Textured; kind <= Outline; kind++) {
            SetUp();
            const int b = c.bucket[kind];
            if (b >= 0) put32(kCabinetBuckets + 8 * b, kOldHead);
            // A nonzero r0 beforehand proves that the 0 after a dropped face is the routine's own
            // result.
            ctx.r[0] = 0x5555;
            emit(Kind(kind), c.depth, c.pass);
            SCOPED_TRACE(testing::Message() << "depth " << std::hex << c.depth << " kind " << kind);
            if (b < 0) {
                EXPECT_FALSE(queued());
                EXPECT_EQ(get32(kCabinetNextNode), kLink);
                EXPECT_EQ(ctx.r[0], 0u);
                EXPECT_EQ(get16(kCommand), 0xEE00u);
                continue;
            }
            EXPECT_TRUE(queued());
            EXPECT_EQ(get32(kCabinetNextNode), kLink + 8);
            EXPECT_EQ(get32(kCabinetBuckets + 8 * b), kLink);
            // A link holds the former head first and the command's address second.
            EXPECT_EQ(get32(kLink + 0), kOldHead);
            EXPECT_EQ(get32(kLink + 4), kCommand);
        }
    }
}

// New links go in at the head, so the later face is met first when the bucket is walked. 0x20000
// shifted right by 13 is bucket 16, and the second link and command follow directly after the
// first.
TEST_F(FaceCommands, two_faces_in_one_bucket_chain_the_later_first) {
    emit(Flat, 0x20000, 0);
    put32(kCabinetPolygonStage + 36, 0x20000);
    ctx.r[4] = kFace;
    ctx.r[5] = 0;
    run(f_0000CB1C);
    EXPECT_EQ(get32(kCabinetBuckets + 8 * 16), kLink + 8);
    EXPECT_EQ(get32(kLink + 8), kLink);
    EXPECT_EQ(get32(kLink + 12), kCommand + 32);
}

TEST_F(FaceCommands, textured_command_fields_in_both_layouts) {
    put8(kFace + 4, 0xFF);
    put8(kCabinetPolygonStage + 42, 1);
    put8(kCabinetPolygonStage + 43, 3);
    emit(Textured, 0x20000, 0);
    EXPECT_EQ(get16(kCommand + 0), 0x0032u);
    EXPECT_EQ(get16(kCommand + 2), 0xEE01u);
    EXPECT_EQ(get16(kCommand + 4), 0x00C0u);
    // The two stage bytes land at bits 14 and 11 of the colour word, so 1 and 3 add 0x4000 and
    // 0x1800.
    EXPECT_EQ(get16(kCommand + 6), 0x0100u | 1u << 14 | 3u << 11);
    EXPECT_EQ(get16(kCommand + 8), 0x1111u);
    EXPECT_EQ(get16(kCommand + 10), 0x2222u);
    const u32 horizontal[8] = {10, 3, 20, 0xFFFC, 0xFFE2, 5, 6, 7};
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(get16(kCommand + 12 + 2 * k), horizontal[k]) << k;
    EXPECT_EQ(get16(kCommand + 28), 0xEE0Eu);
    EXPECT_EQ(ctx.r[0], 7u);

    // Vertical: each corner turned, CMDX = -y and CMDY = 2x.
    SetUp();
    put8(kCabinetLayout, 1);
    emit(Textured, 0x20000, 0);
    // Corner (-30, 5) becomes (-5, -60), stored as 0xFFFB and 0xFFC4.
    const u32 vertical[8] = {0xFFFD, 20, 4, 40, 0xFFFB, 0xFFC4, 0xFFF9, 12};
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(get16(kCommand + 12 + 2 * k), vertical[k]) << k;
    // r0 ends as the negated y of the last corner, -7, where the horizontal layout leaves 7.
    EXPECT_EQ(ctx.r[0], 0xFFFFFFF9u);
}

TEST_F(FaceCommands, flat_colour_and_outline_commands) {
    struct Case {
        u8 blue, green, red, high, low;
        u32 colour;
    } cases[] = {{127, 64, 0, 0, 0, 0xFE00}, {0, 0, 40, 1, 3, 0xD80A}};
    // The colour is built from 5-bit parts under a set top bit, each component divided by 4. Blue
    // 127 gives 31 at bit 10 and green 64 gives 16 at bit 5, together 0xFE00. Red 40 gives 10, and
    // the stage bytes 1 and 3 add 0x5800, together 0xD80A.
    for (const Case& c : cases) {
        SetUp();
        put8(kFace + 8, c.blue);
        put8(kFace + 9, c.green);
        put8(kFace + 10, c.red);
        put8(kCabinetPolygonStage + 42, c.high);
        put8(kCabinetPolygonStage + 43, c.low);
        emit(Flat, 0x20000, 0);
        EXPECT_EQ(get16(kCommand + 0), 0x0004u);
        EXPECT_EQ(get16(kCommand + 4), 0x04C0u | 0x0040u);
        EXPECT_EQ(get16(kCommand + 6), c.colour);
        EXPECT_EQ(ctx.r[0], exts16(c.colour));
        EXPECT_EQ(get16(kCommand + 8), 0xEE04u); // no texture words
        EXPECT_EQ(get16(kCommand + 10), 0xEE05u);
        EXPECT_EQ(get32(kCommand + 12), get32(kCabinetPolygonStage + 4));
        EXPECT_EQ(get32(kCommand + 24), get32(kCabinetPolygonStage + 16));
    }

    SetUp();
    // The stage byte is set to show that it has no effect here: an outline stays 0xFFFF.
    put8(kCabinetPolygonStage + 42, 1);
    emit(Outline, 0x20000, 0);
    EXPECT_EQ(get16(kCommand + 0), 0x0005u);
    EXPECT_EQ(get16(kCommand + 4), 0x04C0u);
    EXPECT_EQ(get16(kCommand + 6), 0xFFFFu);
    EXPECT_EQ(get16(kCommand + 8), 0xEE04u);
    // The outline's corners are stored in reverse, corner 0 at offset 24 and corner 3 at offset
    // 12.
    for (u32 j = 0; j < 4; j++)
        EXPECT_EQ(get32(kCommand + 24 - 4 * j), get32(kCabinetPolygonStage + 4 + 4 * j)) << j;
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

TEST_F(FaceCommands, no_ticks_off_the_timed_path) {
    for (int kind = Textured; kind <= Outline; kind++) {
        SetUp();
        emit(Kind(kind), 0x20000, 1);
        EXPECT_EQ(ticks(), 0) << kind;
    }
}

// These routines may do nothing but return, so registers, T and MACL must come through untouched
// with timing on or off. The one permitted effect is on the cycle count, which moves when
// combat_active is set.
TEST_F(FaceCommands, empty_routines_return_to_pr_and_change_nothing) {
    for (SH2Fn fn : {f_0000CB18, f_0000CED0, f_0000D008}) {
        for (u8 combat : {0, 1}) {
            SetUp();
            ostrel_timing::combat_active = combat;
            for (int i = 0; i < 15; i++)
                ctx.r[i] = 0x100u + i;
            ctx.t = 1;
            ctx.macl = 7;
            run(fn);
            // The flag is global, so it is put back before the checks and cannot reach the next
            // round or another test.
            ostrel_timing::combat_active = 0;
            for (int i = 0; i < 15; i++)
                EXPECT_EQ(ctx.r[i], 0x100u + i);
            EXPECT_EQ(ctx.r[15], kStack);
            EXPECT_EQ(ctx.t, 1u);
            EXPECT_EQ(ctx.macl, 7u);
            if (combat == 0) { EXPECT_EQ(ticks(), 0); }
            EXPECT_EQ(sh2_issue::master.committed_cycle != 0, combat == 1);
        }
    }
}

} // namespace

/*
 * Runs the routines that turn objects, models and faces into drawing command records, and compares
 * the memory and registers they leave with known values. Finished commands are filed through
 * 8-byte nodes, a link and a command address, hung on one of 512 bucket heads. The face tests
 * share kFaceWork, where corners start at +4, depths at +20 and the depth key sits at +36. Some
 * model tests swap inner routines for recorders, so that one stage can be checked alone. Loops
 * that call SetUp again do so to start a case without the commands and calls of the one before.
 */
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

class SpriteBuilders : public KitTest {
  protected:
    // Both cursors go back to their starts, so a test knows that its first command lands at
    // kCommandRecords and its first node at kNodeStore. The bucket heads are left alone.
    void empty_list() {
        put32(kCommandCursor, kCommandRecords);
        put32(kNodeCursor, kNodeStore);
    }
    // Corner k is an x, y pair of 16-bit words at kFaceWork + 4 + 4 * k. Negative values keep
    // their low 16 bits, so -120 is stored as 0xFF88.
    static void corners(std::initializer_list<std::pair<i32, i32>> xy) {
        u32 k = 0;
        for (auto [x, y] : xy) {
            put16(kFaceWork + 4 + 4 * k, u32(x));
            put16(kFaceWork + 6 + 4 * k, u32(y));
            k++;
        }
    }
    // Four depths fill +20 to +35, right up to the key at +36.
    static void depths(std::initializer_list<u32> z) {
        u32 k = 0;
        for (u32 v : z)
            put32(kFaceWork + 20 + 4 * k++, v);
    }
};

TEST_F(SpriteBuilders, emptying_the_buckets_keeps_their_second_longs) {
    for (u32 k = 0; k < 512; k++)
        put_longs(bucket_head(k), {0x11111111, 0x22222222});
    run(f_06013FC6);
    // A head is two longs, and emptying must zero the first while leaving the second as it was.
    // The step of 37 samples heads 0 to 481, so the last head, 511, gets its own check.
    for (u32 k = 0; k < 512; k += 37) {
        EXPECT_EQ(get32(bucket_head(k)), 0u) << k;
        EXPECT_EQ(get32(bucket_head(k) + 4), 0x22222222u) << k;
    }
    EXPECT_EQ(get32(bucket_head(511)), 0u);
    EXPECT_EQ(get32(kNodeCursor), 0x060355F0u);
}

// Nodes are pushed at the head of bucket 255, so the list reads third, second, first and then the
// 0x0601ABC0 that was there before. The cursors show the sizes: three 32-byte records from
// 0x06039AA0 end at 0x06039B00, and three 8-byte nodes from 0x060355F0 end at 0x06035608.
TEST_F(SpriteBuilders, frame_commands_queue_three_records_newest_first) {
    empty_list();
    put32(bucket_head(255), 0x0601ABC0);
    mark_saved();
    run(f_06014164);
    expect_saved();
    EXPECT_EQ(get32(kCommandCursor), 0x06039B00u);
    EXPECT_EQ(get32(kNodeCursor), 0x06035608u);
    EXPECT_EQ(get32(bucket_head(255)), 0x06035600u);
    EXPECT_EQ(get32(0x06035600), 0x060355F8u);
    EXPECT_EQ(get32(0x06035604), 0x06039AE0u);
    EXPECT_EQ(get32(0x060355F0), 0x0601ABC0u);
    EXPECT_EQ(get32(0x060355F4), 0x06039AA0u);
    EXPECT_EQ(get16(0x06039AA0), 0x0008u);
    EXPECT_EQ(get16(0x06039AA0 + 22), 223u);
    EXPECT_EQ(get16(0x06039AC0 + 12), 160u);
    EXPECT_EQ(get16(0x06039AE0), 0x0009u);
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(get16(kSpriteSlots + 8 * k), 0xFFFFu) << k;
}

// The builder takes the record, centre x, centre y and angle in r4 to r7, and the size, character
// and colour number as three longs on the stack. The colour goes through two tables: number 3
// finds 5 in kSquareColours, and entry 5 of kColourTable holds the 0x1230 expected in the record.
TEST_F(SpriteBuilders, rotated_square_corners) {
    constexpr u32 kRecord = 0x06039AA0;
    put16(kCosines, 0x4000);
    put16(kSines, 0);
    put16(kSquareColours + 2 * 3, 5);
    put16(kColourTable + 2 * 5, 0x1230);
    // Angle 0xF must give the same corners as 0, because the table index leaves out the low four
    // bits of an angle.
    for (u32 angle : {0u, 0xFu}) {
        put_longs(kStack - 12, {0x1000, 0xE004, 3});
        ctx.r[15] = kStack - 12;
        ctx.r[4] = kRecord;
        ctx.r[5] = 100;
        ctx.r[6] = 50;
        ctx.r[7] = angle;
        run(f_06013CD8);
        EXPECT_EQ(ctx.r[15], kStack - 12);
        // 0xEEEE marks the one word that is not compared. Around the centre (100, 50) the corners
        // lie at 99 and 100 across and at 49 and 50 down, so the extra pixel falls on the low
        // side.
        const u16 want[13] = {0x0002, 0xEEEE, 0x0480, 0x1230, 0xE004, 0x0108, 99, 49, 100, 49, 100, 50, 99};
        for (u32 k = 0; k < 13; k++)
            if (want[k] != 0xEEEE) { EXPECT_EQ(get16(kRecord + 2 * k), want[k]) << k; }
        EXPECT_EQ(get16(kRecord + 26), 50u);
    }
    // Size 0: every corner is the centre.
    put_longs(kStack - 12, {0, 0xE004, 3});
    // r15 is still kStack - 12, as the loop checked after each run, so the builder finds the longs
    // just written.
    ctx.r[4] = kRecord;
    ctx.r[5] = 100;
    ctx.r[6] = 50;
    ctx.r[7] = 0;
    run(f_06013CD8);
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(get16(kRecord + 12 + 4 * k), 100u);
        EXPECT_EQ(get16(kRecord + 14 + 4 * k), 50u);
    }
}

// A face is visible when its corners turn clockwise, with y pointing down, and it reaches the
// screen. In the first case the edges (10, 0) and (0, 10) have the cross product 100; in the
// second (10, 0) and (0, -10) have -100, and the face is dropped unless the flag is set. The flag
// does not rescue a face that is off the screen. At the sides, x = -176 still counts as on the
// screen and x = 176 does not.
TEST_F(SpriteBuilders, face_visibility) {
    struct Case {
        std::initializer_list<std::pair<i32, i32>> xy;
        u32 double_sided, want;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 1},
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 0, 0},
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 0x100, 0},  // only the low byte counts
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 1},
        {{{176, 0}, {200, 0}, {200, 10}, {176, 10}}, 1, 0},   // wholly right of the screen
        {{{0, -120}, {10, -120}, {10, -113}, {0, -113}}, 1, 0}, // wholly above it
        {{{-180, 0}, {-176, 0}, {-176, 10}, {-180, 10}}, 0, 1}, // touching the left edge
        {{{0, 0}, {0, 0}, {10, 0}, {10, 10}}, 0, 1},          // first corner repeated
        {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        corners(c.xy);
        ctx.r[4] = c.double_sided;
        // The routine must hand macl back unchanged, so it gets a marker value first.
        ctx.macl = 0x77;
        mark_saved();
        run(f_0601500C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.want) << c.xy.begin()->first << "," << c.xy.begin()->second << " flag " << c.double_sided;
        EXPECT_EQ(ctx.macl, 0x77u);
    }
}

TEST_F(SpriteBuilders, depth_keys) {
    struct Case {
        u32 rule, want;
    };
    depths({0x10000, 0x10003, 0x10001, 0x10002});
    // The answers match the largest depth for rule 0, the smallest for rule 1 and the mean rounded
    // down for rule 2: the low digits add up to 6, and 6 / 4 gives 1. Rules 3 and 7 come back as
    // the key itself, and 0xFF comes back sign-extended. Rule 0x102 acts as 2 because only the low
    // byte counts.
    for (const Case& c : {Case{0, 0x10003}, {1, 0x10000}, {2, 0x10001}, {3, 3}, {7, 7}, {0xFF, 0xFFFFFFFF}, {0x102, 0x10001}}) {
        ctx.r[4] = c.rule;
        run(f_060151FA);
        EXPECT_EQ(ctx.r[0], c.want) << c.rule;
    }
}

TEST_F(SpriteBuilders, face_commands_file_by_key_and_pass) {
    constexpr u32 kFace = 0x06070000;
    struct Case {
        SH2Fn fn;
        u32 key, pass;
        i32 bucket; // -1: nothing filed
    };
    // The bucket is key >> 13, plus 256 for pass 1: 0x1FBFFF gives 253, and 0x10000 in pass 1
    // gives 8 + 256 = 264. Key 0xFFFF is just too near to be filed. The far limit depends on the
    // builder: f_060149B2 refuses 0x1FBFFF, which the other two still file, and takes 0x1FBFFE.
    const Case cases[] = {
        {f_06014B1C, 0x1FBFFF, 0, 253}, {f_06014C1C, 0x1FBFFF, 0, 253}, {f_060149B2, 0x1FBFFF, 0, -1},
        {f_060149B2, 0x1FBFFE, 1, 509}, {f_06014B1C, 0xFFFF, 0, -1},    {f_06014B1C, 3, 0, -1},
        {f_06014B1C, 0x10000, 1, 264},
    };
    for (const Case& c : cases) {
        SetUp();
        empty_list();
        put32(kFaceWork + 36, c.key);
        ctx.r[4] = kFace;
        ctx.r[5] = c.pass;
        run(c.fn);
        // A refused face may not use up a record or a node, so both cursors must still be at their
        // starts.
        if (c.bucket < 0) {
            EXPECT_EQ(get32(kCommandCursor), kCommandRecords) << c.key;
            EXPECT_EQ(get32(kNodeCursor), kNodeStore) << c.key;
        } else {
            EXPECT_EQ(get32(bucket_head(u32(c.bucket))), kNodeStore) << c.key;
            EXPECT_EQ(get32(kNodeStore + 4), kCommandRecords) << c.key;
        }
    }
}

// One face and one work area feed three builders in turn. r4 and r5 are loaded only before the
// first run, and each empty_list makes the next builder write over the same record at kCmd.
TEST_F(SpriteBuilders, face_command_fields) {
    constexpr u32 kFace = 0x06070000, kCmd = kCommandRecords;
    corners({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    put32(kFaceWork + 36, 0x20000);
    put8(kFaceWork + 42, 1);
    put8(kFaceWork + 43, 0);
    put_bytes(kFace, {0, 0, 0, 0, 0x35, 0, 0, 0, 127, 64, 4});
    put16(kFace + 12, 0x0100);
    empty_list();
    ctx.r[4] = kFace;
    ctx.r[5] = 0;
    run(f_06014B1C);
    EXPECT_EQ(get16(kCmd), 0x0004u);
    EXPECT_EQ(get16(kCmd + 4), 0x05C0u);
    // The colour bytes 127, 64 and 4 lose their low two bits and become 31, 16 and 1, at bits 10,
    // 5 and 0. The word comes to 0xFE01; the 1 << 14 term changes nothing here, as 31 << 10
    // already contains that bit.
    EXPECT_EQ(get16(kCmd + 6), (31u << 10 | 16u << 5 | 1u | 1u << 14 | 0x8000u) & 0xFFFF);
    EXPECT_EQ(get16(kCmd + 12), 1u);
    EXPECT_EQ(get16(kCmd + 26), 8u);

    // Textured on the vertical screen: X = -y, Y = 2x.
    put16(kTextureIndex + 2 * 6, 2);
    // Texture 6 goes through kTextureIndex to record 2, at 2 * 16 = 32 bytes. The long written
    // next at +8 replaces the three colour bytes with colour number 4, whose table word is at
    // kColourTable + 8.
    put_words(kTextureRecords + 32, {0x4000, 0x0210, 0, 0, 0x0008});
    put32(kFace + 8, 4);
    put16(kColourTable + 8, 0x0030);
    put16(kFace + 14, 6);
    put8(kLayoutByte, 1);
    empty_list();
    run(f_060149B2);
    EXPECT_EQ(get16(kCmd), 0x0032u);
    EXPECT_EQ(get16(kCmd + 4), 0x0108u);
    EXPECT_EQ(get16(kCmd + 6), 0x4030u);
    EXPECT_EQ(get16(kCmd + 8), 0x4000u);
    // Corner (1, 2) becomes (-2, 2) and corner (7, 8) becomes (-8, 14), with the negative values
    // held as 16-bit words.
    EXPECT_EQ(get16(kCmd + 12), 0xFFFEu);
    EXPECT_EQ(get16(kCmd + 14), 2u);
    EXPECT_EQ(get16(kCmd + 24), 0xFFF8u);
    EXPECT_EQ(get16(kCmd + 26), 14u);

    // Polyline: corners reversed, layout ignored.
    empty_list();
    run(f_06014C1C);
    EXPECT_EQ(get16(kCmd + 6), 0xFFFFu);
    EXPECT_EQ(get16(kCmd + 12), 7u);
    EXPECT_EQ(get16(kCmd + 26), 2u);
}

// The point transform as the model renderer sees it: x, y, depth passed on.
void transform(SH2Context& ctx) {
    g_calls.push_back({kit::kTransformPoint, ld32(kTransformIn), 0, 0, 0});
    st32(kTransformOut, ld32(kTransformIn));
    st32(kTransformOut + 4, ld32(kTransformIn + 4));
    st32(kTransformOut + 8, ld32(kTransformIn + 8));
    rts(ctx);
}

TEST_F(SpriteBuilders, model_draw_passes_and_kinds) {
    constexpr u32 kObject = 0x06070000, kVertices = 0x06071000, kFaces = 0x06072000;
    stand_in(kit::kTransformPoint, transform);
    stand_in(0x0601500C, recorder<0x0601500C>); // r0 stays 0: no face is visible
    struct Case {
        u32 flags, kind, offset;
        u32 transforms;
    };
    // Flags 1 and 8 each ask for one pass, so 0x0009 transforms the single vertex twice, while
    // 0x0018 draws nothing. Kinds 0 and 3 are drawn and kind 1 is not. In the row with an offset,
    // 5 + 0xFE is 0x103, whose low byte is 3.
    const Case cases[] = {
        {0x0009, 0, 0, 2}, {0x0001, 3, 0, 1}, {0x0008, 0, 0, 1}, {0x0002, 0, 0, 0},
        {0x0009, 1, 0, 0}, {0x0001, 5, 0xFE, 1}, {0x0018, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand_in(kit::kTransformPoint, transform);
        stand_in(0x0601500C, recorder<0x0601500C>);
        put16(kObject + 20, c.flags);
        put16(kObject + 36, 2);
        // Object word +36 is the model number; with 20 bytes per entry, model 2 sits at 40.
        const u32 model = kModelTable + 40;
        put8(model, 0); // no vertices still transforms vertex 0
        put8(model + 1, 0);
        put32(model + 4, kVertices);
        put32(model + 8, kFaces);
        put8(model + 16, c.kind);
        put_longs(kVertices, {0x10000, 0x20000, 0x30000, 0});
        ctx.r[4] = kObject;
        ctx.r[5] = c.offset;
        mark_saved();
        run(f_06014CDC);
        expect_saved();
        u32 n = 0;
        for (const Call& call : g_calls)
            n += call.at == kit::kTransformPoint;
        EXPECT_EQ(n, c.transforms) << c.flags << " kind " << c.kind;
        if (n) {
            EXPECT_EQ(get32(kVertexCache + 8), 0x30000u);
            EXPECT_EQ(g_calls.back().at, 0x0601500Cu); // face 0 is tested though the count is 0
        }
    }
}

// Only the point transform and the command builder are replaced, so the real visibility test and
// depth rule work on the cached corners. Face byte +4 is rule 1, which picks the smallest of the
// depths 0x40000 to 0x40003.
TEST_F(SpriteBuilders, model_face_built_from_the_cache) {
    constexpr u32 kObject = 0x06070000, kVertices = 0x06071000, kFaces = 0x06072000;
    stand_in(kit::kTransformPoint, transform);
    stand_in(0x06014B1C, recorder<0x06014B1C>);
    put16(kObject + 20, 0x1FC1);
    put8(kObject + 22, 0x81);
    put8(kObject + 23, 2);
    put16(kObject + 36, 0);
    put_bytes(kModelTable, {4, 1});
    put32(kModelTable + 4, kVertices);
    put32(kModelTable + 8, kFaces);
    const i32 xy[4][2] = {{0, 0}, {10, 0}, {10, -10}, {0, -10}}; // clockwise once y is turned down
    for (u32 k = 0; k < 4; k++)
        put_longs(kVertices + 16 * k, {u32(xy[k][0]), u32(xy[k][1]), 0x40000 + k, 0});
    put_bytes(kFaces, {0, 1, 2, 3, 1, 0});
    ctx.r[4] = kObject;
    ctx.r[5] = 0;
    run(f_06014CDC);
    // Corner 2 comes from vertex (10, -10), and its y is stored negated at +14. The word at +16 is
    // the x of corner 3.
    EXPECT_EQ(get16(kFaceWork + 14), 10u);
    EXPECT_EQ(get16(kFaceWork + 16), 0u);
    EXPECT_EQ(get32(kFaceWork + 36), 0x40000u);
    EXPECT_EQ(get8(kFaceWork + 42), 0x81u);
    EXPECT_EQ(get16(kFaces + 12), 0x1FC0u);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.back().r4, kFaces);
    EXPECT_EQ(g_calls.back().r5, 0u);
}

// A visible face of either kind: the flat kind keys it by its whole signed
// byte +4 and the textured kind by that byte's low three bits, and each
// hands it to its own command builder with the pass.
TEST_F(SpriteBuilders, each_model_kind_keys_its_faces_and_uses_its_own_builder) {
    constexpr u32 kObject = 0x06070000, kVertices = 0x06071000, kFaces = 0x06072000;
    constexpr u32 kVisible = 0x0601500C, kKey = 0x060151FA, kFlat = 0x06014B1C, kTextured = 0x060149B2;
    struct Case {
        u32 kind, builder, key;
    };
    // Byte 0x85 is 0xFFFFFF85 as a signed value, and its low three bits are 5.
    const Case cases[] = {{0, kFlat, 0xFFFFFF85}, {3, kTextured, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        stand_in(kit::kTransformPoint, transform);
        stand_in(kVisible, [](SH2Context& ctx) {
            ctx.r[0] = 1;
            rts(ctx);
        });
        stand_in(kKey, [](SH2Context& ctx) {
            g_calls.push_back({kKey, ctx.r[4], 0, 0, 0});
            ctx.r[0] = 0x1234;
            rts(ctx);
        });
        stand_in(kFlat, recorder<kFlat>);
        stand_in(kTextured, recorder<kTextured>);
        put16(kObject + 20, 0x0041);
        put_bytes(kModelTable, {1, 1});
        put32(kModelTable + 4, kVertices);
        put32(kModelTable + 8, kFaces);
        put8(kModelTable + 16, c.kind);
        put_bytes(kFaces, {0, 0, 0, 0, 0x85, 0});
        ctx.r[4] = kObject;
        ctx.r[5] = 0;
        mark_saved();
        run(f_06014CDC);
        expect_saved();
        ASSERT_GE(g_calls.size(), 2u);
        const Call key = g_calls[g_calls.size() - 2], built = g_calls.back();
        EXPECT_EQ(key.at, kKey);
        EXPECT_EQ(key.r4, c.key);
        EXPECT_EQ(built.at, c.builder);
        EXPECT_EQ(built.r4, kFaces);
        EXPECT_EQ(built.r5, 0u) << "the first pass";
        EXPECT_EQ(get32(kFaceWork + 36), 0x1234u);
        EXPECT_EQ(get16(kFaces + 12), 0x0040u) << "the object's draw-mode bits";
    }
}

// The matrix stack as the projected sprite uses it: a pushed matrix whose
// translation is the object's position.
void matrix_push(SH2Context& ctx) {
    // A matrix is 48 bytes, three rows of four longs. Only the pointer moves here; place_object
    // then fills the last long of each row.
    st32(kMatrixPointer, ld32(kMatrixPointer) + 48);
    rts(ctx);
}
void place_object(SH2Context& ctx) {
    const u32 m = ld32(kMatrixPointer), object = ctx.r[4];
    st32(m + 12, ld32(object + 8));
    st32(m + 28, ld32(object + 12));
    st32(m + 44, ld32(object + 16));
    rts(ctx);
}
void perspective(SH2Context& ctx) {
    // This is r4 * 256 / r5 with the factor split between both sides, which leaves more room in 32
    // bits: 0x10000 over 0x100000 gives 0x100000 / 0x10000 = 16. A depth from -15 to 15 would
    // divide by zero.
    ctx.r[0] = u32((i32(ctx.r[4]) * 16) / (i32(ctx.r[5]) / 16));
    rts(ctx);
}

TEST_F(SpriteBuilders, projected_sprite) {
    constexpr u32 kObject = 0x06070000;
    struct Case {
        u32 z, flags;
        i32 bucket;
    };
    // Depth picks the bucket as it does for faces: 0x10000 >> 13 is 8 and 0x100000 >> 13 is 128.
    // With flag 8 set as well, the first node is found 256 buckets higher.
    const Case cases[] = {{0x00010000, 1, 8}, {0x001FC000, 1, -1}, {0x0000FFFF, 1, -1},
                          {0x00100000, 1, 128}, {0x00100000, 9, 256 + 128}};
    for (const Case& c : cases) {
        SetUp();
        stand_in(kit::kMatrixPush, matrix_push);
        stand_in(kit::kIdentity, recorder<kit::kIdentity>);
        stand_in(kit::kPlaceObject, place_object);
        stand_in(kit::kPerspective, perspective);
        empty_list();
        put32(kMatrixPointer, 0x06039800);
        put_longs(kObject + 8, {0x00010000, 0x00020000, c.z});
        put16(kObject + 20, c.flags);
        put16(kObject + 36, 1);
        put16(kTextureIndex + 2, 0);
        put_words(kTextureRecords, {0x1000, 0x0420, 32, 16, 0x0088});
        ctx.r[4] = kObject;
        ctx.r[5] = 0x10000;
        ctx.r[6] = 0x100; // low byte 0: the identity, not the camera
        mark_saved();
        run(f_060143F4);
        expect_saved();
        // The pushed matrix must be popped again even when the sprite is refused.
        EXPECT_EQ(get32(kMatrixPointer), 0x06039800u);
        if (c.bucket < 0) {
            EXPECT_EQ(get32(kCommandCursor), kCommandRecords) << c.z;
            continue;
        }
        EXPECT_EQ(get32(bucket_head(u32(c.bucket))), kNodeStore) << c.z;
        if (c.z == 0x00100000 && c.flags == 1) {
            // The 32 by 16 texture shrinks to 2 by 1, a sixteenth, which is r5 over the depth:
            // 0x10000 / 0x100000.
            EXPECT_EQ(get16(kCommandRecords + 16), 2u);
            EXPECT_EQ(get16(kCommandRecords + 18), 1u);
            EXPECT_EQ(get16(kCommandRecords), 0x0A01u);
        }
    }
}

} // namespace
} // namespace kit_test

// Polygon models: vertices projected into the frame's slots, faces drawn or
// skipped by the facing test or drawn from both sides, each face's own level,
// the command writer's arguments and the vertex limit.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

// Runs the polygon model routine f_0600D856 on models built in emulated memory and checks what
// reaches the distorted sprite writer. SetUp puts the record 64.0 in front of a camera at the
// origin and replaces two callees; model() lays out header, vertices, normals and faces; draw()
// runs the routine. The writer's replacement copies corner words into corners during the call,
// while g_calls keeps the registers and stack arguments. A test therefore calls model() before
// draw(), and clears both lists itself when it draws again.
constexpr u32 kDistortedSprite = 0x0605C658;
constexpr u32 kModel = 0x06040000;
constexpr u32 kVertices = 0x06041000;
constexpr u32 kNormals = 0x06042000;
constexpr u32 kFaces = 0x06043000;
constexpr u32 kFacingPoint = 0x06044000;
// The frame is 576 bytes deep. The writer's corner block sits at +12 and takes 16 bytes, so the
// slots start at +28; 128 slots of two words take 512 bytes and end at +540, just below the top 36
// bytes. A 129th slot would not fit.
constexpr u32 kSlots = kStack - 36 - 540 + 28; // the frame's projected vertices

struct Face {
    i16 corners[4];
    u16 character, mode, colour;
    u32 depth_offset;
    i32 normal_z;
};

class PolygonModel : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        // The corners have to be copied during the call: the second stack argument points to a
        // block in the frame, and its address is the same for each face drawn, so the next face
        // overwrites it.
        stub<kDistortedSprite>([this](SH2Context& c) {
            std::vector<u16> w;
            for (u32 k = 0; k < 8; k++)
                w.push_back(u16(get16(get32(c.r[15] + 4) + 2 * k)));
            corners.push_back(w);
        });
        put32(kCameraX, 0);
        put32(kCameraY, 0);
        put32(kCameraZ, 0);
        put32(kRecord + record::kPositionX, 0);
        put32(kRecord + record::kPositionY, 0);
        put32(kRecord + record::kPositionZ, 0xFFC00000); // 64.0 in front
        put32(kRecord + record::kAnimScript, kModel);
        // No level expected here equals this mark, so a run that draws nothing shows as the word
        // staying 0xAAAA.
        put16(kRecord + record::kPriorityWord, 0xAAAA);
        put32(kFacingPoint, 0);
        put32(kFacingPoint + 4, 0);
        put32(kFacingPoint + 8, 0);
    }
    // Vertex i at (4i, -2i, 0) from the record: screen (16i, -8i) at depth 64.0.
    void model(u32 vertices, std::vector<Face> faces) {
        put16(kModel, vertices);
        put16(kModel + 2, faces.size());
        put32(kModel + 4, kVertices);
        put32(kModel + 8, kNormals);
        put32(kModel + 12, kFaces);
        for (u32 i = 0; i < vertices; i++) {
            put32(kVertices + 12 * i, i * 0x00040000);
            put32(kVertices + 12 * i + 4, 0 - i * 0x00020000);
            put32(kVertices + 12 * i + 8, 0);
        }
        for (u32 f = 0; f < faces.size(); f++) {
            const Face& x = faces[f];
            const u32 a = kFaces + 24 * f;
            put_words(a, {u16(x.corners[0]), u16(x.corners[1]), u16(x.corners[2]), u16(x.corners[3]),
                          x.character, x.mode, x.colour, 0x5555});
            put32(a + 16, x.depth_offset);
            put32(a + 20, kFacingPoint);
            put32(kNormals + 12 * f, 0x7FFFFFFF); // the x axis sees no distance here
            put32(kNormals + 12 * f + 4, 0x12345);
            // With the x and y distances zero, the sign of this part alone decides the facing
            // test: 1 is drawn, 0 and -5 are skipped.
            put32(kNormals + 12 * f + 8, u32(x.normal_z));
        }
    }
    void draw() {
        ctx.r[4] = kRecord;
        // The routine must hand MACL back to its caller as it found it.
        ctx.macl = 0x600DF00D;
        run(f_0600D856);
        EXPECT_EQ(ctx.macl, 0x600DF00Du);
    }
    std::vector<std::vector<u16>> corners;
};

// A face's depth is the record's 64.0 less its offset, and a near level is 512 less a quarter of
// that: 64.0 + 64.0 = 128.0 gives 480, and 64.0 gives 496. The face at 64.0 + 1088.0 = 1152.0 gets
// level 0. Bit 14 of the mode exempts a face from the facing test and is cleared before the mode
// is passed on.
TEST_F(PolygonModel, faces_are_drawn_at_their_own_levels_or_skipped_by_facing) {
    model(4, {
                 {{0, 1, 2, 3}, 0x8007, 0x4000, 0xFFFF, 0xFFC00000, -1}, // both sides, 128.0
                 {{3, 2, 1, 0}, 0x0002, 0x40C4, 0x0123, 0, 0},           // both sides, bit 14 cleared
                 {{1, 1, 1, 1}, 0x0003, 0x0084, 0x0456, 0, 0},           // s = 0: skipped
                 {{2, 2, 2, 2}, 0x0004, 0x0084, 0x0456, 0, -5},          // s < 0: skipped
                 {{0, 0, 1, 1}, 0x0005, 0x8084, 0x8000, 0xFBC00000, 1},  // facing, 1152.0
             });
    draw();
    // An integer part for each near face drawn, none for the far one.
    EXPECT_EQ(g_calls.size(), 5u);
    // Character and colour arrive sign-extended, so 0x8007 becomes 0xFFFF8007, but the mode does
    // not: 0x8084 stays as it is. Corners keep the face's index order.
    struct Want {
        u32 level, mode, colour, character;
        std::vector<u16> corners;
    } want[] = {
        {480, 0x0000, 0xFFFFFFFF, 0xFFFF8007, {0, 0, 16, 0xFFF8, 32, 0xFFF0, 48, 0xFFE8}},
        {496, 0x00C4, 0x0123, 0x0002, {48, 0xFFE8, 32, 0xFFF0, 16, 0xFFF8, 0, 0}},
        {0, 0x8084, 0xFFFF8000, 0x0005, {0, 0, 0, 0, 16, 0xFFF8, 16, 0xFFF8}},
    };
    std::vector<Call> commands;
    for (const Call& c : g_calls)
        if (c.address == kDistortedSprite) commands.push_back(c);
    ASSERT_EQ(commands.size(), 3u);
    for (u32 i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].r4, want[i].level);
        EXPECT_EQ(commands[i].r5, 0u);
        EXPECT_EQ(commands[i].r6, want[i].mode);
        EXPECT_EQ(commands[i].r7, want[i].colour);
        EXPECT_EQ(commands[i].stack[0], want[i].character);
        EXPECT_EQ(commands[i].stack[1], kStack - 576 + 12);
        EXPECT_EQ(commands[i].sp, kStack - 576 - 8);
        EXPECT_EQ(corners[i], want[i].corners);
    }
    EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0u); // the last face's level
}

// The limit applies to the header's count, not to the corners in use: with 129 vertices the face
// is dropped and the priority word left alone, though its corners are all below 128.
TEST_F(PolygonModel, vertex_limit_and_empty_lists) {
    struct Case {
        const char* name;
        u32 vertices, faces;
        u32 commands;
        u16 priority;
    } cases[] = {
        {"128 vertices", 128, 1, 1, 496},
        {"129 vertices", 129, 1, 0, 0xAAAA},
        {"no faces", 4, 0, 0, 0xAAAA},
        {"no vertices: stale slots", 0, 1, 1, 496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        corners.clear();
        put16(kRecord + record::kPriorityWord, 0xAAAA);
        // With no vertices nothing is projected over these marks, and corner 127 reads words 254
        // and 255, which hold 0x77FE and 0x77FF.
        for (u32 k = 0; k < 128 * 2; k++)
            put16(kSlots + 2 * k, 0x7700 + k);
        std::vector<Face> faces;
        // Corner 127 reads the last slot, so the 128-vertex case covers the end of the array: 16 *
        // 127 = 2032 across and -8 * 127 = -1016 down.
        if (c.faces) faces.push_back({{127, 0, 1, 2}, 1, 0x4000, 0, 0, 0});
        model(c.vertices, faces);
        draw();
        EXPECT_EQ(corners.size(), c.commands);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        if (c.commands == 0) continue;
        if (c.vertices == 0) {
            EXPECT_EQ(corners[0],
                      (std::vector<u16>{0x77FE, 0x77FF, 0x7700, 0x7701, 0x7702, 0x7703, 0x7704, 0x7705}));
        } else {
            EXPECT_EQ(corners[0][0], u16(16 * 127));
            EXPECT_EQ(corners[0][1], u16(0 - 8 * 127));
        }
    }
}

} // namespace

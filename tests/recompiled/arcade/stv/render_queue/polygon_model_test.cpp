// Polygon models: the vertex limit, the projection table, the visibility test,
// the faces' priority levels and the distorted-sprite arguments.
#include <array>

#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kModel = 0x06074000;
constexpr u32 kVertexList = 0x06074100;
constexpr u32 kNormalList = 0x06075000;
constexpr u32 kFaceList = 0x06076000;
constexpr u32 kPoints = 0x06077000;
// At a depth of 1000.0 - 744.0 = 256.0 the projection leaves coordinates at their own size, so the
// expected screen positions equal the vertex offsets.
constexpr u32 kCameraZ = fx(1000.0);
constexpr u32 kRecordZ = fx(744.0); // 256.0 in front of the camera

// The arguments of one call: four from r4 to r7, then the character and a pointer to the corners
// from the stack.
struct Sprite {
    u32 level, bits, mode, colour, character;
    std::array<u16, 8> corners;
    bool operator==(const Sprite&) const = default;
};
std::vector<Sprite> g_sprites;
void distorted_sprite_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    Sprite s{r[4], r[5], r[6], r[7], ld32(r[15]), {}};
    // The corners are copied during the call, because the pointer leads to the caller's memory,
    // which may change afterwards.
    const u32 corners = ld32(r[15] + 4);
    for (u32 k = 0; k < 8; k++)
        s.corners[k] = u16(ld16(corners + 2 * k));
    g_sprites.push_back(s);
    rts(ctx);
}

class PolygonModel : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_sprites.clear();
        stand_in(rq::kDistortedSprite, distorted_sprite_stand_in);
        camera(0, 0, kCameraZ);
        put32(kRecord + rq::sprite::kZ, kRecordZ);
        put32(kRecord + rq::sprite::kModel, kModel);
        put32(kModel + 4, kVertexList);
        put32(kModel + 8, kNormalList);
        put32(kModel + 12, kFaceList);
        vertices(8);
        faces(0);
    }
    // Vertex k at (16k, -8k, 0) from the record: screen (16k, -8k).
    void vertices(u32 n) {
        // The header's first word is the vertex count and the second, at offset 2, the face count.
        put16(kModel, n);
        for (u32 k = 0; k < n; k++) {
            put32(kVertexList + 12 * k, fx(16.0 * k));
            put32(kVertexList + 12 * k + 4, fx(-8.0 * k));
            put32(kVertexList + 12 * k + 8, 0);
        }
    }
    void faces(u32 n) { put16(kModel + 2, n); }
    // Face f on vertices a-d, facing the camera by its normal (0, 0, facing)
    // about a reference point at the record.
    void face(u32 f, std::array<u16, 4> corners, u16 mode, i32 facing, u32 depth_offset = 0,
              u16 colour = 0x1234) {
        const u32 e = kFaceList + 24 * f;
        // The character word 40 + f identifies the face in the recorded sprites, so a test can
        // tell which faces were left out.
        put_words(e, {corners[0], corners[1], corners[2], corners[3], u16(40 + f), mode, colour, 0});
        put32(e + 16, depth_offset);
        put32(e + 20, kPoints);
        put32(kNormalList + 12 * f, 0);
        put32(kNormalList + 12 * f + 4, 0);
        put32(kNormalList + 12 * f + 8, u32(facing));
    }
    void draw() { RenderQueueTest::draw(p_stv::f_0600D55A); }
    // Corners are x, y pairs in 16-bit two's complement: vertex 3 becomes (48, 0xFFE8), the second
    // being -24.
    static std::array<u16, 8> screen(std::array<u16, 4> v) {
        std::array<u16, 8> out{};
        for (u32 k = 0; k < 4; k++) {
            out[2 * k] = u16(16 * v[k]);
            out[2 * k + 1] = u16(-8 * i32(v[k]));
        }
        return out;
    }
};

// Corners follow the face's own index order. Bit 14 of the mode is dropped, turning 0x4088 into
// 0x0088, and the colour word is sign-extended. Depth 256.0 gives level 480 - 128 / 2 = 416.
TEST_F(PolygonModel, a_face_becomes_one_distorted_sprite_on_its_projected_corners) {
    faces(1);
    face(0, {3, 1, 0, 2}, 0x4088, 0, 0, 0xFFFF);
    draw();
    EXPECT_EQ(g_sprites, (std::vector<Sprite>{{416, 0, 0x0088, 0xFFFFFFFF, 40, screen({3, 1, 0, 2})}}));
    EXPECT_EQ(get16(kRecord + rq::sprite::kPriority), 416u);
}

// A model with 129 vertices is dropped whole, before the record's priority is touched or a depth
// is converted.
TEST_F(PolygonModel, the_vertex_limit_is_128) {
    faces(1);
    face(0, {0, 1, 2, 3}, 0x4000, 0);
    put16(kRecord + rq::sprite::kPriority, 0x5555);
    vertices(129);
    draw();
    EXPECT_TRUE(g_sprites.empty());
    EXPECT_EQ(get16(kRecord + rq::sprite::kPriority), 0x5555u);
    EXPECT_TRUE(g_integer_part_args.empty());
    vertices(128);
    // Moves the last vertex to x = 1.0, so that a corner of 1 can only come from entry 127 and not
    // from the regular 16k spacing.
    put32(kVertexList + 12 * 127, fx(1.0));
    face(0, {127, 1, 2, 3}, 0x4000, 0);
    draw();
    ASSERT_EQ(g_sprites.size(), 1u);
    EXPECT_EQ(g_sprites[0].corners[0], 1u) << "the last table entry is used";
}

// A face is drawn when its normal, multiplied with the direction from the reference point to the
// camera, gives a sum above 0. Bit 14 of the mode skips this test and is removed from the mode
// passed on.
TEST_F(PolygonModel, only_faces_turned_to_the_camera_are_drawn_unless_marked) {
    faces(5);
    face(0, {0, 1, 2, 3}, 0x0000, 1);  // towards the camera (it stands at larger z)
    face(1, {0, 1, 2, 3}, 0x0000, 0);  // sum exactly 0
    face(2, {0, 1, 2, 3}, 0x0000, -1); // away
    face(3, {0, 1, 2, 3}, 0x4000, -1); // away but always drawn
    face(4, {0, 1, 2, 3}, 0xC000, -5); // bit 15 passes to the command
    draw();
    ASSERT_EQ(g_sprites.size(), 3u);
    EXPECT_EQ(g_sprites[0].character, 40u);
    EXPECT_EQ(g_sprites[1].character, 43u);
    EXPECT_EQ(g_sprites[1].mode, 0u);
    EXPECT_EQ(g_sprites[2].mode, 0x8000u);
    faces(0);
    g_sprites.clear();
    draw();
    EXPECT_TRUE(g_sprites.empty()) << "no faces: projected, nothing drawn";
}

// The levels use the same bands as the point sprites, but without a near limit: 0.5 gives 512 and
// -4.0 gives 512 + 1 = 513.
TEST_F(PolygonModel, each_face_takes_its_level_from_its_own_depth) {
    struct Case {
        double depth;
        u32 level;
    };
    const Case cases[] = {{100.0, 487}, {127.99, 481}, {128.0, 480},  {640.0, 224},
                          {640.5, 224}, {1000.0, 134}, {1151.99, 97}, {1152.0, 0},
                          {2000.0, 0},  {0.5, 512},    {-4.0, 513}};
    faces(std::size(cases));
    // The offset is added to the record's z and so reduces the depth: 156.0 brings 256.0 down to
    // 100.0, which is level 512 - 25 = 487.
    for (u32 f = 0; f < std::size(cases); f++)
        face(f, {0, 1, 2, 3}, 0x4000, 0, fx(256.0) - fx(cases[f].depth));
    draw();
    ASSERT_EQ(g_sprites.size(), std::size(cases));
    for (u32 f = 0; f < std::size(cases); f++)
        EXPECT_EQ(g_sprites[f].level, cases[f].level) << cases[f].depth;
    EXPECT_EQ(get16(kRecord + rq::sprite::kPriority), 513u) << "the last face's level";
    EXPECT_EQ(g_integer_part_args.size(), std::size(cases) - 2) << "none at 1152.0 and beyond";
}

} // namespace
} // namespace stv_test

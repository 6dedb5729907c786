#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kObject = 0x06040000;
constexpr u32 kSlot = 0x06039800;
constexpr u32 kCommand = 0x06039AA0, kNode = 0x060355F0;

class SpriteQueue : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kCabinetMatrixTop, kSlot);
        // Sprite 5 maps to entry 2: width 32, height 16.
        put_page_tables(32, 16);
        put16(kObject + 36, 5);
        put16(kObject + 38, 3);
        stand_in<kCabMatrixPush>([](SH2Context&) { put32(kCabinetMatrixTop, get32(kCabinetMatrixTop) + 48); });
        stand_in<kCabViewMatrix>();
        stand_in<kCabBaseMatrix>();
        // The translation leaves the view-space position in the new slot.
        stand_in<kCabTranslate>([this](SH2Context&) {
            const u32 m = get32(kCabinetMatrixTop);
            put32(m + 12, view[0]);
            put32(m + 28, view[1]);
            put32(m + 44, view[2]);
        });
        // Distance 0x10000 at depth 0x10000 gives 0x100000 / 0x1000 = 256, and twice the depth
        // gives half of that.
        stand_in<kCabProject>([](SH2Context& c) { c.r[0] = u32(i32(c.r[4] << 4) / (i32(c.r[5]) >> 4)); });
    }
    void queue(u32 flags, u32 scale, u32 choice) {
        put16(kObject + 20, flags);
        ctx.r[4] = kObject;
        ctx.r[5] = scale;
        ctx.r[6] = choice;
        mark_saved();
        ctx.macl = 0x1234;
        run(f_0000C3F4);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(get32(kCabinetMatrixTop), kSlot);
    }
    u32 view[3] = {0x10000, 0, 0x10000};
};

TEST_F(SpriteQueue, depth_window_drops_objects_outside_it) {
    // Just below the near limit, the first depth past the far limit, and a negative depth. The
    // next test accepts 0x10000 and 0x1FBFFF, the last values inside.
    for (u32 z : {0xFFFFu, 0x1FC000u, 0xFFFF0000u}) {
        SetUp();
        view[2] = z;
        queue(1, 0x10000, 1);
        EXPECT_EQ(get32(kCabinetNextCommand), kCommand);
        EXPECT_EQ(get32(kCabinetNextNode), kNode);
        EXPECT_EQ(calls_of(kCabProject), 0u);
    }
}

TEST_F(SpriteQueue, buckets_by_layer_and_depth) {
    struct Case {
        // The bucket is z >> 13, so 0x1FBFFF gives 253. Flag bit 3 adds 256, making 509, and it
        // wins over bit 0 in flags 9.
        u32 flags, z, bucket;
    } cases[] = {{1, 0x10000, 8}, {8, 0x1FBFFF, 509}, {9, 0x10000, 264}, {1, 0x1FBFFF, 253}};
    for (const Case& c : cases) {
        SetUp();
        view[2] = c.z;
        // An earlier node already heads the bucket. The new node must take its place and keep the
        // old address in its first long, or the chain would be lost.
        put32(kCabinetBuckets + 8 * c.bucket, 0x06035FF0);
        queue(c.flags, 0x10000, 1);
        EXPECT_EQ(get32(kCabinetBuckets + 8 * c.bucket), kNode) << c.bucket;
        EXPECT_EQ(get32(kNode), 0x06035FF0u);
        EXPECT_EQ(get32(kNode + 4), kCommand);
        EXPECT_EQ(get32(kCabinetNextCommand), kCommand + 32);
        EXPECT_EQ(get32(kCabinetNextNode), kNode + 8);
    }
}

TEST_F(SpriteQueue, command_fields_and_projected_sizes) {
    view[0] = 0x10000;
    view[1] = 0x20000;
    view[2] = 0x10000;
    put8(kObject + 22, 1);
    put8(kObject + 23, 0x1F);
    queue(0x1FC1, 0x10000, 0x100); // the low byte of r6 is 0: the base matrix
    EXPECT_EQ(calls_of(kCabBaseMatrix), 1u);
    EXPECT_EQ(calls_of(kCabViewMatrix), 0u);
    EXPECT_EQ(get16(kCommand + 0), 0x0A01u);
    EXPECT_EQ(get16(kCommand + 4), 0x0080u | 0x1FC0u);
    // The two object bytes overlap in bit 14 and are merged by OR: 0x0100 | 0x4000 | 0xF800 =
    // 0xF900.
    EXPECT_EQ(get16(kCommand + 6), (0x0100u | 1u << 14 | 0x1Fu << 11) & 0xFFFF);
    EXPECT_EQ(get16(kCommand + 8), 0x1111u);
    EXPECT_EQ(get16(kCommand + 10), 0x2222u);
    EXPECT_EQ(get16(kCommand + 12), 256u);
    EXPECT_EQ(get16(kCommand + 14), u32(-512) & 0xFFFF); // a positive y is stored negated
    EXPECT_EQ(get16(kCommand + 16), 32u);
    EXPECT_EQ(get16(kCommand + 18), 16u);
    // Push, base matrix and translation come first, then four projections, each from its own place
    // in the routine.
    const std::vector<u32> returns = {0xC424, 0xC442, 0xC448, 0xC47A, 0xC482, 0xC552, 0xC5C2};
    std::vector<u32> seen;
    for (const Call& c : g_calls)
        seen.push_back(c.pr);
    EXPECT_EQ(seen, returns);

    SetUp();
    view[2] = 0x20000;
    queue(1, 0x10000, 1);
    EXPECT_EQ(get16(kCommand + 16), 16u);
}

TEST_F(SpriteQueue, empty_routine_changes_nothing) {
    mark_saved();
    for (int i = 0; i < 8; i++)
        ctx.r[i] = 0x100u + i;
    run(f_0000C60A);
    expect_saved();
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(ctx.r[i], 0x100u + i);
}

} // namespace

#include <algorithm>
#include <array>

#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kObject = 0x06040000;
constexpr u32 kMatrix = 0x06039800;
constexpr u32 kCommand = 0x06039AA0, kLink = 0x060355F0;
constexpr u32 kStage = kCabinetSpriteStage;

// Projected corners come from fixed_corners in call order while it lasts, and from the scaled
// input after that. SetUp resets this state too, since several tests call it again for each case.
class SpriteDrawer : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        projected = 0;
        fixed_corners.clear();
        depth = 0x20000;
        put32(kCabinetMatrixTop, kMatrix);
        // Texture 5 maps to record 2: width 16, height 8.
        put_page_tables(16, 8);
        put16(kObject + 36, 5);
        put16(kObject + 38, 3);
        put8(kObject + 22, 1);
        put8(kObject + 23, 2);
        stand_in<kCabMatrixPush>(
            [](SH2Context&) { put32(kCabinetMatrixTop, get32(kCabinetMatrixTop) + 48); });
        stand_in<kCabBaseMatrix>();
        stand_in<kCabViewMatrix>();
        stand_in<kCabTranslate>();
        stand_in<kCabTurnBlock>();
        // The projection: the corners the test gives, or the input divided
        // by 8, and the depth the test sets.
        stand_in<kCabProjectPoint>([this](SH2Context&) {
            const size_t k = projected++;
            const bool fixed = k < fixed_corners.size();
            put32(kCabinetTransformOutput + 0,
                  fixed ? fixed_corners[k][0] : u32(i32(get32(kCabinetTransformInput)) / 8));
            put32(kCabinetTransformOutput + 4,
                  fixed ? fixed_corners[k][1] : u32(i32(get32(kCabinetTransformInput + 4)) / 8));
            put32(kCabinetTransformOutput + 8, depth);
        });
    }
    void draw(u32 flags, u32 mode, u32 scale_x = 0x10000, u32 scale_y = 0x10000) {
        put16(kObject + 20, flags);
        ctx.r[4] = kObject;
        ctx.r[5] = scale_x;
        ctx.r[6] = scale_y;
        ctx.r[7] = mode;
        mark_saved();
        // MACL and MACH get known values so that the checks after the run show whether the routine
        // restores them after its own multiplications.
        ctx.macl = 0x1234;
        ctx.mach = 0x5678;
        run(f_0000C60E);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(ctx.mach, 0x5678u);
        EXPECT_EQ(get32(kCabinetMatrixTop), kMatrix);
    }
    u32 depth = 0x20000;
    size_t projected = 0;
    std::vector<std::array<u32, 2>> fixed_corners;
};

TEST_F(SpriteDrawer, corners_sized_by_texture_and_scale_and_calls_in_order) {
    draw(0x0001, 0, 0x10000, 0x20000);
    // X = 256 * 16, Y = 512 * 8; entries 0-3 (-X, Y), (X, Y), (X, -Y), (-X, -Y).
    const i32 corners[4][2] = {{-4096, 4096}, {4096, 4096}, {4096, -4096}, {-4096, -4096}};
    for (u32 j = 0; j < 4; j++) {
        EXPECT_EQ(i32(get32(kCabinetVertexTable + 16 * j)), corners[j][0]);
        EXPECT_EQ(i32(get32(kCabinetVertexTable + 16 * j + 4)), corners[j][1]);
    }
    // The four matrix calls return to separate places, while the projection returns four times to
    // 0xC774, a single call in a loop.
    const std::vector<u32> returns = {0xC674, 0xC680, 0xC686, 0xC68C, 0xC774, 0xC774, 0xC774, 0xC774};
    std::vector<u32> seen;
    for (const Call& c : g_calls)
        seen.push_back(c.pr);
    EXPECT_EQ(seen, returns);
    EXPECT_EQ(g_calls[2].r4, kObject);
    EXPECT_EQ(g_calls[3].r4, kObject);
    EXPECT_EQ(g_calls[7].r5, kCabinetVertexTable + 48);
    // Stage: the projected corners (y negated), then the queued command.
    EXPECT_EQ(get16(kStage + 4), u32(-512) & 0xFFFF);
    // The first corner is (-4096, 4096). Divided by 8 it is (-512, 512), and the negated y makes
    // both words -512.
    EXPECT_EQ(get16(kStage + 6), u32(-512) & 0xFFFF);
    EXPECT_EQ(get16(kStage + 0), 3u);
    EXPECT_EQ(get16(kStage + 2), 5u);
    EXPECT_EQ(get32(kStage + 20), 0x20000u);
    EXPECT_EQ(get16(kCommand + 0), 0x0002u);
    EXPECT_EQ(get16(kCommand + 4), 0x0080u);
    EXPECT_EQ(get16(kCommand + 6), 0x0100u | 1u << 14 | 2u << 11);
    EXPECT_EQ(get16(kCommand + 8), 0x1111u);
    EXPECT_EQ(get16(kCommand + 10), 0x2222u);
    EXPECT_EQ(get16(kCommand + 12), u32(-512) & 0xFFFF);
    EXPECT_EQ(get16(kCommand + 26), 512u);
    EXPECT_EQ(get32(kCabinetBuckets + 8 * 16), kLink);
}

TEST_F(SpriteDrawer, matrix_modes) {
    struct Case {
        // The low byte chooses: 0 takes the base matrix and 1, as in 0x101, the view matrix. Modes
        // 2 and 0xFF only push, so the object is neither moved nor turned.
        u32 mode;
        std::vector<u32> calls;
    } cases[] = {
        {0, {kCabMatrixPush, kCabBaseMatrix, kCabTranslate, kCabTurnBlock}},
        {0x101, {kCabMatrixPush, kCabViewMatrix, kCabTranslate, kCabTurnBlock}},
        {2, {kCabMatrixPush}},
        {0xFF, {kCabMatrixPush}},
    };
    for (const Case& c : cases) {
        SetUp();
        draw(0x0001, c.mode);
        std::vector<u32> seen = called();
        seen.erase(std::remove(seen.begin(), seen.end(), kCabProjectPoint), seen.end());
        EXPECT_EQ(seen, c.calls) << c.mode;
        if (c.mode == 0x101) { EXPECT_EQ(g_calls[1].pr, 0xC6C8u); }
    }
}

TEST_F(SpriteDrawer, screen_bounds_by_layout) {
    struct Case {
        u8 layout;
        // Layout 0 limits both axes to 1023 either way, while layout 1 limits x to 511. The limit
        // works on the negated y: -2000 becomes 2000 and then 1023.
        u32 x, y;
        u32 stage_x, stage_y;
    } cases[] = {
        {0, 1500, u32(-2000), 1023, 1023},
        {0, u32(-1500), 2000, u32(-1023), u32(-1023)},
        {1, 600, 10, 511, u32(-10)},
        {1, u32(-600), 0, u32(-511), 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kCabinetLayout, c.layout);
        fixed_corners.assign(4, {c.x, c.y});
        draw(0x0001, 2);
        for (u32 j = 0; j < 4; j++) {
            EXPECT_EQ(get16(kStage + 4 + 4 * j), c.stage_x & 0xFFFF) << int(c.layout) << " " << j;
            EXPECT_EQ(get16(kStage + 6 + 4 * j), c.stage_y & 0xFFFF) << int(c.layout) << " " << j;
        }
    }
    // The vertical layout turns the corner in the command: x = -y, y = 2x.
    EXPECT_EQ(get16(kCommand + 12), 0u);
    // The loop's last case staged x = -511, so the doubled value is -1022. The next run adds a y
    // that is not 0: staged as -10, it comes out as x = 10.
    EXPECT_EQ(get16(kCommand + 14), u32(-1022) & 0xFFFF);
    SetUp();
    put8(kCabinetLayout, 1);
    fixed_corners.assign(4, {600, 10});
    draw(0x0001, 2);
    EXPECT_EQ(get16(kCommand + 12), 10u);
    EXPECT_EQ(get16(kCommand + 14), 1022u);
}

TEST_F(SpriteDrawer, depth_window_and_passes) {
    constexpr u32 kOld = 0xABCD;
    struct Case {
        // Depth 0x10000 is accepted and 0xFFFF is not. At 0x1FBFFF the stage is filled but no
        // command is queued, hence bucket -1. The bucket is depth >> 13, so 8 for 0x10000, plus
        // 256 when flag bit 3 is set, which wins over bit 0 in flags 9.
        u32 flags, depth;
        bool staged;
        int bucket;
    } cases[] = {
        {0x0001, 0x0000FFFF, false, -1}, {0x0001, 0x00008000, false, -1}, {0x0001, 0x001FBFFF, true, -1},
        {0x0001, 0x00010000, true, 8},   {0x0008, 0x00010000, true, 264}, {0x0009, 0x00010000, true, 264},
    };
    for (const Case& c : cases) {
        SetUp();
        depth = c.depth;
        put16(kStage + 0, kOld);
        put32(kStage + 20, kOld);
        draw(c.flags, 2);
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.depth);
        EXPECT_EQ(get16(kStage + 0) != kOld, c.staged);
        EXPECT_EQ(get32(kStage + 20) != kOld, c.staged);
        EXPECT_EQ(calls_of(kCabProjectPoint), 4u);
        EXPECT_NE(get16(kStage + 4), 0u); // the vertex words are new in every case
        EXPECT_EQ(get32(kCabinetNextCommand), c.bucket < 0 ? kCommand : kCommand + 32);
        if (c.bucket >= 0) { EXPECT_EQ(get32(kCabinetBuckets + 8 * c.bucket), kLink); }
    }
}

TEST_F(SpriteDrawer, without_a_pass_bit_the_stack_slot_is_the_pass) {
    // The pass slot is the drawer's fifth local: 56 bytes below the entry r15, +16.
    for (u32 old : {0u, 1u}) {
        SetUp();
        put32(kStack - 56 + 16, old);
        depth = 0x10000;
        draw(0x0000, 2);
        EXPECT_EQ(get32(kCabinetBuckets + 8 * (8 + 256 * old)), kLink) << old;
    }
}

TEST_F(SpriteDrawer, zero_width_folds_the_corners_onto_x_0) {
    // Entries are 16 bytes apart, so + 32 is record 2, the one texture 5 maps to, and + 4 is its
    // width.
    put16(kCabinetSpriteEntries + 32 + 4, 0);
    draw(0x0001, 2);
    for (u32 j = 0; j < 4; j++)
        EXPECT_EQ(get32(kCabinetVertexTable + 16 * j), 0u);
}

TEST_F(SpriteDrawer, vertex_copy_tail_entry) {
    constexpr u32 kWords = 0x06040100, kSlot = 0x06040200;
    // Two words have bit 15 set, to show that the copy keeps the half-words while registers hold
    // them sign-extended: 0xFFFC is left in r2 as 0xFFFFFFFC.
    const u16 words[5] = {0x0001, 0x8002, 0x0003, 0xFFFC, 0x7005};
    for (u32 k = 0; k < 5; k++)
        put16(kWords + 2 * k, words[k]);
    // The emitter's frame: one local and the saved r14 above it.
    put32(kStack + 0, 0);
    // The code entered here also closes the emitter's frame: it drops the local, reloads r14 from
    // this long and leaves r15 8 bytes higher.
    put32(kStack + 4, 0xA5A5000E);
    ctx.r[0] = 0x12349999;
    ctx.r[4] = kWords;
    ctx.r[5] = kSlot;
    run(f_0000C924);
    EXPECT_EQ(get16(kSlot + 16), 0x9999u);
    for (u32 k = 0; k < 5; k++)
        EXPECT_EQ(get16(kSlot + 18 + 2 * k), words[k]) << k;
    EXPECT_EQ(ctx.r[0], 0x7005u);
    EXPECT_EQ(ctx.r[2], 0xFFFFFFFCu);
    EXPECT_EQ(ctx.r[4], kWords + 8);
    EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
    EXPECT_EQ(ctx.r[15], kStack + 8);
}

} // namespace

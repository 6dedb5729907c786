// Random placement of a record and the attached part sprites and objects.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/enemies_a/helpers_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace rq = p_stv::render_queue;
// The parent-following routines the part objects call.
constexpr u32 kKeepOnParent = 0x06013AA2;
constexpr u32 kKeepTurnedOnParent = 0x06013B9E;

constexpr u32 kRec = kHelperSlot + 16;

u32 next_seed(u32 s) {
    return s * 5 + 0x3573;
}

class PlacementTest : public HelperTest {};

TEST_F(PlacementTest, height_from_depth_and_size) {
    struct Case {
        u8 size;
        u32 z, range, seed;
        u32 y, x;
        int draws;
    } cases[] = {
        {0x80, 0, 0, 9, 0xFEA00000, 0x1111, 0},          // -352.0
        {0x80, 0x02000000, 0, 9, 0xFF800000, 0x1111, 0}, // Z 512: y = -S
        {0x00, 0x02000000, 256, 9, 0, 0, 1},             // F 0: x 0, drawn
        {0x00, 0, 256, 9, 0xFF200000, ((next_seed(9) % 0x20000) - 0x10000) * 0x200, 1},
        {0x00, 0x02100000, 0, 9, 0x70000, 0x1111, 0}, // Z above 512: y above 0
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kRec, c.size);
        put32(kRec + 44, c.z);
        put32(kRec + 36, 0x1111);
        put32(kSeed, c.seed);
        ctx.macl = 0x600D;
        call(f_06027428, kRec, c.range);
        EXPECT_EQ(get32(kRec + 40), c.y) << std::hex << c.z << " " << c.range;
        EXPECT_EQ(get32(kRec + 36), c.x) << std::hex << c.z << " " << c.range;
        EXPECT_EQ(count(kRandom), c.draws);
        EXPECT_EQ(count(kUintToDouble), 1);
        EXPECT_EQ(ctx.macl, 0x600Du);
    }
}

TEST_F(PlacementTest, random_x_around_zero_camera_and_ship) {
    put32(kCameraX, 100 << 16);
    struct Case {
        SH2Fn f;
        u32 range, seed, base;
        bool ship;
    } cases[] = {
        {f_060274A2, 1, 5, 0, false},          {f_060274A2, 1, 1000, 0, false},
        {f_0602753C, 4, 77, 100 << 16, false}, {f_060275B4, 4, 77, 0, false}, // no player: around 0
        {f_060275B4, 4, 77, 30 << 16, true},                                  // player 1's ship at x 30.0
    };
    for (const Case& c : cases) {
        put8(kPresence, c.ship);
        put8(kPresence + 1, 0);
        put32(0x0607C440 + 52, 30 << 16);
        put32(kSeed, c.seed);
        g_helper_calls.clear();
        call(c.f, kRec, c.range);
        const u32 want = c.base + next_seed(c.seed) % (c.range << 17) - (c.range << 16);
        EXPECT_EQ(get32(kRec + 36), want) << c.range << " " << c.seed;
        EXPECT_EQ(count(kRandom), 1);
        EXPECT_EQ(count(kIntToDouble), 2);
    }
    // R = 0: the draw still happens and the remainder records its error.
    put32(kErrorWord, 0);
    call(f_0602753C, kRec, 0);
    EXPECT_EQ(get32(kRec + 36), 100u << 16);
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
}

TEST_F(PlacementTest, progress_placements_pick_the_range) {
    constexpr u32 kRanges = 0x06066000;
    for (u32 k = 0; k < 8; k++)
        put32(kRanges + 4 * k, k + 1);
    put32(kHelperSlot + kPlacementTable, kRanges);
    put32(kGameProgress, 100); // entry 3: range 4
    put32(kCameraX, 0);
    for (u32 kind : {0u, 4u, 0x100u}) {
        put32(kHelperSlot + kPlacementTable, 0xDEAD0000); // not read
        call(f_060276A2, kHelperSlot, kind);
    }
    EXPECT_TRUE(g_helper_calls.empty());
    put32(kHelperSlot + kPlacementTable, kRanges);
    for (u32 kind : {1u, 2u, 3u}) {
        put32(kSeed, 3);
        call(f_060276A2, kHelperSlot, kind);
        EXPECT_EQ(get32(kRec + 36), next_seed(3) % (4u << 17) - (4u << 16)) << kind;
    }
    for (SH2Fn f : {f_06027648, f_06027666, f_06027684}) {
        put32(kSeed, 3);
        call(f, kRec, kRanges);
        EXPECT_EQ(get32(kRec + 36), next_seed(3) % (4u << 17) - (4u << 16));
    }
}

class PartsTest : public HelperTest {
  protected:
    static constexpr u32 kEntries = 0x06062EDC;
    void SetUp() override {
        HelperTest::SetUp();
        put16(rq::kDisplayListCount, 0);
        put16(rq::kPartPoolCount, 0);
        put32(kRec + 36, 10 << 16);
        put32(kRec + 40, 20 << 16);
        put32(kRec + 44, 30 << 16);
        put16(kRec + 78, 0x1200);
        for (u32 i = 0; i < 2; i++) {
            const u32 e = kEntries + 16 * i;
            put32(e, 0);
            put32(e + 4, 0);
            put32(e + 8, (i + 1) << 16);
            put16(e + 12, 0xC000);
        }
    }
};

TEST_F(PartsTest, part_sprite_from_the_pool_by_frame) {
    for (u32 frame : {0u, 1u, 2u, 3u, 0x1FFFEu}) {
        SetUp();
        put32(0x0608DB90, frame);
        call(f_0602786E, kHelperSlot, kEntries, 0x4000);
        const u32 p = rq::kPartPool;
        EXPECT_EQ(get16(p + rq::sprite::kPattern), 13 + (frame & 3)) << frame;
        EXPECT_EQ(get16(p + rq::sprite::kDrawMode), 0x80u);
        EXPECT_EQ(get16(p + rq::sprite::kColour), 0u);
        EXPECT_EQ(get16(p + rq::sprite::kSizeWord), 0x100u);
        EXPECT_EQ(get32(p + rq::sprite::kPatternTable), kSpritePatternTable);
        EXPECT_EQ(get32(p + rq::sprite::kX), 10u << 16);
        EXPECT_EQ(get32(p + rq::sprite::kY), 20u << 16);
        EXPECT_EQ(get32(p + rq::sprite::kZ), 31u << 16);
        EXPECT_EQ(get16(p + rq::sprite::kAngle), 0x1200u); // 0xC000 + 0x4000
        EXPECT_EQ(get16(rq::kDisplayListCount), 1u);
        EXPECT_EQ(get32(rq::kDisplayList), p);
    }
    put16(rq::kPartPoolCount, 128);
    put16(rq::kDisplayListCount, 0);
    EXPECT_EQ(call(f_0602786E, kHelperSlot, kEntries, 0), 0u);
    EXPECT_EQ(get16(rq::kDisplayListCount), 0u);
}

TEST_F(PartsTest, run_of_part_records) {
    constexpr u32 kRun = 0x06034000;
    for (i32 n : {0, -1}) {
        put8(kRun + 4, 0x77);
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, u32(n));
        ctx.r[4] = kHelperSlot;
        ctx.r[5] = kRun;
        ctx.r[6] = kEntries;
        ctx.r[7] = 0;
        ctx.pr = kReturn;
        f_060278D6(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(get8(kRun + 4), 0x77u);
    }
    ctx.r[15] = kStack - 4;
    put32(kStack - 4, 2);
    ctx.r[4] = kHelperSlot;
    ctx.r[5] = kRun;
    ctx.r[6] = kEntries;
    ctx.r[7] = 0;
    ctx.pr = kReturn;
    mark_saved();
    f_060278D6(ctx);
    EXPECT_EQ(ctx.r[15], kStack - 4);
    for (int i = 8; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
    for (u32 i = 0; i < 2; i++) {
        const u32 p = kRun + 96 * i;
        EXPECT_EQ(get16(p + rq::sprite::kSizeWord), 0x180u);
        EXPECT_EQ(get32(p + rq::sprite::kZ), (31u + i) << 16);
        EXPECT_EQ(get32(rq::kDisplayList + 4 * i), p);
    }
    EXPECT_EQ(get16(rq::kPartPoolCount), 0u);
}

TEST_F(PartsTest, part_objects_follow_the_parent_or_free_the_slot) {
    struct Case {
        SH2Fn f;
        u32 keep;
        u8 phase;
        u32 answer;
        u8 kind_after, phase_after;
        int keeps;
    } cases[] = {
        {f_06027978, kKeepOnParent, 0, 0, 15, 1, 1},
        {f_060279DE, kKeepTurnedOnParent, 0, 0, 15, 1, 1},
        {f_06027978, kKeepOnParent, 1, 0xFFFFFFFF, 0, 1, 1},
        {f_060279DE, kKeepTurnedOnParent, 2, 0, 9, 2, 0},
    };
    static u32 answer;
    for (const Case& c : cases) {
        SetUp();
        answer = c.answer;
        stand_in(c.keep, [](SH2Context& x) {
            helper_stand_ins::log(0x06013000, x);
            x.r[0] = answer;
            rts(x);
        });
        put8(kHelperSlot, 9);
        put8(kHelperSlot + 2, c.phase);
        put8(kHelperSlot + 0x90, 0xFF);
        put32(kHelperSlot + 64, 5);
        put32(kRec + 36, 0);
        put16(kRec + 12, 0x7777);
        call(c.f, kHelperSlot);
        EXPECT_EQ(get8(kHelperSlot), c.kind_after);
        EXPECT_EQ(get8(kHelperSlot + 2), c.phase_after);
        EXPECT_EQ(count(0x06013000), c.keeps);
        if (c.phase == 0) {
            EXPECT_EQ(get8(kHelperSlot + 0x90), 0x20u);
            EXPECT_EQ(get32(kHelperSlot + 64), 0u);
            EXPECT_EQ(get16(kRec + 12), 0u); // projected at the camera's x
        } else {
            EXPECT_EQ(get16(kRec + 12), 0x7777u);
        }
    }
}

} // namespace
} // namespace stv_test

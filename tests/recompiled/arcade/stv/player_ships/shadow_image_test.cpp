// The shadow of a ship-side object: drawn only with a companion record, a
// selected plane and a shadow stage, and only more than 2.0 in front of it.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks f_06015800, which projects an object onto one of two planes and writes the resulting
// position into its companion record. The stage selects the projector, and each projector reads
// its own plane entry. The position is written before the depth test, so a rejected shadow still
// leaves its coordinates in the record; only the pattern copy and the queue call depend on that
// test.
constexpr u32 kOwner = 0x0607C000;
constexpr u32 kRecord = 0x060BA99C;
constexpr u32 kEntry1 = 0x060C1BB4;
constexpr u32 kEntry2 = 0x060C1CF4;
constexpr u32 kQueue = 0x0600E352;

// The plane projection of p_stv::f_0601382A and its twin, with the default
// direction (0.5, 0.5, 1.0): d = z - Ez; x + d / 2, y + d / 2, Ez.
template <u32 EntryLong> void project(SH2Context& ctx) {
    const u32 s = ctx.r[4], out = ctx.r[5];
    const u32 ez = get32(get32(EntryLong) + 32);
    // The difference must be signed: an object at 20.0 with the plane at 30.0 gives -10.0, which
    // halves to -5.0 and moves x from 10.0 to 5.0.
    const i32 d = i32(get32(s + 0x3C) - ez);
    put32(out, get32(s + 0x34) + u32(d / 2));
    put32(out + 4, get32(s + 0x38) + u32(d / 2));
    put32(out + 8, ez);
}

class ShadowImage : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kProjectFirst>(project<kLinkedEntryPointer>);
        fake<cal::kProjectSecond>(project<kSecondFrameEntry>);
        fake<kQueue>();
        put32(kLinkedEntryPointer, kEntry1);
        put32(kSecondFrameEntry, kEntry2);
        // The two planes have different depths so that the projected position also reveals which
        // entry was used.
        put32(kEntry1 + 32, fx(30.0));
        put32(kEntry2 + 32, fx(10.0));
        put8(kShadowFlag, 0xFF);
        put32(kOwner + object::kChildPointer, kRecord);
        put16(kOwner + ps::slot::kPattern, 77);
        put32(kOwner + ps::slot::kX, fx(10.0));
        put32(kOwner + ps::slot::kY, fx(20.0));
        put32(kOwner + ps::slot::kZ, fx(50.0));
    }
};

TEST_F(ShadowImage, stage_plane_and_depth_decide_the_shadow) {
    struct Case {
        u32 stage, record, selected, z;
        u32 projection; // 0: none
        bool queued;
        u32 x, y, rz;
    };
    // For z 50.0 and plane 30.0, d is 20.0 and x becomes 10.0 + 10.0. At z 32.0 the distance is
    // exactly 2.0, which is not enough to queue.
    const Case cases[] = {
        {4, kRecord, 0xFF, fx(50.0), cal::kProjectFirst, true, fx(20.0), fx(30.0), fx(30.0)},
        {6, kRecord, 0xFF, fx(50.0), cal::kProjectFirst, true, fx(20.0), fx(30.0), fx(30.0)},
        {5, kRecord, 0xFF, fx(50.0), cal::kProjectSecond, true, fx(30.0), fx(40.0), fx(10.0)},
        {4, kRecord, 0xFF, fx(32.0), cal::kProjectFirst, false, fx(11.0), fx(21.0), fx(30.0)},
        {4, kRecord, 0xFF, fx(20.0), cal::kProjectFirst, false, fx(5.0), fx(15.0), fx(30.0)},
        {4, 0, 0xFF, fx(50.0), 0, false, 0, 0, 0},
        {4, kRecord, 0, fx(50.0), 0, false, 0, 0, 0},
        {1, kRecord, 0xFF, fx(50.0), 0, false, 0, 0, 0},
        {7, kRecord, 0xFF, fx(50.0), 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Zeroes the record before each case, since the checks below read a zero as not written;
        // the mask turns the address into an offset within the RAM array.
        std::memset(g_wram_h + (kRecord & 0xFFFFF), 0, 96);
        put32(kCurrentStage, c.stage);
        put32(kOwner + object::kChildPointer, c.record);
        put8(kShadowFlag, c.selected);
        put32(kOwner + ps::slot::kZ, c.z);
        call_on(f_06015800, kOwner);
        const auto projections = calls_to(c.projection);
        if (c.projection == 0) {
            EXPECT_TRUE(g_calls.empty()) << c.stage;
            EXPECT_EQ(get32(kRecord + 36), 0u);
            continue;
        }
        ASSERT_EQ(projections.size(), 1u) << c.stage;
        EXPECT_EQ(projections[0].r4(), kOwner);
        EXPECT_EQ(projections[0].r5(), kRecord + 36);
        EXPECT_EQ(get32(kRecord + 36), c.x);
        EXPECT_EQ(get32(kRecord + 40), c.y);
        EXPECT_EQ(get32(kRecord + 44), c.rz);
        const auto queued = calls_to(kQueue);
        EXPECT_EQ(queued.size(), c.queued ? 1u : 0u) << c.stage << " " << c.z;
        // The pattern reaches the record only for a queued shadow.
        EXPECT_EQ(get16(kRecord + 4), c.queued ? 77u : 0u);
        if (c.queued) {
            EXPECT_EQ(queued[0].r4(), kRecord);
        }
    }
}

} // namespace
} // namespace stv_test

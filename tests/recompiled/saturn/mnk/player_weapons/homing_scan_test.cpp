// The homing shots' target scan: its order from the start index with the
// wrap at 256, the four tests in their order and the depth window.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Checks which object the homing scan picks and in what order it looks. scan() passes the shot and
// a start index to f_0601E5B2 and returns the chosen slot address, or 0. Because depth is the last
// test made, the recorded calls to the absolute-value routine list the slots that passed all the
// earlier ones. The shot sits in slot 60, outside the ranges scanned here.
constexpr u32 kShot = 0x0607DEF8 + 192 * 60;
constexpr u32 kShotZ = 0x00400000;

class HomingScan : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        object(kShot, 10, 0, 0, kShotZ);
        // Marks the target and kind, so a scan without a hit can be seen to leave them as they
        // were.
        put32(kShot + slot::kTarget, 0x11111111);
        put_bytes(kShot + slot::kParentKind, {0x22});
    }
    static u32 slot_at(u32 n) { return kObjectTable + 192 * n; }
    u32 scan(u32 start) {
        g_calls.clear();
        ctx.r[4] = kShot;
        ctx.r[5] = start;
        run(f_0601E5B2);
        return ctx.r[0];
    }
    // The slots whose depth was measured, in order.
    std::vector<u32> measured() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(weapon_entry::kAbsolute))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(HomingScan, visits_48_slots_from_the_start_wrapping_at_256) {
    // Every enemy slot live and lockable but out of depth; its depth tells it.
    for (u32 n = 0; n < 256; n++)
        if (slot_at(n) != kShot) object(slot_at(n), 5, 0, 0, kShotZ + 0x00100000 + n);
    struct Case {
        u32 start, first, last;
    } cases[] = {
        {208, 208, 255}, {255, 255, 254}, {230, 230, 229}, {100, 100, 147}, {0x10000 + 208, 208, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(scan(c.start), 0u);
        const auto m = measured();
        ASSERT_EQ(m.size(), 48u);
        EXPECT_EQ(m.front(), 0x00100000 + c.first);
        EXPECT_EQ(m.back(), 0x00100000 + c.last);
        EXPECT_EQ(get32(kShot + slot::kTarget), 0x11111111u) << "kept without a hit";
        EXPECT_EQ(get8(kShot + slot::kParentKind), 0x22u);
    }
}

TEST_F(HomingScan, first_qualifying_slot_is_taken_with_its_kind) {
    struct Case {
        const char* name;
        u8 kind, phase, flags;
        u32 z;
        bool taken, measured;
    } cases[] = {
        {"depth just inside", 7, 1, 0x20, kShotZ + 0x000FFFFF, true, true},
        {"depth behind inside", 7, 1, 0x20, kShotZ - 0x000FFFFF, true, true},
        {"depth exactly 16", 7, 1, 0x20, kShotZ + 0x00100000, false, true},
        {"wrapped difference 0x80000000", 7, 1, 0x20, kShotZ + 0x80000000, true, true},
        {"not lockable", 7, 1, 0xDF, kShotZ, false, false},
        {"not started", 7, 0, 0x20, kShotZ, false, false},
        {"free", 0, 1, 0x20, kShotZ, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        object(slot_at(212), c.kind, 0, 0, c.z, c.flags, c.phase);
        // A second slot that qualifies, so rejecting slot 212 shows as the scan moving on to 220.
        object(slot_at(220), 4, 0, 0, kShotZ);
        const u32 want = c.taken ? slot_at(212) : slot_at(220);
        EXPECT_EQ(scan(210), want);
        EXPECT_EQ(get32(kShot + slot::kTarget), want);
        EXPECT_EQ(get8(kShot + slot::kParentKind), c.taken ? c.kind : 4u);
        // One measurement if 212 is taken or fails before the depth test; two if 212 fails on
        // depth itself and 220 is measured after it.
        EXPECT_EQ(measured().size(), c.measured ? 2u - c.taken : 1u);
    }
}

} // namespace

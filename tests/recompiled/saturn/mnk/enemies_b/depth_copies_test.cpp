// The sprite copies at player 1's depth: taken from the pool only while the
// copy switch is on, placed along the copy direction and queued like the
// object's own record.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kObject = slot_at(230);
constexpr u32 kEntry = kLinkedEntryTable + kLinkedEntrySize;
constexpr u32 kDepth = 0x00100000;

// The set-up is the plain case: switch byte 0xFF, an object at exactly the entry's depth and an
// empty pool. Each test changes just the condition it is about.
class DepthCopyTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put_bytes(kShadowPlaneFlag, {0xFF});
        put32(kShadowPlane1, kEntry);
        put32(kEntry + 32, kDepth);
        put_vec(kShadowDirection, 0x00010000, 0x00020000, 0x00010000);
        put_vec(kCameraPosition, 0, 0, 0x02000000);
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        put_vec(kObject + kX, 0x00050000, 0x00060000, kDepth);
        put16(kObject + 20, 3);
        put32(kObject + 108, 0x06074F64);
        put16(kObject + 94, 0x1234);
        put16(kObject + 98, 0x0180);
    }
    // Returns what the routine leaves as its result: the address of the pool record it took, or 0
    // when it took none. The marks around the call check that the saved registers come back
    // unchanged.
    u32 copy(SH2Fn f) {
        mark_saved();
        const u32 r = call(f, kObject);
        expect_saved();
        return r;
    }
};

// The first two routines write state 1 and leave the record's angle and scale alone. The third
// writes state 2 and copies both from the object, words 94 and 98 to words 78 and 82.
TEST_F(DepthCopyTest, a_copy_is_filled_and_queued_the_way_its_member_queues) {
    struct Case {
        SH2Fn f;
        u32 state;
        bool turned;
    } const cases[] = {{f_060312C6, 1, false}, {f_06031310, 1, false}, {f_06031386, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        // Filler that must still be there after the two unturned copies, which proves that they
        // don't write these words.
        put16(kPartPool + 82, 0x5A5A);
        put16(kPartPool + 78, 0x5A5A);
        EXPECT_EQ(copy(c.f), kPartPool);
        EXPECT_EQ(get16(kPartPoolCount), 1u);
        EXPECT_EQ(queued(), 1u);
        EXPECT_EQ(get8(kPartPool + 1), c.state);
        EXPECT_EQ(get16(kPartPool + 6), 0x9080u);
        EXPECT_EQ(get16(kPartPool + 4), 3u);
        EXPECT_EQ(get32(kPartPool + 92), 0x06074F64u);
        // At the entry's depth the copy lies on the object.
        EXPECT_EQ(get32(kPartPool + 36), 0x00050000u);
        EXPECT_EQ(get32(kPartPool + 40), 0x00060000u);
        EXPECT_EQ(get32(kPartPool + 44), kDepth);
        EXPECT_EQ(get16(kPartPool + 82), c.turned ? 0x0180u : 0x5A5Au);
        EXPECT_EQ(get16(kPartPool + 78), c.turned ? 0x1234u : 0x5A5Au);
    }
}

// An object 4.0 beyond the entry's depth is moved by -4 times the direction's x and y: x goes from
// 5.0 to 1.0 and y from 6.0 to -2.0. In front of the depth the same distance moves it the other
// way.
TEST_F(DepthCopyTest, the_shift_follows_the_depth_difference_and_changes_sign_with_it) {
    struct Case {
        u32 z;
        i32 shift; // whole units along the copy direction
    } const cases[] = {{kDepth + 0x00040000, -4}, {kDepth - 0x00040000, 4}, {kDepth + 0x00080000, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        put16(kPartPoolCount, 0);
        put32(kObject + kZ, c.z);
        // The direction's z is -1.0 here, not the 1.0 of the set-up, and the expected signs hold
        // for this value.
        put_vec(kShadowDirection, 0x00010000, 0x00020000, 0xFFFF0000);
        copy(f_060312C6);
        // The unsigned product wraps modulo 2^32, which adds a negative shift correctly in two's
        // complement.
        EXPECT_EQ(get32(kPartPool + 36), 0x00050000u + u32(c.shift) * 0x10000);
        EXPECT_EQ(get32(kPartPool + 40), 0x00060000u + u32(c.shift) * 0x20000);
    }
}

// Both refusals return 0 and leave the display list alone. With the switch off, the count of 5
// shows that no record was taken even though the pool had room.
TEST_F(DepthCopyTest, nothing_is_taken_while_the_switch_is_off_or_the_pool_is_used_up) {
    for (SH2Fn f : {f_060312C6, f_06031386}) {
        put_bytes(kShadowPlaneFlag, {0});
        put16(kPartPoolCount, 5);
        EXPECT_EQ(copy(f), 0u);
        EXPECT_EQ(get16(kPartPoolCount), 5u);
        put_bytes(kShadowPlaneFlag, {0xFF});
        // A count of 128 means that the pool has no record left.
        put16(kPartPoolCount, 128);
        EXPECT_EQ(copy(f), 0u);
        EXPECT_EQ(queued(), 0u);
    }
}

// Pattern 0 is declined only at the queueing step, after the record has been taken. The caller
// still gets the record's address, and the pool count stays raised.
TEST_F(DepthCopyTest, a_declined_copy_still_uses_up_its_record) {
    put16(kObject + 20, 0);
    for (SH2Fn f : {f_060312C6, f_06031386}) {
        const u32 n = get16(kPartPoolCount);
        // The count is not reset between the two routines, so the second one gets the next 96-byte
        // record.
        EXPECT_EQ(copy(f), kPartPool + 96 * n);
        EXPECT_EQ(get16(kPartPoolCount), n + 1);
        EXPECT_EQ(queued(), 0u);
    }
}

} // namespace

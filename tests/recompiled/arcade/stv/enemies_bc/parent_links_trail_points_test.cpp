// Parent links, the spawn at a position, the trail ring's next point and the
// view test.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kWhole = 0x10000;
constexpr u32 kEnemy = 0x0607C010; // a sprite_record

// The cases run both link routines on a part in slot 10 and a parent in slot 3, then spawn into a
// pool with few free slots. Fields are filled with kOld beforehand, so a field that was never
// written can be told from one written with a result.
class ParentLinks : public EnemiesTest {};

// Both routines return the parent's address in r0 while the link holds and 0 once it is broken.
// Only f_0602F42E also writes parent position plus offset into the part, so the slots are seeded
// again for each routine.
TEST_F(ParentLinks, LinkHoldsWhileTheParentsKindEqualsTheSerialByte) {
    struct Case {
        u8 parent_kind, serial;
        bool linked;
    };
    const Case cases[] = {
        {0x92, 0x92, true},  // a reused slot of the same kind too
        {0x81, 0x92, false}, // taken over by a wreck
        {0x00, 0x92, false}, // freed
        {0xFF, 0xFF, true},
    };
    const u32 part = slot(10), parent = slot(3);
    for (const Case& c : cases) {
        for (SH2Fn fn : {f_0602F418, f_0602F42E}) {
            put8(parent, c.parent_kind);
            put32(parent + slot::kX, 100 * kWhole);
            // This is -1.0 in 16.16; with an offset of 0 it must reach the part unchanged.
            put32(parent + slot::kY, 0xFFFF0000);
            put32(parent + slot::kZ, 0x7FFFFFFF);
            put32(part + slot::kParent, parent);
            put8(part + slot::kLinkByte, c.serial);
            put32(part + slot::kOffsetX, 5 * kWhole);
            put32(part + slot::kOffsetY, 0);
            // 0x7FFFFFFF + 1 must give 0x80000000, so the sum is a plain 32-bit add with no
            // clamping.
            put32(part + slot::kOffsetZ, 1); // wraps
            for (u32 f : {slot::kX, slot::kY, slot::kZ})
                put32(part + f, kOld);
            ctx.r[4] = part;
            run(fn);
            EXPECT_EQ(ctx.r[0], c.linked ? parent : 0u) << std::hex << int(c.parent_kind);
            // A broken link must leave the old position alone even in the routine that places the
            // part.
            const bool placed = c.linked && fn == f_0602F42E;
            EXPECT_EQ(get32(part + slot::kX), placed ? 105 * kWhole : kOld);
            EXPECT_EQ(get32(part + slot::kY), placed ? 0xFFFF0000 : kOld);
            EXPECT_EQ(get32(part + slot::kZ), placed ? 0x80000000 : kOld);
        }
    }
}

// The spawn searches count slots from first, takes the highest free one and returns its address,
// or returns 0 and writes nothing.
TEST_F(ParentLinks, SpawnAtAPositionWritesOnlyItsFieldsOrNothing) {
    struct Case {
        u32 first, count, free_slot;
        bool spawned;
    };
    // A start of 256 and a count of 0x40 cover slots 256 to 319. The count 0x8040 still finds slot
    // 300 while 0x8000 finds nothing, so the top bit neither adds slots nor stops the search.
    const Case cases[] = {
        {256, 0x8040, 300, true}, // from 319 down: the highest free one
        {320, 0x0040, 330, true},
        {320, 0x0000, 330, false},
        {320, 0x8000, 330, false},
        {320, 0x0008, 330, false}, // 320-327 all taken
    };
    for (const Case& c : cases) {
        only_free(c.free_slot, 1);
        if (c.first == 256) put8(slot(c.free_slot - 10), 0); // a lower free slot not taken first
        fill_old(c.free_slot - 10, c.free_slot);
        // Four arguments go in registers and four on the stack. The upper halves of the stacked
        // words are junk: only the low 16 bits may count, so 0xDDDD4321 has to arrive as heading
        // 0x4321.
        call_pushed(f_0602EC96, kHandler, 1 * kWhole, 2 * kWhole, 3 * kWhole,
                    {0xAAAA0000 | c.count, 0xBBBB0000 | c.first, 0xCCCC0077, 0xDDDD4321});
        const u32 s = slot(c.free_slot);
        EXPECT_EQ(ctx.r[0], c.spawned ? s : 0u) << c.first << " " << std::hex << c.count;
        // On failure the slot that was free but out of reach must still hold its old contents.
        if (!c.spawned) {
            EXPECT_EQ(get32(s + slot::kX), kOld);
            continue;
        }
        EXPECT_EQ(get32(s + 4), kHandler);
        EXPECT_EQ(get32(s + slot::kX), 1 * kWhole);
        EXPECT_EQ(get32(s + slot::kY), 2 * kWhole);
        EXPECT_EQ(get32(s + slot::kZ), 3 * kWhole);
        EXPECT_EQ(get16(s + slot::kHeading), 0x4321u);
        EXPECT_EQ(get16(s + slot::kWord112), 0x0077u);
        // This word is cleared by the spawn, unlike the velocity below, which keeps what the slot
        // held before.
        EXPECT_EQ(get16(s + slot::kWord114), 0u);
        EXPECT_EQ(get32(s + slot::kVelocityX), kOld); // the old occupant's
    }
}

class TrailPoints : public EnemiesTest {
  protected:
    // The word at +122 of slot 5 selects which ring receives the point. The routine returns the
    // address of the entry it handed out, and the saved registers are checked on every call.
    u32 register_point(u32 entry) {
        put16(slot(5) + 122, entry);
        ctx.r[4] = slot(5);
        mark_saved();
        run(f_0602E4C4);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(TrailPoints, HeadWrapsAt32AndTheCountStopsThere) {
    // A ring is 32 points of 12 bytes, 384 in all, so ring 7 starts 2688 bytes into the entries.
    // Its head and count are 16-bit words, hence the +14 below.
    const u32 ring = kTrailEntries + 384 * 7;
    for (u32 n = 0; n < 32; n++)
        EXPECT_EQ(register_point(7), ring + 12 * n);
    // The 32nd call used index 31 and moved the head back to 0, while the count reached its
    // ceiling of 32.
    EXPECT_EQ(get16(kTrailWriteIndex + 14), 0u);
    EXPECT_EQ(get16(kLockFilled + 14), 32u);
    EXPECT_EQ(register_point(7), ring); // the oldest point again
    EXPECT_EQ(get16(kLockFilled + 14), 32u);
    EXPECT_EQ(get16(kTrailWriteIndex + 14), 1u);
}

// The stored head is used for the address before it is wrapped. With a head of 32 the offset is 12
// * 32 = 384, the first point of the following ring; afterwards the head is 0 and the count goes
// up by one as usual.
TEST_F(TrailPoints, AHeadOf32LeavesTheRingThenWraps) {
    for (u32 entry : {3u, 31u}) {
        put16(kTrailWriteIndex + 2 * entry, 32);
        put16(kLockFilled + 2 * entry, 20);
        EXPECT_EQ(register_point(entry), kTrailEntries + 384 * (entry + 1));
        EXPECT_EQ(get16(kTrailWriteIndex + 2 * entry), 0u);
        EXPECT_EQ(get16(kLockFilled + 2 * entry), 21u);
    }
    EXPECT_EQ(kTrailEntries + 384 * 32, kEnemyRingInUse); // past the last ring: the taken bytes
}

// kNo means the enemy is in view. Both limits are exclusive: depth must lie strictly between
// -512.0 and 512.0, and |x| and |y| must stay below half the screen plus the scaled size, so 175
// passes and 176 does not. The scale is signed 8.8: 0xFD00 is -3.0, which gives 8 * -3 = -24 and a
// bound of 160 - 24 = 136, so 150 falls outside.
TEST_F(TrailPoints, ViewTestDepthWindowAndScreenBounds) {
    struct Case {
        u32 z;
        u16 x, y, scale;
        u32 expected;
    };
    // Width 320, height 224, size 8 at scale 2.0 (m = 16): bounds 176 and 128.
    const Case cases[] = {
        {0x01FFFFFF, 0, 0, 0x200, kNo},    {0x02000000, 0, 0, 0x200, kYes},
        {0xFE000001, 0, 0, 0x200, kNo},    {0xFE000000, 0, 0, 0x200, kYes},
        {0, 175, 0, 0x200, kNo},           {0, 176, 0, 0x200, kYes},
        {0, u16(-175), 127, 0x200, kNo},   {0, 0, u16(-128), 0x200, kYes},
        {0, 0x8000, 0, 0x200, kYes},       // |-32768| = 32768 is beyond 176
        {0, 0x7FFF, 0, 0xC000, kNo},       // a negative bound compares huge
        {0, 150, 0, 0xFD00, kYes},         // m = -24 narrows x to 136
    };
    // Halved, these give the 160 and 112 to which the scaled size is added.
    put32(kScreenWidth, 320);
    put32(kScreenHeight, 224);
    for (const Case& c : cases) {
        put8(kEnemy + rec::kSize, 8);
        put32(kEnemy + rec::kZ, c.z);
        put16(kEnemy + rec::kScreenX, c.x);
        put16(kEnemy + rec::kScreenY, c.y);
        put16(kEnemy + rec::kScale, c.scale);
        ctx.r[4] = kEnemy;
        // A marker value: the routine has to hand MACL back as it found it.
        ctx.macl = 0x0BADF00D;
        mark_saved();
        run(f_0602E058);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.expected) << std::hex << c.z << " " << c.x << " " << c.y << " " << c.scale;
        EXPECT_EQ(ctx.macl, 0x0BADF00Du);
    }
}

} // namespace
} // namespace enemies_test

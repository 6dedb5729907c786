// List spawners, plain, about an origin, aimed and turned: the fields of
// each new object, the slot range, the list end and the full range.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kOrigin = 0x060F1000; // a sprite_record

// The shared setup gives slots 320 to 383 known old contents and frees them all. A test that needs
// a fuller range narrows it afterwards.
class ListSpawners : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kAimWord, answering<enemies_entry::kAimWord>);
        stand_in(0x0602E5F8, answering<0x0602E5F8>);
        // Old contents go in before the slots are freed, so a field that a spawner does not write
        // still reads as kOld. The position test relies on this.
        fill_old(320, 383);
        only_free(320, 64);
        put32(kOrigin + rec::kX, 0x00100000);
        put32(kOrigin + rec::kY, 0x00200000);
        put32(kOrigin + rec::kZ, 0x00300000);
    }
    // The plain routines take list, first slot and count in r4 to r6. The origin forms put the
    // origin in r4 and move the rest up one register.
    void spawn_with(SH2Fn fn, bool relative, u32 first, u32 count) {
        ctx.r[4] = relative ? kOrigin : kList;
        ctx.r[5] = relative ? kList : first;
        ctx.r[6] = relative ? first : count;
        ctx.r[7] = count;
        call_pushed(fn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], {});
    }
};

TEST_F(ListSpawners, EmptyListReturnsTheCallersRegisterAndSpawnsNothing) {
    struct Case {
        SH2Fn fn;
        bool relative;
        // The aimed routines ask for the aim once before they look at the list, so even an empty
        // list costs one call.
        u32 aim_calls;
        // The number of the register whose seeded 0xA5A5 pattern comes back in r0. With nothing
        // spawned there is no slot address to return.
        int result;
    };
    const Case cases[] = {
        {f_0602E966, false, 0, 13}, {f_0602E9C6, false, 0, 14}, {f_0602EA3E, false, 0, 13},
        {f_0602EABA, true, 0, 13},  {f_0602EB30, true, 1, 13},  {f_0602EBDC, true, 1, 13},
        {f_0602ECDE, true, 0, 13},
    };
    for (const Case& c : cases) {
        list(8, {});
        g_calls.clear();
        spawn_with(c.fn, c.relative, 320, 64);
        EXPECT_EQ(ctx.r[0], 0xA5A50000u + c.result);
        EXPECT_EQ(g_calls.size(), c.aim_calls);
        EXPECT_EQ(get8(slot(320)), 0u);
    }
    // This routine takes a direction in r6, the first slot in r7 and the count on the stack, so
    // spawn_with cannot drive it.
    list(16, {});
    call_pushed(f_0602EDEC, kOrigin, kList, 0, 320, {64});
    EXPECT_EQ(ctx.r[0], 0xA5A5000Du);
}

TEST_F(ListSpawners, PositionListsWriteTheirFieldsAndLeaveTheRest) {
    struct Case {
        SH2Fn fn;
        u32 size;
        std::initializer_list<u16> words;
        u32 x, y, z, direction, word112, word114;
    };
    // The size covers a 4-byte handler plus the words. Coordinates become 16.16 values, so -1
    // gives 0xFFFF0000. The low byte of the direction word becomes the high byte of the heading:
    // 0x0140 gives 0x4000, and bit 8 has no effect in this form.
    const Case cases[] = {
        {f_0602E966, 8, {u16(-1), 2}, 0xFFFF0000, 0x00020000, 0, kOld >> 16, kOld >> 16, kOld & 0xFFFF},
        {f_0602E9C6, 12, {3, 4, 0x0140, 0x1234}, 0x00030000, 0x00040000, 0, 0x4000, 0x1234, 0},
        {f_0602EA3E,
         16,
         {3, 4, u16(-5), 0x0040, 0x1234, 0x5678},
         0x00030000,
         0x00040000,
         0xFFFB0000,
         0x4000,
         0x1234,
         0x5678},
    };
    for (const Case& c : cases) {
        list(c.size, {c.words});
        spawn_with(c.fn, false, 320, 64);
        const u32 n = slot(320);
        EXPECT_EQ(ctx.r[0], n);
        EXPECT_EQ(get32(n + 4), kHandler);
        EXPECT_EQ(get32(n + slot::kX), c.x);
        EXPECT_EQ(get32(n + slot::kY), c.y);
        EXPECT_EQ(get32(n + slot::kZ), c.z);
        EXPECT_EQ(get16(n + slot::kDirection), c.direction);
        EXPECT_EQ(get16(n + slot::kWord112), c.word112);
        EXPECT_EQ(get16(n + slot::kWord114), c.word114);
        // Clearing the first byte frees the slot, so that the next case lands in slot 320 again.
        put8(n, 0);
    }
}

TEST_F(ListSpawners, OriginListAddsTheOffsetsAndCopiesTheOriginZ) {
    list(8, {{u16(-1), 2}, {0, 0}});
    spawn_with(f_0602EABA, true, 320, 64);
    // The result is the last object spawned, not the first.
    EXPECT_EQ(ctx.r[0], slot(321));
    // -1 added to the origin's 0x10 gives 0x0F, and 2 added to 0x20 gives 0x22, both in the upper
    // word.
    EXPECT_EQ(get32(slot(320) + slot::kX), 0x000F0000u);
    EXPECT_EQ(get32(slot(320) + slot::kY), 0x00220000u);
    EXPECT_EQ(get32(slot(320) + slot::kZ), 0x00300000u);
    EXPECT_EQ(get16(slot(320) + slot::kDirection), kOld >> 16);
    EXPECT_EQ(get32(slot(321) + 4), kHandler + 1);
    // The conversions, two per entry, each after its spawn.
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 4u);
}

TEST_F(ListSpawners, FullRangeStopsTheListWithZeroAndDownwardRangesFillFromTheTop) {
    only_free(320, 64);
    // Three entries compete for two free slots, so the third fails. The result is then 0, although
    // the first two objects stay spawned.
    occupy(320, 64, {330, 340});
    list(8, {{1, 1}, {2, 2}, {3, 3}});
    spawn_with(f_0602E966, false, 320, 64);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(slot(330) + slot::kX), 0x00010000u);
    EXPECT_EQ(get32(slot(340) + slot::kX), 0x00020000u);

    occupy(320, 64, {330, 340});
    // 0x8040 is a count of 64 with bit 15 set, which searches from the top: entry 0 takes slot 340
    // and entry 1 takes slot 330.
    spawn_with(f_0602EABA, true, 320, 0x8040);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(slot(340) + 4), kHandler);
    EXPECT_EQ(get32(slot(330) + 4), kHandler + 1);

    // Slot 330 is left free, so only the count can explain the failure.
    occupy(320, 64, {330});
    list(8, {{1, 1}});
    spawn_with(f_0602E966, false, 320, 0); // a count of 0 finds nothing
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(slot(330)), 0u);
}

TEST_F(ListSpawners, AimedListsAddTheAimToFlaggedEntries) {
    // The direction word's aim: whole steps from the word form...
    g_answers = {0x3000};
    // Bit 8 adds the aim to the shifted low byte, modulo 0x10000: 0xF800 + 0x3000 gives 0x2800.
    // The third entry lacks the bit and keeps 0x0800.
    list(12, {{0, 0, 0x0100, 1}, {0, 0, 0x01F8, 2}, {0, 0, 0x0008, 3}});
    spawn_with(f_0602EB30, true, 320, 64);
    EXPECT_EQ(get16(slot(320) + slot::kDirection), 0x3000u);
    EXPECT_EQ(get16(slot(321) + slot::kDirection), 0x2800u);
    EXPECT_EQ(get16(slot(322) + slot::kDirection), 0x0800u);
    EXPECT_EQ(get32(slot(322) + slot::kZ), 0x00300000u);
    EXPECT_EQ(get16(slot(322) + slot::kWord112), 3u);
    EXPECT_EQ(get16(slot(322) + slot::kWord114), 0u);
    EXPECT_EQ(calls_of(enemies_entry::kAimWord).front().r4, kOrigin);
    only_free(320, 64);
    g_answers = {0xFFFFF000};
    list(12, {{0, 0, 0x0120, 0}});
    spawn_with(f_0602EB30, true, 320, 64);
    EXPECT_EQ(get16(slot(320) + slot::kDirection), 0x1000u);

    // ...and the unshifted angle of the byte form.
    struct Case {
        u32 aim, word, direction;
    };
    // Here only the aim's low byte counts, sign-extended and added without a shift: -16 with
    // 0x0140 gives 0x4000 - 0x10 = 0x3FF0, and 0x130 acts as 0x30. Bit 9 alone, as in 0x0240, does
    // not add the aim.
    const Case cases[] = {{0x30, 0x0100, 0x0030}, {u32(-16), 0x0100, 0xFFF0}, {u32(-16), 0x0140, 0x3FF0},
                          {0x30, 0x0040, 0x4000}, {0x30, 0x0240, 0x4000},     {0x130, 0x0100, 0x0030}};
    for (const Case& c : cases) {
        only_free(320, 64);
        g_answers = {c.aim};
        list(16, {{1, 2, 3, u16(c.word), 0x11, 0x22}});
        spawn_with(f_0602EBDC, true, 320, 64);
        EXPECT_EQ(get16(slot(320) + slot::kDirection), c.direction) << std::hex << c.aim << " " << c.word;
    }
    EXPECT_EQ(get32(slot(320) + slot::kZ), 0x00330000u);
    EXPECT_EQ(get16(slot(320) + slot::kWord114), 0x22u);
}

// The turned spawners take the slot count as a pushed long.
class TurnedSpawners : public ListSpawners {
  protected:
    void SetUp() override {
        ListSpawners::SetUp();
        // Each entry differs from its neighbours, so a wrong index shows in the result. The second
        // lookup is 64 entries further on, so a high byte of 255 reaches index 319, hence 320
        // entries.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u16(i32(i) - 100));
    }
    void spawn_turned(SH2Fn fn, u32 direction, u32 first, u32 count) {
        call_pushed(fn, kOrigin, kList, direction, first, {count});
    }
};

TEST_F(TurnedSpawners, OffsetsTurnByTheDirectionsHighByteWhenBit9Asks) {
    const u32 d = 0xC0;
    // With d = 192, X is 92 and Y is 156. The turned x is 3 * 156 + 2 * 92 = 652, and the turned y
    // is 3 * 92 - 2 * 156 = -36. Shifting by 8 makes them 16.16 offsets from the origin.
    const i32 X = i32(d) - 100, Y = i32(d + 64) - 100;
    const i32 x = 3, y = -2;
    for (SH2Fn fn : {f_0602ECDE, f_0602EDEC}) {
        only_free(320, 64);
        const bool z = fn == f_0602EDEC;
        if (z)
            list(16, {{u16(x), u16(y), 5, 0x0250, 0x11, 0x22}, {u16(x), u16(y), 5, 0x0050, 0x33, 0x44}});
        else
            list(12, {{u16(x), u16(y), 0x0250, 0x11}, {u16(x), u16(y), 0x0050, 0x33}});
        g_calls.clear();
        // The direction's low byte 0x80 must not affect the table index. The first slot has a
        // stray upper word, and only its low half, 0x0140 = 320, may count.
        spawn_turned(fn, (d << 8) | 0x80, 0x00010140, 0x00000040);
        EXPECT_EQ(ctx.r[0], slot(321));
        const u32 turned = slot(320), plain = slot(321);
        EXPECT_EQ(get32(turned + slot::kX), (u32(x * Y - y * X) << 8) + 0x00100000);
        EXPECT_EQ(get32(turned + slot::kY), (u32(x * X + y * Y) << 8) + 0x00200000);
        EXPECT_EQ(get32(plain + slot::kX), 0x00130000u);
        EXPECT_EQ(get32(plain + slot::kY), 0x001E0000u);
        EXPECT_EQ(get32(turned + slot::kZ), z ? 0x00350000u : 0x00300000u);
        // Bit 8 is clear in 0x0250, so the offset turns but the heading stays 0x5000.
        EXPECT_EQ(get16(turned + slot::kDirection), 0x5000u);
        EXPECT_EQ(get16(turned + slot::kWord112), 0x11u);
        EXPECT_EQ(get16(turned + slot::kWord114), z ? 0x22u : 0u);
        // Conversions only for the unturned entry's x and y, and every z.
        EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), z ? 4u : 2u);
    }
}

TEST_F(TurnedSpawners, RelativeHeadingsAddTheWholeDirectionWord) {
    list(12, {{0, 0, 0x0150, 0}, {0, 0, 0x0050, 0}, {0, 0, 0xFD50, 0}});
    spawn_turned(f_0602ECDE, 0xC080, 320, 64);
    // 0x5000 + 0xC080 wraps to 0x1080, so the direction's low byte is kept here, unlike in the
    // offset lookup.
    EXPECT_EQ(get16(slot(320) + slot::kDirection), 0x1080u);
    EXPECT_EQ(get16(slot(321) + slot::kDirection), 0x5000u);
    EXPECT_EQ(get16(slot(322) + slot::kDirection), 0x1080u); // bits 10-15 do nothing
    // A third entry that finds the range full.
    only_free(320, 2);
    list(12, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    spawn_turned(f_0602ECDE, 0, 320, 64);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(slot(321) + 4), kHandler + 1);
}

} // namespace
} // namespace enemies_test

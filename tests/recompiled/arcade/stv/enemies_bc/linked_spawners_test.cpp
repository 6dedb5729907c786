// Linked children and parts: the parent link, the part offsets or placed
// positions, directions about a base, the part tree's links between parts,
// and the followers that keep a part on its turned parent.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kBase = 0x060F1000;
const u32 kParent = slot(10);

class LinkedSpawners : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        fresh_slots();
        // The parent stands at x 64.0, y 32.0 and z 256.0 in 16.16, so positions added to it are
        // easy to read in the results.
        put32(kParent + slot::kX, 0x00400000);
        put32(kParent + slot::kY, 0x00200000);
        put32(kParent + slot::kZ, 0x01000000);
    }
    // Slots 208-255 free and holding old values, the parent of kind 0xE2.
    void fresh_slots() {
        // Old values go into slots on both sides of the free range as well, so a field that a
        // spawner leaves alone still reads kOld.
        fill_old(200, 259);
        only_free(208, 48);
        // Comes after only_free, as it does wherever the tests call that again, so that the parent
        // holds its kind when the children copy it.
        put8(kParent, 0xE2);
    }
    // A call with r4-r7 and the stack longs pushed in the order given.
    void call_with(SH2Fn fn, u32 r6, u32 r7, std::initializer_list<u32> pushed = {}) {
        call_pushed(fn, kParent, kList, r6, r7, pushed);
    }
    void expect_link(u32 part, u32 parent, u32 byte) {
        EXPECT_EQ(get32(part + slot::kParent), parent);
        EXPECT_EQ(get8(part + slot::kLinkByte), byte);
    }
    void expect_offset(u32 part, u32 x, u32 y, u32 z) {
        EXPECT_EQ(get32(part + slot::kOffsetX), x);
        EXPECT_EQ(get32(part + slot::kOffsetY), y);
        EXPECT_EQ(get32(part + slot::kOffsetZ), z);
    }
};

TEST_F(LinkedSpawners, OneChildTakesTheParentsKindByteAfterItsSpawn) {
    // The low part of 0x8030 is the count of 48. With bit 15 set the last free slot, 255, is
    // taken; the list tests pass a plain 48 and get 208 first.
    call_pushed(f_0602EF04, kParent, kHandler, 208, 0x8030, {});
    EXPECT_EQ(ctx.r[0], slot(255));
    expect_link(slot(255), kParent, 0xE2);
    EXPECT_EQ(get32(slot(255) + slot::kX), kOld); // not placed
    // With the whole range occupied the spawner has nothing to link and must answer 0.
    occupy(208, 48);
    call_pushed(f_0602EF04, kParent, kHandler, 208, 48, {});
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(LinkedSpawners, PartListsLinkEveryPartAndStopAtAFullRange) {
    // x, y offsets only: z 0 whatever the slot held.
    list(8, {{u16(-3), 0x7FFF}, {1, 1}, {2, 2}});
    // Only slot 230 is free, so the first entry succeeds and the second fails. The answer is 0
    // although the first part stays spawned and linked.
    occupy(208, 48, {230});
    call_with(f_0602EF48, 208, 48);
    EXPECT_EQ(ctx.r[0], 0u);
    expect_link(slot(230), kParent, 0xE2);
    expect_offset(slot(230), 0xFFFD0000, 0x7FFF0000, 0);
    list(8, {});
    call_with(f_0602EF48, 208, 48);
    // An empty list does not answer 0, so a caller cannot tell it from a success by testing for
    // zero.
    EXPECT_EQ(ctx.r[0], 0xA5A5000Eu);
}

TEST_F(LinkedSpawners, PartListFormsWriteOffsetsPositionsAndDirections) {
    put32(kBase, 0x00100000);
    put32(kBase + 4, 0xFFF00000);
    put32(kBase + 8, 0);
    struct Case {
        SH2Fn fn;
        u32 size;
        bool about_base;
        int empty_result;
    };
    // The size is that of a list entry in bytes. Entries of 12 carry no z and no second word, so
    // both are expected as 0; entries of 16 carry both.
    const Case cases[] = {{f_0602EFC0, 12, false, 14},
                          {f_0602F07E, 16, false, 13},
                          {f_0602F132, 16, true, 13},
                          {f_0602F204, 16, false, 13}};
    for (const Case& c : cases) {
        fresh_slots();
        if (c.size == 12)
            list(12, {{2, u16(-3), 0x0120, 0x11}, {u16(-1), 0, 0x0220, 0x12}});
        else
            list(16, {{2, u16(-3), 5, 0x0120, 0x11, 0x21}, {u16(-1), 0, 2, 0x0320, 0x12, 0x22}});
        // The form with a base point takes it in r6 and the direction in r7, which moves the range
        // onto the stack: the count first, then the first slot on top. The 0x00010000 is noise, as
        // only the low word of the slot number may count.
        if (c.about_base)
            call_with(c.fn, kBase, 0xF080, {48, 0x00010000 | 208});
        else
            call_with(c.fn, 0xF080, 0x00010000 | 208, {0x00000030});
        const u32 a = slot(208), b = slot(209);
        EXPECT_EQ(ctx.r[0], b);
        expect_link(a, kParent, 0xE2);
        expect_link(b, kParent, 0xE2);
        // Bit 8 of the entry's word adds the direction passed in, and its low byte is the
        // direction's high byte. 0x0120 gives 0x2000 + 0xF080, which wraps to 0x1080; 0x0220 lacks
        // the bit and stays 0x2000.
        EXPECT_EQ(get16(a + slot::kDirection), 0x1080u);
        EXPECT_EQ(get16(b + slot::kDirection), c.size == 12 ? 0x2000u : 0x1080u);
        EXPECT_EQ(get16(a + slot::kWord112), 0x11u);
        EXPECT_EQ(get16(a + slot::kWord114), c.size == 12 ? 0u : 0x21u);
        EXPECT_TRUE(ctx.t);
        if (c.fn == f_0602F204) {
            // This form adds the entry to the parent's position and leaves the offset fields
            // alone: 64 - 1 = 63.0 for x, 32.0 for y and 256 + 2 = 258.0 for z.
            EXPECT_EQ(get32(b + slot::kX), 0x003F0000u);
            EXPECT_EQ(get32(b + slot::kY), 0x00200000u);
            EXPECT_EQ(get32(b + slot::kZ), 0x01020000u);
            EXPECT_EQ(get32(b + slot::kOffsetX), kOld);
        } else if (c.about_base) {
            // The offset is the entry plus the base point: x is 2 + 16 = 18.0, and y is -3 - 16 =
            // -19.0. The part's own position is not written.
            expect_offset(a, 0x00120000, (u32(-3) << 16) + 0xFFF00000, 0x00050000);
            EXPECT_EQ(get32(a + slot::kX), kOld);
        } else {
            expect_offset(a, 0x00020000, 0xFFFD0000, c.size == 12 ? 0 : 0x00050000);
            EXPECT_EQ(get32(a + slot::kX), kOld);
        }
        // Empty list, and a list whose second entry finds the range full.
        list(8, {});
        if (c.about_base)
            call_with(c.fn, kBase, 0, {48, 208});
        else
            call_with(c.fn, 0, 208, {48});
        EXPECT_EQ(ctx.r[0], 0xA5A50000u + c.empty_result);
        only_free(208, 1);
        put8(kParent, 0xE2);
        if (c.size == 12)
            list(12, {{0, 0, 0, 0}, {0, 0, 0, 0}});
        else
            list(16, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
        if (c.about_base)
            call_with(c.fn, kBase, 0, {48, 208});
        else
            call_with(c.fn, 0, 208, {48});
        EXPECT_EQ(ctx.r[0], 0u);
        // The first entry's child stays in place after the failure; nothing is undone.
        EXPECT_EQ(get32(slot(208) + 4), kHandler);
    }
}

TEST_F(LinkedSpawners, PartTreeLinksPartsToEarlierParts) {
    // Entries: handler, x, y, z, direction, 112, 114, parent index, link byte.
    const u16 entries[][9] = {
        {u16(-3), 0, 0, 0x0140, 1, 2, 0, 0x0000},
        {0, 1, 0, 0x0040, 3, 4, 1, 0x7700},
        {0, 0, 2, 0x01C0, 5, 6, 2, 0x6600},
        {0, 0, 0, 0x02C0, 7, 8, 9, 0x5500}, // an index not below its own number
    };
    u32 at = kList;
    // An entry takes 20 bytes, the handler long and then eight words from +4, and a handler of 0
    // ends the list.
    for (u32 n = 0; n < 4; n++, at += 20) {
        put32(at, kHandler + n);
        for (u32 k = 0; k < 9; k++)
            put16(at + 4 + 2 * k, entries[n][k]);
    }
    put32(at, 0);
    // Put in before the call to show that an entry whose parent index is out of reach leaves the
    // link field as it was.
    put32(slot(211) + slot::kParent, kOld);
    call_with(f_0602F2C4, 0x3000, 208, {48});
    EXPECT_EQ(ctx.r[0], slot(211));
    expect_offset(slot(208), 0xFFFD0000, 0, 0);
    expect_link(slot(208), kParent, 0xE2);
    // Parent index 0 means the parent itself, and n means the n-th part spawned. Part 2 names 1
    // and so hangs on slot 208, and part 3 names 2 and hangs on slot 209, each with its own
    // entry's link byte.
    expect_link(slot(209), slot(208), 0x77);
    expect_link(slot(210), slot(209), 0x66);
    EXPECT_EQ(get32(slot(211) + slot::kParent), kOld);
    // With 0x3000 passed in, 0x0140 gives 0x4000 + 0x3000 = 0x7000 and 0x01C0 gives 0xF000, while
    // 0x0040 and 0x02C0 lack bit 8 and take nothing from it.
    const u32 directions[] = {0x7000, 0x4000, 0xF000, 0xC000};
    for (u32 n = 0; n < 4; n++)
        EXPECT_EQ(get16(slot(208 + n) + slot::kDirection), directions[n]) << n;
    EXPECT_EQ(get16(slot(210) + slot::kWord112), 5u);
    EXPECT_EQ(get16(slot(210) + slot::kWord114), 6u);

    put32(kList, 0);
    call_with(f_0602F2C4, 0, 208, {48});
    // An empty tree answers the parent, unlike the list forms above.
    EXPECT_EQ(ctx.r[0], kParent);
    only_free(208, 2);
    put8(kParent, 0xE2);
    // Puts back the first handler, which the empty list had cleared. The other entries are still
    // there, so the third finds both free slots used.
    put32(kList, kHandler);
    call_with(f_0602F2C4, 0, 208, {48});
    EXPECT_EQ(ctx.r[0], 0u);
}

// The followers: made-up direction factors, a part with an offset.
class PartFollowers : public LinkedSpawners {
  protected:
    void SetUp() override {
        LinkedSpawners::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u16(i32(i * 3) - 300));
        // A follower moves its part only while the parent's kind byte equals the part's link byte,
        // so both fields are set to match here.
        put32(kPart + slot::kParent, kParent);
        put8(kPart + slot::kLinkByte, 0xE2);
    }
    u32 follow(SH2Fn fn) {
        ctx.r[4] = kPart;
        ctx.macl = 0x0BADF00D;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x0BADF00Du);
        return ctx.r[0];
    }
    const u32 kPart = slot(220);
};

TEST_F(PartFollowers, PartsTurnWithTheRoundedParentDirection) {
    struct Case {
        SH2Fn fn;
        u32 word, d;
    };
    // The first two routines round to the nearest of 256 directions, so 0x1280 becomes 0x13.
    // f_0602F5CE rounds to steps of 8: 0x03FF is still 0, 0x0400 is 8, and 0xFC00 wraps to 0.
    const Case cases[] = {
        {f_0602F462, 0x007F, 0}, {f_0602F462, 0x0080, 1},    {f_0602F462, 0xFF7F, 255},
        {f_0602F462, 0xFF80, 0}, {f_0602F518, 0x1234, 0x12}, {f_0602F518, 0x1280, 0x13},
        {f_0602F5CE, 0x03FF, 0}, {f_0602F5CE, 0x0400, 8},    {f_0602F5CE, 0xFBFF, 248},
        {f_0602F5CE, 0xFC00, 0},
    };
    // Offsets lose their low 8 bits before the multiplication: 3.0 becomes 768 and -1.5 becomes
    // -384.
    const i32 ox = 0x00030000 / 256, oy = i32(0xFFFE8000) / 256;
    for (const Case& c : cases) {
        put16(kParent + slot::kDirection, c.word);
        put32(kPart + slot::kOffsetX, 0x00030000);
        put32(kPart + slot::kOffsetY, 0xFFFE8000);
        put32(kPart + slot::kOffsetZ, 0x00050000);
        put16(kPart + slot::kDirection, 0);
        EXPECT_EQ(follow(c.fn), kParent);
        const i32 s = i32(c.d * 3) - 300, k = i32((c.d + 64) * 3) - 300;
        // A plain rotation of the offset added to the parent's position. For direction 0, s is
        // -300 and k is -108, so x moves by 768 x -108 - (-384 x -300) = -198144. z is not turned,
        // only added.
        EXPECT_EQ(get32(kPart + slot::kX), 0x00400000u + u32(ox * k - oy * s)) << std::hex << c.word;
        EXPECT_EQ(get32(kPart + slot::kY), 0x00200000u + u32(ox * s + oy * k)) << std::hex << c.word;
        EXPECT_EQ(get32(kPart + slot::kZ), 0x01050000u);
        // f_0602F518 alone also copies the parent's direction word to the part, unrounded.
        EXPECT_EQ(get16(kPart + slot::kDirection), c.fn == f_0602F518 ? c.word : 0u);
    }
}

TEST_F(PartFollowers, OffsetsCutTowardZeroAndABrokenLinkWritesNothing) {
    put16(kParent + slot::kDirection, 0);
    // With s at 0 and c at 1, x moves by exactly the cut offset, which leaves the rounding bare to
    // see: -255 gives 0 and -257 gives -1.
    put16(kDirectionXTable, 0); // s of direction 0
    put16(kDirectionYTable, 1); // c of direction 0
    const i32 offsets[][2] = {{-1, 0}, {-255, 0}, {-256, -1}, {-257, -1}, {255, 0}};
    for (SH2Fn fn : {f_0602F462, f_0602F518, f_0602F5CE}) {
        for (const auto& o : offsets) {
            put32(kPart + slot::kOffsetX, u32(o[0]));
            put32(kPart + slot::kOffsetY, 0);
            EXPECT_EQ(follow(fn), kParent);
            EXPECT_EQ(get32(kPart + slot::kX), 0x00400000u + u32(o[1])) << o[0];
        }
        // The parent's kind no longer equals the part's link byte, as when its slot is freed. The
        // follower must answer 0 and write no position.
        put8(kParent, 0);
        put32(kPart + slot::kX, kOld);
        EXPECT_EQ(follow(fn), 0u);
        EXPECT_EQ(get32(kPart + slot::kX), kOld);
        // Mends the link for the next routine in the loop and for the divider check after it.
        put8(kParent, 0xE2);
    }
    // The divided forms ask the library's divider for each half.
    g_calls.clear();
    follow(f_0602F462);
    EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 2u);
}

} // namespace
} // namespace enemies_test

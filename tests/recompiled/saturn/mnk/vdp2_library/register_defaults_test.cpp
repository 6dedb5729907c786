// The register defaults of the library reset: the words each leaves whatever
// they held, the bits they keep, the changed byte and the memory they leave.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// The helpers treat the second block as 31 words, 0x3E bytes, of which the first eight form the
// sprite group.
class RegisterDefaults : public Vdp2Test {
  protected:
    void fill_second_block(u16 v) {
        for (u32 a = kSpctlImage; a < kSpctlImage + 0x3E; a += 2)
            put16(a, v);
    }
    std::vector<u32> sprite_group() {
        std::vector<u32> words;
        for (u32 a = kSpctlImage; a < kSpctlImage + 16; a += 2)
            words.push_back(get16(a));
        return words;
    }
};

// Running from all zeros and from all ones separates forced bits from kept ones. The first word
// ends as 0x3027 or 0x3FE7: the bits that differ, 0x0FC0, are kept, and the others are forced. The
// changed byte gains 0x80 and loses nothing.
TEST_F(RegisterDefaults, sprite_and_colour_control_from_clear_and_from_set_words) {
    struct Case {
        u16 before;
        u8 changed_before;
        std::vector<u32> after;
        u32 changed_after;
    };
    const Case cases[] = {
        {0x0000, 0x00, {0x3027, 0, 0, 0, 0, 0, 0x0100, 0}, 0x80},
        {0xFFFF, 0xFF, {0x3FE7, 0xFEC0, 0, 0xFF00, 0xFFC0, 0xFC00, 0x0980, 0xFC00}, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        fill_second_block(c.before);
        put_bytes(kVdp2ChangedGroups, {c.changed_before});
        mark_saved();
        run(f_0605DF6C);
        expect_saved();
        EXPECT_EQ(sprite_group(), c.after);
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.changed_after);
        // The words after the sprite group belong to other groups and must still hold the fill.
        for (u32 a = kPrisaImage; a < kSpctlImage + 0x3E; a += 2)
            EXPECT_EQ(get16(a), c.before) << std::hex << a;
        // A second run changes nothing more.
        run(f_0605DF6C);
        EXPECT_EQ(sprite_group(), c.after);
    }
}

// 0x0500 lies within the kept bits 0x0FC0, so it is combined with the forced 0x3027 to give
// 0x3527.
TEST_F(RegisterDefaults, a_sprite_colour_calculation_number_survives) {
    put16(kSpctlImage, 0x0500);
    run(f_0605DF6C);
    EXPECT_EQ(get16(kSpctlImage), 0x3527u);
}

// The store log alternates: a mark of the changed byte, then a word write, 52 times, then one last
// mark, 105 stores in all. Marking on both sides of a write means that a commit falling in between
// cannot leave a later change unmarked.
TEST_F(RegisterDefaults, sprite_control_marks_before_every_change_and_once_after) {
    watch(kSpctlImage, 0x41);
    run(f_0605DF6C);
    ASSERT_EQ(g_stores.size(), 52u * 2 + 1);
    for (size_t i = 0; i < 52; i++) {
        EXPECT_EQ(g_stores[2 * i].address, kVdp2ChangedGroups) << i;
        EXPECT_EQ(g_stores[2 * i + 1].size, 2) << i;
    }
    EXPECT_EQ(g_stores.back(), (Store{kVdp2ChangedGroups, 0x80, 1}));
    // Steps 6 and 12 are the first clears of CRAOFA's low nibble.
    EXPECT_EQ(g_stores[2 * 5 + 1].address, kCraofa);
    EXPECT_EQ(g_stores[2 * 11 + 1].address, kCraofa);
    EXPECT_EQ(g_stores[2 * 51 + 1].address, kSdctlImage);
}

// The four routines run in turn on one block and each adds its own bit: 0x84 becomes 0xC4 after
// the first and 0xFC after the last. The dirty word of the first block must not move.
TEST_F(RegisterDefaults, priorities_and_ratios_from_any_contents) {
    for (u16 before : {u16(0x0000), u16(0xFFFF), u16(0x0707)}) {
        SCOPED_TRACE(before);
        fill_second_block(before);
        put_bytes(kVdp2ChangedGroups, {0x84});
        put16(kVdp2Dirty, 0x1234);
        run(f_0605E2B0);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0xC4u);
        run(f_0605E320);
        run(f_0605E372);
        run(f_0605E404);
        // Only the low nibble of each byte is cleared in these words: 0xFFFF becomes 0xF0F0 and
        // 0x0707 becomes 0. The words checked after them end the same whatever they held.
        const u32 pris = before & 0xF0F0;
        for (u32 a = kPrisaImage; a <= kPrisdImage; a += 2)
            EXPECT_EQ(get16(a), pris);
        EXPECT_EQ(get16(kPrinaImage), 0x0203u);
        EXPECT_EQ(get16(kPrinbImage), 0x0001u);
        EXPECT_EQ(get16(kPrirImage), 0x0004u);
        for (u32 a = kCcrsaImage; a <= kCcrlbImage; a += 2)
            EXPECT_EQ(get16(a), 0u) << std::hex << a;
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0xFCu);
        EXPECT_EQ(get16(kVdp2Dirty), 0x1234u);
        for (u32 a = kSpctlImage; a < kPrisaImage; a += 2)
            EXPECT_EQ(get16(a), before);
        // The last group, from 0x060D94CA on, is touched by none of the four routines.
        for (u32 a = 0x060D94CA; a < kSpctlImage + 0x3E; a += 2)
            EXPECT_EQ(get16(a), before);
    }
}

// A copy that clears the group between two steps leaves the bit set again.
u32 g_cleared_at = 0;
// Acts as a commit in the middle of a routine: at the first word store to kPrinbImage it clears
// the changed byte. The g_cleared_at guard makes it fire once, so later marks are not wiped again.
void clearing_watch(u32 a, u32, int size, const void*) {
    if (a == kPrinbImage && size == 2 && g_cleared_at == 0) {
        g_cleared_at = a;
        put_bytes(kVdp2ChangedGroups, {0x00});
    }
}

// Writes outnumber words because a word can be changed in several steps: 8 writes over 4 words
// give 17 stores, and 5 writes over 3 words give 11. Even entries must be the mark with the
// routine's own bit, odd ones must fall inside its group.
TEST_F(RegisterDefaults, each_default_routine_marks_once_more_than_it_writes) {
    struct Case {
        SH2Fn fn;
        u32 group, first, words, writes;
    };
    const Case cases[] = {
        {f_0605E2B0, 0x40, kPrisaImage, 4, 8},
        {f_0605E320, 0x20, kPrinaImage, 3, 5},
        {f_0605E372, 0x10, kCcrsaImage, 4, 8},
        {f_0605E404, 0x08, kCcrnaImage, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        g_stores.clear();
        put_bytes(kVdp2ChangedGroups, {0});
        watch(kSpctlImage, 0x41);
        // r15 is the stack pointer, so equality means that each routine pops exactly what it
        // pushed.
        const u32 before = ctx.r[15];
        run(c.fn);
        EXPECT_EQ(ctx.r[15], before);
        ASSERT_EQ(g_stores.size(), 2 * c.writes + 1);
        for (size_t i = 0; i < g_stores.size(); i++) {
            const Store& s = g_stores[i];
            if (i % 2 == 0) {
                EXPECT_EQ(s, (Store{kVdp2ChangedGroups, c.group, 1}));
            } else {
                EXPECT_GE(s.address, c.first);
                EXPECT_LT(s.address, c.first + 2 * c.words);
            }
        }
    }
    // A commit that fell between two steps.
    put_bytes(kVdp2ChangedGroups, {0});
    g_cleared_at = 0;
    // Replaces the logging hook while the window set by the last watch call stays in force, so
    // this must follow the loop; g_stores is not used afterwards.
    g_sh2_watch_report = clearing_watch;
    run(f_0605E320);
    EXPECT_EQ(g_cleared_at, kPrinbImage);
    // The bit is back because the routine marks again after the interrupted write. A single mark
    // at the start would leave 0 here and the remaining changes would not be copied.
    EXPECT_EQ(get8(kVdp2ChangedGroups), 0x20u);
}

} // namespace

// The child-object spawners.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// Scratch addresses passed by pointer: kIndex holds the halfword that f_0604A5C0 steps, and
// kVector the three words that f_0604A7DA copies into the child's +76, +80 and +84.
constexpr u32 kIndex = 0x060F1000, kVector = 0x060F1010;
// Slot 50 lies below the spawn range 256 to 319, so no child can land on its own parent.
const u32 kParent = enemies_test::slot(50);

// Fixture for four spawners that walk lists of handler-led entries ending in a zero handler. It
// sets up a parent with a known position and fills the target slots with old contents, so a test
// can tell fields a spawner wrote from fields it left alone.
class ChildSpawners : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        // This first byte of the parent reappears in a linked child at +0x99.
        put8(kParent, 0x37);
        put32(kParent + 52, 0x00100000);
        // The y word sits at the positive limit: a list offset of 1 gives 0x80000000, which shows
        // that the addition wraps instead of saturating.
        put32(kParent + 56, 0x7FFF0000);
        put32(kParent + 60, 0x00300000);
        fill_old(256, 319);
    }
    // Stack arguments in their order: the first lies on top.
    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 r7, std::vector<u32> args) {
        // Pushing runs from the last argument to the first, which leaves args[0] at the lowest
        // address, where r15 then points.
        for (size_t k = args.size(); k-- > 0;)
            push(ctx, args[k]);
        // Taken after the pushes, so the callee's frame words can be found at fixed distances
        // below it.
        entry_sp = ctx.r[15];
        call_pushed(fn, r4, r5, r6, r7, {});
        // The callee leaves its stack arguments in place. The caller drops them here, four bytes
        // apiece, or r15 would creep down from call to call.
        ctx.r[15] += 4 * u32(args.size());
        return ctx.r[0];
    }
    u32 child(u32 n) const { return enemies_test::slot(n); }
    u32 entry_sp = 0;
};

TEST_F(ChildSpawners, OneEntryAboutARecordStepsTheCallersIndex) {
    struct Case {
        u32 direction, base, next_handler, index;
        u32 heading, index_after;
    };
    // The direction's low byte becomes the heading's high byte, and bit 8 adds the base angle.
    // 0x0180 gives 0x8000 + 0xC000, wrapped to 0x4000. 0xFE40 has bit 8 clear, so 0x4000 stands
    // without the base. A zero handler in the next entry sends the index back to 0, otherwise it
    // steps by one, even from 0x7FFF to 0x8000.
    const Case cases[] = {
        {0x0180, 0xC000, 0x06031000, 3, 0x4000, 4},
        {0xFE40, 0xC000, 0x06031000, 0x7FFF, 0x4000, 0x8000},
        {0x0112, 0x0034, 0, 9, 0x1234, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kList, 0x06030000);
        put_words(kList + 4, {0xFFFF, 0x0001, u16(c.direction), 0x5678});
        put32(kList + 12, c.next_handler);
        put16(kIndex, c.index);
        // r4 points 16 bytes into the parent slot. The upper half of r6 is filled with 0xABCD to
        // show that just the low half counts as the base angle.
        const u32 got =
            call(f_0604A5C0, kParent + 16, kList, 0xABCD0000 | c.base, kIndex, {0x00000100, 0x00000040});
        ASSERT_EQ(got, child(256));
        EXPECT_EQ(handler(got), 0x06030000u);
        // 0xFFFF is a signed offset of -1 in whole units: 0x10 - 1 = 0x0F in the upper half.
        EXPECT_EQ(get32(got + 52), 0x000F0000u);
        EXPECT_EQ(get32(got + 56), 0x80000000u);
        EXPECT_EQ(get32(got + 60), 0x00300000u);
        EXPECT_EQ(get16(got + 94), c.heading) << std::hex << c.direction;
        EXPECT_EQ(get16(got + 112), 0x5678u);
        EXPECT_EQ(get16(kIndex), c.index_after);
        // Fields it does not write keep the old occupant's.
        EXPECT_EQ(get32(got + 8), kOld);
        EXPECT_EQ(get32(got + 76), kOld);
        // Its frame: r7 and the base angle's half below the four saves.
        EXPECT_EQ(get32(entry_sp - 24), kIndex);
        EXPECT_EQ(get16(entry_sp - 20), c.base);
    }
}

TEST_F(ChildSpawners, OneEntryThatCannotSpawnLeavesTheIndex) {
    // A zero handler ends the call before a slot is even requested, hence the empty call log.
    put32(kList, 0);
    put16(kIndex, 5);
    EXPECT_EQ(call(f_0604A5C0, kParent + 16, kList, 0, kIndex, {0x100, 0x40}), 0u);
    EXPECT_EQ(g_calls.size(), 0u);
    put32(kList, 0x06030000);
    // With no slot free the request itself fails. The index is read after both failures, so
    // neither may have touched it.
    only_free(0, 0);
    EXPECT_EQ(call(f_0604A5C0, kParent + 16, kList, 0, kIndex, {0x100, 0x40}), 0u);
    EXPECT_EQ(get16(kIndex), 5u);
}

// Entries here are 12 bytes long. A child gets its parent's address and an offset from it in place
// of a position, and the returned slot is the one made last.
TEST_F(ChildSpawners, LinkedPartsFollowTheirParent) {
    put32(kList, 0x06030000);
    put_words(kList + 4, {2, 0xFFFD, 0x0110, 0x0AAA});
    put32(kList + 12, 0x06030004);
    put_words(kList + 16, {0, 0, 0x0020, 0x0BBB});
    put32(kList + 24, 0);
    // r7's low half goes to +116 and the first three stack words to +118, +120 and +0xA0. The last
    // two give the first slot, 256, and the count 0x40, whose bit 15 goes with the downward
    // search.
    const u32 got = call(f_0604A662, kParent, kList, 0x0000F100, 0x00012345,
                         {0x00006666, 0x00007777, 0x06068B38, 0x00000100, 0x00008040});
    // Searched from the top of the range down.
    EXPECT_EQ(got, child(318));
    for (const auto& [s, x, y, heading, word] :
         {std::tuple{child(319), 0x00020000u, 0xFFFD0000u, 0x0100u, 0x0AAAu},
          std::tuple{child(318), 0u, 0u, 0x2000u, 0x0BBBu}}) {
        EXPECT_EQ(get32(s + 8), kParent);
        EXPECT_EQ(get8(s + 0x99), 0x37u);
        EXPECT_EQ(get32(s + 76), x);
        EXPECT_EQ(get32(s + 80), y);
        EXPECT_EQ(get32(s + 84), 0u);
        EXPECT_EQ(get16(s + 94), heading);
        EXPECT_EQ(get16(s + 112), word);
        EXPECT_EQ(get16(s + 116), 0x2345u);
        EXPECT_EQ(get16(s + 118), 0x6666u);
        EXPECT_EQ(get16(s + 120), 0x7777u);
        EXPECT_EQ(get32(s + 0xA0), 0x06068B38u);
        EXPECT_EQ(get32(s + 52), kOld); // no position of its own
    }
}

// Both spawners read 16-byte entries: handler, three signed offsets, a whole heading and two
// words. f_0604A7DA also takes a vector in r6, which moves the slot range one argument along;
// f_0604A73E zeroes the three vector fields instead.
TEST_F(ChildSpawners, ListsAboutTheParentWithTheSecondVector) {
    struct Form {
        SH2Fn fn;
        bool given;
    };
    for (const Form& f : {Form{f_0604A73E, false}, Form{f_0604A7DA, true}}) {
        SetUp();
        put32(kList, 0x06030000);
        put_words(kList + 4, {1, 2, 0xFFFF, 0x4321, 0x1111, 0x2222});
        put32(kList + 16, 0);
        put32(kVector, 0x11);
        put32(kVector + 4, 0x22);
        put32(kVector + 8, 0x33);
        const u32 got = f.given ? call(f.fn, kParent, kList, kVector, 0x100, {0x40})
                                : call(f.fn, kParent, kList, 0x100, 0x40, {});
        ASSERT_EQ(got, child(256));
        EXPECT_EQ(get32(got + 52), 0x00110000u);
        // 0x7FFF + 2 = 0x8001 in the upper half, wrapped like the z sum 0x30 - 1 = 0x2F is
        // borrowed.
        EXPECT_EQ(get32(got + 56), 0x80010000u);
        EXPECT_EQ(get32(got + 60), 0x002F0000u);
        EXPECT_EQ(get32(got + 76), f.given ? 0x11u : 0u);
        EXPECT_EQ(get32(got + 80), f.given ? 0x22u : 0u);
        EXPECT_EQ(get32(got + 84), f.given ? 0x33u : 0u);
        EXPECT_EQ(get16(got + 94), 0x4321u);
        EXPECT_EQ(get16(got + 112), 0x1111u);
        EXPECT_EQ(get16(got + 114), 0x2222u);
    }
}

TEST_F(ChildSpawners, AFailedRequestEndsTheListAndAnEmptyListGivesR14) {
    for (SH2Fn fn : {f_0604A662, f_0604A73E, f_0604A7DA}) {
        const bool xy = fn == f_0604A662;
        // The entry stride differs, so the same three handlers have to be laid out 12 or 16 bytes
        // apart.
        const u32 size = xy ? 12 : 16;
        SetUp();
        for (u32 k = 0; k < 3; k++)
            put32(kList + size * k, 0x06030000 + k);
        put32(kList + 3 * size, 0);
        // One free slot for three entries: the first succeeds, the second fails and ends the walk.
        only_free(256, 1);
        auto spawn_list = [&]() -> u32 {
            if (fn == f_0604A662) return call(fn, kParent, kList, 0, 0, {0, 0, 0, 0x100, 0x40});
            if (fn == f_0604A73E) return call(fn, kParent, kList, 0x100, 0x40, {});
            return call(fn, kParent, kList, kVector, 0x100, {0x40});
        };
        // The result is 0 even though a child was made, so a caller cannot take 0 to mean that
        // nothing was spawned.
        EXPECT_EQ(spawn_list(), 0u);
        EXPECT_EQ(handler(child(256)), 0x06030000u);
        // With an empty list the result register is never loaded from a request, and the caller
        // sees whatever r14 held on entry.
        put32(kList, 0);
        g_calls.clear();
        EXPECT_EQ(spawn_list(), 0xA5A5000Eu); // r14's mark
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
} // namespace family_test

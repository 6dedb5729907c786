/*
 * Checks the list of request handles and the stop routine, both kept in the file work block. The
 * list is an array bounded by a count: f_060635EC looks up a position, f_06063630 appends, and
 * f_06063664 removes and closes the gap. The stop, f_06063528, works on the two owner words
 * instead and calls through a method table chosen by the handle's kind.
 */
#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

class RequestList : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put32(kFileWork, kWork);
        mark_saved();
    }
    u32 run(SH2Fn fn, std::initializer_list<u32> args) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        return ctx.r[0];
    }
    // Reads as many entries as the count admits, whereas entry() reads a raw slot and can look
    // past the count.
    static std::vector<u32> list() {
        std::vector<u32> out;
        for (u32 i = 0; i < get32(kWork + work::kRequestCount); i++)
            out.push_back(get32(kWork + work::kRequestList + 4 * i));
        return out;
    }
    static u32 entry(u32 i) { return get32(kWork + work::kRequestList + 4 * i); }
};

constexpr u32 kA = 0x06091000, kB = 0x06091100, kC = 0x06091200;

TEST_F(RequestList, adds_keep_each_handle_once_in_asking_order) {
    // The lookup must stop at the count: kB sits in the first slot but is not listed yet, so the
    // answer is -1.
    put32(kWork + work::kRequestList, kB); // a stale entry past the count
    EXPECT_EQ(run(f_060635EC, {kB}), u32(-1));
    for (u32 h : {kA, kA, kB, kA, kC})
        run(f_06063630, {h});
    EXPECT_EQ(list(), (std::vector<u32>{kA, kB, kC}));
    EXPECT_EQ(run(f_060635EC, {kC}), 2u);
    EXPECT_EQ(run(f_060635EC, {0x06091300}), u32(-1));
}

TEST_F(RequestList, removal_moves_the_later_entries_down_and_clears_the_freed_one) {
    struct Case {
        u32 removed;
        std::vector<u32> after;
        u32 entry2;
    };
    // Removing kA from kA, kB, kC moves the others down and zeroes slot 2, now past the count. A
    // handle of 0 or one not in the list must change nothing, so slot 2 keeps kC.
    const Case cases[] = {
        {kA, {kB, kC}, 0},
        {kB, {kA, kC}, 0},
        {kC, {kA, kB}, 0},
        {0, {kA, kB, kC}, kC},
        {0x06091300, {kA, kB, kC}, kC},
    };
    for (const Case& c : cases) {
        // Resetting the count is enough to empty the list; the three adds then overwrite the old
        // slots.
        put32(kWork + work::kRequestCount, 0);
        for (u32 h : {kA, kB, kC})
            run(f_06063630, {h});
        run(f_06063664, {c.removed});
        EXPECT_EQ(list(), c.after) << std::hex << c.removed;
        EXPECT_EQ(entry(2), c.entry2) << std::hex << c.removed;
    }
}

TEST_F(RequestList, the_stop_gives_up_the_sides_the_handle_holds) {
    constexpr u32 kStop0 = 0x060661A8, kStop1 = 0x06007100;
    // Each kind has 16 bytes of methods with the stop at +4, so the one for kind 1 lies at +20.
    put32(kWork + work::kMethods + 4, kStop0);
    put32(kWork + work::kMethods + 16 + 4, kStop1);
    record<kStop0>();
    record<kStop1>();
    record<0x0606562E>();
    const u32 other = kB;
    struct Case {
        const char* what;
        u32 kind, memory_owner, cd_owner, flag;
        std::vector<Call> calls;
        u32 memory_after, cd_after;
        bool cleared;
    };
    // A held memory side is given up first, through a call with -1, and then the CD side through
    // the kind's stop, which gets the address 0x0C into the handle and the flag. An unowned CD
    // side is still stopped for kind 1 but not for kind 0, and one owned by another handle is left
    // alone.
    const Case cases[] = {
        {"holds nothing", 0, other, other, 1, {}, other, other, false},
        {"memory side only", 0, kA, other, 1, {{0x0606562E, kA, u32(-1), 0, 0}}, 0, other, false},
        {"cd side", 0, 0, kA, 0, {{kStop0, kA + 0x0C, 0, 0, 0}}, 0, 0, true},
        {"both sides",
         0,
         kA,
         kA,
         1,
         {{0x0606562E, kA, u32(-1), 0, 0}, {kStop0, kA + 0x0C, 1, 0, 0}},
         0,
         0,
         true},
        {"kind 0, nobody holds it", 0, 0, 0, 1, {}, 0, 0, false},
        {"kind 1, nobody holds it", 1, 0, 0, 1, {{kStop1, kA + 0x0C, 1, 0, 0}}, 0, 0, true},
        {"kind 1, another holds it", 1, 0, other, 1, {}, 0, other, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kA + 0x28, c.kind);
        // Non-zero values show whether the stop cleared these fields, which must happen just when
        // the CD side was stopped.
        put32(kA + handle::kCdState, 4);
        put32(kA + handle::kCdProgress, 9);
        put32(kWork + work::kMemorySideOwner, c.memory_owner);
        put32(kWork + work::kCdSideOwner, c.cd_owner);
        run(f_06063528, {kA, c.flag});
        std::vector<Call> calls = g_calls;
        // r6 and pr are not part of the expectation, so they are blanked in a copy of the log.
        for (Call& k : calls)
            k.r6 = k.pr = 0;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(get32(kWork + work::kMemorySideOwner), c.memory_after) << c.what;
        EXPECT_EQ(get32(kWork + work::kCdSideOwner), c.cd_after) << c.what;
        EXPECT_EQ(get32(kA + handle::kCdState), c.cleared ? 0u : 4u) << c.what;
        EXPECT_EQ(get32(kA + handle::kCdProgress), c.cleared ? 0u : 9u) << c.what;
    }
}

} // namespace
} // namespace syslib_test

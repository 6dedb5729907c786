// The palette cycle table: registration, emptying, and the object that
// sends each script's due frame to its target colours.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kCountKind = 0x06013978, kQueue = 0x06011714;
constexpr u32 kScripts = 0x060F0000; // script n at kScripts + 0x100 n
constexpr u32 kList = 0x060F1000;
constexpr u32 kSlot = 0x0607C000;

u32 script(u32 n) {
    return kScripts + 0x100 * n;
}
u32 entry(u32 n) {
    return kPaletteCycleTable + 8 * n;
}

class PaletteCycle : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kCountKind, answering<kCountKind>);
        stand_in(kQueue, logging<kQueue>);
    }
    // Script n: its bytes, frames (data at 0x060F2000 + 0x10 f), targets.
    void make(u32 n, u8 initial, u8 hold, u8 frames, u8 length, std::initializer_list<u16> targets) {
        const u32 s = script(n);
        put8(s, initial);
        put8(s + 1, hold);
        put8(s + 2, frames);
        put8(s + 3, length);
        put32(s + 4, s + 0x80);
        for (u32 f = 0; f < 8; f++)
            put32(s + 0x80 + 4 * f, 0x060F2000 + 0x10 * f);
        put16(s + 8, u16(targets.size()));
        put_words(s + 10, targets);
    }
    u32 call(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
    // One running pass; the sources of the transfers it queued.
    std::vector<u32> pass() {
        g_calls.clear();
        put8(kSlot + slot::kPhase, 1);
        call(f_06032AC4, kSlot);
        std::vector<u32> sent;
        for (const Call& c : calls_of(kQueue))
            sent.push_back(c.r4);
        return sent;
    }
};

TEST_F(PaletteCycle, RegistrationFindsOrAdds) {
    for (u32 n = 0; n < 9; n++)
        make(n, u8(n + 1), 0, 1, 2, {});
    EXPECT_EQ(call(f_06032BCC, script(0)), entry(0));
    put8(entry(0) + 4, 0x33);
    put8(entry(0) + 5, 0x44);
    EXPECT_EQ(call(f_06032BCC, script(0)), 0u); // twice: kept as it was
    EXPECT_EQ(get8(entry(0) + 4), 0x33u);
    EXPECT_EQ(get8(entry(0) + 5), 0x44u);
    EXPECT_EQ(call(f_06032BCC, 0), 0u); // the address 0 matches a free entry
    for (u32 n = 1; n < 8; n++) {
        EXPECT_EQ(call(f_06032BCC, script(n)), entry(n));
        EXPECT_EQ(get8(entry(n) + 4), n + 1);
        EXPECT_EQ(get8(entry(n) + 5), 0u);
    }
    EXPECT_EQ(call(f_06032BCC, script(8)), 0u); // full
    EXPECT_EQ(call(f_06032BCC, 0), 0u);
    // Emptying clears address, countdown and frame, leaving bytes +6, +7.
    put16(entry(7) + 6, 0xBEEF);
    EXPECT_EQ(call(f_06032B88, 0), 0u);
    for (u32 n = 0; n < 8; n++) {
        EXPECT_EQ(get32(entry(n)), 0u);
        EXPECT_EQ(get16(entry(n) + 4), 0u);
    }
    EXPECT_EQ(get16(entry(7) + 6), 0xBEEFu);
}

TEST_F(PaletteCycle, ListStopsAtTheFirstRefusal) {
    for (u32 n = 0; n < 3; n++)
        make(n, 0, 0, 1, 2, {});
    put32(kList, script(0));
    put32(kList + 4, script(1));
    put32(kList + 8, script(0));
    put32(kList + 12, script(2));
    put32(kList + 16, 0);
    EXPECT_EQ(call(f_06032BAE, kList), 0u);
    EXPECT_EQ(get32(entry(0)), script(0));
    EXPECT_EQ(get32(entry(1)), script(1));
    EXPECT_EQ(get32(entry(2)), 0u);
}

TEST_F(PaletteCycle, ObjectSetUpAndCadence) {
    // A second object frees itself and leaves the table alone.
    make(0, 2, 0, 3, 0x20, {0x10, 0x7F, 0x00});
    call(f_06032BCC, script(0));
    put8(kSlot, 1);
    g_answers = {1};
    call(f_06032AC4, kSlot);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 0u);
    EXPECT_EQ(get32(entry(0)), script(0));
    EXPECT_EQ(calls_of(kCountKind)[0].r4, 16u);
    // The first one empties it and runs; nothing is sent on the set-up run.
    put8(kSlot, 1);
    g_calls.clear();
    call(f_06032AC4, kSlot);
    EXPECT_EQ(get8(kSlot), 16u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(get32(entry(0)), 0u);
    EXPECT_TRUE(calls_of(kQueue).empty());
    // Countdown 2, hold 0, three frames: frame 0 on the third run, then one a run.
    call(f_06032BCC, script(0));
    std::vector<std::vector<u32>> runs;
    for (int i = 0; i < 6; i++)
        runs.push_back(pass());
    const u32 f0 = 0x060F2000, f1 = 0x060F2010, f2 = 0x060F2020;
    EXPECT_EQ(runs, (std::vector<std::vector<u32>>{{}, {}, {f0, f0, f0}, {f1, f1, f1}, {f2, f2, f2}, {f0, f0, f0}}));
    // Each send goes to the targets in order, with the script's length.
    pass();
    const std::vector<Call> q = calls_of(kQueue);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].r5, 0x25F00020u);
    EXPECT_EQ(q[1].r5, 0x25F000FEu);
    EXPECT_EQ(q[2].r5, 0x25F00000u);
    EXPECT_EQ(q[0].r6, 0x20u);
    // A phase past 1 does nothing.
    put8(kSlot + slot::kPhase, 2);
    g_calls.clear();
    call(f_06032AC4, kSlot);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PaletteCycle, HoldFrameCountsAndNoTargets) {
    struct Case {
        u8 hold, frames;
        u16 targets;
        std::vector<u32> frames_sent; // frame index after each of 8 runs
        size_t queued;
    };
    const Case cases[] = {
        {3, 3, 1, {1, 1, 1, 1, 2, 2, 2, 2}, 2},
        {0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {0, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {0, 2, 0, {1, 0, 1, 0, 1, 0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.targets)
            make(0, 0, c.hold, c.frames, 4, {5});
        else
            make(0, 0, c.hold, c.frames, 4, {});
        call(f_06032BCC, script(0));
        std::vector<u32> seen;
        size_t queued = 0;
        for (int i = 0; i < 8; i++) {
            queued += pass().size();
            seen.push_back(get8(entry(0) + 5));
        }
        EXPECT_EQ(seen, c.frames_sent) << int(c.hold) << " " << int(c.frames);
        EXPECT_EQ(queued, c.queued);
    }
}

} // namespace
} // namespace enemies_test

// The stage 5 boss's shared routines: pair setters and counters, the pair A
// target setters, the track class lookup and stepper, poses and spawn
// descriptors, attached pieces, drawing defaults and the body's pickers.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;
using namespace p_arcade_5;

// The three tables lie back to back: pair A is two entries of 4 bytes, pair B two of 2 and pair C
// two of 3, so 0x1364 is 0x135C + 8 and 0x1368 is 0x1364 + 4. A store with the wrong stride would
// land in a neighbouring pair.
constexpr u32 kPairA = 0x060F135C, kPairB = 0x060F1364, kPairC = 0x060F1368;
constexpr u32 kSlot = slot_at(240);
constexpr u32 kRecord = 0x060B799C + 96 * 20;

class BossHelpers : public ObjectTest {
  protected:
    // Runs one routine and gives back its r0. Only r4 to r6 are loaded here, so any other
    // register, and macl, keeps what the test put there. g_calls is emptied first, so afterwards
    // it holds the calls of this run alone.
    u32 call(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
    static std::vector<u32> bytes(u32 a, u32 n) {
        std::vector<u32> v;
        for (u32 i = 0; i < n; i++)
            v.push_back(get8(a + i));
        return v;
    }
};

TEST_F(BossHelpers, pair_setters_write_live_entries_and_counters_count_gone_ones) {
    struct Case {
        SH2Fn fn;
        u32 table, size, at;
    } setters[] = {{f_060E4A26, kPairC, 3, 1}, {f_060E4A60, kPairC, 3, 2}, {f_060E4A86, kPairB, 2, 1},
                   {f_060E4AAC, kPairA, 4, 1}, {f_060E4AD2, kPairA, 4, 3}};
    // A state byte with its top bit set means gone: entries at 0, 5 and 0x7F take the value, those
    // at 0x80, 0xC0 and 0xFF are passed over. w0 and w1 say which entry should be written, gone
    // what the counters should return.
    struct States {
        u8 s0, s1;
        bool w0, w1;
        u32 gone;
    } states[] = {{0, 0x7F, true, true, 0}, {0x80, 5, false, true, 1}, {0xFF, 0xC0, false, false, 2}};
    for (const Case& c : setters)
        for (const States& st : states) {
            SetUp();
            // The fill covers the 18 bytes of the three pairs and 4 more behind them, so a store
            // outside the intended bytes shows up in the comparison below.
            for (u32 i = 0; i < 0x16; i++)
                put8(kPairA + i, 0x33);
            put8(c.table, st.s0);
            put8(c.table + c.size, st.s1);
            // The argument is wider than a byte on purpose: just its low part, 0x7F, may reach the
            // tables.
            call(c.fn, 0x17F);
            // Holds the bytes read back after the call; the figure each must match is worked out
            // as want in the next loop.
            std::vector<u32> expected;
            for (u32 i = 0; i < 0x16; i++)
                expected.push_back(get8(kPairA + i));
            for (u32 i = 0; i < 0x16; i++) {
                const u32 a = kPairA + i;
                u32 want = a == c.table ? st.s0 : a == c.table + c.size ? st.s1 : 0x33;
                if ((a == c.table + c.at && st.w0) || (a == c.table + c.size + c.at && st.w1)) want = 0x7F;
                EXPECT_EQ(expected[i], want) << std::hex << a;
            }
            TearDown();
        }
    struct Counter {
        SH2Fn fn;
        u32 table, size;
    } counters[] = {{f_060E4AF8, kPairC, 3}, {f_060E4B18, kPairB, 2}, {f_060E4B38, kPairA, 4}};
    for (const Counter& c : counters)
        for (const States& st : states) {
            SetUp();
            put8(c.table, st.s0);
            put8(c.table + c.size, st.s1);
            EXPECT_EQ(call(c.fn), st.gone);
            TearDown();
        }
}

TEST_F(BossHelpers, pair_a_targets_from_a_value_or_an_angle) {
    put_bytes(kPairA, {9, 9, 9, 9, 9, 9, 9, 9});
    // The full argument comes back in r0, while byte 1 of both entries gets its low 8 bits, 0xFF,
    // and the other bytes stay 9.
    EXPECT_EQ(call(f_060E4340, 0x1FF), 0x1FFu);
    EXPECT_EQ(bytes(kPairA, 8), (std::vector<u32>{9, 0xFF, 9, 9, 9, 0xFF, 9, 9}));
    // The figures fit 32 steps of 2048, rounded to the nearest: s = (angle + 1024) / 2048 on the
    // low 16 bits, wrapping at 32. The first target is s + 1 and the second 33 - s, except that s
    // = 0 gives 0. For 0x4000, s is 8, hence 9 and 25; 0xFC00 wraps to s = 0, while 0xFBFF is
    // still s = 31.
    struct Case {
        u32 angle, first, second;
    } cases[] = {{0, 1, 0},         {1023, 1, 0},       {1024, 2, 32},     {0xFC00, 1, 0},   {0xFBFF, 32, 2},
                 {0x4000, 9, 25},   {0xC000, 25, 9},    {0x8000, 17, 17},  {0x7FFF, 17, 17}, {0x10005, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(call(f_060E4350, c.angle), c.second);
        EXPECT_EQ(bytes(kPairA, 8), (std::vector<u32>{9, c.first, 9, 9, 9, c.second, 9, 9}));
    }
}

TEST_F(BossHelpers, track_class_by_position_clamped_at_35) {
    for (u32 i = 0; i < 36; i++)
        put32(0x060EDA64 + 4 * i, 100 + i);
    struct Case {
        // The position is read as an unsigned 16-bit number: 0xFFFF is clamped to the last entry
        // instead of acting as -1, and 0x10003 loses its upper half and reads entry 3.
        u32 r4, entry;
    } cases[] = {{0, 0}, {34, 34}, {35, 35}, {36, 35}, {1000, 35}, {0xFFFF, 35}, {0x10003, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        EXPECT_EQ(call(f_060E4192, c.r4), 100 + c.entry);
        // The routine copies all 36 longs to its stack, 144 bytes, so entry 0 (100) lands at
        // kStack - 144 and entry 35 (135) at kStack - 4. These leftovers are checked along with
        // the result.
        EXPECT_EQ(get32(kStack - 144), 100u) << "the copy right below the caller's stack";
        EXPECT_EQ(get32(kStack - 4), 135u);
    }
}

TEST_F(BossHelpers, track_stepper_actions) {
    // Classes: every position its own class 0, so the matrix cell is byte 0
    // (class of target 0 too); the action index there picks the table entry.
    struct Case {
        // A result of 0 means the position stayed put, which need not mean it is on target: entry
        // 28 at position 8 returns 0 with target 30. Entry 30 heads for the target, 12 to 13 for
        // 20. Entry 64 links the positions above 31 to the rest, 35 to 24 and 32 to 8. 0xFFFF in
        // the after column is -1, one step below 0.
        u32 entry_value, cur, tgt, after, result;
    } cases[] = {
        {24, 24, 0, 23, 0xFFFFFFFF}, {24, 3, 0, 4, 0xFFFFFFFF},  {28, 8, 30, 8, 0},          {28, 9, 0, 8, 0xFFFFFFFF},
        {30, 12, 12, 12, 0},         {30, 12, 20, 13, 0xFFFFFFFF}, {64, 35, 0, 24, 0xFFFFFFFF}, {64, 34, 0, 35, 0xFFFFFFFF},
        {64, 33, 0, 32, 0xFFFFFFFF}, {64, 32, 0, 8, 0xFFFFFFFF},  {90, 33, 0, 32, 0xFFFFFFFF}, {100, 35, 0, 24, 0xFFFFFFFF},
        {110, 3, 0, 35, 0xFFFFFFFF}, {114, 3, 0, 32, 0xFFFFFFFF}, {118, 31, 0, 0, 0xFFFFFFFF}, {130, 5, 0, 31, 0xFFFFFFFF},
        {134, 0, 0, 0xFFFF, 0xFFFFFFFF}, {134, 28, 0, 29, 0xFFFFFFFF}, {134, 22, 0, 23, 0xFFFFFFFF},
        {150, 0, 0, 0xFFFF, 0xFFFFFFFF}, {150, 31, 0, 32, 0xFFFFFFFF}, {150, 9, 0, 8, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry_value);
        SCOPED_TRACE(c.cur);
        SetUp();
        put8(0x060EDAF4, 5); // action index 5 in cell (0, 0)
        // The table holds 16-bit entries, so action 5 is found 10 bytes in.
        put16(0x060E427C + 10, c.entry_value);
        put16(kSlot + 116, c.cur);
        put16(kSlot + 118, c.tgt);
        // A timer of 0 lets the action run on this very call and is then reloaded from the period
        // at +128, which is why +126 reads 3 afterwards.
        put16(kSlot + 126, 0);
        put16(kSlot + 128, 3);
        EXPECT_EQ(call(f_060E41F0, kSlot), c.result);
        EXPECT_EQ(get16(kSlot + 116), c.after);
        EXPECT_EQ(get16(kSlot + 120), 5u);
        EXPECT_EQ(get16(kSlot + 126), 3u);
        TearDown();
    }
}

TEST_F(BossHelpers, track_stepper_timer_cells_and_refused_actions) {
    // Period 3: one action in four calls.
    put8(0x060EDAF4, 0);
    put16(0x060E427C, 118);
    put16(kSlot + 128, 3);
    // A timer of -1 also acts at once. The reload to 3 then costs three waiting calls, each
    // answering 265, before the timer is down to 0 and the next action runs.
    put16(kSlot + 126, 0xFFFF);
    std::vector<u32> results;
    for (int i = 0; i < 8; i++)
        results.push_back(call(f_060E41F0, kSlot));
    EXPECT_EQ(results, (std::vector<u32>{0xFFFFFFFF, 265, 265, 265, 0xFFFFFFFF, 265, 265, 265}));
    // Two of the eight calls acted, and entry 118 moves up one position each time, so 0 has become
    // 2.
    EXPECT_EQ(get16(kSlot + 116), 2u);

    // The cell from both classes; a refused index stays in +120.
    for (u32 i = 0; i < 36; i++)
        put32(0x060EDA64 + 4 * i, i / 4);
    // Dividing by 4 makes nine classes of the 36 positions, so the matrix is 9 bytes wide.
    // Position 9 gives row 2 and target 21 gives column 5, byte 23.
    put8(0x060EDAF4 + 9 * 2 + 5, 0xF4); // row 2 (positions 8-11), column 5 (20-23)
    put16(kSlot + 126, 0);
    put16(kSlot + 116, 9);
    put16(kSlot + 118, 21);
    // A refused action still answers 0xFFFFFFFF, so that result alone does not prove a move. The
    // byte 0xF4 is sign-extended on its way to +120, giving 0xFFF4.
    EXPECT_EQ(call(f_060E41F0, kSlot), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kSlot + 120), 0xFFF4u);
    EXPECT_EQ(get16(kSlot + 116), 9u);
}

TEST_F(BossHelpers, poses_descriptors_and_piece_offsets) {
    put16(kSlot + 116, 35);
    // Poses take 10 bytes, two to a position, so 35 * 20 + 10 = 710. The table for r5 = 2 starts
    // 720 bytes after the one for 0, just past its 36 positions.
    EXPECT_EQ(call(f_060E43EA, kSlot, 0, 1), 0x060EC354u + 710);
    EXPECT_EQ(call(f_060E43EA, kSlot, 2, 0), 0x060EC624u + 700);
    put16(kSlot + 116, 0xFFFF);
    // The position is signed here and not clamped: -1 reads 20 bytes before the table. The stepper
    // can leave 0xFFFF in +116, so this case can occur.
    EXPECT_EQ(call(f_060E43EA, kSlot, 0, 0), 0x060EC354u - 20);

    constexpr u32 kRotate = 0x06013B36;
    record<kRotate>();
    const u32 pose = 0x060F7000, d = 0x060F7100;
    // The first pose word, 7, must not appear in the descriptor. The next three are copied as they
    // are, and the last is changed on the way, from 0xFF80 to 0xFFFF.
    put_words(pose, {7, 0x0010, 0xFFF0, 0x0005, 0xFF80});
    put_words(d, {0xAAAA, 0xBBBB, 1, 2, 3, 4, 0xCCCC, 0xDDDD});
    put16(kSlot + 94, 0x8123);
    call(f_060E4420, kSlot, d, pose);
    EXPECT_EQ(get16(d + 4), 0x10u);
    EXPECT_EQ(get16(d + 6), 0xFFF0u);
    EXPECT_EQ(get16(d + 8), 5u);
    EXPECT_EQ(get16(d + 10), 0xFFFFu);
    EXPECT_EQ(get32(d), 0xAAAABBBBu);
    EXPECT_EQ(get32(d + 12), 0xCCCCDDDDu);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, d + 4);
    // The angle at +94 is passed sign-extended, so 0x8123 arrives with its upper half set.
    EXPECT_EQ(g_calls[0].r5, 0xFFFF8123u);
    EXPECT_EQ(g_calls[0].pr, kReturn) << "the turn is the tail call";

    // The words are signed and become 16.16 numbers, x and y scaled by 1.5 and z by 1. An x of 1
    // gives 0x00018000 and -1 gives 0xFFFE8000, while a z of 300 is plain 0x012C0000.
    struct Words {
        u16 x, y, z;
        u32 lx, ly, lz;
    } words[] = {{1, 2, 0, 0x00018000, 0x00030000, 0}, {0xFFFF, 0, 0xFFFF, 0xFFFE8000, 0, 0xFFFF0000},
                 {0, 0, 300, 0, 0, 0x012C0000}};
    for (const Words& w : words) {
        put_words(0x060F7200, {w.x, w.y, w.z});
        // The result points just past the three words read, so a caller can go on to the next set
        // from there.
        EXPECT_EQ(call(f_060E438A, kRecord, 0x060F7200), 0x060F7206u);
        EXPECT_EQ(get32(kRecord + 60), w.lx);
        EXPECT_EQ(get32(kRecord + 64), w.ly);
        EXPECT_EQ(get32(kRecord + 68), w.lz);
    }
}

TEST_F(BossHelpers, attached_piece_loops_its_row_and_turns_with_its_carrier) {
    constexpr u32 kAppend = 0x0600EE28;
    record<kAppend>();
    // Field +72 picks a row of four words, and the low two bits of the counter at +2 pick the
    // pattern in it. Starting at 254 reads words 2, 3, 0 and 1 and takes the byte counter through
    // its wrap.
    put_words(0x060EC21C + 8 * 3, {11, 12, 0, 14});
    put16(kRecord + 72, 3);
    put8(kRecord + 2, 254);
    put32(kRecord + 60, 0x00100000);
    put32(kRecord + 64, 0x00000000);
    put32(kRecord + 68, 0x00020000);
    put16(kRecord + 78, 0x0100);
    put32(kSlot + 52, 0x01000000);
    put32(kSlot + 56, 0x02000000);
    put32(kSlot + 60, 0x03000000);
    put16(kSlot + 32, 0x4567);
    put16(kSlot + 94, 0x40FF); // direction 0x40
    // Both tables are indexed by the high byte of the angle, 0x40, in 2-byte steps, so the low
    // byte 0xFF has no effect on the position. 0x0100 stands for 1.0: all of the x offset goes to
    // y and none stays on x.
    put16(0x0604C550 + 0x80, 0x0100);
    put16(0x0604C5D0 + 0x80, 0x0000);
    ctx.macl = 0x1234;
    std::vector<u32> patterns;
    for (int i = 0; i < 4; i++) {
        call(f_060E40EA, kSlot, kRecord);
        patterns.push_back(get16(kRecord + 4));
    }
    EXPECT_EQ(patterns, (std::vector<u32>{0, 14, 11, 12})) << "counter 254, 255, 0, 1";
    EXPECT_EQ(get32(kRecord + 36), 0x01000000u);
    EXPECT_EQ(get32(kRecord + 40), 0x02100000u) << "x offset turned a quarter onto y";
    EXPECT_EQ(get32(kRecord + 44), 0x03020000u);
    EXPECT_EQ(get16(kRecord + 16), 0x4567u);
    // The angle gains the carrier's +94 on each call and wraps at 16 bits: 0x0100 + 4 * 0x40FF is
    // 0x104FC, kept as 0x04FC.
    EXPECT_EQ(get16(kRecord + 78), u32(0x0100 + 4 * 0x40FF) & 0xFFFF);
    EXPECT_EQ(ctx.macl, 0x1234u);
    EXPECT_EQ(g_calls.back().r4, kRecord);
}

TEST_F(BossHelpers, drawing_defaults_and_the_r5_form_with_its_second_store) {
    std::vector<u32> stores;
    // The watch report is a plain function pointer, so its lambda cannot capture the local vector
    // and reaches it through this static pointer.
    static std::vector<u32>* seen = &stores;
    seen->clear();
    sh2_set_watch(kRecord + 82, 2);
    g_sh2_watch_report = [](u32, u32 v, int, const void*) { seen->push_back(v & 0xFFFF); };
    put16(kRecord + 78, 0x7777);
    call(f_060E40CE, 0xDEAD, kRecord);
    EXPECT_EQ(get32(kRecord + 92), 0x060EE404u);
    EXPECT_EQ(get16(kRecord + 86), 0x4200u);
    EXPECT_EQ(get16(kRecord + 8), 0x4200u);
    EXPECT_EQ(get16(kRecord + 6), 0x0080u);
    EXPECT_EQ(get16(kRecord + 78), 0u);
    // The record comes in r5 and is moved to r4, replacing 0xDEAD, and r5 ends as 0. The two equal
    // stores to +82 cannot be told apart in memory, so the watch counts them.
    EXPECT_EQ(ctx.r[4], kRecord);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(stores, (std::vector<u32>{0x180, 0x180}));
}

TEST_F(BossHelpers, drawing_defaults_keep_or_clear_the_angle_and_leave_their_registers) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        put16(kRecord + 78, 0x7777);
        put16(kRecord + 4, 0x0042);
        put32(kRecord + 52, 0x1234);
        ctx.r[2] = 0x22;
        ctx.r[5] = 0x55;
        call(clear ? f_060E08F6 : f_060E08D2, kRecord, 0x55);
        EXPECT_EQ(get16(kRecord + 78), clear ? 0u : 0x7777u);
        EXPECT_EQ(get16(kRecord + 4), 0x42u);
        EXPECT_EQ(get32(kRecord + 52), 0u);
        EXPECT_EQ(get16(kRecord + 82), 0x180u);
        // The registers left behind are checked as results too: r0 ends as a field offset, 78 when
        // the angle is cleared and 82 when it is kept, and r5 survives only in the keeping form.
        EXPECT_EQ(ctx.r[0], clear ? 78u : 82u);
        EXPECT_EQ(ctx.r[1], kRecord + 86);
        EXPECT_EQ(ctx.r[3], 0x180u);
        EXPECT_EQ(ctx.r[5], clear ? 0u : 0x55u);
    }
}

TEST_F(BossHelpers, swing_target_by_the_counter_parity) {
    // With 0x35 here the routine reads the 2-byte entry 3, at +6. That swing of 0x0300 is added to
    // +118 for an odd counter at +114 and subtracted for an even one: 0xFF00 becomes 0x0200 or
    // 0xFC00.
    put32(0x0608DBA4, 0x35);
    put16(0x060EBE88 + 6, 0x0300);
    put16(kSlot + 118, 0xFF00);
    put16(kSlot + 114, 3);
    call(f_060E1334, kSlot);
    EXPECT_EQ(get16(kSlot + 130), 0x0200u) << "odd: plus, wrapping";
    put16(kSlot + 114, 4);
    call(f_060E1334, kSlot);
    EXPECT_EQ(get16(kSlot + 130), 0xFC00u);
    EXPECT_EQ(ctx.r[0], 130u);
}

TEST_F(BossHelpers, dash_target_far_enough_or_the_fourth_try) {
    constexpr u32 kScaled = 0x06027BEC, kDistance = 0x060044DE;
    record<kScaled>();
    g_answers[kScaled] = 0x000100C0; // junk above the low half: 192
    // The limit is strict: 101 is accepted at once, while 100 is refused until the fourth try,
    // whose target stands whatever its distance. Each try takes two draws, hence 2 or 8.
    for (u32 far : {101u, 100u}) {
        SCOPED_TRACE(far);
        SetUp();
        record<kScaled, kDistance>();
        g_answers[kScaled] = 0x000100C0;
        g_answers[kDistance] = far;
        put32(kSlot + 84, 0x12345678);
        g_randoms = {0x00, 0x7F, 0x01, 0x00, 0x02, 0x00, 0xFF, 0x10};
        EXPECT_EQ(call(f_060E4B64, kSlot), far);
        size_t draws = 0;
        for (const Call& c : g_calls)
            draws += c.at == kRandom;
        EXPECT_EQ(draws, far > 100 ? 2u : 8u);
        EXPECT_EQ(get32(kSlot + 84), 0u);
        // In whole units x is the first draw minus 128 and y the second minus 192, the low half of
        // the scaled answer. The first try gives 0 - 128 = -128 and 127 - 192 = -65, the fourth
        // 255 - 128 = 127 and 16 - 192 = -176.
        EXPECT_EQ(get32(kSlot + 76), far > 100 ? 0xFF800000u : 0x007F0000u);
        EXPECT_EQ(get32(kSlot + 80), far > 100 ? 0xFFBF0000u : 0xFF500000u);
        for (const Call& c : g_calls)
            if (c.at == kDistance) {
                EXPECT_EQ(c.r4, kSlot + 76);
                EXPECT_EQ(c.r5, kSlot + 52);
            }
        TearDown();
    }
}

TEST_F(BossHelpers, wander_target_by_frame_parity) {
    constexpr u32 kNearest = 0x06027FE6;
    record<kNearest>();
    put16(kSlot + 126, 0xFFFF);
    put16(kSlot + 90, 0x0300);
    // With +126 at 0xFFFF the nearest-player call comes first and five draws follow. The bases
    // show in the results: 0x3F + 90 = 153, 0x7F0 + 0x400 = 0xBF0 and 0x1F0 + 0x180 = 0x370.
    g_randoms = {0x3F, 0x3F, 0x7F0, 0x7F0, 0x1F0};
    EXPECT_EQ(call(f_060E4C1E, kSlot), 0x370u);
    EXPECT_EQ(get16(kSlot + 90), 0x0300u) << "the player's x as the call left it";
    EXPECT_EQ(get16(kSlot + 92), u32(-127) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + 124), 153u);
    EXPECT_EQ(get32(kSlot + 76), 0xBF0u);
    EXPECT_EQ(get32(kSlot + 80), 0xBF0u);
    EXPECT_EQ(get16(kSlot + 88), 0x370u);
    EXPECT_EQ(g_calls[0].at, kNearest);

    // With 2 in +126 there is no nearest-player call and +90 is drawn as well, making six draws.
    // Zero draws leave the bare bases, such as 90 and 0x180.
    put16(kSlot + 126, 2);
    g_randoms = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(call(f_060E4C1E, kSlot), 0x180u);
    EXPECT_EQ(get16(kSlot + 90), u32(-128) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + 92), u32(-48) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + 124), 90u);
    EXPECT_EQ(g_calls.size(), 6u);
}

TEST_F(BossHelpers, turn_reversal_sends_pair_a_to_opposite_ends) {
    // The low half of r5 is tested as a signed number: above 0 gives 1 and 17, while 0 and
    // negative values such as 0x8000 give 17 and 1. 0x10000 counts as 0.
    struct Case {
        u32 r5, first, second;
    } cases[] = {{0, 17, 1}, {0x10000, 17, 1}, {0x8000, 17, 1}, {1, 1, 17}, {0xF800, 17, 1}, {0x0800, 1, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r5);
        // The first entry is marked gone with 0xFF and still gets its target, unlike with the pair
        // setters that skip gone entries.
        put_bytes(kPairA, {0xFF, 0, 2, 3, 0, 0, 2, 3});
        g_randoms = {0xFF};
        EXPECT_EQ(call(f_060E4CCC, kSlot, c.r5), c.second);
        EXPECT_EQ(get16(kSlot + 118), c.r5 & 0xFFFF);
        EXPECT_EQ(get16(kSlot + 122), 247u);
        EXPECT_EQ(bytes(kPairA, 8), (std::vector<u32>{0xFF, c.first, 2, 3, 0, c.second, 2, 3}));
    }
}

} // namespace

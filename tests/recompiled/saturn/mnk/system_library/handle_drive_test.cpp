#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kGameRoutine = 0x06007000;

class CallerTransfer : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        h = handle_at(1);
    }
    u32 h = 0;
};

TEST_F(CallerTransfer, the_switch_hands_the_handle_to_the_routine_and_returns_the_previous_mode) {
    for (u32 previous : {3u, 0u, 4u}) {
        g_recorded.clear();
        // These fields are seeded with values other than those expected afterwards, so each pass
        // proves the resets anew instead of seeing what the previous pass left.
        put32(h + 0x6C, 0x06050000);
        put32(h + 0x70, 0x400);
        put32(h + 0x74, 0x80);
        put32(h + 0x98, 0x930);
        put32(h + 0xA4, previous);
        EXPECT_EQ(run(f_060631CE, {h, kGameRoutine}), previous);
        // The handle itself becomes the routine's argument at 0x90, beside the routine at 0x94.
        // The mode ends as 4 whatever it was before, including when it was already 4.
        const u32 expected[][2] = {{0x6C, 0}, {0x70, 0xFFFFF}, {0x74, 0},           {0x98, 0x800},
                                   {0xA4, 4}, {0x90, h},       {0x94, kGameRoutine}};
        for (auto [field, value] : expected)
            EXPECT_EQ(get32(h + field), value) << std::hex << field;
        EXPECT_TRUE(g_recorded.empty()); // no report on success
    }
    EXPECT_EQ(run(f_060631CE, {0, kGameRoutine}), u32(-11));
    EXPECT_EQ(g_recorded, std::vector<u32>{u32(-11)});
}

// The handle points at a block whose first longword is the source, which is returned, and whose
// second is the kind, stored through the second argument. The routine at 0x06066AA0 is called on
// the block only while the longword at handle + 0x28 is 0; with 1 there the block is read as it
// stands.
TEST_F(CallerTransfer, the_block_query_gives_the_source_and_its_kind) {
    constexpr u32 kBlock = 0x06050400, kKind = 0x06050500;
    record<0x06066AA0>();
    put32(h + 0x78, kBlock);
    put32(kBlock, 0x25818000);
    put32(kBlock + 4, 1);
    struct Case {
        u32 side_kind;
        size_t prepared;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        g_calls.clear();
        put32(h + 0x28, c.side_kind);
        put32(kKind, 0xEEEEEEEE);
        EXPECT_EQ(run(f_0606321C, {h, kKind}), 0x25818000u);
        EXPECT_EQ(get32(kKind), 1u);
        ASSERT_EQ(g_calls.size(), c.prepared);
        if (c.prepared) {
            EXPECT_EQ(g_calls[0].r4, kBlock);
            EXPECT_EQ(g_calls[0].r5, h + 0x28);
        }
    }
    // With no handle the answer is 0 and the caller's kind word keeps its filler, so a caller has
    // to test the result before using the kind.
    put32(kKind, 0xEEEEEEEE);
    EXPECT_EQ(run(f_0606321C, {0, kKind}), 0u);
    EXPECT_EQ(get32(kKind), 0xEEEEEEEEu);
    EXPECT_EQ(last_error(), u32(-11));
    EXPECT_EQ(run(f_060633B8, {}), 0u);
}

// The position answered by the first call, 7 here, must arrive as the second argument of the seek,
// with handle + 0x0C as the first. The handle becomes owner of the CD side only if the seek
// answers 0; after -20 or -23 the other handle keeps it.
TEST_F(CallerTransfer, positioning_seeks_to_the_handles_position_and_takes_the_cd_side) {
    stand_in(0x060628FA, [](SH2Context& x) {
        g_calls.push_back({0x060628FA, x.r[4], 0, 0, 0});
        x.r[0] = 7;
        rts(x);
    });
    static u32 seek_answer = 0;
    stand_in(0x060662A4, [](SH2Context& x) {
        g_calls.push_back({0x060662A4, x.r[4], x.r[5], 0, 0});
        x.r[0] = seek_answer;
        rts(x);
    });
    struct Case {
        u32 handle, side_kind, answer;
        size_t calls;
        u32 owner, recorded;
    };
    const u32 other = handle_at(2);
    // A handle with 1 at 0x28 succeeds without touching the drive or the owner. A null handle also
    // makes no calls but records -11.
    const Case cases[] = {
        {h, 0, 0, 2, h, 0},     {h, 0, u32(-20), 2, other, u32(-20)}, {h, 0, u32(-23), 2, other, u32(-23)},
        {h, 1, 0, 0, other, 0}, {0, 0, 0, 0, other, u32(-11)},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        put32(kWork + work::kCdSideOwner, other);
        put32(h + 0x28, c.side_kind);
        seek_answer = c.answer;
        EXPECT_EQ(run(f_0606325E, {c.handle}), c.recorded);
        EXPECT_EQ(g_recorded, std::vector<u32>{c.recorded});
        EXPECT_EQ(get32(kWork + work::kCdSideOwner), c.owner);
        ASSERT_EQ(g_calls.size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(g_calls[0].r4, h);
            EXPECT_EQ(g_calls[1], (Call{0x060662A4, h + 0x0C, 7, 0, 0}));
        }
    }
}

// Replaces the five functions that the directory load calls. Three take their answers from the
// table below, in the order directory change, named read, root read; the other two answer 0.
class FirstDirectory : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        stand_in(0x06066BE0, [](SH2Context& x) { note(x, 0x06066BE0, 0); });
        stand_in(0x06064DAE, [](SH2Context& x) { note(x, 0x06064DAE, answers_[0]); });
        stand_in(0x060625B4, [](SH2Context& x) { note(x, 0x060625B4, 0); });
        stand_in(0x06062528, [](SH2Context& x) { note(x, 0x06062528, answers_[1]); });
        stand_in(0x06063850, [](SH2Context& x) { note(x, 0x06063850, answers_[2]); });
    }
    // Logs the call with r4 and r5, sets the answer in r0 and returns to the caller, as the real
    // function would.
    static void note(SH2Context& x, u32 address, u32 answer) {
        g_calls.push_back({address, x.r[4], x.r[5], 0, 0});
        x.r[0] = answer;
        rts(x);
    }
    // What the directory change, the named read and the root read answer.
    static inline u32 answers_[3];
};

// With the boot flag clear the root is loaded, by a directory change if no table is given and by a
// root read if there is one. With the flag set the root comes first, and then the directory with
// the stored id, 0x1234, is read into the caller's table.
TEST_F(FirstDirectory, the_boot_records_directory_or_the_root_is_loaded_and_installed) {
    constexpr u32 kTable = 0x06050600;
    struct Case {
        const char* what;
        u8 boot_flag;
        u32 table;
        std::array<u32, 3> answers;
        u32 result;
        std::vector<Call> calls;
        std::vector<u32> recorded;
    };
    // Answers are treated differently by source. A failed directory change is returned and
    // recorded as -7 whatever its own code, so -22 becomes -7. A failed root read keeps its -3 in
    // both places. A failed named read returns -10 but records 0, and the table is still handed to
    // 0x060625B4. An empty root read returns 0 and skips that call.
    const Case cases[] = {
        {"root, no table", 0, 0, {12, 0, 0}, 12, {{0x06064DAE, 0, 0, 0, 0}, {0x060625B4, 0, 0, 0, 0}}, {0}},
        {"root through the volume",
         0,
         kTable,
         {0, 0, 5},
         5,
         {{0x06063850, kTable, 0, 0, 0}, {0x060625B4, kTable, 0, 0, 0}},
         {0}},
        {"root read empty", 0, kTable, {0, 0, 0}, 0, {{0x06063850, kTable, 0, 0, 0}}, {0}},
        {"root read failed", 0, kTable, {0, 0, u32(-3)}, u32(-3), {{0x06063850, kTable, 0, 0, 0}}, {u32(-3)}},
        {"root change failed", 0, 0, {u32(-22), 0, 0}, u32(-7), {{0x06064DAE, 0, 0, 0, 0}}, {u32(-7)}},
        {"named, no table",
         1,
         0,
         {3, 9, 0},
         9,
         {{0x06064DAE, 0, 0, 0, 0},
          {0x060625B4, 0, 0, 0, 0},
          {0x06062528, 0x1234, 0, 0, 0},
          {0x060625B4, 0, 0, 0, 0}},
         {0}},
        {"named with a table",
         1,
         kTable,
         {3, 9, 0},
         9,
         {{0x06066BE0, 1, 0, 0, 0},
          {0x06064DAE, 1, 0, 0, 0},
          {0x060625B4, 0, 0, 0, 0},
          {0x06066BE0, 0, 0, 0, 0},
          {0x06062528, 0x1234, kTable, 0, 0},
          {0x060625B4, kTable, 0, 0, 0}},
         {0}},
        {"named read failed",
         1,
         kTable,
         {3, u32(-10), 0},
         u32(-10),
         {{0x06066BE0, 1, 0, 0, 0},
          {0x06064DAE, 1, 0, 0, 0},
          {0x060625B4, 0, 0, 0, 0},
          {0x06066BE0, 0, 0, 0, 0},
          {0x06062528, 0x1234, kTable, 0, 0},
          {0x060625B4, kTable, 0, 0, 0}},
         {0}},
        {"named change failed",
         1,
         kTable,
         {u32(-1), 0, 0},
         u32(-7),
         {{0x06066BE0, 1, 0, 0, 0}, {0x06064DAE, 1, 0, 0, 0}},
         {u32(-7)}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        put_bytes(kBootDirectoryFlag, {c.boot_flag});
        put16(kBootDirectoryId, 0x1234);
        // Nonzero seeds, so that the clearing checked at the end of the loop cannot pass by
        // accident.
        put32(kWork + work::kTableEntries, 0x06090000);
        put32(kWork + work::kTableInUse, 4);
        put32(kWork + work::kTableCapacity, 8);
        std::copy(c.answers.begin(), c.answers.end(), answers_);
        EXPECT_EQ(run(f_0606331C, {c.table}), c.result) << c.what;
        // The stand-ins see whatever r5 held; only the named read's r5 counts.
        std::vector<Call> calls = g_calls;
        for (Call& k : calls)
            if (k.address != 0x06062528) k.r5 = 0;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(g_recorded, c.recorded) << c.what;
        // Once the directory change on the named path has succeeded, the work area's table fields
        // must be zero, even if the named read fails afterwards.
        if (c.boot_flag == 1 && i32(c.answers[0]) >= 0) {
            EXPECT_EQ(get32(kWork + work::kTableEntries), 0u) << c.what;
            EXPECT_EQ(get32(kWork + work::kTableInUse), 0u) << c.what;
            EXPECT_EQ(get32(kWork + work::kTableCapacity), 0u) << c.what;
        }
    }
}

} // namespace
} // namespace syslib_test

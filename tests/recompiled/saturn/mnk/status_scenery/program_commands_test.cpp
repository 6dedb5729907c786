// The command interpreter: dispatch through the image's offset table, the
// loop counters, entry commands, spawns with their fields, the VDP2 image
// writes and the calls each command hands its operands to.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// Drives f_060239EC with command items written into work RAM and checks both what a command does
// and the address it hands back in r0. SetUp fills the offset table so that a key can be turned
// into a command number, and exec writes the command word and operands at kItem before running the
// interpreter. Commands that fall through return the item plus its size in bytes; jumps and
// unfinished loops return their target. Effects are read back from memory, or from g_calls where a
// command passes its operands to a stubbed routine.
constexpr u32 kTable = 0x06023A34;
constexpr u32 kItem = 0x06030000;
constexpr u32 kRecord = 0x06031000;

// SetUp must have filled the table before an item runs, since the interpreter finds a handler
// through the key stored there. Tests that need another mapping overwrite a table word afterwards.
class Commands : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        // Command n has the key of the n-th handler; the made-up order is the test's.
        for (u32 n = 0; n < 42; n++)
            put16(kTable + 2 * n, kKeys[n % (sizeof kKeys / sizeof kKeys[0])]);
    }
    // Handler keys in command-number order, so 514 at index 6 is command 6. The list has 42
    // entries, the same as the loop bound in SetUp; the repeated 1840 fills the last places.
    static constexpr u16 kKeys[] = {102,  120,  122,  190,  248,  358,  514,  532,  562,  576,  600,
                                    694,  788,  810,  926,  1022, 1096, 1106, 1116, 1136, 1146, 1166,
                                    1198, 1234, 1326, 1398, 1476, 1546, 1574, 1602, 1612, 1632, 1654,
                                    1706, 1726, 1730, 1760, 1796, 1806, 1840, 1840, 1840};
    static u16 number(u16 key) {
        // The first match wins, so 1840 gives 39 although 40 and 41 hold it too. An unknown key
        // gives 0xFF, which lies past the table's 42 entries.
        for (u16 n = 0; n < 42; n++)
            if (kKeys[n] == key) return n;
        return 0xFF;
    }
    // Writes the item (command word of the key, then operand words) and runs it.
    u32 exec(u16 key, std::initializer_list<u16> operands) {
        // Bit 15 is set on the command word and the low byte carries the number: key 102 becomes
        // 0x8000, key 514 becomes 0x8006.
        put16(kItem, 0x8000 | number(key));
        put_words(kItem + 2, operands);
        ctx.r[4] = kItem;
        ctx.r[5] = kRecord;
        run(f_060239EC);
        return ctx.r[0];
    }
    void take_slots(u32 first, u32 count) {
        // A nonzero first byte marks a slot as taken, so a spawn has to look further.
        for (u32 s = first; s < first + count; s++)
            put_bytes(slot(s), {1});
    }
};

TEST_F(Commands, number_is_the_low_byte_and_numbers_past_the_table_do_nothing) {
    // The word becomes 0x8106. The store still happens, so bit 8 takes no part in choosing the
    // command.
    put16(kItem, 0x8100 | number(514));
    put_words(kItem + 2, {0x5555, 0x0603, 0x2000});
    ctx.r[4] = kItem;
    run(f_060239EC);
    EXPECT_EQ(ctx.r[0], kItem + 8);
    EXPECT_EQ(get16(0x06032000), 0x5555u);
    // 0x2A is 42, the first number past the table. The interpreter steps over the command word
    // alone and returns item + 2.
    put16(kItem, 0x802A);
    ctx.r[4] = kItem;
    run(f_060239EC);
    EXPECT_EQ(ctx.r[0], kItem + 2);
}

TEST_F(Commands, jump_returns_its_target) {
    // The first operand word, 0x7777, has no part in the result; the target is the long made of
    // the next two words.
    EXPECT_EQ(exec(102, {0x7777, 0x0604, 0x1236}), 0x06041236u);
}

TEST_F(Commands, loops_count_down_their_own_counter_word) {
    struct Case {
        u16 key, n, counter;
        u32 want;
        u16 after;
    };
    // kT is the loop target in the operands, kEnd the address after the command word and three
    // operand words.
    constexpr u32 kT = 0x06040000, kEnd = kItem + 8;
    const Case kCases[] = {
        {122, 3, 0, kT, 2},           {122, 3, 2, kT, 1}, {122, 3, 1, kEnd, 0}, // three runs in all
        {122, 1, 0, kEnd, 0},         {122, 0, 0, kT, 0},                       // once; for ever
        {120, 3, 0, kT, 2},           {120, 9, 2, kT, 1}, // a standing counter wins over N
        {120, 0xFFFF, 0, kT, 0xFFFE},
    };
    for (const Case& c : kCases) {
        // Byte offset of the counter in the record: key 122 counts in the first word, key 120 in
        // the second. A zero counter is loaded from N before the decrement, so N = 3 leaves 2 and
        // jumps, and a counter of 1 reaches 0 and falls through.
        const u32 word = c.key == 122 ? 0 : 2;
        put16(kRecord + word, c.counter);
        // The other loop's counter gets a marker value, so a write to the wrong word shows up.
        // Nested loops depend on the two staying apart.
        put16(kRecord + (2 - word), 0x4444);
        EXPECT_EQ(exec(c.key, {c.n, 0x0604, 0x0000}), c.want) << c.key << " " << c.n << " " << c.counter;
        EXPECT_EQ(get16(kRecord + word), c.after);
        EXPECT_EQ(get16(kRecord + (2 - word)), 0x4444u);
    }
}

TEST_F(Commands, velocity_commands_write_the_entry_found_by_id_or_nothing) {
    const u32 e = linked_entry(3);
    // Stands in for the lookup by id: id 8 finds the entry, any other id returns 0 for not found.
    stub<0x060238F0>([e](SH2Context& ctx) { ctx.r[0] = ctx.r[4] == 8 ? e : 0; });
    // After the id come three longs, high word first, so 1, 2 gives 0x00010002. Seven operand
    // words and the command word make 16 bytes.
    EXPECT_EQ(exec(190, {8, 1, 2, 3, 4, 0xFFFF, 0xFFFE}), kItem + 16);
    EXPECT_EQ(get32(e + entry::kVelX), 0x00010002u);
    EXPECT_EQ(get32(e + entry::kVelY), 0x00030004u);
    EXPECT_EQ(get32(e + entry::kVelZ), 0xFFFFFFFEu);
    EXPECT_EQ(exec(248, {8, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}), kItem + 28);
    // Operand pairs (1,1) to (6,6) form the longs 0x00010001 to 0x00060006, which must land in six
    // consecutive longs from kTargetVelX.
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(e + entry::kTargetVelX + 4 * k), (k + 1) * 0x10001u) << k;
    // A marker value shows that a failed lookup writes nothing, while the item is still stepped
    // over in full.
    put32(e + entry::kVelX, 0x99);
    EXPECT_EQ(exec(190, {4, 1, 2, 3, 4, 5, 6}), kItem + 16);
    EXPECT_EQ(get32(e + entry::kVelX), 0x99u);
    EXPECT_EQ(g_calls.back().r4, 4u);
}

TEST_F(Commands, hook_signal_goes_to_every_entry_with_the_id_open_or_not) {
    open_entry(0, 0x8000, 4);
    // Flags of zero leave this entry closed, yet it must receive the signal because its id
    // matches.
    open_entry(1, 0, 4);
    open_entry(2, 0x8000, 8);
    // An id with bit 15 set must still match the operand, which catches a comparison where just
    // one side is sign-extended.
    open_entry(4, 0x0080, 0xFFFC);
    EXPECT_EQ(exec(358, {4, 0x8001}), kItem + 6);
    EXPECT_EQ(get16(at(0, entry::kHookSignal)), 0x8001u);
    EXPECT_EQ(get16(at(1, entry::kHookSignal)), 0x8001u);
    EXPECT_EQ(get16(at(2, entry::kHookSignal)), 0u);
    exec(358, {0xFFFC, 7});
    EXPECT_EQ(get16(at(4, entry::kHookSignal)), 7u);
}

TEST_F(Commands, stores_take_their_operands_in_their_own_order) {
    // Here the value comes before the address; key 532 below skips a word, then takes the address
    // and last the long value.
    EXPECT_EQ(exec(514, {0xABCD, 0x0603, 0x2002}), kItem + 8);
    EXPECT_EQ(get16(0x06032002), 0xABCDu);
    EXPECT_EQ(exec(532, {0x1111, 0x0603, 0x2010, 0xDEAD, 0xBEEF}), kItem + 12);
    EXPECT_EQ(get32(0x06032010), 0xDEADBEEFu);
}

TEST_F(Commands, support_spawns_fill_their_fields_or_step_over_them) {
    put32(0x06090120, 0x40); // game progress: two records on
    struct Case {
        u16 key;
        bool full;
        u32 record;
    };
    const Case kCases[] = {
        {600, false, 0x06050000}, {694, false, 0x06050010}, {600, true, 0}, {694, true, 0}};
    for (const Case& c : kCases) {
        // Slots filled by the previous case are freed first, so the search starts from the same
        // state each time.
        for (u32 s = 0; s < 14; s++)
            put_bytes(slot(s), {0});
        // Taking slots 7 to 9 leaves 10 as the first free one. Taking 7 to 13 leaves the spawn
        // without a slot, which shows where the search ends.
        take_slots(7, c.full ? 7 : 3);
        // Marker for the full case: slot 10 is then occupied and its record pointer must stay
        // 0x77.
        put32(slot(10) + 0xA0, 0x77);
        EXPECT_EQ(exec(c.key, {0xFFF1, 2, 0x0605, 0x0000, 3, 0x8004, 5}), kItem + 16) << c.key;
        if (c.full) {
            EXPECT_EQ(get32(slot(10) + 0xA0), 0x77u);
            continue;
        }
        EXPECT_EQ(get32(slot(10) + slot::kHandler), 0x060364A8u);
        // Key 600 stores the operand address as given. Key 694 moves it on by the progress value,
        // here from 0x06050000 to 0x06050010.
        EXPECT_EQ(get32(slot(10) + 0xA0), c.record);
        EXPECT_EQ(get16(slot(10) + 0x7E), 0xFFF1u);
        EXPECT_EQ(get16(slot(10) + 0x80), 2u);
        EXPECT_EQ(get16(slot(10) + 0x70), 3u);
        EXPECT_EQ(get16(slot(10) + 0x72), 0x8004u);
        EXPECT_EQ(get16(slot(10) + 0x5E), 5u);
    }
}

TEST_F(Commands, placed_spawns_store_whole_pixel_positions) {
    doubles();
    struct Case {
        u16 key;
        std::initializer_list<u16> tail;
        u32 size, z;
        u16 e, f, g;
        bool doubles;
    };
    const Case kCases[] = {
        {810, {0xFFFF, 0x0010}, 14, 0, 0x1234, 0, 0, true},
        {926, {0xFFFF, 0x0010, 0x0E, 0x0F}, 18, 0, 0x0E, 0x0F, 0, false},
        {1022, {0xFFFF, 0x0010, 0x8000, 0x0E, 0x0F, 0x0A}, 22, 0x80000000, 0x0E, 0x0F, 0x0A, false},
    };
    for (const Case& c : kCases) {
        g_calls.clear();
        put_bytes(slot(20), {0});
        // The words at 0x5E, 0x70 and 0x72 and the long at 60 start with markers. Key 810 leaves
        // 0x5E at 0x1234 but the others must come out zero where the command has no operand for
        // them.
        put16(slot(20) + 0x5E, 0x1234);
        put16(slot(20) + 0x70, 0x5555);
        put16(slot(20) + 0x72, 0x5555);
        put32(slot(20) + 60, 0x5555);
        // The operand list is joined at run time, which exec's initializer_list cannot take, so
        // the item is written by hand. The words are slot 20, a count of one, the handler address
        // and then the tail of the case.
        std::vector<u16> words = {20, 1, 0x0601, 0x2340};
        words.insert(words.end(), c.tail);
        put16(kItem, 0x8000 | number(c.key));
        for (u32 i = 0; i < words.size(); i++)
            put16(kItem + 2 + 2 * i, words[i]);
        ctx.r[4] = kItem;
        run(f_060239EC);
        EXPECT_EQ(ctx.r[0], kItem + c.size) << c.key;
        EXPECT_EQ(get32(slot(20) + slot::kHandler), 0x06012340u);
        // A position word becomes the upper half of a 16.16 long: 0xFFFF is -1 pixel and gives
        // 0xFFFF0000, 0x0010 gives 0x00100000.
        EXPECT_EQ(get32(slot(20) + 52), 0xFFFF0000u) << c.key;
        EXPECT_EQ(get32(slot(20) + 56), 0x00100000u);
        EXPECT_EQ(get32(slot(20) + 60), c.z);
        EXPECT_EQ(get16(slot(20) + 0x5E), c.e);
        EXPECT_EQ(get16(slot(20) + 0x70), c.f);
        EXPECT_EQ(get16(slot(20) + 0x72), c.g);
        EXPECT_EQ(g_calls.size(), c.doubles ? 6u : 0u);
    }
    // No slot: the position words are stepped over.
    take_slots(20, 1);
    // Slot 20 is the one candidate and is taken, so nothing spawns. The return value must still
    // cover all eight operand words: 2 + 16 = 18.
    put_words(kItem, {u16(0x8000 | number(926)), 20, 1, 0x0601, 0x2340, 1, 2, 3, 4});
    ctx.r[4] = kItem;
    run(f_060239EC);
    EXPECT_EQ(ctx.r[0], kItem + 18);
}

TEST_F(Commands, character_release_runs_n_times_from_s) {
    stub<0x0605BEEE>();
    // A count of zero makes no call at all, so the count is tested before the first release.
    EXPECT_EQ(exec(1166, {0, 5, 0x9999}), kItem + 8);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(exec(1166, {3, 0xFFFF, 0x9999}), kItem + 8);
    ASSERT_EQ(g_calls.size(), 3u);
    // From a start of 0xFFFF the numbers run 0xFFFF, 0, 1. The comparison masks to 16 bits,
    // leaving the upper half of r4 open.
    EXPECT_EQ(g_calls[0].r4 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(g_calls[1].r4 & 0xFFFF, 0u);
    EXPECT_EQ(g_calls[2].r4 & 0xFFFF, 1u);
}

TEST_F(Commands, graphics_streaming_spawn_and_its_screen_value_gate) {
    EXPECT_EQ(exec(1198, {0x0033, 0x0001, 0x0000}), kItem + 8);
    EXPECT_EQ(get32(slot(7) + slot::kHandler), 0x06027264u);
    EXPECT_EQ(get16(slot(7) + 24), 0x33u);
    EXPECT_EQ(get32(slot(7) + 44), 0x10000u);
    // Key 1198 must leave this word alone; key 1234 below writes its first operand here as well as
    // to the slot.
    EXPECT_EQ(get16(0x060C96E2), 0u);
    // With this long nonzero, key 1234 spawns nothing but still returns the address after its
    // operands. Slot 7 is taken by the spawn above, so slot 8 is the one to watch.
    put32(0x06090138, 1);
    EXPECT_EQ(exec(1234, {0x0044, 0, 0x800}), kItem + 8);
    EXPECT_EQ(get8(slot(8)), 0u);
    put32(0x06090138, 0);
    EXPECT_EQ(exec(1234, {0x0044, 0, 0x800}), kItem + 8);
    EXPECT_EQ(get16(slot(8) + 24), 0x44u);
    EXPECT_EQ(get16(0x060C96E2), 0x44u);
    EXPECT_EQ(get32(slot(8) + 44), 0x800u);
}

TEST_F(Commands, window_fades_open_the_window_then_fade_between_the_two_offsets) {
    stub<0x06060E0C>();
    stub<0x06060CB8>();
    struct Case {
        u16 key;
        u32 corner, from, to;
    };
    const Case kCases[] = {{1326, u32(-255), 0x060757FE, 0x060757F8}, {1398, 0, 0x060757F8, 0x060757FE}};
    for (const Case& c : kCases) {
        g_calls.clear();
        // Nine operand words: one skipped, then four longs. With the command word that makes 20
        // bytes.
        EXPECT_EQ(exec(c.key, {0x9999, 0, 0x0C, 0, 0x3F, 0, 0x80, 0, 30}), kItem + 20);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].r4, 0x0Cu);
        EXPECT_EQ(g_calls[0].r5, 0x3Fu);
        EXPECT_EQ(g_calls[0].r6, c.corner);
        EXPECT_EQ(g_calls[0].r7, c.corner);
        EXPECT_EQ(g_calls[0].stack[0], c.corner);
        EXPECT_EQ(g_calls[1].r4, 0x0Cu);
        EXPECT_EQ(g_calls[1].r5, 0x80u);
        EXPECT_EQ(g_calls[1].r6, 30u);
        EXPECT_EQ(g_calls[1].r7, c.from);
        // The two keys pass the same pair of offset addresses in opposite order, one through r7
        // and the other on the stack.
        EXPECT_EQ(g_calls[1].stack[0], c.to);
        EXPECT_EQ(g_calls[1].stack[1], c.corner); // both stay pushed until after the fade call
    }
}

TEST_F(Commands, value_fade_splits_its_first_word) {
    stub<0x0605EAB0>();
    EXPECT_EQ(exec(1476, {0xC0F0, 0x0606, 0, 0, 0x20, 0, 16}), kItem + 16);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, 0x06060000u);
    EXPECT_EQ(g_calls[0].r5, 0x20u);
    EXPECT_EQ(g_calls[0].r6, 16u);
    // The high byte of 0xC0F0 arrives zero-extended as 0xC0, while the low byte is sign-extended,
    // so 0xF0 becomes 0xFFFFFFF0 on the stack.
    EXPECT_EQ(g_calls[0].r7, 0xC0u);
    EXPECT_EQ(g_calls[0].stack[0], 0xFFFFFFF0u);
}

TEST_F(Commands, ratio_mode_rewrites_only_its_bit_and_marks_the_block) {
    struct Case {
        u16 key, before, after;
    };
    // Key 1654 clears bit 9 and key 1706 sets it. The 0xFFFF and 0 cases already have the wanted
    // bit and must come out unchanged.
    const Case kCases[] = {
        {1654, 0x0300, 0x0100}, {1706, 0x0100, 0x0300}, {1706, 0xFFFF, 0xFFFF}, {1654, 0, 0}};
    for (const Case& c : kCases) {
        put16(0x060D94A8, c.before);
        put_bytes(0x060D94DC, {0x01});
        EXPECT_EQ(exec(c.key, {}), kItem + 2);
        EXPECT_EQ(get16(0x060D94A8), c.after) << c.key << " " << c.before;
        // Bit 7 is added to the 0x01 already there, even when the mode word did not change.
        EXPECT_EQ(get8(0x060D94DC), 0x81u);
    }
}

TEST_F(Commands, calls_with_their_operands) {
    struct Case {
        u16 key;
        std::initializer_list<u16> operands;
        u32 size, callee, r4, r5, r6;
    };
    // A zero in r4 to r6 means that register is not compared. The sizes count the command word and
    // all operands, including skipped ones such as 0x1234 for key 1632. Key 1574 calls the address
    // held in its own operands and passes the record along.
    const Case kCases[] = {
        {562, {10, 5, 0x0123}, 8, 0x06007DD8, 0x0123, 10, 5},
        {576, {0xFFFF, 5, 0x0601, 0x2345}, 10, 0x06007D94, 0x06012345, 0xFFFFFFFF, 5},
        {1096, {0x8001}, 4, 0x0600DDDC, 0xFFFF8001, 0, 0},
        {1106, {2}, 4, 0x06027208, 2, 0, 0},
        {1116, {0x0605, 0x0100}, 6, 0x06027234, 0x06050100, 0, 0},
        {1136, {3}, 4, 0x0600DDEA, 3, 0, 0},
        {1146, {0x0605, 0x0200}, 6, 0x0600DE40, 0x06050200, 0, 0},
        {1546, {6, 0, 0x14}, 8, 0x0605E920, 0x14, 6, 0},
        {1574, {0xFFFE, 0x0604, 0x4000}, 8, 0x06044000, 0xFFFFFFFE, kRecord, 0x060D94DC},
        {1602, {0x21}, 4, 0x06011C92, 0x21, 0, 0},
        {1612, {0x0604, 0x4400}, 6, 0x06011C5E, 0x06044400, 0, 0},
        {1632, {0x1234, 0x0605, 0x0300}, 8, 0x0605F908, 0x06050300, 0, 0},
        {1796, {}, 2, 0x06012072, 0, 0, 0},
        {1840, {}, 2, 0x06012086, 0, 0, 0},
        {1806, {0xFFFF}, 4, 0x06012004, 0xFFFF, 0, 0},
    };
    stub<0x06007DD8>();
    stub<0x06007D94>();
    stub<0x0600DDDC>();
    stub<0x06027208>();
    stub<0x06027234>();
    stub<0x0600DDEA>();
    stub<0x0600DE40>();
    stub<0x0605E920>();
    stub<0x06044000>();
    stub<0x06011C92>();
    stub<0x06011C5E>();
    stub<0x0605F908>();
    stub<0x06012072>();
    stub<0x06012086>();
    stub<0x06012004>();
    stub<0x06011FF4>();
    for (const Case& c : kCases) {
        g_calls.clear();
        ctx.r[4] = 0x5A5A;
        EXPECT_EQ(exec(c.key, c.operands), kItem + c.size) << c.key;
        ASSERT_EQ(g_calls.size(), 1u) << c.key;
        EXPECT_EQ(g_calls[0].address, c.callee) << c.key;
        const u32 want[3] = {c.r4, c.r5, c.r6}, got[3] = {g_calls[0].r4, g_calls[0].r5, g_calls[0].r6};
        for (u32 k = 0; k < 3; k++)
            if (want[k] != 0) {
                EXPECT_EQ(got[k], want[k]) << c.key << " r" << 4 + k;
            }
    }
    // With this byte at 6, key 1806 calls 0x06011FF4 in place of 0x06012004.
    put_bytes(0x0608FFB8, {6});
    g_calls.clear();
    exec(1806, {0x0010});
    EXPECT_EQ(called(), (std::vector<u32>{0x06011FF4}));
}

TEST_F(Commands, close_and_reset_screen_closes_by_id_then_configures_it) {
    stub<0x0605EFC4>();
    open_entry(0, 0x8000, 8);
    // Bit 15 is clear here, yet the whole flag word must become zero, because closing goes by id
    // and not by state.
    open_entry(2, 0x0001, 8);
    open_entry(3, 0x8000, 4);
    EXPECT_EQ(exec(1730, {0, 0, 8}), kItem + 8);
    EXPECT_EQ(get16(at(0, entry::kFlags)), 0u);
    EXPECT_EQ(get16(at(2, entry::kFlags)), 0u);
    EXPECT_EQ(get16(at(3, entry::kFlags)), 0x8000u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, 8u);
    EXPECT_EQ(g_calls[0].r5, 0x0606D954u);
}

TEST_F(Commands, option_link_searches_the_enemy_slots_and_links_only_when_allowed) {
    stub<0x06007EDA>([](SH2Context& ctx) { ctx.r[0] = 0; });
    stub<0x0601D9A0>();
    EXPECT_EQ(exec(1760, {0x1234}), kItem + 4);
    ASSERT_EQ(called(), (std::vector<u32>{0x06007EDA, 0x0601D9A0}));
    // Just the low byte of the operand is the id searched for. The range is 48 slots from 208,
    // that is 208 to 255.
    EXPECT_EQ(g_calls[0].r4, 0x34u);
    EXPECT_EQ(g_calls[0].r5, 208u);
    EXPECT_EQ(g_calls[0].r6, 48u);
    // The search's result is handed on in r4; the stub returned 0.
    EXPECT_EQ(g_calls[1].r4, 0u);
    g_calls.clear();
    // A value of -1 here stops the link, but the search before it still runs.
    put32(0x060900FC, u32(-1));
    exec(1760, {0x34});
    EXPECT_EQ(called(), (std::vector<u32>{0x06007EDA}));
}

TEST_F(Commands, a_key_without_a_handler_goes_on_at_the_jump_target) {
    // Static storage lets the lambda below write to these without capturing anything.
    static u32 seen_r14, seen_r13, seen_sp;
    stand_in(0x06023A22 + 50, [](SH2Context& ctx) {
        seen_r14 = ctx.r[14];
        seen_r13 = ctx.r[13];
        seen_sp = ctx.r[15];
        // The game's own ending: locals, PR and the saved registers.
        ctx.r[15] += 12;
        // The order mirrors the stack: PR lies above the 12 bytes of locals, and the saved
        // registers above PR. run() checks that registers and stack pointer come back intact.
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        ctx.r[0] = 0x06012345;
        rts(ctx);
    });
    put16(kTable + 2 * 7, 50);
    put16(kItem, 0x8007);
    ctx.r[4] = kItem;
    run(f_060239EC);
    EXPECT_EQ(ctx.r[0], 0x06012345u);
    // At that point r14 already points past the command word, at the first operand.
    EXPECT_EQ(seen_r14, kItem + 2);
    EXPECT_EQ(seen_r13, 0x06007C38u);
    // 36 bytes are 12 of locals, 4 of PR and 20 for the five registers r10 to r14.
    EXPECT_EQ(seen_sp, kStack - 36);
}

} // namespace

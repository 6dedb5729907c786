// The background command interpreter: dispatch through the game's handler
// table, flow, layer, memory, call and object commands, and the graphics,
// screen and sound commands.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kList = 0x06098000;
// Two word counters live here, one for each loop command. Their address goes to the interpreter in
// r5.
constexpr u32 kLoops = 0x06098F00;

// The handler values by command; the table holds them at the opcodes below
// (opcode n = index n of this list).
constexpr u16 kValues[] = {0x0066, 0x0078, 0x007A, 0x00BE, 0x00F8, 0x0166, 0x0202, 0x0214, 0x0232, 0x0240,
                           0x0258, 0x02B6, 0x0314, 0x032A, 0x039E, 0x03FE, 0x0448, 0x0452, 0x045C, 0x0470,
                           0x047A, 0x048E, 0x04AE, 0x04D2, 0x052E, 0x0576, 0x05C4, 0x060A, 0x0626, 0x0642,
                           0x064C, 0x0660, 0x0676, 0x06AA, 0x06BE, 0x06C2, 0x06E0, 0x06FA, 0x0704, 0x0726};
// Turns a handler value into the opcode word that selects it, so the tests name commands by
// handler: 0x0166 is at index 5 and gives 0x8005. A value that is not in the list gives 0.
u32 opcode(u16 value) {
    for (u32 n = 0; n < std::size(kValues); n++)
        if (kValues[n] == value) return 0x8000 | n;
    return 0;
}

constexpr u32 kRoutine = 0x06098800; // a routine the call command names
// Table values are distances from 0x06020A72. SetUp puts 0x0100 into entry 40, and this is where
// that entry leads.
constexpr u32 kStrayHandler = 0x06020A72 + 0x0100;

class Commands : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        for (u32 n = 0; n < std::size(kValues); n++)
            put16(bg::kCommandTable + 2 * n, kValues[n]);
        put16(bg::kCommandTable + 2 * 40, 0x0100); // no handler of its own
        // Entry 41 repeats the handler at index 34, and it is the last entry the tests fill in.
        // Opcode bytes from 42 up are expected to be skipped as a single word.
        put16(bg::kCommandTable + 2 * 41, 0x06BE);
        // These callees only log their call and return. An address added here needs its own case
        // in any_logger too, which otherwise gives a null function.
        for (u32 a : {bg::kLinkKind13, bg::kReleaseCharacter, bg::kColourOffsets, bg::kColourOffsetFade,
                      bg::kRatioFade,  bg::kScreenPriority,   bg::kCyclePatterns, bg::kConfigureScreen,
                      kRoutine,        kStrayHandler,         0x0600DA48u,        0x0600DA56u,
                      0x0600DAACu,     0x0602405Cu,           0x06024088u,        0x060116D6u,
                      0x060116A2u,     0x06011A38u,           0x06011A48u,        0x06011ACAu,
                      0x06011ADEu,     0x06005E78u,           0x06005E34u})
            stand_in(a, any_logger(a));
        // The double helpers must really compute, unlike the loggers above, because the spawn
        // commands store what they return.
        stand_in(bg::kUnsignedToDouble, to_double_stand_in<false>);
        stand_in(bg::kDoubleMultiply, double_multiply_stand_in);
        stand_in(bg::kDoubleToInt, to_int_stand_in);
    }
    // Runs the command of words at kList; r0 must be the list address + next.
    u32 command(std::initializer_list<u16> words) {
        put_words(kList, words);
        ctx.r[4] = kList;
        ctx.r[5] = kLoops;
        mark_saved();
        run(f_06020A3C);
        expect_saved();
        // For ordinary commands this is the length in bytes. For a jump it is the target less
        // kList, and it wraps when the target lies below the list: 0x06097000 gives 0xFFFFF000.
        return ctx.r[0] - kList;
    }
    static SH2Fn any_logger(u32 a);
    static u32 slot(u32 i) { return kObjectTable + kObjectSlotSize * i; }
    // Slots first .. first + count - 1 taken.
    static void take(u32 first, u32 count) {
        // A non-zero first byte marks an object slot as taken.
        for (u32 i = first; i < first + count; i++)
            put8(slot(i), 1);
    }
};

template <u32 A> void any(SH2Context& ctx) {
    log_call(ctx, A);
    rts(ctx);
}
// Maps an address known at run time to the any instance built for it. The switch is needed because
// a template argument has to be a constant.
SH2Fn Commands::any_logger(u32 a) {
    switch (a) {
#define L(x)                                                                                                 \
    case x:                                                                                                  \
        return any<x>;
        L(bg::kLinkKind13)
        L(bg::kReleaseCharacter) L(bg::kColourOffsets) L(bg::kColourOffsetFade) L(bg::kRatioFade)
            L(bg::kScreenPriority) L(bg::kCyclePatterns) L(bg::kConfigureScreen) L(kRoutine) L(kStrayHandler)
                L(0x0600DA48u) L(0x0600DA56u) L(0x0600DAACu) L(0x0602405Cu) L(0x06024088u) L(0x060116D6u)
                    L(0x060116A2u) L(0x06011A38u) L(0x06011A48u) L(0x06011ACAu) L(0x06011ADEu) L(0x06005E78u)
                        L(0x06005E34u)
#undef L
                            default : return nullptr;
    }
}

TEST_F(Commands, dispatch_by_the_opcode_byte) {
    // Opcode words 0x8005 and 0xFF05 run entry 5 (set layer word).
    put16(bg::entry_address(2) + bg::entry::kId, 0x1234);
    for (const u32 word : {0x8005u, 0xFF05u}) {
        // Cleared before each opcode, so the second pass cannot succeed on the word stored by the
        // first.
        put16(bg::entry_address(2) + bg::entry::kHandlerWord, 0);
        EXPECT_EQ(command({u16(word), 0x1234, 0x5678}), 6u);
        EXPECT_EQ(get16(bg::entry_address(2) + bg::entry::kHandlerWord), 0x5678u);
    }
    // The low bytes 0x2A, 0xFF and 0x2B all lie past entry 41. Such a word is stepped over alone,
    // so the result is 2 and its operands are not consumed.
    for (const u32 word : {0x802Au, 0x80FFu, 0x7F2Bu})
        EXPECT_EQ(command({u16(word), 0x1234, 0x5678}), 2u) << word;
    EXPECT_TRUE(g_calls.empty());
    // A table value with no handler is a jump into the game's code there.
    put_words(kList, {0x8028, 0x1111});
    // Opcode 0x8028 selects entry 40. The jump hands on r4 and r5 as the interpreter received
    // them, so the code there sees the list and the loop counters.
    ctx.r[4] = kList;
    ctx.r[5] = kLoops;
    f_06020A3C(ctx);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].address, kStrayHandler);
    EXPECT_EQ(g_calls[0].r4, kList);
    EXPECT_EQ(g_calls[0].r5, kLoops);
}

TEST_F(Commands, loops_count_on_their_own_counter) {
    constexpr u32 kStart = 0x06097000, kNext = 8;
    const u32 start = kStart - kList;
    struct Case {
        u16 value;
        u32 count, counter;
        std::vector<std::pair<u32, u32>> arrivals; // (result, counter after) per arrival
    };
    // A counter of 0 is loaded with the count, then lowered by one; the loop goes back while
    // something is left. With count 3 the counter reads 2, 1, 0 and the third arrival falls
    // through, after which a fourth starts over at 2. A counter already running ignores the count:
    // 5 becomes 4 although the count is 1. Count 0 goes back each time and keeps the counter at 0.
    for (const Case& c : {Case{0x007A, 0, 0, {{start, 0}, {start, 0}}},
                          Case{0x007A, 1, 0, {{kNext, 0}, {kNext, 0}}}, Case{0x007A, 1, 5, {{start, 4}}},
                          Case{0x007A, 3, 0, {{start, 2}, {start, 1}, {kNext, 0}, {start, 2}}},
                          Case{0x0078, 3, 0, {{start, 2}, {start, 1}, {kNext, 0}}},
                          Case{0x007A, 9, 2, {{start, 1}, {kNext, 0}}}}) {
        // Handler 0x0078 counts in the second word and 0x007A in the first, so one loop can sit
        // inside the other. The 0x4444 in the word not in use shows that it stays untouched.
        const u32 own = c.value == 0x0078 ? kLoops + 2 : kLoops,
                  other = c.value == 0x0078 ? kLoops : kLoops + 2;
        put16(own, c.counter);
        put16(other, 0x4444);
        for (const auto& [result, after] : c.arrivals) {
            EXPECT_EQ(command({u16(opcode(c.value)), u16(c.count), u16(kStart >> 16), u16(kStart)}), result)
                << c.value << " " << c.count;
            EXPECT_EQ(get16(own), after);
        }
        EXPECT_EQ(get16(other), 0x4444u);
    }
    // The jump takes its target from the last two words, 0x06098100, which is 0x100 past kList.
    EXPECT_EQ(command({u16(opcode(0x0066)), 0, 0x0609, 0x8100}), 0x100u);
    EXPECT_EQ(command({u16(opcode(0x06BE))}), 2u);
}

TEST_F(Commands, layer_velocities_and_words) {
    const u32 e0 = bg::entry_address(0), e1 = bg::entry_address(1), e3 = bg::entry_address(3);
    // Entries 0, 1 and 3 share the id 8, but only entry 1 has bit 15 set, so the velocity commands
    // may write to that one alone.
    put16(e0, 0x0080); // not in use
    put16(e0 + 2, 8);
    put16(e1, 0x8000);
    put16(e1 + 2, 8);
    put16(e3, 0);
    put16(e3 + 2, 8);
    // The six words after the id are stored as three longs from offset 0x30, high word first.
    EXPECT_EQ(command({u16(opcode(0x00BE)), 8, 1, 2, 3, 4, 5, 6}), 16u);
    EXPECT_EQ(get32(e1 + 0x30), 0x00010002u);
    EXPECT_EQ(get32(e1 + 0x34), 0x00030004u);
    EXPECT_EQ(get32(e1 + 0x38), 0x00050006u);
    EXPECT_EQ(get32(e0 + 0x30), 0u);
    // The long form fills six longs from offset 0x3C and leaves those at 0x30 alone. Its length is
    // 14 words, 28 bytes.
    EXPECT_EQ(command({u16(opcode(0x00F8)), 8, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0xFFFF, 0xFFFF}), 28u);
    const u32 want[6] = {1, 2, 3, 4, 5, 0xFFFFFFFF};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(e1 + 0x3C + 4 * k), want[k]);
    EXPECT_EQ(get32(e1 + 0x30), 0x00010002u);
    // Not in use: nothing written.
    put16(e1, 0);
    EXPECT_EQ(command({u16(opcode(0x00BE)), 8, 9, 9, 9, 9, 9, 9}), 16u);
    EXPECT_EQ(get32(e1 + 0x30), 0x00010002u);
    // The layer word: every entry with the id, in use or not.
    EXPECT_EQ(command({u16(opcode(0x0166)), 8, 0xBEEF}), 6u);
    // Entries 2 and 4 do not carry the id and keep 0. Entry 0 and entry 3 get the word despite
    // their clear bit 15, unlike with the velocities.
    for (u32 i = 0; i < 5; i++)
        EXPECT_EQ(get16(bg::entry_address(i) + 0xB0), i == 2 || i == 4 ? 0u : 0xBEEFu) << i;
}

TEST_F(Commands, stores_and_the_routine_call) {
    EXPECT_EQ(command({u16(opcode(0x0202)), 0xABCD, 0x0609, 0x9000}), 8u);
    EXPECT_EQ(get16(0x06099000), 0xABCDu);
    // The first operand, 0x1111, takes no part in the result: the address is in the next two words
    // and the long to store in the last two.
    EXPECT_EQ(command({u16(opcode(0x0214)), 0x1111, 0x0609, 0x9004, 0x1234, 0x5678}), 12u);
    EXPECT_EQ(get32(0x06099004), 0x12345678u);
    // The operand word is sign-extended into r4, so 0xFFFE arrives as 0xFFFFFFFE, and r5 still
    // holds the loop counters' address.
    EXPECT_EQ(command({u16(opcode(0x0626)), 0xFFFE, u16(kRoutine >> 16), u16(kRoutine)}), 8u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].address, kRoutine);
    EXPECT_EQ(g_calls[0].r4, 0xFFFFFFFEu);
    EXPECT_EQ(g_calls[0].r5, kLoops);
}

TEST_F(Commands, spawns_fill_the_new_slot_or_skip_a_full_range) {
    constexpr u32 kHandler = 0x06098900;
    // Spawn at a point: the words times 65536 through the doubles.
    for (const u32 x : {0xFFFFu, 0u}) {
        // The range is slots 300 to 302. The first two are taken, so the spawn has to land in 302,
        // which is freed again before each spawn because the previous one took it.
        take(300, 2);
        put8(slot(302), 0);
        EXPECT_EQ(command({u16(opcode(0x032A)), 300, 3, u16(kHandler >> 16), u16(kHandler), u16(x), 7}), 14u);
        EXPECT_EQ(get32(slot(302) + 4), kHandler);
        EXPECT_EQ(get32(slot(302) + 52), x << 16);
        EXPECT_EQ(get32(slot(302) + 56), 0x70000u);
    }
    put8(slot(302), 0);
    // This longer form adds two plain words, stored at 0x5E and 0x70, after the position. The
    // position word 0x8001 becomes 0x80010000.
    EXPECT_EQ(
        command({u16(opcode(0x039E)), 300, 3, u16(kHandler >> 16), u16(kHandler), 0x8001, 2, 0x55, 0x66}),
        18u);
    EXPECT_EQ(get32(slot(302) + 52), 0x80010000u);
    EXPECT_EQ(get16(slot(302) + 0x5E), 0x55u);
    EXPECT_EQ(get16(slot(302) + 0x70), 0x66u);
    put8(slot(302), 0);
    EXPECT_EQ(command({u16(opcode(0x03FE)), 300, 3, u16(kHandler >> 16), u16(kHandler), 1, 2, 3, 4, 5, 6}),
              22u);
    EXPECT_EQ(get32(slot(302) + 60), 0x30000u);
    EXPECT_EQ(get16(slot(302) + 0x72), 6u);
    // A full range: the command's length and nothing written.
    for (const u16 value : {u16(0x0314), u16(0x032A), u16(0x039E), u16(0x03FE)}) {
        const u32 before = get32(slot(302) + 52);
        // The length depends on the opcode and not on the words present: the list always holds the
        // longest form, 11 words, and 0x0314 must still advance by 5 words, 10 bytes. A wrong
        // spawn would show as 0x90000 in the position field.
        const u32 words = value == 0x0314 ? 5 : value == 0x032A ? 7 : value == 0x039E ? 9 : 11;
        EXPECT_EQ(command({u16(opcode(value)), 300, 3, u16(kHandler >> 16), u16(kHandler), 9, 9, 9, 9, 9, 9}),
                  2 * words);
        EXPECT_EQ(get32(slot(302) + 52), before);
    }
    // Spawn records: slots 7-13; by progress one 8-byte record per 32 steps.
    struct Case {
        u16 value;
        u32 progress, record;
    };
    // For handler 0x02B6 the record is the base plus 8 * (progress / 32): 31 stays at 0x06097000,
    // 32 gives 0x06097008, and 100 / 32 = 3 gives 0x06097018. Handler 0x0258 uses the base itself,
    // whatever the progress.
    for (const Case c : {Case{0x0258, 100, 0x06097000}, Case{0x02B6, 31, 0x06097000},
                         Case{0x02B6, 32, 0x06097008}, Case{0x02B6, 100, 0x06097018}}) {
        // Slot 10 was filled by the previous case, so the whole range is freed before slots 7 to 9
        // are taken; the spawn then goes to slot 10 again.
        for (u32 i = 7; i < 14; i++)
            put8(slot(i), 0);
        take(7, 3);
        put32(kGameProgress, c.progress);
        EXPECT_EQ(command({u16(opcode(c.value)), 0x11, 0x22, 0x0609, 0x7000, 0x33, 0x44, 0x55}), 16u);
        EXPECT_EQ(get32(slot(10) + 4), bg::kSpawnRecordHandler);
        EXPECT_EQ(get32(slot(10) + 0xA0), c.record) << c.progress;
        EXPECT_EQ(get16(slot(10) + 0x7E), 0x11u);
        EXPECT_EQ(get16(slot(10) + 0x80), 0x22u);
        EXPECT_EQ(get16(slot(10) + 0x70), 0x33u);
        EXPECT_EQ(get16(slot(10) + 0x72), 0x44u);
        EXPECT_EQ(get16(slot(10) + 0x5E), 0x55u);
    }
}

TEST_F(Commands, removals_and_the_kind_13_link) {
    // The operands reach the callee in another order: the last word goes to r4, the first to r5
    // and the second, sign-extended, to r6.
    EXPECT_EQ(command({u16(opcode(0x0232)), 208, 0xFFF0, 0x01C7}), 8u);
    EXPECT_EQ(command({u16(opcode(0x0240)), 7, 7, 0x0602, 0x40B8}), 10u);
    // The kind is compared by its low byte, so the operand 0x0142 finds the slot whose first byte
    // is 0x42. For 0x0043 no slot matches, and the link call is still made with r4 as 0.
    put8(slot(220), 0x42);
    EXPECT_EQ(command({u16(opcode(0x06E0)), 0x0142}), 4u);
    EXPECT_EQ(command({u16(opcode(0x06E0)), 0x0043}), 4u);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0].address, 0x06005E78u);
    EXPECT_EQ(g_calls[0].r4, 0x01C7u);
    EXPECT_EQ(g_calls[0].r5, 208u);
    EXPECT_EQ(g_calls[0].r6, 0xFFFFFFF0u);
    EXPECT_EQ(g_calls[1].r4, 0x060240B8u);
    EXPECT_EQ(g_calls[2].address, bg::kLinkKind13);
    EXPECT_EQ(g_calls[2].r4, slot(220));
    EXPECT_EQ(g_calls[3].r4, 0u);
}

TEST_F(Commands, graphics_loads_and_releases) {
    struct Case {
        std::vector<u16> words;
        u32 length;
        std::vector<std::pair<u32, u32>> calls; // address, r4
    };
    // The word operand is extended differently by two neighbours: 0x8003 reaches r4 as it is for
    // 0x0448, but as 0xFFFF8003 for 0x0452. For 0x048E the first operand is a count and the second
    // the first number, so 3 and 0x100 release 0x100, 0x101 and 0x102, and a count of 0 releases
    // nothing.
    for (const Case& c : {
             Case{{u16(opcode(0x0448)), 0x8003}, 4, {{0x0600DA48, 0x8003}}},
             Case{{u16(opcode(0x0452)), 0x8003}, 4, {{0x0602405C, 0xFFFF8003}}},
             Case{{u16(opcode(0x045C)), 0x0609, 0x1234}, 6, {{0x06024088, 0x06091234}}},
             Case{{u16(opcode(0x0470)), 5}, 4, {{0x0600DA56, 5}}},
             Case{{u16(opcode(0x047A)), 0x0609, 0x1234}, 6, {{0x0600DAAC, 0x06091234}}},
             Case{{u16(opcode(0x048E)), 0, 0x100, 0}, 8, {}},
             Case{{u16(opcode(0x048E)), 3, 0x100, 0},
                  8,
                  {{bg::kReleaseCharacter, 0x100},
                   {bg::kReleaseCharacter, 0x101},
                   {bg::kReleaseCharacter, 0x102}}},
             Case{{u16(opcode(0x0642)), 7}, 4, {{0x060116D6, 7}}},
             Case{{u16(opcode(0x064C)), 0x0609, 0x2000}, 6, {{0x060116A2, 0x06092000}}},
             Case{{u16(opcode(0x0660)), 0, 0x0609, 0x3000}, 8, {{bg::kCyclePatterns, 0x06093000}}},
             Case{{u16(opcode(0x060A)), 0xFFFF, 0, 0x24}, 8, {{bg::kScreenPriority, 0x24}}},
             Case{{u16(opcode(0x06FA))}, 2, {{0x06011ACA, 0}}},
             Case{{u16(opcode(0x0726))}, 2, {{0x06011ADE, 0}}},
         }) {
        g_calls.clear();
        // The cases keep their words in a vector, which command() cannot take, so its steps are
        // repeated here. The list is cleared first so that no operand of the previous case remains
        // behind a shorter command.
        put_words(kList, {0, 0, 0, 0, 0, 0});
        u32 a = kList;
        for (u16 w : c.words)
            put16(a, w), a += 2;
        ctx.r[4] = kList;
        ctx.r[5] = kLoops;
        mark_saved();
        run(f_06020A3C);
        expect_saved();
        EXPECT_EQ(ctx.r[0] - kList, c.length) << c.words[0];
        ASSERT_EQ(g_calls.size(), c.calls.size()) << c.words[0];
        for (size_t k = 0; k < c.calls.size(); k++) {
            EXPECT_EQ(g_calls[k].address, c.calls[k].first);
            // An expected r4 of 0 means that the value is not compared, as for the two commands
            // without operands.
            if (c.calls[k].second != 0) { EXPECT_EQ(g_calls[k].r4, c.calls[k].second) << c.words[0]; }
        }
        // The table has no column for r5, so the sign-extended first operand of the priority
        // command is checked separately.
        if (c.words[0] == opcode(0x060A)) { EXPECT_EQ(g_calls[0].r5, 0xFFFFFFFFu); }
    }
}

TEST_F(Commands, item_streams_by_language_and_range) {
    struct Case {
        u16 value;
        u32 language, taken;
        bool spawned, kept;
    };
    // Handler 0x04AE spawns with language 1 too and does not keep the item. Handler 0x04D2 spawns
    // and keeps only when the language word is 0. With 7 slots taken the range 7 to 13 is full and
    // neither has any effect, yet the command's length remains 8 bytes.
    for (const Case c :
         {Case{0x04AE, 1, 0, true, false}, Case{0x04D2, 0, 0, true, true}, Case{0x04D2, 1, 0, false, false},
          Case{0x04D2, 0, 7, false, false}, Case{0x04AE, 0, 7, false, false}}) {
        for (u32 i = 7; i < 14; i++)
            put8(slot(i), 0);
        take(7, c.taken);
        put32(kLanguageWord, c.language);
        // A marker for the kept item: it changes to 0x21 in the one case that spawns and keeps,
        // and stays 0x99 in the rest.
        put16(kKeptGraphicsItem, 0x99);
        EXPECT_EQ(command({u16(opcode(c.value)), 0x21, 0x0001, 0x8000}), 8u);
        // With the range full, slot 7 is non-zero because take() marked it, so the byte counts as
        // a spawn only when nothing was taken beforehand.
        EXPECT_EQ(get8(slot(7)) != 0 && c.taken == 0, c.spawned) << c.value << " " << c.language;
        if (c.spawned) {
            EXPECT_EQ(get32(slot(7) + 4), bg::kStreamHandler);
            EXPECT_EQ(get16(slot(7) + 24), 0x21u);
            EXPECT_EQ(get32(slot(7) + 44), 0x18000u);
        }
        EXPECT_EQ(get16(kKeptGraphicsItem), c.kept ? 0x21u : 0x99u);
    }
}

TEST_F(Commands, colour_offset_and_ratio_fades_pass_their_stack_arguments) {
    for (const u16 value : {u16(0x052E), u16(0x0576)}) {
        g_calls.clear();
        // The first operand word is passed over. The rest are four longs: 1 goes to both calls as
        // r4, 0x14 is the r5 of the first call, and 2 and 30 are r5 and r6 of the second.
        EXPECT_EQ(command({u16(opcode(value)), 0, 0, 1, 0, 0x14, 0, 2, 0, 30}), 20u);
        ASSERT_EQ(g_calls.size(), 2u);
        // 0xFFFFFF01 is -255. Handler 0x052E starts at that offset and fades from black to zero;
        // 0x0576 starts at 0 and fades the other way.
        const u32 offset = value == 0x052E ? 0xFFFFFF01 : 0;
        // The last field is compared with itself, which takes it out of the comparison: this call
        // has just one stack argument, and the second stack word is left open.
        EXPECT_EQ(g_calls[0], (Call{bg::kColourOffsets, 1, 0x14, offset, offset, offset, g_calls[0].s1}));
        const u32 from = value == 0x052E ? kOffsetsBlack : kOffsetsZero;
        const u32 to = value == 0x052E ? kOffsetsZero : kOffsetsBlack;
        EXPECT_EQ(g_calls[1].address, bg::kColourOffsetFade);
        EXPECT_EQ(g_calls[1].r4, 1u);
        EXPECT_EQ(g_calls[1].r5, 2u);
        EXPECT_EQ(g_calls[1].r6, 30u);
        EXPECT_EQ(g_calls[1].r7, from);
        EXPECT_EQ(g_calls[1].s0, to);
        EXPECT_EQ(g_calls[1].s1, offset);
    }
    g_calls.clear();
    // The word 0x10F0 holds two signed bytes: 0x10 goes to r7 and 0xF0 goes onto the stack as
    // 0xFFFFFFF0. The three longs behind it become r4, r5 and r6.
    EXPECT_EQ(command({u16(opcode(0x05C4)), 0x10F0, 0, 0x3F, 0, 4, 0, 60}), 16u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], (Call{bg::kRatioFade, 0x3F, 4, 60, 0x10, 0xFFFFFFF0, g_calls[0].s1}));
}

TEST_F(Commands, register_images_screen_reset_and_music) {
    // The image starts with bit 0x0200 set. The first command clears just that bit and the second
    // sets it again, leaving 0x1034 intact.
    put16(p_stv::kColourCalculationImage, 0x1034 | 0x0200);
    put8(kRegisterChanges, 0x01);
    EXPECT_EQ(command({u16(opcode(0x0676))}), 2u);
    EXPECT_EQ(get16(p_stv::kColourCalculationImage), 0x1034u);
    // The change mark is 0x80, added to the 0x01 that was already there, so changes noted earlier
    // are not lost.
    EXPECT_EQ(get8(kRegisterChanges), 0x81u);
    EXPECT_EQ(command({u16(opcode(0x06AA))}), 2u);
    EXPECT_EQ(get16(p_stv::kColourCalculationImage), 0x1034u | 0x0200);
    // The screen reset closes every entry of the screen, then configures it.
    for (u32 i = 0; i < 5; i++) {
        put16(bg::entry_address(i), 0x8000);
        // Entries 0 and 1 belong to screen 16 and the others to 4, so the reset may clear the
        // flags of the first two only.
        put16(bg::entry_address(i) + 2, i < 2 ? 16 : 4);
    }
    EXPECT_EQ(command({u16(opcode(0x06C2)), 0, 0, 16}), 8u);
    EXPECT_EQ(get16(bg::entry_address(0)), 0u);
    EXPECT_EQ(get16(bg::entry_address(1)), 0u);
    EXPECT_EQ(get16(bg::entry_address(2)), 0x8000u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].address, bg::kConfigureScreen);
    EXPECT_EQ(g_calls[0].r4, 16u);
    EXPECT_EQ(g_calls[0].r5, kClosingScreenConfig);
    // Music: the game mode starts it whatever the demonstration's sound.
    for (const u32 mode : {6u, 12u}) {
        g_calls.clear();
        put8(kModeByte, mode);
        EXPECT_EQ(command({u16(opcode(0x0704)), 0x8012}), 4u);
        ASSERT_EQ(g_calls.size(), 1u);
        // Mode 6 and mode 12 lead to different sound routines, and in both cases the operand
        // arrives without sign extension, as 0x8012.
        EXPECT_EQ(g_calls[0].address, mode == 6 ? 0x06011A38u : 0x06011A48u);
        EXPECT_EQ(g_calls[0].r4, 0x8012u);
    }
}

} // namespace
} // namespace stv_test

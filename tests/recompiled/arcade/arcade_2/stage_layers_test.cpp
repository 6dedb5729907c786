// The stage 3 hook, set-up, layer course and layer change: the hook leaves
// every register, the set-up's choices by language and mode and its layer
// entries, the course's steps from the image's phase table with their signed
// waits and its delay, and the change's order ending in the priority call.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kStartUp = 0x06010BA4, kVram = 0x0605B3AC, kReset = 0x0602212A, kCopy = 0x0605349C;
constexpr u32 kCycles = 0x0605C164, kBack = 0x0605D8BC, kRotation = 0x0605C2A4, kScreen = 0x0605B820;
constexpr u32 kDarken = 0x06012EDC, kOpen = 0x06021D00, kClearText = 0x0601F334, kSet = 0x0600DB6A;
constexpr u32 kItem = 0x0601147C, kPalette = 0x060384DA, kCommand = 0x060365C8, kPanel = 0x060208C4;
constexpr u32 kPriority = 0x0605B17C, kSprites = 0x0600DA48, kSpriteControl = 0x0605AF4C;
constexpr u32 kShadow = 0x0605ADF4, kLookup = 0x06058654;
// The language is a long and is compared whole, while the mode is a single byte.
constexpr u32 kLanguage = 0x0608DBC0, kMode = 0x0608DA80;

constexpr u32 kRemove = 0x06005E34, kQueue = 0x060116D6, kStream = 0x06024226, kFill = 0x060110AA;
constexpr u32 kSetUpAgain = 0x06021D6C;

// The layer entry used throughout: the set-up gets it as the answer of kOpen, and the course gets
// it in r4. Its phase byte is at +0xBD, its handler at +0xC0 and its delay at +0xC8.
constexpr u32 kEntry = 0x060C1BB4 + 0x140;

// The copy routine takes its arguments in r0 to r2, which Call does not hold, so they are kept in
// a list of their own.
struct CopyCall {
    u32 r0, r1, r2;
};
inline std::vector<CopyCall> g_copies;
// The call also goes into g_calls, so that the copy keeps its place in the order the tests
// compare.
void copy_stand_in(SH2Context& ctx) {
    g_calls.push_back({kCopy, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_copies.push_back({ctx.r[0], ctx.r[1], ctx.r[2]});
    rts(ctx);
}

class StageLayers : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The list is a global that outlives each test, so copies from an earlier test or case
        // would otherwise be counted again.
        g_copies.clear();
        record<kStartUp, kVram, kReset, kCycles, kBack, kRotation, kScreen, kDarken, kOpen, kClearText, kSet, kItem,
               kPalette, kCommand, kPanel, kPriority, kSprites, kSpriteControl, kShadow, kLookup, kRemove, kQueue,
               kStream, kFill, kSetUpAgain>();
        stand_in(kCopy, copy_stand_in);
    }
    // Returns the calls to one address in the order they were made. They are copies, so they stay
    // valid when g_calls is cleared or grows.
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
    // Runs the set-up between mark_saved and expect_saved, so each test that uses it also checks
    // that the saved registers come back.
    void setup() {
        mark_saved();
        run(p_arcade_2::f_060E0198);
        expect_saved();
    }
    // One call is one frame of the course for kEntry. Memory is kept between calls, so a test can
    // step through several phases by calling it again.
    void course() {
        mark_saved();
        ctx.r[4] = kEntry;
        run(p_arcade_2::f_060E0004);
        expect_saved();
    }
    // The image's phase table: phase n leads to displacement d[n].
    void course_table(std::initializer_list<u16> d) {
        u32 a = 0x060E0038;
        for (u16 v : d) {
            put16(a, v);
            a += 2;
        }
    }
};

TEST_F(StageLayers, the_hook_returns_at_once_with_every_register_and_memory_unchanged) {
    for (int i = 0; i < 15; i++)
        ctx.r[i] = 0x11110000u + i;
    // These are the SH-2 instructions rts and nop, a routine that returns at once and changes
    // nothing.
    put32(0x060E0000, 0x000B0009);
    run(p_arcade_2::f_060E0000);
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(ctx.r[i], 0x11110000u + i);
    // r15 is the stack pointer, so it is left out of the pattern and compared with its starting
    // value.
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StageLayers, set_up_chooses_item_palette_and_command_by_language_and_mode) {
    // A nonzero language adds the palette call and changes the item from 51 to 128. Mode 6 leads
    // to kCommand, while modes 0 and 7 lead to kPanel.
    struct Case {
        const char* what;
        u32 language, mode;
        std::vector<u32> middle; // the calls between the graphics set and the priorities
    } cases[] = {
        {"original, in game", 0, 6, {kItem, kCommand}},
        {"top byte of the language long counts", 0x01000000, 6, {kItem, kPalette, kCommand}},
        {"translated, attract", 1, 0, {kItem, kPalette, kPanel}},
        {"original, mode 7", 0, 7, {kItem, kPanel}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put32(kLanguage, k.language);
        put8(kMode, k.mode);
        setup();
        // The sequence is the same in every case except for the middle part, so the expected list
        // is built from the fixed start, the row's own calls, six priorities and the fixed end.
        std::vector<u32> expected{kStartUp, kVram, kReset, kCopy, kCycles, kBack, kRotation, kScreen, kScreen,
                                  kScreen, kScreen, kDarken, kOpen, kClearText, kSet};
        expected.insert(expected.end(), k.middle.begin(), k.middle.end());
        for (int i = 0; i < 6; i++)
            expected.push_back(kPriority);
        for (u32 a : {kOpen, kOpen, kSprites, kSpriteControl, kShadow, kLookup, kLookup})
            expected.push_back(a);
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(first(kItem)->r4, k.language != 0 ? 128u : 51u);
        if (const Call* p = first(kPalette)) { EXPECT_EQ(*p, (Call{kPalette, 0x06E0, 1, p->r6, p->r7})); }
        if (const Call* c = first(kCommand)) { EXPECT_EQ(c->r4, 0u); }
        EXPECT_EQ(ticks(), i32(g_calls.size())) << "one poll at each call";
        TearDown();
    }
}

TEST_F(StageLayers, set_up_arguments_and_the_values_the_stage_starts_from) {
    put32(0x060EDC5C, 0x060E9000);
    put32(0x060EDC60, 0x060E9100);
    put32(0x060E8B84, 0x11);
    put32(0x060E8B88, 0x22);
    put32(0x060E8B8C, 0x33);
    // Values other than the expected ones, so that the clearing to 0 here and the 2 written to
    // 0x0608DB70 can be told from untouched memory.
    put32(0x0608DB80, 7);
    put32(0x0608DB70, 9);
    // Every kOpen call gets this answer, which gives the set-up an entry in which to install the
    // course handler.
    g_answers[kOpen] = kEntry;
    setup();
    ASSERT_EQ(g_copies.size(), 1u);
    EXPECT_EQ(g_copies[0].r0, 72u);
    EXPECT_EQ(g_copies[0].r1, 0x060D0A54u);
    EXPECT_EQ(g_copies[0].r2, 0x060E8BB0u);
    // The colour is passed by address, and it lies in the set-up's own stack frame. The word is
    // still there after the return, so the next check can read it.
    EXPECT_EQ(*first(kBack), (Call{kBack, 0x25E7FFFE, 1, kStack - 16, first(kBack)->r7}));
    EXPECT_EQ(get16(kStack - 16), 0x8000u) << "the back-screen colour on the stack";
    EXPECT_EQ(*first(kRotation), (Call{kRotation, 0x25E43F00, 1, 1, 0}));
    const auto screens = calls_to(kScreen);
    ASSERT_EQ(screens.size(), 4u);
    const u32 ids[4] = {4, 8, 16, 1};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(screens[i], (Call{kScreen, ids[i], 0x0606460C, screens[i].r6, screens[i].r7}));
    const auto opens = calls_to(kOpen);
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0], (Call{kOpen, 0x060E8E38, 0x060EE714, 0, 0xFFFFFFFF}));
    EXPECT_EQ(opens[1], (Call{kOpen, 0x060E8C08, 0x060EE484, 0, 0xFFFFFFFF}));
    EXPECT_EQ(opens[2], (Call{kOpen, 0x060E8DAC, 0x060EE670, 0, 0xFFFFFFFF}));
    const auto priorities = calls_to(kPriority);
    // Each pair is a screen mask and its priority, in the order of the calls. The layer change
    // later lowers mask 16 from 3 to 2.
    const u32 pairs[6][2] = {{0x500, 5}, {0xA00, 3}, {4, 5}, {8, 3}, {16, 3}, {32, 6}};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(priorities[i], (Call{kPriority, pairs[i][0], pairs[i][1], priorities[i].r6, priorities[i].r7}));
    const auto lookups = calls_to(kLookup);
    EXPECT_EQ(lookups[0], (Call{kLookup, 0, 0x060E8444, lookups[0].r6, lookups[0].r7}));
    EXPECT_EQ(lookups[1], (Call{kLookup, 0x500, 0x060E8464, lookups[1].r6, lookups[1].r7}));
    EXPECT_EQ(*first(kSpriteControl), (Call{kSpriteControl, 3, 0, 0, first(kSpriteControl)->r7}));
    EXPECT_EQ(first(kShadow)->r4, 4u);
    EXPECT_EQ(first(kSet)->r4, 8u);
    EXPECT_EQ(first(kSprites)->r4, 23u);

    // The installed handler is the course at 0x060E0004. The byte 0x80 is phase 0 with bit 7 set,
    // the form in which the course tests start too.
    EXPECT_EQ(get32(kEntry + 0xC0), 0x060E0004u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x80u);
    // The two pointers change places: the long from 0x060EDC60 goes to the lower address and the
    // one from 0x060EDC5C to the higher.
    EXPECT_EQ(get32(0x060CA204), 0x060E9100u);
    EXPECT_EQ(get32(0x060CA208), 0x060E9000u);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
    EXPECT_EQ(get16(0x06078874), 1u);
    // As 16.16 values these are 0 except for 256.0 in the third long and 384.0 in the sixth.
    const u32 camera[6] = {0, 0, 0x01000000, 0, 0, 0x01800000};
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get32(0x0608DB58 + 4 * i), camera[i]);
    EXPECT_EQ(get32(0x0608DB70), 2u);
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get32(0x0608DB80 + 4 * i), 0u);
    EXPECT_EQ(get32(0x0608DB40), 0x11u);
    EXPECT_EQ(get32(0x0608DB48), 0x33u);
    EXPECT_EQ(ctx.r[0], 0x33u) << "the last long copied";
}

TEST_F(StageLayers, no_free_entry_for_the_second_layer_installs_nothing_and_still_opens_the_third) {
    // No answer is set for kOpen here, so the set-up gets no entry. These marks would be
    // overwritten if it still wrote to the usual one.
    put32(kEntry + 0xC0, 0x12345678);
    put8(kEntry + 0xBD, 0x05);
    put16(kEntry + 0xB0, 0x4242);
    setup();
    EXPECT_EQ(calls_to(kOpen).size(), 3u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0x12345678u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x05u);
    EXPECT_EQ(get16(kEntry + 0xB0), 0x4242u);
}

// The table leads phases 0-10 to the ten known steps; 0x1E and 0x9A both advance.
constexpr u16 kTable[11] = {0x1E, 0x22, 0x46, 0x66, 0x9A, 0x9E, 0xC4, 0xDE, 0xF4, 0x112, 0x112};

TEST_F(StageLayers, course_steps_wait_on_signed_thresholds_and_advance_the_whole_byte) {
    // Thresholds are 16.16 and signed: phase 1 needs x below 448.0, phase 2 y above 1280.0 and
    // phase 5 y above 1920.0, and an equal value waits. So 0x80000000 passes the x test as a
    // negative number and fails the y test.
    struct Case {
        const char* what;
        u32 phase, x, y;
        bool advances;
    } cases[] = {
        {"advance", 0, 0, 0, true},
        {"x just below 448.0 passes", 1, 0x01BFFFFF, 0, true},
        {"x exactly 448.0 waits", 1, 0x01C00000, 0, false},
        {"a negative x passes", 1, 0x80000000, 0, true},
        {"y exactly 1280.0 waits", 2, 0, 0x05000000, false},
        {"y above 1280.0 passes", 2, 0, 0x05000001, true},
        {"a negative y never passes", 2, 0, 0x80000000, false},
        {"second advance", 4, 0, 0, true},
        {"y exactly 1920.0 waits", 5, 0, 0x07800000, false},
        {"y above 1920.0 passes", 5, 0, 0x07800001, true},
        {"phase 9 does nothing", 9, 0, 0, false},
        {"phase 11 does nothing", 11, 0, 0, false},
        {"phase 127 does nothing", 127, 0x80000000, 0x7FFFFFFF, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        for (u32 i = 0; i < 11; i++)
            put16(0x060E0038 + 2 * i, kTable[i]);
        // The phase is the low seven bits. Bit 7 stays set, and the step adds 1 to the whole byte,
        // so 0x80 becomes 0x81. Phase 127 makes it 0xFF, which must not be raised, as it would
        // wrap to 0.
        put8(kEntry + 0xBD, 0x80 | k.phase);
        put32(kEntry + 0x18, k.x);
        put32(kEntry + 0x1C, k.y);
        course();
        EXPECT_EQ(get8(kEntry + 0xBD), (0x80 | k.phase) + (k.advances ? 1 : 0));
        EXPECT_TRUE(g_calls.empty());
        TearDown();
    }
}

TEST_F(StageLayers, course_steps_set_targets_steps_and_stops) {
    for (u32 i = 0; i < 11; i++)
        put16(0x060E0038 + 2 * i, kTable[i]);
    // Starts in phase 1 with x at 256.0, below its limit, so the first call already sets the
    // values of the next movement.
    put8(kEntry + 0xBD, 0x81);
    put32(kEntry + 0x18, 0x01000000);
    course();
    EXPECT_EQ(get32(kEntry + 0x3C), 0u);
    EXPECT_EQ(get32(kEntry + 0x40), 0x00040000u);
    EXPECT_EQ(get32(kEntry + 0x48), 0x300u);
    EXPECT_EQ(get32(kEntry + 0x4C), 0x800u);

    // 1536.0 is above the 1280.0 that phase 2 waits for. The step stops the movement and loads the
    // delay for phase 3.
    put32(kEntry + 0x1C, 0x06000000);
    course();
    EXPECT_EQ(get32(kEntry + 0x40), 0u);
    EXPECT_EQ(get32(kEntry + 0x4C), 0x1000u);
    EXPECT_EQ(get16(kEntry + 0xC8), 270u);

    // 270 calls only count down; the 271st acts and leaves -1.
    for (int i = 0; i < 270; i++)
        course();
    EXPECT_EQ(get8(kEntry + 0xBD), 0x83u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0u);
    course();
    EXPECT_EQ(get8(kEntry + 0xBD), 0x84u);
    EXPECT_EQ(get16(kEntry + 0xC8), 0xFFFFu);
    EXPECT_EQ(get32(kEntry + 0x3C), 0x8000u);
    // The opposite of the 4.0 set in phase 1: the layer now goes back at the same size of value.
    EXPECT_EQ(get32(kEntry + 0x40), 0xFFFC0000u);
    EXPECT_EQ(get32(kEntry + 0x44), 0u);
    EXPECT_EQ(get32(kEntry + 0x48), 0x300u);
    EXPECT_EQ(get32(kEntry + 0x4C), 0x1000u);
    EXPECT_EQ(get32(kEntry + 0x50), 0u);

    // Phase 4 only advances, so the test goes on at phase 5. The fields get nonzero values first,
    // because the step has to clear all six of them.
    put8(kEntry + 0xBD, 0x85);
    put32(kEntry + 0x34, 0x1234);
    put32(kEntry + 0x38, 0x5678);
    put32(kEntry + 0x44, 0x9999);
    put32(kEntry + 0x50, 0x7777);
    put32(kEntry + 0x1C, 0x08000000);
    course();
    for (u32 f : {0x4Cu, 0x34u, 0x40u, 0x50u, 0x38u, 0x44u})
        EXPECT_EQ(get32(kEntry + f), 0u) << std::hex << f;
    EXPECT_EQ(get8(kEntry + 0xBD), 0x86u);
}

TEST_F(StageLayers, course_removes_the_carriers_streams_and_sets_the_layer_up_again) {
    for (u32 i = 0; i < 11; i++)
        put16(0x060E0038 + 2 * i, kTable[i]);
    // The fill takes its address from this long, so the test can choose it and find it again in
    // the call.
    put32(0x060E8C14, 0x25E40000);
    put8(kEntry + 0xBD, 0x86);
    g_answers[kQueue] = 0xFFFFFFFF; // a full queue does not hold the course
    course();
    EXPECT_EQ(order(), (std::vector<u32>{kRemove, kQueue}));
    EXPECT_EQ(g_calls[0], (Call{kRemove, 0x060E0B50, 208, 48, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1].r4, 14u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x87u);

    // While the stream routine answers all ones, phase 7 tries again on each call. The first other
    // answer lets it move on to phase 8.
    g_answers[kStream] = 0xFFFFFFFF;
    for (int i = 0; i < 3; i++)
        course();
    EXPECT_EQ(get8(kEntry + 0xBD), 0x87u) << "no slot for the streaming object: the phase stays";
    g_answers[kStream] = 0;
    course();
    EXPECT_EQ(get8(kEntry + 0xBD), 0x88u);
    EXPECT_EQ(*first(kStream), (Call{kStream, 14, 0x800, first(kStream)->r6, first(kStream)->r7}));

    g_calls.clear();
    course();
    // The fill has to come before the new set-up, or it would wipe what the set-up puts into the
    // layer. The set-up gets the present entry in r5, so the layer keeps its entry.
    EXPECT_EQ(order(), (std::vector<u32>{kFill, kSetUpAgain}));
    EXPECT_EQ(g_calls[0], (Call{kFill, 0x25E40000, 0x1000, 0, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1], (Call{kSetUpAgain, 0x060E8C94, kEntry, 0x060EE528, 0}));
    EXPECT_EQ(get32(kEntry + 0xE4), 0x060EE190u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0x88u) << "not advanced";
}

TEST_F(StageLayers, course_jumps_to_an_unknown_displacement_without_its_exit) {
    // The course counts its displacements from 0x060E0030, and the word at offset 6 belongs to
    // phase 3, so 0x40 there leads to this address.
    constexpr u32 kElsewhere = 0x060E0030 + 0x40;
    stand_in(kElsewhere, [](SH2Context& c) {
        g_calls.push_back({kElsewhere, c.r[4], c.r[14], c.r[15], 0});
        rts(c);
    });
    put16(0x060E0038 + 6, 0x40);
    put8(kEntry + 0xBD, 0x83);
    ctx.r[4] = kEntry;
    run(p_arcade_2::f_060E0004);
    ASSERT_EQ(order(), (std::vector<u32>{kElsewhere}));
    EXPECT_EQ(g_calls[0].r5, kEntry) << "r14 holds the entry";
    EXPECT_EQ(g_calls[0].r4, 0u) << "r4 holds the step constant 0";
    // Three longs are still pushed when the jump is made. Code reached this way has to take them
    // off itself.
    EXPECT_EQ(g_calls[0].r6, kStack - 12) << "the saves stay on the stack";
}

TEST_F(StageLayers, layer_change_clears_zoom_loads_the_pattern_opens_an_entry_and_lowers_nbg2) {
    // The value that the set-up leaves here; the layer change must bring it back to 0.
    put16(0x060D0AC4, 0x0101);
    mark_saved();
    ctx.pr = kReturn;
    p_arcade_2::f_060E03A6(ctx);
    EXPECT_EQ(ctx.pc, kReturn) << "the priority routine returns straight to the caller";
    expect_saved();
    EXPECT_EQ(order(), (std::vector<u32>{kCycles, kOpen, kPriority}));
    EXPECT_EQ(g_calls[0].r4, 0x060E8BA0u);
    EXPECT_EQ(g_calls[1], (Call{kOpen, 0x060E8D20, 0x060EE5CC, 0, 0xFFFFFFFF}));
    EXPECT_EQ(g_calls[2].r4, 16u);
    EXPECT_EQ(g_calls[2].r5, 2u);
    EXPECT_EQ(get16(0x060D0AC4), 0u);
}

} // namespace

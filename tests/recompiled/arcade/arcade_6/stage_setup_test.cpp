// The stage 6 set-up: its calls in order with their arguments, the language
// and mode branches, the direct stores and the work variables it clears.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// These are SH-2 addresses of main-program routines. The tests replace each one, so what gets
// checked is the call and its registers, not the routine's effect.
constexpr u32 kScreenStart = 0x06010BA4, kVram = 0x0605B3AC, kEntriesReset = 0x0602212A, kCopy = 0x0605349C;
constexpr u32 kCycles = 0x0605C164, kScreen = 0x0605B820, kOffsets = 0x06012EDC, kOpen = 0x06021D00;
constexpr u32 kText = 0x0601F334, kGraphics = 0x0600DB6A, kItem = 0x0601147C, kPalette = 0x060384DA;
constexpr u32 kCaption = 0x060365C8, kPanel = 0x060208C4, kPriority = 0x0605B17C, kSprites = 0x0600DA22;
constexpr u32 kRotation = 0x0605C2A4, kSpriteControl = 0x0605AF4C, kShadow = 0x0605ADF4;
constexpr u32 kShadowEntry = 0x060135F4, kBack = 0x0605D8BC, kSpawn = 0x06005CD8;

// The copy call takes its operands in r0 to r2, which a Call record has no room for, so they are
// kept here beside the log.
u32 g_copy_r0, g_copy_r1, g_copy_r2, g_bkta_at_cycles;
void copy_stand_in(SH2Context& ctx) {
    g_calls.push_back({kCopy, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_copy_r0 = ctx.r[0];
    g_copy_r1 = ctx.r[1];
    g_copy_r2 = ctx.r[2];
    rts(ctx);
}
// The long at 0x060D0AD8 has to be sampled during this call, because the back-screen call later in
// the same run overwrites it. The test expects 0x25E6FFFE here and 0x00038000 at the end.
void cycles_stand_in(SH2Context& ctx) {
    g_calls.push_back({kCycles, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_bkta_at_cycles = ld32(0x060D0AD8);
    rts(ctx);
}
// The back-screen call writes the table address in the register's form.
u32 g_back_colour;
// The colour is read through r6 while the call is still running, so the test sees the word the
// pointer led to at that moment. The store then leaves a value that a later write by the set-up
// would destroy.
void back_stand_in(SH2Context& ctx) {
    g_calls.push_back({kBack, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_back_colour = ld16(ctx.r[6]);
    st32(0x060D0AD8, 0x00038000);
    rts(ctx);
}

class StageSetup : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kScreenStart, kVram, kEntriesReset, kScreen, kOffsets, kOpen, kText, kGraphics, kItem, kPalette,
               kCaption, kPanel, kPriority, kSprites, kRotation, kSpriteControl, kShadow, kShadowEntry, kSpawn>();
        // These three need more than the plain recorder gives: extra registers, a memory sample,
        // or a side effect. They still push the same Call record, so order() lists them along with
        // the others.
        stand_in(kCopy, copy_stand_in);
        stand_in(kCycles, cycles_stand_in);
        stand_in(kBack, back_stand_in);
        // Mode 6 is the default for the tests and leads to the caption call. The branch test
        // overwrites this byte for each of its cases.
        put8(0x0608DA80, 6);
    }
    // The saved-register check brackets the run, so each test that goes through here also verifies
    // it. The arguments of the set-up come from memory, which a test must therefore fill before
    // calling this.
    void setup() {
        mark_saved();
        run(p_arcade_6::f_060E1792);
        expect_saved();
    }
    // The matches keep their call order, so index k means the k-th call to that one address,
    // whatever was called in between.
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
};

TEST_F(StageSetup, calls_in_order_with_their_arguments) {
    setup();
    // With mode 6 the list holds kCaption but neither kPalette nor kPanel. kOpen comes once before
    // the text call and three times after the six priority calls, which matters for the indexes
    // used below.
    const std::vector<u32> expected{kScreenStart, kVram,     kEntriesReset, kCopy,    kCycles,   kScreen,
                                    kScreen,      kScreen,   kScreen,       kOffsets, kOpen,     kText,
                                    kGraphics,    kItem,     kCaption,      kPriority, kPriority, kPriority,
                                    kPriority,    kPriority, kPriority,     kOpen,    kOpen,     kOpen,
                                    kSprites,     kRotation, kSpriteControl, kShadow, kShadowEntry, kBack,
                                    kSpawn};
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(first(kVram)->r4, 0x060ED820u);
    EXPECT_EQ((std::vector<u32>{g_copy_r0, g_copy_r1, g_copy_r2}), (std::vector<u32>{72, 0x060D0A54, 0x060ED7D8}));
    EXPECT_EQ(first(kCycles)->r4, 0x060ED7A8u);
    EXPECT_EQ(g_bkta_at_cycles, 0x25E6FFFEu);
    const auto screens = calls_to(kScreen);
    // The masks are listed in call order, not in order of size: the call with mask 1 comes last.
    const u32 masks[] = {4, 8, 16, 1};
    // Comparing r6 and r7 with the recorded values themselves leaves those two registers
    // unchecked. Only the address, the mask in r4 and the pointer in r5 are pinned down.
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(screens[k], (Call{kScreen, masks[k], 0x0606460C, screens[k].r6, screens[k].r7}));
    const auto opens = calls_to(kOpen);
    const u32 records[][2] = {
        {0x060EDE44, 0x060F6C70}, {0x060ED840, 0x060F6608}, {0x060ED958, 0x060F66AC}, {0x060EDCA0, 0x060F6BCC}};
    // Index 0 is the early call before the text, and 1 to 3 are the calls after the priorities.
    // Here all four registers count, including the 0 in r6 and the -1 in r7.
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(opens[k], (Call{kOpen, records[k][0], records[k][1], 0, 0xFFFFFFFF}));
    const auto priorities = calls_to(kPriority);
    const u32 pairs[][2] = {{0xD00, 5}, {0x200, 3}, {4, 3}, {8, 4}, {16, 5}, {32, 6}};
    for (u32 k = 0; k < 6; k++) {
        EXPECT_EQ(priorities[k].r4, pairs[k][0]);
        EXPECT_EQ(priorities[k].r5, pairs[k][1]);
    }
    EXPECT_EQ(first(kGraphics)->r4, 3u);
    EXPECT_EQ(first(kCaption)->r4, 0u);
    EXPECT_EQ(first(kSprites)->r4, 0x060F8420u);
    EXPECT_EQ(*first(kRotation), (Call{kRotation, 0x25E73F00, 1, 1, 0}));
    // As with the screen calls, r7 is compared with itself and so may hold anything.
    EXPECT_EQ(*first(kSpriteControl), (Call{kSpriteControl, 3, 0, 0, first(kSpriteControl)->r7}));
    EXPECT_EQ(first(kShadow)->r4, 8u);
    EXPECT_EQ(first(kShadowEntry)->r4, 8u);
    EXPECT_EQ(first(kBack)->r4, 0x25E70000u);
    EXPECT_EQ(first(kBack)->r5, 1u);
    EXPECT_EQ(g_back_colour, 0x8000u);
    EXPECT_EQ(*first(kSpawn), (Call{kSpawn, 0x060E0C8C, 7, 7, first(kSpawn)->r7}));
}

// A nonzero language adds the palette call and changes the item from 63 to 128; 0x80000000 shows
// that a set sign bit counts as nonzero too. Mode 6 gives the caption and mode 5 the panel. Mode
// 0x86 also gives the panel, so the whole byte is compared and not just its low seven bits.
TEST_F(StageSetup, language_and_mode_choose_graphics_and_caption) {
    struct Case {
        u32 language, mode;
        std::vector<u32> calls;
        u32 item;
    } cases[] = {{0, 6, {kItem, kCaption}, 63},
                 {1, 6, {kItem, kPalette, kCaption}, 128},
                 {0x80000000, 5, {kItem, kPalette, kPanel}, 128},
                 {0, 0x86, {kItem, kPanel}, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All cases run on the same memory, so the log must be emptied here. Otherwise order() and
        // first() would still find the calls of the previous case.
        g_calls.clear();
        put32(0x0608DBC0, c.language);
        put8(0x0608DA80, c.mode);
        setup();
        std::vector<u32> seen;
        for (u32 at : order())
            if (at == kItem || at == kPalette || at == kCaption || at == kPanel) seen.push_back(at);
        EXPECT_EQ(seen, c.calls);
        EXPECT_EQ(first(kItem)->r4, c.item);
        // A missing palette call is no failure at this point, since the comparison of the call
        // lists has already settled whether it belongs there.
        if (const Call* p = first(kPalette)) { EXPECT_EQ((std::vector<u32>{p->r4, p->r5}), (std::vector<u32>{0x6E0, 1})); }
    }
}

TEST_F(StageSetup, stores_views_camera_scroll_and_clears_the_work_variables) {
    // The filler 0xEE covers more than the set-up clears, so that the check further down can tell
    // a cleared byte from one left alone.
    for (u32 a = 0x060F9890; a < 0x060F9950; a++)
        put8(a, 0xEE);
    // A nonzero filler makes each expected zero in the view block proof of a store, and keeps the
    // long at 0x0608DB74 recognisable as untouched.
    for (u32 a = 0x0608DB40; a < 0x0608DB8C; a++)
        put8(a, 0x77);
    put8(0x060BD9BC, 0xFF);
    // Each long carries its own index in the low digits, so a copy in the wrong order or from the
    // wrong table would show.
    for (u32 k = 0; k < 3; k++) {
        put32(0x060ED760 + 4 * k, 0x11110000 + k);
        put32(0x060ED79C + 4 * k, 0x22220000 + k);
    }
    put32(0x060F5C38, 0xAAAA0001);
    put32(0x060F5C40, 0xBBBB0002);
    setup();
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    // This is the value the back-screen replacement wrote, so the set-up must not store to this
    // long again after that call.
    EXPECT_EQ(get32(0x060D0AD8), 0x00038000u);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    EXPECT_EQ(get32(0x060D0AB4), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AB8), 0x00010000u);
    EXPECT_EQ(get32(0x060CA204), 0xAAAA0001u);
    EXPECT_EQ(get32(0x060CA208), 0xBBBB0002u);
    EXPECT_EQ(get8(0x060BD9BC), 0u);
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(get32(0x0608DB40 + 4 * k), 0x11110000 + k);
        EXPECT_EQ(get32(0x0608DB4C + 4 * k), 0x22220000 + k);
    }
    const u32 view[][2] = {{0x0608DB58, 0},          {0x0608DB5C, 0}, {0x0608DB60, 0x01000000},
                           {0x0608DB64, 0},          {0x0608DB68, 0}, {0x0608DB6C, 0x01800000},
                           {0x0608DB70, 2},          {0x0608DB80, 0}, {0x0608DB84, 0},
                           {0x0608DB88, 0}};
    for (const auto& v : view)
        EXPECT_EQ(get32(v[0]), v[1]) << std::hex << v[0];
    EXPECT_EQ(get32(0x0608DB74), 0x77777777u);
    // The cleared bytes are 0x060F9890 to 0x060F98BD, four at 0x060F98C0, six at 0x060F98D8 and
    // two at 0x060F994C. The gaps are checked as strictly as the ranges: a loop running one byte
    // too far would wipe an 0xEE and fail here.
    for (u32 a = 0x060F9890; a < 0x060F9950; a++) {
        const bool cleared = a < 0x060F98BE || (a >= 0x060F98C0 && a < 0x060F98C4) ||
                             (a >= 0x060F98D8 && a < 0x060F98DE) || a == 0x060F994C || a == 0x060F994D;
        EXPECT_EQ(get8(a), cleared ? 0u : 0xEEu) << std::hex << a;
    }
    // Even the scratch registers and the T bit are compared on return, so a change that keeps
    // memory right but ends with other register contents still fails.
    const u32 exit[] = {0, 0x060F994C, 0x060E8368, 0, 0x060F98BC, 16, 16, 0};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(ctx.r[i], exit[i]) << "r" << i;
    EXPECT_EQ(ctx.t, 1u);
}

// The last call answers 0 in place of a slot. The set-up must still return normally with its work
// long cleared, which is why that long gets a nonzero byte first.
TEST_F(StageSetup, completes_when_no_director_slot_is_free) {
    put8(0x060F98A8, 0x12);
    g_answers[kSpawn] = 0;
    setup();
    EXPECT_EQ(order().back(), kSpawn);
    EXPECT_EQ(get32(0x060F98A8), 0u);
}

} // namespace

TEST_F(StageSetup, outside_combat_the_work_clearing_loops_poll_at_each_branch_back) {
    // Every call polls once before it; the two clearing loops go back once
    // (six bytes, three a pass) and seven times (sixteen bytes, two a pass).
    setup();
    const i32 calls = i32(order().size()) + 1; // and the signal-clear call, which no stand-in records
    // Six bytes at three a pass take two passes, hence one branch back; sixteen at two a pass take
    // eight passes and seven branches back. The last pass falls through without a poll.
    EXPECT_EQ(ticks() - calls, 1 + 7);
}

// The stage 2 set-up and its layer callback: the set-up's calls in order with
// their arguments, the graphics choice by screen value and mode, the hooked
// layers and the values it leaves; the callback's phases and depth marks.
#include "recompiled/saturn/stg_a/stage_layers.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// The entries are 0x140 bytes apart, and the opens hand them out in call order, so an entry's
// number tells which open produced it.
constexpr u32 kEntries = 0x060C970C;

// The fixed u32 base lets these names serve directly as template arguments, as Call addresses and
// as map keys.
enum : u32 {
    kViewReset = 0x06011042,
    kVram = 0x0605EB50,
    kEntriesReset = 0x060252AC,
    kByteCopy = 0x06056998,
    kRotation = 0x0605FA48,
    kCycles = 0x0605F908,
    kBack = 0x06061060,
    kScreen = 0x0605EFC4,
    kWindow = 0x06014E4C,
    kOpen = 0x06024EE0,
    kTextClear = 0x06022698,
    kLoadFile = 0x060121FC,
    kCurrentItem = 0x06011A38,
    kPalette = 0x0603BF6E,
    kCaption = 0x0602386C,
    kAnnounce = 0x0603A048,
    kPriority = 0x0605E920,
    kItem = 0x06011822,
    kSprites = 0x0600DDDC,
    kSpriteType = 0x0605E6F0,
    kShadow = 0x0605E598,
    kFindEntry = 0x060238F0,
    kRecreate = 0x06024F4C,
    kRefresh = 0x060244B0,
};

// The open hands out entries 0-4 in turn, or none once the test says so.
u32& opens_left() {
    // Static, so the value outlives a test; SetUp puts it back to 5.
    static u32 n;
    return n;
}
// Finds its turn by counting the opens already logged, before adding its own. The third call sees
// two and returns kEntries + 0x280. Clearing the log therefore also restarts the hand-out at entry
// 0.
void open(SH2Context& c) {
    u32 k = 0;
    for (const Call& made : log())
        k += made.address == kOpen;
    log().push_back({kOpen, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = k < opens_left() ? kEntries + 0x140 * k : 0;
    rts(c);
}
// This callee takes its arguments in r1, r2 and r0, which the common recorder would not log. They
// are stored in the r4 to r6 fields so that one comparison loop serves all calls. Nothing is
// actually copied.
void byte_copy(SH2Context& c) {
    log().push_back({kByteCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    rts(c);
}
// r6 is a pointer, so the halfword behind it is read during the call and kept in the stack field,
// where the order test expects 0x8000.
void back(SH2Context& c) {
    log().push_back({kBack, c.r[4], c.r[5], 0, 0, get16(c.r[6])});
    rts(c);
}

class StageSetupTest : public StgATest {
  protected:
    // The memory values are chosen so that each result is telling: the pointers and longs have to
    // turn up at their destinations, 0x05 has to gain bit 7 and keep its other bits, and 0xFFFF
    // has to be cleared.
    void SetUp() override {
        StgATest::SetUp();
        record<kViewReset>();
        record<kVram>();
        record<kEntriesReset>();
        record<kRotation>();
        record<kCycles>();
        record<kScreen>();
        record<kWindow>();
        record<kTextClear>();
        record<kLoadFile>();
        record<kCurrentItem>();
        record<kPalette>();
        record<kCaption>();
        record<kAnnounce>();
        record<kPriority>();
        record<kItem>();
        record<kSprites>();
        record<kSpriteType>();
        record<kShadow>();
        stand_in(kOpen, open);
        stand_in(kByteCopy, byte_copy);
        stand_in(kBack, back);
        opens_left() = 5;
        put32(0x060E7CA4, 0x060E9000);
        put32(0x060E7CA8, 0x060E9100);
        for (u32 k = 0; k < 3; k++)
            put32(0x060E67B4 + 4 * k, 0x11110000 * (k + 1));
        put_bytes(p_mnk::kVdp2ChangedGroups, {0x05});
        put16(0x060D94A8, 0xFFFF);
    }
    // Unlike the fixture's run, this passes no slot in r4; the checks on saved registers, stack
    // and return address are the same in kind.
    void run_setup() {
        mark_saved();
        p_stg_a::f_060E01A2(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
    }
};

TEST_F(StageSetupTest, calls_in_order_with_their_arguments) {
    // Zero in both values selects the branch with item 47 followed by the announce call, which the
    // list below relies on.
    put32(p_mnk::kTextLanguage, 0);
    put_bytes(p_mnk::kModeByte, {0});
    run_setup();
    const std::vector<Call> want{
        {kViewReset, 0, 0, 0, 0, 0},
        {kVram, 0x060E645C, 0, 0, 0, 0},
        {kEntriesReset, 0, 0, 0, 0, 0},
        {kByteCopy, 0x060D85F4, 0x060E6414, 72, 0, 0},
        {kRotation, 0x25E6FF00, 1, 1, 0, 0},
        {kCycles, 0x060E6404, 0, 0, 0, 0},
        {kBack, 0x25E7FFFE, 1, 0, 0, 0x8000},
        {kScreen, 4, 0x0606D954, 0, 0, 0},
        {kScreen, 8, 0x0606D954, 0, 0, 0},
        {kScreen, 16, 0x0606D954, 0, 0, 0},
        {kScreen, 1, 0x0606D954, 0, 0, 0},
        {kWindow, 0, 0, 0, 0, 0},
        {kOpen, 0x060E669C, 0x060E8680, 0, 0xFFFFFFFF, 0},
        {kTextClear, 0, 0, 0, 0, 0},
        {kLoadFile, 0x060E67CD, 0x25F00000, 0, 0, 0},
        {kCurrentItem, 47, 0, 0, 0, 0},
        {kAnnounce, 0, 0, 0, 0, 0},
        {kPriority, 0x0D00, 5, 0, 0, 0},
        {kPriority, 0x0200, 2, 0, 0, 0},
        {kPriority, 1, 3, 0, 0, 0},
        {kPriority, 4, 5, 0, 0, 0},
        {kPriority, 8, 4, 0, 0, 0},
        {kPriority, 16, 1, 0, 0, 0},
        {kPriority, 32, 7, 0, 0, 0},
        {kItem, 31, 0, 0, 0, 0},
        {kSprites, 0, 0, 0, 0, 0},
        {kItem, 30, 0, 0, 0, 0},
        {kItem, 34, 0, 0, 0, 0},
        {kItem, 1, 0, 0, 0, 0},
        {kItem, 2, 0, 0, 0, 0},
        {kLoadFile, 0x060E67C0, 0x0025A800, 0, 0, 0},
        {kOpen, 0x060E64F8, 0x060E834C, 0, 0xFFFFFFFF, 0},
        {kOpen, 0x060E6584, 0x060E8538, 0, 0xFFFFFFFF, 0},
        {kOpen, 0x060E6610, 0x060E85DC, 0, 0xFFFFFFFF, 0},
        {kOpen, 0x060E6728, 0x060E8724, 0, 0xFFFFFFFF, 0},
        {kSpriteType, 3, 0, 0, 0, 0},
        {kShadow, 5, 0, 0, 0, 0},
    };
    // Stops the test on a different length, since the loop indexes the log by the position in the
    // expected list.
    ASSERT_EQ(log().size(), want.size());
    // Only the registers each callee takes are compared.
    const std::map<u32, int> used{{kVram, 1},        {kByteCopy, 3},   {kRotation, 4}, {kCycles, 1},
                                  {kBack, 2},        {kScreen, 2},     {kOpen, 4},     {kLoadFile, 2},
                                  {kCurrentItem, 1}, {kAnnounce, 1},   {kPriority, 2}, {kItem, 1},
                                  {kSprites, 1},     {kSpriteType, 3}, {kShadow, 1}};
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        const Call& got = log()[i];
        EXPECT_EQ(got.address, want[i].address);
        // A callee absent from the map has none of its registers compared, because whatever they
        // hold at that point is left over from earlier code.
        const int n = used.count(got.address) ? used.at(got.address) : 0;
        const u32 g[] = {got.r4, got.r5, got.r6, got.r7},
                  w[] = {want[i].r4, want[i].r5, want[i].r6, want[i].r7};
        for (int r = 0; r < n; r++)
            EXPECT_EQ(g[r], w[r]) << "r" << 4 + r;
        if (got.address == kBack) { EXPECT_EQ(got.stack, 0x8000u); }
    }
}

// The two values act separately. A non-zero screen value always brings item 0x80 and the palette
// call, even in mode 14; with zero, item 47 is loaded in mode 0 but not in mode 14. Mode 14
// replaces the announce call with the caption.
TEST_F(StageSetupTest, graphics_and_caption_by_screen_value_and_mode) {
    struct Case {
        u32 screen;
        u8 mode;
        std::vector<u32> calls;
        // Zero stands for no item call expected, so the argument check is skipped.
        u32 item;
    } const cases[] = {
        {0, 0, {kCurrentItem, kAnnounce}, 47},
        {0, 14, {kCaption}, 0},
        {1, 0, {kCurrentItem, kPalette, kAnnounce}, 0x80},
        {2, 14, {kCurrentItem, kPalette, kCaption}, 0x80},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen * 100 + k.mode);
        log().clear();
        put32(p_mnk::kTextLanguage, k.screen);
        put_bytes(p_mnk::kModeByte, {k.mode});
        run_setup();
        std::vector<u32> got;
        for (const Call& c : log())
            if (c.address == kCurrentItem || c.address == kPalette || c.address == kCaption ||
                c.address == kAnnounce)
                got.push_back(c.address);
        EXPECT_EQ(got, k.calls);
        if (k.item != 0) { EXPECT_EQ(calls_to(kCurrentItem)[0].r4, k.item); }
        if (k.screen != 0) {
            EXPECT_EQ(calls_to(kPalette)[0].r4, 0x6E0u);
            EXPECT_EQ(calls_to(kPalette)[0].r5, 1u);
        }
    }
}

TEST_F(StageSetupTest, hooks_layers_2_and_3_and_leaves_view_camera_and_scroll_step) {
    for (u32 k = 0; k < 5; k++) {
        // Marker values: an entry the set-up does not hook has to keep 0x5555 and 0x11.
        put32(kEntries + 0x140 * k + 0xC0, 0x5555);
        put_bytes(kEntries + 0x140 * k + 0xBD, {0x11});
    }
    run_setup();
    for (u32 k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        // Entries 1 and 2 come from the second and third opens, those made with 0x060E64F8 and
        // 0x060E6584. Their state byte starts at 0x80, which is phase 0 of the callback.
        const bool hooked = k == 1 || k == 2;
        EXPECT_EQ(get32(kEntries + 0x140 * k + 0xC0), hooked ? 0x060E0000u : 0x5555u);
        EXPECT_EQ(get8(kEntries + 0x140 * k + 0xBD), hooked ? 0x80u : 0x11u);
    }
    EXPECT_EQ(get32(0x060D8674), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D8678), 0x25E6FFFEu); // the back-screen routine stood in
    EXPECT_EQ(get32(0x060D8654), 0x00010000u);
    EXPECT_EQ(get32(0x060D8658), 0x00010000u);
    EXPECT_EQ(get16(0x060D8664), 0x0101u);
    EXPECT_EQ(get32(0x060D1D5C), 0x060E9000u);
    EXPECT_EQ(get32(0x060D1D60), 0x060E9100u);
    // 0x05 with bit 7 added; the bits already set have to survive.
    EXPECT_EQ(get8(p_mnk::kVdp2ChangedGroups), 0x85u);
    EXPECT_EQ(get16(0x060D94A8), 0u);
    EXPECT_EQ(get16(p_mnk::kVdp2Dirty), 1u);
    EXPECT_EQ(get32(p_mnk::kCameraPosition), 0u);
    EXPECT_EQ(get32(p_mnk::kCameraPosition + 8), 0x01000000u);
    EXPECT_EQ(get32(p_mnk::kCameraTarget + 8), 0x01800000u);
    EXPECT_EQ(get32(p_mnk::kCameraMode), 2u);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get32(0x060900C8 + 4 * k), 0x11110000u * (k + 1));
}

TEST_F(StageSetupTest, no_free_entry_leaves_the_callbacks_out_and_the_rest_runs) {
    // The first open gets entry 0 and the other four get 0. The set-up has to test the result
    // before hooking, still try each remaining open, and go on to its last call.
    opens_left() = 1;
    run_setup();
    EXPECT_EQ(calls_to(kOpen).size(), 5u);
    EXPECT_EQ(calls_to(kShadow).size(), 1u);
    EXPECT_EQ(get32(p_mnk::kCameraMode), 2u);
    EXPECT_EQ(get8(kEntries + 0xBD), 0u); // layer 1 took the only entry and is not hooked
}

// Drives the layer callback on entry 2, with entries 3 and 4 as the layers it may look up. The low
// part of the byte at +0xBD is the phase, the halfword at +2 picks the behaviour, and the long at
// +0x1C is the height it compares.
class LayerCallbackTest : public StgATest {
  protected:
    static constexpr u32 kEntry = kEntries + 0x140 * 2;
    static constexpr u32 kNbg2Entry = kEntries + 0x140 * 3;
    static constexpr u32 kRbg0Entry = kEntries + 0x140 * 4;
    void SetUp() override {
        StgATest::SetUp();
        record<kRecreate>();
        record<kRefresh>();
        record<kPriority>();
        record<kFindEntry>();
        // Nine distinct longs that phase 4 copies into the looked-up entry, in the same order.
        for (u32 k = 0; k < 9; k++)
            put32(0x060E67D8 + 4 * k, 0x00010000 * (k + 1));
    }
    void layer(u8 byte, u16 id, u32 y) {
        put_bytes(kEntry + 0xBD, {byte});
        put16(kEntry + 2, id);
        put32(kEntry + 0x1C, y);
        put16(kEntry, 0x9000);
        put32(kEntry + 0xC0, 0x060E0000);
        // Marks the nine motion longs from +0x30 to +0x50, so a field the callback leaves alone
        // still reads 0x7777000k.
        for (u32 k = 0; k < 9; k++)
            put32(kEntry + 0x30 + 4 * k, 0x77770000 + k);
    }
    void call_back() {
        mark_saved();
        ctx.r[4] = kEntry;
        p_stg_a::f_060E0000(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
};

// The height of 0 is under both limits, yet the first call only raises the byte. It does so with
// or without bit 7 set.
TEST_F(LayerCallbackTest, phase_0_only_steps_on) {
    for (u8 byte : {0x80, 0x00}) {
        layer(byte, 4, 0);
        call_back();
        EXPECT_EQ(get8(kEntry + 0xBD), byte + 1u);
        EXPECT_TRUE(log().empty());
    }
}

// The limit is 7680 in 16.16, 0x1E000000, and is itself excluded. The comparison is signed, so
// 0x80000000 counts as far below. Acting sets +0x40 to -4.0 and +0x4C to 0.25 and moves to phase
// 2.
TEST_F(LayerCallbackTest, below_7680_a_layer_sinks_and_sets_nbg2_and_rbg0_following) {
    struct Case {
        u32 y;
        bool acts;
        u32 nbg2, rbg0;
    } const cases[] = {
        {0x1E000000, false, kNbg2Entry, kRbg0Entry},
        {0x1DFFFFFF, true, kNbg2Entry, kRbg0Entry},
        {0x80000000, true, 0, kRbg0Entry},
        {0x00000000, true, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        log().clear();
        results().clear();
        // The first lookup, with 16, takes the first result, and the second, with 1, takes the
        // other. Both are made even if the first finds nothing.
        queue(kFindEntry, {k.nbg2, k.rbg0});
        put16(kNbg2Entry, 0x8400);
        put16(kRbg0Entry, 0x8010);
        layer(0x81, 4, k.y);
        call_back();
        if (!k.acts) {
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get8(kEntry + 0xBD), 0x81u);
            continue;
        }
        EXPECT_EQ(get8(kEntry + 0xBD), 0x82u);
        EXPECT_EQ(get32(kEntry + 0x30), 0u);
        EXPECT_EQ(get32(kEntry + 0x34), 0u);
        EXPECT_EQ(get32(kEntry + 0x38), 0x77770002u);
        EXPECT_EQ(get32(kEntry + 0x3C), 0u);
        EXPECT_EQ(get32(kEntry + 0x40), 0xFFFC0000u);
        EXPECT_EQ(get32(kEntry + 0x48), 0x77770006u);
        EXPECT_EQ(get32(kEntry + 0x4C), 0x4000u);
        ASSERT_EQ(calls_to(kFindEntry).size(), 2u);
        EXPECT_EQ(calls_to(kFindEntry)[0].r4, 16u);
        EXPECT_EQ(calls_to(kFindEntry)[1].r4, 1u);
        EXPECT_EQ(get16(kNbg2Entry), 0x8400u);
        // A found entry goes from 0x8010 to 0x8430; with a lookup result of 0 nothing may be
        // written and it stays as it was.
        EXPECT_EQ(get16(kRbg0Entry), k.rbg0 != 0 ? 0x8430u : 0x8010u);
    }
}

// Id 8 takes another path at the same height: the entry is rebuilt in place, its priority drops
// from the 4 given at set-up to 2, and its state byte and callback are cleared so that it is not
// called again.
TEST_F(LayerCallbackTest, below_7680_the_nbg1_layer_is_recreated_and_unhooked) {
    layer(0x81, 8, 0x10000000);
    call_back();
    EXPECT_EQ(order(), (std::vector<u32>{kRecreate, kRefresh, kPriority}));
    EXPECT_EQ(log()[0].r4, 0x060E646Cu);
    EXPECT_EQ(log()[0].r5, kEntry);
    EXPECT_EQ(log()[0].r6, 0x060E82A8u);
    EXPECT_EQ(log()[0].r7, 0u);
    EXPECT_EQ(log()[1].r4, kEntry);
    EXPECT_EQ(log()[2].r4, 8u);
    EXPECT_EQ(log()[2].r5, 2u);
    EXPECT_EQ(get8(kEntry + 0xBD), 0u);
    EXPECT_EQ(get32(kEntry + 0xC0), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
    // The set-up leaves 0x0101 here; after the layer is recreated the halfword has to read 0x0001.
    EXPECT_EQ(get16(0x060D8664), 0x0001u);
}

// 7168 in 16.16 is 0x1C000000, again excluded. One step below it +0x40 becomes 0 and phase 3
// begins, and in phase 3 a call changes nothing more.
TEST_F(LayerCallbackTest, below_7168_the_sinking_layer_comes_to_rest) {
    for (u32 y : {0x1C000000u, 0x1BFFFFFFu}) {
        layer(0x82, 4, y);
        call_back();
        const bool acts = y < 0x1C000000;
        EXPECT_EQ(get8(kEntry + 0xBD), acts ? 0x83u : 0x82u);
        EXPECT_EQ(get32(kEntry + 0x40), acts ? 0u : 0x77770004u);
        EXPECT_EQ(get32(kEntry + 0x4C), acts ? 0x4000u : 0x77770007u);
    }
    layer(0x83, 4, 0);
    call_back();
    EXPECT_EQ(get8(kEntry + 0xBD), 0x83u);
    EXPECT_TRUE(log().empty());
}

// A non-zero long at +0x34 means still moving, and then not even the lookup is made. At rest, a
// found entry returns from 0x8430 to 0x8010 and receives the nine longs from the table. The phase
// stays at 4, so this is tested again on the next call.
TEST_F(LayerCallbackTest, phase_4_gives_rbg0_its_own_motion_while_at_rest) {
    struct Case {
        u32 vy, rbg0;
        bool changes;
    } const cases[] = {{1, kRbg0Entry, false}, {0, 0, false}, {0, kRbg0Entry, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vy * 10 + (k.rbg0 != 0));
        log().clear();
        results().clear();
        queue(kFindEntry, {k.rbg0});
        layer(0x84, 4, 0);
        // Has to follow layer(), which would otherwise overwrite +0x34 with its marker 0x77770001
        // and make the layer look as if it were moving.
        put32(kEntry + 0x34, k.vy);
        put16(kRbg0Entry, 0x8430);
        for (u32 j = 0; j < 9; j++)
            put32(kRbg0Entry + 0x30 + 4 * j, 0x5A5A0000 + j);
        call_back();
        EXPECT_EQ(calls_to(kFindEntry).size(), k.vy == 0 ? 1u : 0u);
        EXPECT_EQ(get16(kRbg0Entry), k.changes ? 0x8010u : 0x8430u);
        for (u32 j = 0; j < 9; j++)
            EXPECT_EQ(get32(kRbg0Entry + 0x30 + 4 * j), k.changes ? 0x00010000u * (j + 1) : 0x5A5A0000u + j);
        EXPECT_EQ(get8(kEntry + 0xBD), 0x84u);
    }
}

} // namespace
} // namespace stg_a_test

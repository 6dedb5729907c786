// The stage set-up: its calls in order with the language and mode choices,
// the two layer handlers installed on their opens, and the globals it leaves.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// The opens are answered with 0x060C1BB4 and the addresses 0x140 and 0x280 past it. These two are
// the answers to the second and third open, whose entries the tests check for a handler.
constexpr u32 kEntryA = 0x060C1BB4 + 0x140, kEntryB = 0x060C1BB4 + 0x280;
constexpr u32 kLanguage = 0x0608DBC0, kMode = 0x0608DA80;
constexpr u32 kStartup = 0x06010BA4, kVram = 0x0605B3AC, kReset = 0x0602212A, kCopy = 0x0605349C,
              kCycles = 0x0605C164, kBack = 0x0605D8BC, kRotation = 0x0605C2A4, kConfigure = 0x0605B820,
              kOffsets = 0x06012EDC, kOpen = 0x06021D00, kText = 0x0601F334, kSet = 0x0600DB6A,
              kItem = 0x0601147C, kPalette = 0x060384DA, kMessage = 0x060365C8, kCaption = 0x060208C4,
              kPriority = 0x0605B17C, kSprites = 0x0600DA48, kFill = 0x060110AA, kSpriteType = 0x0605AF4C,
              kShadows = 0x0605ADF4, kGround = 0x060135F4;

// The entries the three opens return, in turn.
std::deque<u32> g_opens;
// The answer is taken from the front of g_opens. An empty queue gives 0, the same answer as a
// failed open, so a test that wants entries must fill the queue before the run.
void open_stand_in(SH2Context& ctx) {
    g_calls.push_back({kOpen, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_opens.empty() ? 0 : g_opens.front();
    if (!g_opens.empty()) g_opens.pop_front();
    rts(ctx);
}
u32 g_back_colour;
// r6 is a pointer here, so the word behind it is read during the call; later writes to that memory
// cannot change what the test sees. The log holds 0 in its place.
void back_stand_in(SH2Context& ctx) {
    g_calls.push_back({kBack, ctx.r[4], ctx.r[5], 0, ctx.r[7]});
    g_back_colour = get16(ctx.r[6]);
    rts(ctx);
}

class StageSetup : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kStartup, kVram, kReset, kCopy, kCycles, kRotation, kConfigure, kOffsets, kText, kSet, kItem,
               kPalette, kMessage, kCaption, kPriority, kSprites, kFill, kSpriteType, kShadows, kGround>();
        stand_in(kOpen, open_stand_in);
        stand_in(kBack, back_stand_in);
        g_opens = {0x060C1BB4, kEntryA, kEntryB};
        // These three pointers are planted so their use can be traced: 0x060E8E00 must come back
        // as r6 of the third open, 0x060E8A00 and 0x060E8B00 in the globals at 0x060CA204 and
        // 0x060CA208.
        put32(0x060E81A0, 0x060E8E00);
        put32(0x060E8194, 0x060E8A00);
        put32(0x060E819C, 0x060E8B00);
        put_words(0x060E7100, {0, 1, 0, 2, 0, 3});
    }
    // The log is emptied first, so it holds the calls of one run and can be compared whole.
    void set_up() {
        g_calls.clear();
        mark_saved();
        run(p_arcade_3::f_060E0954);
        expect_saved();
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
};

// Language 0 takes item 55 and skips the palette call; 1 and 2 take item 128 and make it. Mode 6
// leads to the message, modes 3 and 12 to the caption.
TEST_F(StageSetup, calls_in_order_by_language_and_mode) {
    struct Case {
        u32 language, mode, item;
        bool palette, message;
    } cases[] = {{0, 6, 55, false, true}, {1, 6, 128, true, true}, {2, 3, 128, true, false}, {0, 12, 55, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.mode);
        // A run pops all three answers from g_opens, so the queue has to be refilled here;
        // otherwise the next case would run with failed opens.
        SetUp();
        put32(kLanguage, c.language);
        put8(kMode, c.mode);
        set_up();
        std::vector<u32> want = {kStartup, kVram,      kReset,     kCopy,      kCycles,  kBack,
                                 kRotation, kConfigure, kConfigure, kConfigure, kConfigure, kOffsets,
                                 kOpen,     kText,      kSet,       kItem};
        if (c.palette) want.push_back(kPalette);
        // The message and the caption exclude each other: one of them is called in every case, at
        // the same place in the order.
        want.push_back(c.message ? kMessage : kCaption);
        for (int i = 0; i < 6; i++)
            want.push_back(kPriority);
        for (u32 a : {kOpen, kOpen, kSprites, kFill, kSpriteType, kShadows, kGround})
            want.push_back(a);
        EXPECT_EQ(order(), want);
        for (const Call& k : g_calls)
            if (k.at == kItem) {
                EXPECT_EQ(k.r4, c.item);
            }
    }
}

TEST_F(StageSetup, arguments_handlers_and_globals) {
    // A value other than the expected 1, so the check below proves that the set-up writes this
    // word.
    put16(0x06078874, 7);
    set_up();
    EXPECT_EQ(g_back_colour, 0x8000u);
    std::vector<Call> opens, priorities;
    for (const Call& c : g_calls) {
        if (c.at == kOpen) opens.push_back(c);
        if (c.at == kPriority) priorities.push_back(c);
    }
    // The first two opens pass 0 in r6; the third passes the pointer SetUp() stored at 0x060E81A0.
    EXPECT_EQ(opens, (std::vector<Call>{{kOpen, 0x060E7450, 0x060E9CF4, 0, 0xFFFFFFFF},
                                        {kOpen, 0x060E7194, 0x060E9730, 0, 0xFFFFFFFF},
                                        {kOpen, 0x060E7338, 0x060E9A64, 0x060E8E00, 0xFFFFFFFF}}));
    const u32 pairs[6][2] = {{0xD00, 5}, {0x200, 3}, {4, 4}, {8, 3}, {16, 5}, {32, 6}};
    ASSERT_EQ(priorities.size(), 6u);
    // The comparison covers r4 and r5; the expected calls hold 0 for the other two registers.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(given(priorities[i], 2), (Call{kPriority, pairs[i][0], pairs[i][1], 0, 0}));
    EXPECT_EQ(get32(kEntryA + 192), 0x060E044Cu);
    EXPECT_EQ(get8(kEntryA + 189), 0x80u);
    EXPECT_EQ(get16(kEntryA + 176), 4u);
    EXPECT_EQ(get32(kEntryB + 192), 0x060E05BCu);
    EXPECT_EQ(get16(kEntryB + 176), 1u);
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(get16(0x060D0AC4), 0x0101u);
    EXPECT_EQ(get32(0x060D0AB4), 0x00010000u);
    EXPECT_EQ(get32(0x060D0AB8), 0x00010000u);
    EXPECT_EQ(get32(0x060CA204), 0x060E8A00u);
    EXPECT_EQ(get32(0x060CA208), 0x060E8B00u);
    EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
    EXPECT_EQ(get16(0x06078874), 1u);
    EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
    EXPECT_EQ(get32(0x0608DB6C), 0x01800000u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
    EXPECT_EQ(get32(0x0608DB40), 1u);
    EXPECT_EQ(get32(0x0608DB48), 3u);
}

TEST_F(StageSetup, a_failed_open_installs_no_handler) {
    // With 0 for every open, the handler fields must stay untouched, yet the set-up still runs on
    // and writes its globals, as the 2 at 0x0608DB70 shows.
    g_opens = {0, 0, 0};
    set_up();
    EXPECT_EQ(get32(kEntryA + 192), 0u);
    EXPECT_EQ(get32(kEntryB + 192), 0u);
    EXPECT_EQ(get32(0x0608DB70), 2u);
}

} // namespace

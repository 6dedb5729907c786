// In combat a vertical blank taken inside a setter's stretch finds the stores
// of the instructions before it and none of those after, and a load of the
// request word taken after the commit reads what the commit left. The
// stretches' words are planted: only where their accesses stand matters.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"
#include "tests/support/control_stops.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u16 kNop = 0x0009;
constexpr u16 kPush = 0x2FE6;      // MOV.L R14,@-R15
constexpr u16 kLoadMark = 0x6050;  // MOV.B @R5,R0
constexpr u16 kOrMark = 0xCB80;    // OR #0x80,R0
constexpr u16 kStoreMark = 0x2500; // MOV.B R0,@R5
constexpr u16 kLoadWord = 0x61E1;  // MOV.W @R14,R1
constexpr u16 kAnd = 0x2139;       // AND R3,R1
constexpr u16 kOr = 0x214B;        // OR R4,R1
constexpr u16 kStoreWord = 0x2E11; // MOV.W R1,@R14
constexpr u16 kTest = 0x2438;      // TST R3,R4
constexpr u16 kBranch = 0x8900;    // BT
constexpr u16 kOne = 0xE201;       // MOV #1,R2
constexpr u16 kStoreOne = 0x2421;  // MOV.W R2,@R4

struct Seen {
    u32 at, changed, word;
    bool operator==(const Seen&) const = default;
};

// What a commit taken at each instruction of the watched stretch, and at the
// one the routine goes on with, finds: at the stretch's first instruction it
// copies the group and clears its bit.
struct Watch {
    u32 first = 0, last = 0, next = 0, word = 0, bit = 0;
    std::vector<Seen> seen;
};
Watch g_watch;
void commit_at_each_step(SH2Context&) {
    const u32 at = sh2_issue::exception_address();
    Watch& w = g_watch;
    if (at == w.first)
        st8(kRegisterChanges, ld8(kRegisterChanges) & ~w.bit);
    else if ((at > w.first && at <= w.last) || at == w.next)
        w.seen.push_back({at, ld8(kRegisterChanges) & w.bit, ld16(w.word)});
}

class SteppedSetters : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        set({.combat = 1});
        saved_ = sh2_issue::interrupt_check;
    }
    void TearDown() override {
        sh2_issue::interrupt_check = saved_;
        Vdp2Test::TearDown();
    }
    void plant(u32 first, const std::vector<u16>& words) {
        for (u32 k = 0; k < words.size(); k++)
            put16(first + 2 * k, words[k]);
    }
    sh2_issue::InterruptCheck saved_ = nullptr;
};

// The planted stretches: a mark then a field's read-modify-write, after the
// routine's own lead-in; the request's store of 1.
const std::vector<u16> kSpriteType = {kPush, kNop, kNop,       kNop,    kNop,       kNop,
                                      kNop,  kNop, kLoadMark,  kOrMark, kStoreMark, kLoadWord,
                                      kAnd,  kOr,  kStoreWord, kNop,    kNop};
const std::vector<u16> kShadowStep = {kTest,     kBranch, kLoadMark, kOrMark,   kStoreMark,
                                      kLoadWord, kAnd,    kOr,       kStoreWord};
// The enable in CCCTL, then the ratio's mark (OR #8) and its byte.
const std::vector<u16> kRatioOn = {kLoadMark, kOrMark, kStoreMark, kLoadWord, kAnd, kStoreWord,
                                   kLoadMark, 0xCB08,  kStoreMark, 0x6161,    kAnd, 0x217B,
                                   0x2611,    kNop,    kNop,       kNop};
const std::vector<u16> kRequest = {kOne, kStoreOne};

TEST_F(SteppedSetters, a_commit_inside_a_stretch_sees_the_stores_before_it) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5;
        u32 first, next; // the stretch, and what the routine reports after it
        const std::vector<u16>& words;
        u32 word, before, after, store_at; // the word it stores: at its start, at its end, where
        u32 bit, mark_at;                  // the group it marks, and where (bit 0: none)
    };
    const Case cases[] = {
        {"sprite type", f_0605AF4C, 3, 0, 0x0605AF4C, 0x0605AF6E, kSpriteType, kSpctlImage, 0, 3, 14, 0x80,
         10},
        {"shadow of NBG0", f_0605ADF4, 4, 0, 0x0605AE76, 0x0605AE88, kShadowStep, kSdctlImage, 0x100, 0x101,
         8, 0x80, 4},
        {"ratio of NBG0", f_06059F2E, 4, 5, 0x0605A166, 0x0605A198, kRatioOn, kCcrnaImage, 0, 5, 12, 0x08, 8},
        {"scroll change close", f_06059484, 0, 0, 0x0605948C, 0x06059490, kRequest, kVdp2Dirty, 0, 1, 1, 0,
         0},
        {"colour RAM mode", f_060599FA, 1, 0, 0x06059A2C, 0x06059A30, kRequest, kVdp2Dirty, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plant(c.first, c.words);
        for (u32 k = 0; k < 62; k += 2)
            put16(kSpctlImage + k, 0);
        put16(kVdp2Dirty, 0);
        put8(kRegisterChanges, 0);
        const u32 n = u32(c.words.size());
        g_watch = {c.first, c.first + 2 * (n - 1), c.next, c.word, c.bit, {}};
        sh2_issue::interrupt_check = commit_at_each_step;
        call(c.fn, c.r4, c.r5);
        sh2_issue::interrupt_check = saved_;
        std::vector<Seen> expected;
        for (u32 i = 1; i <= n; i++)
            expected.push_back({i < n ? c.first + 2 * i : c.next, c.bit != 0 && i > c.mark_at ? c.bit : 0,
                                i > c.store_at ? c.after : c.before});
        EXPECT_EQ(g_watch.seen, expected);
        EXPECT_EQ(get16(c.word), c.after);
    }
}

// The close reads the request word once: a commit that clears a block copy's
// request before that load leaves the close's own request, one after it
// leaves none, the close having seen the copy pending.
u32 g_clear_at = 0;
void clear_the_request_at(SH2Context&) {
    if (sh2_issue::exception_address() == g_clear_at) st16(kVdp2Dirty, 0);
}

TEST_F(SteppedSetters, the_close_reads_the_request_word_where_its_load_stands) {
    constexpr u32 kFirst = 0x06059484;
    // MOV.L @(disp,PC),R4; MOV.W @R4,R3; TST R3,R3; BF
    plant(kFirst, {0xD402, 0x6341, 0x2338, 0x8B00});
    for (u32 i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        put16(kVdp2Dirty, kDirtyBlocks);
        g_clear_at = kFirst + 2 * i;
        sh2_issue::interrupt_check = clear_the_request_at;
        call(f_06059484, 0, 0, 0);
        sh2_issue::interrupt_check = saved_;
        EXPECT_EQ(get16(kVdp2Dirty), i <= 1 ? kDirtyImage : 0u);
    }
}

// A stop that a handler taken inside a stretch throws (the VBlank limit, due
// again at every later check; a slot load; a program start) leaves the
// routine there: the words after it are not reported, and the throw reaches
// the machine loop.
struct StopAt {
    Stop stop;
    u32 at;
    int thrown;
    u64 cycle; // the issue cycle at the first throw
};
StopAt g_stop_at;
void stop_at_the_step(SH2Context&) {
    StopAt& s = g_stop_at;
    if (sh2_issue::exception_address() < s.at) return;
    if (s.thrown++ == 0)
        s.cycle = sh2_issue::master.issue_cycle;
    else if (s.stop != Stop::vblank_limit)
        return;
    throw_stop(s.stop);
}

TEST_F(SteppedSetters, a_stop_inside_a_stretch_ends_the_routine_where_it_lands) {
    struct Case {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {{"VBlank limit", Stop::vblank_limit},
                          {"slot load", Stop::slot_load},
                          {"program start", Stop::program_start}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plant(0x0605AF4C, kSpriteType);
        // Inside the sprite type's first stretch, between its mark and its field.
        g_stop_at = {c.stop, 0x0605AF4C + 2 * 11, 0, 0};
        sh2_issue::interrupt_check = stop_at_the_step;
        ctx.pr = kReturn;
        ctx.r[4] = 3;
        const bool caught = ends_by(c.stop, [&] { f_0605AF4C(ctx); });
        sh2_issue::interrupt_check = saved_;
        EXPECT_TRUE(caught);
        EXPECT_EQ(g_stop_at.thrown, 1) << "no instruction after the stop is checked";
        EXPECT_EQ(sh2_issue::master.issue_cycle, g_stop_at.cycle) << "no word after the stop is reported";
        sh2_issue::abandon();
        ctx.r[15] = kStack;
    }
}

} // namespace

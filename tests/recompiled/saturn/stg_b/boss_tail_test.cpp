// The stage 1 boss's frame tail and exit, run inside a frame built as the
// boss handler's prologue builds it.
#include <map>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

constexpr u32 kBoss = 0x0607DEF8 + 220 * 192;
constexpr u32 kRecords = 0x060BF44C + 20 * 96;
constexpr u32 kPartTable = 0x060E7E38;
constexpr u32 kTurnMode = 0x060F2074, kLayerOn = 0x060F2075;
constexpr u32 kDestroyedCount = 0x060D3DC0;
// Seven registers and PR pushed, then 20 bytes of locals: 52 bytes below kStack. The stack checks
// on the parts' calls are measured from here.
constexpr u32 kFrame = kStack - 8 * 4 - 20; // the handler's r15

constexpr u32 kHit = 0x06027D42, kFlag = 0x0602AB84, kScore = 0x0602A246, kMove = 0x06016378,
              kDecay = 0x0601715C, kDepth = 0x0602AA2A, kQueue = 0x0600F2C6, kScript = 0x0601612A,
              kLayer = 0x0600F304, kTurn = 0x0602B4CC, kPlace = 0x06048948;

// One recorded call. The long at r15 matters for kTurn, which takes its fifth argument on the
// stack; r15 itself shows how the tail's pushes and pops fall around the calls.
struct TailCall {
    u32 address, r4, r5, r6, r7;
    u32 top, sp; // the long at r15 and r15 at the call
    bool operator==(const TailCall&) const = default;
};
// A static, since the recorders are plain functions with no fixture to reach. SetUp() empties it
// for each test; a test that checks the log case by case must clear it between cases.
std::vector<TailCall>& tail_log() {
    static std::vector<TailCall> l;
    return l;
}
u32& hit_answer() {
    static u32 a;
    return a;
}
// One instance for each address lets the log tell the callees apart. They answer 0, except kHit,
// whose answer the test chooses because the tail branches on it.
template <u32 A> void recorder(SH2Context& c) {
    tail_log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15]), c.r[15]});
    c.r[0] = A == kHit ? hit_answer() : 0;
    rts(c);
}

class BossTailTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        tail_log().clear();
        hit_answer() = 0;
        stand_in(kHit, recorder<kHit>);
        stand_in(kFlag, recorder<kFlag>);
        stand_in(kScore, recorder<kScore>);
        stand_in(kMove, recorder<kMove>);
        stand_in(kDecay, recorder<kDecay>);
        stand_in(kDepth, recorder<kDepth>);
        stand_in(kQueue, recorder<kQueue>);
        stand_in(kScript, recorder<kScript>);
        stand_in(kLayer, recorder<kLayer>);
        stand_in(kTurn, recorder<kTurn>);
        stand_in(kPlace, recorder<kPlace>);
        put32(kBoss + 188, kRecords);
        // Start values that make changes visible: nonzero bytes show a clearing, 10 hit points
        // keep the kill credit out, and a level of 9 stands for not written.
        put8(kBoss + 2, 5);
        put8(kBoss + 144, 3);
        put8(kBoss + 145, 7);
        put16(kBoss + 146, 10);
        put16(kBoss + 116, 9);
        for (u32 k = 0; k < 4; k++) // rest angle, arc start, arc end
            put_words(kPartTable + 6 * k, {u16(0x1000 * (k + 1)), u16(0x8000 + k), u16(0x0100 + k)});
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
    // The handler's prologue: the caller's r8-r14 and PR saved, 20 bytes of
    // locals, and the fixed registers the tail relies on.
    void enter_frame() {
        // The registers must be noted and pushed before they take the tail's fixed values;
        // otherwise the checks on leaving would compare against those instead of the caller's.
        mark_saved();
        ctx.r[15] = kStack;
        push_saved(ctx, 8);
        push(ctx, ctx.pr);
        ctx.r[15] -= 20;
        ctx.r[14] = kBoss;
        ctx.r[13] = 0;
        ctx.r[9] = 1;
        ctx.r[8] = 2;
        ctx.r[11] = 0x300;
    }
    // The way out has to undo the whole frame: the saved registers, r15, and the PR that was
    // pushed with them.
    void leave_checked() {
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void tail() {
        enter_frame();
        p_stg_b::f_060E27D0(ctx);
        leave_checked();
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const TailCall& c : tail_log())
            out.push_back(c.address);
        return out;
    }
    std::vector<TailCall> calls(u32 address) const {
        std::vector<TailCall> out;
        for (const TailCall& c : tail_log())
            if (c.address == address) out.push_back(c);
        return out;
    }
    u32 phase() const { return get8(kBoss + 2); }
};

// An answer of 0xFFFFFFFF destroys the boss only from a state below 22; from there on it is
// leaving or dying already and nothing changes. Credit also needs hit points of 0: the count goes
// from 40 to 41 and 50000 is passed to kScore. Answers of 0 and 1 leave the state alone.
TEST_F(BossTailTest, destruction_and_kill_credit) {
    struct Case {
        const char* name;
        u32 phase, hit;
        u16 hit_points;
        u32 phase_after;
        bool flag, credited, cleared;
    } const cases[] = {
        {"shot down", 5, 0xFFFFFFFF, 0, 25, true, true, true},
        {"destroyed with points left", 5, 0xFFFFFFFF, 3, 25, true, false, true},
        {"just below leaving", 21, 0xFFFFFFFF, 0, 25, true, true, true},
        {"already leaving", 22, 0xFFFFFFFF, 0, 22, false, false, false},
        {"already dying", 26, 0xFFFFFFFF, 0, 26, false, false, false},
        {"state past the table", 30, 0xFFFFFFFF, 0, 30, false, false, false},
        {"hit but standing", 5, 0, 0, 5, false, false, false},
        {"not hit", 5, 1, 0, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tail_log().clear();
        put8(kBoss + 2, c.phase);
        // Written again for each case, since destruction clears both bytes.
        put8(kBoss + 144, 3);
        put8(kBoss + 145, 7);
        put16(kBoss + 146, c.hit_points);
        put32(kDestroyedCount, 40);
        hit_answer() = c.hit;
        tail();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(calls(kFlag).size(), c.flag ? 1u : 0u);
        EXPECT_EQ(get32(kDestroyedCount), c.credited ? 41u : 40u);
        const auto score = calls(kScore);
        ASSERT_EQ(score.size(), c.credited ? 1u : 0u);
        if (c.credited) {
            EXPECT_EQ(score[0].r4, kBoss);
            EXPECT_EQ(score[0].r5, 50000u);
        }
        EXPECT_EQ(get8(kBoss + 144), c.cleared ? 0u : 3u);
        EXPECT_EQ(get8(kBoss + 145), c.cleared ? 0u : 7u);
        const auto hit = calls(kHit);
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(hit[0].r4, kBoss);
        EXPECT_EQ(hit[0].r5, 0x060E7D96u);
    }
}

// The life counter is tested before it goes up. 2400 to 4800 give level 1 and 4801 to 7199 level
// 2. Only 7200 itself sends the boss away: at 32767 it stays, with level 2. The counter then wraps
// to -32768, which as a signed number is below 2400 and writes no level.
TEST_F(BossTailTest, age_raises_the_time_level_and_sends_the_boss_away) {
    struct Case {
        i16 frames;
        u32 phase, hit;
        u16 level_after; // 9: not written
        u32 phase_after;
    } const cases[] = {
        {2399, 5, 0, 9, 5},   {2400, 5, 0, 1, 5},           {4800, 5, 0, 1, 5},   {4801, 5, 0, 2, 5},
        {7199, 5, 0, 2, 5},   {7200, 5, 0, 9, 22},          {7200, 23, 0, 9, 23}, {32767, 5, 0, 2, 5},
        {-32768, 5, 0, 9, 5}, {7200, 5, 0xFFFFFFFF, 9, 25}, // shot down on the frame it would leave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        put16(kBoss + 126, u16(c.frames));
        put16(kBoss + 116, 9);
        put8(kBoss + 2, c.phase);
        hit_answer() = c.hit;
        tail();
        EXPECT_EQ(get16(kBoss + 126), u16(c.frames + 1));
        EXPECT_EQ(get16(kBoss + 116), c.level_after);
        // When the boss is shot down at 7200 the hit reaction comes first, so the state is already
        // 25 when the age is tested and does not become 22.
        EXPECT_EQ(phase(), c.phase_after);
    }
}

// The three entries share one path, each later one leaving out more of its front. Destruction
// belongs to the hit reaction, so the same answer of 0xFFFFFFFF changes the state for the first
// entry alone.
TEST_F(BossTailTest, later_entries_skip_the_hit_reaction_and_the_motion) {
    struct Case {
        p_stg_b::BossTailEntry from;
        std::vector<u32> order;
    } const cases[] = {
        {p_stg_b::BossTailEntry::hit, {kHit, kFlag, kMove, kDecay, kDepth, kQueue}},
        {p_stg_b::BossTailEntry::motion, {kMove, kDecay, kDepth, kQueue}},
        {p_stg_b::BossTailEntry::life, {kDepth, kQueue}},
    };
    for (const Case& c : cases) {
        tail_log().clear();
        put8(kBoss + 2, 5);
        put16(kBoss + 126, 0);
        hit_answer() = 0xFFFFFFFF;
        // Built anew for each case, because the tail takes the frame down as it returns.
        enter_frame();
        p_stg_b::boss_tail(ctx, timing_at_entry(ctx, ModuleFamily::SaturnOverlay), c.from);
        leave_checked();
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(phase(), c.from == p_stg_b::BossTailEntry::hit ? 25u : 5u);
        EXPECT_EQ(get16(kBoss + 126), 1u); // the life counter runs from every entry
    }
}

// Record 0 is the layer, whose script is stepped before it is queued. Records 1 to 4 are the
// parts, each turned and then placed before the next one's turn.
TEST_F(BossTailTest, body_then_layer_then_parts_are_queued) {
    put8(kLayerOn, 1);
    put8(kTurnMode, 1);
    tail();
    const std::vector<u32> expected = {kHit,   kMove, kDecay, kDepth, kQueue, kScript, kLayer, kTurn,
                                       kPlace, kTurn, kPlace, kTurn,  kPlace, kTurn,   kPlace};
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(calls(kDepth)[0].r4, kBoss + 16);
    EXPECT_EQ(calls(kQueue)[0].r4, kBoss + 16);
    EXPECT_EQ(calls(kScript)[0].r4, kRecords);
    const auto layer = calls(kLayer)[0];
    EXPECT_EQ(layer.r4, kBoss + 16);
    EXPECT_EQ(layer.r5, kRecords);
    EXPECT_EQ(layer.r6, 0u);
}

// Mode 1 aims all four parts at the boss's word at +92, read as signed, so 0xC123 becomes
// 0xFFFFC123. Mode 2 sends each to its own rest angle, 0x1000 to 0x4000. The arc end goes in r7
// and the arc start on the stack.
TEST_F(BossTailTest, parts_turn_inside_their_arcs_toward_the_mode_target) {
    put_words(kBoss + 92, {0xC123});
    for (u32 mode : {1u, 2u}) {
        SCOPED_TRACE(mode);
        tail_log().clear();
        put8(kTurnMode, mode);
        tail();
        const auto turns = calls(kTurn);
        const auto places = calls(kPlace);
        ASSERT_EQ(turns.size(), 4u);
        ASSERT_EQ(places.size(), 4u);
        for (u32 k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            const u32 part = kRecords + 96 * (k + 1);
            const u32 target = mode == 1 ? 0xFFFFC123 : 0x1000 * (k + 1);
            // The first entry's pushed arc start stays while the second's calls run.
            const u32 turn_sp = kFrame - (k % 2 == 0 ? 4 : 8);
            // Both pushed longs are dropped together after the second part's turn, so the place
            // calls run at kFrame - 4 for parts 0 and 2 and at kFrame for 1 and 3.
            const u32 place_sp = kFrame - (k % 2 == 0 ? 4 : 0);
            EXPECT_EQ(turns[k],
                      (TailCall{kTurn, part + 78, target, 0x300, 0x0100 + k, 0xFFFF8000 + k, turn_sp}));
            EXPECT_EQ(places[k].r4, kBoss + 16);
            EXPECT_EQ(places[k].r5, part);
            EXPECT_EQ(places[k].r6, 0u);
            EXPECT_EQ(places[k].r7, 0u);
            EXPECT_EQ(places[k].sp, place_sp);
        }
    }
}

// The mode is compared as a whole byte: 0x81 is not taken for 1. With the layer off as well, the
// calls stop at kQueue.
TEST_F(BossTailTest, other_turn_modes_and_an_absent_layer_queue_only_the_body) {
    for (u32 mode : {0u, 3u, 0x81u}) {
        SCOPED_TRACE(mode);
        tail_log().clear();
        put8(kTurnMode, mode);
        put8(kLayerOn, 0);
        tail();
        const std::vector<u32> expected = {kHit, kMove, kDecay, kDepth, kQueue};
        EXPECT_EQ(order(), expected);
    }
}

// The exit is the end of the tail by itself: entered inside a built frame, it restores the
// registers and returns without calling any of the recorded routines.
TEST_F(BossTailTest, exit_alone_returns_to_the_handlers_caller) {
    enter_frame();
    p_stg_b::f_060E2A28(ctx);
    leave_checked();
    EXPECT_TRUE(tail_log().empty());
}

} // namespace
} // namespace stg_b_test

// The stage 6 beam part: charging until the attack state reaches 3, growing,
// holding with hit tests while it stays 3, shrinking, and the parent check
// that ends it in any phase.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kParent = 0x06013AA2, kRequest = 0x0604C3DC, kStop = 0x0604C4F8, kStart = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kQueue = 0x0600EE28, kVelocity = 0x060315C4, kHit = 0x06024EA4;
constexpr u32 kDebris = 0x06028C48, kBeam = 0x06010854, kRecordSetUp = 0x060E1ABA;
constexpr u32 kState = 0x060F98A8, kGrow = 0x060ECCA0, kShrink = 0x060ECCCC, kLists = 0x060F5618;
constexpr u32 kSlot = slot_at(60);

std::vector<u32> g_pushed;
template <u32 A>
void pushed_recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_pushed.push_back(ld32(ctx.r[15]));
    ctx.r[0] = 0;
    rts(ctx);
}

class BeamPart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_pushed.clear();
        record<kParent, kRequest, kStop, kStart, kStep, kQueue, kVelocity, kBeam, kRecordSetUp>();
        stand_in(kHit, pushed_recorder<kHit>);
        stand_in(kDebris, pushed_recorder<kDebris>);
        g_answers[kRequest] = 0x1234;
        // Distinct pointers show which list a beam call was given.
        for (u32 k = 0; k < 4; k++)
            put32(kLists + 4 * k, 0x06090000 + k);
        // Pairs of words for 96 and 98, one pair a frame; a first word of 0 ends the table.
        put_words(kGrow, {0x0100, 0x0200, 0x0110, 0x0210, 0});
        put_words(kShrink, {0x0080, 0x0040, 0});
        put16(kSlot + 94, 0x8000);
    }
    void frame() {
        g_calls.clear();
        handler(p_arcade_6::f_060E1ADC, kSlot);
    }
    void state(u32 v) { put32(kState, v); }
};

// Set-up runs on into charging, so the first frame already steps the script and queues the
// drawing.
TEST_F(BeamPart, sets_up_and_charges_until_state_3) {
    g_randoms = {0xABCD0007};
    state(2);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kRecordSetUp, kRequest, kRandom, kStart, kStep, kQueue}));
    EXPECT_EQ(get8(kSlot), 120u);
    EXPECT_EQ(g_calls[1].r4, kSlot + 16);
    EXPECT_EQ(g_calls[2].r4, 0x8026u);
    EXPECT_EQ(g_calls[4].r5, 0x060EF6AAu);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 88), 0x1800u);
    EXPECT_EQ(get8(kSlot + 0x98), 40u);
    EXPECT_EQ(get16(kSlot + 0x92), 40u);
    EXPECT_EQ(get16(kSlot + 114), 0x1234u);
    EXPECT_EQ(get16(kSlot + 126), 0x0007u);
    EXPECT_EQ(get8(kSlot + 2), 1u);

    // A new answer tells the two sounds apart: the stop must name 0x1234 from the word at 114, not
    // this one.
    g_answers[kRequest] = 0x5678;
    state(3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kQueue, kStop, kRequest}));
    EXPECT_EQ(g_calls[3].r4, 0x1234u);
    EXPECT_EQ(g_calls[4].r4, 0x802Cu);
    EXPECT_EQ(get16(kSlot + 96), 384u);
    EXPECT_EQ(get16(kSlot + 98), 384u);
    EXPECT_EQ(get32(kSlot + 0xA0), kGrow);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(BeamPart, grows_without_hits_holds_with_hits_then_shrinks_and_frees) {
    put8(kSlot, 120);
    put8(kSlot + 2, 2);
    put32(kSlot + 0xA0, kGrow);
    // The word at 126 paces the debris: starting from 7, the first growing frame makes none and
    // the second does.
    put16(kSlot + 126, 7);
    state(3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kBeam}));
    EXPECT_EQ(get16(kSlot + 96), 0x0100u);
    EXPECT_EQ(get16(kSlot + 98), 0x0200u);
    EXPECT_EQ(get16(kSlot + 24), 384u);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDebris, kBeam}));
    EXPECT_EQ(g_pushed.back(), 384u);
    // The word 0x8000 at 94 arrives sign-extended.
    EXPECT_EQ(g_calls[1], (Call{kDebris, kSlot + 52, 1, 0xFFFF8000, 0x3000}));
    // The table's end goes on into the full beam in the same call.
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kVelocity, kHit, kBeam}));
    EXPECT_EQ(g_calls[2], (Call{kHit, kSlot, kSlot + 52, kSlot + 64, 32}));
    EXPECT_EQ(g_pushed.back(), 0x000A0000u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // The state leaving 3 stops the sound, still tests and draws once.
    state(1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStop, kVelocity, kHit, kBeam}));
    EXPECT_EQ(get32(kSlot + 0xA0), kShrink);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    // Once shrinking has begun, a return to 3 does not bring the beam back; the one pair is used
    // up and the next frame frees the slot without drawing.
    state(3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kBeam}));
    EXPECT_EQ(get16(kSlot + 96), 0x0080u);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParent}));
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(BeamPart, beam_lists_cycle_from_the_pattern_word) {
    put8(kSlot + 2, 5);
    // The low two bits of the pattern word pick the list before the word is raised: 0xFFFE gives
    // 2, 0xFFFF gives 3, then it wraps to 0 and 1, and it ends at 2.
    put16(kSlot + 20, 0xFFFE);
    put16(kSlot + 126, 1);
    put32(kSlot + 52, 0x11);
    put32(kSlot + 56, 0x22);
    put32(kSlot + 60, 0x33);
    const u32 lists[] = {2, 3, 0, 1};
    for (u32 k : lists) {
        frame();
        const Call* b = first(kBeam);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->r6, 0x06090000 + k);
        EXPECT_EQ(b->r4, kSlot + 16);
        EXPECT_EQ(get32(b->r5), 0x11u);
        EXPECT_EQ(get32(b->r5 + 8), 0x33u);
        EXPECT_EQ(count(kHit), 1u);
    }
    EXPECT_EQ(get16(kSlot + 20), 2u);
}

// The sound whose handle is at 114 is stopped and the slot freed; 0xFF01 reaches the routine
// sign-extended. Phase 0 takes the same path, so no record is set up for a part without a parent.
TEST_F(BeamPart, parent_gone_stops_the_sound_and_frees_the_slot_in_any_phase) {
    g_answers[kParent] = u32(-1);
    for (u32 phase : {0u, 1u, 3u, 4u}) {
        put8(kSlot, 120);
        put8(kSlot + 2, phase);
        put16(kSlot + 114, 0xFF01);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kStop})) << phase;
        EXPECT_EQ(g_calls[1].r4, 0xFFFFFF01u);
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// Charging ends at 3 or more, but holding goes on only at exactly 3. With 4 the first frame runs
// set-up and charging, which makes two sound requests. The second, with an empty growing table,
// passes through the full beam into shrinking after a single hit test, the width still 384.
TEST_F(BeamPart, state_above_3_fires_and_shrinks_once_grown) {
    state(4);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(count(kRequest), 2u);
    put_words(kGrow, {0});
    frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get16(kSlot + 96), 384u);
    EXPECT_EQ(count(kHit), 1u);
}

} // namespace

// The diving object with its marker and burst.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kVelocity3D = 0x06031718, kQueue = 0x0600E352, kSteerZ = 0x06031C36;
constexpr u32 kLimit = 0x0602E540, kMove3D = 0x06014380, kView = 0x0602E058;
constexpr u32 kPointHit = 0x06024BDA, kPlace = 0x0601382A, kScriptStart = 0x060141CC;
constexpr u32 kScriptStep = 0x0601417A;
constexpr u32 kPool = 0x060B799C; // the first shot_lists pool

inline u32 g_marker_z = 0;
void place_stand_in(SH2Context& ctx) {
    log_call(kPlace, ctx);
    // Supplies the marker's z through the vector at r5; the flying object bursts once its own z is
    // below this value.
    st32(ctx.r[5] + 8, g_marker_z);
    rts(ctx);
}

class DivingMarker : public EnemiesTest {
  protected:
    const u32 s = slot(150);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        stand_in(kVelocity3D, logging<kVelocity3D>);
        stand_in(kQueue, logging<kQueue>);
        stand_in(kSteerZ, logging<kSteerZ>);
        stand_in(kLimit, logging<kLimit>);
        stand_in(kMove3D, logging<kMove3D>);
        stand_in(kView, answering<kView>);
        stand_in(kPointHit, answering<kPointHit>);
        stand_in(kPlace, place_stand_in);
        stand_in(kScriptStart, logging<kScriptStart>);
        stand_in(kScriptStep, answering<kScriptStep>);
        stand_in(enemies_entry::kRemainder, remainder_stand_in);
        put32(kGameProgress, 0x20); // entry 2
        put16(kProgressSpeeds + 4, 0x0123);
    }
    void go() {
        ctx.r[4] = s;
        mark_saved();
        run(f_0602D1DC);
        expect_saved();
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.target);
        return out;
    }
};

TEST_F(DivingMarker, SetUpReservesTheMarkerOrFreesTheSlot) {
    put16(s + slot::kWord112, 0x1234);
    // Phase 1 runs the set-up as phase 0 does further down; both end in phase 2 when a record is
    // free.
    put8(s + slot::kPhase, 1);
    g_answers = {3};
    go();
    EXPECT_EQ(get8(s + slot::kKind), 0x80u);
    EXPECT_EQ(get8(s + slot::kPhase), 2u);
    EXPECT_EQ(get16(s + slot::kSpeed), 0x0123u); // no minimum
    // The low byte of 0x1234 becomes the high byte of the pitch, and the 0x12 is lost.
    EXPECT_EQ(get16(s + slot::kPitch), 0x3400u);
    EXPECT_EQ(get32(s + slot::kOffsetZ), 0xFE000000u);
    EXPECT_EQ(get16(s + slot::kPattern), 8u);
    EXPECT_EQ(get32(s + 0xBC), kPool);
    EXPECT_EQ(get8(kPool), 0x80u);
    EXPECT_EQ(get16(kPool + 6), 0x8080u);
    EXPECT_EQ(get32(kPool + 92), 0x060715D4u);
    EXPECT_EQ(targets(), (std::vector<u32>{kVelocity3D, enemies_entry::kRandom, kQueue}));

    // Every record taken: gone in its set-up frame, phase left.
    for (u32 i = 0; i < 128; i++)
        put8(kPool + 96 * i, 1);
    g_calls.clear();
    put8(s + slot::kPhase, 0);
    go();
    EXPECT_EQ(get8(s + slot::kKind), 0u);
    EXPECT_EQ(get8(s + slot::kPhase), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kVelocity3D, enemies_entry::kRandom}));
}

TEST_F(DivingMarker, FlightPatternsBurstBelowTheLevelAndRemovals) {
    struct Case {
        u32 view, hit, z, marker_z;
        u16 counter;
        u32 kind, phase, pattern;
        std::vector<u32> tail;
    };
    const std::vector<u32> flying{kPlace, enemies_entry::kRemainder, kQueue, kQueue};
    // The counter steps before the remainder by 6 is taken, and the pattern is that remainder plus
    // 1: 5 becomes 6 and gives 1, 2 becomes 3 and gives 4. 0xFFFF must wrap to 0, as 65536 would
    // leave 4 and give pattern 5. Note the sense of the hit answer: here kYes keeps the object and
    // 0 removes it.
    const Case cases[] = {
        {0, kYes, 0x10000, 0x10000, 5, 0x80, 2, 1, flying},        // equal z keeps it flying
        {0, kYes, 0x10000, 0x10000, 0xFFFF, 0x80, 2, 1, flying},   // 0 modulo 6
        {0, kYes, 0x10000, 0x10000, 2, 0x80, 2, 4, flying},
        {0, kYes, 0xFFFF, 0x10000, 2, 0x80, 3, 0x7777, {kPlace, kScriptStart, kScriptStep, kQueue}},
        {kYes, kYes, 0, 0, 2, 0, 2, 0x7777, {}},                   // out of view
        {0, 0, 0, 0, 2, 0, 2, 0x7777, {}},                         // hit
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kPool, 0x80);
        put8(s + 0x9D, 1);
        put32(s + 0xBC, kPool);
        put8(s + slot::kKind, 0x80);
        put8(s + slot::kPhase, 2);
        put16(s + slot::kSpeed, 0xFF80);
        put32(s + slot::kZ, c.z);
        put16(s + 126, c.counter);
        // 0x7777 is a filler that shows whether the pattern was written; a burst or a removal must
        // leave it in the slot.
        put16(s + slot::kPattern, 0x7777);
        put16(kPool + 4, 0x7777);
        g_marker_z = c.marker_z;
        g_answers = {c.view, c.hit, 0};
        go();
        EXPECT_EQ(get8(s + slot::kKind), c.kind) << c.counter << " " << c.view << " " << c.hit;
        EXPECT_EQ(get8(s + slot::kPhase), c.phase) << c.counter;
        EXPECT_EQ(get16(s + slot::kPattern), c.pattern) << c.counter;
        // In flight the marker takes the object's pattern, and both are queued, hence two kQueue
        // calls in the flying list.
        if (c.phase == 2 && c.kind != 0) { EXPECT_EQ(get16(kPool + 4), c.pattern); }
        EXPECT_EQ(get8(kPool), c.kind == 0 ? 0u : 0x80u); // released with the object
        std::vector<u32> head{kSteerZ, kLimit, kMove3D, kView};
        // An object out of view is removed before the hit check, so the hit answer stays unused in
        // the queue.
        if (c.view == 0) head.push_back(kPointHit);
        for (u32 t : c.tail)
            head.push_back(t);
        EXPECT_EQ(targets(), head) << c.counter << " " << c.view << " " << c.hit;
        // 0xFF80 is -128, and times 256 gives -0x8000; without sign extension it would be
        // 0x00FF8000.
        EXPECT_EQ(calls_of(kLimit)[0].r5, 0xFFFF8000u); // the signed speed times 256
        EXPECT_EQ(calls_of(kSteerZ)[0].r5, 0x1000u);
    }
}

TEST_F(DivingMarker, BurstEndsWhenTheScriptStepAnswers) {
    put8(kPool, 0x80);
    put8(s + 0x9D, 1);
    put32(s + 0xBC, kPool);
    put8(s + slot::kKind, 0x80);
    put8(s + slot::kPhase, 3);
    // The first frame's 0 keeps the burst running and drawn; the second frame's 1 frees the slot
    // and its record without a draw. The log is not cleared in between, so the single kQueue call
    // at the end covers both frames.
    g_answers = {0, 1};
    go();
    EXPECT_EQ(targets(), (std::vector<u32>{kScriptStep, kQueue}));
    go();
    EXPECT_EQ(get8(s + slot::kKind), 0u);
    EXPECT_EQ(get8(kPool), 0u);
    EXPECT_EQ(calls_of(kQueue).size(), 1u);
}

} // namespace
} // namespace enemies_test

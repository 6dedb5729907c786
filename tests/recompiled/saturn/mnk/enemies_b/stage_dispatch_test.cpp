// The stage-phase dispatcher: the handler of the current stage phase takes
// the slot and runs in the same frame.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kFirst = 0x06046100, kSeventh = 0x06046700;

struct Seen {
    u32 r4, r5, pr, colour, handler;
    u32 table[7];
};
Seen& seen() {
    static Seen s;
    return s;
}
// A stage handler that records what it finds and, as the stage's own would,
// writes the colour word and may free its slot.
template <u32 A, bool Frees> void stage_handler(SH2Context& c) {
    Seen& s = seen();
    s = {c.r[4], c.r[5], c.pr, get16(c.r[4] + 24), get32(c.r[4] + 4), {}};
    for (u32 k = 0; k < 7; k++)
        s.table[k] = get32(c.r[5] + 4 * k);
    put16(c.r[4] + 24, 0x1234);
    if (Frees) put_bytes(c.r[4], {0});
    c.r[0] = A;
    rts(c);
}

class StageDispatchTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        for (u32 k = 0; k < 7; k++)
            put32(kStageHandlers + 4 * k, kFirst + 0x100 * k);
        stand_in(kFirst, stage_handler<kFirst, false>);
        stand_in(kSeventh, stage_handler<kSeventh, true>);
        spawned(kObject, 0);
        seen() = {};
    }
};

TEST_F(StageDispatchTest, the_stage_phases_handler_takes_the_slot_and_runs_at_once) {
    struct Case {
        u32 phase, handler;
        u8 kind;
    } const cases[] = {{1, kFirst, 1}, {7, kSeventh, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        spawned(kObject, 0);
        put32(kStagePhase, k.phase);
        step(f_060308A0, kObject);
        EXPECT_EQ(get32(kObject + slot::kHandler), k.handler);
        EXPECT_EQ(seen().r4, kObject);
        EXPECT_EQ(seen().handler, k.handler) << "installed before the call";
        EXPECT_EQ(seen().colour, 0xE0u);
        EXPECT_EQ(seen().pr, 0x060308E8u);
        EXPECT_EQ(seen().r5, kStack - 32);
        for (u32 n = 0; n < 7; n++)
            EXPECT_EQ(seen().table[n], kFirst + 0x100 * n);
        EXPECT_EQ(get16(kObject + 24), 0x1234u) << "the new handler's colour wins";
        EXPECT_EQ(get16(kObject + enemy_slot::kSavedColour), 0xE0u);
        EXPECT_EQ(get8(kObject), k.kind);
        EXPECT_EQ(get8(kObject + slot::kPhase), 0u);
        EXPECT_EQ(ctx.r[0], k.handler);
    }
}

} // namespace

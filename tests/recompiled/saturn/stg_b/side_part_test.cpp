// The side part: set-up by side, riding and steering its parent, its
// destruction's knock-back and the dying frames.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using large::answers;
using large::queued;
using large::recorder;

constexpr u32 kPart = kSlot, kParent = kParentSlot;
constexpr u32 kEffect = kRun;
// The local frame lies below 24 bytes of the stack and is 56 bytes long. It holds nine longs at 0
// and nine halfwords at 36, and stays readable after the return.
constexpr u32 kFrame = kStack - 24 - 56;
constexpr u32 kReserve = 0x06017716, kProject = 0x0600C1F4, kClear = 0x0604432E, kRecord = 0x060488A2,
              kHit = 0x06027A2E, kRelease = 0x0601788A, kScore = 0x0602A246, kShots = 0x060464A8,
              kExplode = 0x0604D384, kPlace = 0x06032912, kEffectPlace = 0x060488D4, kQueue = 0x0600E454,
              kDepthFlag = 0x0602AA2A, kStep = 0x06045120, kScript = 0x0601612A, kExplosion = 0x0600DF42;
constexpr u32 kCallees[] = {kReserve, kProject, kClear, kRecord,    kHit,  kRelease, kScore,    kShots,
                            kExplode, kPlace,   kQueue, kDepthFlag, kStep, kScript,  kExplosion};

class SidePartObjectTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        // Both are reached through free functions and not through the fixture, so answers set by
        // one test could otherwise reach the next.
        queued().clear();
        answers().clear();
        stand_all(std::make_index_sequence<std::size(kCallees)>{});
        // Two tables of nine entries, indexed by the parent's steering + 4: patterns 0x40 to 0x48
        // and speeds from -0x4000 to 0x4000. Entry 4 is straight ahead, with speed 0.
        for (u32 i = 0; i < 9; i++) {
            put16(0x060EA76A + 2 * i, 0x40 + i);
            put32(0x060EA77C + 4 * i, u32(-4 + i) * 0x1000);
        }
        put32(kPart + 8, kParent);
        put32(kPart + 188, kEffect);
        // By default the reservation succeeds and the parent is still there; tests that need a
        // failure overwrite these answers with 0.
        answers()[kReserve] = kEffect;
        answers()[kPlace] = 1;
    }
    // A runtime loop cannot supply template arguments, so the index sequence turns each array
    // position into a constant and the fold installs one recorder per address.
    template <size_t... I> void stand_all(std::index_sequence<I...>) {
        (stand_in(kCallees[I], &recorder<kCallees[I]>), ...);
    }
    // Runs one frame in the given phase. The marker in macl must come back unchanged, along with
    // the saved registers and the stack pointer, so the routine has to restore macl if it
    // multiplies.
    void handle(u32 phase) {
        put_bytes(kPart + 2, {u8(phase)});
        log().clear();
        mark_saved();
        ctx.r[4] = kPart;
        ctx.macl = 0x5A5A1234;
        p_stg_b::f_060E3EA8(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.macl, 0x5A5A1234u);
    }
    bool called(u32 address) const { return !calls_to(address).empty(); }
    // Returns a copy, since the list it reads from is a temporary. With no such call, at() throws
    // and the test fails instead of reading past the end.
    Call first(u32 address) const { return calls_to(address).at(0); }
};

TEST_F(SidePartObjectTest, an_unknown_phase_only_copies_the_tables) {
    put_bytes(kPart, {0xDF});
    handle(2);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kPart), 0xDFu);
    EXPECT_EQ(get8(kPart + 2), 2u);
    // Entry 8, the last of each table: pattern 0x40 + 8 and speed (-4 + 8) * 0x1000.
    EXPECT_EQ(get16(kFrame + 36 + 16), 0x48u);
    EXPECT_EQ(get32(kFrame + 32), 0x4000u);
}

// A reservation that answers 0 has to end set-up before the parent's part bits are changed. The
// bit placed there beforehand shows that they are left alone.
TEST_F(SidePartObjectTest, set_up_without_a_record_frees_the_slot_and_touches_nothing_else) {
    answers()[kReserve] = 0;
    put_bytes(kPart, {0xDF});
    put16(kParent + 112, 0x0001);
    handle(0);
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get8(kPart + 2), 0u);
    EXPECT_EQ(get16(kParent + 112), 0x0001u);
}

// A negative offset gives side 0 and anything else side 1, so an offset of exactly 0 belongs with
// the positive ones. The side also picks the effect's x position, its heading and the bit set in
// the parent.
TEST_F(SidePartObjectTest, set_up_takes_its_side_from_the_sign_of_its_offset) {
    struct Case {
        i32 offset;
        u32 side, bit, effect_x, heading;
    } cases[] = {{-1, 0, 0x0800, 0, 0x4000},
                 {0, 1, 0x0400, 0x00060000, 0xC000},
                 {i32(fx(9)), 1, 0x0400, 0x00060000, 0xC000}};
    put32(0x06090120, 0x2F);
    put16(0x060ECDF0 + 4, 77);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        put32(kPart + 76, u32(k.offset));
        put32(kPart + 84, fx(3));
        // Bit 0x0001 is unrelated to the parts and must survive, which shows that the part's bit
        // is ORed in and does not replace the word.
        put16(kParent + 112, 0x0001);
        handle(0);
        EXPECT_EQ(get8(kPart), 0xDFu);
        EXPECT_EQ(get8(kPart + 2), 1u);
        EXPECT_EQ(get16(kPart + 146), 77u);
        EXPECT_EQ(get16(kPart + 112), k.side);
        EXPECT_EQ(get16(kParent + 112), 0x0001u | k.bit);
        EXPECT_EQ(get32(kEffect + 60), k.effect_x);
        EXPECT_EQ(get16(kEffect + 78), k.heading);
        EXPECT_EQ(get32(kEffect + 68), 0xFFFE0000u);
        EXPECT_EQ(get32(kPart + 84), 0u);
        EXPECT_EQ(first(kClear).r5, 16u);
        EXPECT_EQ(first(kRecord).r4, kEffect);
        EXPECT_EQ(first(kRecord).r5, 0x0120u);
        EXPECT_FALSE(called(kQueue));
    }
}

// The pattern is table entry steering + 4, with 83 added on side 1: steering -4 gives 0x40, or
// 0x40 + 83. The parent gets the table speed in full when both 0x0800 and 0x0400 are set and half
// of it otherwise, so steering 2 without either bit gives 0x2000 / 2 = 0x1000.
TEST_F(SidePartObjectTest, riding_sets_the_pattern_and_the_parents_speed_halved_without_both_parts) {
    struct Case {
        i16 steering;
        u16 side, bits;
        u32 pattern, velocity;
    } cases[] = {
        {-4, 1, 0x0C00, 0x40 + 83, u32(-4 * 0x1000)},
        {-4, 0, 0x0400, 0x40, u32(-2 * 0x1000)},
        {2, 0, 0x0000, 0x46, 0x1000},
    };
    put_bytes(kPart, {0xDF});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.steering * 10 + k.side);
        // Zero here selects riding; the dying test sets 1 to take the other path.
        put16(kPart + 116, 0);
        put16(kPart + 112, k.side);
        put16(kParent + 124, u16(k.steering));
        put16(kParent + 112, k.bits);
        put32(kParent + 60, fx(12));
        handle(1);
        EXPECT_EQ(get16(kPart + 20), k.pattern);
        EXPECT_EQ(get32(kParent + 64), k.velocity);
        const Call effect = calls_to(kEffectPlace).at(0);
        EXPECT_EQ(effect.r4, kPart + 16);
        EXPECT_EQ(effect.r5, kEffect);
        // The effect turns against the steering at twice its amount, so -4 becomes 8.
        EXPECT_EQ(effect.r6, u32(-2 * k.steering));
        EXPECT_EQ(first(kQueue).r5, fx(10));
        EXPECT_TRUE(called(kDepthFlag));
    }
}

// Tells an arithmetic shift from a division: -3 becomes -2 and -1 stays -1, where a division that
// truncates would give -1 and 0. Steering 0 reads entry 4, at byte 16, and a single part bit makes
// the halving happen.
TEST_F(SidePartObjectTest, halving_the_speed_rounds_toward_minus_infinity) {
    for (u32 speed : {u32(-3), u32(-1)}) {
        put32(0x060EA77C + 16, speed);
        put16(kParent + 124, 0);
        put16(kParent + 112, 0x0800);
        handle(1);
        EXPECT_EQ(get32(kParent + 64), speed == u32(-3) ? u32(-2) : u32(-1));
    }
}

TEST_F(SidePartObjectTest, a_gone_parent_frees_the_part_and_keeps_its_effect_record) {
    put_bytes(kPart, {0xDF});
    // An answer of 0 from the placing call means the parent is gone. The part then clears its slot
    // but neither releases its record nor writes the parent's speed.
    answers()[kPlace] = 0;
    put32(kParent + 64, 0x1234);
    handle(1);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_FALSE(called(kRelease));
    EXPECT_FALSE(called(kQueue));
    EXPECT_EQ(get32(kParent + 64), 0x1234u);
}

// A hit answer of -1 destroys the part. The parent is pushed 16 units, to 84 for side 1 and to 116
// for side 0, and its speed is zeroed when no part bit is left in its word, as in the second case.
TEST_F(SidePartObjectTest, destruction_knocks_the_parent_away_from_the_parts_side) {
    struct Case {
        u16 side, bits;
        i32 x_after;
        u16 bits_after;
        bool stopped;
    } cases[] = {
        {1, 0x0C00, 100 - 16, 0x0400, false},
        {0, 0x0400, 100 + 16, 0x0000, true},
        {0, 0x0800, 100 + 16, 0x0800, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side * 0x10000 + k.bits);
        put16(kPart + 116, 0);
        put16(kPart + 112, k.side);
        put16(kParent + 112, k.bits);
        put32(kParent + 52, fx(100));
        put32(kParent + 64, 0x5555);
        put_bytes(kPart + 144, {0x21, 2});
        answers()[kHit] = 0xFFFFFFFF;
        handle(1);
        std::vector<u32> order;
        for (const Call& c : log())
            order.push_back(c.address);
        EXPECT_EQ(order, (std::vector<u32>{kHit, kRelease, kScore, kShots, kExplode}));
        EXPECT_EQ(first(kScore).r5, 5000u);
        EXPECT_EQ(first(kShots).r5, 3u);
        EXPECT_EQ(first(kExplode).r5, 5u);
        // The x position from before the push is saved, because the dying frames use this field as
        // the target when they move the parent back.
        EXPECT_EQ(get32(kPart + 176), fx(100));
        EXPECT_EQ(get32(kParent + 52), fx(k.x_after));
        EXPECT_EQ(get16(kParent + 112), k.bits_after);
        EXPECT_EQ(get32(kParent + 64), k.stopped ? 0u : 0x5555u);
        EXPECT_EQ(get16(kPart + 122), 32u);
        EXPECT_EQ(get16(kPart + 114), 1u);
        EXPECT_EQ(get8(kPart + 144), 0u);
        EXPECT_EQ(get8(kPart + 145), 0u);
    }
}

// A countdown of 0 on arrival frees the slot before any call is made. Otherwise it drops by one
// and the parent is stepped toward the saved x; the explosion is queued just when the script has
// not answered -1 and the shown flag is set.
TEST_F(SidePartObjectTest, dying_frames_pull_the_parent_back_and_end_with_the_countdown) {
    struct Case {
        u16 countdown;
        u32 script;
        u16 shown;
        bool freed, queued;
    } cases[] = {{5, 0, 1, false, true},
                 {5, 0xFFFFFFFF, 1, false, false},
                 {5, 0, 0, false, false},
                 {0, 0, 1, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown * 10 + k.shown);
        put_bytes(kPart, {0xDF});
        put16(kPart + 116, 1);
        put16(kPart + 122, k.countdown);
        put16(kPart + 114, k.shown);
        put32(kPart + 176, fx(40));
        answers()[kScript] = k.script;
        handle(1);
        EXPECT_EQ(get8(kPart), k.freed ? 0u : 0xDFu);
        EXPECT_EQ(called(kExplosion), k.queued);
        if (k.freed) {
            EXPECT_TRUE(log().empty());
            continue;
        }
        EXPECT_EQ(get16(kPart + 122), k.countdown - 1u);
        // Takes r7 and extra from the recorded call itself, so the comparison really covers the
        // address, the target and the third argument.
        EXPECT_EQ(first(kStep),
                  (Call{kStep, kParent + 52, fx(40), 0x9999, first(kStep).r7, first(kStep).extra}));
        // A dying part is no longer tested for hits, so it cannot be destroyed a second time.
        EXPECT_FALSE(called(kHit));
    }
}

} // namespace
} // namespace stg_b_test

// The scripted set-up: the set-up record's words in the slot, the random
// high-byte add of the countdown and the random 0-2 of a negative parameter
// word B, and the fields it resets.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

class ScriptedSetUp : public RemainsTest {
  protected:
    void record_words(u32 countdown, u32 b) {
        put_words(kSetUp, {0x9A31, u16(countdown), 0x0246, 0x1234, u16(b)});
        put_bytes(kSetUp + 10, {0x5C, 0xEE});
        put32(kSetUp + 12, kOffsets);
    }
};

TEST_F(ScriptedSetUp, copies_the_record_and_adds_the_random_amounts) {
    struct Case {
        const char* name;
        u32 countdown, b, low_nibble; // the record words and the first draw's low nibble
        u32 want_countdown, want_b;   // want_b 5-7: the second draw's remainder by 3 is want_b - 5
        int draws;
    } const cases[] = {
        {"high byte wraps", 0xF3A0, 0x0003, 0xE, 0x01A0, 0x0003, 1},
        {"positive B is copied", 0x1234, 0x7FFF, 0x0, 0x1234, 0x7FFF, 1},
        {"negative B plus 0", 0x0000, 0x8005, 0x1, 0x0100, 0x0005, 2},
        {"negative B plus 1", 0x0000, 0x8005, 0x1, 0x0100, 0x0006, 2},
        {"negative B plus 2", 0x00FF, 0x8005, 0xF, 0x0FFF, 0x0007, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        record_words(c.countdown, c.b);
        put_vec(kObject + kX, 1, 2, 3);
        put16(kObject + kHeading, 0xABCD);
        put16(kObject + kAttributeSource, 0x0456);
        put32(kObject + kChainLink, 0xDEADBEEF);
        put_bytes(kObject + kLockFlags, {0x20, 0x11});
        // A first draw with the wanted low nibble whose successor has the
        // wanted remainder.
        u32 first = c.low_nibble;
        while (c.draws == 2 && next_random(first) % 3 != c.want_b - 5)
            first += 16;
        put32(kRandomSeed, seed_before(first));
        mark_saved();
        call(f_0604940C, kObject, kSetUp, 0x1202);
        expect_saved();
        EXPECT_EQ(get16(kObject + kControl), 0x9A31u);
        EXPECT_EQ(get16(kObject + kCountdown), c.want_countdown);
        EXPECT_EQ(get16(kObject + kGroupWord), 0x0246u);
        EXPECT_EQ(get16(kObject + kGroupAFirst), 0x1234u);
        EXPECT_EQ(get16(kObject + kGroupAEnd), c.want_b);
        EXPECT_EQ(get8(kObject + kIndexByte), 0x5Cu);
        EXPECT_EQ(get32(kObject + kChainLink), 0u);
        EXPECT_EQ(get16(kObject + kHasOffsets), 1u);
        EXPECT_EQ(get8(kObject + kBehaviour), 0x02u);
        EXPECT_EQ(get16(kObject + kHeading), 0xAB00u);
        EXPECT_EQ(get32(kObject + kSetUpRecord), kSetUp);
        EXPECT_EQ(get16(kObject + kAttribute), 0x0456u);
        EXPECT_EQ(get8(kObject + 0), 0xFFu);
        EXPECT_EQ(get8(kObject + kLockFlags), 0u);
        EXPECT_EQ(get8(kObject + kLockFlags + 1), 0u);
        EXPECT_EQ(calls()[helper_callee::kRandom], c.draws);
        EXPECT_EQ(get32(kObject + kX), 1u) << "nothing else is touched";
    }
}

TEST_F(ScriptedSetUp, no_offset_list_clears_the_flag) {
    record_words(0x0100, 1);
    put32(kSetUp + 12, 0);
    put16(kObject + kHasOffsets, 1);
    call(f_0604940C, kObject, kSetUp, 0xFF);
    EXPECT_EQ(get16(kObject + kHasOffsets), 0u);
    EXPECT_EQ(get8(kObject + kBehaviour), 0xFFu);
}

} // namespace

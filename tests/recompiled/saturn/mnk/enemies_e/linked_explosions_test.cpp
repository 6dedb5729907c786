// The linked explosions of kinds 6-8: the fallback without a link, the link
// request and its failure, the heading flags, the sounds and the one draw,
// and the running frames that follow the entry and the growing scroll drift.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

// Runs three explosion handlers through one shared table of expectations, frame by frame, on a
// single enemy slot. A test fills the slot through linked_object, calls the handler, then reads
// back the slot, the random seed, the sound requests and the log of called routines. The first
// call at phase 0 or 1 does the set-up and leaves phase 2; later calls animate, move and draw
// until the animation step reports its end. Slot, seed and log outlive a call, so the loops refill
// or clear them before judging the next handler.
constexpr u32 kEntry = 0x060C970C + 2 * 0x140;

// One row holds what differs between the three handlers. The sound field is a base number: the
// set-up test expects base + 1 for its chosen random value, and second_sound adds request 36
// whatever the heading is.
struct Member {
    const char* name;
    SH2Fn fn;
    u32 fallback, patterns, colour, script, sound;
    bool second_sound;
    u32 draw;
};
const Member kMembers[] = {
    {"kind 6", f_0604D512, 0x0602C28C, kCommonPatternTable, 0x06B0, kExplosionScript, 34, true, kDrawScaled},
    {"kind 7", f_0604D6B0, 0x0602C422, kCommonPatternTable, 0x06B0, kExplosionScript, 34, false, kDrawPlain},
    {"kind 8", f_0604D882, 0x0602C5C0, kLargeExplosionPatterns, 0x0680, kLargeExplosionScript, 32, false,
     kDrawScaled},
};

class LinkedExplosions : public KindTest {
  protected:
    // The velocity 5, 6, 7 and the hit bytes 9, 9 are non-zero on purpose, so that a test can tell
    // a field the set-up cleared from one it left alone.
    void linked_object(u32 phase, u32 heading, u32 link) {
        make_enemy(phase, 0);
        put16(kEnemy + ks::kHeading, heading);
        put32(kEnemy + ks::kLink, link);
        put_vec(kEnemy + ks::kVelocityX, 5, 6, 7);
        put_bytes(kEnemy + ks::kHitBytes, {9, 9});
    }
    // Gives the entry at kEntry its in-use mark and id 4, which is what a link request looks for;
    // without it the request fails and the slot is freed.
    void entry_id_4_in_use() {
        put16(kEntry, 0x8000);
        put16(kEntry + 2, 4);
    }
};

// Heading 0 asks for no link and the link field is empty, so the handler only swaps the slot's
// routine and restarts it at phase 1. The unchanged seed shows that no random number was drawn on
// this path.
TEST_F(LinkedExplosions, without_a_link_or_request_the_slot_becomes_the_fallback) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        log().clear();
        linked_object(1, 0x0000, 0);
        put32(kRandomSeed, 3);
        handle_enemy(m.fn);
        EXPECT_EQ(get32(kEnemy + 4), m.fallback);
        EXPECT_EQ(get8(kEnemy + 2), 1u);
        EXPECT_EQ(get32(kEnemy + ks::kVelocityX), 5u) << "the velocity is not cleared";
        EXPECT_EQ(get32(kRandomSeed), 3u);
        EXPECT_TRUE(log().empty());
    }
}

// Heading 0x00F0 with an empty link field requests entry 4, which is not in use here. Just byte 0
// may change, so the comparison starts at byte 1.
TEST_F(LinkedExplosions, a_link_request_with_no_entry_4_frees_the_slot_and_nothing_else) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        linked_object(0, 0x00F0, 0);
        const std::vector<u8> before = bytes(kEnemy + 1, kObjectSlotSize - 1);
        handle_enemy(m.fn);
        EXPECT_EQ(get8(kEnemy), 0u);
        EXPECT_EQ(bytes(kEnemy + 1, kObjectSlotSize - 1), before);
    }
}

TEST_F(LinkedExplosions, set_up_by_heading_flags) {
    // The low byte of the heading carries the flags. A non-zero low nibble turns draw mode 0x80
    // into 0x180, a non-zero high nibble adds 0x8000 to the colour (0x06B0 becomes 0x86B0), and
    // either one silences the first sound. The 0x12 in the upper byte of the first case has no
    // effect on these.
    struct Case {
        u32 heading, link;
        bool entry;
        u32 draw_mode, colour_bit;
        bool first_sound;
    } const cases[] = {
        {0x1200, 0x060C984C, false, 0x80, 0, true},
        {0x000F, 0x060C984C, false, 0x180, 0, false},
        {0x00FF, 0x060C984C, false, 0x180, 0x8000, false},
        {0x00F0, 0, true, 0x80, 0x8000, false},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << " heading " << c.heading);
            reset_memory();
            log().clear();
            if (c.entry) entry_id_4_in_use();
            linked_object(1, c.heading, c.link);
            // Seeds the generator so that its next value is 8, which makes the choice of the first
            // sound predictable.
            put32(kRandomSeed, seed_before(8));
            handle_enemy(m.fn);
            EXPECT_EQ(get32(kEnemy + ks::kLink), c.entry ? kEntry : c.link);
            EXPECT_EQ(get32(kEnemy + ks::kVelocityX), 0u);
            EXPECT_EQ(get32(kEnemy + ks::kVelocityY), 0u);
            EXPECT_EQ(get32(kEnemy + ks::kVelocityZ), 0u);
            EXPECT_EQ(get8(kEnemy + 16), 0x20u);
            EXPECT_EQ(get16(kEnemy + ks::kHitBytes), 0u);
            EXPECT_EQ(get32(kEnemy + ks::kPatternTable), m.patterns);
            EXPECT_EQ(get16(kEnemy + ks::kPattern), 1u);
            EXPECT_EQ(get16(kEnemy + ks::kColour), m.colour | c.colour_bit);
            EXPECT_EQ(get16(kEnemy + ks::kDrawMode), c.draw_mode);
            EXPECT_EQ(get8(kEnemy + 2), 2u);
            EXPECT_EQ(get32(kEnemy + 16 + 88), m.script);
            // For kind 6, heading 0x1200 gives requests 35 and 36, while 0x00FF leaves 36 alone.
            std::vector<std::pair<u32, u32>> expected;
            if (c.first_sound) expected.push_back({m.sound + 1, 64});
            if (m.second_sound) expected.push_back({36, 64});
            EXPECT_EQ(requests(), expected);
            // The seed moves only when the first sound is played, so a silenced explosion does not
            // disturb the random sequence.
            EXPECT_EQ(get32(kRandomSeed), c.first_sound ? 8u : seed_before(8));
            EXPECT_TRUE(calls_to(m.draw).empty()) << "the set-up frame draws nothing";
            EXPECT_TRUE(calls_to(kMove).empty());
        }
    }
}

TEST_F(LinkedExplosions, running_follows_the_entry_and_an_ever_faster_scroll) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        log().clear();
        linked_object(1, 0x0100, 0x060C984C);
        handle_enemy(m.fn);
        // The scroll step is set after the set-up frame, so z0 is the position before any drift.
        put_vec(kScrollStepAt, 0, 0, 3);
        const u32 z0 = get32(kEnemy + ks::kZ);
        u32 sum = 0;
        for (u32 n = 1; n <= 4; n++) {
            log().clear();
            handle_enemy(m.fn);
            // The drift of running frame n is n times the step: with a step of 3 the frames add 3,
            // 6, 9 and 12, so z ends 30 above z0.
            sum += n * 3;
            EXPECT_EQ(get32(kEnemy + ks::kZ), z0 + sum);
            EXPECT_EQ(order(),
                      (std::vector<u32>{kAnimationStep, callee::kLinkCorrection, kScroll, kMove, m.draw}));
            EXPECT_EQ(log().back().r4, kEnemy + 16);
        }
        log().clear();
        // An animation result with the top bit set means the script has ended.
        steps({0x80000000});
        handle_enemy(m.fn);
        EXPECT_EQ(get8(kEnemy), 0u);
        EXPECT_EQ(order(), (std::vector<u32>{kAnimationStep})) << "freed before any move or draw";
        EXPECT_EQ(get32(kEnemy + ks::kZ), z0 + sum);
        put_bytes(kEnemy, {1});
    }
}

TEST_F(LinkedExplosions, phase_3_and_above_do_nothing) {
    for (const Member& m : kMembers) {
        for (const u32 phase : {3u, 0xFFu}) {
            // Heading 0x00F0 without a link would free the slot if the set-up ran, so unchanged
            // bytes prove that these phases do not reach it.
            linked_object(phase, 0x00F0, 0);
            const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
            handle_enemy(m.fn);
            EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before) << m.name;
        }
    }
    EXPECT_TRUE(log().empty());
}

} // namespace

// The flying enemy's side part: set-up by side, riding and steering the
// parent, destruction with its knock and the dying count-down.
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace arcade_1_test {
namespace {

using namespace flyer;

constexpr u32 kReserve = 0x0601562A, kProject = 0x0600BEF8, kClearMotion = 0x060407FA,
              kRecordSetUp = 0x06044D6E;
constexpr u32 kPartHits = 0x06024826, kRelease = 0x06015792, kScore = 0x06026F26, kPattern3 = 0x06042974;
constexpr u32 kExplosion = 0x06049850, kOnParent = 0x0602F42E, kDraw = 0x0600E0C0, kDepthFlag = 0x0602770A;
constexpr u32 kScript = 0x0601417A, kDrawDying = 0x0600DBAE;

// Drives f_060E3E00 on a part slot tied to a parent slot. Parent and part act on each other
// through the parent's spawn word, where bits 0x800 and 0x400 mark the sides, and through its x
// and speed, so most tests check both slots.
class SidePartTest : public FlyerTest {
  protected:
    void SetUp() override {
        FlyerTest::SetUp();
        record<kReserve>();
        record<kProject>();
        record<kClearMotion>();
        record<kRecordSetUp>();
        record<kPartHits>();
        record<kRelease>();
        record<kScore>();
        record<kPattern3>();
        record<kExplosion>();
        record<kOnParent>();
        record<kDraw>();
        record<kDepthFlag>();
        record<kScript>();
        record<kDrawDying>();
        // Steer steps run from -4 to 4, so the routine adds 4 to index these nine entries: step 0
        // reads pattern 0x44 and speed 0x5000. The half-word table ends at 0x060EA678, exactly
        // where the speeds begin, so a longer loop would overwrite them.
        for (u32 i = 0; i < 9; i++) {
            put16(0x060EA666 + 2 * i, 0x40 + i);         // patterns by steer step
            put32(0x060EA678 + 4 * i, 0x1000 * (i + 1)); // parent speeds by steer step
        }
        put32(kParentSlot + kZ, 0x00300000);
        put32(kParentSlot + kX, 0x00200000);
    }
    void frame() {
        log().clear();
        run_frame(f_060E3E00, kSlot);
    }
    // An intact part on the given side, of a parent with the given side bits.
    void intact(u16 side, u16 parent_bits) {
        put8(kSlot, 0xDF);
        put8(kSlot + kPhase, 1);
        // A dying part is in phase 1 too, so the phase alone does not make a part intact. The
        // cases reuse the slot, hence this word is reset as well.
        put16(kSlot + 0x74, 0);
        put16(kSlot + 0x70, side);
        put16(kParentSlot + kSpawnWord, parent_bits);
        queued_results().clear();
        // The 1 says that the parent is still there. Since the queue is cleared first, other
        // results have to be queued after calling intact().
        queue(kOnParent, {1});
    }
};

// Nothing is queued for kReserve, and its zero answer means that no record was available. The
// parent's side bits must then stay unset, since a bit without a part would count towards full
// speed.
TEST_F(SidePartTest, set_up_without_a_record_frees_the_slot_only) {
    put8(kSlot, 1);
    put16(kParentSlot + kSpawnWord, 0x0012);
    frame();
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + kPhase), 0u);
    EXPECT_EQ(get16(kParentSlot + kSpawnWord), 0x0012u);
}

TEST_F(SidePartTest, set_up_takes_its_side_from_the_x_offset) {
    // Only the sign of the x offset matters: -1 gives side 0 with bit 0x800, while 0 counts with
    // the positive offsets and gives side 1 with bit 0x400.
    struct Case {
        u32 offset;
        u16 bit, side, angle;
        u32 record_x;
    } const cases[] = {{0xFFFFFFFF, 0x800, 0, 0x4000, 0},
                       {0, 0x400, 1, 0xC000, 0x60000},
                       {0x100000, 0x400, 1, 0xC000, 0x60000}};
    // Progress 0x35 shifted right by four gives entry 3 of the hit point table, the one filled
    // with 77 on the next line.
    put32(kGameProgress, 0x35);
    put16(0x060ECCF0 + 2 * 3, 77);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        queued_results().clear();
        queue(kReserve, {kRun});
        put8(kSlot, 1);
        put8(kSlot + kPhase, 0);
        put32(kSlot + 0x4C, k.offset);
        // The word starts with an unrelated bit, so the check below shows that the side bit is
        // added to it, as in 0x0010 | 0x800 = 0x0810.
        put16(kParentSlot + kSpawnWord, 0x0010);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kReserve, kProject, kClearMotion, kRecordSetUp}));
        EXPECT_EQ(calls_to(kClearMotion)[0].r5, 16u);
        EXPECT_EQ(calls_to(kRecordSetUp)[0].r5, 0x120u);
        EXPECT_EQ(get8(kSlot), 0xDFu);
        EXPECT_EQ(get8(kSlot + kPhase), 1u);
        EXPECT_EQ(get16(kSlot + kHitPoints), 77u);
        EXPECT_EQ(get8(kSlot + kScoreCredit), 0x20u);
        EXPECT_EQ(get8(kSlot + kHitMask), 2u);
        EXPECT_EQ(get16(kParentSlot + kSpawnWord), 0x0010u | k.bit);
        EXPECT_EQ(get16(kSlot + 0x70), k.side);
        EXPECT_EQ(get32(kRun + 60), k.record_x);
        EXPECT_EQ(get32(kRun + 68), 0xFFFE0000u);
        EXPECT_EQ(get16(kRun + 78), k.angle);
    }
}

TEST_F(SidePartTest, an_intact_part_steers_its_parent_at_full_speed_only_with_both_sides) {
    // With both side bits set the table speed is used as it is; with one it is halved, so step 2
    // gives 0x7000 / 2 = 0x3800. A part on side 1 adds 83 to the pattern, and the shift is -2
    // times the step, so 4 gives -8.
    struct Case {
        u16 side, parent_bits;
        i16 steer;
        u32 speed, pattern, shift;
    } const cases[] = {
        {0, 0xC00, 0, 0x5000, 0x44, 0},
        {1, 0xC00, 4, 0x9000, 0x48 + 83, u32(-8)},
        {1, 0x400, -4, 0x0800, 0x40 + 83, 8}, // one side: halved
        {0, 0x800, 2, 0x3800, 0x46, u32(-4)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.steer);
        intact(k.side, k.parent_bits);
        put16(kParentSlot + kSteerStep, u16(k.steer));
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kPartHits, kOnParent, kPlaceOnRecord, kDraw, kDepthFlag}));
        EXPECT_EQ(calls_to(kPartHits)[0].r5, 0x060ECC78u);
        EXPECT_EQ(get16(kSlot + kPattern), k.pattern);
        EXPECT_EQ(get32(kParentSlot + kVelocityX), k.speed);
        EXPECT_EQ(calls_to(kPlaceOnRecord)[0],
                  (Call{kPlaceOnRecord, kSlot + 16, kRun, k.shift, 0, calls_to(kPlaceOnRecord)[0].stacked}));
        EXPECT_EQ(calls_to(kDraw)[0].r5, 0x002E0000u); // the parent's z less 2.0
    }
    // With the queue emptied the parent check answers 0. The part has already taken its hit test
    // by then, and it frees itself before it is placed or drawn.
    intact(0, 0xC00);
    queued_results().clear(); // the parent is gone
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPartHits, kOnParent}));
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(SidePartTest, destruction_knocks_the_parent_away_and_clears_the_other_sides_bit) {
    // The knock is 16.0 in 16.16 fixed point: down to 0x00100000 for side 1, up to 0x00300000 for
    // side 0. The speed is zeroed only when neither side bit is left, as in 0x400 with 0x400
    // removed.
    struct Case {
        u16 side, parent_bits, bits_after;
        u32 x_after, speed_after;
    } const cases[] = {
        {1, 0xC00, 0x400, 0x00100000, 0x1234}, // a right part clears 0x800
        {0, 0xC00, 0x800, 0x00300000, 0x1234},
        {0, 0x400, 0x000, 0x00300000, 0},      // nothing left: the parent stops
        {0, 0x800, 0x800, 0x00300000, 0x1234}, // a lone left part leaves its own bit
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parent_bits);
        intact(k.side, k.parent_bits);
        // An answer of -1 from the hit test means destroyed. It is queued after intact(), which
        // would otherwise discard it.
        queue(kPartHits, {0xFFFFFFFF});
        put32(kParentSlot + kX, 0x00200000);
        put32(kParentSlot + kVelocityX, 0x1234);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kPartHits, kRelease, kScore, kPattern3, kExplosion}));
        EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
        EXPECT_EQ(calls_to(kPattern3)[0].r5, 3u);
        EXPECT_EQ(calls_to(kExplosion)[0].r5, 5u);
        EXPECT_EQ(get16(kParentSlot + kSpawnWord), k.bits_after);
        EXPECT_EQ(get32(kParentSlot + kX), k.x_after);
        EXPECT_EQ(get32(kParentSlot + kVelocityX), k.speed_after);
        // The x from before the knock is saved in the part's slot as the place the parent is later
        // pulled back to.
        EXPECT_EQ(get32(kSlot + 0xB0), 0x00200000u);
        EXPECT_EQ(get16(kSlot + 0x7A), 32u);
        // The phase does not advance, so the dying part keeps running through phase 1 on its
        // count-down of 32.
        EXPECT_EQ(get8(kSlot + kPhase), 1u);
        EXPECT_EQ(get8(kSlot + kScoreCredit), 0u);
        EXPECT_EQ(get8(kSlot + kHitMask), 0u);
    }
}

TEST_F(SidePartTest, the_dying_part_pulls_its_parent_back_for_32_frames_then_ends) {
    intact(1, 0xC00);
    queue(kPartHits, {0xFFFFFFFF});
    frame();
    queue(kScript, {0, 0xFFFFFFFF}); // the script loops in the second dying frame
    // The count reaches 0 in the 32nd frame with the slot still in use; it takes a 33rd frame to
    // free it.
    for (int n = 1; n <= 32; n++) {
        SCOPED_TRACE(n);
        frame();
        EXPECT_EQ(get8(kSlot), 0xDFu);
        EXPECT_EQ(get16(kSlot + 0x7A), u32(32 - n));
        EXPECT_TRUE(calls_to(kPartHits).empty());
        // The target is the parent's x from before the knock, not the 0x00100000 it was knocked
        // to.
        EXPECT_EQ(calls_to(kStepToward).at(0),
                  (Call{kStepToward, kParentSlot + kX, 0x00200000, 0x9999, calls_to(kStepToward)[0].r7,
                        calls_to(kStepToward)[0].stacked}));
        // Once the script has answered -1 the part is no longer drawn, although the pull and the
        // count-down go on to the end.
        EXPECT_EQ(calls_to(kDrawDying).size(), n == 1 ? 1u : 0u);
    }
    // The count was already 0 on entry, so this frame frees the slot without a call, not even the
    // pull.
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace arcade_1_test

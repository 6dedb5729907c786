// The shot charge parts: their common set-up, how each member follows its
// parent and picks the shot's heading when the charge ends, and the burst
// emitter's counted shots.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kPart = slot_at(260);
constexpr u32 kParent = slot_at(220);
constexpr u32 kParentKind = 0x4C;

class ChargePartTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        // The parent is looked up by more than one routine, so all three answers have to name the
        // same slot.
        answers()[enemy_callee::kKeepOnParent] = kParent;
        enemy_stand_ins::parent_answer() = kParent;
        answers()[b_callee::kParentOf] = kParent;
        std::memset(g_wram_h + (kParent & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kParent, {kParentKind, 0, 1, 0});
        // Both top bits are set, so that a release, which clears 0x8000 alone, shows as 0x4123.
        put16(kParent + enemy_slot::kWordA, 0xC123);
        put16(kParent + kHeading, 0x8000);
        put16(kParent + kScale, 0x100);
    }
    void spawn_part(u32 heading = 0xC000) {
        spawned(kPart, 0);
        put32(kPart + slot::kParent, kParent);
        // The link records the parent's kind beside its address; a slot reused by another kind
        // then no longer counts as the parent.
        put_bytes(kPart + slot::kParentKind, {kParentKind});
        put16(kPart + kHeading, heading);
        // Recognisable values show which members clear or replace these fields and which leave
        // them alone.
        put16(kPart + enemy_slot::kWordA, 0x0101);
        put16(kPart + enemy_slot::kWordB, 0x0202);
        put16(kPart + enemy_slot::kSavedColour, 0x5A5A);
    }
    // The first script step shows a pattern; the second ends the charge.
    void charge_of_two_steps() { put_script(kChargeScript, {{0x21, 0, 0}, {0x22, 0, 1}}); }
    void parent_back() {
        answers()[enemy_callee::kKeepOnParent] = kParent;
        enemy_stand_ins::parent_answer() = kParent;
        answers()[b_callee::kParentOf] = kParent;
        put_bytes(kParent, {kParentKind});
    }
    // Clears the answers and also changes the kind in the parent slot, so a check by either route
    // finds the parent missing. Follow it with parent_back() before testing another member.
    void parent_gone() {
        answers()[enemy_callee::kKeepOnParent] = 0;
        enemy_stand_ins::parent_answer() = 0;
        answers()[b_callee::kParentOf] = 0;
        put_bytes(kParent, {0x11});
    }
};

// One row for each handler. The rows differ in the kind they take, the saved colour, the release
// of the parent and the source of the shot's heading.
struct Member {
    const char* name;
    SH2Fn fn;
    u32 kind, saved_colour;
    bool releases_parent;
    u32 shot_heading; // spawner heading 0xC000, parent heading 0x8000, aim 0x0400
    bool clears_words;
};
// Turned adds the parent's heading: 0xC000 + 0x8000 wraps to 0x4000. The aimed pair adds the aim
// to the spawner's: 0xC000 + 0x0400. Placed takes the parent's heading as it is.
const Member kMembers[] = {
    {"fixed", p_mnk::f_0602FF04, 0x92, 0x0670, true, 0xC000, false},
    {"turned", p_mnk::f_0602FFB2, 0x93, 0x5A5A, true, 0x4000, false},
    {"fixed aimed", p_mnk::f_06030096, 0x92, 0x0670, true, 0xC400, false},
    {"turned aimed", p_mnk::f_06030156, 0x93, 0x5A5A, true, 0xC400, false},
    {"placed", p_mnk::f_0603023E, 0x92, 0x0670, false, 0x8000, true},
};

TEST_F(ChargePartTest, members_charge_on_the_parent_then_become_the_shot_with_their_heading) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        log().clear();
        put16(kDisplayListCount, 0);
        // Restored for each member, since the one before may have cleared its top bit.
        put16(kParent + enemy_slot::kWordA, 0xC123);
        answers()[b_callee::kAimHeading] = 0x0400;
        // The placed member reads word A, here 0x0101, as its list number, so that entry must hold
        // a valid address.
        put32(kChargePlacements + 4 * 0x101, 0x06034000);
        charge_of_two_steps();
        spawn_part();
        step(m.fn, kPart);
        // Each row gives an offset in the slot, a size in bytes and the expected value.
        expect_fields(kPart, {{0, 1, m.kind},
                              {2, 1, 1},
                              {22, 2, 0x80},
                              {108, 4, kCommonPatternTable},
                              {24, 2, 0x0670},
                              {102, 2, m.saved_colour},
                              {16, 1, 8},
                              {0x90, 1, 0},
                              {0x91, 1, 0},
                              {20, 2, 0x21}});
        EXPECT_EQ(queued(), 1u);
        EXPECT_EQ(get16(kParent + enemy_slot::kWordA), 0xC123u);

        step(m.fn, kPart);
        // The shot reuses the part's slot; nothing new is spawned, so a full shot pool cannot lose
        // it.
        EXPECT_EQ(get32(kPart + slot::kHandler), kEnemyShotHandler);
        EXPECT_EQ(get8(kPart + slot::kPhase), 1u);
        EXPECT_EQ(get8(kPart), 1u);
        EXPECT_EQ(get16(kPart + kHeading), m.shot_heading);
        EXPECT_EQ(get16(kParent + enemy_slot::kWordA), m.releases_parent ? 0x4123u : 0xC123u);
        // The placed member used word A as a list number, so both words are cleared before the
        // shot handler can read them.
        EXPECT_EQ(get16(kPart + enemy_slot::kWordA), m.clears_words ? 0u : 0x0101u);
        EXPECT_EQ(get16(kPart + enemy_slot::kWordB), m.clears_words ? 0u : 0x0202u);
        EXPECT_EQ(queued(), 2u) << "drawn once more on the frame it converts";
        EXPECT_EQ(get16(kPart + 20), 0x22u);
    }
}

TEST_F(ChargePartTest, a_parent_gone_at_the_first_call_frees_the_part_after_its_set_up) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        put16(kDisplayListCount, 0);
        charge_of_two_steps();
        spawn_part();
        parent_gone();
        step(m.fn, kPart);
        EXPECT_EQ(get8(kPart), 0u);
        // Set-up comes before the parent check, so its writes remain in the slot even though the
        // part is freed.
        EXPECT_EQ(get32(kPart + 104), kChargeScript) << "the script was started";
        EXPECT_EQ(get16(kPart + 22), 0x80u);
        EXPECT_EQ(queued(), 0u);
        EXPECT_EQ(get16(kParent + enemy_slot::kWordA), 0xC123u);
        parent_back();
    }
}

TEST_F(ChargePartTest, a_phase_above_1_does_nothing) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        spawn_part();
        put_bytes(kPart + slot::kPhase, {2});
        step(m.fn, kPart);
        EXPECT_EQ(get8(kPart), 1u);
        EXPECT_EQ(get16(kPart + 22), 0u);
        EXPECT_EQ(queued(), 0u);
    }
}

// The entry is (heading + 0x80) >> 11 without wrapping to 16 bits. 0x077F gives 0x07FF and entry
// 0, 0x0780 gives 0x0800 and entry 1, and 0xFF80 gives 0x10000 and entry 32. A list therefore
// needs 33 entries.
TEST_F(ChargePartTest, the_placed_member_takes_its_list_entry_by_the_parents_heading) {
    struct Case {
        u32 heading, entry;
    } const cases[] = {{0xFF80, 32}, {0xFFFF, 32}, {0x0000, 0}, {0x077F, 0},
                       {0x0780, 1},  {0x0F7F, 1},  {0x8000, 16}};
    constexpr u32 kList = 0x06034000;
    // Word A is read as signed, so 0xFFFF is -1 and selects the address just before the table.
    put32(kChargePlacements - 4, kList); // list number -1
    for (u32 k = 0; k <= 32; k++) {
        put32(kList + 8 * k, 0x10000 * (k + 1));
        put32(kList + 8 * k + 4, 0x100 * (k + 1));
    }
    // A wait of 5 keeps the part charging, so the placement can be read before any conversion.
    put_script(kChargeScript, {{0x21, 5, 0}});
    put_vec(kParent + kX, 0x00500000, 0x00600000, 0x00700000);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        spawn_part();
        put16(kPart + enemy_slot::kWordA, 0xFFFF);
        put16(kParent + kHeading, k.heading);
        step(f_0603023E, kPart);
        EXPECT_EQ(get16(kPart + kHeading), k.heading);
        EXPECT_EQ(get32(kPart + kX), 0x00500000 + 0x10000 * (k.entry + 1));
        EXPECT_EQ(get32(kPart + kY), 0x00600000 + 0x100 * (k.entry + 1));
        EXPECT_EQ(get32(kPart + kZ), 0x00700000u);
    }
}

// The emitter reads the same two words differently: A is the distance of the gun point and B the
// number of shots left.
class BurstEmitterTest : public ChargePartTest {
  protected:
    void spawn_emitter(u32 shots, u32 distance = 0) {
        spawn_part(0x4000);
        put16(kPart + enemy_slot::kWordA, distance);
        put16(kPart + enemy_slot::kWordB, shots);
        put_vec(kPart + kX, 0x10000, 0x20000, 0x30000);
    }
};

TEST_F(BurstEmitterTest, set_up_moves_the_gun_point_out_along_the_heading) {
    // Heading 0x4000 selects direction 0x40 by its high byte.
    put_direction(0x40, 0x0100, 0x0020);
    put_script(kChargeScript, {{0x21, 5, 0}});
    spawn_emitter(3, 0x0010);
    put32(kPart + kOffsetX, 0x1000);
    put32(kPart + kOffsetY, 0x2000);
    step(f_06030358, kPart);
    // X goes from 0x1000 to 0x2000, and Y from 0x2000 to 0x1E00, as Y is subtracted.
    EXPECT_EQ(get32(kPart + kOffsetX), 0x1000u + 0x100 * 0x10);
    EXPECT_EQ(get32(kPart + kOffsetY), 0x2000u - 0x20 * 0x10);
    EXPECT_EQ(get8(kPart + slot::kPhase), 1u);
    EXPECT_EQ(queued(), 1u);
}

// The first shot leaves in the call that ends the charge and loads a timer of 7; the rest follow
// at 7 and 14. The emitter frees itself in the call that fires its last shot.
TEST_F(BurstEmitterTest, fires_its_count_every_seventh_frame_then_releases_the_parent_and_ends) {
    struct Case {
        u32 shots;
        std::vector<u32> fire_frames; // counted from the call that ends the charge
    } const cases[] = {{1, {0}}, {2, {0, 7}}, {3, {0, 7, 14}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shots);
        shot_stand_ins::spawns().clear();
        put16(kDisplayListCount, 0);
        put16(kParent + enemy_slot::kWordA, 0xC123);
        put_script(kChargeScript, {{0x21, 0, 1}});
        spawn_emitter(k.shots);
        std::vector<u32> fired;
        // The limit of 30 ends the loop even if the emitter is not freed.
        for (u32 frame = 0; frame < 30 && get8(kPart) != 0; frame++) {
            const size_t before = shot_stand_ins::spawns().size();
            step(f_06030358, kPart);
            if (shot_stand_ins::spawns().size() > before) fired.push_back(frame);
        }
        EXPECT_EQ(fired, k.fire_frames);
        EXPECT_EQ(get8(kPart), 0u);
        EXPECT_EQ(get16(kParent + enemy_slot::kWordA), 0x4123u);
        EXPECT_EQ(queued(), 0u) << "the emitter is never drawn";
        const auto& s = shot_stand_ins::spawns()[0];
        EXPECT_EQ(s.handler, kEnemyShotHandler);
        EXPECT_EQ(s.x, 0x10000u);
        EXPECT_EQ(s.y, 0x20000u);
        EXPECT_EQ(s.z, 0x30000u);
        EXPECT_EQ(s.heading, 0x4000u);
        EXPECT_EQ(s.word, 0u);
        EXPECT_EQ(s.first, 0x100u);
        // The low half, 0x8040, asks for 64 slots from slot 256 on, searched from the top down.
        EXPECT_EQ(s.count, 0xFFFF8040u);
    }
}

// The count is lowered before it is tested, so 0 wraps to 0xFFFF and the burst goes on.
TEST_F(BurstEmitterTest, a_count_of_0_stands_for_65536_shots) {
    put_script(kChargeScript, {{0x21, 0, 1}});
    spawn_emitter(0);
    step(f_06030358, kPart);
    EXPECT_EQ(get16(kPart + enemy_slot::kWordB), 0xFFFFu);
    EXPECT_EQ(get16(kPart + enemy_slot::kTimer), 7u);
    EXPECT_EQ(get8(kPart), 0x92u);
}

TEST_F(BurstEmitterTest, a_parent_gone_while_bursting_frees_the_emitter_without_firing) {
    put_script(kChargeScript, {{0x21, 0, 1}});
    spawn_emitter(3);
    step(f_06030358, kPart);
    // The first call fired and loaded 7. These six calls leave 1, so the next one would fire if
    // the parent were still there.
    for (int i = 0; i < 6; i++)
        step(f_06030358, kPart);
    parent_gone();
    step(f_06030358, kPart);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(shot_stand_ins::spawns().size(), 1u);
    // With the parent gone its word is left alone, since the slot may belong to another object by
    // now.
    EXPECT_EQ(get16(kParent + enemy_slot::kWordA), 0xC123u);
}

} // namespace

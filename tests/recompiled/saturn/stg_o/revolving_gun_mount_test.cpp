// The revolving gun mount: its start and sub-parts, the turn and the burst
// count, its destruction and the timed explosions by side, and the spray,
// aimed bursts and sweep it fires on its parent's command bits.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kSprayReloads = 0x060ED0E0, kVolleyReloads = 0x060ED0F0, kBurstLengths = 0x060ED100;
constexpr u32 kSubParts = 0x060ED218, kBlast = 0x060ED254;
constexpr u32 kLinked = 0x060324A4, kBlastSpawn = 0x060320C0, kAim = 0x06031B90, kScore = 0x0602A246;
constexpr u32 kPresent = 0x060C5540, kShips = 0x060C554C;
// These are offsets into the mount's own record. The rotating gun test reaches three of them
// through its parent: a gun sets the hold, adds to the burst count and reads the turn, so both
// handlers must agree on the layout.
constexpr u32 kHold = 112, kSweep = 122, kBursts = 124, kVolleysLeft = 126, kTurn = 128, kDeath = 130;
using Linked = Answer<kLinked>;
using BlastSpawn = Answer<kBlastSpawn>;
using AimAt = Answer<kAim>;
using Score = Answer<kScore>;

class MountTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kLinked, Linked::fn);
        stand_in(kBlastSpawn, BlastSpawn::fn);
        stand_in(kAim, AimAt::fn);
        stand_in(kScore, Score::fn);
        AimAt::value() = 0x1200;
        put32(kGameProgress, 0x20);
        // Progress 0x20 picks the second halfword of each table. The cases below expect reloads of
        // 6 and 3, the low bytes of these two entries; the high bytes differ so that taking the
        // wrong one would show.
        put16(kSprayReloads + 2, 0x0106);
        put16(kVolleyReloads + 2, 0x0203);
        put16(kBurstLengths + 2, 3);
        // The parent needs durability left, since a parent with none makes the mount vanish.
        put16(kMount + kDurability, 100);
    }
    void step() { run_handler(p_stg_o::f_060E3020); }
    // A mounted mount on the given side (offset x), with durability.
    void in_phase(u32 phase, i32 offset_x = -8, u16 command = 0) {
        // The sign of the x offset picks the side: negative is the first, zero and above the
        // second. The durability of 40 keeps the mount from being destroyed in phase 1. Counters,
        // turn and sweep are not touched, so a test must set those it depends on.
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put32(kObj + kOffsetX, fx(offset_x));
        put16(kObj + kDurability, 40);
        put16(kMount + kCommand, command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
    i32 word(u32 offset) const { return i16(get16(kObj + offset)); }
    // Collects the list address of each linked spawn in call order, so one comparison checks both
    // which volleys were fired and that there were no others.
    std::vector<u32> lists() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kLinked))
            out.push_back(c.r5);
        return out;
    }
};

// The parent's command has its low eight bits set, among them the firing bits, yet the sole call
// is the one that creates the sub-parts: commands are not obeyed in the start frame.
TEST_F(MountTest, starts_with_its_sub_parts_and_fires_nothing) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kObj + kDurability, 9);
    put16(kObj + kTurn, 0x1234);
    put16(kMount + kCommand, 0x00FF);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(phase(), 1u);
    // The old 9 must be cleared because the durability is a pool that a rotating gun adds its own
    // to when it starts. Zero counts as destroyed in phase 1, so the pool has to be filled before
    // the mount runs again.
    EXPECT_EQ(get16(kObj + kDurability), 0u);
    EXPECT_EQ(get16(kObj + kTurn), 0u);
    EXPECT_EQ(log(), (std::vector<Call>{{kLinked, kObj, kSubParts, 0, 208, 0xFFFF8030}}));
}

// The turn grows by 0x40 a frame and wraps at 0x2000, with 0x100 to a facing: 0x1FE0 + 0x40 =
// 0x2020 becomes 0x0020. A count of four bursts returns to 0 and clears command bit 3, which lets
// the guns open. Once a mount is down the count still resets, but the bit stays set.
TEST_F(MountTest, turns_unless_held_and_resets_four_bursts) {
    struct Case {
        const char* name;
        u16 hold, turn, bursts, destroyed_mounts;
        u16 turn_after, bursts_after, command_after;
    } const cases[] = {
        {"turns a quarter facing", 0, 0x0100, 0, 0, 0x0140, 0, 0x0108},
        {"wraps below 32 facings", 0, 0x1FE0, 0, 0, 0x0020, 0, 0x0108},
        {"held", 0xFFFF, 0x0100, 0, 0, 0x0100, 0, 0x0108},
        {"four bursts close the guns", 0, 0x0100, 4, 0, 0x0140, 0, 0x0100},
        {"unless a mount is down", 0, 0x0100, 4, 1, 0x0140, 0, 0x0108},
        {"three bursts", 0, 0x0100, 3, 0, 0x0140, 3, 0x0108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_phase(1, -8, 0x0108);
        put16(kObj + kHold, c.hold);
        put16(kObj + kTurn, c.turn);
        put16(kObj + kBursts, c.bursts);
        put16(kMount + 120, c.destroyed_mounts);
        put16(kObj + kSweep, 0x0100); // sweep under way, no volley this frame
        step();
        EXPECT_EQ(get16(kObj + kTurn), c.turn_after);
        EXPECT_EQ(get16(kObj + kBursts), c.bursts_after);
        EXPECT_EQ(get16(kMount + kCommand), c.command_after);
    }
}

// The test is for exactly zero, so -3 lives on. Command bit 13 destroys the mount whatever
// durability it has left, sets the durability to 0 and gives no score.
TEST_F(MountTest, is_destroyed_by_its_durability_or_the_parents_order) {
    struct Case {
        const char* name;
        i16 durability;
        u16 command;
        bool destroyed, scored;
    } const cases[] = {
        {"durability 0 scores", 0, 0x0008, true, true},
        {"ordered: no score", 25, 0x2008, true, false},
        {"negative lives on", -3, 0x0008, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, -8, c.command);
        put16(kObj + kDurability, u16(c.durability));
        // Starting the parent's count of destroyed mounts at 1 shows that it is raised to 2 and
        // not just set.
        put16(kMount + 120, 1);
        step();
        EXPECT_EQ(phase(), c.destroyed ? 2u : 1u);
        EXPECT_EQ(calls_to(kScore).size(), c.scored ? 1u : 0u);
        if (c.scored) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 50000u);
        }
        if (c.destroyed) {
            EXPECT_EQ(word(kDurability), 0);
            EXPECT_EQ(get16(kMount + kCommand), c.command & 0xFFF7u);
            EXPECT_EQ(get16(kMount + 120), 2u);
            EXPECT_EQ(word(kDeath), 0);
        }
    }
}

// The first side has its large blasts on frames 60 and 90, the second on 75 and 140, with jolts
// and turns of opposite sign. The blast that comes last also ends phase 2.
TEST_F(MountTest, blows_up_in_timed_explosions_by_side) {
    struct Case {
        const char* name;
        i32 offset_x;
        int first, last;
        u32 jolt;
        u16 turn_first, turn_last;
    } const cases[] = {
        {"first side", -8, 60, 90, 0x18000, 0xFF00, 0x0200},
        {"offset 0 is the second side", 0, 75, 140, 0u - 0x18000, 0x0100, 0xFE00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Sounds are kept apart from the call log, so they need their own clearing or the second
        // case would count four.
        enemy_stand_ins::sounds().clear();
        // Small explosions take slots in 320 to 383, the same range that the blast call is given.
        // Emptying it first allows them to be counted afterwards.
        for (u32 k = 320; k < 384; k++)
            put_bytes(slot_at(k), {0});
        in_phase(2, c.offset_x);
        put16(kObj + kDeath, 0);
        put32(kMount + 164, 0);
        put32(kMount + 176, 0);
        put16(kMount + kAngle, 0);
        int frame = 0, first = 0, last = 0;
        // The limit of 200 frames ends the loop if the mount never leaves phase 2, so a failure
        // shows as a wrong result and not as a hang.
        while (phase() == 2 && frame < 200) {
            frame++;
            const size_t before = calls_to(kBlastSpawn).size();
            step();
            // A blast frame is recognised by a growing call count. The first goes into first and
            // later ones into last, so an extra blast after the second would make last wrong.
            if (calls_to(kBlastSpawn).size() > before) {
                (first ? last : first) = frame;
                // The turn and jolt of the first blast have to be checked on its own frame, as the
                // second blast adds to both.
                if (frame == c.first) {
                    EXPECT_EQ(get16(kMount + kAngle), c.turn_first);
                    // Each blast adds the jolt twice, so two blasts leave four times its value.
                    EXPECT_EQ(get32(kMount + 164), 2 * c.jolt);
                }
            }
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get16(kMount + kAngle), u16(c.turn_first + c.turn_last));
        EXPECT_EQ(get32(kMount + 164), 4 * c.jolt);
        // The stacked field is compared with itself and so is not checked.
        EXPECT_EQ(calls_to(kBlastSpawn)[0],
                  (Call{kBlastSpawn, kObj + 16, kBlast, 320, 64, calls_to(kBlastSpawn)[0].stacked}));
        EXPECT_EQ(enemy_stand_ins::sounds(), (std::vector<u32>{0x3F, 0x3F}));
        u32 small = 0;
        for (u32 k = 320; k < 384; k++)
            if (get8(slot_at(k)) != 0) {
                small++;
                EXPECT_EQ(get16(slot_at(k) + 112), 0x100u);
            }
        // One small explosion appears every fourth frame: 90 / 4 gives 22 and 140 / 4 gives 35.
        // Both fit in the 64 slots.
        EXPECT_EQ(small, u32(c.last / 4));
    }
}

TEST_F(MountTest, the_jolt_takes_the_sign_of_its_first_half) {
    in_phase(2, -8);
    // One frame short of the first side's blast at 60, so a single step sets it off.
    put16(kObj + kDeath, 59);
    // The value is chosen so that the halves disagree: after the first 0x18000 it is -0x8000,
    // after the second 0x10000. Choosing the direction from the finished sum would add to the word
    // at 176 where this test expects a subtraction.
    put32(kMount + 164, u32(-0x20000));
    put32(kMount + 176, 0x100);
    step();
    // -0x20000 + 0x18000 is negative: the sum loses (0x10000 >> 5).
    EXPECT_EQ(get32(kMount + 164), 0x10000u);
    EXPECT_EQ(get32(kMount + 176), 0x100u - 0x800u);
}

// A counter of 0 or 1 fires and reloads, a higher one just counts down. A burst loads its length
// of 3 and fires at once, leaving 2, and then runs on even if the command bit goes away. The last
// volley clears bit 7 and leaves the spray's bit 5 alone, so 0x00A0 becomes 0x0020.
TEST_F(MountTest, sprays_and_fires_aimed_bursts_on_command) {
    struct Case {
        const char* name;
        i32 offset_x;
        u16 command;
        u8 spray, volley;
        u16 left;
        std::vector<u32> lists;
        u8 spray_after, volley_after;
        u16 left_after, command_after;
    } const cases[] = {
        {"spray at once", -8, 0x0020, 0, 0, 0, {0x060ED140}, 6, 0, 0, 0x0020},
        {"spray counting", -8, 0x0020, 3, 0, 0, {}, 2, 0, 0, 0x0020},
        {"second side spray", 8, 0x0020, 1, 0, 0, {0x060ED158}, 6, 0, 0, 0x0020},
        {"burst starts", -8, 0x0080, 0, 0, 0, {0x060ED170}, 0, 3, 2, 0x0080},
        {"burst goes on without the bit", 8, 0x0000, 0, 1, 2, {0x060ED1C4}, 0, 3, 1, 0x0000},
        {"last volley clears the bit", -8, 0x00A0, 2, 0, 1, {0x060ED170}, 1, 3, 0, 0x0020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(3, c.offset_x, c.command);
        // Bytes 150 and 151 are the separate countdowns of spray and volley. The last case moves
        // both in one frame: the spray goes from 2 to 1 while the volley fires.
        put_bytes(kObj + 150, {c.spray, c.volley});
        put16(kObj + kVolleysLeft, c.left);
        put16(kObj + kSweep, 0x0100); // sweep under way, between volleys
        step();
        EXPECT_EQ(lists(), c.lists);
        EXPECT_EQ(get8(kObj + 150), c.spray_after);
        EXPECT_EQ(get8(kObj + 151), c.volley_after);
        EXPECT_EQ(get16(kObj + kVolleysLeft), c.left_after);
        EXPECT_EQ(get16(kMount + kCommand), c.command_after);
    }
    // The log is cleared for each case, so this holds the calls of the last one, an aimed volley.
    // Its angle is the aim routine's answer.
    const std::vector<Call> aimed = calls_to(kLinked);
    ASSERT_FALSE(aimed.empty());
    EXPECT_EQ(aimed.back().r6, 0x1200u);
    EXPECT_EQ(aimed.back().stacked, 0xFFFF8040u);
}

// Smaller y is higher up, and the comparison is strict: 19 starts a sweep against the parent's 20,
// and 20 does not. An absent player's position is ignored. The first side moves by -0x100 a step
// and the second by +0x100. A sweep under way needs no player.
TEST_F(MountTest, sweeps_only_when_a_player_is_above_the_parent) {
    struct Case {
        const char* name;
        u8 present1, present2;
        i32 y1, y2; // whole units; the parent is at 20
        u16 sweep;
        i32 offset_x;
        bool volley;
        u16 sweep_after;
    } const cases[] = {
        {"nobody present", 0, 0, 0, 0, 0, -8, false, 0},
        {"player 1 above starts", 1, 0, 19, 0, 0, -8, true, 0xFF00},
        {"player 1 level, player 2 above", 1, 1, 20, 5, 0, 8, true, 0x0100},
        {"under way goes on", 0, 0, 0, 0, 0xFF00, -8, false, 0xFE00},
        {"volley every fourth step", 0, 0, 0, 0, 0xFC00, -8, true, 0xFB00},
        {"ends past the sweep", 0, 0, 0, 0, 0x9000, -8, true, 0},
        {"second side ends past it", 0, 0, 0, 0, 0x7000, 8, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(3, c.offset_x, 0x0001);
        put_bytes(kPresent, {c.present1, c.present2});
        // Each ship's position takes 12 bytes, so the second ship's y lies at 12 + 4 = 16.
        put32(kShips + 4, fx(c.y1));
        put32(kShips + 16, fx(c.y2));
        put16(kObj + kSweep, c.sweep);
        step();
        const std::vector<Call> v = calls_to(kLinked);
        ASSERT_EQ(v.size(), c.volley ? 1u : 0u);
        if (c.volley) {
            EXPECT_EQ(v[0].r5, c.offset_x < 0 ? 0x060ED110u : 0x060ED128u);
            // The volley uses the angle from before this frame's step, sign-extended. It comes
            // when the sweep is a multiple of 0x400: 0xFC00 fires and 0xFF00 does not.
            EXPECT_EQ(v[0].r6, exts16(c.sweep));
        }
        // A sweep past its end returns to 0, the same value as no sweep, so the next one again
        // needs a player above.
        EXPECT_EQ(get16(kObj + kSweep), c.sweep_after);
    }
}

TEST_F(MountTest, vanishes_with_its_parent_and_ignores_higher_phases) {
    struct Case {
        const char* name;
        u8 parent_kind;
        u16 durability;
    } const cases[] = {{"parent lost", 0x42, 5}, {"parent spent", 0x99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 p = 1; p <= 3; p++) {
            log().clear();
            in_phase(p, -8, 0x00FF);
            // A mount at zero would normally be destroyed and scored in phase 1. The empty log
            // shows that the parent is checked first and the mount is freed without score, blast
            // or shot.
            put16(kObj + kDurability, 0);
            put_bytes(kMount, {c.parent_kind});
            put16(kMount + kDurability, c.durability);
            step();
            EXPECT_EQ(get8(kObj), 0u);
            EXPECT_TRUE(log().empty());
        }
    }
    // The parent is still spent from the last case, yet the mount stays: phases above 3 do not
    // even look at the parent.
    in_phase(4, -8, 0x00FF);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test

// The rotating gun part: its link into the mount's pool, its facings and
// front hit test, the opening at facing 0, its bursts and closing, and the
// shared durability that ends every part of a mount.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// The record above the mount, linked to it in SetUp. The gun reaches it through the mount to read
// the open command and to report that it is alive.
constexpr u32 kGrand = slot_at(228);
constexpr u32 kFacingPatterns = 0x060EBF12, kFacingWords = 0x060EBF52;
constexpr u32 kScript = 0x060EBF92;
constexpr u32 kDurabilities = 0x060ECE4C, kSpacings = 0x060ED294, kBursts = 0x060ED2A4;
constexpr u32 kLastButOne = 0x060ED2B4, kShotList = 0x060ED2E4, kHitBlock = 0x060ED308;
constexpr u32 kLinked = 0x060324A4, kHit = 0x06027D42;
constexpr u32 kFacing = 122, kShotsLeft = 124;
using Linked = Answer<kLinked>;

u32& hit_damage() {
    static u32 d;
    return d;
}
// The hit reaction: takes a set damage from the part's durability and
// answers -1 when that uses it up.
void hit(SH2Context& c) {
    log().push_back({kHit, c.r[4], c.r[5], get32(c.r[5]), 0, 0});
    // The durability is a signed halfword. With 50 and a damage of 8 it stores 42 and answers 0;
    // with 5 it would fall to -3, so it stores 0 and answers -1. Zero damage answers 0 even at
    // zero durability, so a test without a hit cannot destroy the part.
    const i32 left = i16(get16(c.r[4] + 146)) - i32(hit_damage());
    put16(c.r[4] + 146, u32(left > 0 ? left : 0));
    c.r[0] = left <= 0 && hit_damage() != 0 ? 0xFFFFFFFF : 0;
    rts(c);
}

class GunTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kLinked, Linked::fn);
        stand_in(kHit, hit);
        hit_damage() = 0;
        put32(kMount + kParent, kGrand);
        put16(kMount + kDurability, 50);
        put32(kGameProgress, 0x20);
        put16(kDurabilities + 2, 12);
        put16(kSpacings + 2, 0x0103);
        put16(kBursts + 2, 3);
        put32(kHitBlock, 0x31415926);
        // The entries differ by facing and by table, so a wrong index or a swapped table shows in
        // the value read back.
        for (u32 i = 0; i < 32; i++) {
            put16(kFacingPatterns + 2 * i, 200 + i);
            put16(kFacingWords + 2 * i, 0x300 + i);
        }
        // The third number of an entry holds its flags: 0 just shows the entry, 1 starts the burst
        // and 2 closes the gun.
        put_script(kScript, {{7, 0, 0}, {8, 0, 1}, {9, 0, 2}});
    }
    void step() { run_handler(p_stg_o::f_060E3658); }
    // The facing comes from two places, the gun's own offset and the mount's turn, so both are set
    // here along with the command word two levels up.
    void in_phase(u32 phase, u16 offset = 0, u16 turn = 0, u16 grand_command = 0) {
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put16(kObj + 112, offset);
        put16(kMount + 128, turn);
        put16(kGrand + kCommand, grand_command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// Starting adds the gun's 12 to the mount's 50, raises the part count at 114 and sets bit 11 of
// the upper command word. The spacing is the low byte of its entry, 3 from 0x0103, and also
// becomes the first countdown.
TEST_F(GunTest, joins_its_mounts_pool_at_its_start) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kMount + 114, 2);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kDurability), 12u);
    EXPECT_EQ(get16(kMount + kDurability), 62u);
    EXPECT_EQ(get16(kMount + 114), 3u);
    EXPECT_EQ(get16(kGrand + kCommand), 0x0800u);
    EXPECT_EQ(get8(kObj + 151), 3u);
    EXPECT_EQ(get8(kObj + kCountdown), 3u);
    EXPECT_EQ(get8(kObj + kHitClass), 0x84u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(log().empty());

    put_bytes(kObj, {1, 0, 0, 0});
    // With another kind in the mount's slot the gun frees itself before joining, so the part count
    // stays at 3.
    put_bytes(kMount, {0x42});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kMount + 114), 3u);
}

// The facing is the offset plus the high byte of the turn, modulo 32: 1 + 2 = 3, 31 - 3 = 28, and
// 0 - 1 = 31. The cases put the edges of the front between 3 and 4 and between 27 and 28.
TEST_F(GunTest, shows_its_facing_and_is_hit_only_at_the_front) {
    struct Case {
        const char* name;
        u16 offset, turn;
        u32 facing;
        bool tested;
    } const cases[] = {
        {"facing 3", 1, 0x0200, 3, true},       {"facing 4", 2, 0x0280, 4, false},
        {"facing 27", 30, 0xFD00, 27, false},   {"facing 28 through the wrap", 31, 0xFD00, 28, true},
        {"negative turn", 0, 0xFF00, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, c.offset, c.turn, 0x0008);
        put16(kObj + kSavedColour, 0x0100);
        put16(kObj + kColour, 0x7777);
        step();
        EXPECT_EQ(get16(kObj + kFacing), c.facing);
        EXPECT_EQ(get16(kObj + kPattern), 200 + c.facing);
        EXPECT_EQ(get16(kObj + 32), 0x300 + c.facing);
        EXPECT_EQ(calls_to(kHit).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(get16(kObj + kColour), c.tested ? 0x7777u : 0x0100u);
        // The open command is set in each case, but the gun opens just at facing 0.
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kGrand + kCommand), 0x0808u);
    }
}

TEST_F(GunTest, opens_at_facing_zero_fires_its_burst_and_closes) {
    in_phase(1, 0, 0x0000, 0x0008);
    put_bytes(kObj + 151, {3});
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    // Sets the mount's hold, which stops it from turning while the gun is open.
    EXPECT_EQ(get16(kMount + 112), 0xFFFFu);
    EXPECT_EQ(get32(kObj + 104), kScript);
    step(); // the first entry, no flags
    EXPECT_EQ(phase(), 2u);
    step(); // the burst entry
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kObj + kShotsLeft), 3u);
    EXPECT_EQ(get8(kObj + kCountdown), 5u);
    std::vector<int> shot_frames;
    // The limit on f ends the loop if the burst never finishes.
    for (int f = 1; phase() == 3 && f < 40; f++) {
        const size_t before = calls_to(kLinked).size();
        step();
        if (calls_to(kLinked).size() > before) shot_frames.push_back(f);
    }
    // The countdown of 5 puts the first shot on frame 5, and the spacing of 3 gives 8 and 11.
    EXPECT_EQ(shot_frames, (std::vector<int>{5, 8, 11}));
    const std::vector<Call> shots = calls_to(kLinked);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].r5, kShotList);
    // The shot before the last takes its own list; with three shots that is the second.
    EXPECT_EQ(shots[1].r5, kLastButOne);
    EXPECT_EQ(shots[2].r5, kShotList);
    EXPECT_EQ(shots[0], (Call{kLinked, kObj, kShotList, 0, 256, 0xFFFF8040}));
    // The finished burst is added to the mount's count, which the mount resets at four.
    EXPECT_EQ(get16(kMount + 124), 1u);
    EXPECT_EQ(phase(), 2u);
    step(); // the closing entry
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get16(kMount + 112), 0u);
    // Closing releases the hold and pushes the turn on by one whole facing. Without that push the
    // gun would still be at facing 0 with the command set and would open again at once.
    EXPECT_EQ(get16(kMount + 128), 0x0100u);
    step();
    EXPECT_EQ(get16(kObj + kFacing), 1u);
    EXPECT_EQ(phase(), 1u);
}

// The count is lowered before it is tested for zero, so 0 becomes 0xFFFF and the burst goes on.
TEST_F(GunTest, a_zero_burst_length_goes_round_the_16_bits) {
    in_phase(3);
    put16(kObj + kShotsLeft, 0);
    put_bytes(kObj + kCountdown, {0});
    put_bytes(kObj + 151, {3});
    step();
    EXPECT_EQ(get16(kObj + kShotsLeft), 0xFFFFu);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kObj + kCountdown), 3u);
}

TEST_F(GunTest, shares_one_durability_with_its_mount) {
    struct Case {
        const char* name;
        u16 pool, damage;
        u32 kind_after;
        u16 pool_after;
        bool tested;
    } const cases[] = {
        {"takes the pool and writes back what is left", 50, 8, 0x99, 42, true},
        {"a hit that uses it up", 5, 8, 0, 0, true},
        {"a spent pool frees it before its hit test", 0, 8, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(2);
        // The step may move the script pointer, so each case sets it again.
        put32(kObj + 104, kScript + 8); // a step without flags
        put_script(kScript + 8, {{7, 5, 0}});
        put_bytes(kObj + 18, {5});
        put16(kObj + kPattern, 7);
        put16(kMount + kDurability, c.pool);
        // The gun's own 99 must not count: it is replaced by the mount's pool before the hit test,
        // and what is left is written back. A pool of 50 hit for 8 ends at 42.
        put16(kObj + kDurability, 99);
        hit_damage() = c.damage;
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get8(kObj), c.kind_after);
        EXPECT_EQ(get16(kMount + kDurability), c.pool_after);
        EXPECT_EQ(calls_to(kHit).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(queued(), drawn + (c.kind_after ? 1u : 0u));
        // The alive bit is set by a gun that survives its frame, not by one that is freed.
        EXPECT_EQ(get16(kGrand + kCommand), c.kind_after ? 0x0800u : 0u);
    }
}

TEST_F(GunTest, a_lost_mount_frees_it_and_higher_phases_do_nothing) {
    in_phase(3);
    put_bytes(kMount, {0x42});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    // The mount is still lost here, but a gun in phase 4 does not check it and stays as it is.
    in_phase(4);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test

// The extending part: its shape between the two poses, the set-up and the
// hidden wait, extending with its sound, the waits and volley series with
// the extra spawn, retracting, hits, the break-up and its final spawn.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFollow = 0x06015B4E, kByProgress = 0x0602AE7C, kScaled = 0x0602AF0C, kSound = 0x060120EC;
constexpr u32 kInterval = 0x0602B56C, kSpawn = 0x06032562, kHitTest = 0x06027A2E, kRandom = 0x0605B91E;
constexpr u32 kRemainder = 0x060567B8, kFragment = 0x0602B58E, kSpawnAt = 0x060320C0, kDraw = 0x0600EC4C;
constexpr u32 kShape = 0x060F3166, kPoseA = 0x060ED51C, kPoseB = 0x060ED530;
constexpr u32 kVolleyLists = 0x060F2F40, kExtraList = 0x060ED09C;
constexpr u32 kExtension = 0x78, kBreakTimer = 0x7A, kVolleys = 0x7C, kSeriesWait = 0x7E, kExtraWait = 0x80;
constexpr u32 kSpeed2 = 0x82, kCountdown = 0x96;
// Slot 340 of a table with 192-byte slots, used as the spawner's answer.
constexpr u32 kFragmentSlot = 0x0607DEF8 + 340 * 192;

using Follow = Answer<kFollow>;
using Interval = Answer<kInterval>;
using HitTest = Answer<kHitTest>;
using Fragment = Answer<kFragment>;
using Random = Answer<kRandom>;

// The progress scaling at progress 0 answers its first argument, recorded.
void scaled(SH2Context& c) {
    log().push_back({kScaled, c.r[4], c.r[5], 0, 0, 0});
    // Answering the first argument unchanged lets a test read the unscaled base value straight
    // from the field it ends up in.
    c.r[0] = c.r[4];
    rts(c);
}
// The dividend comes in r1 and the divisor in r0, which also takes the answer, so the call is
// logged before r0 is overwritten.
void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[1] % c.r[0];
    rts(c);
}

class ExtendingTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFollow, Follow::fn);
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kScaled, scaled);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kInterval, Interval::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kRemainder, remainder);
        stand_in(kFragment, Fragment::fn);
        stand_in(kSpawnAt, Answer<kSpawnAt>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        // By default the parent is there, no volley is due, nothing hits and a fragment slot is
        // free; a test changes only the answers it is about.
        Follow::value() = 0;
        Interval::value() = 0xFFFFFFFF;
        HitTest::value() = 0;
        Fragment::value() = kFragmentSlot;
        Random::value() = 1007; // % 10 = 7, % 3 = 2, % 20 = 7
        // Pose A climbs from -300 to 600 and pose B falls from 1000 to 550, so the two differ in
        // all ten values, and the last one shrinks on the way to B.
        for (u32 i = 0; i < 10; i++) {
            put16(kPoseA + 2 * i, u32(i32(i) * 100 - 300));
            put16(kPoseB + 2 * i, u32(i32(i) * -50 + 1000));
        }
        // The four list pointers lie 0x100 apart, so the address handed to the spawner tells which
        // entry was read.
        for (u32 k = 0; k < 4; k++)
            put32(kVolleyLists + 4 * k, 0x060F5000 + 0x100 * k);
    }
    // Only the first four bytes are written; the waits, counters and extension keep what the test
    // or an earlier step left there.
    void in_phase(u32 phase) { put_bytes(kObj, {116, 0, u8(phase), 0}); }
    void command(i32 v) { put32(p_stg_l::kExtendingCommand, u32(v)); }
    u32 phase() const { return get8(kObj + kPhase); }
    void step() { run(p_stg_l::f_060E40F8); }
};

TEST_F(ExtendingTest, the_shape_moves_every_value_between_the_poses_and_keeps_the_callers_registers) {
    struct Case {
        u32 t;
    } const cases[] = {{0}, {256}, {128}, {1}, {77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // These markers stand for the caller's values. The routine is called directly here, so
        // stack pointer and return address have to be set by hand as well.
        ctx.macl = 0x13572468;
        ctx.r[11] = 0xB11;
        ctx.r[13] = 0xB13;
        ctx.r[14] = 0xB14;
        ctx.r[4] = c.t;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        p_stg_l::f_060E4036(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.macl, 0x13572468u);
        EXPECT_EQ(ctx.r[4], c.t);
        EXPECT_EQ(ctx.r[11], 0xB11u);
        EXPECT_EQ(ctx.r[13], 0xB13u);
        EXPECT_EQ(ctx.r[14], 0xB14u);
        for (u32 i = 0; i < 10; i++) {
            const i32 a = i32(i) * 100 - 300, b = i32(i) * -50 + 1000;
            // The product is signed and the shift rounds down. Value 0 at t = 128 is -300 + (1300
            // * 128 >> 8) = 350; value 9 at t = 1 is 600 + (-50 >> 8) = 599. The results are
            // written 18 bytes apart.
            EXPECT_EQ(get16(kShape + 18 * i), u32(a + ((b - a) * i32(c.t) >> 8)) & 0xFFFF) << i;
        }
    }
}

TEST_F(ExtendingTest, set_up_hides_until_the_battle_and_the_command_then_extends_with_its_sound) {
    // Phase 0 runs the set-up, and the credit byte starts non-zero so that its clearing can be
    // seen.
    put_bytes(kObj, {1, 0, 0, 0});
    put_bytes(kObj + kCredit, {0x20});
    run(p_stg_l::f_060E40F8);
    EXPECT_EQ(get8(kObj), 116u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kHitMask), 2u);
    EXPECT_EQ(get16(kObj + 0x8E), 54u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 108u);
    EXPECT_EQ(get16(kShape), u32(-300) & 0xFFFF);
    // There is no draw call: the part is placed in pose A but stays hidden through phases 1 and 2.
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kByProgress}));

    log().clear();
    put32(p_stg_l::kBattleState, 2);
    command(0);
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));

    log().clear();
    command(1);
    // A leftover extension must be reset when the part starts to extend, or it would begin partly
    // out.
    put16(kObj + kExtension, 0x55);
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kObj + kExtension), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kSound, kDraw}));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x804Du);
    EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFFA0000u);

    log().clear();
    // A negative command during the hidden wait frees the slot at once, with no break-up phase,
    // sound or draw.
    in_phase(2);
    command(-1);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
}

TEST_F(ExtendingTest, extending_takes_13_frames_and_retracting_16_with_the_phase_6_frame) {
    in_phase(3);
    command(1);
    put16(kObj + kExtension, 0);
    put16(kObj + kSpeed2, 0);
    int frames = 0;
    // The limit of 30 keeps a phase that never ends from hanging the test; the frame count then
    // fails instead.
    while (phase() == 3 && frames < 30) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(get16(kObj + kExtension), 256u);
    EXPECT_EQ(get16(kObj + kExtraWait), 40u);
    EXPECT_EQ(get16(kObj + kSeriesWait), 40u);
    EXPECT_EQ(get16(kShape), 1000u);
    // The log is never cleared in this test, so this covers all 13 frames, and the same check at
    // the end covers the retraction too.
    EXPECT_TRUE(calls_to(kHitTest).empty());

    in_phase(6);
    frames = 0;
    // The count starts with the phase 6 frame itself and stops once the part is back in the hidden
    // wait.
    while (phase() != 2 && frames < 30) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(get16(kObj + kExtension), 0u);
    EXPECT_EQ(get16(kShape), u32(-300) & 0xFFFF);
    EXPECT_TRUE(calls_to(kHitTest).empty());
}

TEST_F(ExtendingTest, waiting_and_volley_series_fire_the_four_lists_in_turn) {
    // A wait of 0 is still counting and 0xFFFF has run out. In phase 4 the command comes before
    // the waits: 0 and -1 suppress both spawns even with both waits expired. In phase 5 a command
    // of 0 does not cut the series short, and an expired extra wait fires nothing.
    struct Case {
        const char* name;
        u32 phase;
        i32 command;
        u16 series_wait, extra_wait, volleys;
        u32 interval, hit;
        u32 phase_after;
        std::vector<u32> calls;
    } const cases[] = {
        {"wait counting", 4, 1, 0, 5, 0, 0, 0, 4, {kFollow, kHitTest, kDraw}},
        {"wait expired", 4, 1, 0xFFFF, 5, 0, 0, 0, 5, {kFollow, kScaled, kHitTest, kDraw}},
        {"command 0 retracts", 4, 0, 0xFFFF, 0xFFFF, 0, 0, 0, 6, {kFollow, kDraw}},
        {"negative command breaks", 4, -1, 0xFFFF, 0xFFFF, 0, 0, 0, 8, {kFollow, kHitTest, kDraw}},
        {"extra spawn",
         4,
         1,
         3,
         0xFFFF,
         0,
         0,
         0,
         4,
         {kFollow, kSpawn, kScaled, kRandom, kRemainder, kHitTest, kDraw}},
        {"no volley yet", 5, 1, 3, 3, 1, 0xFFFFFFFF, 0, 5, {kFollow, kInterval, kHitTest, kDraw}},
        {"volley 2", 5, 1, 3, 3, 2, 0, 0, 5, {kFollow, kInterval, kSpawn, kHitTest, kDraw}},
        {"fifth volley ends the series",
         5,
         0,
         3,
         0xFFFF,
         4,
         0,
         0,
         4,
         {kFollow, kInterval, kSpawn, kScaled, kHitTest, kDraw}},
        {"destroying hit", 5, 1, 3, 3, 1, 0xFFFFFFFF, 0xFFFFFFFE, 8, {kFollow, kInterval, kHitTest, kDraw}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(c.phase);
        command(c.command);
        put16(kObj + kSeriesWait, c.series_wait);
        put16(kObj + kExtraWait, c.extra_wait);
        put16(kObj + kVolleys, c.volleys);
        Interval::value() = c.interval;
        HitTest::value() = c.hit;
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(addresses(), c.calls);
        for (const Call& sp : calls_to(kSpawn)) {
            EXPECT_EQ(sp.r4, kObj);
            // The low two bits of the volley count choose the list, so counts 0 to 3 take lists 0
            // to 3 and the fifth volley, count 4, takes list 0 again.
            EXPECT_EQ(sp.r5, c.phase == 5 ? 0x060F5000 + 0x100 * (c.volleys & 3) : kExtraList);
            EXPECT_EQ(sp.r6, 0u);
            EXPECT_EQ(sp.r7, 256u);
            EXPECT_EQ(sp.stacked & 0xFFFF, 0x8040u);
        }
        // The count rises only when a volley is fired; it stands at 5 after the series and is
        // reset when the next one is set up.
        if (c.phase == 5 && c.interval == 0) {
            EXPECT_EQ(get16(kObj + kVolleys), c.volleys + 1u);
        }
    }
    // The wait's expiry sets the series up.
    in_phase(4);
    // The hit answer is still the destroying one from the last case, so a check of the phase here
    // would need HitTest put back to 0 first.
    command(1);
    put16(kObj + kSeriesWait, 0xFFFF);
    put16(kObj + kVolleys, 9);
    step();
    EXPECT_EQ(get16(kObj + kVolleys), 0u);
    EXPECT_EQ(get8(kObj + kCountdown), 4u);
    EXPECT_EQ(get8(kObj + 0x97), 4u);
    // The extra spawn's new wait: scaled(80, 50) + random % 20.
    in_phase(4);
    // A series wait of 5 does not run out in this step, so only the extra spawn acts. The result
    // is 80 + 1007 % 20 = 87.
    put16(kObj + kSeriesWait, 5);
    put16(kObj + kExtraWait, 0xFFFF);
    step();
    EXPECT_EQ(get16(kObj + kExtraWait), 87u);
}

TEST_F(ExtendingTest, the_break_up_reports_itself_sheds_fragments_and_ends_with_the_final_spawn) {
    // Phase 8 sets up the break-up and goes on into phase 9 in the same call, so the first
    // fragment is thrown and the timer counted down once before the step returns.
    in_phase(8);
    command(1);
    step();
    EXPECT_EQ(phase(), 9u);
    // The part overwrites the command of 1 with -1, which is how its destruction becomes visible
    // outside its own slot.
    EXPECT_EQ(get32(p_stg_l::kExtendingCommand), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kObj + kBreakTimer), 46u); // 40 + 7, counted once
    EXPECT_EQ(get8(kObj + kCountdown), 3u);    // 1 + 2
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kFollow, kRandom, kRemainder, kFragment, kRandom, kRemainder, kDraw}));
    EXPECT_EQ(get32(kFragmentSlot + kVelocityX), get32(0x060EFB40));

    log().clear();
    // With no slot for the fragment, the countdown is still renewed by a draw, so a full table
    // does not cause a new attempt on the next frame.
    Fragment::value() = 0;
    put_bytes(kObj + kCountdown, {0});
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kFragment, kRandom, kRemainder, kDraw}));

    log().clear();
    // The timer has run out: the final spawn is made and the slot freed, with no further fragment
    // or draw.
    put16(kObj + kBreakTimer, 0xFFFF);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kSpawnAt}));
    EXPECT_EQ(calls_to(kSpawnAt)[0],
              (Call{kSpawnAt, kObj + kRecord, 0x060ED564, 320, 64, calls_to(kSpawnAt)[0].stacked}));
}

// The parent is looked up before any phase work, so its loss skips the set-up, the volleys and
// even the final spawn of the break-up.
TEST_F(ExtendingTest, a_lost_parent_frees_the_slot_in_every_phase) {
    for (u32 p : {0u, 2u, 5u, 9u}) {
        SCOPED_TRACE(p);
        log().clear();
        Follow::value() = 0xFFFFFFFF;
        in_phase(p);
        step();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
    }
}

} // namespace
} // namespace stg_l_test

// The launcher part (waiting, attack launches, break-up) and the signalled
// part (two-step opening on command, guarded damage, explosion, draw order).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

enum : u32 {
    kOnParent = 0x06015A52,
    kCount = 0x06015928,
    kScriptStart = 0x0601617C,
    kScriptStep = 0x0601612A,
    kAimed = 0x060320C0,
    kFragment = 0x0602B58E,
    kDraw = 0x0600EC4C,
    kDrawChild = 0x0600EEE4,
    kReserve = 0x06017716,
    kRelease = 0x0601788A,
    kHitPoints = 0x0602AE7C,
    kHit = 0x06027A2E,
    kShielded = 0x06027C02,
    kAward = 0x0602A246,
    kDestruction = 0x06031F9E,
};
constexpr u32 kCommand = 0x060F14AE;
constexpr u32 kLaunched = 0x0607DEF8 + 260 * 192;
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;
constexpr u32 kRecords = 0x060BF44C + 20 * 96;

// Pairs each address with a recorder instantiated for it, so one loop in SetUp can install them
// all.
const std::map<u32, SH2Fn> kRecorders = {
    {kOnParent, recorder<kOnParent>},
    {kCount, recorder<kCount>},
    {kScriptStart, recorder<kScriptStart>},
    {kScriptStep, recorder<kScriptStep>},
    {kAimed, recorder<kAimed>},
    {kFragment, recorder<kFragment>},
    {kDraw, recorder<kDraw>},
    {kDrawChild, recorder<kDrawChild>},
    {kReserve, recorder<kReserve>},
    {kRelease, recorder<kRelease>},
    {kHitPoints, recorder<kHitPoints>},
    {kHit, recorder<kHit>},
    {kShielded, recorder<kShielded>},
    {kAward, recorder<kAward>},
    {kDestruction, recorder<kDestruction>},
};

class PartsTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (auto& [address, fn] : kRecorders)
            stand_in(address, fn);
        put32(kSlot + 8, kParentSlot);
        put_bytes(kSlot + 0x99, {0x70});
        // The member seed mirrors the generator's state. Tests advance it with next_random() in
        // step with the code, so an extra or missing draw shows up as a mismatch later on.
        put32(kRandomSeed, seed);
    }
    void phase(u32 p) { put_bytes(kSlot + 2, {u8(p)}); }
    u32 phase() const { return get8(kSlot + 2); }
    u32 seed = 0x31415926;
};

// Set-up runs on into the waiting phase within one call. With no command pending, no random number
// may be drawn, so the seed stays as it was.
TEST_F(PartsTest, launcher_waits_drawn_on_its_parent_while_no_command) {
    phase(0);
    put_bytes(kCommand, {0});
    run(p_stg_s::f_060E1C9E);
    EXPECT_EQ(get8(kSlot), 0x74u);
    EXPECT_EQ(get16(kSlot + 20), 75u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kDraw}));
    EXPECT_EQ(get32(kRandomSeed), seed);
}

// The command is a signed byte. A positive one attacks if the count is nonzero and breaks up if it
// is 0, and a negative one breaks up whatever the count, as 0xFF with 3 left shows. The command
// byte is cleared either way, so it acts once.
TEST_F(PartsTest, launcher_command_chooses_attack_or_break_up) {
    struct Case {
        u32 command, left;
        u32 next_phase, kind;
    } const cases[] = {
        {1, 2, 2, 0x74}, {0x7F, 1, 2, 0x74}, {1, 0, 3, 0xFF}, {0xFF, 3, 3, 0xFF}, {0x80, 0, 3, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.left);
        log().clear();
        put_bytes(kSlot, {0x74, 0, 1});
        put_bytes(kCommand, {u8(c.command)});
        returns(kCount, c.left);
        put32(kRandomSeed, seed);
        run(p_stg_s::f_060E1C9E);
        EXPECT_EQ(get8(kCommand), 0u);
        EXPECT_EQ(phase(), c.next_phase);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(calls_to(kCount)[0].r4, 0x71u);
        if (c.next_phase == 2) {
            EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EB4D0u);
        } else {
            // The number of bursts is 3 to 10, and the wait before the first one starts at 0.
            u32 s = seed;
            EXPECT_EQ(get16(kSlot + 124), (next_random(s) & 7) + 3);
            EXPECT_EQ(get16(kSlot + 122), 0u);
        }
        EXPECT_EQ(log().back().address, kDraw);
    }
}

// Nothing is launched while the script step returns 0. At -1 both lists go out, the launched
// object gets the parent and the byte at 0x99, and the launcher returns to waiting without being
// drawn in that frame.
TEST_F(PartsTest, launcher_attack_launches_two_lists_and_attaches_the_last_of_each) {
    put_bytes(kSlot, {0x74, 0, 2});
    returns(kScriptStep, 0);
    run(p_stg_s::f_060E1C9E);
    EXPECT_TRUE(calls_to(kAimed).empty());
    log().clear();
    returns(kScriptStep, u32(-1));
    returns(kAimed, kLaunched);
    run(p_stg_s::f_060E1C9E);
    const std::vector<Call> launches = calls_to(kAimed);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].r5, 0x060ED0D8u);
    EXPECT_EQ(launches[1].r5, 0x060ED0F8u);
    EXPECT_EQ(launches[1].r6, 256u);
    EXPECT_EQ(launches[1].r7, 64u);
    EXPECT_EQ(get32(kLaunched + 8), kParentSlot);
    EXPECT_EQ(get8(kLaunched + 0x99), 0x70u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 75u);
    EXPECT_TRUE(calls_to(kDraw).empty());
}

TEST_F(PartsTest, launcher_break_up_bursts_then_launches_the_last_list) {
    put_bytes(kSlot, {0xFF, 0, 3});
    put16(kSlot + 124, 3);
    put16(kSlot + 122, 0);
    returns(kFragment, kFragmentSlot);
    u32 fragments = 0, calls = 0;
    // The slot byte turns 0 when the break-up ends. The limit of 40 calls keeps a part that never
    // finishes from hanging the test.
    while (get8(kSlot) != 0 && calls < 40) {
        log().clear();
        // Filled with a nonzero value before every call, so the 0 found afterwards must have been
        // written by the code.
        put32(kFragmentSlot + 64, 5);
        run(p_stg_s::f_060E1C9E);
        calls++;
        if (!calls_to(kFragment).empty()) {
            fragments++;
            // One draw per burst sets the wait to 0 to 3 frames.
            EXPECT_EQ(get16(kSlot + 122), next_random(seed) & 3);
            EXPECT_EQ(get32(kFragmentSlot + 64), 0u);
            EXPECT_EQ(calls_to(kFragment)[0].r5, 0x060ECB64u);
        }
    }
    EXPECT_EQ(fragments, 3u);
    // The log is cleared on each round, so these checks see just the final call, the one that
    // launched the list and freed the slot.
    EXPECT_EQ(calls_to(kAimed)[0].r5, 0x060ECC84u);
    EXPECT_EQ(calls_to(kAimed)[0].r6, 320u);
    EXPECT_TRUE(calls_to(kDraw).empty());
}

// The script step by record: the part's own and the second record's results.
u32 g_part_step = 0, g_second_step = 0;
// Replaces the plain recorder, which has one result for every caller. The part's own record at
// kSlot + 16 and the other record must be able to end at different times, so the result is chosen
// by r4, and the call is logged here by hand.
void step_by_record(SH2Context& c) {
    log().push_back({kScriptStep, c.r[4], 0, 0, 0, 0});
    c.r[0] = c.r[4] == kSlot + 16 ? g_part_step : g_second_step;
    rts(c);
}

class SignalledTest : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        // Has to follow the base SetUp, which installs the plain recorder at this same address.
        stand_in(kScriptStep, step_by_record);
        // These are globals that outlive a fixture, so they are reset for each test.
        g_part_step = g_second_step = 0;
        returns(kReserve, kRecords);
        put32(kSlot + 0xBC, kRecords);
        put16(kSlot + 0x70, 5); // index 1
        // Every table entry gets its own value, with the table in the hundreds digit and the index
        // in the last. A script address of 0x060E8201 therefore proves the third table at index 1.
        for (u32 k = 0; k < 4; k++) {
            put32(0x060EED14 + 4 * k, 0x060E8000 + k);
            put32(0x060EED24 + 4 * k, 0x060E8100 + k);
            put32(0x060EED34 + 4 * k, 0x060E8200 + k);
            put32(0x060EED44 + 4 * k, 0x060E8300 + k);
        }
        put_words(0x060EBFD0, {0x10, 0x11, 0x12, 0x13});
        put_words(0x060EBFD8, {0x20, 0x21, 0x22, 0x23});
    }
    // Entry 1 of the two-byte pairs starting at 0x060F1480: the status comes first, then the
    // command.
    static constexpr u32 kEntry = 0x060F1482;
    void command(u32 c) { put_bytes(kEntry + 1, {u8(c)}); }
    u32 status() const { return get8(kEntry); }
};

// With command 1 already waiting, one call passes through set-up and into the opening phase. The
// third script start is the opening one, after the two made by set-up.
TEST_F(SignalledTest, set_up_and_opening_in_one_call_when_commanded) {
    phase(0);
    command(1);
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(get8(kSlot), 0x75u);
    EXPECT_EQ(get16(kSlot + 20), 0x21u);
    EXPECT_EQ(get16(kRecords + 4), 0x11u);
    EXPECT_EQ(get16(kRecords + 96 + 4), 0u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 2u);
    const std::vector<Call> scripts = calls_to(kScriptStart);
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_EQ(scripts[0].r4, kRecords + 96);
    EXPECT_EQ(scripts[0].r5, 0x060E8101u);
    EXPECT_EQ(scripts[1].r4, kSlot + 16);
    EXPECT_EQ(scripts[1].r5, 0x060E8001u);
    EXPECT_EQ(scripts[2].r5, 0x060E8201u);
    // The single draw of set-up gives a value from 4 to 35.
    EXPECT_EQ(get8(kSlot + 18), (next_random(seed) & 31) + 4);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(calls_to(kShielded).size(), 1u);
    // Draw order: first record, the part, second record.
    const std::vector<u32> a = addresses();
    EXPECT_EQ(std::vector<u32>(a.end() - 3, a.end()), (std::vector<u32>{kDrawChild, kDraw, kDrawChild}));
    EXPECT_EQ(log().back().r5, kRecords + 96);
}

TEST_F(SignalledTest, steps_report_and_damage_is_guarded) {
    // First step: the part's flags lift the second record; its end reports 1.
    put_bytes(kSlot, {0x75, 0, 2});
    // Negative but not -1, so the phase doesn't end. The low word, 3, is what has to arrive in the
    // second record at offset 64.
    g_part_step = 0x80000003;
    g_second_step = 0;
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(phase(), 2u);
    g_part_step = 0;
    // The end of the second record's script, not the part's, completes the opening and writes
    // status 1.
    g_second_step = u32(-1);
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(get16(kRecords + 96 + 64), 0x0003u);
    EXPECT_EQ(status(), 1u);
    EXPECT_EQ(phase(), 3u);
    // Command 3 before the part is open does nothing; command 2 opens it.
    command(3);
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(phase(), 3u);
    command(2);
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(phase(), 4u);
    // Removes the command so that the rows below run in phase 4 with nothing pending.
    command(0);

    // The part takes damage just when the parent's phase is at least 7 and the level is at least
    // 1. Otherwise the shielded routine is called in place of the hit routine. The phase is
    // compared as unsigned, so 200 counts as late and not as negative.
    struct Case {
        u32 parent_phase, level;
        bool tested;
    } const cases[] = {{6, 1, false}, {7, 0, false}, {7, 1, true}, {200, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parent_phase << " " << c.level);
        log().clear();
        put_bytes(kParentSlot + 2, {u8(c.parent_phase)});
        put32(0x060F14B0, c.level);
        g_second_step = 0;
        run(p_stg_s::f_060E18EA);
        EXPECT_EQ(calls_to(kHit).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(calls_to(kShielded).size(), c.tested ? 0u : 1u);
        // Phase 4 order: second record, first record, the part.
        const std::vector<u32> a = addresses();
        EXPECT_EQ(std::vector<u32>(a.end() - 3, a.end()), (std::vector<u32>{kDrawChild, kDrawChild, kDraw}));
    }
    // The last row left parent phase 200 and level 3, so this call does reach the hit routine. Its
    // -1 means destroyed: the award is given, the byte at 0x90 is cleared and the word at 102
    // replaces the one at 24.
    returns(kHit, u32(-1));
    put16(kSlot + 24, 0x1234);
    put16(kSlot + 102, 0x4200);
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(calls_to(kAward).back().r5, 40000u);
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
}

// In phase 4, command 3 starts the explosion directly, with no hit test and no award.
TEST_F(SignalledTest, explosion_bursts_then_destruction_list_and_status) {
    put_bytes(kSlot, {0x75, 0, 4});
    command(3);
    run(p_stg_s::f_060E18EA);
    EXPECT_TRUE(calls_to(kHit).empty());
    EXPECT_TRUE(calls_to(kAward).empty());
    // The first draw sets 6 to 9 bursts. It must be taken here, before the loop, to keep the
    // mirrored seed in step.
    const u32 bursts = (next_random(seed) & 3) + 6;
    returns(kFragment, kFragmentSlot);
    u32 fragments = 0, calls = 0;
    while (get8(kSlot) != 0 && calls < 100) {
        log().clear();
        run(p_stg_s::f_060E18EA);
        calls++;
        if (!calls_to(kFragment).empty()) {
            fragments++;
            // The mask 5 keeps bits 0 and 2, so the wait is 0, 1, 4 or 5 frames.
            EXPECT_EQ(get16(kSlot + 0x7A), next_random(seed) & 5);
        }
    }
    EXPECT_EQ(fragments, bursts);
    // Top bit set, which is how the hover point code recognises a destroyed part in this same
    // table.
    EXPECT_EQ(status(), 0xFFu);
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(calls_to(kDestruction)[0].r5, 0x0606FB40u);
    EXPECT_TRUE(calls_to(kRelease).empty());
    EXPECT_TRUE(calls_to(kDraw).empty());
}

// A lost parent is handled before the phase is looked at, so phases 0 and 4 end alike: slot freed,
// records released, status left at 0x33.
TEST_F(SignalledTest, parent_gone_or_no_records_frees_and_releases) {
    for (u32 p : {0u, 4u}) {
        log().clear();
        put_bytes(kSlot, {0x75, 0, u8(p)});
        put_bytes(kEntry, {0x33});
        returns(kOnParent, u32(-1));
        run(p_stg_s::f_060E18EA);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kRelease}));
        EXPECT_EQ(status(), 0x33u);
    }
    log().clear();
    // The parent has to be back, or the call would end before it asks for records. A reservation
    // of 0 then frees the slot and still goes through the release routine.
    returns(kOnParent, 0);
    returns(kReserve, 0);
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_s::f_060E18EA);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kReserve, kRelease}));
}

} // namespace
} // namespace stg_s_test

// The carrier: its set-up and placement, the wait until it is in view, the
// animation rate from its vertical speed, the launch cycle on its second
// sprite, the leave request and its removal, and its destruction.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// The fixed u32 type lets these addresses serve as template arguments for recorder, as keys in the
// call log and as elements of the expected u32 lists without a cast.
enum : u32 {
    kReserve = 0x06017716,
    kLink = 0x06015654,
    kPlace = 0x060156F8,
    kClear = 0x0604432E,
    kCopyDrawing = 0x060448FC,
    kRecordToObject = 0x06044B90,
    kProjectOwn = 0x0600C1F4,
    kScript = 0x06034380,
    kAnimStart = 0x0601617C,
    kEntryMove = 0x06045D66,
    kParts = 0x0603242C,
    kAnimStep = 0x0601612A,
    kLaunch = 0x0604E3BE,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kWreck = 0x06032014,
    kRelease = 0x0601788A,
    kActivate = 0x06007EC8,
    kCourse = 0x060E7084,
    kClamp = 0x0602AE22,
    kAnimate = 0x06031A92,
    kQueue = 0x0600E89C,
    kDivide = 0x0605B2E0,
    kDepthBit = 0x06044768,
    kRecede = 0x06045120,
    kView = 0x0604ED24,
};
constexpr u32 kRecord0 = 0x060A0000;
constexpr u32 kEntry = 0x060A1000;
// Bottom of the 140 bytes of locals the routine keeps on its stack, 168 bytes below kStack. Four
// tables are copied there: 8 bytes at +4, 24 at +12, 32 at +36 and 72 at +68, which ends exactly
// at 140. Pointer arguments into this area show which table a call was given, so a change of the
// frame layout moves many expectations at once.
constexpr u32 kFrameBase = kStack - 28 - 140;
constexpr u32 kChild = kSlot + 192;

// Advances the launch index as the spawner does, back to 0 after two.
void launch(SH2Context& c) {
    // The fifth argument is passed on the stack, so it is read from where r15 points on entry.
    log().push_back({kLaunch, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // The index lives in memory behind r7. A first launch turns 0 into 1 and a second turns 1 back
    // into 0, and the carrier sees that change when the call returns.
    const u32 next = (get16(c.r[7]) + 1) % 2;
    put16(c.r[7], next);
    c.r[0] = kChild;
    rts(c);
}

class CarrierTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        // A recorder is a plain function that cannot carry its own address at run time, so each
        // entry names the address twice: once as the place to hook and once as the template
        // argument that ends up in the log.
        for (auto [address, fn] :
             std::initializer_list<std::pair<u32, SH2Fn>>{{kReserve, recorder<kReserve>},
                                                          {kLink, recorder<kLink>},
                                                          {kPlace, recorder<kPlace>},
                                                          {kClear, recorder<kClear>},
                                                          {kCopyDrawing, recorder<kCopyDrawing>},
                                                          {kRecordToObject, recorder<kRecordToObject>},
                                                          {kProjectOwn, recorder<kProjectOwn>},
                                                          {kScript, recorder<kScript>},
                                                          {kAnimStart, recorder<kAnimStart>},
                                                          {kEntryMove, recorder<kEntryMove>},
                                                          {kParts, recorder<kParts>},
                                                          {kAnimStep, recorder<kAnimStep>},
                                                          {kHit, recorder<kHit>},
                                                          {kAward, recorder<kAward>},
                                                          {kWreck, recorder<kWreck>},
                                                          {kRelease, recorder<kRelease>},
                                                          {kActivate, recorder<kActivate>},
                                                          {kCourse, recorder<kCourse>},
                                                          {kClamp, recorder<kClamp>},
                                                          {kAnimate, recorder<kAnimate>},
                                                          {kQueue, recorder<kQueue>},
                                                          {kDivide, recorder<kDivide>},
                                                          {kDepthBit, recorder<kDepthBit>},
                                                          {kRecede, recorder<kRecede>},
                                                          {kView, recorder<kView>}})
            stand_in(address, fn);
        // A plain recorder would leave the launch index unchanged, so this routine gets a function
        // of its own.
        stand_in(kLaunch, launch);
        // A non-zero result lets set-up get past the reservation. The failure test overrides it
        // with 0.
        returns(kReserve, 1);
        put32(kSlot + 0xBC, kRecord0);
        put32(kSlot + 0xA0, kEntry);
        // A known seed lets a test replay the generator and predict the value the routine drew.
        put32(kRandomSeed, 9);
    }
    // Byte 0 holds the object's kind and reads 0 once the slot is freed. Byte 2 is the phase that
    // selects the work of the frame.
    void phase(u8 p) { put_bytes(kSlot, {0xD9, 0, p}); }
};

// With bit 12 set in the course word (0x1001) the placement routine is called and the depth stays
// at 5. With it clear (0x0002) that call is absent and the entry's depth is added instead: 5 + 7 =
// 12.
TEST_F(CarrierTest, set_up_places_by_bit_12_and_prepares_both_sprites) {
    struct Case {
        u16 course;
        bool placed;
        u32 z_after;
    } const cases[] = {{0x1001, true, fx(5)}, {0x0002, false, fx(12)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.course);
        log().clear();
        phase(0);
        put16(kSlot + 0x70, k.course);
        put16(kSlot + 0x5E, 0x4321);
        put32(kSlot + 0x3C, fx(5));
        put32(kEntry + 32, fx(7));
        // These three halfwords start at 3 so that the zeros expected later prove that set-up
        // wrote them.
        put16(kRecord0 + 4, 3);
        put16(kRecord0 + 74, 3);
        put16(kRecord0 + 76, 3);
        put32(0x06090120, 0x50);
        // The planted 21 and 400 must come back at slot +0x97 and +0x92. The 21 is the value the
        // launch delay at +0x96 is reloaded from when an animation ends.
        put_bytes(0x060EE3AC + 2, {21});
        put16(0x060F00E0 + 10, 400);
        put32(0x060D3DBC, 0);
        put32(kRandomSeed, 9);
        run(p_stg_s::f_060E6B10);
        // Replaying the generator from the same seed gives the draw set-up made. Its low five bits
        // become the first launch delay, so that delay lies between 0 and 31.
        u32 seed = 9;
        const u32 r = next_random(seed);
        std::vector<u32> expected{kReserve, kLink};
        if (k.placed) expected.push_back(kPlace);
        for (u32 a : {kClear, kCopyDrawing, kRecordToObject, kProjectOwn, kScript, kAnimStart})
            expected.push_back(a);
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(get32(kSlot + 0x3C), k.z_after);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(calls_to(kCopyDrawing)[0].r6, 0x060F10BCu);
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x06042654u);
        EXPECT_EQ(calls_to(kAnimStart)[0].r4, kRecord0);
        EXPECT_EQ(calls_to(kAnimStart)[0].r5, 0x060EDCECu);
        EXPECT_EQ(get16(kRecord0 + 4), 0u);
        EXPECT_EQ(get16(kRecord0 + 74), 0u);
        EXPECT_EQ(get16(kRecord0 + 76), 0u);
        EXPECT_EQ(get8(kSlot), 0xD9u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x14), 9u);
        EXPECT_EQ(get16(kSlot + 0x18), 0x3780u);
        EXPECT_EQ(get16(kSlot + 0x8E), 27u);
        EXPECT_EQ(get8(kSlot + 0x91), 0u);
        EXPECT_EQ(get16(kSlot + 0x72), 1u);
        // Only the low four bits of the course word reach the flags, 1 and 2 in these cases, so a
        // new carrier starts with no start, running or leave bit set.
        EXPECT_EQ(get16(kSlot + 0x74), k.course & 15u);
        EXPECT_EQ(get16(kSlot + 0x82), 0x4321u);
        EXPECT_EQ(get8(kSlot + 0x96), r & 31);
        EXPECT_EQ(get8(kSlot + 0x97), 21u);
        EXPECT_EQ(get16(kSlot + 0x92), 400u);
        EXPECT_EQ(get32(0x060D3DBC), 1u);
    }
}

// A reservation of 0 stops set-up before the link call, and a link result of -1 stops it right
// after. Either way byte 0 is cleared and the phase stays 0.
TEST_F(CarrierTest, set_up_failures_free_the_slot) {
    struct Case {
        u32 reserved, linked;
        std::vector<u32> calls;
    } const cases[] = {{0, 0, {kReserve}}, {1, u32(-1), {kReserve, kLink}}};
    for (const Case& k : cases) {
        log().clear();
        phase(0);
        returns(kReserve, k.reserved);
        returns(kLink, k.linked);
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(addresses(), k.calls);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
    }
}

// The bound is strict: at -70 the carrier keeps waiting, at -69 it appears. Without bit 12 in the
// course word there is no wait, so even -200 passes.
TEST_F(CarrierTest, appears_once_its_screen_y_passes_minus_70) {
    struct Case {
        u16 course;
        i16 screen_y;
        u8 phase;
    } const cases[] = {{0x1000, -70, 1}, {0x1000, -69, 2}, {0x0000, -200, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen_y);
        log().clear();
        phase(1);
        put16(kSlot + 0x70, k.course);
        put16(kSlot + 0x1E, u16(k.screen_y));
        put_bytes(kSlot + 0x90, {0, 0});
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        // Appearing and the first frame of phase 2 happen in one run, which is why the parts call
        // and both sprite queue calls are expected at once.
        const bool in_view = k.phase == 2;
        EXPECT_EQ(calls_to(kParts).size(), in_view ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 0x91), in_view ? 2u : 0u);
        EXPECT_EQ(get8(kSlot + 0x90), in_view ? 0x20u : 0u);
        EXPECT_EQ(calls_to(kQueue).size(), in_view ? 2u : 0u);
        if (in_view) {
            // The last field is taken from the logged call itself, so it is left unchecked. The
            // pointer at +36 is the stack copy of the 32-byte table from 0x060EE374.
            EXPECT_EQ(calls_to(kParts)[0],
                      (Call{kParts, kSlot, kFrameBase + 36, 208, 48, calls_to(kParts)[0].extra}));
        }
    }
}

// The rate is 64 plus the speed divided by 256, rounded toward zero. One unit, 0x10000, gives 64 +
// 256 = 320, and -3 units give 64 - 768 = -704, or 0xFFFFFD40. The -255 case separates a division
// from an arithmetic shift: the division yields 0 and a rate of 64, while a shift would yield -1
// and 63.
TEST_F(CarrierTest, animation_rate_follows_the_vertical_speed) {
    struct Case {
        u32 vy;
        u32 rate;
    } const cases[] = {{0, 64}, {0xFFFFC000, 0}, {u32(-255), 64}, {fx(1), 320}, {fx(-3), 0xFFFFFD40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vy);
        log().clear();
        phase(3);
        put32(kSlot + 0x44, k.vy);
        returns(kClamp, 0x1234);
        returns(kAnimate, 5);
        // The high half differs from the low one to show that just the low 16 bits of the quotient
        // are stored, in the slot for the first sprite and in the record for the second.
        returns(kDivide, 0xABCD9876);
        put32(0x060900E8, fx(100));
        // The divisor is the difference of the two depths, 100 - 40 = 60, and both divisions must
        // use it.
        put32(kSlot + 0x3C, fx(40));
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(calls_to(kClamp)[0].r4, k.rate);
        EXPECT_EQ(calls_to(kClamp)[0].r5, 512u);
        EXPECT_EQ(calls_to(kAnimate)[0].r4, kSlot + 0x7E);
        EXPECT_EQ(calls_to(kAnimate)[0].r5, 0x1234u);
        EXPECT_EQ(calls_to(kAnimate)[0].r6, 8u);
        EXPECT_EQ(get16(kSlot + 0x14), 6u);
        EXPECT_EQ(get16(kSlot + 0x60), 0x9876u);
        EXPECT_EQ(get16(kRecord0 + 80), 0x9876u);
        for (const Call& d : calls_to(kDivide)) {
            EXPECT_EQ(d.r4, 0x0001C000u);
            EXPECT_EQ(d.r5, fx(60));
        }
        EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kCourse, kClamp, kAnimate, kRecordToObject, kQueue,
                                                 kDivide, kQueue, kDivide, kDepthBit}));
    }
}

// The start bit 0x0800 begins the animation in the first frame and turns on the running bit
// 0x2000. Both launches come from one cycle, after which bit 0 of +0x72 is clear and no third
// child follows in the 30 frames.
TEST_F(CarrierTest, launch_cycle_sends_two_children_nine_frames_apart) {
    phase(2);
    put16(kSlot + 0x74, 0x0800);
    put16(kRecord0 + 4, 15);
    put16(kSlot + 0x72, 1);
    std::vector<int> frames;
    for (int i = 0; i < 30; i++) {
        // The log is not cleared between frames here, so a launch shows up as a growth of the
        // count.
        const size_t before = calls_to(kLaunch).size();
        run(p_stg_s::f_060E6B10);
        if (calls_to(kLaunch).size() > before) frames.push_back(i);
    }
    ASSERT_EQ(frames, (std::vector<int>{0, 9}));
    EXPECT_EQ(get16(kSlot + 0x72) & 1, 0u);
    const auto launches = calls_to(kLaunch);
    EXPECT_EQ(launches[0], (Call{kLaunch, kRecord0, kFrameBase + 68, 0, kRecord0 + 74, 256}));
    // Launch parameters lie 12 bytes apart in the stack table at +68, so index 0 passes +68 and
    // index 1 passes +80.
    EXPECT_EQ(launches[1].r5, kFrameBase + 80);
    EXPECT_EQ(get32(kChild + 8), kSlot);
    EXPECT_EQ(get32(kChild + 0xA0), 0x060F1458u);
    EXPECT_EQ(get16(kSlot + 0x74) & 0x2000, 0x2000u);
}

// Bit 0x0800 asks for a start at once, 0x1000 for one after the delay, 0x2000 marks a running
// animation and 0x8000 is the leave request. A leave request blocks a new start but lets a running
// animation go on. The end clears the start and running bits and keeps the low ones: 0x2801
// becomes 0x0001.
TEST_F(CarrierTest, launch_start_conditions_and_the_end_of_the_animation) {
    struct Case {
        const char* name;
        u16 flags;
        u8 timer;
        u32 step;
        u16 flags_after;
        u8 timer_after;
        bool stepped;
    } const cases[] = {
        {"idle", 0x0000, 3, 0, 0x0000, 3, false},
        {"delayed, counting", 0x1000, 3, 0, 0x1000, 2, false},
        {"delayed, run down", 0x1000, 0, 0, 0x3000, 0, true},
        {"leave keeps it from starting", 0x8800, 0, 0, 0x8800, 0, false},
        {"running under a leave request", 0xA800, 0, 0, 0xA800, 0, true},
        {"ended", 0x2801, 0, 0x80000000, 0x0001, 17, true},
        {"ended by a flags byte with bit 7", 0x3000, 0, 0xFFFFFF80, 0x0000, 17, true},
        {"running without a start bit waits", 0x2000, 0, 0, 0x2000, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        phase(2);
        put16(kSlot + 0x74, k.flags);
        put16(kSlot + 0x72, 0);
        put_bytes(kSlot + 0x96, {k.timer, 17});
        put16(kRecord0 + 4, 7);
        returns(kAnimStep, k.step);
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(calls_to(kAnimStep).size(), k.stepped ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 0x74), k.flags_after);
        EXPECT_EQ(get8(kSlot + 0x96), k.timer_after);
        // The sign of the step result marks the end, so 0x80000000 and a sign-extended byte such
        // as 0xFFFFFF80 count alike. The end rewinds the record's index, reloads the delay with 17
        // and sets +0x72 to 1 for the next cycle.
        const bool ended = i32(k.step) < 0;
        EXPECT_EQ(get16(kRecord0 + 4), ended ? 0u : 7u);
        EXPECT_EQ(get16(kSlot + 0x72), ended ? 1u : 0u);
        EXPECT_TRUE(calls_to(kLaunch).empty());
    }
}

// With no animation running the request takes effect at once. While one runs, the carrier stays in
// phase 2 until the step result turns negative, and then changes phase in that same frame.
TEST_F(CarrierTest, leave_request_switches_to_phase_4_once_the_animation_is_over) {
    struct Case {
        u16 flags;
        u32 step;
        u8 phase;
    } const cases[] = {{0x8000, 0, 4}, {0xA800, 0, 2}, {0xA800, u32(-1), 4}};
    for (const Case& k : cases) {
        log().clear();
        phase(2);
        put16(kSlot + 0x74, k.flags);
        put16(kSlot + 0x18, 0x1111);
        put16(kSlot + 0x66, 0x1111);
        returns(kAnimStep, k.step);
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        EXPECT_EQ(get16(kSlot + 0x18), k.phase == 4 ? 0x3780u : 0x1111u);
        EXPECT_EQ(get16(kSlot + 0x66), k.phase == 4 ? 0x3780u : 0x1111u);
    }
}

// The fade ratio is tested first, so a ratio of 0 removes the carrier before it recedes or is
// tested for view. The view test also needs the leave bit 0x8000. A removed carrier releases its
// record and is not hit-tested in that frame.
TEST_F(CarrierTest, leaving_recedes_and_ends_faded_or_out_of_view) {
    struct Case {
        const char* name;
        u16 course, ratio, flags;
        u32 view;
        bool recede, removed, view_tested;
    } const cases[] = {
        {"faded out", 0, 0, 0x8000, 0, false, true, false},
        {"kind 1 recedes, in view", 1, 5, 0x8000, 0, true, false, true},
        {"kind 2 keeps its depth, out of view", 2, 5, 0x8000, u32(-1), false, true, true},
        {"no leave bit: no view test", 0, 5, 0x0000, u32(-1), true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        put_bytes(kSlot, {0xD9, 0, 4});
        put16(kSlot + 0x70, k.course);
        put16(kSlot + 0x7A, k.ratio);
        put16(kSlot + 0x74, k.flags);
        returns(kView, k.view);
        run(p_stg_s::f_060E6B10);
        EXPECT_EQ(calls_to(kRecede).size(), k.recede ? 1u : 0u);
        if (k.recede) {
            // In 16.16 fixed point these two arguments are -310 and 2. The last two fields are
            // copied from the log and so are not checked.
            EXPECT_EQ(calls_to(kRecede)[0], (Call{kRecede, kSlot + 0x3C, 0xFECA0000, 0x00020000,
                                                  calls_to(kRecede)[0].r7, calls_to(kRecede)[0].extra}));
        }
        EXPECT_EQ(calls_to(kView).size(), k.view_tested ? 1u : 0u);
        EXPECT_EQ(get8(kSlot), k.removed ? 0u : 0xD9u);
        EXPECT_EQ(calls_to(kRelease).size(), k.removed ? 1u : 0u);
        EXPECT_EQ(calls_to(kHit).size(), k.removed ? 0u : 1u);
    }
}

TEST_F(CarrierTest, shot_down_leaves_its_wreck_and_becomes_the_explosion) {
    for (u8 p : {2, 3, 4}) {
        SCOPED_TRACE(int(p));
        log().clear();
        put_bytes(kSlot, {0xD9, 0, p});
        // A ratio other than 0 keeps phase 4 from removing the carrier as faded before the hit
        // test is reached.
        put16(kSlot + 0x7A, 5);
        put32(0x060D3DC0, 0);
        returns(kHit, u32(-1));
        run(p_stg_s::f_060E6B10);
        const std::vector<u32> tail{kHit, kAward, kWreck, kRelease, kActivate};
        std::vector<u32> got = addresses();
        if (p == 4) got.erase(got.begin()); // the recession comes first
        EXPECT_EQ(got, tail);
        EXPECT_EQ(calls_to(kAward)[0].r5, 30000u);
        // The pointer at +12 is the stack copy of the 24-byte table from 0x060EE394.
        EXPECT_EQ(calls_to(kWreck)[0],
                  (Call{kWreck, kSlot + 16, kFrameBase + 12, 320, 64, calls_to(kWreck)[0].extra}));
        EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0604DA10u);
        EXPECT_EQ(calls_to(kActivate)[0].r5, kSlot);
        EXPECT_EQ(get32(0x060D3DC0), 1u);
    }
}

// The tables are copied before the phase is looked at, so even a phase with no work of its own
// fills the frame. Most checks read the last word of a table, which catches a copy that stops
// short.
TEST_F(CarrierTest, phases_past_four_only_copy_the_tables) {
    put32(0x060EE32C + 68, 0x01020304);
    put32(0x060EE374, 0x05060708);
    put32(0x060EE394 + 20, 0x090A0B0C);
    put32(0x060EE3AC + 4, 0x0D0E0F10);
    put_bytes(kSlot, {0xD9, 0, 5});
    run(p_stg_s::f_060E6B10);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrameBase + 68 + 68), 0x01020304u);
    EXPECT_EQ(get32(kFrameBase + 36), 0x05060708u);
    EXPECT_EQ(get32(kFrameBase + 12 + 20), 0x090A0B0Cu);
    EXPECT_EQ(get32(kFrameBase + 4 + 4), 0x0D0E0F10u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
}

} // namespace
} // namespace stg_s_test

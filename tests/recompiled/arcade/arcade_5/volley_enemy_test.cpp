// The volley enemy: set-up and its failures, the arrival's wait, the attack
// cycle and its volleys, the common frame's animation rate, destruction and
// the retreat.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// The slot number only has to differ from 300, which the attack test uses for the volley that the
// handler creates.
constexpr u32 kSlot = slot_at(120);
constexpr u32 kAttack = 0x060C3000, kProgress = 0x0608DBA4;
constexpr u32 kCopy = 0x060533DC, kReserve = 0x0601562A, kLink = 0x060136A4, kPlace = 0x06013748;
constexpr u32 kClear = 0x060407FA, kCopyDraw = 0x06040DC8, kPlaceRecord = 0x0604105C, kProject = 0x0600BEF8;
constexpr u32 kMoveStart = 0x06030BDC, kScriptStart = 0x060141CC, kShift = 0x06042232, kParts = 0x0602EF48;
constexpr u32 kStep = 0x0601417A, kVolley = 0x0604A5C0, kHit = 0x06024826, kScore = 0x06026F26;
constexpr u32 kDeathShots = 0x0602EB30, kRelease = 0x06015792, kHandOver = 0x06005F68, kDepthStep = 0x060E6FA4;
constexpr u32 kLimit = 0x06027B02, kAnim = 0x0602E5AE, kQueue = 0x0600E508, kDivide = 0x06057B38;
constexpr u32 kDepthFlag = 0x06040C34, kPull = 0x060415EC, kInView = 0x0604AF08;

// Limits the signed low half of r4 to the range from -r5 to r5, replacing the recorder's answer in
// r0.
void limit_stand_in(SH2Context& ctx) {
    recorder<kLimit>(ctx);
    const i32 v = i32(i16(ctx.r[4])), m = i32(ctx.r[5]);
    ctx.r[0] = u32(v > m ? m : v < -m ? -m : v);
}
// Really copies the bytes, because the handler reads its tables back from the stack. This routine
// takes its length in r0, the target in r1 and the source in r2, so the record holds those three
// in its r4, r5 and r6 fields. It does not go through the recorder and must return by itself.
void copy_stand_in(SH2Context& ctx) {
    for (u32 i = 0; i < ctx.r[0]; i++)
        put8(ctx.r[1] + i, get8(ctx.r[2] + i));
    g_calls.push_back({kCopy, ctx.r[0], ctx.r[1], ctx.r[2], 0, ctx.pr});
    rts(ctx);
}

class VolleyEnemy : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kLink, kPlace, kClear, kCopyDraw, kPlaceRecord, kProject, kMoveStart, kScriptStart, kShift,
               kParts, kStep, kVolley, kHit, kScore, kDeathShots, kRelease, kHandOver, kDepthStep, kAnim, kQueue,
               kDivide, kDepthFlag, kPull, kInView>();
        stand_in(kLimit, limit_stand_in);
        stand_in(kCopy, copy_stand_in);
        g_answers[kReserve] = kAttack;
        put8(kSlot, 1);
        // Stores the link to the attack record that set-up would make, so that tests can begin in
        // a later phase.
        put32(kSlot + 0xBC, kAttack);
    }
    void frame() { handler(p_arcade_5::f_060E6A34, kSlot); }
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    // Start of the handler's locals, 28 + 140 = 168 bytes below kStack. The copied table of 72
    // bytes at offset 68 ends exactly at 140, the top of the area.
    static constexpr u32 kFrame = kStack - 28 - 140;
};

TEST_F(VolleyEnemy, set_up_fills_the_slot_and_its_attack_record) {
    // Only the last digit, 2, may reach the flag word; the other digits are filled so that a
    // missing mask would show.
    put16(kSlot + 112, 0xF3F2);
    put16(kSlot + 94, 0x4455);
    put32(kProgress, 0xFF);
    // Byte entry 7 of this table must arrive in slot field 0x97, and word entry 15 of the next one
    // in field 0x92.
    put8(0x060EE2B4 + 7, 21);
    put16(0x060EFFA0 + 30, 33);
    put8(0x060EE234, 0x99);
    // The low five bits of this number, 0x15, become the first attack delay.
    g_randoms = {0xFFFFFFF5};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCopy, kReserve, kLink, kPlace, kClear, kCopyDraw, kPlaceRecord, kRandom,
                                         kProject, kMoveStart, kScriptStart}));
    EXPECT_EQ(first(kCopy)->r4, 72u);
    EXPECT_EQ(first(kCopy)->r5, kFrame + 68);
    // The first table byte is found on the stack, which shows that the source address was right as
    // well as the target and length.
    EXPECT_EQ(get8(kFrame + 68), 0x99u);
    EXPECT_EQ(first(kLink)->r5, 4u);
    EXPECT_EQ(first(kMoveStart)->r5, 0x0603EB20u);
    EXPECT_EQ(first(kScriptStart)->r4, kAttack);
    EXPECT_EQ(first(kScriptStart)->r5, 0x060EDBF4u);
    EXPECT_EQ(get8(kSlot), 0xD9u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 116), 2u) << "the variant code alone";
    EXPECT_EQ(get16(kSlot + 130), 0x4455u);
    EXPECT_EQ(get8(kSlot + 0x96), 0x15u);
    EXPECT_EQ(get8(kSlot + 0x97), 21u);
    EXPECT_EQ(get16(kSlot + 0x92), 33u);
    EXPECT_EQ(get16(kSlot + 0x8E), 27u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u) << "not hittable yet";
    EXPECT_EQ(get32(0x060CC264), 1u);

    // Set-up can fail in two ways: no record to reserve (0), or a failed link (-1). Either one
    // frees the slot before a random number is drawn, and neither calls the release routine.
    for (bool link_fails : {false, true}) {
        SCOPED_TRACE(link_fails);
        SetUp();
        if (link_fails) g_answers[kLink] = 0xFFFFFFFF;
        else g_answers[kReserve] = 0;
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kRandom), 0u);
        EXPECT_EQ(count(kRelease), 0u);
        TearDown();
    }
}

TEST_F(VolleyEnemy, arrival_waits_above_minus_70_then_spawns_its_parts_and_attacks) {
    // With parameter bit 0x1000 the enemy waits until its screen height is above -70, so -70 waits
    // and -69 goes on. Without the bit the height is not even projected, and -200 makes no
    // difference.
    struct Case {
        u32 param, screen_y;
        bool waits;
        std::vector<u32> calls;
    } cases[] = {
        {0x1000, u32(-70), true, {kCopy, kShift, kProject}},
        {0x1000, u32(-69), false, {kCopy, kShift, kProject, kParts, kHit}},
        {0x0000, u32(-200), false, {kCopy, kParts, kHit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen_y);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 112, c.param);
        put16(kSlot + 30, c.screen_y);
        g_answers[kHit] = 0xFFFFFFFF; // ends the frame early
        frame();
        std::vector<u32> v = order();
        // A waiting frame is compared whole, which proves that it ends before the hit test.
        // Otherwise the destruction calls after the hit are cut off first.
        if (!c.waits) v.resize(c.calls.size());
        EXPECT_EQ(v, c.calls);
        // The enemy becomes hittable only once the wait is over, in the same frame that its parts
        // appear.
        EXPECT_EQ(get8(kSlot + 0x91), c.waits ? 0u : 2u);
        EXPECT_EQ(get8(kSlot + 0x90), c.waits ? 0u : 0x20u);
        if (!c.waits) {
            EXPECT_EQ(first(kParts)->r5, kFrame + 36);
            EXPECT_EQ(first(kParts)->r6, 208u);
            EXPECT_EQ(first(kParts)->r7, 48u);
        }
        TearDown();
    }
}

TEST_F(VolleyEnemy, the_attack_cycle_by_its_request_bits) {
    // Bit 0x1000 asks for an attack once the delay has run out, 0x0800 asks for one at once,
    // 0x2000 marks one in progress, and 0x8000 blocks a new start. When the script wraps, the
    // request and progress bits are cleared, the delay is reloaded and the enemy is armed again.
    // Pattern 15 is the firing frame, where the wait counts down to 0 before a volley leaves.
    struct Case {
        const char* what;
        u32 flags, delay, step, pattern, armed, wait, index_after;
        u32 flags_after, delay_after, armed_after, wait_after;
        bool stepped, fired;
    } cases[] = {
        {"idle", 0, 3, 0, 15, 1, 0, 0, 0, 3, 1, 0, false, false},
        {"later, counting", 0x1000, 3, 0, 15, 1, 0, 0, 0x1000, 2, 1, 0, false, false},
        {"later, due", 0x1000, 0, 0, 3, 1, 0, 0, 0x3000, 0, 1, 0, true, false},
        {"now ignores the delay", 0x0800, 3, 0, 3, 1, 0, 0, 0x2800, 3, 1, 0, true, false},
        {"leaving starts nothing", 0x8800, 3, 0, 15, 1, 0, 0, 0x8800, 3, 1, 0, false, false},
        {"wrap ends the cycle", 0xA801, 3, 0xFFFFFFFF, 15, 0, 0, 0, 0x8001, 9, 1, 0, true, false},
        {"firing frame waits", 0x2800, 3, 0, 15, 1, 2, 0, 0x2800, 3, 1, 1, true, false},
        {"firing frame fires", 0x2800, 3, 0, 15, 1, 0, 1, 0x2800, 3, 1, 8, true, true},
        {"last entry disarms", 0x2800, 3, 0, 15, 1, 0, 0, 0x2800, 3, 0, 0, true, true},
        {"disarmed", 0x2800, 3, 0, 15, 0, 0, 0, 0x2800, 3, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put8(kSlot + 2, 2);
        put16(kSlot + 116, c.flags);
        put8(kSlot + 0x96, c.delay);
        // The reload value for the delay; it shows up as 9 only in the row where the cycle ends.
        put8(kSlot + 0x97, 9);
        put16(kSlot + 114, c.armed);
        put16(kAttack + 4, c.pattern);
        put16(kAttack + 76, c.wait);
        // The high byte is set on purpose: only the low byte, 2, selects the table entry, 12 bytes
        // per entry.
        put16(kAttack + 74, 0x0102);
        g_answers[kStep] = c.step;
        g_answers[kVolley] = slot_at(300);
        // A hit ends the common frame early and keeps later calls out of the way.
        g_answers[kHit] = 0xFFFFFFFF;
        // The spawner moves the index on; its answer here is the index after.
        stand_in(kVolley, [](SH2Context& ctx) {
            // The lambda captures nothing, so the index to write reaches it through g_answers
            // under key 0, which is not the address of a routine here.
            recorder<kVolley>(ctx);
            put16(ctx.r[7], g_answers[0]);
        });
        // An index of 1 leaves the enemy armed with a wait of 8 for the next volley. An index of 0
        // means that the list has wrapped, and the enemy is disarmed until the cycle ends.
        g_answers[0] = c.index_after;
        frame();
        // Phase 2 goes on into the common frame, which the hit ends here; a
        // leaving enemy whose attack is over goes to phase 4 first.
        EXPECT_EQ(get16(kSlot + 116), c.flags_after);
        EXPECT_EQ(get8(kSlot + 0x96), c.delay_after);
        EXPECT_EQ(get16(kSlot + 114), c.armed_after);
        EXPECT_EQ(get16(kAttack + 76), c.wait_after);
        EXPECT_EQ(count(kStep), c.stepped ? 1u : 0u);
        EXPECT_EQ(count(kVolley), c.fired ? 1u : 0u);
        if (c.fired) {
            const Call* v = first(kVolley);
            EXPECT_EQ(v->r5, kFrame + 68 + 12 * 2) << "entry by the index's low byte";
            EXPECT_EQ(v->r7, kAttack + 74);
            // The handler writes this pointer into the new volley's slot, so the spawner must have
            // returned a usable slot address.
            EXPECT_EQ(get32(slot_at(300) + 0xA0), 0x060F1318u);
        }
        TearDown();
    }
}

TEST_F(VolleyEnemy, the_common_frame_runs_the_body_animation_by_the_y_velocity) {
    // The rate is the velocity divided by 256 toward zero, plus 64: 0x1C000 gives 0x1C0 + 0x40 =
    // 0x200. Rounding shows just below zero: -255 still gives 64, while -257 gives 63. A plain
    // arithmetic shift would already give 63 for -1.
    struct Case {
        u32 vy, rate;
    } cases[] = {{0, 64}, {0xFFFFC000, 0}, {0xFFFFFFFF, 64}, {0x0001C000, 0x200}, {0xFFFE0000, 0xFE40}, {0xFFFFFF01, 64}, {0xFFFFFEFF, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        SetUp();
        put8(kSlot + 2, 3);
        put32(kSlot + 68, c.vy);
        // The depth is subtracted from the global value below, 0x00500000 - 0x00100000 =
        // 0x00400000, which becomes the divisor.
        put32(kSlot + 60, 0x00100000);
        put32(0x0608DB60, 0x00500000);
        // The pattern stored in the slot is this answer plus one.
        g_answers[kAnim] = 6;
        g_answers[kDivide] = 0x00012345;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kCopy, kHit, kDepthStep, kLimit, kAnim, kPlaceRecord, kQueue, kDivide,
                                             kQueue, kDivide, kDepthFlag}));
        EXPECT_EQ(get16(kSlot + 124), c.rate & 0xFFFF);
        EXPECT_EQ(first(kAnim)->r4, kSlot + 126);
        EXPECT_EQ(first(kAnim)->r6, 8u);
        EXPECT_EQ(get16(kSlot + 20), 7u);
        EXPECT_EQ(first(kDivide)->r4, 0x1C000u);
        EXPECT_EQ(first(kDivide)->r5, 0x00400000u);
        // Only the low 16 bits of the quotient are kept, the same for the body and the attack
        // sprite.
        EXPECT_EQ(get16(kSlot + 96), 0x2345u);
        EXPECT_EQ(get16(kAttack + 80), 0x2345u);
        EXPECT_EQ(g_calls[8].r4, kAttack) << "the attack sprite queued second";
        EXPECT_EQ(first(kDepthFlag)->r6, 1u);
        TearDown();
    }
}

TEST_F(VolleyEnemy, destroyed_it_scores_fires_its_death_shots_and_explodes) {
    put8(kSlot + 2, 4);
    // Must not be 0, or a leaving enemy in phase 4 would be removed before the hit test could run.
    put16(kSlot + 122, 5);
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    // The pull comes before the hit test, and the release before the hand-over, which is the last
    // use of the slot in this frame.
    EXPECT_EQ(order(), (std::vector<u32>{kCopy, kPull, kHit, kScore, kDeathShots, kRelease, kHandOver}));
    EXPECT_EQ(first(kScore)->r5, 30000u);
    EXPECT_EQ(first(kDeathShots)->r4, kSlot + 16);
    EXPECT_EQ(first(kDeathShots)->r5, kFrame + 12);
    EXPECT_EQ(first(kDeathShots)->r6, 320u);
    EXPECT_EQ(first(kHandOver)->r4, 0x06049D44u);
    EXPECT_EQ(first(kHandOver)->r5, kSlot);
    EXPECT_EQ(get32(0x060CC268), 1u);
}

TEST_F(VolleyEnemy, the_retreat_ends_at_ratio_0_or_out_of_view) {
    // Only an enemy with bit 0x8000 can be removed here. A ratio of 0 removes it before the pull,
    // and the view test comes after the pull. Without the bit, the view test is not called, so its
    // answer of -1 has no effect. Parameter 0x22 skips the pull as well.
    struct Case {
        const char* what;
        u32 param, flags, ratio, in_view;
        std::vector<u32> calls;
        bool removed;
    } cases[] = {
        {"ratio 0", 0, 0x8000, 0, 0, {kCopy, kRelease}, true},
        {"out of view", 0, 0x8000, 5, 0xFFFFFFFF, {kCopy, kPull, kInView, kRelease}, true},
        {"in view", 0, 0x8000, 5, 0, {kCopy, kPull, kInView, kHit}, false},
        {"not leaving", 0, 0x0000, 5, 0xFFFFFFFF, {kCopy, kPull, kHit}, false},
        {"variant 2 holds its depth", 0x22, 0x0000, 5, 0, {kCopy, kHit}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put8(kSlot + 2, 4);
        put16(kSlot + 112, c.param);
        put16(kSlot + 116, c.flags);
        put16(kSlot + 122, c.ratio);
        g_answers[kInView] = c.in_view;
        // Ends the rows that are not removed at the hit test; the calls that follow it are cut off
        // below.
        g_answers[kHit] = 0xFFFFFFFF;
        frame();
        std::vector<u32> v = order();
        if (!c.removed) v.resize(c.calls.size());
        EXPECT_EQ(v, c.calls);
        EXPECT_EQ(get8(kSlot), c.removed ? 0u : 1u);
        if (count(kPull)) {
            // The pull leads to -310.0 in steps of 2.0, the depth at which the depth step's ratio
            // reaches 0 and so ends the retreat.
            EXPECT_EQ(first(kPull)->r5, 0xFECA0000u);
            EXPECT_EQ(first(kPull)->r6, 0x20000u);
        }
        TearDown();
    }
}

TEST_F(VolleyEnemy, a_later_phase_only_copies_the_tables) {
    // Phase 5 has no behaviour of its own, so the slot must come out unchanged.
    put8(kSlot + 2, 5);
    put8(0x060EE2B4, 0x66);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kCopy}));
    // This byte lies below the 72 bytes at offset 68 that set-up's recorded copy fills, so a
    // second table reaches the stack without a call of the copy routine.
    EXPECT_EQ(get8(kFrame + 4), 0x66u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
}

} // namespace

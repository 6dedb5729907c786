// The scene's object handlers: the sprite of command 0x100, the departing
// sprite, the particle field, the two-frame spawner part and the wandering
// particle. Callees are stood in by recorders; the slot fields and the
// calls are what the tests check.
#include "tests/recompiled/arcade/stv/scene_objects/scene_fixture.h"

namespace scene_test {
namespace {

// Callees of the object handlers, all replaced by recorders. As none of them really moves, draws
// or projects anything, a slot field changes only through the handler under test or through an
// action that a test installs.
constexpr u32 kSetLoad = 0x0604A170, kProject = 0x0600BEF8, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A,
              kMove = 0x06014412, kRefresh = 0x0604A254, kDraw = 0x0600DBAE, kFlatDraw = 0x0600ECAA,
              kApproach = 0x060415EC, kParts = 0x0602EFC0, kSound = 0x06011B44, kPlacement = 0x0604AA68,
              kOnScreen = 0x0604ADD2, kOnParent = 0x0602F42E, kHandOver = 0x06005F68, kRandom = 0x06058176,
              kStepAlong = 0x06014570, kVelocity = 0x060423E0, kVelocityMove = 0x06044D42;

class ObjectTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        record<kSetLoad, kProject, kScriptStart, kScriptStep, kMove, kRefresh, kDraw, kFlatDraw, kApproach, kParts,
               kSound, kPlacement, kOnScreen, kOnParent, kHandOver, kRandom, kStepAlong, kVelocity,
               kVelocityMove>();
    }
    // The slot the handlers run on. Its byte +0 is the live mark, cleared when the object is
    // freed, and byte +2 is the phase that selects what the handler does in a frame.
    const u32 s = slot_at(3);
};

// The sprite of command 0x100.
TEST_F(ObjectTest, sprite_sets_up_by_variant_and_draws_nothing_in_its_first_frame) {
    // Variants 0 and 2 load a set; variant 3 lies past the last one, so nothing is loaded and the
    // long at +108 must keep its marker.
    for (u32 v : {0u, 2u, 3u}) {
        SCOPED_TRACE(v);
        g_calls.clear();
        put8(s + 2, 0);
        put32(s + 108, 0xAAAA5555);
        put32(kSceneVariant, v);
        handle(p_stv::f_06052500, s);
        EXPECT_EQ((std::vector<u32>{get16(s + 22), get16(s + 20), get8(s + 16), get16(s + 24)}),
                  (std::vector<u32>{0x80, 1, 30, 0x400}));
        EXPECT_EQ(get32(s + 108), v < 3 ? 0x060785EC + 0x44 * v : 0xAAAA5555);
        const std::vector<Call> loads = calls_to(kSetLoad);
        ASSERT_EQ(loads.size(), v < 3 ? 1u : 0u);
        // The two numbers follow the variant: variant 2 loads 68 and 3.
        if (v < 3) { EXPECT_EQ((std::vector<u32>{loads[0].r4, loads[0].r5, loads[0].r6}), (std::vector<u32>{s, 66 + v, 1 + v})); }
        // In 16.16 fixed point the sprite starts at x 18.0, y -200.0 and z 0, with -3276 (about
        // -0.05) at +64 and 0.5 at +68.
        EXPECT_EQ((std::vector<u32>{get32(s + 52), get32(s + 56), get32(s + 60), get32(s + 64), get32(s + 68)}),
                  (std::vector<u32>{0x00120000, 0xFF380000, 0, 0xFFFFF334, 0x8000}));
        EXPECT_EQ(calls_to(kScriptStart).at(0).r5, 0x0606D2D0u);
        EXPECT_EQ(get16(s + 122), 20u);
        EXPECT_EQ(get8(s + 2), 1u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

TEST_F(ObjectTest, sprite_moves_while_live_and_counts_20_frames_without_the_flag) {
    put8(s + 0, 1);
    put8(s + 2, 1);
    put16(s + 122, 20);
    put32(s + 56, 0xFF800000); // -128.0: no step yet
    put32(kSceneFlags, 0x100);
    handle(p_stv::f_06052500, s);
    // At exactly -128.0 the script is not stepped; y has to be above that. With flag 0x100 set,
    // the sprite is moved and drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kMove, kRefresh, kDraw}));
    EXPECT_EQ(g_calls[2].r4, s + 16);
    // Half a unit past the limit, at -127.5, so the script steps from here on.
    put32(s + 56, 0xFF808000);
    g_calls.clear();
    // Without the flag the counter runs from 20 down to 1 in these 19 frames. The script still
    // steps, but nothing is drawn, and the next frame frees the slot.
    put32(kSceneFlags, 0);
    for (int k = 1; k <= 19; k++)
        handle(p_stv::f_06052500, s);
    EXPECT_EQ(calls_to(kScriptStep).size(), 19u);
    EXPECT_TRUE(calls_to(kDraw).empty());
    EXPECT_EQ(get8(s), 1u);
    handle(p_stv::f_06052500, s);
    EXPECT_EQ(get8(s), 0u);
    // Any other phase does nothing.
    g_calls.clear();
    put8(s + 2, 2);
    handle(p_stv::f_06052500, s);
    EXPECT_TRUE(g_calls.empty());
}

// The departing sprite.
TEST_F(ObjectTest, departing_sprite_sets_up_and_drifts_in_the_same_frame) {
    put32(kSceneVariant, 1);
    // Marks the first long of the part lists and the one at +104, to show that the copy reaches
    // that far.
    put32(0x0606D9FC, 0x01020304);
    put32(0x0606D9FC + 104, 0x05060708);
    u32 frame = 0;
    // A callee sees the handler's own stack pointer, so storing r15 here tells the test where the
    // copied lists lie.
    g_actions[kScriptStep] = [&frame](SH2Context& c) { frame = c.r[15]; };
    handle(p_stv::f_0605268C, s);
    EXPECT_EQ(get32(s + 108), 0x060784F4u);
    const Call load = calls_to(kSetLoad).at(0);
    EXPECT_EQ((std::vector<u32>{load.r5, load.r6}), (std::vector<u32>{70, 17}));
    // The last four calls belong to the drift phase: the set-up runs on into it within the same
    // call, which is also why the counter has already lost a frame and reads 59.
    EXPECT_EQ(order(), (std::vector<u32>{kSetLoad, kProject, kScriptStart, kScriptStep, kMove, kRefresh, kDraw}));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x0606D264u);
    EXPECT_EQ(get16(s + 122), 59u);
    EXPECT_EQ(get8(s + 2), 1u);
    EXPECT_EQ((std::vector<u32>{get32(s + 52), get32(s + 56), get32(s + 64), get32(s + 68)}),
              (std::vector<u32>{0xFF9C0000, 0x001E0000, 0xC000, 0x28F}));
    // The part lists were copied into the frame above the scratch long.
    EXPECT_EQ(get32(frame + 4 + 4 * 0), 0x01020304u);
    EXPECT_EQ(get32(frame + 4 + 104), 0x05060708u);
}

TEST_F(ObjectTest, departing_sprite_spawns_its_parts_when_the_drift_ends) {
    struct Case {
        u32 variant, offset;
    };
    // The variant selects where in the copied lists the parts are read from. The offset may be
    // negative: variant 4 gives 4 - 112, that is 108 bytes below the frame, and the unsigned
    // subtraction in the check wraps the same way.
    for (const Case& c : {Case{0, 0}, Case{2, 72}, Case{4, u32(-112)}}) {
        SCOPED_TRACE(c.variant);
        g_calls.clear();
        put32(kSceneVariant, c.variant);
        put8(s + 2, 1);
        // With 1 left, the drift ends in this very frame. The script is then restarted instead of
        // stepped, and the counter begins again at 60 for phase 2.
        put16(s + 122, 1);
        u32 frame = 0;
        // The frame address is taken from a later call than the one that spawns the parts; r15 is
        // the same in both, and the long it points at holds the fifth argument, 64.
        g_actions[kMove] = [&frame](SH2Context& ctx) { frame = ctx.r[15]; };
        handle(p_stv::f_0605268C, s);
        EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kParts, kSound, kMove, kRefresh, kDraw}));
        EXPECT_EQ(g_calls[0].r5, 0x0606D288u);
        const Call parts = g_calls[1];
        EXPECT_EQ((std::vector<u32>{parts.r4, parts.r5 - frame, parts.r6, parts.r7, parts.top}),
                  (std::vector<u32>{s, 4 + c.offset, 0, 320, 64}));
        EXPECT_EQ(g_calls[2].r4, 0x8052u);
        EXPECT_EQ((std::vector<u32>{get16(s + 20), get16(s + 122), get8(s + 2)}), (std::vector<u32>{8, 60, 2}));
    }
}

TEST_F(ObjectTest, departing_sprite_recedes_by_shifted_distances) {
    put8(s + 2, 2);
    put16(s + 122, 5);
    put32(s + 60, 0);
    // The x step is the distance to 0 shifted right by 5, so 32 units give a step of 1. The y step
    // is the distance to its target shifted by 8: from 1.0 down to -2048.0 that is 0x08010000 >>
    // 8, or 0x00080100. The z step is fixed.
    put32(s + 52, 0xFFFFFFE0); // -32 / 65536: one step of 1
    put32(s + 56, 0x00010000);
    handle(p_stv::f_0605268C, s);
    std::vector<Call> a = calls_to(kApproach);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ((std::vector<u32>{a[0].r4, a[0].r5, a[0].r6}), (std::vector<u32>{s + 60, 0xF8000000, 0x00800000}));
    EXPECT_EQ((std::vector<u32>{a[1].r4, a[1].r5, a[1].r6}), (std::vector<u32>{s + 52, 0, 1}));
    EXPECT_EQ((std::vector<u32>{a[2].r4, a[2].r5, a[2].r6}),
              (std::vector<u32>{s + 56, 0xF8000000, u32(0x08010000 >> 8)}));
    // The frame that ends phase 2 moves x and y only.
    g_calls.clear();
    put16(s + 122, 1);
    handle(p_stv::f_0605268C, s);
    EXPECT_EQ(calls_to(kApproach).size(), 2u);
    EXPECT_EQ(get8(s + 2), 3u);

    // Phase 3: the y shift by word +112 and flag 0x800; flag 1 ends it undrawn.
    struct Case {
        u32 step_result, flags, y_shift;
        bool ends;
    };
    // The y distance is 0x08000000 in each row. Shifts of 12, 8 and 7 make steps of 0x8000,
    // 0x80000 and 0x100000. A script result with the top bit set selects 8, and flag 0x800 selects
    // 7.
    const Case cases[] = {{0, 0, 12, false}, {0x80000000, 0, 8, false}, {0, 0x800, 7, false}, {0, 0x801, 7, true}};
    // Cleared once, before the loop, so whatever one row leaves in the word carries over to the
    // next. The order of the rows matters.
    put16(s + 112, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y_shift);
        g_calls.clear();
        put8(s, 1);
        put8(s + 2, 3);
        put32(s + 56, 0);
        g_answers[kScriptStep] = {c.step_result};
        put32(kSceneFlags, c.flags);
        handle(p_stv::f_0605268C, s);
        a = calls_to(kApproach);
        ASSERT_EQ(a.size(), 3u);
        EXPECT_EQ(a[1].r5, 0x05800000u);
        EXPECT_EQ(a[2].r6, u32(0x08000000 >> c.y_shift));
        EXPECT_EQ(get8(s), c.ends ? 0u : 1u);
        // The frame that ends the object still makes its three approach calls; only the draw is
        // left out.
        EXPECT_EQ(calls_to(kDraw).size(), c.ends ? 0u : 1u);
    }
}

// The particle field.
TEST_F(ObjectTest, field_particle_takes_its_pattern_from_its_depth_band) {
    for (u32 k = 0; k < 5; k++)
        put32(0x060787E4 + 4 * k, 0x100 + k);
    // The handler passes the five pattern longs on its stack, so they are read through r15 while
    // the placement call is running.
    std::vector<u32> block;
    g_actions[kPlacement] = [&block](SH2Context& c) {
        for (u32 k = 0; k < 5; k++)
            block.push_back(ld32(c.r[15] + 4 * k));
        // r4 points at the position, so +8 is z at slot +60. Writing it here plays the part of the
        // placement routine and puts the particle in the band that gives 4 at +20.
        put32(c.r[4] + 8, 0xFE700000); // z = -400.0
    };
    // A picture stage has to be set, or the particle would be freed in the same call: the set-up
    // runs straight on into the first moving frame.
    put32(kSceneFlags, 0x200);
    handle(p_stv::f_060529E4, s);
    EXPECT_EQ(block, (std::vector<u32>{0x100, 0x101, 0x102, 0x103, 0x104}));
    EXPECT_EQ(calls_to(kPlacement).at(0).r4, s + 52);
    EXPECT_EQ(get16(s + 20), 4u);
    EXPECT_EQ((std::vector<u32>{get16(s + 22), get8(s + 16), get16(s + 24), get32(s + 108)}),
              (std::vector<u32>{0x80, 4, 0x6F0, 0x060787A8}));
    EXPECT_EQ(get8(s + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlacement, kProject, kDraw, kOnScreen}));
    // The on-screen check answers 0 by default, which marks the particle as seen. The next test
    // answers -1 for a particle that is off the screen.
    EXPECT_EQ(get16(s + 114), 1u);
    EXPECT_EQ(get16(s + 96), 0x100u);
    EXPECT_EQ(get16(s + 98), 0x100u);
}

TEST_F(ObjectTest, field_particle_mirrors_only_after_it_was_seen_and_only_on_drifting_axes) {
    put8(s, 1);
    put8(s + 2, 1);
    put32(kSceneFlags, 0x230);
    put32(kDriftX, 0x100);
    put32(kDriftX + 4, 0);
    put32(s + 52, 0x00C00000);
    put32(s + 56, 0x00500000);
    g_answers[kOnScreen] = {0xFFFFFFFF};
    // Not seen yet, so being off the screen only lets it drift, from 0x00C00000 to 0x00C00100.
    put16(s + 114, 0);
    handle(p_stv::f_060529E4, s);
    EXPECT_EQ(get32(s + 52), 0x00C00100u);
    put16(s + 114, 1);
    handle(p_stv::f_060529E4, s);
    // The drift is added before the sign is flipped: 0x00C00100 + 0x100 becomes -0x00C00200. On y
    // the drift is 0, so y keeps its sign.
    EXPECT_EQ(get32(s + 52), u32(-0x00C00200));
    EXPECT_EQ(get32(s + 56), 0x00500000u);
    // No picture stage: freed before it moves.
    g_calls.clear();
    put32(kSceneFlags, 0x4001);
    handle(p_stv::f_060529E4, s);
    EXPECT_EQ(get8(s), 0u);
    EXPECT_TRUE(g_calls.empty());
}

// The two-frame spawner part.
TEST_F(ObjectTest, spawner_part_places_its_batches_and_hands_its_slot_over) {
    struct Case {
        u32 variant, offset_y, first_batch, shift;
    };
    // Variant 2 has a first batch of 30, the others 36. Only variant 1 shifts y: an offset above
    // 0x00100000 gives -11.0, one equal to it +11.0.
    const Case cases[] = {
        {2, 0, 30, 0}, {1, 0x00100001, 36, 0xFFF50000}, {1, 0x00100000, 36, 0x000B0000}, {0, 0x00200000, 36, 0}};
    const u32 part = slot_at(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        g_calls.clear();
        put32(kSceneVariant, c.variant);
        put8(s + 2, 0);
        put32(s + 80, c.offset_y);
        handle(p_stv::f_06052B0E, s);
        EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kOnParent, kDraw}));
        EXPECT_EQ(g_calls[0].r5, 0x0606D230u);
        EXPECT_EQ((std::vector<u32>{get16(s + 120), get16(s + 122), get8(s + 2), get16(s + 20), get16(s + 24)}),
                  (std::vector<u32>{c.first_batch, 1, 1, 1, 0x680}));

        g_calls.clear();
        put32(s + 52, 0x00300000);
        put32(s + 56, 0x00400000);
        put16(s + 94, 0x8000);
        // The first call gets a real slot and every later call gets 0, since the last answer stays
        // in the queue. One part therefore shows the placement, and the rest show that a failed
        // spawn does not stop the batches.
        g_answers[kParts] = {part, 0};
        handle(p_stv::f_06052B0E, s);
        const std::vector<Call> spawns = calls_to(kParts);
        // A second batch of 8 follows the first, 38 or 44 calls in all, and reads its list 24
        // bytes further on.
        ASSERT_EQ(spawns.size(), c.first_batch + 8);
        // The word 0x8000 at +94 reaches r6 with its sign extended.
        EXPECT_EQ((std::vector<u32>{spawns[0].r4, spawns[0].r6, spawns[0].r7, spawns[0].top}),
                  (std::vector<u32>{s, 0xFFFF8000, 256, 128}));
        EXPECT_EQ(spawns.back().r5 - spawns[0].r5, 24u);
        // The position is stored twice in the new part, and y takes the shift in both places. With
        // y at 64.0, a shift of -11.0 gives 0x00350000, which is 53.0.
        EXPECT_EQ((std::vector<u32>{get32(part + 76), get32(part + 52), get32(part + 80), get32(part + 56)}),
                  (std::vector<u32>{0x00300000, 0x00300000, 0x00400000 + c.shift, 0x00400000 + c.shift}));
        // Rather than being freed, the slot is handed to the wandering particle's handler,
        // 0x06052D2C. This has to be the last call, after the draw.
        const Call over = calls_to(kHandOver).at(0);
        EXPECT_EQ((std::vector<u32>{over.r4, over.r5}), (std::vector<u32>{0x06052D2C, s}));
        EXPECT_EQ(g_calls[g_calls.size() - 2].address, kDraw);
    }
    // Any later phase only copies the lists.
    g_calls.clear();
    put8(s + 2, 2);
    handle(p_stv::f_06052B0E, s);
    EXPECT_TRUE(g_calls.empty());
}

// The wandering particle, its random draws answered in order.
class WanderTest : public ObjectTest {
  protected:
    // The particle takes its z from the slot linked at +8, here slot 20, and its heading from the
    // word at +94.
    void SetUp() override {
        ObjectTest::SetUp();
        put32(s + 8, slot_at(20));
        put32(slot_at(20) + 60, 0x12340000);
        put16(s + 94, 0x2000);
    }
    size_t draws() const { return calls_to(kRandom).size(); }
};

TEST_F(WanderTest, variant_a_sets_up_and_flies_straight) {
    put16(s + 112, 1);
    put8(s + 2, 0);
    // top speed 0x80 + 0xFF, limit 5 + 15, S = 7, side +0x4000, no mode 3, lifetime 15 + 15.
    g_answers[kRandom] = {0xFF, 0x0F, 0x07, 0x08, 0x02, 0x0F};
    // The answers are used up in the order of the draws, so a draw added, dropped or moved in the
    // handler would shift every value after it.
    handle(p_stv::f_06052D2C, s);
    EXPECT_EQ(draws(), 6u);
    EXPECT_EQ(get32(s + 60), 0x12340000u);
    EXPECT_EQ((std::vector<u32>{get16(s + 114), get16(s + 88), get16(s + 90), get16(s + 122), get16(s + 130)}),
              (std::vector<u32>{0x17F, 0x17F, 0, 30, 20 * 256}));
    const std::vector<Call> steps = calls_to(kStepAlong);
    ASSERT_EQ(steps.size(), 1u);
    // The side step goes at a right angle to the heading, 0x2000 + 0x4000, over 7 * 256 units; the
    // flight itself keeps to 0x2000.
    EXPECT_EQ((std::vector<u32>{steps[0].r4, steps[0].r5, steps[0].r6}), (std::vector<u32>{s + 52, 0x6000, 7 * 256}));
    const Call v = calls_to(kVelocity).at(0);
    EXPECT_EQ((std::vector<u32>{v.r4, v.r5, v.r6}), (std::vector<u32>{s + 64, 0x2000, 0x17F}));
    EXPECT_EQ(get32(s + 84), 0x17Fu);
    EXPECT_EQ(get8(s + 2), 2u);
    EXPECT_EQ(g_calls.back().address, kFlatDraw);
    EXPECT_EQ(g_calls.back().r4, s + 16);
    // Equality does not end the straight flight; passing the limit does.
    g_calls.clear();
    // One step short of the limit of 5120. The next frame lands on it exactly, 4737 + 383, and
    // stays in phase 2; the one after reaches 5503 and moves on to phase 3.
    put32(s + 84, 20 * 256 - 0x17F);
    handle(p_stv::f_06052D2C, s);
    EXPECT_EQ(get8(s + 2), 2u);
    handle(p_stv::f_06052D2C, s);
    EXPECT_EQ(get8(s + 2), 3u);
    EXPECT_EQ(draws(), 0u);
}

TEST_F(WanderTest, variant_b_jumps_forward_first_and_wanders_at_once) {
    put16(s + 112, 0);
    put8(s + 2, 1);
    // top 0x170 + 0x10, limit 32 + 8, S = 3, F from 45 mod 40, side -0x4000, mode 3, lifetime 15.
    g_answers[kRandom] = {0x10, 0x08, 0x03, 45, 0x00, 0x01, 0x00};
    handle(p_stv::f_06052D2C, s);
    // One draw more than variant a, for the length of the jump forward: 45 modulo 40 is 5, so the
    // first step is 5 * 256 along the heading. The side step comes after it.
    EXPECT_EQ(draws(), 7u);
    const std::vector<Call> steps = calls_to(kStepAlong);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ((std::vector<u32>{steps[0].r5, steps[0].r6}), (std::vector<u32>{0x2000, 5 * 256}));
    EXPECT_EQ((std::vector<u32>{steps[1].r5, steps[1].r6}), (std::vector<u32>{u32(0x2000 - 0x4000), 3 * 256}));
    EXPECT_EQ((std::vector<u32>{get16(s + 90), get16(s + 122), get8(s + 2)}), (std::vector<u32>{3, 15, 3}));
}

TEST_F(WanderTest, wander_turns_drifts_its_speed_and_ends_undrawn) {
    struct Case {
        u32 mode;
        std::vector<u32> answers;
        u32 turn, speed;
        size_t draws;
    };
    // The first draw picks the side of the turn, and the mode moves the border: in mode 0 a 9 adds
    // and a 10 subtracts, in mode 1 a 10 still adds, in mode 2 a 7 already subtracts. The second
    // draw is the size of the turn. The third sets the speed: 3 takes off 8, 12 leaves it at the
    // top. Mode 3 does not turn, so its single draw is the one for speed.
    const Case cases[] = {
        {0, {9, 0x7FF, 3}, 0x07FF, 92, 3},             // add; slow down
        {0, {10, 0x100, 12}, u32(-0x100) & 0xFFFF, 100, 3}, // subtract; at top speed stays
        {1, {10, 5, 3}, 5, 92, 3},
        {2, {7, 5, 3}, u32(-5) & 0xFFFF, 92, 3},
        {3, {12}, 0, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_calls.clear();
        // The handler changes these fields, so every row sets them afresh. Speed and top speed are
        // both 100, which shows that the speed does not rise past its top.
        put8(s, 1);
        put8(s + 2, 3);
        put16(s + 90, c.mode);
        put16(s + 92, 0);
        put16(s + 88, 100);
        put16(s + 114, 100);
        put16(s + 122, 5);
        g_answers[kRandom] = c.answers;
        handle(p_stv::f_06052D2C, s);
        EXPECT_EQ(draws(), c.draws);
        EXPECT_EQ(get16(s + 92), c.turn);
        EXPECT_EQ(get16(s + 88), c.speed);
        const Call v = calls_to(kVelocity).at(0);
        // The turn at +92 is a signed word added to the heading: 0xFF00 means -0x100 and gives
        // 0x1F00.
        EXPECT_EQ(v.r5, 0x2000 + u32(i32(i16(c.turn))));
        EXPECT_EQ(g_calls.back().address, kFlatDraw);
    }
    // The freeing frame turns, then stops: no speed draw, no move, no draw.
    g_calls.clear();
    put16(s + 90, 0);
    // With 1 frame left the lifetime runs out in this call. The two draws for the turn are still
    // made, and then the handler returns.
    put16(s + 122, 1);
    g_answers[kRandom] = {1, 2};
    handle(p_stv::f_06052D2C, s);
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(get8(s), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStep, kRandom, kRandom}));
}

} // namespace
} // namespace scene_test

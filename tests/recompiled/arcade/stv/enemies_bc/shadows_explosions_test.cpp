// Shadow drawers and explosion handlers.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

namespace sprite = render_queue::sprite;
constexpr u32 kSound = 0x06011B44;
constexpr u32 kQueue1 = 0x0600DBAE, kQueue15 = 0x0600E352, kAppend2 = 0x0600ECAA, kAppend15 = 0x0600ECD4;
const u32 kObject = slot(330);

// The shadow point: three marks at r5.
void shadow_point(SH2Context& ctx) {
    log_call(enemies_entry::kShadowPoint, ctx);
    // The marks are 0x00110000, 0x00220000 and 0x00330000, so a drawer that passes the X field of
    // its pool record gets the third one in the Z field.
    for (u32 k = 0; k < 3; k++)
        put32(ctx.r[5] + 4 * k, 0x00110000 * (k + 1));
    rts(ctx);
}

class Shadows : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kShadowPoint, shadow_point);
        // logging takes the address as a template argument, so the loop variable can't be passed
        // to it and each address has to pick its own instance.
        for (u32 q : {kQueue1, kQueue15, kAppend2})
            stand_in(q, q == kQueue1    ? logging<kQueue1>
                        : q == kQueue15 ? logging<kQueue15>
                                        : logging<kAppend2>);
        put8(kShadowFlag, 0xFF);
        put16(render_queue::kPartPoolCount, 5);
        put32(kObject + slot::kPatternTable, 0x06070000);
        put16(kObject + slot::kPattern, 7);
        put16(kObject + slot::kSizeWord, 0x0180);
        put16(kObject + slot::kDirection, 0x4321);
    }
    // Runs one drawer on the object and returns r0: the address of the pool record it filled, or 0
    // when it drew nothing.
    u32 draw(SH2Fn fn) {
        ctx.r[4] = kObject;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(Shadows, ACopyOfThePictureAtTheShadowPointThroughTheDrawersQueue) {
    struct Case {
        SH2Fn fn;
        u32 queue;
        bool turned;
    };
    const Case cases[] = {
        {f_0602DDE2, kQueue1, false}, {f_0602DE2C, kQueue15, false}, {f_0602DEA2, kAppend2, true}};
    // The pool count isn't put back between cases, so the three drawers fill records 5, 6 and 7 in
    // turn.
    for (const Case& c : cases) {
        const u32 count = get16(render_queue::kPartPoolCount);
        const u32 rec = render_queue::kPartPool + 96 * count;
        // Marker values: 0xEEEE has to survive in the two drawers that don't turn, and the colour
        // 0x1357 in all three.
        put16(rec + sprite::kSizeWord, 0xEEEE);
        put16(rec + sprite::kColour, 0x1357);
        g_calls.clear();
        EXPECT_EQ(draw(c.fn), rec);
        EXPECT_EQ(get16(render_queue::kPartPoolCount), count + 1);
        // The shadow point takes r4 and r5, the queues r4 alone.
        ASSERT_EQ(g_calls.size(), 2u);
        // Registers that a callee doesn't take may hold leftovers, so they are zeroed before whole
        // calls are compared. The size assertion above makes both indexes valid.
        g_calls[0].r6 = 0;
        g_calls[1].r5 = g_calls[1].r6 = 0;
        EXPECT_EQ(g_calls, (std::vector<Call>{{enemies_entry::kShadowPoint, kObject, rec + sprite::kX, 0},
                                              {c.queue, rec, 0, 0}}));
        EXPECT_EQ(get32(rec + sprite::kZ), 0x00330000u);
        EXPECT_EQ(get16(rec + sprite::kDrawMode), kShadowDrawMode);
        EXPECT_EQ(get32(rec + sprite::kPatternTable), 0x06070000u);
        EXPECT_EQ(get16(rec + sprite::kPattern), 7u);
        EXPECT_EQ(get16(rec + sprite::kSizeWord), c.turned ? 0x0180u : 0xEEEEu);
        EXPECT_EQ(get16(rec + sprite::kAngle), c.turned ? 0x4321u : 0u);
        EXPECT_EQ(get16(rec + sprite::kColour), 0x1357u); // what the pool record held
    }
}

TEST_F(Shadows, NoPlaneOrNoPoolRecordDrawsNothing) {
    for (SH2Fn fn : {f_0602DDE2, f_0602DE2C, f_0602DEA2}) {
        // First the flag is clear while the pool has room, then the flag is set while the pool is
        // full at 128 records. The calls are cleared once, so the empty check at the end covers
        // both draws.
        put8(kShadowFlag, 0);
        put16(render_queue::kPartPoolCount, 5);
        g_calls.clear();
        EXPECT_EQ(draw(fn), 0u);
        EXPECT_EQ(get16(render_queue::kPartPoolCount), 5u);
        put8(kShadowFlag, 0xFF);
        put16(render_queue::kPartPoolCount, 128);
        EXPECT_EQ(draw(fn), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
}

// The 16-bit step clamp as the game's, for the shrinking sizes.
void step_clamp16(SH2Context& ctx) {
    log_call(enemies_entry::kStepClamp16, ctx);
    u32* r = ctx.r;
    const i32 diff = i16(r[5] - r[4]), step = i16(r[6]);
    // Gives r4 when it is on the target, moves it by r6 while the target is further off than the
    // step, and otherwise lands on r5. From 0x600 towards 0 with step 0x18 the result is 0x5E8. A
    // negative step passes the first distance test: from -0x100 with step -4, 0x100 is greater
    // than -4, so the result is -0x104, away from the target.
    r[0] = diff == 0 ? r[4] : diff > step ? r[4] + r[6] : (diff < 0 && -diff > step) ? r[4] - r[6] : r[5];
    rts(ctx);
}
// position += velocity, as the game's mover.
void mover(SH2Context& ctx) {
    log_call(enemies_entry::kMove, ctx);
    // The additions are unsigned, so a negative velocity works by wrapping: adding 0xFFFFFFFF
    // lowers a coordinate by one raw unit.
    for (u32 k = 0; k < 3; k++)
        put32(ctx.r[4] + slot::kX + 4 * k,
              get32(ctx.r[4] + slot::kX + 4 * k) + get32(ctx.r[4] + slot::kVelocityX + 4 * k));
    rts(ctx);
}

class Explosions : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kScriptStart, logging<enemies_entry::kScriptStart>);
        stand_in(enemies_entry::kScriptStep, answering<enemies_entry::kScriptStep>);
        stand_in(enemies_entry::kStepClamp16, step_clamp16);
        stand_in(enemies_entry::kMove, mover);
        stand_in(enemies_entry::kPlaceOnEntry, logging<enemies_entry::kPlaceOnEntry>);
        stand_in(enemies_entry::kLinkEntry, logging<enemies_entry::kLinkEntry>);
        stand_in(kSound, logging<kSound>);
        stand_in(kAppend2, logging<kAppend2>);
        stand_in(kAppend15, logging<kAppend15>);
        // Half of these steps is 0x00010000, 0xFFFFFFFF and 0x00008000: -1 shifted right stays -1,
        // and the odd last bit of the third is dropped.
        put32(p_stv::kScrollStepXYZ, 0x00020000);
        put32(p_stv::kScrollStepXYZ + 4, 0xFFFFFFFF);
        put32(p_stv::kScrollStepXYZ + 8, 0x00010001);
    }
    void frame(SH2Fn fn) {
        ctx.r[4] = kObject;
        mark_saved();
        run(fn);
        expect_saved();
    }
    // Puts the object in phase 0 with its start sizes in words 112 and 114. The other fields get
    // nonzero markers, so a test can tell what the set-up clears from what it leaves alone.
    void fresh(u32 size, u32 second) {
        put8(kObject, 1);
        put8(kObject + slot::kPhase, 0);
        put16(kObject + slot::kWord112, size);
        put16(kObject + slot::kWord114, second);
        put16(kObject + slot::kSecondSize, 0x1111);
        for (u32 a = slot::kVelocityX; a <= slot::kVelocityZ; a += 4)
            put32(kObject + a, 0x01010101);
        put8(kObject + slot::kCredit, 3);
        put8(kObject + slot::kHit, 3);
    }
};

TEST_F(Explosions, SetUpSoundsByTheSizeAndEndsWithoutQueueing) {
    struct Case {
        SH2Fn fn;
        bool clears_velocity, second, linked;
    };
    const Case cases[] = {{f_0602F68C, false, false, false},
                          {f_0602F746, true, true, false},
                          {f_0602F88A, false, true, true},
                          {f_0602F9AC, true, false, false}};
    for (const Case& c : cases) {
        // The sizes probe the choice of sound: 0x400 takes the large bang, 0x3FF is one short of
        // it, and 0xFF00 counts as -256, so it takes the small one.
        for (u32 size : {0x3FFu, 0x400u, 0xFF00u}) {
            fresh(size, 0x200);
            g_calls.clear();
            frame(c.fn);
            EXPECT_EQ(get8(kObject + slot::kPhase), 2u);
            EXPECT_EQ(get16(kObject + slot::kSizeWord), size);
            // Word 114 comes in as the second size and goes out as the shrink step, the signed
            // size shifted right by 6: 0x3FF gives 15, 0x400 gives 16 and 0xFF00 gives -4.
            EXPECT_EQ(get16(kObject + slot::kWord114), u32(u16(i16(size) >> 6)));
            if (c.second) {
                EXPECT_EQ(get16(kObject + slot::kSecondSize), 0x200u);
                EXPECT_EQ(get16(kObject + slot::kWord116), 8u);
            }
            EXPECT_EQ(get32(kObject + slot::kVelocityX), c.clears_velocity ? 0u : 0x01010101u);
            EXPECT_EQ(get8(kObject + slot::kCredit), 0u);
            EXPECT_EQ(get8(kObject + slot::kHit), 0u);
            EXPECT_EQ(get16(kObject + slot::kDrawMode), kExplosionDrawMode);
            EXPECT_EQ(get16(kObject + slot::kColour), kExplosionColour);
            EXPECT_EQ(get16(kObject + slot::kPattern), 1u);
            EXPECT_EQ(get32(kObject + slot::kPatternTable), p_stv::kSpritePatternTable);
            // The calls past the conversions: target and r4 (r5 of the link).
            std::vector<Call> expected{{enemies_entry::kScriptStart, kObject + 16, kExplosionScript, 0},
                                       {kSound, size == 0x400 ? kLargeBang : kSmallBang, 0, 0}};
            if (c.linked) expected.push_back({enemies_entry::kLinkEntry, kObject, kExplosionEntryId, 0});
            std::vector<Call> seen;
            for (Call k : g_calls) {
                if (k.target == enemies_entry::kToFixed) continue;
                k.r6 = 0;
                if (k.target == kSound) k.r5 = 0;
                seen.push_back(k);
            }
            EXPECT_EQ(seen, expected) << std::hex << size;
        }
        // A converted enemy enters at phase 1 and keeps its sizes and velocity.
        put8(kObject + slot::kPhase, 1);
        put16(kObject + slot::kSizeWord, 0x600);
        // This value would turn up in the size word if phase 1 loaded the size again.
        put16(kObject + slot::kWord112, 0x7777);
        put32(kObject + slot::kVelocityX, 0x00050000);
        frame(c.fn);
        EXPECT_EQ(get16(kObject + slot::kSizeWord), 0x600u);
        EXPECT_EQ(get16(kObject + slot::kWord114), 0x18u);
        EXPECT_EQ(get32(kObject + slot::kVelocityX), 0x00050000u);
        // Phases above 2 do nothing.
        put8(kObject + slot::kPhase, 3);
        g_calls.clear();
        frame(c.fn);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(Explosions, RunFramesShrinkMoveAndQueueUntilTheScriptEnds) {
    struct Case {
        SH2Fn fn;
        u32 queue;
        bool second, scroll, linked;
    };
    const Case cases[] = {{f_0602F68C, kAppend2, false, false, false},
                          {f_0602F746, kAppend15, true, true, false},
                          {f_0602F88A, kAppend15, true, false, true},
                          {f_0602F9AC, kAppend2, false, true, false}};
    for (const Case& c : cases) {
        // Size 0x600 shrinks by 0x18 a frame and second size 0x200 by 8, so both reach 0 in the
        // same 64 frames.
        fresh(0x600, 0x200);
        put32(kObject + slot::kX, 0);
        frame(c.fn);
        // Set after the set-up frame, because the set-up of two of the handlers clears the
        // velocity.
        put32(kObject + slot::kVelocityX, 0x00010000);
        g_answer_default = 0;
        u32 frames = 0;
        while (get16(kObject + slot::kSizeWord) != 0 && frames < 100) {
            g_calls.clear();
            frame(c.fn);
            frames++;
            ASSERT_FALSE(g_calls.empty());
            // r5 and r6 are copied from the call itself, so this checks the queue and r4, and that
            // queueing is the last call of the frame.
            EXPECT_EQ(g_calls.back(), (Call{c.queue, kObject + 16, g_calls.back().r5, g_calls.back().r6}));
        }
        EXPECT_EQ(frames, 64u);
        if (c.second) {
            EXPECT_EQ(get16(kObject + slot::kSecondSize), 0u);
        } else {
            EXPECT_EQ(get16(kObject + slot::kSecondSize), 0x1111u);
        }
        EXPECT_EQ(calls_of(enemies_entry::kPlaceOnEntry).size(), c.linked ? 1u : 0u);
        if (c.scroll) {
            // Velocity grows by half a scroll step each frame, then moves the position.
            EXPECT_EQ(get32(kObject + slot::kVelocityX), 0x00010000u + 64 * 0x00010000u);
            EXPECT_EQ(get32(kObject + slot::kVelocityY), 64 * 0xFFFFFFFFu);
            EXPECT_EQ(get32(kObject + slot::kVelocityZ), 64 * 0x00008000u);
            // Velocity grows before the move, so frame k moves 1 + k whole units; over 64 frames
            // that is 64 + 2080 = 2144.
            EXPECT_EQ(get32(kObject + slot::kX), 64 * 0x00010000u + 0x00010000u * (64 * 65 / 2));
        }
        // The script's end frees the slot and queues nothing.
        g_answers = {0x80000000};
        g_calls.clear();
        frame(c.fn);
        EXPECT_EQ(get8(kObject), 0u);
        EXPECT_EQ(g_calls.size(), 1u);
    }
}

TEST_F(Explosions, SmallAndNegativeSizes) {
    fresh(40, 0);
    frame(f_0602F68C);
    frame(f_0602F68C);
    EXPECT_EQ(get16(kObject + slot::kSizeWord), 40u); // step 0
    // The step is -0x100 shifted right by 6, which is -4, so one run frame takes the size further
    // from 0 instead of closer.
    fresh(u32(u16(-0x100)), 0);
    frame(f_0602F68C);
    frame(f_0602F68C);
    EXPECT_EQ(get16(kObject + slot::kSizeWord), u32(u16(-0x100 - 4)));
}

} // namespace
} // namespace enemies_test

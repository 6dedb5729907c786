// The extended scene commands: dispatch, fades, message objects and sprite
// actors.
#include "tests/recompiled/arcade/stv/stage_control/scene_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kRatioSetUp = 0x06059F2E, kValueFade = 0x0605B30C, kOffsetOff = 0x0604A348;
constexpr u32 kOffsetSet = 0x0605D668, kOffsetFade = 0x0605D514, kRemoveKind = 0x06005E78;
constexpr u32 kSpriteSet = 0x0604A170, kScriptStart = 0x060141CC, kMovementStart = 0x06030BDC;
constexpr u32 kMessage = 0x0603566E, kMessage2 = 0x06037A74;
// kGraphics holds the address of the header rather than the header itself. The half sizes of an
// actor come from the header's +6 and +8.
constexpr u32 kGraphics = 0x060F5000, kHeader = 0x060F5010, kAnimation = 0x060F5100;

class SceneExtended : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        put8(kScene, 0xE2);
        put8(kScene + 2, 2);
        // A tail that names the scene itself is the empty list, so the first child is linked
        // directly behind the scene.
        put32(kScene + so::kTail, kScene);
    }
    // The record run through the extended handler directly.
    void extended(u32 rec) {
        ctx.r[4] = kScene;
        ctx.r[5] = rec;
        mark_saved();
        run(p_stv::f_06034A2C);
        expect_saved();
    }
};

TEST_F(SceneExtended, CodesOutsideTheTableAndTheCommonExitChangeNothing) {
    // 28, 47 and 0xFFFF miss the table, and 36 leads to the common exit. In both cases the script
    // pointer stays on the record instead of stepping past it.
    for (u32 code : {28u, 47u, 0xFFFFu, 36u}) {
        g_calls.clear();
        script({code, 5});
        put32(kScene + so::kScript, kScript);
        extended(kScript);
        EXPECT_EQ(pointer(), kScript) << code;
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(SceneExtended, FadesCallTheLibraryInOrder) {
    record_stack<kRatioSetUp>();
    record_stack<kValueFade>();
    record_stack<kOffsetOff>();
    record_stack<kOffsetSet>();
    record_stack<kOffsetFade>();
    struct Case {
        Body body;
        std::vector<StackCall> calls;
        u16 countdown;
    };
    const u32 n = 5;
    // The expected calls are in order. The ratio goes from 31 down to 0 or from 0 up to 31 over n
    // frames, and only the downward fade sets the countdown, to n + 1 = 6. From dark the offsets
    // start at -255 in all three channels; from neutral they start at 0 and the two table
    // addresses change places.
    const Case cases[] = {
        {kRatioDown,
         {{kRatioSetUp, 0x20, 31, 0, 0, 0, 0}, {kValueFade, 0x20, 1, n, 31, 0, 0}},
         6},
        {kRatioUp,
         {{kRatioSetUp, 0x20, 0, 0, 0, 0, 0}, {kValueFade, 0x20, 1, n, 0, 31, 0}},
         0x1234},
        {kFromDark,
         {{kRatioSetUp, 0x20, 0, 0, 0, 0, 0},
          {kOffsetOff, 0x11F, 0, 0, 0, 0, 0},
          {kOffsetSet, 0, 0x20, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01, 0},
          {kOffsetFade, 0, 1, n, 0x06070F76, 0x06070F70, 0}},
         0x1234},
        {kFromNeutral,
         {{kOffsetOff, 0x11F, 0, 0, 0, 0, 0},
          {kOffsetSet, 0, 0x20, 0, 0, 0, 0},
          {kOffsetFade, 0, 1, n, 0x06070F70, 0x06070F76, 0}},
         0x1234},
    };
    for (const Case& c : cases) {
        g_stack_calls.clear();
        // Both fields are seeded for each case with values that show whether a fade touched them.
        put16(kScene + so::kColourCountdown, 0x1234);
        put16(p_stv::kColourCalculationImage, 0xFFFF);
        script({ext(40, c.body), n});
        extended(kScript);
        ASSERT_EQ(g_stack_calls.size(), c.calls.size()) << c.body;
        for (size_t k = 0; k < c.calls.size(); k++) {
            const StackCall& got = g_stack_calls[k];
            const StackCall& want = c.calls[k];
            EXPECT_EQ(got.entry, want.entry);
            EXPECT_EQ(got.r4, want.r4) << c.body << " " << k;
            // Each routine is compared only on the arguments it takes: two for the ratio set-up,
            // one for switching the offset off. The remaining registers hold leftovers.
            if (want.entry == kRatioSetUp) {
                EXPECT_EQ(got.r5, want.r5);
            } else if (want.entry != kOffsetOff) {
                EXPECT_EQ(got.r5, want.r5);
                EXPECT_EQ(got.r6, want.r6);
                EXPECT_EQ(got.r7, want.r7);
                EXPECT_EQ(got.s0, want.s0) << c.body << " " << k; // the fifth argument
            }
        }
        EXPECT_EQ(get16(kScene + so::kColourCountdown), c.countdown);
        // The fade from dark clears bit 3 of the image, 0xFFFF becoming 0xFFF7, and the others
        // leave it alone.
        EXPECT_EQ(get16(p_stv::kColourCalculationImage), c.body == kFromDark ? 0xFFF7u : 0xFFFFu);
        EXPECT_EQ(pointer(), kScript + 4);
    }
}

TEST_F(SceneExtended, MessageObjectsStartAtOnceAndGoTogether) {
    record<kMessage>();
    record<kMessage2>();
    struct Case {
        Body body;
        u32 handler, field, other;
    };
    // The two bodies differ in their handler and in which of +24 and +20 takes the first argument.
    // The field a body does not use is preset to 0x9999 and must survive.
    for (const Case& c : {Case{kMessageA, kMessage, 24, 20}, Case{kMessageB, kMessage2, 20, 24}}) {
        g_calls.clear();
        const u32 m = slot_at(320);
        put8(m, 0);
        put16(m + c.other, 0x9999);
        // Column 4 and row 5 are each stored twice, as current and home position. 0x0A37 splits
        // into page 10 and delay 0x37, and the last two halfwords join, high half first, into the
        // script address 0x06078000.
        script({ext(41, c.body), 0x0123, 4, 5, 0x0A37, 44, 0x0607, 0x8000});
        extended(kScript);
        EXPECT_EQ(get8(m), 0xF3u);
        EXPECT_EQ(get32(m + 4), c.handler);
        EXPECT_EQ(get16(m + 34), 4u);
        EXPECT_EQ(get16(m + 28), 4u);
        EXPECT_EQ(get16(m + 36), 5u);
        EXPECT_EQ(get16(m + 30), 5u);
        EXPECT_EQ(get16(m + c.field), 0x0123u);
        EXPECT_EQ(get16(m + c.other), 0x9999u);
        EXPECT_EQ(get16(m + 112), 10u);
        EXPECT_EQ(get16(m + 88), 0x37u);
        EXPECT_EQ(get16(m + 128), 44u);
        EXPECT_EQ(get32(m + 0xA0), 0x06078000u);
        EXPECT_EQ(calls_to(c.handler).size(), 1u);
        EXPECT_EQ(calls_to(c.handler)[0].r4, m);
        EXPECT_EQ(pointer(), kScript + 16);
    }
    // M = -1: the page and delay bytes; a full range starts nothing.
    for (u32 n = 320; n < 384; n++)
        put8(slot_at(n), 1);
    g_calls.clear();
    script({ext(41, kMessageA), 0, 0, 0, 0xFFFF, 0, 0, 0});
    // With no free slot the pointer still moves past the 16-byte record, so the script goes on
    // without the message.
    extended(kScript);
    EXPECT_TRUE(calls_to(kMessage).empty());
    EXPECT_EQ(pointer(), kScript + 16);
    put8(slot_at(321), 0);
    extended(kScript);
    // Only the low four bits of the high byte are kept for the page, so 0xFFFF gives 15, while the
    // delay keeps its full byte 0xFF.
    EXPECT_EQ(get16(slot_at(321) + 112), 15u);
    EXPECT_EQ(get16(slot_at(321) + 88), 0xFFu);

    // Removal by kind over slots 320-383, the record kept across the call.
    record<kRemoveKind>();
    script({ext(42, kRemoveMessages)});
    extended(kScript);
    ASSERT_EQ(calls_to(kRemoveKind).size(), 1u);
    // The kind is the one the message start writes to byte 0. 0x140 is slot 320, followed by the
    // number of slots.
    EXPECT_EQ(calls_to(kRemoveKind)[0].r4, 0xF3u);
    EXPECT_EQ(calls_to(kRemoveKind)[0].r5, 0x140u);
    EXPECT_EQ(calls_to(kRemoveKind)[0].r6, 64u);
    EXPECT_EQ(pointer(), kScript + 4);
}

TEST_F(SceneExtended, SpriteActorsAreNumberedOnTheirOwnShownAndRemoved) {
    record<kSpriteSet>();
    record<kScriptStart>();
    put32(kGraphics, kHeader);
    put16(kHeader + 6, 0xFFF7); // width -9: half -5
    put16(kHeader + 8, 40);
    // The text writer already has number 1, and so will the first actor. The counts are separate,
    // so finding an actor must compare the kind as well as the number.
    put16(kScene + so::kChildCount, 1);
    child(330, 0xE3, 1); // a text writer first in the list
    const u32 spawn = ext(36, kSpawnActor), show = ext(37, kShowActor), toggle = ext(38, kToggleActor);
    const u32 remove = ext(39, kRemoveActor);
    for (u32 k = 0; k < 3; k++) {
        // The record holds a word for +24 and +102, then the graphics and animation addresses,
        // each as two halfwords with the high half first.
        script({spawn, 0x0700, 0x060F, 0x5000, 0x060F, 0x5100});
        extended(kScript);
    }
    const u32 a1 = slot_at(320), a2 = slot_at(321), a3 = slot_at(322);
    EXPECT_EQ(get16(kScene + so::kActorCount), 3u);
    EXPECT_EQ(get16(kScene + so::kChildCount), 1u);
    for (u32 k = 0; k < 3; k++) {
        const u32 a = slot_at(320 + k);
        EXPECT_EQ(get8(a), 0xE5u);
        EXPECT_EQ(get16(a + 112), k + 1);
        EXPECT_EQ(get8(a + 17), 5u);
        EXPECT_EQ(get8(a + 16), 0xFFu);
        EXPECT_EQ(get16(a + 20), 1u);
        EXPECT_EQ(get16(a + 100), 0x1FFu);
        EXPECT_EQ(get16(a + 24), 0x0700u);
        EXPECT_EQ(get16(a + 102), 0x0700u);
        EXPECT_EQ(get32(a + 108), kGraphics);
        EXPECT_EQ(get16(a + 90), 0xFFFBu);
        EXPECT_EQ(get16(a + 92), 20u);
    }
    EXPECT_EQ(calls_to(kScriptStart).at(0).r4, a1 + 16);
    EXPECT_EQ(calls_to(kScriptStart).at(0).r5, kAnimation);
    // New actors are appended at the tail, behind the text writer, and the tail moves on to the
    // latest one.
    EXPECT_EQ(get32(slot_at(330) + 12), a1);
    EXPECT_EQ(get32(kScene + so::kTail), a3);

    // Show actor 3: the sprite set, the position, its first frame at once.
    script({show, 3, 10, 0xFFFC, 0x8001, 0x0042});
    extended(kScript);
    ASSERT_EQ(calls_to(kSpriteSet).size(), 1u);
    EXPECT_EQ(calls_to(kSpriteSet)[0].r4, a3);
    EXPECT_EQ(calls_to(kSpriteSet)[0].r5, 0x8001u); // unsigned
    EXPECT_EQ(calls_to(kSpriteSet)[0].r6, 0x42u);
    EXPECT_EQ(get32(a3 + 52), 0x000A0000u);
    EXPECT_EQ(get32(a3 + 56), 0xFFFC0000u);
    EXPECT_EQ(get16(a3 + 0x8E), 0x42u);
    EXPECT_EQ(get16(a3 + 114), 1u);
    EXPECT_EQ(calls_to(kActor).back().r4, a3);
    // Shown already: nothing again.
    extended(kScript);
    EXPECT_EQ(calls_to(kSpriteSet).size(), 1u);

    // Toggle twice; remove actor 2 (its handler runs in state 2).
    script({toggle, 2});
    extended(kScript);
    EXPECT_EQ(get16(a2 + 126), 0x4000u);
    extended(kScript);
    EXPECT_EQ(get16(a2 + 126), 0u);
    script({remove, 2});
    extended(kScript);
    // The command itself only sets state 2 and runs the handler. Unlinking and freeing the slot is
    // the handler's work, which the quad sprite test covers.
    EXPECT_EQ(get16(a2 + 114), 2u);
    EXPECT_EQ(calls_to(kActor).back().r4, a2);
    // A number beyond the count finds nothing.
    g_calls.clear();
    script({toggle, 4});
    extended(kScript);
    // The three flag words are joined with OR, so one comparison shows that no actor was changed.
    // The pointer still steps past the record.
    EXPECT_EQ(get16(a1 + 126) | get16(a2 + 126) | get16(a3 + 126), 0u);
    EXPECT_EQ(pointer(), kScript + 4);
}

TEST_F(SceneExtended, MotionAndShapeStepsByTheDivisions) {
    record<kMovementStart>();
    // Returns its argument moved up 16 bits, so a whole number comes back as 16.16 fixed point: 10
    // becomes 0x000A0000.
    stand_in(0x06057B4C, [](SH2Context& c) {
        c.r[0] = c.r[4] << 16;
        rts(c);
    });
    put16(kScene + so::kActorCount, 1);
    child(340, 0xE5, 1);
    const u32 a = slot_at(340);
    // ext pairs a code with a body, so a code number has no fixed meaning between tests: 36 spawns
    // an actor in the previous one and changes the width here.
    const u32 width = ext(36, kWidthChange), height = ext(37, kHeightChange), move = ext(38, kMoveActor);
    const u32 corner = ext(39, kCorner), script_start = ext(40, kActorScript);

    struct Scale {
        u32 code;
        u16 from, to, frames;
        u16 step;
        u32 flag, scale, target, step_at, frames_at;
    };
    // The step is the distance divided by the frames: 256 / 4 = 64. Division drops the fraction
    // toward zero, so -256 / 3 gives -85 and not -86.
    const Scale scales[] = {
        {width, 0, 256, 4, 64, 0x0100, 98, 32, 120, 122},
        {width, 256, 0, 3, u16(-85), 0x0100, 98, 32, 120, 122},
        {height, 0, 256, 0, 0, 0x0010, 96, 38, 130, 124}, // a zero divisor gives 0
    };
    for (const Scale& s : scales) {
        // An unrelated bit is set beforehand to show that the command adds its flag and keeps the
        // others.
        put16(a + 126, 0x0008);
        put16(a + s.scale, s.from);
        script({s.code, 1, s.to, s.frames});
        extended(kScript);
        EXPECT_EQ(get16(a + 126), 0x0008u | s.flag);
        EXPECT_EQ(get16(a + s.target), s.to);
        EXPECT_EQ(get16(a + s.step_at), s.step) << s.from << " " << s.to;
        EXPECT_EQ(get16(a + s.frames_at), s.frames);
        EXPECT_EQ(pointer(), kScript + 8);
    }

    put16(a + 126, 0);
    put32(a + 52, 0);
    put32(a + 56, 0);
    // The speeds are the distances over 4 frames: 10 / 4 = 2.5 is 0x00028000, and -4 / 4 = -1 is
    // 0xFFFF0000. The record has six halfwords, so the pointer advances by 12.
    script({move, 1, 10, 0xFFFC, 4, 0});
    extended(kScript);
    EXPECT_EQ(get16(a + 126), 0x1000u);
    EXPECT_EQ(get32(a + 76), 0x000A0000u);
    EXPECT_EQ(get32(a + 80), 0xFFFC0000u);
    EXPECT_EQ(get32(a + 64), 0x00028000u);
    EXPECT_EQ(get32(a + 68), 0xFFFF0000u);
    EXPECT_EQ(get16(a + 88), 4u);
    EXPECT_EQ(pointer(), kScript + 12);

    script({script_start, 1, 0x060F, 0x7000});
    extended(kScript);
    // With both bits set the quad sprite follows the movement program and leaves the straight-move
    // count alone.
    EXPECT_EQ(get16(a + 126), 0x3000u);
    ASSERT_EQ(calls_to(kMovementStart).size(), 1u);
    EXPECT_EQ(calls_to(kMovementStart)[0].r4, a);
    EXPECT_EQ(calls_to(kMovementStart)[0].r5, 0x060F7000u);

    // Corner channels: A = ((a << 16) - (x_k << 16) / N) >> 8.
    struct Corner {
        u16 k;
        u32 flag, pointer_at, zero_at, x_at, y_at, n_at;
    };
    // Channels 1 to 3 keep their values in fields that the scale changes also use, such as +122,
    // +120 and +98, and channel 0 takes the scale targets at +32 and +38. A corner command and a
    // scale change therefore cannot run on one actor together.
    const Corner corners[] = {
        {0, 0x0001, 72, 84, 32, 38, 44}, {1, 0x0002, 0xA4, 0xB0, 122, 124, 0x92},
        {2, 0x0004, 0xA8, 0xB4, 120, 130, 0x94}, {3, 0x0008, 0xAC, 0xB8, 98, 96, 0x9E},
    };
    for (const Corner& c : corners) {
        put16(a + 126, 0);
        // Corner k lies at +28 + 6k. With x = 20, a = 100 and N = 4 the stored value is 100 - 20 /
        // 4 = 95, or 0x5F00 in 8.8 fixed point. For y it is -1 - (-8 / 4) = 1, or 0x0100.
        put16(a + 28 + 6 * c.k, 20);
        put16(a + 30 + 6 * c.k, 0xFFF8);
        // Seeded with a nonzero value, so that the check below shows the command clearing it.
        put32(a + c.zero_at, 0x5A5A5A5A);
        script({corner, 1, c.k, 4, 100, 0xFFFF});
        extended(kScript);
        EXPECT_EQ(get16(a + 126), c.flag);
        // The channel keeps the address of the a, b pair inside the script record, 8 bytes in, so
        // the record must stay in place while the channel runs.
        EXPECT_EQ(get32(a + c.pointer_at), kScript + 8);
        EXPECT_EQ(get32(a + c.zero_at), 0u);
        EXPECT_EQ(get16(a + c.x_at), 0x5F00u) << c.k;
        EXPECT_EQ(get16(a + c.y_at), 0x0100u) << c.k; // b = -1, y = -8
        EXPECT_EQ(get16(a + c.n_at), 4u);
    }
    // Channels run from 0 to 3. For 4 and 0xFFFF no flag is set, yet the 12-byte record is still
    // skipped.
    for (u16 k : {4, 0xFFFF}) {
        put16(a + 126, 0);
        script({corner, 1, k, 4, 100, 0});
        extended(kScript);
        EXPECT_EQ(get16(a + 126), 0u);
        EXPECT_EQ(pointer(), kScript + 12);
    }
}

} // namespace
} // namespace stv_test

// The linked shot emitter: the set-up's fields and parent id, the freeing
// on a missing parent or past y = 256.0, the burst and pause cycle counted
// in on-screen frames only, the shot list read from the frame's copy of the
// table and the velocity handed to the last shot.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// Drives the emitter one frame at a time with its callees replaced by recorders, so that each test
// decides whether the parent exists, whether the emitter is on screen and whether a shot slot is
// found. make writes the spawn parameters, the first frame turns them into counters and already
// takes one running step, and later frames fire or pause. The globals carry the answers into the
// recorders and the observed calls back out; SetUp resets the answers and the call list, and a
// test clears the list again when it wants one frame's calls.
constexpr u32 kSlot = 0x0607DEF8 + 0xC0 * 300;
constexpr u32 kShot = 0x0607DEF8 + 0xC0 * 330;
constexpr u32 kTable = 0x0607204C;

struct Call {
    u32 at, r4, r5, r6, r7;
};
std::vector<Call> g_calls;
u32 g_parent_answer, g_screen_answer, g_shot_answer;
// Has to be taken during the call, because the list lies in the emitter's stack frame, which is
// given up on return.
u32 g_list_first_long; // the long at r5 when the shot list is fired

template <u32 At> void recorder(SH2Context& ctx) {
    g_calls.push_back({At, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    switch (At) {
    case 0x060568D8: // the block copy
        // The copy is really carried out, with r0 as the byte count, r1 as the target and r2 as
        // the source, since the emitter later reads its shot list from the copied table.
        for (u32 k = 0; k < ctx.r[0]; k += 4)
            put32(ctx.r[1] + k, get32(ctx.r[2] + k));
        break;
    case 0x06015654:
        ctx.r[0] = g_parent_answer;
        break;
    case 0x0604EBFC:
        ctx.r[0] = g_screen_answer;
        break;
    case 0x06032014:
        g_list_first_long = get32(ctx.r[5]);
        ctx.r[0] = g_shot_answer;
        break;
    default:
        // A non-zero leftover in r0 for callees whose result no test sets.
        ctx.r[0] = 0x77;
        break;
    }
    rts(ctx);
}

class LinkedEmitter : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_parent_answer = 0;
        g_screen_answer = 0;
        g_shot_answer = kShot;
        stand_in(0x060568D8, recorder<0x060568D8>);
        stand_in(0x06015654, recorder<0x06015654>);
        stand_in(0x0602AD64, recorder<0x0602AD64>);
        stand_in(0x06045F14, recorder<0x06045F14>);
        stand_in(0x060156F8, recorder<0x060156F8>);
        stand_in(0x060156D8, recorder<0x060156D8>);
        stand_in(0x0600C1F4, recorder<0x0600C1F4>);
        stand_in(0x0604EBFC, recorder<0x0604EBFC>);
        stand_in(0x06032014, recorder<0x06032014>);
        // Each of the 22 lists of 24 bytes starts with its own number, so the first long tells
        // which list was fired.
        for (u32 k = 0; k < 22; k++)
            put32(kTable + 24 * k, 0x06050000 + k);
    }
    // The bytes 0x11 and 0x22 after burst and pause are filler that the set-up must clear along
    // with them. Phase 0 makes the next frame the set-up frame.
    void make(u32 shot_word, u32 motion, u8 burst, u8 pause) {
        put_bytes(kSlot, {0x30, 0, 0});
        put_bytes(kSlot + 0x54, {burst, pause, 0x11, 0x22});
        put16(kSlot + 0x5E, motion);
        put16(kSlot + 0x70, shot_word);
        put32(kSlot + 0x38, 0);
    }
    void frame() {
        ctx.r[4] = kSlot;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        f_0604F0A8(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

// The shot word 0x1205 splits into interval 1, parent choice 2 and list 5. The pause byte 2
// becomes 12 frames, six per unit, while the burst byte 3 stays 3. The motion word 0x4031 gives
// angle 0x4000, speed 0x300 and a z velocity of 0x10000.
TEST_F(LinkedEmitter, set_up_turns_the_parameters_into_counters_and_a_velocity) {
    make(0x1205, 0x4031, 3, 2);
    frame();
    EXPECT_EQ(get8(kSlot), 0xDDu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x70), 5u);
    EXPECT_EQ(get16(kSlot + 0x72), 1u);
    EXPECT_EQ(get16(kSlot + 0x74), 12u);
    EXPECT_EQ(get16(kSlot + 0x76), 3u);
    EXPECT_EQ(get16(kSlot + 0x58), 0x300u);
    EXPECT_EQ(get32(kSlot + 0x48), 0x10000u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x4000u);
    EXPECT_EQ(get32(kSlot + 0x54), 0u);
    EXPECT_EQ(get16(kSlot + 0x80), 0u);
    // The interval counter starts full, at the interval's own value of 1, so the first firing
    // frame shoots without waiting.
    EXPECT_EQ(get16(kSlot + 0x7C), 1u);
    // The first running step followed: on screen, the full pause switched to firing.
    EXPECT_EQ(get16(kSlot + 0x7A), 1u);
    EXPECT_EQ(get16(kSlot + 0x7E), 0u);
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    EXPECT_EQ(order, (std::vector<u32>{0x060568D8, 0x06015654, 0x0602AD64, 0x06045F14, 0x060156F8, 0x060156D8,
                                       0x0600C1F4, 0x0604EBFC}));
    EXPECT_EQ(g_calls[0].r4, kSlot) << "r4 untouched by the copy's set-up";
    // Parent choice 2 stands for id 16.
    EXPECT_EQ(g_calls[1].r5, 16u);
    EXPECT_EQ(g_calls[3].r4, kSlot + 0x40);
    EXPECT_EQ(g_calls[3].r5, 0x4000u);
    EXPECT_EQ(g_calls[3].r6, 0x300u);
    EXPECT_EQ(g_calls[6].r4, kSlot + 0x10);
}

TEST_F(LinkedEmitter, parent_choice_and_a_missing_parent) {
    // Choices 0 to 5 each have their own id; from 6 upwards the id falls back to 4, the same as
    // choice 0.
    const u32 ids[16] = {4, 8, 16, 32, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (u32 choice = 0; choice < 16; choice++) {
        SCOPED_TRACE(choice);
        g_calls.clear();
        make(choice << 8, 0x1234, 1, 1);
        g_parent_answer = 0xFFFFFFFF;
        frame();
        // Just the table copy and the parent search ran, so the slot was freed before any of the
        // set-up's other calls.
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[1].r5, ids[choice]);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(get16(kSlot + 0x70), choice << 8) << "nothing else written";
        EXPECT_EQ(get16(kSlot + 0x5E), 0x1234u);
    }
}

TEST_F(LinkedEmitter, bursts_and_pauses_count_on_screen_frames) {
    // The first frame is the set-up, hence the leading dot in each row. A burst counts frames, not
    // shots: length 3 with interval 1 fires on the first and third. Off-screen frames stop the
    // counters without resetting them. The interval also keeps its count across a pause, which is
    // why the second row shoots again on frame 8 and not on frame 7. With pause byte 1, six frames
    // of pause, eight silent frames lie between the shots.
    struct Case {
        u32 shot_word;
        u8 burst, pause;
        const char* screen; // one letter per frame: o on screen, x off
        const char* shots;  // f where a list is fired
    } const cases[] = {
        {0x0003, 2, 0, "oooooooo", ".ff..ff."},
        {0x1003, 3, 0, "oooooooo", ".f.f...f"},
        {0x0003, 0, 0, "oooooooo", "........"},
        {0x0003, 2, 0, "oxoxooxo", "..f.f..."},
        {0xF003, 40, 0, "oooooooooooooooooooo", ".f...............f.."},
        {0x0003, 1, 1, "oooooooooooo", ".f........f."}, // a pause lasts its length + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shot_word << " " << c.screen);
        make(c.shot_word, 0, c.burst, c.pause);
        std::string fired;
        for (const char* p = c.screen; *p; p++) {
            g_calls.clear();
            // An answer of 0 means on screen and -1 means off screen.
            g_screen_answer = *p == 'o' ? 0 : 0xFFFFFFFF;
            frame();
            fired += calls_to(0x06032014) ? 'f' : '.';
        }
        EXPECT_EQ(fired, c.shots);
    }
}

TEST_F(LinkedEmitter, fires_from_the_frame_copy_and_hands_its_velocity_to_the_last_shot) {
    make(0x0007, 0, 5, 0);
    frame();
    put32(kSlot + 0x40, 0x11111111);
    put32(kSlot + 0x44, 0x22222222);
    put32(kSlot + 0x48, 0x33333333);
    // With answer 0 no shot slot was found, and the velocity must then not be written anywhere in
    // kShot.
    for (u32 answer : {kShot, 0u}) {
        SCOPED_TRACE(answer);
        for (u32 k = 0; k < 3; k++)
            put32(kShot + 0x40 + 4 * k, 0);
        g_calls.clear();
        g_shot_answer = answer;
        frame();
        ASSERT_EQ(calls_to(0x06032014), 1u);
        const Call& fire = g_calls.back();
        EXPECT_EQ(fire.r4, kSlot + 0x10);
        // The copy is 22 * 24 = 528 bytes and lies below 12 further bytes of the frame; list 7
        // starts 168 bytes into it.
        EXPECT_EQ(fire.r5, kStack - 12 - 528 + 24 * 7);
        // Shots may take the 64 slots from 320 on, the same range that holds kShot at 330.
        EXPECT_EQ(fire.r6, 320u);
        EXPECT_EQ(fire.r7, 64u);
        EXPECT_EQ(g_list_first_long, 0x06050007u) << "the list read from the copy";
        EXPECT_EQ(get32(kShot + 0x40), answer ? 0x11111111u : 0u);
        EXPECT_EQ(get32(kShot + 0x48), answer ? 0x33333333u : 0u);
        EXPECT_EQ(get16(kSlot + 0x7C), 0u);
    }
}

TEST_F(LinkedEmitter, frees_itself_past_256_and_ignores_other_states) {
    // The limit is a signed comparison that still allows exactly 256.0: one raw unit more frees
    // the slot, on screen or off, while 0x80000000 is negative and stays.
    struct Case {
        u32 y;
        bool on_screen;
        u32 kind;
    } const cases[] = {
        {0x01000000, true, 0xDD},
        {0x01000001, true, 0},
        {0x01000001, false, 0},
        {0x80000000, true, 0xDD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        make(0x0003, 0, 2, 0);
        frame();
        put32(kSlot + 0x38, c.y);
        g_screen_answer = c.on_screen ? 0 : 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kSlot), c.kind);
    }
    make(0x0003, 0, 2, 0);
    put_bytes(kSlot + 2, {2});
    g_calls.clear();
    frame();
    ASSERT_EQ(g_calls.size(), 1u);
    // The table is copied before the phase is looked at, so even a phase without work makes this
    // one call.
    EXPECT_EQ(g_calls[0].at, 0x060568D8u);
    EXPECT_EQ(get8(kSlot), 0x30u);
}

} // namespace

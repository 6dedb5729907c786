// The second interpreter and its extended commands: the offset table's range,
// the NBG3 fades, the message objects and the sprite children's commands.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;
using namespace sprite_child;

// A library call with the fifth argument that it finds on the stack.
struct LibraryCall {
    u32 target, r4, r5, r6, r7, fifth;
    bool operator==(const LibraryCall&) const = default;
};
// Calls in the order they were made, apart from call_log because these records also need r7 and
// the stack. It outlives a test, so SetUp empties it.
std::vector<LibraryCall> g_library;
// The address is a template argument because a replaced routine receives nothing but the context;
// each instance can thus record under its own target.
template <u32 Target> void library(SH2Context& c) {
    g_library.push_back({Target, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = c.r[4] << 16; // the integer-to-16.16 routine's answer
    rts(c);
}
// Takes the dividend in r1 and the divisor in r0 and answers in r0, rounding toward zero. A zero
// divisor answers 0, which the tween case of zero frames relies on. The call is logged with the
// dividend in the r4 place and the divisor in the r5 place.
void divide(SH2Context& c) {
    g_library.push_back({sprite_callee::kDivide, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}

// Made-up command words for the extended offsets.
enum Extended : u16 {
    // The words count up from 29 in the order of kExtendedOffsets, so both lists must be changed
    // together.
    kFadeOut = 29,
    kFadeIn,
    kFromDark,
    kFromZero,
    kRevealing,
    kPrinting,
    kRemoveMessages,
    kCreate,
    kPlace,
    kToggle,
    kWidth,
    kHeight,
    kCorner,
    kMove,
    kScript,
    kRemove,
    kNothing,
};
// Entry i belongs to command word 29 + i: kPlace is 37, so it uses entry 8, 0x338. The last entry,
// for kNothing, is the offset that leads to no command.
constexpr u16 kExtendedOffsets[] = {0x030, 0x056, 0x074, 0x0BC, 0x0EE, 0x1A6, 0x228, 0x256, 0x338,
                                    0x3F6, 0x444, 0x4C0, 0x53C, 0x706, 0x7AE, 0x818, 0x868};

class ExtendedTest : public EventTest {
  protected:
    // The base set-up must come first, since this one writes into the memory and call table it
    // prepares. Library routines go to the g_library log, while message and sprite handlers go to
    // call_log.
    void SetUp() override {
        EventTest::SetUp();
        g_library.clear();
        for (u32 i = 0; i < std::size(kExtendedOffsets); i++)
            put16(kExtendedDispatchTable + 2 * i, kExtendedOffsets[i]);
        stand_in(fade_callee::kColourCalc, library<fade_callee::kColourCalc>);
        stand_in(fade_callee::kRatioFade, library<fade_callee::kRatioFade>);
        stand_in(fade_callee::kOffsetOff, library<fade_callee::kOffsetOff>);
        stand_in(fade_callee::kOffsetSet, library<fade_callee::kOffsetSet>);
        stand_in(fade_callee::kOffsetFade, library<fade_callee::kOffsetFade>);
        stand_in(fade_callee::kIntegerToFixed, library<fade_callee::kIntegerToFixed>);
        stand_in(sprite_callee::kSpriteSetLoad, library<sprite_callee::kSpriteSetLoad>);
        stand_in(sprite_callee::kMovementStart, library<sprite_callee::kMovementStart>);
        stand_in(sprite_callee::kDivide, divide);
        stand_in(message_handler::kRevealing, recorder<message_handler::kRevealing>);
        stand_in(message_handler::kPrinting, recorder<message_handler::kPrinting>);
        stand_in(kSpriteChildHandler, recorder<kSpriteChildHandler>);
        // Marks the stage stream as finished, so that kCreate is not held back; the test of that
        // wait overwrites it.
        put32(kCh0StageDone, 1);
    }
    // One extended entry run by the second interpreter; r0 is its answer.
    u32 run(std::initializer_list<u16> words) {
        put_words(kScriptArea, words);
        put32(kObject + event_slot::kScript, kScriptArea);
        // Gives r8 to r14 recognisable values, which must be unchanged after the call because the
        // SuperH calling convention makes the callee preserve them.
        for (u32 i = 8; i <= 14; i++)
            ctx.r[i] = 0x3000 + i;
        ctx.r[4] = kObject;
        ctx.r[5] = kScriptArea;
        call(ctx, f_0603824C, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (u32 i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x3000 + i) << "r" << i;
        // An answer of 0 goes with an entry that has to wait and leaves the pointer where it is;
        // the other entries here answer 1.
        return ctx.r[0];
    }
    // Links a child of kind 0xE5, the kind that the sprite commands look for, and gives it the
    // recording handler so a command that runs the child can be seen.
    u32 sprite(u32 index, u32 number) {
        const u32 c = link_child(index, 0xE5, number);
        put32(c + slot::kHandler, kSpriteChildHandler);
        return c;
    }
};

// Covers both neighbours of the range, 28 and 48, as well as 0 and 0xFFFF. The pointer stays on
// the entry although the answer is 1, so this answer alone does not mean that an entry was
// consumed.
TEST_F(ExtendedTest, words_outside_29_to_47_and_the_empty_offset_change_nothing_and_answer_1) {
    running({});
    for (u16 word : {u16(0), u16(28), u16(48), u16(0xFFFF), u16(kNothing)}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(run({word, 0}), 1u);
        EXPECT_EQ(pointer(), kScriptArea);
        EXPECT_TRUE(g_library.empty());
    }
}

TEST_F(ExtendedTest, the_fades_call_the_library_in_order_and_consume_4_bytes) {
    struct Case {
        u16 word;
        std::vector<LibraryCall> calls;
        // Expected colour timer: the fade-out stores one more than its frame count, 61 for 60, and
        // the other three fades leave it at 0.
        u32 timer;
    } const cases[] = {
        {kFadeOut,
         {{fade_callee::kColourCalc, 32, 31, 0, 0, 0}, {fade_callee::kRatioFade, 32, 1, 60, 31, 0}},
         61},
        {kFadeIn,
         {{fade_callee::kColourCalc, 32, 0, 0, 0, 0}, {fade_callee::kRatioFade, 32, 1, 60, 0, 31}},
         0},
        {kFromDark,
         {{fade_callee::kColourCalc, 32, 0, 0, 0, 0},
          {fade_callee::kOffsetOff, 0x11F, 0, 0, 0, 0},
          {fade_callee::kOffsetSet, 0, 32, u32(-255), u32(-255), u32(-255)},
          {fade_callee::kOffsetFade, 0, 1, 60, kColourOffsetDark, kNormalColour}},
         0},
        {kFromZero,
         {{fade_callee::kOffsetOff, 0x11F, 0, 0, 0, 0},
          {fade_callee::kOffsetSet, 0, 32, 0, 0, 0},
          {fade_callee::kOffsetFade, 0, 1, 60, kNormalColour, kColourOffsetDark}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        running({});
        // The number of calls is compared exactly, so records from the previous case must not
        // remain.
        g_library.clear();
        put_bytes(kVdp2ChangedGroups, {0});
        // With every bit set beforehand, a cleared bit becomes visible: kFromDark turns 0xFFFF
        // into 0xFFF7, clearing bit 3, and flags the change with 0x80 in the group byte. The other
        // fades must leave both alone.
        put16(kCcctlImage, 0xFFFF);
        EXPECT_EQ(run({c.word, 60}), 1u);
        // The stand-ins read the stack's top long whether or not a fifth argument was pushed.
        ASSERT_EQ(g_library.size(), c.calls.size());
        // Compares just the arguments that each routine takes. Other registers hold whatever the
        // interpreter had in them, so checking them would tie the test to leftovers.
        for (size_t i = 0; i < c.calls.size(); i++) {
            EXPECT_EQ(g_library[i].target, c.calls[i].target);
            EXPECT_EQ(g_library[i].r4, c.calls[i].r4);
            if (c.calls[i].target != fade_callee::kOffsetOff) { EXPECT_EQ(g_library[i].r5, c.calls[i].r5); }
            if (c.calls[i].target == fade_callee::kRatioFade ||
                c.calls[i].target == fade_callee::kOffsetFade ||
                c.calls[i].target == fade_callee::kOffsetSet) {
                EXPECT_EQ(g_library[i].r6, c.calls[i].r6);
                EXPECT_EQ(g_library[i].r7, c.calls[i].r7);
                EXPECT_EQ(g_library[i].fifth, c.calls[i].fifth);
            }
        }
        EXPECT_EQ(get16(kObject + event_slot::kColourTimer), c.timer);
        const bool cleared = c.word == kFromDark;
        EXPECT_EQ(get8(kVdp2ChangedGroups), cleared ? 0x80u : 0u);
        EXPECT_EQ(get16(kCcctlImage), cleared ? 0xFFF7u : 0xFFFFu);
        EXPECT_EQ(pointer(), kScriptArea + 4);
    }
}

// The frame word is sign-extended, so 0xFFFF reaches the ratio fade, the second call, as -1. The
// timer is the frame count plus one, which makes 0 here.
TEST_F(ExtendedTest, a_fade_out_of_minus_1_frames_leaves_the_colour_timer_at_0) {
    running({});
    run({kFadeOut, 0xFFFF});
    EXPECT_EQ(g_library[1].r6, 0xFFFFFFFFu);
    EXPECT_EQ(get16(kObject + event_slot::kColourTimer), 0u);
}

// The entry's words go into a new object of kind 0xF3, whose handler runs once before the command
// returns. Both position words are stored twice, at 0x1C and 0x22 and at 0x1E and 0x24. The word
// 0x9203 is split: 3 goes to 0x58 and 2 to 0x70, and its leading 9 reaches neither. The last two
// words join into the pointer at 0xA0.
TEST_F(ExtendedTest, message_spawns_fill_their_objects_and_run_them_once) {
    struct Case {
        u16 word;
        u32 handler, item_field;
    } const cases[] = {{kRevealing, message_handler::kRevealing, 0x18},
                       {kPrinting, message_handler::kPrinting, 0x14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        running({});
        call_log().clear();
        EXPECT_EQ(run({c.word, 0x77, 5, 6, 0x9203, 0x44, 0x0605, 0x1000}), 1u);
        // Slot 320 is the first of the 64 slots, 320 to 383, that the spawn searches.
        const u32 s = slot_at(320);
        EXPECT_EQ(get8(s), 0xF3u);
        EXPECT_EQ(get32(s + slot::kHandler), c.handler);
        EXPECT_EQ(get16(s + c.item_field), 0x77u);
        EXPECT_EQ(get16(s + 0x1C), 5u);
        EXPECT_EQ(get16(s + 0x22), 5u);
        EXPECT_EQ(get16(s + 0x1E), 6u);
        EXPECT_EQ(get16(s + 0x24), 6u);
        EXPECT_EQ(get16(s + 0x58), 3u);
        EXPECT_EQ(get16(s + 0x70), 2u);
        EXPECT_EQ(get16(s + 0x80), 0x44u);
        EXPECT_EQ(get32(s + 0xA0), 0x06051000u);
        ASSERT_EQ(calls_to(c.handler).size(), 1u);
        EXPECT_EQ(calls_to(c.handler)[0].r4, s);
        EXPECT_EQ(pointer(), kScriptArea + 16);
    }
}

TEST_F(ExtendedTest, a_message_spawn_without_a_free_slot_waits) {
    running({});
    // A nonzero first byte marks a slot as taken. With slots 320 to 383 full, the command answers
    // 0 and keeps its pointer, so the same entry can be tried again.
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    EXPECT_EQ(run({kRevealing, 0, 0, 0, 0x8105, 0, 0, 0}), 0u);
    EXPECT_EQ(pointer(), kScriptArea);
}

TEST_F(ExtendedTest, the_message_removal_frees_kind_f3_only_in_the_last_64_slots) {
    running({});
    // Slot 300 has the right kind but lies before the range, and slot 322 lies in the range with
    // another kind; both must survive.
    put_bytes(slot_at(300), {0xF3});
    put_bytes(slot_at(321), {0xF3});
    put_bytes(slot_at(322), {0xE3});
    EXPECT_EQ(run({kRemoveMessages, 0}), 1u);
    EXPECT_EQ(get8(slot_at(300)), 0xF3u);
    EXPECT_EQ(get8(slot_at(321)), 0u);
    EXPECT_EQ(get8(slot_at(322)), 0xE3u);
    EXPECT_EQ(pointer(), kScriptArea + 4);
}

// The stream matters up to stage 6; from stage 7 on, the child is created even with the stream
// unfinished. The stage is compared unsigned, so 0x80000001 counts as a high stage and does not
// wait. A waiting command must leave slot 320 empty.
TEST_F(ExtendedTest, the_sprite_create_waits_for_the_stage_stream_in_stages_up_to_6) {
    struct Case {
        u32 stage, ready;
        bool waits;
    } const cases[] = {{3, 0, true}, {6, 0, true}, {3, 1, false}, {7, 0, false}, {0x80000001, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        running({});
        put32(kStagePhase, c.stage);
        put32(kCh0StageDone, c.ready);
        // The entry's first pointer leads to another pointer, and the width and height are the
        // words 6 bytes into the block that this one names.
        put32(0x06052000, 0x06052100);
        put_words(0x06052100 + 6, {33, 0xFFFF});
        EXPECT_EQ(run({kCreate, 0x1234, 0x0605, 0x2000, 0x0605, 0x3000}), c.waits ? 0u : 1u);
        EXPECT_EQ(get8(slot_at(320)), c.waits ? 0u : 0xE5u);
    }
}

TEST_F(ExtendedTest, a_created_sprite_child_is_numbered_on_its_own_count_and_linked_at_the_tail) {
    running({}, 3);
    // A child of kind 0xE3 already has number 1. The new sprite child also gets number 1, because
    // the two kinds are counted apart, yet both hang in the same list and the new one goes behind
    // this one.
    const u32 caption = link_child(330, 0xE3, 1);
    put32(0x06052000, 0x06052100);
    put_words(0x06052100 + 6, {33, 0xFFFF});
    EXPECT_EQ(run({kCreate, 0x1234, 0x0605, 0x2000, 0x0605, 0x3000}), 1u);
    const u32 c = slot_at(320);
    EXPECT_EQ(get16(c + event_child::kNumber), 1u);
    EXPECT_EQ(get16(kObject + event_slot::kSpriteChildCount), 1u);
    // The count given to running must stay as it was, since a sprite child raises just its own
    // count.
    EXPECT_EQ(get16(kObject + event_slot::kChildCount), 3u);
    EXPECT_EQ(get32(caption + event_child::kNext), c);
    EXPECT_EQ(get32(c + event_child::kPrevious), caption);
    EXPECT_EQ(get32(kObject + event_slot::kTail), c);
    EXPECT_EQ(get32(c + event_child::kOwner), kObject);
    EXPECT_EQ(get8(c + kDrawState), 5u);
    EXPECT_EQ(get8(c + kRecord), 0xFFu);
    EXPECT_EQ(get16(c + kPattern), 1u);
    EXPECT_EQ(get16(c + kDrawFlags), 0x80u);
    EXPECT_EQ(get16(c + kClip), 0x1FFu);
    EXPECT_EQ(get16(c + kSetWord), 0x1234u);
    EXPECT_EQ(get16(c + event_child::kCell), 0x1234u);
    EXPECT_EQ(get32(c + kSizeSource), 0x06052000u);
    // Halving is an arithmetic shift: 33 becomes 16, and 0xFFFF, which is -1, stays -1, where a
    // division rounding toward zero would give 0.
    EXPECT_EQ(get16(c + kHalfWidth), 16u);
    EXPECT_EQ(get16(c + kHalfHeight), 0xFFFFu);
    EXPECT_EQ(get32(c + 0x68), 0x06053000u); // the animation script
    EXPECT_EQ(pointer(), kScriptArea + 12);
}

// The caption child carries number 2 as well, so a walk that matched numbers without looking at
// the kind would toggle the wrong object. The command flips 0x4000, and a second run restores it.
TEST_F(ExtendedTest, the_sprite_walk_counts_only_sprite_children) {
    running({}, 5);
    link_child(330, 0xE3, 2);
    const u32 one = sprite(331, 1), two = sprite(332, 2);
    put16(kObject + event_slot::kSpriteChildCount, 2);
    run({kToggle, 2});
    EXPECT_EQ(get16(two + kFlags), 0x4000u);
    EXPECT_EQ(get16(slot_at(330) + kFlags), 0u);
    run({kToggle, 2});
    EXPECT_EQ(get16(two + kFlags), 0u);
    // With a count of 1, number 2 is out of range and its flag stays 0 even though the child is
    // still linked.
    put16(kObject + event_slot::kSpriteChildCount, 1);
    run({kToggle, 2});
    EXPECT_EQ(get16(two + kFlags), 0u);
    run({kToggle, 1});
    EXPECT_EQ(get16(one + kFlags), 0x4000u);
    // The count is read as signed: 0x8000 is negative, so even number 1 is refused and its flag
    // keeps the value from the run before.
    put16(kObject + event_slot::kSpriteChildCount, 0x8000);
    run({kToggle, 1});
    EXPECT_EQ(get16(one + kFlags), 0x4000u);
}

// The first placing finds state 0: it loads the sprite set, sets state 1 and runs the child. The
// position words are signed and become 16.16 numbers, so 0xFFF6, which is -10, turns into
// 0xFFF60000. A second placing finds the state already set and makes no library call and no
// handler call.
TEST_F(ExtendedTest, placing_loads_the_sprite_set_once_and_runs_the_child) {
    running({}, 0);
    put16(kObject + event_slot::kSpriteChildCount, 1);
    const u32 c = sprite(330, 1);
    EXPECT_EQ(run({kPlace, 1, 0xFFF6, 20, 0x8003, 0x0044}), 1u);
    ASSERT_GE(g_library.size(), 3u);
    // The sprite-set load takes r4 to r6 only.
    EXPECT_EQ(g_library[0], (LibraryCall{sprite_callee::kSpriteSetLoad, c, 0x8003, 0x44, g_library[0].r7,
                                         g_library[0].fifth}));
    EXPECT_EQ(get32(c + kX), 0xFFF60000u);
    EXPECT_EQ(get32(c + kY), 20u << 16);
    EXPECT_EQ(get16(c + kCharacter), 0x44u);
    EXPECT_EQ(get16(c + kState), 1u);
    EXPECT_EQ(calls_to(kSpriteChildHandler).size(), 1u);
    EXPECT_EQ(pointer(), kScriptArea + 12);
    g_library.clear();
    run({kPlace, 1, 1, 1, 1, 1});
    EXPECT_TRUE(g_library.empty());
    EXPECT_EQ(calls_to(kSpriteChildHandler).size(), 1u);
}

TEST_F(ExtendedTest, removing_a_sprite_child_sets_state_2_and_runs_it) {
    running({});
    put16(kObject + event_slot::kSpriteChildCount, 1);
    const u32 c = sprite(330, 1);
    EXPECT_EQ(run({kRemove, 1}), 1u);
    // The recording handler does nothing with the child, so the state set by the command is still
    // there to read.
    EXPECT_EQ(get16(c + kState), 2u);
    ASSERT_EQ(calls_to(kSpriteChildHandler).size(), 1u);
    EXPECT_EQ(pointer(), kScriptArea + 4);
}

// The step is the distance from the present factor to the target divided by the frames: 0x100 / 16
// = 16 going up, and -0x100 / 3 = -85, or 0xFFAB, going down. Zero frames give step 0, the answer
// of the divide routine for a zero divisor.
TEST_F(ExtendedTest, the_tweens_and_moves_set_their_steps_from_the_values_reached) {
    struct Case {
        const char* name;
        std::initializer_list<u16> entry;
        u32 factor_field, factor, flag, field, value, size;
    } const cases[] = {
        {"width up", {kWidth, 1, 0x100, 16}, kWidthFactor, 0, 0x0100, kWidthStep, 16, 8},
        {"width down", {kWidth, 1, 0, 3}, kWidthFactor, 0x100, 0x0100, kWidthStep, 0xFFAB, 8},
        {"width frames", {kWidth, 1, 0, 3}, kWidthFactor, 0x100, 0x0100, kWidthFrames, 3, 8},
        {"height", {kHeight, 1, 0x80, 2}, kHeightFactor, 0, 0x0010, kHeightStep, 0x40, 8},
        {"zero frames", {kHeight, 1, 0x80, 0}, kHeightFactor, 0, 0x0010, kHeightStep, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running({});
        put16(kObject + event_slot::kSpriteChildCount, 1);
        const u32 s = sprite(330, 1);
        put16(s + c.factor_field, c.factor);
        // A flag set beforehand shows that the command adds its own bit and keeps the others.
        put16(s + kFlags, 0x4000);
        EXPECT_EQ(run(c.entry), 1u);
        EXPECT_EQ(get16(s + c.field), c.value);
        EXPECT_EQ(get16(s + kFlags), 0x4000u | c.flag);
        EXPECT_EQ(pointer(), kScriptArea + c.size);
    }
}

// The child starts at 0, 0, so each velocity is the whole target divided by 3 frames: 6553600 / 3
// = 2184533 for x. For y, 0xFFFF is -1, and -65536 / 3 rounds toward zero to -21845.
TEST_F(ExtendedTest, a_timed_move_divides_the_16_16_distance) {
    running({});
    put16(kObject + event_slot::kSpriteChildCount, 1);
    const u32 s = sprite(330, 1);
    EXPECT_EQ(run({kMove, 1, 100, 0xFFFF, 3, 0}), 1u);
    EXPECT_EQ(get32(s + kTargetX), 100u << 16);
    EXPECT_EQ(get32(s + kVelocityX), u32(100 * 65536 / 3));
    EXPECT_EQ(get32(s + kTargetY), 0xFFFF0000u);
    EXPECT_EQ(get32(s + kVelocityY), u32(-65536 / 3));
    EXPECT_EQ(get16(s + kMoveFrames), 3u);
    EXPECT_EQ(get16(s + kFlags), 0x1000u);
    EXPECT_EQ(pointer(), kScriptArea + 12);
}

// The start value 10 is divided by the 2 frames and the 5 is taken from the target 20; the 15 is
// stored with 8 fraction bits as 0x0F00. Corners 0 to 3 each set their own flag bit, 1 shifted
// left by the corner number. Other corner numbers, including -1, change no flag but still consume
// the entry's 12 bytes.
TEST_F(ExtendedTest, the_corner_set_up_divides_the_corner_alone) {
    struct Case {
        u16 corner;
        u32 flag, sx_field, frames_field;
        bool writes;
    } const cases[] = {{0, 0x0001, 0x20, 0x2C, true},
                       {3, 0x0008, 0x62, 0x9E, true},
                       {4, 0, 0, 0, false},
                       {0xFFFF, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        running({});
        put16(kObject + event_slot::kSpriteChildCount, 1);
        const u32 s = sprite(330, 1);
        // Corner values lie 6 bytes apart from offset 0x1C on, so corner 3 starts at 0x2E.
        const u32 corner = s + u32(i32(i16(c.corner)) * 6);
        if (c.writes) put16(corner + 0x1C, 10);
        EXPECT_EQ(run({kCorner, 1, c.corner, 2, 20, 4}), 1u);
        EXPECT_EQ(pointer(), kScriptArea + 12);
        if (!c.writes) {
            EXPECT_EQ(get16(s + kFlags), 0u);
            continue;
        }
        EXPECT_EQ(get16(s + kFlags), c.flag);
        EXPECT_EQ(get16(s + c.sx_field), 0x0F00u);
        EXPECT_EQ(get16(s + c.frames_field), 2u);
    }
}

// The two address words join into 0x06054000 and go to the movement start in r5, with the child in
// r4. Flag 0x2000 is set on the child.
TEST_F(ExtendedTest, the_movement_script_command_starts_its_step) {
    running({});
    put16(kObject + event_slot::kSpriteChildCount, 1);
    const u32 s = sprite(330, 1);
    EXPECT_EQ(run({kScript, 1, 0x0605, 0x4000}), 1u);
    ASSERT_EQ(g_library.size(), 1u);
    EXPECT_EQ(g_library[0].r4, s);
    EXPECT_EQ(g_library[0].r5, 0x06054000u);
    EXPECT_EQ(get16(s + kFlags), 0x2000u);
    EXPECT_EQ(pointer(), kScriptArea + 8);
}

} // namespace

// The event-script object's frame: its phases and start, the commands of one
// call up to the first that ends the frame, the dispatch of unknown offsets
// and of the second interpreter, and the frame end's timer, animation step and
// script clock.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;

class EventScriptTest : public EventTest {};

TEST_F(EventScriptTest, a_start_without_a_script_frees_the_slot_and_writes_nothing_else) {
    script({});
    put32(kObject + event_slot::kScript, 0);
    // Clock and fill cell get markers, because a normal start would overwrite both.
    put16(kObject + event_slot::kScriptClock, 0x1234);
    put16(kObject + event_slot::kFillCell, 0x5555);
    frame();
    EXPECT_EQ(get8(kObject), 0u);
    // The slot is given up before the phase advances, so it still reads 1.
    EXPECT_EQ(get8(kObject + slot::kPhase), 1u);
    EXPECT_EQ(get16(kObject + event_slot::kScriptClock), 0x1234u);
    EXPECT_EQ(get16(kObject + event_slot::kFillCell), 0x5555u);
    EXPECT_EQ(get32(kObject + event_slot::kTail), 0u);
}

TEST_F(EventScriptTest, phase_3_frees_the_slot_and_later_phases_do_nothing) {
    struct Case {
        u32 phase, kind;
    } const cases[] = {{3, 0}, {4, 0xE2}, {0xFF, 0xE2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        running({kWaitFrames, 5});
        // The helper prepares a running object; its phase is replaced here so that the wait
        // command is ready but must not be reached.
        put8(kObject + slot::kPhase, c.phase);
        frame();
        EXPECT_EQ(get8(kObject), c.kind);
        EXPECT_EQ(clock(), 0u);
        EXPECT_EQ(pointer(), kScriptArea);
    }
}

TEST_F(EventScriptTest, the_start_runs_the_first_commands_in_its_own_call) {
    script({kSpawnCaption, 1, 2, 3, 4, 5, kWaitFrames, 3});
    // These fields are filled with leftovers of an earlier use of the slot. The start has to clear
    // them before the first command runs: the child count must end at 1, not at 0x78.
    for (u32 f : {0x70u, 0x72u, 0x74u, 0x78u, 0x7Au, 0x7Cu, 0x7Eu, 0x82u})
        put16(kObject + f, 0x77);
    put_bytes(kObject + 0x90, {9, 9});
    frame();
    EXPECT_EQ(get8(kObject), 0xE2u);
    EXPECT_EQ(get8(kObject + slot::kPhase), 2u);
    EXPECT_EQ(get16(kObject + event_slot::kFillCell), 0xCA00u);
    EXPECT_EQ(get16(kObject + 0x90), 0u);
    const u32 child = slot_at(320);
    EXPECT_EQ(get8(child), 0xE3u);
    EXPECT_EQ(get32(kObject + event_slot::kTail), child);
    EXPECT_EQ(get32(child + event_child::kPrevious), kObject);
    EXPECT_EQ(get16(kObject + event_slot::kChildCount), 1u);
    EXPECT_EQ(pointer(), kScriptArea + 12);
    // The call that meets the wait counts as its first frame, so a wait of 3 leaves 2.
    EXPECT_EQ(get16(kObject + event_slot::kWaitFlag), 1u);
    EXPECT_EQ(get16(kObject + event_slot::kWaitCount), 2u);
    EXPECT_EQ(get16(kObject + event_slot::kColourTimer), 0u);
    EXPECT_EQ(get16(kObject + event_slot::kSpriteChildCount), 0u);
    EXPECT_EQ(clock(), 1u);
}

TEST_F(EventScriptTest, the_colour_timer_switches_nbg3_colour_off_when_it_reaches_1) {
    // The timer acts on the step from 2 to 1 and at no other value here. It stops at 0, and it
    // counts as unsigned: 0x8000 goes down to 0x7FFF instead of being taken for a negative,
    // expired timer.
    struct Case {
        u32 timer, after;
        bool acts;
    } const cases[] = {{2, 1, true}, {1, 0, false}, {0, 0, false}, {0x8000, 0x7FFF, false}, {3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        running({kClearLayer, 0});
        put16(kObject + event_slot::kColourTimer, c.timer);
        put_bytes(kVdp2ChangedGroups, {0x01});
        put16(kCcctlImage, 0x00FF);
        frame();
        EXPECT_EQ(get16(kObject + event_slot::kColourTimer), c.after);
        // Bit 7 is added to the change flags and bit 3 is taken out of the colour word, 0x00FF
        // becoming 0x00F7. The other bits have to stay as they were.
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.acts ? 0x81u : 0x01u);
        EXPECT_EQ(get16(kCcctlImage), c.acts ? 0x00F7u : 0x00FFu);
    }
}

TEST_F(EventScriptTest, the_script_clock_wraps_at_16_bits) {
    running({kWaitFrames, 9});
    // The next count after 0xFFFF is 0.
    put16(kObject + event_slot::kScriptClock, 0xFFFF);
    frame();
    EXPECT_EQ(clock(), 0u);
}

TEST_F(EventScriptTest, the_end_command_frees_the_object_without_the_frame_end) {
    running({kRequestSound, 7, kEnd, 0});
    // An animation frame and a running timer are left pending. Both must still be pending
    // afterwards, as the end command leaves the call before the frame end.
    put16(kObject + cell_anim::kFramesLeft, 1);
    put16(kObject + event_slot::kColourTimer, 2);
    frame();
    EXPECT_EQ(get8(kObject), 0u);
    EXPECT_EQ(clock(), 0u);
    // The pointer has passed the sound request and stays on the end command itself.
    EXPECT_EQ(pointer(), kScriptArea + 4);
    EXPECT_EQ(get16(kObject + event_slot::kColourTimer), 2u);
    EXPECT_TRUE(calls_to(event_callee::kDmaCopy).empty());
}

TEST_F(EventScriptTest, high_command_numbers_go_to_the_second_interpreter_whose_answer_says_go_on) {
    // Command 39 toggles a sprite child that is not there (consumed, go on);
    // the command routed by its offset creates one, which waits for the stream.
    put16(kExtendedDispatchTable + 2 * (39 - 29), 0x3F6);
    put16(kExtendedDispatchTable + 2 * (kSecond - 29), 0x256);
    put32(kStagePhase, 3);
    // With the stream unfinished the second command cannot create its child. It keeps its place in
    // the script, four bytes in, and slot 320 stays empty.
    put32(kCh0StageDone, 0);
    running({39, 5, kSecond, 0, 0, 0, 0, 0});
    put16(kObject + cell_anim::kFramesLeft, 2);
    put16(kObject + cell_anim::kRunFrames, 2);
    frame();
    EXPECT_EQ(pointer(), kScriptArea + 4);
    EXPECT_EQ(get8(slot_at(320)), 0u);
    // Waiting in the second interpreter still leads to the normal frame end: one animation copy is
    // made and the clock advances.
    EXPECT_EQ(calls_to(event_callee::kDmaCopy).size(), 1u);
    EXPECT_EQ(clock(), 1u);
}

TEST_F(EventScriptTest, an_unlisted_offset_is_called_at_its_address_and_the_call_ends_there) {
    stand_in(kUnlistedTarget, recorder<kUnlistedTarget>);
    running({kUnlisted, 0});
    const u32 sp = ctx.r[15];
    // The frame routine is called directly here, as the stack pointer does not come back to its
    // starting value on this path.
    ctx.r[4] = kObject;
    call(ctx, f_060376AA, kReturn);
    ASSERT_EQ(calls_to(kUnlistedTarget).size(), 1u);
    // The unlisted target is reached by a jump, and its return goes straight to the caller, so the
    // frame end with its clock is not run.
    EXPECT_EQ(clock(), 0u);
    // The jump leaves the frame's saves to the code at that address.
    EXPECT_EQ(ctx.r[15], sp - 36);
}

} // namespace

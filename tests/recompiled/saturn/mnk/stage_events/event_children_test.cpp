// Event commands on caption and tile-block children: spawning and linking,
// the walk that finds a child by number, starting and adjusting it, placing
// it and waiting for it.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;
using namespace event_child;

// Both child handlers are replaced by recorders, so a test can see whether a command called the
// child without the real handler drawing or changing the record.
class EventChildTest : public EventTest {
  protected:
    void SetUp() override {
        EventTest::SetUp();
        stand_in(event_handler::kCaption, recorder<event_handler::kCaption>);
        stand_in(event_handler::kTileBlock, recorder<event_handler::kTileBlock>);
    }
};

TEST_F(EventChildTest, spawned_children_are_numbered_and_appended_to_the_list) {
    running({kSpawnCaption, 0x12, 5, 6, 0, 0x300, kSpawnTileBlock, 0x400, 7, 8, 3, 2, kWaitFrames, 2});
    // Numbers continue from the stored count: with 4 children counted, the two spawned here get 5
    // and 6.
    put16(kObject + event_slot::kChildCount, 4);
    // A value that cannot be a leftover of the list: the first spawn has to replace it with the
    // new child, since the tail still points at the object and the list is therefore empty.
    const u32 head_before = 0x0BAD0000;
    put32(kObject + event_slot::kHead, head_before);
    put32(kObject + event_slot::kTail, kObject);
    frame();
    // Children take the first free slots from 320 upwards, here two neighbours in the order of
    // their commands.
    const u32 a = slot_at(320), b = slot_at(321);
    EXPECT_EQ(get8(a), 0xE3u);
    EXPECT_EQ(get8(b), 0xE4u);
    EXPECT_EQ(get32(a + slot::kHandler), event_handler::kCaption);
    EXPECT_EQ(get32(b + slot::kHandler), event_handler::kTileBlock);
    EXPECT_EQ(get16(a + kNumber), 5u);
    EXPECT_EQ(get16(b + kNumber), 6u);
    EXPECT_EQ(get16(kObject + event_slot::kChildCount), 6u);
    EXPECT_EQ(get32(kObject + event_slot::kHead), a); // the object is the first node
    EXPECT_EQ(get32(a + kPrevious), kObject);
    EXPECT_EQ(get32(a + kNext), b);
    EXPECT_EQ(get32(b + kPrevious), a);
    EXPECT_EQ(get32(b + kNext), 0u);
    EXPECT_EQ(get32(kObject + event_slot::kTail), b);
    EXPECT_EQ(get32(a + kOwner), kObject);
    // Caption: font mode, cursor and home, delay - 1, cell base.
    EXPECT_EQ(get16(a + kWidth), 0x12u);
    EXPECT_EQ(get16(a + kColumn), 5u);
    EXPECT_EQ(get16(a + kHomeColumn), 5u);
    EXPECT_EQ(get16(a + kRow), 6u);
    EXPECT_EQ(get16(a + kHomeRow), 6u);
    // The delay operand 0 is stored less one, so it wraps to 0xFFFF in 16 bits.
    EXPECT_EQ(get16(a + kDelay), 0xFFFFu);
    EXPECT_EQ(get16(a + kCell), 0x300u);
    // Tile block: first cell, cursor and home, width and height.
    EXPECT_EQ(get16(b + kCell), 0x400u);
    EXPECT_EQ(get16(b + kHomeColumn), 7u);
    EXPECT_EQ(get16(b + kHomeRow), 8u);
    EXPECT_EQ(get16(b + kWidth), 3u);
    EXPECT_EQ(get16(b + kHeight), 2u);
    // Two spawns of six words each take 24 bytes, and the pointer rests on the wait command that
    // ends the frame.
    EXPECT_EQ(pointer(), kScriptArea + 24);
    // Spawning only prepares a child; its handler is not called by the command.
    EXPECT_TRUE(calls_to(event_handler::kCaption).empty());
}

TEST_F(EventChildTest, a_spawn_with_every_slot_taken_waits_on_its_entry) {
    // Slots 320 to 383 are the ones searched for a child. With each of them occupied the spawn
    // cannot complete.
    running({kSpawnCaption, 0, 0, 0, 1, 0, kEnd, 0});
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    for (int f = 0; f < 2; f++)
        frame();
    EXPECT_EQ(pointer(), kScriptArea);
    EXPECT_EQ(get16(kObject + event_slot::kChildCount), 0u);
    // The frame end still runs while the spawn waits, so the clock counts both frames although the
    // pointer has not moved.
    EXPECT_EQ(clock(), 2u);
    // Freeing the very last slot proves that the search reaches the end of the range. The same
    // frame then goes on to the end command, which frees the object.
    put_bytes(slot_at(383), {0});
    frame();
    EXPECT_EQ(get8(slot_at(383)), 0xE3u);
    // The delay operand is 1 here, and 1 - 1 leaves 0.
    EXPECT_EQ(get16(slot_at(383) + kDelay), 0u);
    EXPECT_EQ(get8(kObject), 0u);
}

TEST_F(EventChildTest, the_walk_passes_over_sprite_children_and_stops_after_child_count_others) {
    // The count limits how many numbered children are looked at, not how many list nodes. With a
    // count of 1 the caption is still found behind the sprite child, which is passed over without
    // being counted; with a count of 9 the walk ends at the end of the list.
    struct Case {
        const char* name;
        u32 count, wanted;
        bool found;
    } const cases[] = {
        {"behind a sprite child with the same number", 1, 1, true},
        {"child_count 0", 0, 1, false},
        {"number beyond the count", 2, 3, false},
        {"second numbered node", 2, 2, true},
        {"end of the list", 9, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running({kSetPosition, u16(c.wanted), 30, 20, kEnd, 0}, c.count);
        // The sprite child comes first and bears the wanted number itself, so a walk that did not
        // check the kind would place it instead.
        link_child(330, 0xE5, c.wanted);
        const u32 one = link_child(331, 0xE3, 1);
        const u32 two = link_child(332, 0xE4, 2);
        put16(one + kColumn, 0);
        put16(two + kColumn, 0);
        frame();
        const u32 target = c.wanted == 1 ? one : two;
        EXPECT_EQ(get16(target + kColumn), c.found ? 30u : 0u);
        EXPECT_EQ(get16(target + kHomeRow), c.found ? 20u : 0u);
        EXPECT_EQ(get16(slot_at(330) + kColumn), 0u);
        // The command is consumed, four words, whether or not the child was found; a missing child
        // does not hold the script.
        EXPECT_EQ(pointer(), kScriptArea + 8);
    }
}

TEST_F(EventChildTest, the_start_commands_take_only_idle_children_of_their_kind_and_call_them) {
    struct Case {
        const char* name;
        u16 command;
        u32 kind, state;
        bool starts;
    } const cases[] = {
        {"caption", kStartCaption, 0xE3, 0, true},
        {"running caption", kStartCaption, 0xE3, 1, false},
        {"leaving caption", kStartCaption, 0xE3, 2, false},
        {"caption start on a tile block", kStartCaption, 0xE4, 0, false},
        {"tile block", kStartTileBlock, 0xE4, 0, true},
        {"tile start on a caption", kStartTileBlock, 0xE3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call_log().clear();
        // Both commands read the same four operands differently. A caption takes 4 and 6 as pause
        // and blinks and joins 0x0605 and 0x4321 into the text address 0x06054321; a tile block
        // takes them as count, first cell, column step and row step.
        running({c.command, 1, 4, 6, 0x0605, 0x4321, kEnd, 0}, 1);
        const u32 child = link_child(330, c.kind, 1);
        const u32 handler = c.kind == 0xE3 ? event_handler::kCaption : event_handler::kTileBlock;
        put32(child + slot::kHandler, handler);
        put16(child + kState, c.state);
        // A marker: starting a caption resets this word to 0, while starting a tile block has to
        // leave the 9 in place.
        put16(child + kParity, 9);
        frame();
        // A started child runs within the same frame, called with its own address in register 4. A
        // refused one is not called.
        EXPECT_EQ(calls_to(handler).size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(calls_to(handler)[0].r4, child);
        }
        EXPECT_EQ(get16(child + kState), c.starts ? 1u : c.state);
        if (c.command == kStartCaption) {
            EXPECT_EQ(get32(child + kText), c.starts ? 0x06054321u : 0u);
            EXPECT_EQ(get32(child + kTextStart), c.starts ? 0x06054321u : 0u);
            EXPECT_EQ(get16(child + kPause), c.starts ? 4u : 0u);
            EXPECT_EQ(get16(child + kBlinks), c.starts ? 6u : 0u);
            EXPECT_EQ(get16(child + kParity), c.starts ? 0u : 9u);
        } else {
            EXPECT_EQ(get16(child + kBlocks), c.starts ? 4u : 0u);
            EXPECT_EQ(get16(child + kFirstCell), c.starts ? 6u : 0u);
            EXPECT_EQ(get16(child + kColumnStep), c.starts ? 0x0605u : 0u);
            EXPECT_EQ(get16(child + kRowStep), c.starts ? 0x4321u : 0u);
            EXPECT_EQ(get16(child + kParity), 9u);
        }
        // A refused start is skipped like a successful one, so the pointer moves past its six
        // words in each case.
        EXPECT_EQ(pointer(), kScriptArea + 12);
    }
}

TEST_F(EventChildTest, the_setters_write_their_words_whatever_the_kind_and_state) {
    struct Case {
        // In the entries with 99, the child's number is the second operand and the first is not
        // used to find it: the linked child bears number 1. The size and step commands have the
        // number first, followed by two values.
        std::initializer_list<u16> entry;
        u32 field, value, size;
    } const cases[] = {
        {{kSetDelay, 99, 1, 0}, kDelay, 0xFFFF, 8},
        {{kSetDelay, 99, 1, 1}, kDelay, 0, 8},
        {{kSetMode, 99, 1, 0x22}, kWidth, 0x22, 8},
        {{kSetSize, 1, 5, 6}, kHeight, 6, 8},
        {{kSetStep, 1, 0xFFFE, 3}, kColumnStep, 0xFFFE, 8},
        {{kSetChildSound, 99, 1, 0x8123}, kSound, 0x8123, 8},
        {{kSetCellBase, 99, 1, 0x0C00}, kCell, 0x0C00, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        running(c.entry, 1);
        // The end command is placed right behind the entry. Reaching it in the same frame shows
        // that the setter took the stated number of bytes and did not end the frame.
        put_words(kScriptArea + c.size, {kEnd, 0});
        const u32 child = link_child(330, 0xE4, 1);
        // State 2 on a tile block would be refused by the start commands, but the setters have to
        // write anyway.
        put16(child + kState, 2);
        frame();
        EXPECT_EQ(get16(child + c.field), c.value);
        EXPECT_EQ(get8(kObject), 0u);
    }
}

TEST_F(EventChildTest, waiting_for_a_child_holds_until_it_is_idle_and_then_goes_on_in_the_same_frame) {
    running({kWaitForChild, 1, kRequestSound, 5, kWaitFrames, 9}, 1);
    const u32 child = link_child(330, 0xE3, 1);
    put16(child + kState, 1);
    frame();
    frame();
    EXPECT_EQ(pointer(), kScriptArea);
    put16(child + kState, 0);
    frame();
    // Once the child is idle, the wait and the sound request, two words each, are passed in one
    // frame, and the script stops at the frame wait.
    EXPECT_EQ(pointer(), kScriptArea + 8);
    EXPECT_EQ(get16(kObject + event_slot::kWaitFlag), 1u);
}

TEST_F(EventChildTest, waiting_for_a_number_that_no_child_bears_holds_for_good) {
    running({kWaitForChild, 2, kEnd, 0}, 1);
    link_child(330, 0xE3, 1);
    for (int f = 0; f < 3; f++)
        frame();
    EXPECT_EQ(pointer(), kScriptArea);
    // The script stands still but the frame end goes on, so the clock counts the three frames.
    EXPECT_EQ(clock(), 3u);
}

} // namespace

// The scene script object: its phases and set-up, the fetch and its exits,
// the frame tail, and the commands on children, waits and the text plane.
#include "tests/recompiled/arcade/stv/stage_control/scene_fixture.h"

namespace stv_test {
namespace {

// Runs the scene script object's handler one frame at a time over short scripts and checks the
// memory it leaves. A test writes words at kScript, points the object at them and calls frame();
// the handler then carries out records until a wait, the end or an unknown offset stops it.
// Results are read from the scene's fields, from the child slots and from the recorders that take
// the place of the children's handlers. Tests that start in phase 2 skip the handler's set-up, so
// those that link children first point the tail at the scene itself, as the set-up would have
// done.
class SceneScript : public SceneTest {};

TEST_F(SceneScript, PhasesAndTheSetUp) {
    struct Case {
        u8 phase;
        u32 pointer;
        u8 kind; // after the call
        bool set_up;
    };
    // Phases 0 and 1 set the object up when it has a script and free it when the pointer is 0.
    // Phase 3 frees it even with a script, and 4 and 0xFF leave it alone. The odd values put in
    // the clock and at +24 prove that the paths without a set-up write neither.
    const Case cases[] = {
        {1, 0, 0, false}, {0, 0, 0, false}, {3, kScript, 0, false}, {4, kScript, 1, false},
        {0xFF, kScript, 1, false}, {1, kScript, 0xE2, true}, {0, kScript, 0xE2, true},
    };
    script({kFrameWait, 1});
    for (const Case& c : cases) {
        put8(kScene, 1);
        put8(kScene + 2, c.phase);
        put32(kScene + so::kScript, c.pointer);
        put16(kScene + so::kClock, 0x1234);
        put16(kScene + 24, 0x5555);
        put32(kScene + so::kTail, 0);
        frame();
        EXPECT_EQ(get8(kScene), c.kind) << int(c.phase);
        // The set-up zeroes the clock and the same call goes on to run the script, so the frame
        // tail has already counted one frame.
        EXPECT_EQ(clock(), c.set_up ? 1u : 0x1234u) << int(c.phase);
        EXPECT_EQ(get16(kScene + 24), c.set_up ? 0xCA00u : 0x5555u);
        EXPECT_EQ(get32(kScene + so::kTail), c.set_up ? kScene : 0u);
        if (c.set_up) {
            EXPECT_EQ(get8(kScene + 2), 2u);
        }
    }
}

// Spawning and starting take place in one frame, so a start must find a child linked a few records
// earlier. The list is doubly linked through +8 and +12, and the first child's back link is the
// scene itself.
TEST_F(SceneScript, ChildrenAreSpawnedLinkedNumberedAndStarted) {
    script({kSpawnWriter, 2, 5, 6, 0, 0x4000,          // mode 2 at (5, 6), interval 0, base 0x4000
            kSpawnPicture, 0x2000, 7, 8, 3, 2,         // base 0x2000 at (7, 8), 3 wide, 2 high
            kStartWriter, 1, 9, 4, 0x0607, 0x1234,     // text 0x06071234
            kStartPicture, 2, 5, 0x0100, 4, 0xFFFF,    // 5 copies from code 0x100
            kStartPicture, 1, 5, 0, 0, 0,              // child 1 is a text writer: ignored
            kFrameWait, 1});
    const u32 a = slot_at(320), b = slot_at(321);
    put16(b + 88, 0x7777); // left as the slot's last user left it
    frame();
    // Five records of six words are 60 bytes and the wait is 4 more. The ignored start is passed
    // over at its full length.
    EXPECT_EQ(pointer(), kScript + 5 * 12 + 4);
    EXPECT_EQ(get16(kScene + so::kChildCount), 2u);
    EXPECT_EQ(get32(kScene + so::kHead), a);
    EXPECT_EQ(get32(kScene + so::kTail), b);
    EXPECT_EQ(get32(a + 8), kScene);
    EXPECT_EQ(get32(a + 12), b);
    EXPECT_EQ(get32(b + 8), a);
    EXPECT_EQ(get32(b + 12), 0u);
    EXPECT_EQ(get32(b + 188), kScene);
    EXPECT_EQ(get8(a), 0xE3u);
    EXPECT_EQ(get8(b), 0xE4u);
    EXPECT_EQ(get16(a + 112), 1u);
    EXPECT_EQ(get16(b + 112), 2u);
    // The writer's fields and its start.
    EXPECT_EQ(get16(a + 34), 5u);
    EXPECT_EQ(get16(a + 28), 5u);
    EXPECT_EQ(get16(a + 36), 6u);
    EXPECT_EQ(get16(a + 88), 0xFFFFu); // interval 0: no pauses
    EXPECT_EQ(get16(a + 24), 0x4000u);
    EXPECT_EQ(get16(a + 98), 2u);
    EXPECT_EQ(get32(a + 52), 0x06071234u);
    EXPECT_EQ(get32(a + 64), 0x06071234u);
    EXPECT_EQ(get16(a + 124), 9u);
    EXPECT_EQ(get16(a + 126), 4u);
    EXPECT_EQ(get16(a + 116), 1u);
    // The picture's.
    EXPECT_EQ(get16(b + 98), 3u);
    EXPECT_EQ(get16(b + 96), 2u);
    EXPECT_EQ(get16(b + 24), 0x2000u);
    EXPECT_EQ(get16(b + 88), 0x7777u);
    EXPECT_EQ(get16(b + 94), 0x100u);
    EXPECT_EQ(get16(b + 122), 5u);
    EXPECT_EQ(get16(b + 40), 4u);
    EXPECT_EQ(get16(b + 42), 0xFFFFu);
    // One run for each child, with the child in r4. The refused picture start on child 1 adds no
    // run of either handler.
    EXPECT_EQ(calls_to(kWriter), (std::vector<Call>{{kWriter, a, 1, sc::kTextPlane, 0xFFFF8000}}));
    EXPECT_EQ(calls_to(kPicture).size(), 1u);
    EXPECT_EQ(calls_to(kPicture)[0].r4, b);
    EXPECT_EQ(clock(), 1u);
}

// Children take slots 320 to 383. With all of them in use the record is still passed, 12 bytes and
// 4 for the wait, while the count stays 0 and the tail stays on the scene, so the failed spawn
// uses up no index.
TEST_F(SceneScript, AFullRangeSpawnsNothingAndTheNextTakesTheIndex) {
    for (u32 n = 320; n < 384; n++)
        put8(slot_at(n), 1);
    script({kSpawnWriter, 1, 0, 0, 1, 0, kFrameWait, 1});
    frame();
    EXPECT_EQ(get16(kScene + so::kChildCount), 0u);
    EXPECT_EQ(pointer(), kScript + 16);
    EXPECT_EQ(get32(kScene + so::kTail), kScene);
}

// The child count limits how many writers and pictures the walk looks at, and actors do not use it
// up. A command whose child is not found writes nothing and the script goes on.
TEST_F(SceneScript, TheChildWalkPassesOverActorsAndStopsAtTheCount) {
    put8(kScene + 2, 2);
    put32(kScene + so::kTail, kScene);
    child(330, 0xE5, 1); // an actor with the index: never chosen
    child(331, 0xE3, 2);
    child(332, 0xE4, 1);
    struct Case {
        u16 count, index;
        u32 found; // slot, or 0
    };
    // With count 2 and index 1 the walk passes actor 330, counts 331 and finds 332, third in the
    // list. With count 1 it stops after 331, so the same index finds nothing.
    const Case cases[] = {{2, 1, 332}, {2, 2, 331}, {2, 3, 0}, {1, 1, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        put16(kScene + so::kChildCount, c.count);
        for (u32 n : {330u, 331u, 332u})
            put16(slot_at(n) + 28, 0);
        script({kPosition, c.index, 9, 9, kFrameWait, 1});
        put32(kScene + so::kScript, kScript);
        frame();
        for (u32 n : {330u, 331u, 332u})
            EXPECT_EQ(get16(slot_at(n) + 28), n == c.found ? 9u : 0u) << c.count << " " << c.index;
        EXPECT_EQ(pointer(), kScript + 12);
    }
}

// The child's state is 1 throughout, which makes a text erase skip its child, yet these settings
// are written.
TEST_F(SceneScript, SettingsWriteTheirFieldsWhateverTheChildDoes) {
    put8(kScene + 2, 2);
    put32(kScene + so::kTail, kScene);
    child(340, 0xE3, 1, 1); // busy
    put16(kScene + so::kChildCount, 1);
    const u32 c = slot_at(340);
    struct Case {
        std::vector<u32> record;
        std::vector<std::pair<u32, u32>> fields;
    };
    // Settings with one value carry the child's index in the third word, those with two in the
    // second. An interval is stored less one, so 1 becomes 0 and 0 becomes 0xFFFF, which stands
    // for no pauses. A position goes to two pairs of fields, +34 with +36 and +28 with +30.
    const Case cases[] = {
        {{kInterval, 0, 1, 0}, {{88, 0xFFFF}}},
        {{kInterval, 0, 1, 1}, {{88, 0}}},
        {{kMode, 0, 1, 18}, {{98, 18}}},
        {{kSize, 1, 4, 5}, {{98, 4}, {96, 5}}},
        {{kPosition, 1, 7, 0xFFFE}, {{34, 7}, {28, 7}, {36, 0xFFFE}, {30, 0xFFFE}}},
        {{kStep, 1, 2, 3}, {{40, 2}, {42, 3}}},
        {{kChildSound, 0, 1, 44}, {{128, 44}}},
        {{kAttribute, 0, 1, 0x3000}, {{24, 0x3000}}},
    };
    for (const Case& k : cases) {
        record_then_wait(k.record, 1);
        frame();
        for (auto [field, value] : k.fields)
            EXPECT_EQ(get16(c + field), value) << k.record[0] << " +" << field;
        EXPECT_EQ(pointer(), kScript + 2 * k.record.size() + 4);
    }
}

// Three children show how state matters: the erase needs an idle child, while a retirement takes a
// busy one. The eraser order turns an existing child into another object in the same slot.
TEST_F(SceneScript, OrdersRetireEraseAndTurnIntoAnEraser) {
    record<kEraser>();
    put8(kScene + 2, 2);
    put32(kScene + so::kTail, kScene);
    child(341, 0xE3, 1);
    child(342, 0xE3, 2, 1); // busy
    child(343, 0xE4, 3);
    put16(kScene + so::kChildCount, 3);
    const u32 a = slot_at(341), b = slot_at(342), c = slot_at(343);
    put32(a + 4, kWriter);
    put32(b + 4, kWriter);
    put32(c + 4, kPicture);
    put16(a + 98, 0x0101);
    script({kEraseText, 1, 0x0607, 0x5000, kEraseText, 2, 0x0607, 0x6000, kRetire, 2,
            kToEraser, 3, 4, 5, 0, 6, kFrameWait, 1});
    frame();
    EXPECT_EQ(pointer(), kScript + 8 + 8 + 4 + 12 + 4);
    // The mode word gains 0x10 and keeps its other bits.
    EXPECT_EQ(get16(a + 98), 0x0111u);
    EXPECT_EQ(get32(a + 52), 0x06075000u);
    EXPECT_EQ(get16(a + 126), 1u);
    EXPECT_EQ(get16(a + 114), 1u);
    EXPECT_EQ(get16(a + 116), 1u);
    EXPECT_EQ(get32(b + 52), 0u); // busy: not written
    EXPECT_EQ(get16(b + 116), 2u); // retired in any state
    // The single run is the retired child's, made inside the command. The erase only prepares its
    // child, whose handler does not run in this frame's call.
    EXPECT_EQ(calls_to(kWriter).size(), 1u);
    EXPECT_EQ(calls_to(kWriter)[0].r4, b);
    // The eraser: fields, the hand-over, its handler run at once.
    EXPECT_EQ(get16(c + 98), 4u);
    EXPECT_EQ(get16(c + 96), 5u);
    EXPECT_EQ(get16(c + 88), 0xFFFFu);
    EXPECT_EQ(get16(c + 112), 6u);
    EXPECT_EQ(get8(c), 1u);
    EXPECT_EQ(get32(c + 4), kEraser);
    EXPECT_EQ(get8(c + 2), 1u);
    EXPECT_EQ(calls_to(kEraser).size(), 1u);
    EXPECT_EQ(calls_to(kPicture).size(), 0u);
}

// A countdown wait spends its first frame in the call that meets it, so counts 0 and 1 both last
// one frame. Seconds become frames in 16 bits: 1093 * 60 is 65580, which wraps to 44.
TEST_F(SceneScript, CountdownWaitsHoldForTheirFrames) {
    struct Case {
        std::vector<u32> record;
        u32 frames; // frames the record holds, the last one included
    };
    const Case cases[] = {
        {{kFrameWait, 3}, 3}, {{kFrameWait, 1}, 1}, {{kFrameWait, 0}, 1},
        {{kSecondsWait, 0}, 1}, {{kSecondsWait, 1}, 60}, {{kSecondsWait, 1093}, 44},
    };
    for (const Case& c : cases) {
        // Phase 1 makes the next frame run the set-up again, which restarts the clock for this
        // case.
        put8(kScene + 2, 1);
        put32(kScene + so::kScript, kScript);
        record_then_wait(c.record, 100);
        u32 frames = 0;
        // The pointer stays on the record while it holds; the limit of 200 ends the loop if the
        // wait never does.
        while (pointer() == kScript && frames < 200) {
            frame();
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << c.record[0] << " " << c.record[1];
        EXPECT_EQ(clock(), c.frames);
        // A clear flag shows that the 100-frame wait behind the record has not begun: a finished
        // countdown ends its frame there.
        EXPECT_EQ(get16(kScene + so::kWaitFlag), 0u);
    }
}

// The wait reads the child's state at +116 and lets go at 0. An index that finds no child is not
// taken for an idle one, so the script stays on the second record, and the clock still counts the
// held frames.
TEST_F(SceneScript, TheChildWaitHoldsUntilTheChildIsIdle) {
    put8(kScene + 2, 2);
    put32(kScene + so::kTail, kScene);
    child(350, 0xE4, 1, 1);
    child(351, 0xE5, 2);
    put16(kScene + so::kChildCount, 1);
    script({kChildWait, 1, kChildWait, 2, kFrameWait, 1});
    frame();
    EXPECT_EQ(pointer(), kScript);
    put16(slot_at(350) + 116, 0);
    frame();
    EXPECT_EQ(pointer(), kScript + 4); // an actor's index never answers
    frame();
    EXPECT_EQ(pointer(), kScript + 4);
    EXPECT_EQ(clock(), 3u);
}

// These waits compare the clock with a target as signed 16-bit numbers, before the frame tail adds
// its one: at clock 119 a target of 120 still holds.
TEST_F(SceneScript, WaitUntilCountsFromTheSetUp) {
    struct Case {
        std::vector<u32> record;
        u16 clock;
        bool passes;
        u16 target;
    };
    // The target is seconds * 60 plus a signed 32-bit frame count: 2 * 60 - 30 is 90. 547 seconds
    // give 32820, which is negative as a signed word and so already passed at clock 0. A clock of
    // 0x8000 is negative in the same way and stays below a target of 0.
    const Case cases[] = {
        {{kUntilSecond, 2}, 119, false, 120},
        {{kUntilSecond, 2}, 120, true, 120},
        {{kUntilTime, 2, 0, 30}, 149, false, 150},
        {{kUntilTime, 2, 0xFFFF, 0xFFE2}, 90, true, 90}, // F = -30
        {{kUntilSecond, 547}, 0, true, 0x8034},          // 32820 stored negative
        {{kUntilSecond, 1093}, 43, false, 44},
        {{kUntilSecond, 0}, 0x8000, false, 0},           // the counter wrapped
    };
    for (const Case& c : cases) {
        put8(kScene + 2, 2);
        put32(kScene + so::kScript, kScript);
        put16(kScene + so::kWaitFlag, 0);
        put16(kScene + so::kClock, c.clock);
        record_then_wait(c.record, 9);
        frame();
        // A held wait leaves its target in the counter. A passed one goes straight on to the next
        // record in the same frame, and the 9-frame wait there has spent one frame.
        EXPECT_EQ(get16(kScene + so::kWaitCounter), c.passes ? 8u : c.target) << c.record[1]; // 8: the next wait's
        EXPECT_EQ(pointer(), c.passes ? kScript + 2 * c.record.size() : kScript) << c.record[1];
        EXPECT_EQ(get16(kScene + so::kWaitFlag), 1u); // the frame wait's or its own
    }
}

TEST_F(SceneScript, TheFrameTailCountsTheColourTimerDown) {
    put8(kScene + 2, 2);
    script({kFrameWait, 100});
    struct Case {
        u16 countdown;
        std::vector<bool> writes; // per frame
    };
    // A countdown of 3 writes on its second frame and not again; starting from 1 or 0 there is no
    // write at all.
    const Case cases[] = {{3, {false, true, false, false}}, {1, {false, false}}, {0, {false}}};
    for (const Case& c : cases) {
        put16(kScene + so::kColourCountdown, c.countdown);
        // The image and the change flags are put back before each call, so a write shows only in
        // the frame that made it. The 100-frame wait outlasts the seven calls made here, so the
        // script needs no reset between cases.
        for (bool w : c.writes) {
            put16(p_stv::kColourCalculationImage, 0xFFFF);
            put8(p_stv::kRegisterChanges, 0);
            frame();
            EXPECT_EQ(get16(p_stv::kColourCalculationImage), w ? 0xFFF7u : 0xFFFFu) << c.countdown;
            EXPECT_EQ(get8(p_stv::kRegisterChanges), w ? 0x80u : 0u);
        }
    }
}

TEST_F(SceneScript, FillsWriteTheFillCellWithoutClipping) {
    put8(kScene + 2, 2);
    put16(kScene + 24, 0xCA00);
    struct Case {
        std::vector<u32> record;
        std::vector<i32> offsets;
    };
    // A rectangle is given by its start and an end that is left out: columns 2 to 5 and rows 3 to
    // 4 cover columns 2, 3 and 4 of row 3, at 3 * 128 + 2 * 2 = 388. A block is given by its start
    // and size. Column 64 runs on into the next row, and column 0xFFFF counts as -1, two bytes
    // before the plane, which is why the scan starts at -4.
    const Case cases[] = {
        {{kFillRect, 0, 2, 3, 5, 4}, {388, 390, 392}},
        {{kFillBlock, 0, 2, 3, 3, 1}, {388, 390, 392}},
        {{kFillRect, 0, 5, 3, 5, 9}, {}},
        {{kFillBlock, 0, 2, 3, 0, 4}, {}},
        {{kFillBlock, 0, 63, 0, 2, 2}, {126, 128, 254, 256}},
        {{kFillBlock, 0, 0xFFFF, 0, 1, 1}, {-2}},
    };
    for (const Case& c : cases) {
        for (i32 o = -4; o < 512; o += 2)
            put16(kPlane + u32(o), 0);
        record_then_wait(c.record, 9);
        frame();
        std::vector<i32> got;
        for (i32 o = -4; o < 512; o += 2)
            if (get16(kPlane + u32(o)) == 0xCA00) got.push_back(o);
        EXPECT_EQ(got, c.offsets) << c.record[0];
        EXPECT_EQ(pointer(), kScript + 12);
    }
}

// Both exits skip the frame tail, which is why the clock stays at 0.
TEST_F(SceneScript, TheEndAndAnUnknownOffsetReturnAtOnce) {
    put8(kScene + 2, 2);
    script({kEnd});
    frame();
    EXPECT_EQ(get8(kScene), 0u);
    EXPECT_EQ(clock(), 0u);
    // An offset no body stands at runs what lies there, through the bus.
    put8(kScene, 0xE2);
    put32(kScene + so::kScript, kScript);
    // The unknown code's table entry is 4, and the address reached is the jump base plus that
    // offset. The recorder has to stand there before the frame runs.
    record<0x06033F90>();
    script({kUnknown});
    frame();
    EXPECT_EQ(calls_to(0x06033F90).size(), 1u);
    EXPECT_EQ(clock(), 0u);
}

} // namespace
} // namespace stv_test

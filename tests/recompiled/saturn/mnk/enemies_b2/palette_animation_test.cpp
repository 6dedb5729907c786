// Palette animation: registration, the animator's set-up and its steps.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

constexpr u32 kAnimator = kObjectTable + 208 * kObjectSlotSize;
constexpr u32 kRecordA = 0x06041000;
constexpr u32 kRecordB = 0x06041100;
constexpr u32 kFramesA = 0x06041200;

// Table entries are 8 bytes: the record's address, with 0 meaning free, then the delay count at
// +4, the frame index at +5 and a word at +6.
u32 entry(u32 i) {
    return kPaletteAnimationTable + 8 * i;
}
// The transfer queue's entries: length, source and destination.
struct Transfer {
    u32 length, source, destination;
    bool operator==(const Transfer&) const = default;
};
// Stops at the first zero length, which marks a free entry, so it relies on the queue being filled
// from the front without gaps.
std::vector<Transfer> queued() {
    std::vector<Transfer> out;
    for (u32 e = kVramTransferQueue; e < kVramTransferQueue + 16 * 16 && get32(e) != 0; e += 16)
        out.push_back({get32(e), get32(e + 8), get32(e + 12)});
    return out;
}
// Nothing drains the queue in these tests, so it must be cleared by hand before a run whose copies
// are to be read alone.
void clear_queue() {
    for (u32 e = 0; e < 16 * 16; e += 4)
        put32(kVramTransferQueue + e, 0);
}

class PaletteAnimation : public MotionTest {
  protected:
    // first delay, step delay, frames, colours; frame i's block at 0x06042000 + 0x100 i.
    void record(u32 at, u32 first, u32 step, u32 frames, u32 colours, std::initializer_list<u16> targets) {
        put_bytes(at, {u8(first), u8(step), u8(frames), u8(colours)});
        put32(at + 4, kFramesA);
        put16(at + 8, u32(targets.size()));
        put_words(at + 10, targets);
        // Four frame addresses are written whatever the record's frame count. They sit at one
        // shared address, so records built here use the same blocks.
        for (u32 f = 0; f < 4; ++f)
            put32(kFramesA + 4 * f, 0x06042000 + 0x100 * f);
    }
    u32 register_record(u32 at) { return call(f_06036370, at); }
    // The first call sets the animator up and clears the registered records, so a test that wants
    // its record stepped must register it after this.
    void start_animator() {
        put_bytes(kAnimator, {1, 0, 0, 0});
        call(f_06036268, kAnimator);
    }
};

TEST_F(PaletteAnimation, registration_takes_the_first_free_entry_once_per_record) {
    record(kRecordA, 5, 0, 1, 1, {});
    EXPECT_EQ(register_record(kRecordA), entry(0));
    EXPECT_EQ(get32(entry(0)), kRecordA);
    EXPECT_EQ(get8(entry(0) + 4), 5u);
    EXPECT_EQ(register_record(kRecordA), 0u); // already there
    // Takes entry 1 by hand, so the next registration has to skip over it to entry 2.
    put32(entry(1), 0x06049999);
    EXPECT_EQ(register_record(kRecordB), entry(2));
    EXPECT_EQ(register_record(0), 0u); // matches a free entry's 0
    for (u32 i = 3; i < 8; ++i)
        EXPECT_EQ(register_record(0x06043000 + 16 * i), entry(i));
    // The table holds eight entries and is full now; a refusal is reported as 0.
    EXPECT_EQ(register_record(0x06044000), 0u); // a ninth
}

TEST_F(PaletteAnimation, list_registration_stops_at_zero_or_the_first_refusal) {
    // The list's first two records go to entries 1 and 2. The third is refused as a duplicate,
    // which stops the walk, so the fourth is not registered and entry 3 stays free.
    put32(entry(0), 0x06043020); // the list's third, already registered
    const u32 list = 0x06045000;
    for (u32 i = 0; i < 4; ++i)
        put32(list + 4 * i, 0x06043000 + 16 * i);
    put32(list + 16, 0);
    EXPECT_EQ(call(f_06036352, list), 0u);
    EXPECT_EQ(get32(entry(1)), 0x06043000u);
    EXPECT_EQ(get32(entry(2)), 0x06043010u);
    EXPECT_EQ(get32(entry(3)), 0u);
    // With a zero in the first place the walk ends before registering anything.
    put32(list, 0);
    call(f_06036352, list);
    EXPECT_EQ(get32(entry(3)), 0u);
}

TEST_F(PaletteAnimation, set_up_drops_earlier_records_and_a_second_animator_frees_itself) {
    // Marks the word at +6 to show that set-up clears the record address without wiping the rest
    // of the entry.
    put_bytes(entry(0) + 6, {0xAB, 0xCD});
    register_record(kRecordA);
    start_animator();
    EXPECT_EQ(get8(kAnimator), kPaletteAnimatorKind);
    EXPECT_EQ(get8(kAnimator + 2), 1u);
    EXPECT_EQ(get32(entry(0)), 0u);
    EXPECT_EQ(get16(entry(0) + 6), 0xABCDu);

    register_record(kRecordA);
    // With one animator already running, a second frees its own slot and must leave the record
    // registered since then in place.
    const u32 second = kAnimator + kObjectSlotSize;
    put_bytes(second, {1, 0, 0, 0});
    call(f_06036268, second);
    EXPECT_EQ(get8(second), 0u);
    EXPECT_EQ(get32(entry(0)), kRecordA);
}

TEST_F(PaletteAnimation, steps_copy_the_frame_to_every_target_at_the_records_pace) {
    start_animator();
    // First delay 1, then a step delay of 2, so a frame is copied on every third run: runs 2, 5, 8
    // and 11. With three frames the last of these is back at frame 0.
    record(kRecordA, 1, 2, 3, 16, {0x0010, 0x8000});
    register_record(kRecordA);
    // Runs: 1 waits (first delay 1), 2 steps frame 0, 3-4 wait, 5 steps frame 1.
    std::vector<std::vector<Transfer>> runs;
    for (int run = 0; run < 11; ++run) {
        clear_queue();
        call(f_06036268, kAnimator);
        runs.push_back(queued());
    }
    const auto copies = [](u32 frame) {
        const u32 source = 0x06042000 + 0x100 * frame;
        // A target is a colour index, doubled and added to 0x25F00000: 0x0010 gives 0x25F00020 and
        // 0x8000 gives 0x25F10000. The length is the record's colour count as it stands.
        return std::vector<Transfer>{{16, source, 0x25F00020}, {16, source, 0x25F10000}};
    };
    const std::vector<Transfer> none;
    const std::vector<std::vector<Transfer>> expected = {none, copies(0), none, none, copies(1), none,
                                                         none, copies(2), none, none, copies(0)};
    EXPECT_EQ(runs, expected);
}

TEST_F(PaletteAnimation, a_step_without_targets_still_advances) {
    start_animator();
    struct Case {
        const char* name;
        u32 frames, targets;
        std::vector<u32> indexes; // frame_index after each run
    } const cases[] = {
        {"no targets", 3, 0, {1, 2, 0, 1}},
        {"one frame", 1, 1, {0, 0, 0}},
        {"no frames", 0, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry 0 must be free again here. Otherwise kRecordA, still registered from the last
        // case, would be refused and would carry on from its old frame index.
        call(f_0603632C, 0);
        if (c.targets)
            record(kRecordA, 0, 0, c.frames, 4, {0x0001});
        else
            record(kRecordA, 0, 0, c.frames, 4, {});
        register_record(kRecordA);
        for (u32 want : c.indexes) {
            clear_queue();
            call(f_06036268, kAnimator);
            EXPECT_EQ(get8(entry(0) + 5), want);
            // One copy per target on each run, even where the frame index cannot move because the
            // record has one frame or none.
            EXPECT_EQ(queued().size(), c.targets);
        }
    }
}

TEST_F(PaletteAnimation, a_full_queue_loses_the_copy_but_the_record_moves_on) {
    start_animator();
    record(kRecordA, 0, 0, 2, 4, {0x0001});
    register_record(kRecordA);
    // A non-zero length marks an entry as taken, so this fills all 16 without giving them a
    // source.
    for (u32 e = 0; e < 16; ++e)
        put32(kVramTransferQueue + 16 * e, 1);
    call(f_06036268, kAnimator);
    // The frame that found no room is lost, not retried: the index has already gone from 0 to 1.
    EXPECT_EQ(get8(entry(0) + 5), 1u);
    // A source still at 0 shows that no waiting entry was overwritten.
    for (u32 e = 0; e < 16; ++e)
        EXPECT_EQ(get32(kVramTransferQueue + 16 * e + 8), 0u);
}

} // namespace

// The palette-animation trigger and the character animator: what they start,
// in which order, and when they end.
#include "tests/recompiled/saturn/stg_b/attached_objects_fixture.h"

namespace stg_b_test {
namespace {

constexpr u32 kLink = 0x06015654;
constexpr u32 kRegister = 0x06036370;
constexpr u32 kLoadSet = 0x0604DEF0;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kPalette = 0x0604E044;
constexpr u32 kDmaReset = 0x060621CC;
constexpr u32 kCopyPattern = 0x0604DFE0;
constexpr u32 kDmaState = 0x0606232E;
constexpr u32 kRelease = 0x0605BEEE;

TEST_F(AttachedObjectsTest, handlers_are_reached_through_the_record) {
    struct Entry {
        u32 address;
        SH2Fn fn;
    } const entries[] = {
        {0x060E5B38, p_stg_b::f_060E5B38}, {0x060E5D6A, p_stg_b::f_060E5D6A},
        {0x060E6168, p_stg_b::f_060E6168}, {0x060E6348, p_stg_b::f_060E6348},
        {0x060E63BE, p_stg_b::f_060E63BE},
    };
    // The other tests in this file hand the handler to run() as a function, so the mapping from
    // address to function is checked here alone.
    for (const Entry& e : entries)
        EXPECT_EQ(sh2_lookup(e.address), e.fn) << std::hex << e.address;
}

class PaletteTriggerTest : public AttachedObjectsTest {
  protected:
    void SetUp() override {
        AttachedObjectsTest::SetUp();
        record<kLink>();
        record<kRegister>();
    }
};

// The choice is the word at +0x70, and 0 to 3 pick an animation. 4 is the first value past the
// end, while 0x8000 and 0xFFFF are negative as signed words, so a signed check of the upper limit
// alone would let them through. These three register nothing but still end the object like the
// others.
TEST_F(PaletteTriggerTest, starts_the_chosen_animation_and_ends_in_the_same_call) {
    struct Case {
        u16 choice;
        u32 registered; // 0: nothing registered
    } const cases[] = {
        {0, 0x06043D14}, {1, 0x06043D74}, {2, 0x06043EB0}, {3, 0x06043F00}, {4, 0}, {0xFFFF, 0}, {0x8000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.choice);
        log().clear();
        // Byte 0 is the slot's kind, where 0 means free, and byte 2 is its phase. The bytes at
        // +0x90 start non-zero so that their clearing can be seen.
        put_bytes(kSlot, {0x42, 0, 0});
        put_bytes(kSlot + 0x90, {0x11, 0x22});
        put16(kSlot + 0x70, k.choice);
        run(p_stg_b::f_060E6348);
        // ASSERT rather than EXPECT, because log()[0] below would be out of range if nothing had
        // been called.
        ASSERT_GE(log().size(), 1u);
        EXPECT_EQ(log()[0].r4, kSlot);
        EXPECT_EQ(log()[0].r5, 4u);
        if (k.registered != 0) {
            ASSERT_EQ(log().size(), 2u);
            EXPECT_EQ(log()[1].address, kRegister);
            EXPECT_EQ(log()[1].r4, k.registered);
        } else {
            EXPECT_EQ(log().size(), 1u);
        }
        EXPECT_EQ(get8(kSlot), 0u);
        // Phase 1 in a slot that is already free shows that the set-up advanced the phase and the
        // freeing phase then ran in the same call.
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        EXPECT_EQ(get8(kSlot + 0x91), 0u);
    }
}

TEST_F(PaletteTriggerTest, without_layer_4_it_ends_without_touching_its_fields) {
    queue(kLink, {0xFFFFFFFF});
    put_bytes(kSlot, {0x42, 0, 0});
    put_bytes(kSlot + 0x90, {0x11, 0x22});
    run(p_stg_b::f_060E6348);
    EXPECT_EQ(order(), std::vector<u32>{kLink});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x11u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x22u);
}

TEST_F(PaletteTriggerTest, later_phases_only_free_or_leave_the_slot) {
    put_bytes(kSlot, {0x42, 0, 1});
    run(p_stg_b::f_060E6348);
    EXPECT_EQ(get8(kSlot), 0u);
    put_bytes(kSlot, {0x42, 0, 2});
    run(p_stg_b::f_060E6348);
    EXPECT_EQ(get8(kSlot), 0x42u);
    // The log is not cleared between the two runs, so its being empty covers both phases.
    EXPECT_TRUE(log().empty());
}

class CharacterAnimatorTest : public AttachedObjectsTest {
  protected:
    void SetUp() override {
        AttachedObjectsTest::SetUp();
        record<kLoadSet>();
        record<kRandom>();
        record<kPalette>();
        record<kDmaReset>();
        record<kCopyPattern>();
        record<kDmaState>();
        record<kRelease>();
        // The script start puts the script in the record's pointer; the step
        // shows the pattern the test chose.
        stand_in(kStartScript, [](SH2Context& c) {
            log().push_back({kStartScript, c.r[4], c.r[5], 0, 0, 0});
            put32(c.r[4] + 88, c.r[5]);
            rts(c);
        });
        stand_in(kStepScript, [](SH2Context& c) {
            log().push_back({kStepScript, c.r[4], 0, 0, 0, 0});
            put16(c.r[4] + 4, next_pattern());
            rts(c);
        });
    }
    // Static because the step's lambda captures nothing and could not reach a fixture member. The
    // value outlives a case and a test, so set it before any run that steps the script.
    static u16& next_pattern() {
        static u16 p;
        return p;
    }
};

// Bit 2 of the first draw separates the scripts: 0xFFFFFFF0 and 3 have it clear, 4 and 0x12345677
// have it set. The second draw keeps its low six bits as the entry, so 0xFFFFFFC1 gives 1 and 0x80
// gives 0. Entries are 4 bytes, so entry 63 lies 252 bytes into the script.
TEST_F(CharacterAnimatorTest, set_up_chooses_the_script_and_its_start_entry_from_two_draws) {
    struct Case {
        u32 first, second, script, entry;
    } const cases[] = {
        {0xFFFFFFF0, 0x00000000, 0x060E9E3C, 0},
        {0x00000003, 0x0000003F, 0x060E9E3C, 63},
        {0x00000004, 0xFFFFFFC1, 0x060EA044, 1},
        {0x12345677, 0x00000080, 0x060EA044, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        log().clear();
        queued_results().clear();
        queue(kRandom, {k.first, k.second});
        put_bytes(kSlot, {0x30, 0, 0});
        put16(kSlot + 0x7A, 77);
        run(p_stg_b::f_060E63BE);
        // The script is started between the draws: the start stores the script's address in the
        // record, and the entry offset is added to that pointer afterwards. Starting it last would
        // overwrite the offset.
        EXPECT_EQ(order(), (std::vector<u32>{kLoadSet, kRandom, kStartScript, kRandom}));
        EXPECT_EQ(log()[0].r4, kSlot);
        EXPECT_EQ(log()[0].r5, 59u);
        EXPECT_EQ(log()[0].r6, 0x224u);
        EXPECT_EQ(log()[2].r4, kSlot + 0x10);
        EXPECT_EQ(get32(kSlot + 0x68), k.script + 4 * k.entry);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x14), 1u);
        EXPECT_EQ(get16(kSlot + 0x64), 0u);
        EXPECT_EQ(get16(kSlot + 0x7A), 0u);
        EXPECT_EQ(get32(kSlot + 0x6C), 0x060F1B64u);
        EXPECT_EQ(get8(kSlot), 0x30u);
    }
}

// An upload depends on the pattern after the step differing from the one last shown, kept at
// +0x64. Equal values skip it, even for 0.
TEST_F(CharacterAnimatorTest, a_new_pattern_writes_its_palette_and_waits_for_its_pixels) {
    struct Case {
        u16 shown, pattern;
        bool uploads;
    } const cases[] = {{0, 1, true}, {5, 9, true}, {9, 9, false}, {0, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        log().clear();
        queued_results().clear();
        // The two 2s keep the handler polling and the 0 lets it go on, which makes three polls.
        // The last 2 stays queued, so a poll too many would not be mistaken for the default 0.
        queue(kDmaState, {2, 2, 0, 2});
        put_bytes(kSlot, {0x30, 0, 1});
        put16(kSlot + 0x64, k.shown);
        put16(kSlot + 0x7A, 10);
        next_pattern() = k.pattern;
        run(p_stg_b::f_060E63BE);
        if (k.uploads) {
            EXPECT_EQ(order(), (std::vector<u32>{kStepScript, kPalette, kDmaReset, kCopyPattern, kDmaState,
                                                 kDmaState, kDmaState}));
            // Patterns count from 1 and palettes from 0.
            EXPECT_EQ(log()[1].r4, u32(k.pattern - 1));
            EXPECT_EQ(log()[1].r5, 0x100u);
            EXPECT_EQ(log()[1].r6, 0x240u);
            EXPECT_EQ(log()[3].r4, kSlot);
        } else {
            EXPECT_EQ(order(), std::vector<u32>{kStepScript});
        }
        EXPECT_EQ(get16(kSlot + 0x64), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x7A), 11u);
    }
}

// The count before the step decides: 2399 goes on, 2400 ends and leaves 2401. 0x7FFF steps to
// 0x8000, negative as a signed word, and 0xFFFF wraps to 0; neither ends the object.
TEST_F(CharacterAnimatorTest, releases_the_character_after_frame_2400) {
    struct Case {
        u16 counted;
        bool ends;
    } const cases[] = {{2399, false}, {2400, true}, {0x7FFF, false}, {0xFFFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counted);
        log().clear();
        put_bytes(kSlot, {0x30, 0, 1});
        // The shown pattern equals the stepped one, which keeps the upload calls out of the
        // expected order.
        put16(kSlot + 0x64, 3);
        next_pattern() = 3;
        put16(kSlot + 0x7A, k.counted);
        run(p_stg_b::f_060E63BE);
        EXPECT_EQ(get16(kSlot + 0x7A), u16(k.counted + 1));
        if (k.ends) {
            EXPECT_EQ(order(), (std::vector<u32>{kStepScript, kRelease}));
            // The same number that the set-up passes in r6 to kLoadSet.
            EXPECT_EQ(log()[1].r4, 0x224u);
            EXPECT_EQ(get8(kSlot), 0u);
        } else {
            EXPECT_EQ(order(), std::vector<u32>{kStepScript});
            EXPECT_EQ(get8(kSlot), 0x30u);
        }
    }
}

} // namespace
} // namespace stg_b_test

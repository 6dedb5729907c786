// The sprite set loader: its starters and one item a frame from the runs.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// Drives the sprite set loader from its two starters through its frame handler to the freed slot.
// A starter claims a slot and stores a run list, found by set number or given by address. The
// handler then copies a run into the slot, loads its items one a frame and goes on to the next run
// until it meets 0xFFFF. Character registration is stubbed, so the tests rebuild the list of loads
// from the recorded calls.
constexpr u32 kSetTable = 0x06030000;
constexpr u32 kRuns = 0x06031000;
constexpr u32 kItems = 0x06032000;
constexpr u32 kItemData = 0x06040000;
constexpr u32 kRegisterCharacter = 0x0605BE1E;
constexpr u32 kPlainTag = 0x5046; // "PF": registered as stored

struct Load {
    u32 item, character, colour;
    bool operator==(const Load&) const = default;
};

class SpriteSetLoader : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        stub<kRegisterCharacter>([](SH2Context& k) { k.r[0] = 1; });
        put32(kGraphicsIndex + graphics_index::kSpriteSetTable, kSetTable);
        for (u32 n = 0; n < 16; n++) {
            put16(kItems + 8 * n, kPlainTag);
            put_bytes(kItems + 8 * n + 2, {1, 2});
            put32(kItems + 8 * n + 4, kItemData + 0x100 * n);
        }
    }
    // An entry takes 16 bytes: first item, item step, first character, character step, colour and
    // load count as words, then the item table's address at byte 12.
    void run_entry(u32 at, std::initializer_list<u16> words) {
        put_words(at, words);
        put32(at + 12, kItems);
    }
    void end_runs(u32 at) { put16(at, 0xFFFF); }
    u32 start(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        run(fn);
        return ctx.r[0];
    }
    // Runs the handler of slot 7 once a frame until it frees its slot.
    u32 frames_until_done(u32 limit = 100) {
        // The limit keeps a handler that never frees its slot from hanging the test. The returned
        // count includes the frame that frees the slot.
        u32 frames = 0;
        while (get8(slot(7)) != 0 && frames < limit) {
            ctx.r[4] = slot(7);
            run(f_06027132);
            frames++;
        }
        return frames;
    }
    std::vector<Load> loads() const {
        // Item data stands 0x100 bytes apart, so the address passed on the stack gives back the
        // item number: kItemData + 0x500 is item 5.
        std::vector<Load> v;
        for (const Call& c : g_calls)
            if (c.address == kRegisterCharacter) v.push_back({(c.stack[1] - kItemData) / 0x100, c.r4, c.r6});
        return v;
    }
};

TEST_F(SpriteSetLoader, loads_each_run_one_item_a_frame_and_frees_its_slot) {
    put32(kSetTable + 4 * 3, kRuns);
    // Two loads from item 2 by steps of 3 and character 10 by steps of 2 give items 2 and 5 at
    // characters 10 and 12, both with colour 0x1234.
    run_entry(kRuns, {2, 3, 10, 2, 0x1234, 2});
    run_entry(kRuns + 16, {0, 1, 100, 1, 0x0500, 1});
    end_runs(kRuns + 32);
    EXPECT_EQ(start(f_06027208, 0x10003), 0u); // only the low 16 bits are the set
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get32(slot(7) + slot::kHandler), 0x06027132u);
    EXPECT_EQ(get16(slot(7) + set_loader::kSetNumber), 3u);

    // Two runs and three loads: the first frame copies a run, each load and each
    // further run take a frame, and the frame that meets the end frees the slot.
    EXPECT_EQ(frames_until_done(), 2u + 3u + 1u);
    const std::vector<Load> expected = {{2, 10, 0x1234}, {5, 12, 0x1234}, {0, 100, 0x0500}};
    EXPECT_EQ(loads(), expected);
}

TEST_F(SpriteSetLoader, the_first_frame_copies_the_run_and_loads_nothing) {
    put32(kSetTable + 4 * 1, kRuns);
    run_entry(kRuns, {4, 1, 7, 1, 0x0100, 3});
    end_runs(kRuns + 16);
    start(f_06027208, 1);
    ctx.r[4] = slot(7);
    run(f_06027132);
    EXPECT_TRUE(loads().empty());
    // Phase 2 is the loading phase. The count is still the full 3 here, because copying the run
    // uses up a frame but no load.
    EXPECT_EQ(get8(slot(7) + slot::kPhase), 2u);
    EXPECT_EQ(get32(slot(7) + set_loader::kRun), kRuns);
    EXPECT_EQ(get32(slot(7) + set_loader::kItemTable), kItems);
    EXPECT_EQ(get16(slot(7) + set_loader::kLoadsLeft), 3u);
    ctx.r[4] = slot(7);
    run(f_06027132);
    EXPECT_EQ(loads(), (std::vector<Load>{{4, 7, 0x0100}}));
}

TEST_F(SpriteSetLoader, sets_up_to_256_are_looked_up_and_larger_numbers_keep_the_run_given) {
    struct Case {
        const char* name;
        SH2Fn starter;
        u32 r4;
        u32 loads;
    };
    const Case kCases[] = {
        {"set 256 is in the table", f_06027208, 256, 1},
        {"set 257 is not looked up", f_06027208, 257, 0},
        {"a run list by address", f_06027234, kRuns, 1},
        {"a set whose table entry is 0", f_06027208, 5, 0},
        {"a list that begins with its end", f_06027234, kRuns + 16, 0},
    };
    put32(kSetTable + 4 * 256, kRuns);
    // Entry 257 points at a good run, so zero loads show that the number was refused, not that its
    // entry was empty.
    put32(kSetTable + 4 * 257, kRuns);
    run_entry(kRuns, {1, 1, 1, 1, 0, 1});
    end_runs(kRuns + 16);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // The starter leaves the run field alone for set 257, so a run left there by the case
        // before would be loaded. Clearing the slot makes that field 0, which the handler treats
        // as nothing to load.
        std::memset(g_wram_h + (slot(7) & 0xFFFFF), 0, kObjectSlotSize);
        EXPECT_EQ(start(c.starter, c.r4), 0u);
        frames_until_done();
        EXPECT_EQ(loads().size(), c.loads);
        EXPECT_EQ(get8(slot(7)), 0u);
    }
}

TEST_F(SpriteSetLoader, starters_answer_minus_1_and_write_nothing_when_slots_7_to_13_are_taken) {
    for (u32 n = 7; n < 14; n++)
        put_bytes(slot(n), {1});
    for (SH2Fn fn : {f_06027208, f_06027234}) {
        EXPECT_EQ(start(fn, 0x1234), 0xFFFFFFFFu);
        // Slot 14 is checked as well, so a search that runs one slot too far is noticed.
        for (u32 n = 7; n < 15; n++) {
            EXPECT_EQ(get32(slot(n) + slot::kHandler), 0u);
            EXPECT_EQ(get32(slot(n) + set_loader::kRun), 0u);
        }
    }
    // With slot 11 the only free one in the range, the starter has to find it past four taken
    // slots. Set number 0xFFFF marks a run list given by address.
    put_bytes(slot(11), {0});
    EXPECT_EQ(start(f_06027234, kRuns), 0u);
    EXPECT_EQ(get32(slot(11) + set_loader::kRun), kRuns);
    EXPECT_EQ(get16(slot(11) + set_loader::kSetNumber), 0xFFFFu);
}

TEST_F(SpriteSetLoader, a_run_of_0_loads_wraps_and_a_failed_load_does_not_stop_it) {
    // The count drops after a load and is tested afterwards, so 0 does not mean none. Frame one
    // copies the run, frame two takes it from 0 to 0xFFFF and frame three to 0xFFFE.
    run_entry(kRuns, {1, 1, 1, 1, 0, 0});
    end_runs(kRuns + 16);
    put16(kItems + 8 * 1, 0x3F3F); // an unknown tag: the load fails
    start(f_06027234, kRuns);
    for (int frame = 0; frame < 3; frame++) {
        ctx.r[4] = slot(7);
        run(f_06027132);
    }
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get8(slot(7) + slot::kPhase), 2u);
    EXPECT_EQ(get16(slot(7) + set_loader::kLoadsLeft), 0xFFFEu);
    EXPECT_EQ(get16(slot(7) + set_loader::kItem), 3u);
    // The failed item still moves the item, character and count on, so item 2 gets character 2,
    // not 1.
    EXPECT_EQ(loads(), (std::vector<Load>{{2, 2, 0}})); // item 1 failed, item 2 loaded
}

TEST_F(SpriteSetLoader, other_phases_do_nothing) {
    // The third byte is the phase. A good run is planted too, so it is phase 3 alone that keeps
    // the handler from loading or freeing the slot.
    put_bytes(slot(7), {1, 0, 3});
    put32(slot(7) + set_loader::kRun, kRuns);
    run_entry(kRuns, {1, 1, 1, 1, 0, 1});
    ctx.r[4] = slot(7);
    run(f_06027132);
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get8(slot(7) + slot::kPhase), 3u);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace

// The module record and the stage 1 set-up: the record the core finds the
// routines by, the set-up's caption by mode, its scenery entries and the
// values the stage starts from; the descending sprite's set-up and sinking.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

TEST_F(Arcade1Test, record_holds_every_routine_at_its_address) {
    const SH2Module* m = sh2_module("ARCADE_1");
    // The lookup by name must return this very object, not just a record with equal values.
    ASSERT_EQ(m, &module);
    EXPECT_EQ(m->base, 0x060E0000u);
    EXPECT_EQ(m->size, 0x12000u);
    EXPECT_EQ(m->crc, 0xB9B4DDC3u);
    EXPECT_EQ(m->kind, kModuleOverlay);
    EXPECT_EQ(sh2_module_family(m), ModuleFamily::ArcadeOverlay);
    // The sizes fit a count of two-byte instructions: eight from 0x060E01AA end at 0x060E01BA,
    // where the next routine starts. The check goes from this list to the record, so a recorded
    // routine that is not listed here is not looked at.
    struct Entry {
        u32 address;
        SH2Fn fn;
        u16 size;
    } const entries[] = {
        {0x060E0000, f_060E0000, 110}, {0x060E0108, f_060E0108, 21},   {0x060E0132, f_060E0132, 60},
        {0x060E01AA, f_060E01AA, 8},   {0x060E01BA, f_060E01BA, 8},    {0x060E01CA, f_060E01CA, 91},
        {0x060E0308, f_060E0308, 338}, {0x060E06B8, f_060E06B8, 56},   {0x060E0728, f_060E0728, 248},
        {0x060E09CC, f_060E09CC, 296}, {0x060E0C64, f_060E0C64, 215},  {0x060E0E94, f_060E0E94, 651},
        {0x060E14E8, f_060E14E8, 57},  {0x060E155A, f_060E155A, 36},   {0x060E15A2, f_060E15A2, 43},
        {0x060E161C, f_060E161C, 100}, {0x060E16A8, f_060E16A8, 1945},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << std::hex << e.address);
        EXPECT_EQ(sh2_lookup(e.address), e.fn);
        // Setting 0x20000000 gives the SH-2's cache-through address of the same memory. A call
        // through either address has to reach the same function.
        EXPECT_EQ(sh2_lookup(e.address | 0x20000000), e.fn);
        // Without this flag an address absent from the table would pass unnoticed, because the
        // size check inside the loop would never run. The sizes are a separate array that shares
        // its index with funcs.
        bool found = false;
        for (u32 i = 0; i < m->nfuncs; i++)
            if (m->funcs[i].address == e.address) {
                found = true;
                EXPECT_EQ(m->sizes[i], e.size);
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(Arcade1Test, ran_flag_is_set_by_the_first_call_and_stays) {
    const SH2Module* m = &module;
    u32 index = 0;
    while (index < m->nfuncs && m->funcs[index].address != 0x060E06B8)
        index++;
    // Stops the test before the index is used if the routine was not found, as the search then
    // ends at nfuncs, one past the last entry.
    ASSERT_LT(index, m->nfuncs);
    // The record outlives a single test, so an earlier one may have set the flag already.
    m->ran[index] = 0;
    const u32 slot = 0x0607B9C0 + 330 * 192;
    put8(slot + 2, 9); // an idle phase: nothing else happens
    run_frame(f_060E06B8, slot);
    EXPECT_EQ(m->ran[index], 1u);
    run_frame(f_060E06B8, slot);
    EXPECT_EQ(m->ran[index], 1u);
}

// Every callee of the set-up, recorded.
constexpr u32 kVdp2Start = 0x06010BA4, kColourOffsets = 0x06012EDC, kVramConfig = 0x0605B3AC;
constexpr u32 kEntriesReset = 0x0602212A, kCopy = 0x0605349C, kCycles = 0x0605C164, kBackScreen = 0x0605D8BC;
constexpr u32 kRotation = 0x0605C2A4, kConfigure = 0x0605B820, kOpenEntry = 0x06021D00,
              kGraphicsSet = 0x0600DB6A;
constexpr u32 kKeepItem = 0x0601147C, kClearText = 0x0601F334, kStageCommand = 0x060365C8;
constexpr u32 kLanguagePalette = 0x060384DA, kPanel = 0x060208C4, kPriority = 0x0605B17C;
constexpr u32 kSpriteSet = 0x0600DA48, kStream = 0x0601134E, kFrameWait = 0x0605D9CA;
constexpr u32 kSpriteControl = 0x0605AF4C, kShadow = 0x0605ADF4, kCurrentEntry = 0x060135F4;

class StageSetupTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kVdp2Start>();
        record<kColourOffsets>();
        record<kVramConfig>();
        record<kEntriesReset>();
        record<kCopy>();
        record<kCycles>();
        stand_in(kBackScreen, back_screen);
        record<kRotation>();
        record<kConfigure>();
        record<kOpenEntry>();
        record<kGraphicsSet>();
        record<kKeepItem>();
        record<kClearText>();
        record<kStageCommand>();
        record<kLanguagePalette>();
        record<kPanel>();
        record<kPriority>();
        record<kSpriteSet>();
        record<kStream>();
        record<kFrameWait>();
        record<kSpriteControl>();
        record<kShadow>();
        record<kCurrentEntry>();
        // The set-up opens entry 3 first and then 0, 1 and 2. The answers must be queued in that
        // order, or it would write its callbacks and depths into the wrong entries.
        for (u32 n : {3u, 0u, 1u, 2u})
            queue(kOpenEntry, {kEntryTable + n * kEntrySize});
    }
    // The back screen: what the set-up handed it and the table word it sets.
    static void back_screen(SH2Context& c) {
        // The colour is read at the time of the call and kept in the stacked field, because r6 is
        // only a pointer and the memory behind it may have changed by the time the test looks.
        log().push_back({kBackScreen, c.r[4], c.r[5], c.r[6], c.r[7], get16(c.r[6])});
        put32(vdp2::kBackScreenTable, 0x23F3FFFF);
        rts(c);
    }
    void set_up() { run_frame(f_060E0308, 0); }
};

TEST_F(StageSetupTest, caption_follows_the_mode_stage_state_and_language) {
    // In mode 6 the text and stage command appear with stage state 1 or with flag 0x0800, but an
    // item is kept only with the former: 43 for language 0, 128 for language 1. A non-zero
    // language adds its palette even when there is no caption. Mode 2 shows the panel instead and
    // loads no language palette.
    struct Case {
        u8 mode;
        u32 stage_state, language;
        u16 flags;
        std::vector<u32> caption; // the calls between graphics set 15 and the priorities
        u32 item;                 // the item kept, 0 for none
    } const cases[] = {
        {6, 1, 0, 0, {kKeepItem, kClearText, kStageCommand}, 43},
        {6, 1, 1, 0, {kKeepItem, kClearText, kStageCommand, kLanguagePalette}, 128},
        {6, 0, 0, 0x0800, {kClearText, kStageCommand}, 0},
        {6, 0, 0, 0, {}, 0},
        {6, 0, 5, 0, {kLanguagePalette}, 0},
        {2, 1, 1, 0x0800, {kClearText, kPanel}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.mode) << " " << k.stage_state << " " << k.language);
        log().clear();
        // This also drops the answers SetUp queued. Each run of the set-up uses four, so they are
        // queued afresh for every case.
        queued_results().clear();
        for (u32 n : {3u, 0u, 1u, 2u})
            queue(kOpenEntry, {kEntryTable + n * kEntrySize});
        put8(kModeByte, k.mode);
        put32(kStageState, k.stage_state);
        put32(kLanguageWord, k.language);
        put16(kGameFlags, k.flags);
        set_up();
        const std::vector<u32> o = order();
        // Cuts the caption's calls out of the full order: everything after the first kGraphicsSet
        // up to the first kPriority. The assertion guards against a run without a graphics set,
        // which would otherwise look like an empty caption.
        size_t first = 0;
        while (first < o.size() && o[first] != kGraphicsSet)
            first++;
        ASSERT_LT(first, o.size());
        std::vector<u32> caption;
        for (size_t i = first + 1; i < o.size() && o[i] != kPriority; i++)
            caption.push_back(o[i]);
        EXPECT_EQ(caption, k.caption);
        const std::vector<Call> kept = calls_to(kKeepItem);
        EXPECT_EQ(kept.size(), k.item != 0 ? 1u : 0u);
        if (!kept.empty()) {
            EXPECT_EQ(kept[0].r4, k.item);
        }
        // These loops pass when there were no calls; whether there should have been any is settled
        // by the caption comparison above.
        for (const Call& c : calls_to(kStageCommand))
            EXPECT_EQ(c.r4, 0u);
        for (const Call& c : calls_to(kLanguagePalette)) {
            EXPECT_EQ(c.r4, 0x6E0u);
            EXPECT_EQ(c.r5, 0u);
        }
    }
}

TEST_F(StageSetupTest, opens_the_scenery_and_leaves_the_start_values) {
    put8(kModeByte, 6);
    put8(kCurrentEntryFlag, 0);
    // One bit is set beforehand so that the result 0x89 shows the set-up adding 0x88 to the
    // pending changes rather than replacing them.
    put8(kRegisterChanges, 0x01);
    // These bits must be gone afterwards: the set-up leaves exactly 0x0010 here.
    put16(vdp2::kColourControl, 0x0300);
    // The two pointers are placed in the module's data with made-up values, so finding them in
    // kStageEvents proves they were copied from here. The three scroll steps below are checked the
    // same way.
    put32(0x060EADF4, 0x060E9000);
    put32(0x060EADF8, 0x060E9100);
    for (u32 i = 0; i < 12; i += 4)
        put32(0x060E85AC + i, 0x11110000 + i);
    put32(kForwardSpeed, 5);
    set_up();

    const std::vector<Call> opened = calls_to(kOpenEntry);
    ASSERT_EQ(opened.size(), 4u);
    // Entry 3 is opened before the scenery, so the call for scenery entry n is found at opened[n +
    // 1].
    EXPECT_EQ(opened[0], (Call{kOpenEntry, 0x060E8948, 0x060EC1F8, 0, 3, opened[0].stacked}));
    // The callbacks are the three routines at 0x060E01AA, 0x060E01BA and 0x060E01CA from the
    // module record, one for each entry. Read as 16.16 fixed point, the depths are -1024, -896 and
    // -128.
    struct Scenery {
        u32 config, layout, callback, depth, mode, item;
    } const scenery[] = {
        {0x060E87A4, 0x060EC00C, 0x060E01AA, 0xFC000000, 0, 25},
        {0x060E8830, 0x060EC0B0, 0x060E01BA, 0xFC800000, 5, 27},
        {0x060E868C, 0x060EBEC4, 0x060E01CA, 0xFF800000, 1, 29},
    };
    const std::vector<Call> streams = calls_to(kStream);
    ASSERT_EQ(streams.size(), 3u);
    for (u32 n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const u32 e = kEntryTable + n * kEntrySize;
        EXPECT_EQ(opened[n + 1].r4, scenery[n].config);
        EXPECT_EQ(opened[n + 1].r5, scenery[n].layout);
        EXPECT_EQ(opened[n + 1].r7, n);
        EXPECT_EQ(streams[n].r4, scenery[n].item);
        EXPECT_EQ(streams[n].r5, n == 0 ? 0x4000u : 0x8000u);
        EXPECT_EQ(get32(e + entry::kCallback), scenery[n].callback);
        EXPECT_EQ(get8(e + entry::kCallbackControl), 0x80u);
        EXPECT_EQ(get32(e + entry::kZ), scenery[n].depth);
        EXPECT_EQ(get16(e + entry::kMode), scenery[n].mode);
        // Only entry 0 gets a placement table; the other two must hold zero.
        EXPECT_EQ(get32(e + entry::kPlacement), n == 0 ? 0x060EB300u : 0u);
    }
    // There are as many frame waits as streamed items.
    EXPECT_EQ(calls_to(kFrameWait).size(), 3u);

    const std::vector<Call> back = calls_to(kBackScreen);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].r4, 0x25E7FFFEu);
    EXPECT_EQ(back[0].r5, 1u);
    EXPECT_EQ(back[0].stacked, 0x8000u); // the colour half-word r6 points at
    EXPECT_EQ(get32(vdp2::kBackScreenTable), 0x23F3FFFFu);
    EXPECT_EQ(get32(vdp2::kLineColourTable), 0x25E6FFFCu);

    // The pairs are compared as one list, so the order of the calls and their number count as well
    // as the values.
    std::vector<std::pair<u32, u32>> priorities;
    for (const Call& c : calls_to(kPriority))
        priorities.push_back({c.r4, c.r5});
    EXPECT_EQ(priorities,
              (std::vector<std::pair<u32, u32>>{
                  {0x100, 5}, {0x200, 3}, {1, 5}, {4, 3}, {0x808, 4}, {0x400, 1}, {16, 0}, {32, 7}}));
    std::vector<u32> screens;
    for (const Call& c : calls_to(kConfigure)) {
        screens.push_back(c.r4);
        EXPECT_EQ(c.r5, kClosingScreenConfig);
    }
    EXPECT_EQ(screens, (std::vector<u32>{4, 8, 16, 1}));

    EXPECT_EQ(get32(kApproachDistance), 0x02800000u);
    EXPECT_EQ(get32(kStageEvents), 0x060E9000u);
    EXPECT_EQ(get32(kStageEvents + 4), 0x060E9100u);
    EXPECT_EQ(get8(kCurrentEntryFlag), 0xFFu);
    EXPECT_EQ(get16(vdp2::kColourControl), 0x0010u);
    EXPECT_EQ(get16(vdp2::kRbg0Ratio), 15u);
    EXPECT_EQ(get8(kRegisterChanges), 0x89u);
    EXPECT_EQ(get16(vdp2::kZoomControl), 0x0101u);
    EXPECT_EQ(get32(vdp2::kRegisters70 + 0x18), 0x00010000u);
    EXPECT_EQ(get32(kCameraPosition + 8), 0x01000000u);
    EXPECT_EQ(get32(kCameraPosition + 20), 0x01800000u);
    EXPECT_EQ(get32(kCameraMode), 2u);
    // It was 5 before the run, so the zero is written by the set-up and not left over from cleared
    // memory.
    EXPECT_EQ(get32(kForwardSpeed), 0u);
    for (u32 i = 0; i < 12; i += 4)
        EXPECT_EQ(get32(kScrollStepXYZ + i), 0x11110000u + i);
    const std::vector<Call> copy = calls_to(kCopy);
    ASSERT_EQ(copy.size(), 1u);
    // The current entry is chosen last, after the entries have been opened and filled.
    EXPECT_EQ(order().back(), kCurrentEntry);
    EXPECT_EQ(calls_to(kCurrentEntry)[0].r4, 8u);
}

TEST_F(Arcade1Test, descending_sprite_sets_up_then_sinks_and_is_queued) {
    constexpr u32 kQueue = 0x060103FC;
    record<kQueue>();
    const u32 slot = 0x0607B9C0 + 330 * 192;
    put8(slot, 1);
    run_frame(f_060E06B8, slot);
    // The first frame only sets the sprite up; it is neither moved nor queued until the second.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(slot), 0x7Fu);
    EXPECT_EQ(get8(slot + 2), 1u);
    // This is -64.0 in 16.16 fixed point, the height the sinking starts from.
    EXPECT_EQ(get32(slot + 0x38), 0xFFC00000u);
    EXPECT_EQ(get16(slot + 0x1C), 112u);
    EXPECT_EQ(get16(slot + 0x18), 0xC7E0u);
    EXPECT_EQ(get32(slot + 0x6C), 0x060EADE4u);
    run_frame(f_060E06B8, slot);
    // Each running frame adds 0x700. The half-word at 0x1E is the whole part of the new height,
    // still -64 here.
    EXPECT_EQ(get32(slot + 0x38), 0xFFC00700u);
    EXPECT_EQ(get16(slot + 0x1E), 0xFFC0u);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].r4, slot + 16);
    // With the frame above this makes 2340 steps of 0x700, or 4193280 in total, which is 1024
    // short of the 0x400000 needed to reach zero. The height is then 0xFFFFFC00 and its whole part
    // -1.
    for (int i = 1; i < 2340; i++)
        run_frame(f_060E06B8, slot);
    EXPECT_EQ(get16(slot + 0x1E), 0xFFFFu);
    run_frame(f_060E06B8, slot);
    // One more step crosses zero: -0x400 + 0x700 = 0x300, so the whole part becomes 0.
    EXPECT_EQ(get32(slot + 0x38), 0x00000300u);
    EXPECT_EQ(get16(slot + 0x1E), 0u);
    // Phase 2 is idle, so the sprite stays where it is and is no longer queued.
    put8(slot + 2, 2);
    log().clear();
    run_frame(f_060E06B8, slot);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(slot + 0x38), 0x00000300u);
}

} // namespace
} // namespace arcade_1_test

// Shadow records and the objects' own VDP1 characters.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;
namespace ic = item_callee;

// Runs the shadow and character routines on one object while their callees are recorded, so that
// arguments and call order can be checked beside memory. ShadowRecords goes from reserving a
// record in the second pool to placing the shadow and queueing its drawing. OwnCharacter goes from
// registering a pattern, which fills in the object's table, character and size, to the transfers
// that read those fields. Loops over cases call SetUp again, so each case starts with an empty
// log.
constexpr u32 kObject = slot_address(230);
constexpr u32 kPatterns = 0x06076000;

class ShadowRecords : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kShadowOnPlane1, ic::kShadowOnPlane2, ic::kPerspectiveDraw>();
        put32(kObject + item_slot::kDrawing, kPatterns);
        put16(kObject + item_slot::kPattern, 7);
    }
    // An object holding shadow record 3 of the second pool, in stage s, with
    // the plane placing the shadow at depth z.
    u32 holding(u32 stage, u32 z) {
        const u32 rec = kShotPool2 + 3 * 96;
        put32(kStagePhase, stage);
        put_bytes(kShadowPlaneFlag, {0xFF});
        // Count and run address belong together: a non-zero count says that the address below
        // refers to a held record.
        put_bytes(kObject + slot::kChildCount, {1});
        put32(kObject + kRecordRun, rec);
        // The placer gets the record's position in r5, and z is its third long. The depth is
        // captured by value because the effect runs after this function has returned.
        auto place = [z](SH2Context& c) { put32(c.r[5] + 8, z); };
        effect(ic::kShadowOnPlane1, place);
        effect(ic::kShadowOnPlane2, place);
        return rec;
    }
};

TEST_F(ShadowRecords, set_up_reserves_a_record_only_where_the_stage_has_shadows) {
    put32(kStagePhase, 4);
    // The stage table holds one halfword per stage, so stage 4 is at byte 8; zero there means that
    // no record is reserved.
    put16(kShadowStageTable + 8, 0);
    call(p_mnk::f_060178C0, kObject);
    EXPECT_EQ(get8(kObject + slot::kChildCount), 0u);
    EXPECT_EQ(get8(kShotPool2), 0u);

    put16(kShadowStageTable + 8, 1);
    call(p_mnk::f_060178C0, kObject);
    EXPECT_EQ(get8(kObject + slot::kChildCount), 1u);
    // The object's drawing pointer is copied into the last long of the 96-byte record.
    EXPECT_EQ(get32(kShotPool2 + 92), kPatterns);
    EXPECT_EQ(get16(kShotPool2 + 6), 0x9080u);

    // A full pool: no record, nothing written.
    for (u32 i = 0; i < 128; i++)
        put_bytes(kShotPool2 + 96 * i, {0x80});
    // The reservation above left the count at 1, so it is reset to show that a full pool does not
    // set it.
    put_bytes(kObject + slot::kChildCount, {0});
    // A marker in a neighbouring record, to reveal a write made despite the failed reservation.
    put16(kShotPool2 + 96 + 6, 0x1234);
    call(p_mnk::f_060178C0, kObject);
    EXPECT_EQ(get8(kObject + slot::kChildCount), 0u);
    EXPECT_EQ(get16(kShotPool2 + 96 + 6), 0x1234u);
}

TEST_F(ShadowRecords, placing_follows_the_stage_and_queues_above_the_clearance) {
    struct Case {
        u32 stage;
        u32 object_z;
        u32 placer; // 0: none called
        bool queued;
    };
    // Stages 4 and 6 use the first plane, 5 the second, 3 and 7 none. The object must be strictly
    // more than 0x00020000 above the placed depth: 0x00120000 - 0x00100000 is exactly that and
    // fails, one more passes. The comparison is signed, so an object below the plane is not
    // queued.
    const Case cases[] = {
        {4, 0x00120000, ic::kShadowOnPlane1, false}, // exactly 2.0 above
        {4, 0x00120001, ic::kShadowOnPlane1, true},
        {6, 0x00300000, ic::kShadowOnPlane1, true},
        {5, 0x00300000, ic::kShadowOnPlane2, true},
        {5, 0x00000000, ic::kShadowOnPlane2, false}, // below the plane
        {3, 0x00300000, 0, false},
        {7, 0x00300000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SetUp();
        const u32 rec = holding(c.stage, 0x00100000);
        put32(kObject + helper_slot::kZ, c.object_z);
        // Cleared so that the object's pattern 7 is seen to arrive only when the shadow is queued.
        put16(rec + 4, 0);
        call(p_mnk::f_060178F8, kObject);
        const auto placed = c.placer ? calls_to(c.placer) : std::vector<Call>{};
        ASSERT_EQ(placed.size(), c.placer ? 1u : 0u);
        if (c.placer) {
            EXPECT_EQ(placed[0].r4, kObject);
            // The position lies 36 bytes into the record, so the effect's depth goes to byte 44.
            EXPECT_EQ(placed[0].r5, rec + 36);
        }
        const auto drawn = calls_to(ic::kPerspectiveDraw);
        ASSERT_EQ(drawn.size(), c.queued ? 1u : 0u);
        EXPECT_EQ(get16(rec + 4), c.queued ? 7u : 0u);
        if (c.queued) { EXPECT_EQ(drawn[0].r4, rec); }
    }
}

TEST_F(ShadowRecords, nothing_is_placed_without_a_record_or_a_chosen_plane) {
    holding(4, 0);
    // Each condition is removed on its own: first the plane flag with a record held, then the
    // record with the flag set.
    put_bytes(kShadowPlaneFlag, {0});
    call(p_mnk::f_060178F8, kObject);
    EXPECT_TRUE(g_log.empty());
    put_bytes(kShadowPlaneFlag, {0xFF});
    // The run address is still there; the zero count alone has to stop the placement.
    put_bytes(kObject + slot::kChildCount, {0});
    call(p_mnk::f_060178F8, kObject);
    EXPECT_TRUE(g_log.empty());
}

class OwnCharacter : public ItemTest {
  protected:
    static constexpr u32 kSets = 0x06077000;
    static constexpr u32 kSetRecord = 0x06077100;
    static constexpr u32 kTable = 0x06077200;
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kLoadPattern, ic::kLoadShipPattern, ic::kCharacterAddress, ic::kDmaCopy, ic::kDmaWait,
               ic::kDecodePattern>();
        // The lookup path: the graphics index gives the set table, its entry 62 the set record,
        // and the long at byte 12 of that the pattern table.
        put32(kGraphicsIndex + graphics_index::kSpriteSetTable, kSets);
        put32(kSets + 4 * 62, kSetRecord);
        put32(kSetRecord + 12, kTable);
        always(ic::kCharacterAddress, 0x0400);
    }
    // An entry is eight bytes: a tag of two letters, width and height bytes, then the address of
    // the data.
    void entry(u32 n, u16 tag, u8 w, u8 h, u32 data) {
        put16(kTable + 8 * n, tag);
        put_bytes(kTable + 8 * n + 2, {w, h});
        put32(kTable + 8 * n + 4, data);
    }
};

TEST_F(OwnCharacter, set_up_registers_the_current_pattern_and_sizes_it_by_its_tag) {
    struct Case {
        u16 tag;
        u32 bytes; // 0xFFFF: left as it was
    };
    // Width 4 times height 32 is 128. DC takes 16 bytes for each of these, giving 2048; CF and PF
    // take 4, and PK, PN and PP take 8. PL matches none of them and leaves the size field alone.
    const Case cases[] = {{0x4443 /* DC */, 2048},  {0x4346 /* CF */, 512},  {0x5046 /* PF */, 512},
                          {0x504B /* PK */, 1024},  {0x504E /* PN */, 1024}, {0x5050 /* PP */, 1024},
                          {0x504C /* PL */, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SetUp();
        entry(0, c.tag, 4, 32, 0x06078000);
        put16(kObject + item_slot::kPattern, 2);
        put16(kObject + graphics_slot::kPatternBytes, 0xFFFF);
        // Both arguments carry extra high bits, and only the low halves count: set 62 and number
        // 3.
        call(p_mnk::f_06017486, kObject, 0x10000 + 62, 0x30003);
        EXPECT_EQ(get32(kObject + graphics_slot::kPatternTable), kTable);
        const auto load = calls_to(ic::kLoadPattern);
        ASSERT_EQ(load.size(), 1u);
        EXPECT_EQ(load[0].r4, kTable);
        EXPECT_EQ(load[0].r5, 1u); // pattern word 2 is entry 1
        EXPECT_EQ(load[0].r6, 3u);
        EXPECT_EQ(load[0].r7, 0u);
        ASSERT_EQ(calls_to(ic::kCharacterAddress).size(), 1u);
        EXPECT_EQ(calls_to(ic::kCharacterAddress)[0].r4, 3u);
        EXPECT_EQ(get16(kObject + graphics_slot::kCharacter), 0x0400u);
        EXPECT_EQ(get16(kObject + graphics_slot::kPatternBytes), c.bytes);
    }
    // The ship variant loads through its own loader.
    SetUp();
    entry(0, 0x4346, 1, 1, 0);
    put16(kObject + item_slot::kPattern, 1);
    call(p_mnk::f_0601755E, kObject, 62, 1);
    EXPECT_EQ(calls_to(ic::kLoadPattern).size(), 0u);
    ASSERT_EQ(calls_to(ic::kLoadShipPattern).size(), 1u);
    // Pattern word 1 is entry 0; the pattern words count from one because zero stands for no
    // pattern.
    EXPECT_EQ(calls_to(ic::kLoadShipPattern)[0].r5, 0u);
}

TEST_F(OwnCharacter, transfer_copies_the_current_entry_and_waits_for_the_end) {
    entry(0, 0x5046, 1, 1, 0x06078000);
    // Entry 0 has other data, so an index that is off would copy from the wrong address.
    entry(2, 0x5046, 1, 1, 0x06079000);
    put32(kObject + graphics_slot::kPatternTable, kTable);
    put16(kObject + graphics_slot::kCharacter, 0x0400);
    put16(kObject + graphics_slot::kPatternBytes, 0x8000); // passed sign-extended
    put16(kObject + item_slot::kPattern, 3);
    // The wait is polled until it returns 0, so two busy answers make three calls.
    queue(ic::kDmaWait, {2, 2, 0});
    call(p_mnk::f_06017612, kObject);
    const auto copy = calls_to(ic::kDmaCopy);
    ASSERT_EQ(copy.size(), 1u);
    // The character number counts units of eight bytes from the start of VDP1 memory: 0x0400 * 8 =
    // 0x2000 above 0x25C00000.
    EXPECT_EQ(copy[0].r4, 0x25C02000u);
    EXPECT_EQ(copy[0].r5, 0x06079000u);
    EXPECT_EQ(copy[0].r6, 0xFFFF8000u);
    EXPECT_EQ(calls_to(ic::kDmaWait).size(), 3u);

    SetUp();
    // With pattern word 0 there is no current entry, and both transfers return before calling
    // anything.
    put16(kObject + item_slot::kPattern, 0);
    call(p_mnk::f_06017612, kObject);
    call(p_mnk::f_06017684, kObject);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(OwnCharacter, ship_transfer_decodes_cf_patterns_and_skips_the_rest) {
    entry(0, 0x4346, 2, 8, 0x06078000);
    entry(1, 0x5046, 2, 8, 0x06079000);
    put32(kObject + graphics_slot::kPatternTable, kTable);
    put16(kObject + graphics_slot::kCharacter, 0x0010);
    put16(kObject + graphics_slot::kPatternBytes, 64);
    put16(kObject + item_slot::kPattern, 2);
    always(ic::kDmaWait, 0);
    // Pattern word 2 selects the PF entry, which this transfer skips entirely: no decoding, copy
    // or wait.
    call(p_mnk::f_06017684, kObject);
    EXPECT_TRUE(g_log.empty());
    put16(kObject + item_slot::kPattern, 1);
    call(p_mnk::f_06017684, kObject);
    // The order matters: decoding fills the buffer that the copy then reads.
    ASSERT_EQ(order(), (std::vector<u32>{ic::kDecodePattern, ic::kDmaCopy, ic::kDmaWait}));
    EXPECT_EQ(g_log[0].r4, kShipDecodeBuffer);
    EXPECT_EQ(g_log[0].r5, 0x06078000u);
    // 0x0010 * 8 = 0x80 bytes into VDP1 memory.
    EXPECT_EQ(g_log[1].r4, 0x25C00080u);
    EXPECT_EQ(g_log[1].r5, kShipDecodeBuffer);
    EXPECT_EQ(g_log[1].r6, 64u);
}

} // namespace

// Shadow records: marking, and placement on the frame the record index word,
// the selector or the linked frame names, with offsets and copied looks.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Places shadow records by casting an object's position along a direction onto one of three
// frames, then checks position, pattern and angle in the record. The fixture gives the frames
// different depths, so the resulting spot tells which frame was used. The tests go from marking a
// record, through the ways of choosing a frame, to offsets, copied looks and whole lists of
// placements.
constexpr u32 kLinked = kLinkedEntryTable;
constexpr u32 kSurface = kLinkedEntryTable + 0x140;
constexpr u32 kSecond = kLinkedEntryTable + 2 * 0x140;

// x and y move by half the depth difference, because the direction is 0.5 in both against 1.0 in
// depth. For the linked frame 40 - 8 = 32 gives a shift of 16, so (100, 50) lands on (116, 66).
struct Spot {
    double x, y, z;
};
// Object at (100, 50, 40) cast along (0.5, 0.5, 1.0) onto depths 8, 16 and 24.
constexpr Spot kOnLinked{116, 66, 8}, kOnSurface{112, 62, 16}, kOnSecond{108, 58, 24};

class ShadowTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        give_run();
        put_vec(kShadowDirection, 0x8000, 0x8000, 0x10000);
        put32(kLinked + 32, fx(8));
        put32(kSurface + 32, fx(16));
        put32(kSecond + 32, fx(24));
        put32(kShadowPlane1, kSurface);
        put32(kShadowPlane2, kSecond);
        put32(kSlot + kit_slot::kLink, kLinked);
        put_vec(kSlot + 52, fx(100), fx(50), fx(40));
        put16(kSlot + kit_slot::kPattern, 7);
        put16(kSlot + kit_slot::kHeading, 0x1234);
        put32(kSlot + kit_slot::kPatternTable, 0x06070000);
        // Each record starts with its own pattern and angle, so a copied look names its source;
        // 0x0AAA and 0x0BBB reveal unwanted writes to the mode and pattern table.
        for (u32 k = 0; k < 6; k++) {
            put16(record(k) + 4, 0x100 + k);
            put16(record(k) + 6, 0x0AAA);
            put16(record(k) + 78, 0x200 + k);
            put32(record(k) + 92, 0x0BBB);
        }
    }
    // The depth must equal the frame's own; the offsets apply to x and y alone.
    void expect_at(u32 rec, const Spot& s, double dx = 0, double dy = 0) {
        EXPECT_EQ(get32(rec + 36), fx(s.x + dx));
        EXPECT_EQ(get32(rec + 40), fx(s.y + dy));
        EXPECT_EQ(get32(rec + 44), fx(s.z));
    }
};

TEST_F(ShadowTest, marking_sets_only_the_mode_and_pattern_table) {
    call(f_06044366, record(2), 0x06071234);
    EXPECT_EQ(get16(record(2) + 6), kShadowMode);
    EXPECT_EQ(get32(record(2) + 92), 0x06071234u);
    EXPECT_EQ(get16(record(2) + 4), 0x102u);

    EXPECT_EQ(call(f_06044370, kSlot, 0x00010003), 0u); // the index is the low half, unmasked
    EXPECT_EQ(get16(record(3) + 6), kShadowMode);
    EXPECT_EQ(get32(record(3) + 92), 0x06070000u);
    EXPECT_EQ(get16(record(3) + 4), 0x103u);
    EXPECT_EQ(get16(record(3) + 78), 0x203u);

    // With no run the call answers -1 and must leave record 1's mode at its starting value.
    put32(kSlot + kit_slot::kRun, 0);
    EXPECT_EQ(call(f_06044370, kSlot, 1), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kRun + 96 + 6), 0x0AAAu);
}

TEST_F(ShadowTest, the_record_index_word_picks_the_record_and_the_frame) {
    // Bit 14 picks the second plane and wins over bit 15, so 0xC003 and 0x4003 agree; bit 15 alone
    // picks the first plane, and neither bit picks the linked frame. The low bits give the record,
    // and bits above 15 are ignored.
    struct Case {
        u32 word, k;
        Spot spot;
    } const cases[] = {
        {0xC003, 3, kOnSecond},      {0x4003, 3, kOnSecond}, {0x8001, 1, kOnSurface},
        {0x00018001, 1, kOnSurface}, {0x0003, 3, kOnLinked}, {0x3FFF & 2, 2, kOnLinked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        mark_saved();
        call(f_0604439E, kSlot, c.word);
        expect_saved();
        expect_at(record(c.k), c.spot);
        EXPECT_EQ(get16(record(c.k) + 4), 7u);
        EXPECT_EQ(get16(record(c.k) + 78), 0x1234u);
        EXPECT_EQ(get16(record(c.k) + 6), 0x0AAAu);
        EXPECT_EQ(get32(record(c.k) + 92), 0x0BBBu);
    }
}

TEST_F(ShadowTest, a_frame_above_the_object_casts_backward) {
    // The depth difference turns negative: 0 - 8 = -8, halved to -4, which moves (100, 50) to (96,
    // 46).
    put32(kSlot + 60, fx(0)); // 8 below the linked frame
    call(f_0604439E, kSlot, 1);
    expect_at(record(1), {96, 46, 8});
    put32(kSlot + 60, fx(8)); // at its depth: the object's own x and y
    call(f_0604439E, kSlot, 1);
    expect_at(record(1), {100, 50, 8});
}

TEST_F(ShadowTest, offsets_are_whole_units_from_their_low_halves_x_first) {
    // 0x00010002 counts as 2 and 0xFFFD as -3, since each offset is sign-extended from its low 16
    // bits.
    call(f_06044438, kSlot, 0x8002, 0x00010002, 0x0000FFFD);
    expect_at(record(2), kOnSurface, 2, -3);
    EXPECT_EQ(converted(), (std::vector<u32>{2, 0xFFFFFFFD}));

    log().clear();
    // This entry takes the record's address instead of an index word, with the frame selector on
    // the stack.
    call_stacked(f_060444D4, kSlot, record(4), 5, 6, {0});
    expect_at(record(4), kOnLinked, 5, 6);
    EXPECT_EQ(get16(record(4) + 4), 7u);
}

TEST_F(ShadowTest, the_stacked_selector_names_the_frame) {
    // Only the low half of the selector counts, and a value other than 1 or 2, such as 3, falls
    // back to the linked frame.
    struct Case {
        u32 selector;
        Spot spot;
    } const cases[] = {
        {0, kOnLinked}, {1, kOnSurface}, {2, kOnSecond}, {3, kOnLinked}, {0x00010002, kOnSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        mark_saved();
        call_stacked(f_060444D4, kSlot, record(0), 0, 0, {c.selector});
        expect_saved();
        expect_at(record(0), c.spot);
    }
}

TEST_F(ShadowTest, placements_with_their_own_pattern_or_a_source_records_look) {
    // The pattern 0x19 comes from the caller while the angle still comes from the slot. The y
    // offset of -1 is the stacked argument.
    call_stacked(f_06044568, kSlot, 0x4001, 0x00019, 3, {0xFFFFFFFF});
    expect_at(record(1), kOnSecond, 3, -1);
    EXPECT_EQ(get16(record(1) + 4), 0x19u);
    EXPECT_EQ(get16(record(1) + 78), 0x1234u);

    // Pattern and angle both come from record 5, not from the slot's 7 and 0x1234.
    call(f_06044604, kSlot, 0x8002, 5);
    expect_at(record(2), kOnSurface);
    EXPECT_EQ(get16(record(2) + 4), 0x105u);
    EXPECT_EQ(get16(record(2) + 78), 0x205u);
    call(f_06044604, kSlot, 3, 3); // its own look
    EXPECT_EQ(get16(record(3) + 4), 0x103u);
    EXPECT_EQ(get16(record(3) + 78), 0x203u);
}

TEST_F(ShadowTest, offset_lists_place_until_an_x_of_magnitude_256) {
    // The list holds x, y pairs: (255, 1), (-255, -2) and (0, 300), ended by an x of 256. A large
    // y does not end it.
    put_words(kList, {0x00FF, 1, 0xFF01, 0xFFFE, 0, 300, 0x0100, 7});
    call(f_0604469C, kSlot, 0x8001, 3, kList);
    expect_at(record(1), kOnSurface, 255, 1);
    expect_at(record(2), kOnSurface, -255, -2);
    expect_at(record(3), kOnSurface, 0, 300);
    EXPECT_EQ(get16(record(4) + 4), 0x104u); // the end entry places nothing
    EXPECT_EQ(get32(record(4) + 36), 0u);
    // Sources 3, 4, 5 were read as the targets moved on: 3's look went to 1
    // before 3 itself was overwritten with 5's.
    EXPECT_EQ(get16(record(1) + 4), 0x103u);
    EXPECT_EQ(get16(record(2) + 4), 0x104u);
    EXPECT_EQ(get16(record(3) + 4), 0x105u);
    // One absolute value is taken per x read, the end entry's included: three placements plus one.
    EXPECT_EQ(count(helper_callee::kAbsolute), 4);

    // As signed words these are 256, -256, -32768 and 32767, so either sign ends the list, and so
    // does a magnitude above 256.
    for (u32 end : {0x0100u, 0xFF00u, 0x8000u, 0x7FFFu}) {
        SCOPED_TRACE(end);
        // Record 1 was placed earlier in this test, so the fixture is rebuilt to make an untouched
        // record recognisable.
        SetUp();
        put_words(kList, {u16(end), 1});
        call(f_0604469C, kSlot, 1, 0, kList);
        EXPECT_EQ(get32(record(1) + 36), 0u);
        EXPECT_EQ(get16(record(1) + 4), 0x101u);
        EXPECT_EQ(count(helper_callee::kFixedDivide), 0);
    }
}

} // namespace
} // namespace kit_d_test

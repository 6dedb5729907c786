// The depth-range flag over an object and its run, records filled from entry
// tables, and one record given the object's drawing fields.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Each test starts with a fresh run of records attached to the object.
class RecordFieldTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        give_run();
    }
};

// The band runs from -16.0 to 80.0 with both ends inside; one step of 1/65536 beyond either end is
// outside. The object's z decides for the object and for the records from first up to but not
// including end.
TEST_F(RecordFieldTest, the_depth_band_sets_or_clears_bit_15_and_keeps_the_rest) {
    struct Case {
        u32 z;
        bool outside;
    } const cases[] = {
        {0xFFF00000, false}, {0x00500000, false}, {0, false},
        {0xFFEFFFFF, true},  {0x00500001, true},  {0x80000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z);
        put32(kSlot + 60, c.z);
        put16(kSlot + 24, 0x7123);
        // Odd records start with bit 15 set and even ones without it, so the stretch 1 to 3 shows
        // both setting and clearing, and the records on either side would show a stray write.
        for (u32 k = 0; k < 4; k++)
            put16(record(k) + 8, k % 2 ? 0x8123 : 0x7123);
        mark_saved();
        call(f_06044768, kSlot, 1, 3);
        expect_saved();
        EXPECT_EQ(get16(kSlot + 24), c.outside ? 0xF123u : 0x7123u);
        EXPECT_EQ(get16(record(0) + 8), 0x7123u); // before the stretch
        EXPECT_EQ(get16(record(1) + 8), c.outside ? 0x8123u : 0x0123u);
        EXPECT_EQ(get16(record(2) + 8), c.outside ? 0xF123u : 0x7123u);
        EXPECT_EQ(get16(record(3) + 8), 0x8123u); // the end is exclusive
    }
}

// A first index at or past the end touches no record, but the object's own flag is still updated.
TEST_F(RecordFieldTest, empty_stretches_change_only_the_object) {
    struct Case {
        u32 first, end;
    } const cases[] = {{0, 0}, {2, 1}, {0x00010003, 0x00000002}, {0xFFFF, 0xFFFE}};
    // A z of 100.0 is outside the band, so a record touched by mistake would gain bit 15.
    put32(kSlot + 60, fx(100));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " " << c.end);
        put16(kSlot + 24, 0x0001);
        for (u32 k = 0; k < 4; k++)
            put16(record(k) + 8, 0x0001);
        call(f_06044768, kSlot, c.first, c.end);
        EXPECT_EQ(get16(kSlot + 24), 0x8001u);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get16(record(k) + 8), 0x0001u) << k;
    }
    call(f_06044768, kSlot, 0, 0x00010002); // the end index from the low half: 2
    EXPECT_EQ(get16(record(1) + 8), 0x8001u);
    EXPECT_EQ(get16(record(2) + 8), 0x0001u);
}

// An entry takes 12 bytes: mode, pattern, table address, colour and a size byte. The colour goes
// into both colour words of the record, and a size byte of 0 is stored as 4. A mode of 0xFFFF ends
// the table.
TEST_F(RecordFieldTest, entry_tables_fill_one_record_an_entry) {
    auto entry = [](u32 at, u16 mode, u16 pattern, u32 table, u16 colour, u8 size) {
        put_words(at, {mode, pattern});
        put32(at + 4, table);
        put16(at + 8, colour);
        // The byte after the size is filler, set to a value that none of the expected fields
        // contains.
        put_bytes(at + 10, {size, 0xEE});
    };
    entry(kList, 0x0088, 3, 0x06070000, 0x1234, 0);
    entry(kList + 12, 0x1000, 4, 0x06070100, 0x8765, 1);
    put16(kList + 24, 0xFFFF);
    // Record 2 lies just past the two entries, so its markers show that the end entry writes
    // nothing.
    put_bytes(record(2), {0x55});
    put16(record(2) + 6, 0x0AAA);
    call(f_060448C4, record(0), kList);
    const u32 want[2][6] = {{0x0088, 3, 0x06070000, 0x1234, 4}, {0x1000, 4, 0x06070100, 0x8765, 1}};
    for (u32 k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(get16(record(k) + 6), want[k][0]);
        EXPECT_EQ(get16(record(k) + 4), want[k][1]);
        EXPECT_EQ(get32(record(k) + 92), want[k][2]);
        EXPECT_EQ(get16(record(k) + 86), want[k][3]);
        EXPECT_EQ(get16(record(k) + 8), want[k][3]);
        EXPECT_EQ(get8(record(k)), want[k][4]);
    }
    EXPECT_EQ(get8(record(2)), 0x55u);
    EXPECT_EQ(get16(record(2) + 6), 0x0AAAu);

    // With the end mark first, not even record 0 is filled.
    put16(kList, 0xFFFF);
    put16(record(0) + 6, 0x0BBB);
    call(f_060448C4, record(0), kList);
    EXPECT_EQ(get16(record(0) + 6), 0x0BBBu);
}

// Pattern, mode and colour come from slot +20, +22 and +24, and the table from the third argument.
// The low half of the index picks the record, whose address is returned.
TEST_F(RecordFieldTest, a_run_record_takes_the_objects_drawing_fields) {
    put_bytes(kSlot + 16, {0});
    put_words(kSlot + 20, {9, 0x0440, 0x4321});
    put32(record(3) + 36, 0x777);
    put16(record(3) + 78, 0x5555);
    EXPECT_EQ(call(f_060448FC, kSlot, 0x00010003, 0x06070200), record(3));
    EXPECT_EQ(get8(record(3)), 4u);
    // The default of 4 is written to the record only; the object's own byte stays 0.
    EXPECT_EQ(get8(kSlot + 16), 0u);
    EXPECT_EQ(get16(record(3) + 4), 9u);
    EXPECT_EQ(get16(record(3) + 6), 0x0440u);
    EXPECT_EQ(get32(record(3) + 92), 0x06070200u);
    EXPECT_EQ(get16(record(3) + 86), 0x4321u);
    EXPECT_EQ(get16(record(3) + 8), 0x4321u);
    // Position and heading belong to the placement of the record and are left as they were.
    EXPECT_EQ(get32(record(3) + 36), 0x777u);
    EXPECT_EQ(get16(record(3) + 78), 0x5555u);
    // A nonzero byte is copied as it is, here 2.
    put_bytes(kSlot + 16, {2});
    call(f_060448FC, kSlot, 0, 0);
    EXPECT_EQ(get8(record(0)), 2u);
}

} // namespace
} // namespace kit_d_test

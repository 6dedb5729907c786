// Formations about a leader record and run records at offsets from their
// object, plain and turned by the heading, with and without colour words.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// The leader is the record inside the slot, so its fields have slot offsets too: the position at
// +36 is slot +52, the colours at +8 and +86 are slot +24 and +102, and the heading at +78 is slot
// +94.
constexpr u32 kLeader = kSlot + 16;

// The leader stands at (10, 20, 5) with colours of its own, and the run's records carry different
// marker words, so a copied field, a skipped field and an untouched record can be told apart.
class PlacementTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        give_run();
        put_vec(kLeader + 36, fx(10), fx(20), fx(5));
        put16(kLeader + 8, 0x1111);
        put16(kLeader + 86, 0x2222);
        // The factors are in 1/256. An offset (x, y) turns into (x * c - y * s, x * s + y * c),
        // with s given first: entry 0x00 leaves it alone, 0x40 is a quarter turn, and 0x20 is an
        // eighth, 181 / 256 being about 0.707.
        put_direction(0x00, 0, 256);
        put_direction(0x40, 256, 0);
        put_direction(0x20, 181, 181);
        for (u32 k = 0; k < 4; k++) {
            put16(record(k) + 8, 0x0AAA);
            put16(record(k) + 86, 0x0BBB);
            put16(record(k) + 4, 0x0CCC);
            put32(record(k) + 48, 0x0DDD);
        }
    }
    void expect_at(u32 rec, u32 x, u32 y, u32 z) {
        EXPECT_EQ(get32(rec + 36), x);
        EXPECT_EQ(get32(rec + 40), y);
        EXPECT_EQ(get32(rec + 44), z);
    }
    // A member without colours must leave both colour words at their markers, not just one of
    // them.
    void expect_colours(u32 rec, bool copied) {
        EXPECT_EQ(get16(rec + 8), copied ? 0x1111u : 0x0AAAu);
        EXPECT_EQ(get16(rec + 86), copied ? 0x2222u : 0x0BBBu);
    }
};

// The two switches say what to expect of a member: whether it copies the leader's two colour
// words, and whether it turns the offsets by the heading.
struct Member {
    const char* name;
    SH2Fn fn;
    bool colours, turned;
};
const Member kFormations[] = {
    {"plain, colours", f_06044960, true, false},
    {"turned, colours", f_060449BC, true, true},
    {"plain", f_06044A8C, false, false},
    {"turned", f_06044ADE, false, true},
};

// The list holds x and y pairs in whole units, one for each record in turn, until an x whose
// magnitude is 256 or more. The first pair, 3 and 0xFFFC, puts a record at (10 + 3, 20 - 4); z is
// the leader's.
TEST_F(PlacementTest, formations_place_until_the_end_entry) {
    for (const Member& m : kFormations) {
        SCOPED_TRACE(m.name);
        // The member before has overwritten the records, so the markers are put back first.
        SetUp();
        put16(kLeader + 78, 0x00FF); // factors (0, 256): turning changes nothing within -128 .. 127
        put_words(kList, {3, 0xFFFC, 0xFF80, 127, 127, 0, 0x7FFF, 0x1234});
        mark_saved();
        call(m.fn, record(0), kLeader, kList);
        expect_saved();
        expect_at(record(0), fx(13), fx(16), fx(5));
        expect_at(record(1), fx(10 - 128), fx(147), fx(5));
        expect_at(record(2), fx(137), fx(20), fx(5));
        for (u32 k = 0; k < 3; k++)
            expect_colours(record(k), m.colours);
        // The record after the last pair stays untouched, which shows that the end entry claims no
        // record.
        expect_at(record(3), 0, 0, 0);
        expect_colours(record(3), false);
        // The pattern word and the x velocity are not part of a placement and keep their markers.
        EXPECT_EQ(get16(record(1) + 4), 0x0CCCu);
        EXPECT_EQ(get32(record(1) + 48), 0x0DDDu);
        EXPECT_EQ(ctx.r[0], 0x7FFFu); // the end entry's magnitude
        // The offsets are sign-extended before they are converted, and the end entry's two words
        // are not converted at all.
        EXPECT_EQ(converted(), (std::vector<u32>{3, 0xFFFFFFFC, 0xFFFFFF80, 127, 127, 0}));
        // The end test takes the magnitude of x once for each of the three pairs and once for the
        // end entry.
        EXPECT_EQ(count(helper_callee::kAbsolute), 4);
    }
}

// Only x is tested for the end, so y may use its full 16 bits: 0x8000 moves the record by -32768.
// An x of 255 or -255 still places a record, and 256 ends the list.
TEST_F(PlacementTest, plain_formations_take_any_y_and_an_x_up_to_255) {
    for (SH2Fn fn : {f_06044960, f_06044A8C}) {
        SetUp();
        put_words(kList, {0xFF01, 300, 255, 0x8000, 256, 0});
        call(fn, record(0), kLeader, kList);
        expect_at(record(0), fx(10 - 255), fx(320), fx(5));
        expect_at(record(1), fx(265), fx(20 - 32768), fx(5));
        expect_at(record(2), 0, 0, 0);
    }
}

// The magnitude decides, so 256 and -256 both end the list, and so does 0x8000, whose magnitude
// does not fit in a signed 16-bit word. The records need no reset between members because nothing
// is written.
TEST_F(PlacementTest, end_entries_write_nothing) {
    for (u16 end : {u16(256), u16(0xFF00), u16(0x7FFF), u16(0x8000)}) {
        for (const Member& m : kFormations) {
            SCOPED_TRACE(testing::Message() << m.name << " " << end);
            put_words(kList, {end, 1});
            call(m.fn, record(0), kLeader, kList);
            expect_at(record(0), 0, 0, 0);
            expect_colours(record(0), false);
        }
    }
}

// The formation member reads the heading through the leader and the offset member through the
// slot, and both must place a record at the same point.
TEST_F(PlacementTest, turning_follows_the_headings_high_byte) {
    struct Case {
        u32 heading;
        i32 x, y;
        double want_x, want_y; // offsets from the leader
    } const cases[] = {
        {0x4000, 0, -3, 3, 0}, // a quarter turn: up becomes +x
        {0x40FF, 0, -3, 3, 0}, // the low byte is ignored
        {0x4000, 2, 0, 0, 2},  // +x becomes +y
        {0x2000, 0, -10, 10 * 181 / 256.0, -10 * 181 / 256.0},
        {0x2000, 50, 50, 0, 100 * 181 / 256.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.heading << " " << c.x << " " << c.y);
        put16(kLeader + 78, c.heading);
        put32(kSlot + 94, c.heading << 16); // the slot's heading word is the leader's +78
        put_words(kList, {u16(c.x), u16(c.y), 0x100});
        call(f_06044ADE, record(0), kLeader, kList);
        // A whole offset times a factor has 8 fraction bits, and 8 more are shifted in below them.
        // For 10 at an eighth turn that is 1810, or 7.07, stored as 1810 * 256 = 0x71200.
        EXPECT_EQ(get32(record(0) + 36), u32(fx(10) + u32(i32(std::floor(c.want_x * 256)) * 256)));
        EXPECT_EQ(get32(record(0) + 40), u32(fx(20) + u32(i32(std::floor(c.want_y * 256)) * 256)));
        EXPECT_EQ(get32(record(0) + 44), fx(5));
        // The same offset goes into record 1, so the formation's result in record 0 stays there
        // for comparison.
        call(f_06044D20, kSlot, 1, u32(c.x), u32(c.y));
        EXPECT_EQ(get32(record(1) + 36), get32(record(0) + 36));
        EXPECT_EQ(get32(record(1) + 40), get32(record(0) + 40));
    }
}

// The turned offset is cut to a signed 16-bit word with 8 fraction bits, so it must stay within
// -128.0 and just under 128.0 or it changes sign.
TEST_F(PlacementTest, turned_offsets_wrap_at_16_bits_of_whole_units) {
    // x * c - y * s = 128 * 256 = 32768: the turned x reads as -128.0.
    put16(kSlot + 94, 0x0000);
    call(f_06044D20, kSlot, 0, 128, 0);
    EXPECT_EQ(get32(record(0) + 36), u32(fx(10) - 0x00800000));
    put_direction(0x01, 0, 255);
    put16(kSlot + 94, 0x0100);
    // With factor 255 an offset of 128 still fits, as 32640, so 129 is the first to wrap: 32895
    // reads as -32641, or about -127.5.
    call(f_06044D20, kSlot, 0, 0x7FFF / 255 + 1, 0); // 129 * 255 = 32895
    EXPECT_EQ(get32(record(0) + 36), u32(fx(10) + u32(i32(i16(129 * 255)) * 256)));
}

// These members place a single record, chosen by the low half of the index, so 0x00010002 means
// record 2. With offset (0, 0) it lands on the object at whatever heading.
TEST_F(PlacementTest, offset_records_sit_on_the_object) {
    const Member members[] = {
        {"plain, colours", f_06044B90, true, false},
        {"plain", f_06044C00, false, false},
        {"turned, colours", f_06044C4E, true, true},
        {"turned", f_06044D20, false, true},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        SetUp();
        put16(kSlot + 94, 0x4000);
        mark_saved();
        call(m.fn, kSlot, 0x00010002, 0, 0); // record 2
        expect_saved();
        expect_at(record(2), fx(10), fx(20), fx(5));
        expect_colours(record(2), m.colours);
        EXPECT_EQ(get16(record(2) + 4), 0x0CCCu);
        EXPECT_EQ(get32(record(2) + 48), 0x0DDDu);
        EXPECT_EQ(converted(), (std::vector<u32>{0, 0}));
        // The offsets are taken from the low halves: 0x0001FFEE is -18 and 0x00020003 is 3. The
        // turned members are left out because the quarter turn set above would give (-3, -18)
        // instead.
        if (!m.turned) {
            call(m.fn, kSlot, 1, 0x0001FFEE, 0x00020003);
            expect_at(record(1), fx(10) - 0x00120000, fx(23), fx(5));
        }
    }
}

// While the parent's colour differs from the base, the object copies it and the flag is set to 1.
// Once they agree, a nonzero flag means one last write of the base, after which the flag is 0 and
// the object's own colour is left alone.
TEST_F(PlacementTest, the_parents_colour_is_followed_until_it_is_back_to_the_base) {
    struct Case {
        u32 parent, base, flag, own;
        u32 flag_after, own_after;
    } const cases[] = {
        {0x0100, 0x0100, 0, 0x0555, 0, 0x0555}, // not following: its own colour stays
        {0x0100, 0x0100, 1, 0x0555, 0, 0x0100}, // back to the base, once
        {0x0100, 0x0100, 5, 0x0555, 0, 0x0100},
        {0x8100, 0x0100, 0, 0x0100, 1, 0x8100}, // the depth-range flag differs
        {0x0300, 0x0100, 1, 0x0200, 1, 0x0300},
        {0x8100, 0x8100, 1, 0x0000, 1, 0x8100}, // a base with bit 15 never matches
        {0x8100, 0x8100, 0, 0x0000, 1, 0x8100},
    };
    // The parent is found through the pointer at slot +8.
    put32(kSlot + 8, kParentSlot);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.parent << " " << c.base << " " << c.flag);
        put16(kParentSlot + 24, c.parent);
        put16(kSlot + 102, c.base);
        put16(kSlot + 24, c.own);
        put16(kWord, c.flag);
        call(f_06044DD4, kSlot, kWord);
        EXPECT_EQ(get16(kWord), c.flag_after);
        EXPECT_EQ(get16(kSlot + 24), c.own_after);
        // The base is only compared and copied from, so it must come out unchanged.
        EXPECT_EQ(get16(kSlot + 102), c.base);
    }
}

} // namespace
} // namespace kit_d_test

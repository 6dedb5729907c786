// Parts placed about an object from part_offset_entry records, and the part
// handlers that follow a parent.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

// Two ways of placing parts from 16-byte entries are tested, one taking records from a shared pool
// and one filling records the caller owns, followed by two slot handlers that keep a part on its
// parent. Placement copies an entry's offset into a 96-byte record, turns it about the parent and
// appends the record's address to the display list. The pool count and the display list count are
// shared state that limits this work, so the tests set them before the calls that depend on them.
// The handler tests instead compare the kind stored in the slot with the parent's current kind.
constexpr u32 kPool = 0x060BC448;
// The count lies 0x3000 bytes above the pool's start, which is exactly 128 records of 96 bytes,
// the count at which the pool is used up.
constexpr u32 kPoolCount = 0x060BF448;
constexpr u32 kEntries = 0x06031700;
constexpr u32 kRun = 0x06031800; // the caller's own records
constexpr u32 kParentRecord = kSlot + 16;

class PartTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The pattern is 13 plus the low two bits of this counter, so 5 gives the 13 + 1 that the
        // tests expect.
        put16(kFrameCounter + 2, 0x0005);
        put16(kParentRecord + 0x4E, 0x0000);
        put_vec(kParentRecord + 0x24, fx(10), fx(20), fx(30));
        // Heading 0 turns nothing: sine 0, cosine 1.0.
        put_direction(0, 0, 0x100);
        // An entry is three longs of offset and an angle word at byte 12. The values differ per
        // entry, so a part built from the wrong one shows up.
        for (u32 i = 0; i < 3; i++) {
            const u32 e = kEntries + 16 * i;
            put_vec(e, fx(i + 1), fx(-2.0 * (i + 1)), fx(0.5));
            put16(e + 12, 0x1000 * (i + 1));
        }
    }
    u32 queued_at(u32 n) { return get32(kDisplayList + 4 * n); }
    // Here i is the index of the source entry, not of the record. The angle is passed separately
    // because it is written only when the part gets a place in the display list.
    void expect_part(u32 rec, u32 i, u32 size, u32 pattern, u32 angle) {
        EXPECT_EQ(get32(rec + 0x3C), fx(i + 1));
        EXPECT_EQ(get32(rec + 0x40), fx(-2.0 * (i + 1)));
        EXPECT_EQ(get32(rec + 0x44), fx(0.5));
        EXPECT_EQ(get16(rec + 0x04), pattern);
        EXPECT_EQ(get16(rec + 0x06), 0x0080u);
        EXPECT_EQ(get16(rec + 0x08), 0u);
        EXPECT_EQ(get16(rec + 0x52), size);
        EXPECT_EQ(get32(rec + 0x5C), 0x06074F64u);
        EXPECT_EQ(get16(rec + 0x4E), angle);
    }
};

TEST_F(PartTest, a_pool_part_is_filled_placed_and_queued) {
    put16(kPoolCount, 7);
    put16(kDisplayListCount, 3);
    const u32 rec = kPool + 96 * 7;
    put16(rec + 0x08, 0x8888); // pool records keep what they held, but these are set
    put32(rec + 0x10, 0x5A5A5A5A);
    mark_saved();
    // The low half of the last argument is added to the entry's angle in 16 bits: 0x2000 + 0xFFFF
    // wraps to 0x1FFF.
    call(f_0602AB8E, kSlot, kEntries + 16, 0x0000FFFF);
    expect_saved();
    EXPECT_EQ(get16(kPoolCount), 8u);
    EXPECT_EQ(get16(kDisplayListCount), 4u);
    EXPECT_EQ(queued_at(3), rec);
    expect_part(rec, 1, 0x0100, 13 + 1, 0x2000 - 1);
    EXPECT_EQ(get32(rec + 0x10), 0x5A5A5A5Au);
    // Placed about the parent with heading 0.
    EXPECT_EQ(get32(rec + 0x24), fx(10) + fx(2));
    EXPECT_EQ(get32(rec + 0x2C), fx(30) + fx(0.5));
    EXPECT_EQ(get8(rec + 0x01), 2u);
}

TEST_F(PartTest, pattern_cycles_with_the_frame_counter) {
    struct Case {
        // The last row shows that the counter is masked and not divided as a signed number: 0xFFFE
        // & 3 is 2, giving 15, while a signed remainder of -2 would give 11.
        u32 frame, pattern;
    } const cases[] = {{0x0007, 16}, {0x0008, 13}, {0xFFFE, 15}};
    for (const Case& c : cases) {
        put16(kFrameCounter + 2, c.frame);
        put16(kPoolCount, 0);
        call(f_0602AB8E, kSlot, kEntries, 0);
        EXPECT_EQ(get16(kPool + 0x04), c.pattern) << c.frame;
    }
}

TEST_F(PartTest, used_up_pool_or_full_display_list) {
    put16(kPoolCount, 128);
    put16(kDisplayListCount, 3);
    // With 128 records in use the call gives up before touching either count.
    call(f_0602AB8E, kSlot, kEntries, 0);
    EXPECT_EQ(get16(kPoolCount), 128u);
    EXPECT_EQ(get16(kDisplayListCount), 3u);

    put16(kPoolCount, 0);
    put16(kDisplayListCount, 256);
    // A full display list does not stop the pool record from being taken and filled. Only the
    // later steps are skipped, so the angle stays 0 instead of becoming the entry's 0x1000.
    call(f_0602AB8E, kSlot, kEntries, 0);
    EXPECT_EQ(get16(kPoolCount), 1u);
    EXPECT_EQ(get16(kDisplayListCount), 256u);
    expect_part(kPool, 0, 0x0100, 13 + 1, 0);
}

TEST_F(PartTest, a_run_of_records_is_placed_and_queued_in_order) {
    struct Case {
        const char* name;
        u32 n, listed, queued;
    } const cases[] = {
        {"two parts", 2, 0, 2},
        {"none", 0, 0, 0},
        {"a negative count", 0xFFFFFFFF, 0, 0},
        {"a full display list", 2, 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kDisplayListCount, c.listed);
        // The marker in the size field tells a record that was never reached from one that was
        // filled.
        for (u32 i = 0; i < 2; i++)
            put16(kRun + 96 * i + 0x52, 0xEEEE);
        mark_saved();
        call5(f_0602ABF6, kSlot, kRun, kEntries, 0x00010010, c.n);
        expect_saved();
        EXPECT_EQ(get16(kDisplayListCount), c.listed + c.queued);
        for (u32 i = 0; i < 2; i++) {
            const u32 rec = kRun + 96 * i;
            // The count is compared as signed, so 0xFFFFFFFF is -1 and no record is expected to
            // change.
            if (i32(c.n) > i32(i)) {
                // These parts get size 0x0180 where pool parts get 0x0100, and only the low half
                // 0x0010 of the angle argument is added.
                expect_part(rec, i, 0x0180, 13 + 1, c.queued ? 0x1000 * (i + 1) + 0x10 : 0);
                if (c.queued) {
                    EXPECT_EQ(queued_at(c.listed + i), rec);
                }
            } else {
                EXPECT_EQ(get16(rec + 0x52), 0xEEEEu);
            }
        }
    }
}

// The slot starts with a matching parent kind, and the fields that set-up must clear hold nonzero
// values. The word at 28 is a marker that changes only once the part has been projected.
class PartHandlerTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put_bytes(kParentSlot, {0x2C});
        put32(kSlot + slot::kParent, kParentSlot);
        put_bytes(kSlot + slot::kParentKind, {0x2C});
        put_vec(kParentSlot + helper_slot::kX, fx(10), fx(20), fx(30));
        put_vec(kSlot + helper_slot::kOffsetX, fx(1), fx(2), fx(3));
        put_vec(kSlot + helper_slot::kVelocityX, 1, 2, 3);
        put16(kParentSlot + helper_slot::kHeading, 0);
        put16(kParentSlot + helper_slot::kScale, 0x100);
        put_direction(0, 0, 0x100);
        put_bytes(kSlot + 0x90, {0xFF, 0xFF});
        put_bytes(kSlot + 0x9C, {0xFF});
        put16(kSlot + 28, 0xAAAA);
    }
};

TEST_F(PartHandlerTest, set_up_then_follow_the_parent_and_project) {
    for (SH2Fn fn : {f_0602AC98, f_0602ACFE}) {
        SetUp();
        put_bytes(kSlot, {0x33, 0x00, 0x00});
        mark_saved();
        call(fn, kSlot);
        expect_saved();
        EXPECT_EQ(get8(kSlot + slot::kKind), 15u);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        EXPECT_EQ(get8(kSlot + 0x91), 0u);
        EXPECT_EQ(get16(kSlot + 0x8E), 0u);
        EXPECT_EQ(get8(kSlot + 0x9C), 0u);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kSlot + helper_slot::kVelocityX + 4 * k), 0u);
        // Set-up falls through to following within the same call, so the position is already
        // parent plus offset: 10 + 1, 20 + 2, 30 + 3.
        EXPECT_EQ(get32(kSlot + helper_slot::kX), fx(11));
        EXPECT_EQ(get32(kSlot + helper_slot::kY), fx(22));
        EXPECT_EQ(get32(kSlot + helper_slot::kZ), fx(33));
        EXPECT_NE(get16(kSlot + 28), 0xAAAAu); // projected
    }
}

TEST_F(PartHandlerTest, a_gone_parent_frees_the_slot_and_late_phases_do_nothing) {
    // In phase 0 the set-up has already advanced the phase to 1 when the parent test frees the
    // slot. From phase 2 on the parent is not consulted, so the slot keeps kind 0x33 although the
    // parent has changed.
    struct Case {
        const char* name;
        u32 phase, kind_after, phase_after;
    } const cases[] = {
        {"first frame, parent gone", 0, 0, 1},
        {"running, parent gone", 1, 0, 1},
        {"phase 2", 2, 0x33, 2},
        {"phase 9", 9, 0x33, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SH2Fn fn : {f_0602AC98, f_0602ACFE}) {
            SetUp();
            put_bytes(kParentSlot, {0x2D});
            put_bytes(kSlot, {0x33, 0x00, u8(c.phase)});
            call(fn, kSlot);
            EXPECT_EQ(get8(kSlot + slot::kKind), c.kind_after);
            EXPECT_EQ(get8(kSlot + slot::kPhase), c.phase_after);
            EXPECT_EQ(get32(kSlot + helper_slot::kX), 0u);
            EXPECT_EQ(get16(kSlot + 28), 0xAAAAu);
        }
    }
}

} // namespace
} // namespace kit_test

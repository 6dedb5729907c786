// Directory files read into tables of both kinds, and the CD block's own
// directory changed through the CD layer.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kDescriptor = 0x0604C000;
// Fills the table before each read, so slots and single bytes that were never written can be
// recognised.
constexpr u8 kUntouched = 0xEE;

struct Library {
    // Bit 0x80 marks a directory, so by default the file passes the check made before reading.
    u32 attribute = 0x80;
    u32 request_result = 0;
    int information_calls = 0, request_calls = 0;
    u32 requested = 0;
};
Library g_library;

void stand_in_information(SH2Context& ctx) {
    g_library.information_calls++;
    // The caller wants the attribute alone. The first four arguments travel in r4-r7 and the fifth
    // on the stack, so three null pointers are expected in r5-r7 and the address to write is
    // fetched through r15.
    EXPECT_EQ(ctx.r[5] | ctx.r[6] | ctx.r[7], 0u);
    put32(get32(ctx.r[15]), g_library.attribute);
    ctx.r[0] = 0;
    rts(ctx);
}
void stand_in_request(SH2Context& ctx) {
    g_library.request_calls++;
    g_library.requested = ctx.r[5];
    ctx.r[0] = g_library.request_result;
    rts(ctx);
}

class ReadDirectoryTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_library = Library{};
        stand_in(library::kFileInformation, stand_in_information);
        stand_in(library::kRequestSectors, stand_in_request);
        put_bytes(kSelfName, {'M', 'E', 0});
        put_bytes(kParentName, {'U', 'P', 0});
        // Room for 16 slots of the 24-byte kind, or 32 of the 12-byte kind.
        for (u32 i = 0; i < 16 * 24; i++)
            put_bytes(kTable + i, {kUntouched});
        // One sector is the default; a test that lays out two has to raise this count.
        put32(kHandle + handle::kSectorCount, 1);
    }
    // Builds the descriptor, passes it with the handle and the sector count, and returns r0: the
    // number of slots used, or a negative code. Every read also checks the saved registers, the
    // return address and the stack pointer.
    u32 read(u32 handle, u32 kind, u32 capacity, u32 sectors = 1) {
        put32(kDescriptor + descriptor::kKind, kind);
        put32(kDescriptor + descriptor::kCapacity, capacity);
        put32(kDescriptor + descriptor::kTable, kTable);
        ctx.r[4] = handle;
        ctx.r[5] = kDescriptor;
        ctx.r[6] = sectors;
        mark_saved();
        run(0x06064CB0);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    // The directory itself, its parent and files named by the list.
    static std::vector<IsoRecord> directory(const std::vector<std::string>& files) {
        std::vector<IsoRecord> records{{.identifier = {0}, .extent = 20, .flags = 2},
                                       {.identifier = {1}, .extent = 18, .flags = 2}};
        // Members are initialised in order, so the increment takes effect after the extent is
        // stored: the first file gets extent 100, length 2048 * 101 and unit 101.
        u32 extent = 100;
        for (const std::string& f : files)
            records.push_back(
                {.identifier = text(f), .extent = extent++, .length = 2048 * extent, .unit = u8(extent)});
        return records;
    }
    u32 slot(u32 kind, u32 i) const { return kTable + i * (kind == 0 ? 12 : 24); }
    bool untouched(u32 kind, u32 i) {
        for (u32 b = 0; b < (kind == 0 ? 12u : 24u); b++)
            if (get8(slot(kind, i) + b) != kUntouched) return false;
        return true;
    }
};

TEST_F(ReadDirectoryTest, a_file_that_is_no_directory_is_refused_untouched) {
    // Without bit 0x80 the file is not a directory, so the routine stops after the information
    // call and requests no sectors.
    g_library.attribute = 0x08;
    lay_out({directory({"A;1"})});
    EXPECT_EQ(read(kHandle, 1, 8), u32(-6));
    EXPECT_EQ(g_library.information_calls, 1);
    EXPECT_EQ(g_library.request_calls, 0);
    EXPECT_EQ(disc_file().reads, 0);
    EXPECT_TRUE(untouched(1, 0));
}

TEST_F(ReadDirectoryTest, a_failed_request_is_passed_on_and_nothing_is_read) {
    g_library.request_result = u32(-16);
    lay_out({directory({"A;1"})});
    // The 7 has to reach the request call unchanged, and the request's own code comes back to the
    // caller.
    EXPECT_EQ(read(kHandle, 0, 8, 7), u32(-16));
    EXPECT_EQ(g_library.requested, 7u);
    EXPECT_EQ(disc_file().reads, 0);
    EXPECT_TRUE(untouched(0, 0));
}

TEST_F(ReadDirectoryTest, without_a_handle_nothing_is_asked_and_no_slot_is_used) {
    for (u32 kind : {0u, 1u}) {
        // A zero handle counts as an empty directory: the result is 0 slots, and no end mark is
        // written into slot 0.
        EXPECT_EQ(read(0, kind, 8), 0u);
        EXPECT_EQ(g_library.information_calls + g_library.request_calls + disc_file().reads, 0);
        EXPECT_TRUE(untouched(kind, 0));
    }
}

TEST_F(ReadDirectoryTest, the_table_fills_to_its_capacity_or_the_directorys_end) {
    struct Case {
        u32 kind, capacity, used;
    };
    // The directory holds five records: itself, its parent and three files. Capacity 3 therefore
    // cuts it short, while capacity 8 leaves three slots unwritten.
    const Case cases[] = {{0, 3, 3}, {0, 8, 5}, {1, 3, 3}, {1, 8, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.capacity);
        // Refills the table and resets the counters, since the cases share one test body.
        SetUp();
        lay_out({directory({"ONE.BIN;1", "TWO.BIN;1", "THREE;1"})});
        ASSERT_EQ(read(kHandle, c.kind, c.capacity), c.used);
        for (u32 i = 0; i < c.used; i++) {
            // A frame is the record's extent plus 150: 20 gives 170, 18 gives 168, and the first
            // file, in slot 2, gives 98 + 2 + 150 = 250.
            EXPECT_EQ(get32(slot(c.kind, i) + dir_entry::kFrame), (i == 0   ? 20u
                                                                   : i == 1 ? 18u
                                                                            : 98u + i) +
                                                                      150)
                << i;
            // Bit 0x80 marks the two directories and bit 0x01 the last slot used. The end mark
            // goes there even when the capacity cut the list, so with capacity 3 it lands on
            // ONE.BIN.
            EXPECT_EQ(get8(slot(c.kind, i) + dir_entry::kAttribute),
                      (i < 2 ? 0x80u : 0u) | (i + 1 == c.used ? 1u : 0u));
        }
        for (u32 i = c.used; i < c.capacity; i++)
            EXPECT_TRUE(untouched(c.kind, i)) << i;
        if (c.kind == 1) {
            // Names fill 12 bytes padded with zeros. The directory's own record takes the name
            // held at kSelfName, and a file loses its version suffix.
            EXPECT_EQ(name_at(slot(1, 0) + dir_entry::kName, 12), std::string("ME\0\0\0\0\0\0\0\0\0\0", 12));
            EXPECT_EQ(name_at(slot(1, 2) + dir_entry::kName, 12), std::string("ONE.BIN\0\0\0\0\0", 12));
        }
    }
}

TEST_F(ReadDirectoryTest, an_entry_takes_the_records_fields_in_its_own_order) {
    lay_out({{{.identifier = text("F"),
               .extent = 1,
               .length = 0x10203040,
               .unit = 0x21,
               .gap = 0x22,
               .xa = true,
               .xa_attribute = 0x4800,
               .file_number = 0x23}}});
    ASSERT_EQ(read(kHandle, 0, 4), 1u);
    EXPECT_EQ(get32(slot(0, 0) + dir_entry::kFrame), 151u);
    EXPECT_EQ(get32(slot(0, 0) + dir_entry::kLength), 0x10203040u);
    EXPECT_EQ(get8(slot(0, 0) + dir_entry::kUnitSize), 0x21u);
    EXPECT_EQ(get8(slot(0, 0) + dir_entry::kGapSize), 0x22u);
    EXPECT_EQ(get8(slot(0, 0) + dir_entry::kFileNumber), 0x23u);
    // The high byte of the XA attribute, 0x48, with the end mark 0x01 added because this is the
    // only record.
    EXPECT_EQ(get8(slot(0, 0) + dir_entry::kAttribute), 0x49u);
}

TEST_F(ReadDirectoryTest, a_read_error_keeps_the_slots_filled_without_an_end_mark) {
    lay_out({directory({"A;1", "B;1"}), directory({"C;1"})});
    // The first sector is delivered whole and the second read fails, so C is never seen.
    disc_file().answers = {2048, -25};
    put32(kHandle + handle::kSectorCount, 2);
    EXPECT_EQ(read(kHandle, 1, 12), u32(-25));
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get8(slot(1, i) + dir_entry::kAttribute) & 1, 0u) << i;
    // Slot 3 holds B, the fourth and last record of the first sector, with extent 101.
    EXPECT_EQ(get32(slot(1, 3) + dir_entry::kFrame), 101u + 150);
    EXPECT_TRUE(untouched(1, 4));
}

TEST_F(ReadDirectoryTest, named_tables_skip_a_repeated_name_but_keep_its_slot) {
    // Record 4 repeats record 3's name and record 6 record 5's (the shortened
    // names match); records 0-2 are copied whatever they are named.
    lay_out({directory({"SAME.BIN;1", "X.DAT;1", "X.DAT;2", "LONGNAME1.BIN;1", "LONGNAME2.BIN;1"})});
    // The count includes the two skipped repeats, so it gives the slots passed over and not the
    // number of names written.
    ASSERT_EQ(read(kHandle, 1, 10), 7u);
    EXPECT_EQ(name_at(slot(1, 3) + dir_entry::kName, 6), std::string("X.DAT\0", 6));
    EXPECT_EQ(get32(slot(1, 3) + dir_entry::kFrame), 101u + 150);
    EXPECT_TRUE(untouched(1, 4));
    // The part before the dot is cut to eight characters, which makes LONGNAME1 and LONGNAME2 the
    // same name.
    EXPECT_EQ(name_at(slot(1, 5) + dir_entry::kName, 12), "LONGNAME.BIN");
    EXPECT_EQ(get32(slot(1, 5) + dir_entry::kFrame), 103u + 150);
    // Slot 5 is the last one written but not the last one counted, so it carries no end mark.
    EXPECT_EQ(get8(slot(1, 5) + dir_entry::kAttribute), 0u);
    // The last record is a repeat: the end mark goes on its unwritten slot.
    EXPECT_EQ(get32(slot(1, 6)), 0xEEEEEEEEu);
    // The mark is merged into the byte already there: 0xEE becomes 0xEF, while the rest of the
    // slot keeps its old contents.
    EXPECT_EQ(get8(slot(1, 6) + dir_entry::kAttribute), kUntouched | 1u);
    EXPECT_TRUE(untouched(1, 7));

    // The 12-byte kind copies every record, repeats included.
    SetUp();
    lay_out({directory({"SAME.BIN;1", "X.DAT;1", "X.DAT;2"})});
    ASSERT_EQ(read(kHandle, 0, 10), 5u);
    EXPECT_EQ(get32(slot(0, 4) + dir_entry::kFrame), 102u + 150);
    EXPECT_EQ(get8(slot(0, 4) + dir_entry::kAttribute), 1u);
}

// The CD layer's directory operation, scripted.
struct Layer {
    std::vector<u32> starts;     // the start call's answers, in turn (0 once they run out)
    std::vector<u32> steps;      // the service step's
    u32 wait = 0;                // the final wait's
    u32 files = 0;               // written through r6 by the last start
    std::vector<u32> countdowns; // r4 of each countdown call
    int start_calls = 0, step_calls = 0, wait_calls = 0;
    u32 id = 0, partition = 0, pr = 0;
};
Layer g_layer;
void layer_countdown(SH2Context& ctx) {
    g_layer.countdowns.push_back(ctx.r[4]);
    rts(ctx);
}
void layer_start(SH2Context& ctx) {
    // The number of calls made so far is the index of this call's answer, so each script is read
    // from its start in every case.
    const size_t n = size_t(g_layer.start_calls++);
    g_layer.id = ctx.r[4];
    g_layer.partition = ctx.r[5];
    // The file count is written on each start, even one the script refuses, so the caller must
    // judge by the return value.
    put32(ctx.r[6], g_layer.files);
    ctx.r[0] = n < g_layer.starts.size() ? g_layer.starts[n] : 0;
    rts(ctx);
}
void layer_step(SH2Context& ctx) {
    const size_t n = size_t(g_layer.step_calls++);
    ctx.r[0] = n < g_layer.steps.size() ? g_layer.steps[n] : 0;
    rts(ctx);
}
void layer_wait(SH2Context& ctx) {
    g_layer.wait_calls++;
    ctx.r[0] = g_layer.wait;
    rts(ctx);
}

class ChangeDirectoryTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_layer = Layer{};
        stand_in(cd_layer::kSetCountdown, layer_countdown);
        stand_in(cd_layer::kStartDirectory, layer_start);
        stand_in(cd_layer::kServiceStep, layer_step);
        stand_in(cd_layer::kRunToEnd, layer_wait);
    }
    // Runs one of the two change entries with id in r4 and returns r0, checking the saved
    // registers, return address and stack pointer on the way.
    u32 change(u32 address, u32 id) {
        ctx.r[4] = id;
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

TEST_F(ChangeDirectoryTest, answers_by_what_the_cd_layer_reports) {
    // After the first start the routine alternates steps and starts until a step returns 0, then
    // waits once. The second case takes four starts and four steps, and a -1 from a repeated start
    // does not stop it. A refused first start or a -16 from a step skips the wait; a -16 from a
    // step or the wait becomes -25, and the other non-zero waits become -1.
    struct Case {
        std::vector<u32> starts, steps;
        u32 wait;
        u32 result;
        int start_calls, step_calls, wait_calls;
    };
    const Case cases[] = {
        {{0}, {0}, 0, 42, 1, 1, 1},                               // done at the first step
        {{0, u32(-1), u32(-1), 0}, {1, 1, 2, 0}, 0, 42, 4, 4, 1}, // started again until a step finds nothing
                                                                  // left
        {{u32(-5)}, {}, 0, u32(-7), 1, 0, 0},                     // partition 23 is not the file system's
        {{0, u32(-1)}, {1, u32(-16)}, 0, u32(-25), 2, 2, 0},      // a fatal drive in a step
        {{0}, {0}, u32(-16), u32(-25), 1, 1, 1},                  // ... in the wait
        {{0}, {0}, 3, u32(-1), 1, 1, 1},                          // the wait's countdown ran out
        {{0}, {0}, u32(-13), u32(-1), 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.starts.size() << " " << c.steps.size() << " " << c.wait);
        g_layer = Layer{};
        g_layer.starts = c.starts;
        g_layer.steps = c.steps;
        g_layer.wait = c.wait;
        // On success the file count is what the change returns, which is where the expected 42
        // comes from.
        g_layer.files = 42;
        EXPECT_EQ(change(0x06064DB2, 5), c.result);
        EXPECT_EQ(g_layer.start_calls, c.start_calls);
        EXPECT_EQ(g_layer.step_calls, c.step_calls);
        EXPECT_EQ(g_layer.wait_calls, c.wait_calls);
        // The countdown is set once per change, however many starts follow.
        EXPECT_EQ(g_layer.countdowns, std::vector<u32>{0x30000});
        EXPECT_EQ(g_layer.id, 5u);
        EXPECT_EQ(g_layer.partition, 23u);
    }
}

TEST_F(ChangeDirectoryTest, the_root_change_passes_minus_one_and_returns_to_its_caller) {
    g_layer.files = 9;
    // This entry replaces whatever r4 holds with -1. The scripts are empty, so the start, the step
    // and the wait all answer 0 and the file count 9 is returned.
    EXPECT_EQ(change(0x06064DAE, 0x1234), 9u);
    EXPECT_EQ(g_layer.id, 0xFFFFFFFFu);
}

} // namespace
} // namespace disc_test

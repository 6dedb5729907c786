#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk;

constexpr u32 kMaskService = 0x06000A40;
constexpr u32 kTable = 0x060925DC;

class DiscInit : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        // The mask service is reached through a pointer kept in memory, so its address is stored
        // in that cell and a recorder is placed at the address.
        put32(p_mnk::kBiosChangeMask, kMaskService);
        record<kMaskService>();
        record<lower::kPoolReset>();
        stand_in(lower::kCdStart, [](SH2Context& c) {
            recorder<lower::kCdStart>(c);
            c.r[0] = cd_start_;
        });
        stand_in(lower::kDirectorySetUp, [](SH2Context& c) {
            recorder<lower::kDirectorySetUp>(c);
            c.r[0] = directory_;
        });
        // The table description is three words: the form, the capacity and the address of the
        // entries.
        put32(kTable, 1);
        put32(kTable + 4, 64);
        put32(kTable + 8, 0x06092600);
    }
    static inline u32 cd_start_ = 0, directory_ = 0;
};

TEST_F(DiscInit, bad_arguments_are_refused_in_order_before_anything_is_stored) {
    struct Case {
        u32 files, work, form, capacity, entries, result;
    };
    // Several cases break two rules at once to fix the order of the checks. 25 files with a
    // misaligned work area reports the count, and 24 files with the same area and form 2 reports
    // the alignment. The accepted count therefore ends at 24, and the table is looked at last.
    const Case cases[] = {
        {0, kWork, 1, 64, 1, kBadFileCount},      {u32(-1), kWork, 1, 64, 1, kBadFileCount},
        {25, kWork + 2, 2, 64, 1, kBadFileCount}, {24, kWork + 2, 2, 64, 1, kMisaligned},
        {1, kWork, 2, 64, 1, kNoTable},           {1, kWork, 0, 1, 1, kNoTable},
        {1, kWork, 1, 64, 0, kNoTable},
    };
    for (const Case& c : cases) {
        put32(kDiscDmaBusy, 1);
        put32(kFileWork, 0x06001234);
        put32(kTable, c.form);
        put32(kTable + 4, c.capacity);
        put32(kTable + 8, c.entries);
        EXPECT_EQ(run(f_06062440, {c.files, c.work, kTable}), c.result) << c.files;
        // The busy word is cleared even when the call is refused, while the pointer to the work
        // area keeps its old value.
        EXPECT_EQ(get32(kDiscDmaBusy), 0u);
        EXPECT_EQ(get32(kFileWork), 0x06001234u);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_TRUE(g_recorded.empty());
    }
}

TEST_F(DiscInit, a_good_start_unmasks_resets_the_pool_starts_the_cd_layer_and_sets_the_directory_up) {
    struct Case {
        u32 table, form, capacity, cd_start, directory, failure, result;
        std::vector<u32> recorded;
    };
    // Capacity 2 is the smallest accepted, as 1 is refused in the test above, and a table address
    // of 0 is accepted too. In the last case the directory answers 12, but the failure state -14
    // makes the recorder substitute -2, and that is what the caller gets.
    const Case cases[] = {
        {kTable, 0, 2, 0, 12, 0, 12, {0}},
        {0, 0, 0, 0, 3, 0, 3, {0}},
        {kTable, 1, 64, u32(-3), 0, 0, u32(-3), {u32(-3)}},
        {kTable, 1, 64, 0, u32(-6), 0, u32(-6), {u32(-6)}},
        {kTable, 1, 64, 0, 12, u32(-14), u32(-2), {u32(-2)}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_recorded.clear();
        put32(kTable, c.form);
        put32(kTable + 4, c.capacity);
        cd_start_ = c.cd_start;
        directory_ = c.directory;
        put32(kCdLayerError, c.failure);
        EXPECT_EQ(run(f_06062440, {24, kWork, c.table}), c.result);
        EXPECT_EQ(get32(kFileWork), kWork);
        EXPECT_EQ(g_recorded, c.recorded);
        std::vector<u32> expected = {kMaskService, lower::kPoolReset, lower::kCdStart};
        // A failed start of the CD layer ends the call, so the directory is not set up and only
        // three calls are seen.
        if (c.cd_start == 0) expected.push_back(lower::kDirectorySetUp);
        EXPECT_EQ(called(), expected);
        // Every bit except bit 11 is set in the mask argument.
        EXPECT_EQ(g_calls[0].r4, 0xFFFFF7FFu);
        EXPECT_EQ(g_calls[1].r4, 24u);
        // The CD layer is told 1 when there is no table and 0 when there is one.
        EXPECT_EQ(g_calls[2].r4, c.table == 0 ? 1u : 0u);
        if (c.cd_start == 0) {
            EXPECT_EQ(g_calls[3].r4, c.table);
        }
    }
}

class Handles : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        stand_in(lower::kStopSides, recorder<lower::kStopSides>);
        stand_in(lower::kRelease, [](SH2Context& c) {
            put32(c.r[4], 0);
            recorder<lower::kRelease>(c);
        });
    }
};

TEST_F(Handles, open_checks_the_id_against_the_table_and_takes_the_lowest_free_record) {
    for (int i = 0; i < 10; i++)
        open_file(100);
    // Ten entries in use, and the pool (four records) full after four opens.
    for (u32 i = 0; i < kFiles; i++)
        put32(handle_at(i), 0);
    // With ten entries the valid ids are 0 to 9, so 10 is the first one refused, and -1 must not
    // pass as a small number.
    for (u32 bad : {10u, u32(-1)}) {
        g_recorded.clear();
        EXPECT_EQ(run(f_06062796, {bad}), 0u);
        EXPECT_EQ(g_recorded, std::vector<u32>{kBadId});
    }
    for (u32 i = 0; i < kFiles; i++)
        EXPECT_EQ(run(f_06062796, {i}), handle_at(i));
    g_recorded.clear();
    // Id 5 is valid here, so the refusal comes from the pool: all four records were taken by the
    // loop above.
    EXPECT_EQ(run(f_06062796, {5}), 0u);
    EXPECT_EQ(g_recorded, std::vector<u32>{kNoHandle});
    EXPECT_EQ(run(f_06062840, {handle_at(0)}), 0u);
    // Record 0 is the only free one after the close, and the word at 0x0C shows that it now
    // carries the new id.
    EXPECT_EQ(run(f_06062796, {7}), handle_at(0));
    EXPECT_EQ(get32(handle_at(0) + 0x0C), 7u);
}

TEST_F(Handles, a_record_that_cannot_be_filled_goes_back_to_the_pool) {
    stand_in(lower::kFillHandle, [](SH2Context& c) {
        c.r[0] = 0;
        rts(c);
    });
    EXPECT_EQ(run(f_06062796, {3}), 0u); // no table: any id goes to the CD block
    EXPECT_EQ(g_recorded, std::vector<u32>{kBadId});
    // Taking the record set its first word to 1, so the 0 here proves that it was given back.
    EXPECT_EQ(get32(handle_at(0)), 0u);
}

TEST_F(Handles, a_failure_state_makes_open_answer_0_with_the_record_kept_open) {
    // The recorder turns failure state -13 into -23. Open then answers 0 although the record has
    // been filled, and the record stays marked as taken, so the caller holds no handle to close it
    // with.
    put32(kCdLayerError, u32(-13));
    EXPECT_EQ(open_file(100), 0u);
    EXPECT_EQ(get32(handle_at(0)), 1u);
    EXPECT_EQ(last_error(), u32(-23));
}

TEST_F(Handles, close_stops_and_releases_an_open_handle_and_takes_0_as_no_error) {
    const u32 h = open_file(100);
    g_calls.clear();
    EXPECT_EQ(run(f_06062840, {0}), 0u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(run(f_06062840, {h}), 0u);
    EXPECT_EQ(called(), (std::vector<u32>{lower::kStopSides, lower::kRelease}));
    EXPECT_EQ(g_calls[0].r4, h);
    EXPECT_EQ(g_calls[0].r5, 1u);
    EXPECT_EQ(get32(h), 0u);
    g_calls.clear();
    EXPECT_EQ(run(f_06062840, {h}), 0u); // a second close acts on nothing
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(last_error(), 0u);
}

TEST_F(Handles, close_all_detaches_mode_4_routines_and_closes_every_open_record) {
    const u32 a = open_file(100), b = open_file(100), c = open_file(100);
    // Closing b leaves a gap between two open records, which the sweep has to step over without
    // any call for it.
    run(f_06062840, {b});
    put32(c + handle::kTransferMode, 4);
    stand_in(lower::kSetMode4, recorder<lower::kSetMode4>);
    g_calls.clear();
    run(f_06062748, {});
    EXPECT_EQ(called(), (std::vector<u32>{lower::kStopSides, lower::kRelease, lower::kSetMode4,
                                          lower::kStopSides, lower::kRelease}));
    EXPECT_EQ(g_calls[0].r4, a);
    // The routine of a mode 4 handle is replaced by kDoNothing before the sides are stopped. The
    // last field is copied from the call itself, so it takes no part in the comparison.
    EXPECT_EQ(g_calls[2], (Call{lower::kSetMode4, c, lower::kDoNothing, c, g_calls[2].pr}));
    EXPECT_EQ(g_calls[3].r4, c);
    g_calls.clear();
    run(f_06062748, {});
    EXPECT_TRUE(g_calls.empty());
}

class Directories : public DiscTest {
  protected:
    // A table of the given form with names "F0.BIN" ... and the last-entry
    // mark on entry count - 1.
    void table(u32 form, u32 count, u32 capacity = 16) {
        // Form 1 entries take 24 bytes, twelve fixed ones and a twelve-byte name; form 0 has the
        // fixed part only. The digit in the name is '0' + i, so a table with names can hold at
        // most ten entries here.
        const u32 size = form == 1 ? 24 : 12;
        for (u32 i = 0; i < count; i++) {
            const u32 e = kEntries + i * size;
            put32(e, 0x100 + i);
            put32(e + 4, 2048 * (i + 1));
            put_bytes(e + 8, {0, 0, u8(i), u8(i + 1 == count ? 0x01 : 0x00)});
            if (form == 1) {
                // The whole name field is zeroed first, so that a six-letter name is followed by
                // zeros and not by bytes of an earlier table.
                for (u32 b = 0; b < 12; b++)
                    put_bytes(e + 12 + b, {0});
                put_bytes(e + 12, {'F', u8('0' + i), '.', 'B', 'I', 'N'});
            }
        }
        put32(kWork + work::kTableForm, form);
        put32(kWork + work::kTableCapacity, capacity);
        put32(kWork + work::kTableEntries, kEntries);
        put32(kWork + work::kTableInUse, count);
        stand_in(lower::kEntry24, [](SH2Context& c) {
            c.r[0] = c.r[5] + 24 * c.r[4];
            rts(c);
        });
        // The name search as the lower layer makes it, through the real comparison.
        stand_in(lower::kNameSearch, [](SH2Context& c) {
            const u32 entries = c.r[4], name = c.r[5], most = c.r[6];
            c.r[0] = u32(-1);
            for (u32 i = 0; i < most; i++) {
                const u32 e = entries + 24 * i;
                u32 k = 0;
                while (k < 12 && get8(name + k) == get8(e + 12 + k) && get8(name + k) != 0)
                    k++;
                // The scan stops at twelve equal bytes, at a difference, or at the end of the
                // wanted name. The bytes are equal at the stop only if both names end there:
                // "F1.BIN" matches entry 1 with k = 6, and fails on entry 0 at k = 1.
                if (k == 12 || (get8(name + k) == get8(e + 12 + k))) {
                    c.r[0] = i;
                    break;
                }
                // Bit 0 of the attribute byte marks the last entry and ends the search even if the
                // given limit is higher.
                if (get8(e + 11) & 1) break;
            }
            rts(c);
        });
    }
    static constexpr u32 kEntries = 0x06092600;
    static inline u32 reader_ = 0, change_ = 0;
    static constexpr u32 kName = 0x06093000;
    void name(const char* text) {
        u32 a = kName;
        // The loop tests for the end after storing, so the closing zero is copied as well.
        for (const char* p = text;; p++) {
            put_bytes(a++, {u8(*p)});
            if (*p == 0) break;
        }
    }
};

TEST_F(Directories, names_are_looked_up_only_in_a_table_with_names) {
    table(0, 4);
    name("F1.BIN");
    EXPECT_EQ(run(f_060625F8, {kName}), kNoNames);
    EXPECT_EQ(run(f_06062670, {1}), 0u);
    EXPECT_EQ(last_error(), kNoNames);
    table(1, 4);
    EXPECT_EQ(run(f_060625F8, {kName}), 1u);
    EXPECT_EQ(last_error(), 0u);
    // The comparison is by exact bytes, so lower case does not find an upper case name.
    name("f1.bin");
    EXPECT_EQ(run(f_060625F8, {kName}), kNotFound);
    // The answer is the address of the name inside the entry, twelve bytes past its start.
    EXPECT_EQ(run(f_06062670, {3}), kEntries + 3 * 24 + 12);
    for (u32 bad : {4u, u32(-1)}) {
        EXPECT_EQ(run(f_06062670, {bad}), 0u);
        EXPECT_EQ(last_error(), kNotFound);
    }
    // A failure state overrides a good lookup: id 1 and "F1.BIN" both exist, yet one call answers
    // 0 and the other the substituted code -25.
    put32(kCdLayerError, u32(-16));
    EXPECT_EQ(run(f_06062670, {1}), 0u);
    name("F1.BIN");
    EXPECT_EQ(run(f_060625F8, {kName}), u32(-25));
}

TEST_F(Directories, copy_of_an_entry_takes_its_twelve_fixed_bytes_in_either_form) {
    for (u32 form : {0u, 1u}) {
        table(form, 10);
        const u32 buffer = 0x06094000;
        // Sixteen marked bytes show that exactly twelve are written: the fourth word must still
        // hold 0xEE afterwards.
        for (u32 b = 0; b < 16; b++)
            put_bytes(buffer + b, {0xEE});
        EXPECT_EQ(run(f_060626D8, {9, buffer}), 0u);
        EXPECT_EQ(get32(buffer), 0x109u);
        EXPECT_EQ(get32(buffer + 4), 2048u * 10);
        // Bytes 0, 0, 9 and 1 read as one big-endian word: number 9, and the last-entry mark
        // because id 9 is the tenth of ten.
        EXPECT_EQ(get32(buffer + 8), 0x00000901u);
        EXPECT_EQ(get32(buffer + 12), 0xEEEEEEEEu);
        EXPECT_EQ(run(f_060626D8, {10, buffer}), kBadId);
    }
    put32(kWork + work::kTableEntries, 0);
    EXPECT_EQ(run(f_060626D8, {0, 0x06094000}), kBadId);
}

TEST_F(Directories, setting_and_dropping_the_current_table) {
    // The long copy goes through the image's jump table; here it copies plainly.
    stand_in(0x06057B50, [](SH2Context& c) {
        // The copy takes its byte count in r0, the destination in r1 and the source in r2, and
        // moves whole words.
        for (u32 i = 0; i < c.r[0]; i += 4)
            put32(c.r[1] + i, get32(c.r[2] + i));
        rts(c);
    });
    stand_in(lower::kCountInUse, [](SH2Context& c) {
        c.r[0] = 7;
        recorder<lower::kCountInUse>(c);
    });
    table(1, 4);
    // Address 0 asks to drop the table, which is refused as long as one is current.
    EXPECT_EQ(run(f_060625B4, {0}), kTableSet);
    EXPECT_EQ(get32(kWork + work::kTableEntries), kEntries);
    put32(0x06095000, 0);
    put32(0x06095004, 20);
    put32(0x06095008, 0x06096000);
    EXPECT_EQ(run(f_060625B4, {0x06095000}), 0u);
    EXPECT_EQ(get32(kWork + work::kTableForm), 0u);
    EXPECT_EQ(get32(kWork + work::kTableCapacity), 20u);
    EXPECT_EQ(get32(kWork + work::kTableEntries), 0x06096000u);
    EXPECT_EQ(get32(kWork + work::kTableInUse), 7u);
    // Entries are counted from the copy in the work area, not from the caller's description.
    EXPECT_EQ(g_calls.back().r4, kWork + work::kTableForm);
    // Without a table, dropping clears capacity, address and count and keeps the form.
    put32(kWork + work::kTableEntries, 0);
    put32(kWork + work::kTableForm, 1);
    EXPECT_EQ(run(f_060625B4, {0}), 0u);
    EXPECT_EQ(get32(kWork + work::kTableForm), 1u);
    EXPECT_EQ(get32(kWork + work::kTableCapacity), 0u);
    EXPECT_EQ(get32(kWork + work::kTableInUse), 0u);
}

TEST_F(Directories, reading_a_directory_into_a_record_opens_sizes_reads_and_closes) {
    table(1, 4);
    stand_in(lower::kStopSides, recorder<lower::kStopSides>);
    stand_in(lower::kRelease, [](SH2Context& c) {
        put32(c.r[4], 0);
        recorder<lower::kRelease>(c);
    });
    stand_in(lower::kDirectoryReader, [](SH2Context& c) {
        recorder<lower::kDirectoryReader>(c);
        c.r[0] = reader_;
    });
    // The reader's result, good or bad, is passed on unchanged, and the handle is closed in both
    // cases.
    for (u32 result : {9u, u32(-6)}) {
        g_calls.clear();
        reader_ = result;
        EXPECT_EQ(run(f_06062528, {2, 0x06095000}), result);
        EXPECT_EQ(called(), (std::vector<u32>{lower::kDirectoryReader, lower::kStopSides, lower::kRelease}));
        // The third argument is the file's length in sectors: entry 2 has 2048 * 3 bytes, which
        // makes 3.
        EXPECT_EQ(g_calls[0], (Call{lower::kDirectoryReader, handle_at(0), 0x06095000, 3, g_calls[0].pr}));
        EXPECT_EQ(get32(handle_at(0)), 0u); // no handle left open
    }
    // Without a record: refused while a table is current.
    EXPECT_EQ(run(f_06062528, {2, 0}), kTableSet);
}

TEST_F(Directories, without_a_table_the_cd_block_changes_directory) {
    stand_in(lower::kChangeDirectory, [](SH2Context& c) {
        recorder<lower::kChangeDirectory>(c);
        c.r[0] = change_;
    });
    // Only a negative answer is recorded; 0 and 5 are returned without touching the recorder.
    for (u32 result : {0u, 5u, u32(-7)}) {
        g_recorded.clear();
        change_ = result;
        EXPECT_EQ(run(f_06062528, {u32(-1), 0}), result);
        EXPECT_EQ(g_calls.back().r4, u32(-1));
        EXPECT_EQ(g_recorded, i32(result) < 0 ? std::vector<u32>{result} : std::vector<u32>{});
    }
}

class Positions : public DiscTest {};

TEST_F(Positions, seek_accepts_targets_from_0_to_the_sector_count) {
    const u32 h = open_file(5 * 2048);
    struct Case {
        u32 offset, origin, result, position;
    };
    // The cases run in order on one handle, so each starts where the last one ended. Origin 0
    // counts from the start, 1 from the current position and 2 from the end. With five sectors, -1
    // from the end gives 4, and target 5 itself is allowed. A refused seek leaves the position as
    // it was.
    const Case cases[] = {
        {0, 0, 0, 0},
        {5, 0, 5, 5},
        {6, 0, kBadPosition, 5},
        {u32(-1), 0, kBadPosition, 5},
        {1, 2, kBadPosition, 5},
        {u32(-1), 2, 4, 4},
        {3, 0, 3, 3},
        {1, 1, 4, 4},
        {0, 1, 4, 4},
        {3, 3, kBadOrigin, 4},
        {3, u32(-1), kBadOrigin, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(f_0606285E, {h, c.offset, c.origin}), c.result) << i32(c.offset) << " " << c.origin;
        EXPECT_EQ(run(f_060628FA, {h}), c.position);
    }
}

TEST_F(Positions, end_of_file_compares_the_position_with_the_sector_count) {
    EXPECT_EQ(run(f_06062946, {open_file(0)}), 1u);
    // 3000 bytes round up to two sectors, so position 0 is not yet the end.
    const u32 h = open_file(3000);
    EXPECT_EQ(run(f_060628FA, {h}), 0u);
    EXPECT_EQ(run(f_06062946, {h}), 0u);
    run(f_0606285E, {h, 0, 2});
    EXPECT_EQ(run(f_06062946, {h}), 1u);
}

TEST_F(Positions, a_null_handle_is_reported_by_all_five) {
    const u32 out = 0x06094000;
    put32(out, 0x55);
    struct Case {
        SH2Fn fn;
        u32 result, last;
    };
    // The size query differs from the other four: it records the null handle first but ends with 0
    // as both result and last error. That is why the first recorded code is compared and not the
    // last.
    for (const Case c :
         {Case{f_0606285E, kNullHandle, kNullHandle}, Case{f_060628FA, kNullHandle, kNullHandle},
          Case{f_06062946, kNullHandle, kNullHandle}, Case{f_0606298E, kNullHandle, kNullHandle},
          Case{f_060629E2, 0, 0}}) {
        g_recorded.clear();
        EXPECT_EQ(run(c.fn, {0, out, out, out}), c.result);
        EXPECT_EQ(last_error(), c.last);
        EXPECT_EQ(g_recorded.front(), kNullHandle);
    }
    EXPECT_EQ(get32(out), 0x55u);
}

TEST_F(Positions, the_size_query_and_bytes_to_sectors_follow_the_sector_form) {
    struct Case {
        u32 size, attribute;
        u32 sector_size, count, last;
        std::vector<std::pair<u32, u32>> bytes_to_sectors;
    };
    // The last figure is the used part of the final sector. For 5000 bytes with attribute 0x58 the
    // final sector falls 2048 - 904 = 1144 bytes short, which is taken from 2352 and gives 1208,
    // while the sector size itself is reported as 0 and any byte count converts to 0 sectors.
    const Case cases[] = {
        {0, 0, 2048, 0, 2048, {{0, 0}, {1, 1}, {2048, 1}, {2049, 2}}},
        {1, 0, 2048, 1, 1, {}},
        {4096, 0, 2048, 2, 2048, {}},
        {4096, 0x10, 2324, 2, 2324, {{2325, 2}, {2324, 1}}},
        {5000, 0x58, 0, 3, 2352 - 1144, {{5000, 0}, {0, 0}}},
    };
    const u32 out = 0x06094000;
    for (const Case& c : cases) {
        // There are more cases than records, so the pool is emptied before each open.
        for (u32 i = 0; i < kFiles; i++)
            put32(handle_at(i), 0);
        const u32 h = open_file(c.size, c.attribute);
        EXPECT_EQ(run(f_060629E2, {h, out, out + 4, out + 8}), 0u);
        EXPECT_EQ(get32(out), c.sector_size) << c.size;
        EXPECT_EQ(get32(out + 4), c.count) << c.size;
        EXPECT_EQ(get32(out + 8), c.last) << c.size;
        for (auto [bytes, sectors] : c.bytes_to_sectors) {
            stand_in(lower::kUnsignedDivide, [](SH2Context& x) {
                // The divider takes the divisor in r0 and the dividend in r1, and answers in r0.
                x.r[0] = x.r[1] / x.r[0];
                rts(x);
            });
            EXPECT_EQ(run(f_0606298E, {h, bytes}), sectors) << bytes;
        }
    }
}

TEST_F(Positions, file_information_masks_the_attribute_and_sizes_at_2048_a_sector) {
    struct Case {
        u32 size, attribute, number;
        u32 reported_attribute, bytes;
    };
    // Bits 0x06 of the attribute are dropped, so 0x9F becomes 0x99. The size is (sectors - 1) *
    // 2048 plus the used part of the last sector: 5000 bytes give 2 * 2048 + 904, and 4096 bytes
    // with attribute 0x10 give 2048 + 2324 = 4372. Attribute 0x18 has sector size 0, so the last
    // sector adds nothing: 2 * 2048 = 4096.
    const Case cases[] = {
        {100, 0x81, 0, 0x81, 100},   {100, 0x9F, 0, 0x99, 0},     {0, 0x86, 0xF0, 0x80, 0},
        {5000, 0x00, 0, 0x00, 5000}, {4096, 0x10, 0, 0x10, 4372}, {5000, 0x18, 0, 0x18, 4096},
    };
    const u32 out = 0x06094000;
    for (const Case& c : cases) {
        for (u32 i = 0; i < kFiles; i++)
            put32(handle_at(i), 0);
        const u32 h = open_file(c.size, c.attribute, c.number);
        for (u32 i = 0; i < 4; i++)
            put32(out + 4 * i, 0x55);
        // The attribute's address is the fifth argument and travels on the stack. The other three
        // addresses are 0 here and must be skipped, as must the fifth in the next call.
        EXPECT_EQ(run(f_06062A3A, {h, 0, 0, 0}, {out + 12}), 0u);
        EXPECT_EQ(get32(out + 12), c.reported_attribute);
        EXPECT_EQ(get32(out), 0x55u);
        run(f_06062A3A, {h, out, out + 4, out + 8}, {0});
        EXPECT_EQ(get32(out), opened_ - 1);
        EXPECT_EQ(get32(out + 4), c.number);
        EXPECT_EQ(get32(out + 8), c.bytes) << c.size;
    }
    for (u32 i = 0; i < 4; i++)
        put32(out + 4 * i, 0x55);
    // A null handle still answers 0, but none of the four output words may change.
    EXPECT_EQ(run(f_06062A3A, {0, out, out + 4, out + 8}, {out + 12}), 0u);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get32(out + 4 * i), 0x55u);
}

} // namespace
} // namespace syslib_test

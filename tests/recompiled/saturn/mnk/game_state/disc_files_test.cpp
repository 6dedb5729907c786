// The disc layer's start, its whole-file loads, the drive pause and state wait,
// and the recovery they share: pause and retry, and the exit to the system.
#include "tests/recompiled/saturn/mnk/game_state/disc_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Runs the disc layer's file and drive routines with scripted library answers. A whole-file load
// looks the name up, reads by id and sends a failed read through a check that leaves for the
// system at once on tray open or no disc; other failures pause the drive and retry, up to three
// attempts. The pause is a seek followed by a bounded wait for the drive state. Start-up uses the
// same check and retry, while the load by id reads once and just records the result.
constexpr u32 kName = 0x06020000;
constexpr u32 kDestination = 0x00240000;

class DiscFilesTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        put_string(kName, "STAGE.BIN");
        file("STAGE.BIN", 6);
    }
    // Sets only the name and destination arguments; the caller then runs the loader itself, either
    // to its return or to an exit.
    void load() {
        ctx.r[4] = kName;
        ctx.r[5] = kDestination;
    }
};

TEST_F(DiscFilesTest, whole_file_reads_the_found_id_from_sector_0_to_the_end) {
    load();
    run(f_060121FC);
    EXPECT_EQ(ctx.r[0], 0x800u);
    ASSERT_EQ(count(e::kLoadFileById), 1u);
    const Call read = calls_to(e::kLoadFileById)[0];
    // The arguments are id, first sector, destination and length, where a length of 0xFFFFFFFF
    // reads to the end of the file.
    EXPECT_EQ((std::vector<u32>{read.r4, read.r5, read.r6, read.r7}),
              (std::vector<u32>{6, 0, kDestination, 0xFFFFFFFF}));
    EXPECT_EQ(pauses(), 0u);
}

TEST_F(DiscFilesTest, a_name_not_found_is_returned_without_any_read_or_pause) {
    // A lookup failure is not a read failure, so it goes straight back to the caller and does not
    // enter the retry loop.
    put_string(kName, "NONE.BIN");
    load();
    run(f_060121FC);
    EXPECT_EQ(ctx.r[0], disc_code::kNotFound);
    EXPECT_EQ(count(e::kLoadFileById), 0u);
    EXPECT_EQ(pauses(), 0u);
}

TEST_F(DiscFilesTest, a_failed_read_pauses_the_drive_and_tries_again) {
    // Two failures cost two pauses, and the third answer, 0x1800, becomes the result.
    reads({u32(-1), u32(-25), 0x1800});
    load();
    run(f_060121FC);
    EXPECT_EQ(ctx.r[0], 0x1800u);
    EXPECT_EQ(count(e::kLoadFileById), 3u);
    EXPECT_EQ(seek_types_, (std::vector<u32>{kSeekPause, kSeekPause}));
    EXPECT_EQ(count(e::kDriveStatus), 2u); // the drive paused at the first look each time
}

TEST_F(DiscFilesTest, exits_to_the_system_with_the_return_address_each_failure_path_gives) {
    struct Case {
        std::vector<u32> reads;
        u32 seek_answer;
        u32 exit_pr;
        size_t reads_made, pauses;
    };
    // The return address at the exit tells which path was taken. Three plain failures also pause
    // three times, so the last pause comes before the exit. In the last case the first failure is
    // retried and the second, -23, leaves without another pause.
    const Case cases[] = {
        {{u32(-23)}, 0, 0x060121D6, 1, 0},               // tray opened: at once, inside the check
        {{u32(-2)}, 0, 0x060121D6, 1, 0},                // no disc
        {{u32(-1), u32(-1), u32(-1)}, 0, kReturn, 3, 3}, // third failure: the loader's caller
        {{u32(-1)}, 1, 0x06012238, 1, 1},                // the pause failed
        {{u32(-1), u32(-23)}, 0, 0x060121D6, 2, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        reads_.assign(c.reads.begin(), c.reads.end());
        seek_answer_ = c.seek_answer;
        load();
        EXPECT_EQ(run_to_exit(f_060121FC), c.exit_pr);
        EXPECT_EQ(count(e::kLoadFileById), c.reads_made);
        EXPECT_EQ(pauses(), c.pauses);
    }
}

TEST_F(DiscFilesTest, drive_state_wait_counts_its_queries) {
    struct Case {
        std::vector<u32> answers;
        u32 status, wanted;
        u32 result;
        size_t queries;
    };
    // The result is 0 both when the state is reached and when 10000 queries run out, so 0 alone
    // does not prove the state. A rejected status, -8, is asked for again, while -3 ends the wait
    // at once with -1. Status 0xF1 matches state 1 because 0xF1 & 0xF = 1; a wanted 17 cannot
    // match four bits.
    const Case cases[] = {
        {{0}, 0x01, 1, 0, 1},           // already paused
        {{0}, 0xF1, 1, 0, 1},           // only the low four bits are the state
        {{u32(-8)}, 0x01, 1, 0, 10000}, // every status rejected
        {{u32(-3)}, 0x01, 1, 0xFFFFFFFF, 1},
        {{0}, 0x01, 17, 0, 10000}, // no state can equal it
        {{u32(-8), u32(-8), 0}, 0x01, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        const u8 status = u8(c.status);
        // The stub writes the status byte to the address in r4, as the wait reads it from there
        // after each query.
        answer<e::kDriveStatus>(c.answers, [status](SH2Context& x) { put_bytes(x.r[4], {status}); });
        ctx.r[4] = c.wanted;
        run(f_06012140);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(count(e::kDriveStatus), c.queries);
    }
}

TEST_F(DiscFilesTest, drive_pause_seeks_to_the_pause_position_and_waits_for_state_1) {
    drive_state_ = 2; // never reaches the pause state
    run(f_06012194);
    EXPECT_EQ(seek_types_, (std::vector<u32>{kSeekPause}));
    // The timeout is still reported as 0, so the loader treats a drive that never pauses as
    // paused. Only a failed seek gives -1, and then the state is not queried at all.
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(count(e::kDriveStatus), 10000u);

    SetUp();
    seek_answer_ = 5;
    run(f_06012194);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(count(e::kDriveStatus), 0u);
}

TEST_F(DiscFilesTest, whole_file_by_id_keeps_its_result_and_passes_a_negative_id_back) {
    put32(kLastReadResult, 0x55);
    // A negative id is a failed lookup passed along: it comes back unchanged, and the last read
    // result keeps its old value.
    ctx.r[4] = u32(-9);
    run(f_060122A2);
    EXPECT_EQ(ctx.r[0], u32(-9));
    EXPECT_EQ(get32(kLastReadResult), 0x55u);
    EXPECT_EQ(count(e::kLoadFileById), 0u);

    // No retry here: a single -1 is stored and returned, with no pause.
    reads({u32(-1)});
    ctx.r[4] = 3;
    ctx.r[5] = kDestination;
    run(f_060122A2);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get32(kLastReadResult), 0xFFFFFFFFu);
    EXPECT_EQ(pauses(), 0u);
    const Call read = calls_to(e::kLoadFileById)[0];
    EXPECT_EQ((std::vector<u32>{read.r4, read.r5, read.r6, read.r7}),
              (std::vector<u32>{3, 0, kDestination, 0xFFFFFFFF}));
}

TEST_F(DiscFilesTest, open_by_name_hands_the_lookup_answer_to_the_open) {
    ctx.r[4] = kName;
    run(f_0601236E);
    EXPECT_EQ(calls_to(e::kOpenFile)[0].r4, 6u);
    EXPECT_EQ(ctx.r[0], 0x06070000u);
    put_string(kName, "X");
    ctx.r[4] = kName;
    run(f_0601236E);
    // The lookup answer is not checked on the way, so the open itself receives the not-found code.
    EXPECT_EQ(calls_to(e::kOpenFile)[1].r4, disc_code::kNotFound);
}

TEST_F(DiscFilesTest, start_up_leaves_the_root_current_and_both_channels_idle) {
    put_bytes(kRootDirectoryName, {'/', 0});
    // The filler 0x77 is none of the expected values, so a long that start-up failed to set would
    // show.
    for (u32 a : {kCh0Phase, kCh1Phase, kCh1Sector, kCh0Unit, kCh1Open, kCh0Rewind})
        put32(a, 0x77);
    // The first start fails and is retried after one pause; the second answer, 12, is both
    // returned and stored.
    answer<e::kDiscStart>({u32(-1), 12});
    run(f_060122CA);
    EXPECT_EQ(ctx.r[0], 12u);
    EXPECT_EQ(get32(kStartResult), 12u);
    const Call init = calls_to(e::kInitCdSystem)[0];
    EXPECT_EQ((std::vector<u32>{init.r4, init.r5, init.r6, init.r7}), (std::vector<u32>{0, 300, 5, 15}));
    EXPECT_EQ(get32(kDiscWorkNeighbour), 0x23000000u);
    EXPECT_EQ((std::vector<u32>{get32(kRootRecord), get32(kRootRecord + 4), get32(kRootRecord + 8)}),
              (std::vector<u32>{1, 64, kRootEntries}));
    const auto starts = calls_to(e::kDiscStart);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ((std::vector<u32>{starts[1].r4, starts[1].r5, starts[1].r6}),
              (std::vector<u32>{4, kLibraryWork, kRootRecord}));
    EXPECT_EQ(pauses(), 1u);
    EXPECT_EQ(string_at(kCurrentDirectoryName), "/");
    // Idle is written differently per long: -1 for the phases, 0xFF for channel 1's sector and
    // channel 0's unit, and 0 for the open and rewind longs.
    EXPECT_EQ(get32(kCh0Phase), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCh1Phase), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCh1Sector), 0xFFu);
    EXPECT_EQ(get32(kCh0Unit), 0xFFu);
    EXPECT_EQ(get32(kCh1Open), 0u);
    EXPECT_EQ(get32(kCh0Rewind), 0u);
}

TEST_F(DiscFilesTest, start_up_exits_on_no_disc_and_after_three_failures) {
    // No disc ends the run inside the shared check, before any pause.
    answer<e::kDiscStart>({u32(-2)});
    EXPECT_EQ(run_to_exit(f_060122CA), 0x060121D6u);
    EXPECT_EQ(pauses(), 0u);

    SetUp();
    answer<e::kDiscStart>({u32(-1)});
    // After three failures the exit carries start-up's own return address, unlike the file loader,
    // which leaves with its caller's.
    EXPECT_EQ(run_to_exit(f_060122CA), 0x0601232Au);
    EXPECT_EQ(count(e::kDiscStart), 3u);
    EXPECT_EQ(pauses(), 3u);
}

} // namespace

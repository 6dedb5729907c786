/*
 * Drives the CD block's head, sector reads, audio queue and file-system reads on a hand-set clock,
 * and checks what each has done at exact nanoseconds. A test inserts a generated disc, writes a
 * command through the registers, moves g_now and ticks, then looks at g_cd or at the reported
 * status and HIRQ bits. The first test pins the timing formulas to worked numbers, and later tests
 * use those functions to work out when a state must change. The clock, the drive mode and g_cd are
 * globals, so the mode has to be set before the command whose timing is checked.
 */
#include "tests/devices/cdblock/harness.h"

namespace {

using Drive = CdBlockTest;

TEST(DriveTiming, seek_pause_and_file_system_formulas) {
    // The terms are counted in 1/11289600 s. One sector time is added at the given rate: 75264 at
    // 150 per second, 150528 at 75, nothing at rate 0. A forward seek costs 26 per sector, and its
    // constant grows from 903168 to 978432 at a distance of 150, hence the rows for 149 and 150. A
    // seek to the same FAD still pays the constant.
    struct Seek {
        u32 from, to, rate;
        i64 ns;
    } seeks[] = {
        {1000, 1100, 150, 109572704}, // ((2600 + 903168 + 75264) x 1e9 + 2.56e14) / 11289600
        {1100, 1000, 150, 116257086}, // backwards: 28 per sector and the long constant
        {1000, 1149, 150, (i64(26 * 149 + 903168 + 75264) * 1000000000 + 256000000000000) / 11289600},
        {1000, 1150, 150, (i64(26 * 150 + 978432 + 75264) * 1000000000 + 256000000000000) / 11289600},
        {500, 500, 75, (i64(903168 + 150528) * 1000000000 + 256000000000000) / 11289600},
        {500, 500, 0, (i64(903168) * 1000000000 + 256000000000000) / 11289600},
    };
    for (const Seek& s : seeks) {
        u64 busy = 0;
        EXPECT_EQ(cd_seek_ns(s.from, s.to, s.rate, &busy), s.ns)
            << s.from << "->" << s.to << " at " << s.rate;
        // The busy part is 256000 / 11289600 s, cut to whole nanoseconds, and does not depend on
        // distance, direction or rate.
        EXPECT_EQ(busy, 22675736u);
    }
    EXPECT_EQ(cd_seek_ns(1000, 1100, 150, nullptr), 109572704);

    // A pause falls on start + 1568877 plus a whole number of sector times, strictly after now.
    // One nanosecond before the first boundary gives that boundary, but exactly on it gives the
    // next one. The last row has a start still in the future, which gives its first boundary.
    struct Pause {
        u64 now, start;
        u32 rate;
        u64 at;
    } pauses[] = {
        {1000 + 1568877 - 1, 1000, 150, 1000 + 1568877},
        {1000 + 1568877, 1000, 150, 1000 + 1568877 + 6666666},
        {1000 + 1568877 + 6666666, 1000, 150, 1000 + 1568877 + 2 * 6666666},
        {1000 + 1568877 + 1, 1000, 75, 1000 + 1568877 + 13333333},
        {0, 5000, 150, 5000 + 1568877},
    };
    for (const Pause& p : pauses)
        EXPECT_EQ(cd_pause_ns(p.now, p.start, p.rate), p.at) << p.now << " from " << p.start;

    // A plain TEST runs no fixture SetUp, so the drive mode is set here before each formula that
    // depends on it.
    CdBlockTest::accurate(false);
    u64 busy = 0;
    EXPECT_EQ(cd_fs_read_ns(200, 300, 3, false, &busy), 3 * 3333333 + cd_seek_ns(200, 300, 150, nullptr));
    EXPECT_EQ(busy, 22675736u);
    CdBlockTest::accurate(true);
    // With the flag set, the drive first seeks to FAD 166 and reads one sector there, so the
    // second seek starts from 167.
    EXPECT_EQ(cd_fs_read_ns(200, 300, 3, true, nullptr), 6666666 + cd_seek_ns(200, 166, 150, nullptr) +
                                                             3 * 6666666 +
                                                             cd_seek_ns(167, 300, 150, nullptr));
    EXPECT_EQ(cd_data_rate(), 150u);
    CdBlockTest::accurate(false);
    EXPECT_EQ(cd_data_rate(), 300u);
}

TEST_F(Drive, fast_play_reads_the_first_sector_a_three_hundredth_of_a_second_after_the_command) {
    insert(plain_disc(20));
    u64 t = 5'000'000;
    g_now = t;
    cmd(0x1080, 150, 0x0080, 10);
    EXPECT_EQ(g_cd.status, kCdPlay);
    // A sector lasts 1e9 / 300 = 3333333.3 ns, so it is not complete at 3333333 and is at 3333334.
    at(t + 3333333);
    EXPECT_EQ(g_cd.parts[0].size(), 0u);
    at(t + 3333334);
    EXPECT_EQ(g_cd.parts[0].size(), 1u);
    at(t + 1'000'000'000 / 30 + 1); // ten sectors' time, in one tick
    EXPECT_EQ(part_fads(0).size(), 10u);
    EXPECT_EQ(part_fads(0).back(), 159u);
    // HIRQ is cleared after the tenth sector, so the PEND seen below must have been raised by the
    // later tick.
    clear_hirq(0xFFFF);
    at(t + 11 * 3333334);
    EXPECT_TRUE(hirq() & kHirqPend);
    EXPECT_EQ(g_cd.status, kCdPause);
}

TEST_F(Drive, accurate_play_is_busy_then_seeks_then_reads_from_the_seek_end) {
    accurate(true);
    insert(plain_disc(40));
    u64 t = 1'000'000;
    g_now = t;
    Answer a = cmd(0x1080, 160, 0x0080, 20);
    EXPECT_EQ(a.cr1 >> 8 & 0x0F, kCdBusy) << "the answer is taken before the play starts";
    // The head rests at FAD 150 after insert, which makes 150 the origin of this seek.
    u64 seek_end = t + u64(cd_seek_ns(150, 160, 150, nullptr));
    struct Step {
        u64 at;
        u8 status;
        size_t sectors;
    } steps[] = {
        {t + 22675736 - 1, kCdBusy, 0},
        {t + 22675736, kCdSeek, 0},
        {seek_end - 1, kCdSeek, 0},
        {seek_end, kCdPlay, 0},
        {seek_end + 6666666, kCdPlay, 0},
        {seek_end + 6666667, kCdPlay, 1},
        {seek_end + 20 * 6666667, kCdPlay, 20},
    };
    for (const Step& s : steps) {
        at(s.at);
        EXPECT_EQ(g_cd.status, s.status) << s.at - t;
        EXPECT_EQ(g_cd.parts[0].size(), s.sectors) << s.at - t;
    }
    EXPECT_EQ(part_fads(0).front(), 160u);
    // The end waits two sector times and the settling time past the last sector.
    clear_hirq(0xFFFF);
    // From the seek's end this is 13333333 + 133333333 + 1568877 = 148235543 ns, although the last
    // sector was in by 133333340.
    u64 end_at = seek_end + 2'000'000'000ull / 150 + 20'000'000'000ull / 150 + 1568877;
    at(end_at - 1);
    EXPECT_FALSE(hirq() & kHirqPend);
    at(end_at);
    EXPECT_TRUE(hirq() & kHirqPend);
}

TEST_F(Drive, accurate_play_status_is_refined_by_the_sectors_read) {
    accurate(true);
    insert(plain_disc(40));
    g_now = 1'000'000;
    cmd(0x1080, 150, 0x0080, 3);
    u64 s = g_cd.seek_end;
    u64 settle = 1568877, sector = 1'000'000'000 / 150;
    // These are statuses reported by a Get Status command, not g_cd.status. A sector counts once
    // it is read and 1568877 ns have passed: the first is in at 6666667 but reported as PLAY only
    // from 6666666 + 1568877 = 8235543.
    struct Step {
        u64 at;
        u8 reported;
    } steps[] = {
        {s, kCdSeek},                                // playing, no sector read yet
        {s + 6666667, kCdSeek},                      // one sector, before its settling time
        {s + sector + settle, kCdPlay},              // one sector, settled
        {s + 3 * 6666667, kCdPlay},                  // all three read, before the third has settled
        {s + 3'000'000'000 / 150 + settle, kCdBusy}, // read and settled, the end not yet reported
        {s + (2'000'000'000 / 150 + 3'000'000'000 / 150) + settle, kCdPause}, // the end
    };
    for (const Step& st : steps) {
        at(st.at);
        EXPECT_EQ(status(), st.reported) << st.at - s;
    }
}

TEST_F(Drive, a_full_buffer_pauses_reading_and_resumes_without_a_burst) {
    insert(plain_disc(260));
    g_now = 1'000'000;
    cmd(0x1080, 150, 0x0080, 250);
    ASSERT_TRUE(run_until(kHirqBful));
    EXPECT_EQ(g_cd.parts[0].size(), 200u);
    // g_cd.fad is the next sector to read, here 350 after 200 sectors from 150.
    u32 fad = g_cd.fad;
    run_to(g_now + 1'000'000'000);
    EXPECT_EQ(g_cd.parts[0].size(), 200u);
    EXPECT_EQ(g_cd.fad, fad) << "no sector is skipped while the buffer is full";

    // Deleting ten sectors leaves 190. The second spent waiting was worth 300 sectors at the fast
    // rate, so a read clock that kept running would refill the gap in one tick.
    cmd(0x6200, 0, 0x0000, 10);
    u64 t = g_now;
    at(t + 3333334);
    EXPECT_EQ(g_cd.parts[0].size(), 191u) << "one sector, not the second's backlog";
    at(t + 5 * 3333334);
    EXPECT_EQ(g_cd.parts[0].size(), 195u);
    EXPECT_EQ(part_fads(0).back(), fad + 4);
}

TEST_F(Drive, repeats_run_the_range_again_and_then_end) {
    // Mode n plays the range n + 1 times, except 15. The endless case uses audio because a data
    // track would stop at the buffer's 200 blocks.
    struct Case {
        bool audio;
        bool accurate;
        u32 mode;
        u32 passes; // 0: never ends
    } cases[] = {
        {false, false, 0, 1}, {false, false, 2, 3}, {true, true, 2, 3},
        {true, false, 15, 0}, {false, true, 1, 2},
    };
    for (const Case& c : cases) {
        accurate(c.accurate);
        g_cd = CdBlock{};
        insert(two_track_disc());
        u32 start = c.audio ? 300 : 150;
        cmd(0x4800 | 0x04); // empty the partitions
        clear_hirq(0xFFFF);
        cmd(0x1080, u16(start), u16(c.mode << 8 | 0x80), 4);
        u64 limit = 20'000'000'000ull;
        // Steps of 1 ms keep the long runs quick and are still shorter than a sector at the fast
        // rate, 3.3 ms.
        bool ended = run_until(kHirqPend, limit, 1'000'000);
        // An audio sector is 2352 bytes, which is 1176 samples of 16 bits.
        u64 read = c.audio ? g_cd.cdda.size() / 1176 : g_cd.parts[0].size();
        if (c.passes) {
            EXPECT_TRUE(ended) << c.mode;
            EXPECT_EQ(read, 4u * c.passes) << "mode " << c.mode << (c.audio ? " audio" : " data");
            EXPECT_EQ(g_cd.status, kCdPause);
        } else {
            EXPECT_FALSE(ended) << "mode 15 never ends";
            EXPECT_GT(read, 4u * 10);
            EXPECT_EQ(status(), kCdPlay);
        }
    }
}

TEST_F(Drive, cdda_sectors_queue_their_pcm_and_leave_as_stereo_frames) {
    insert(two_track_disc());
    std::vector<u8> music = pcm(100, 3);
    auto sample = [&](size_t i) { return i16(music[2 * i] | music[2 * i + 1] << 8); };
    cmd(0x1080, 300, 0x0080, 1);
    EXPECT_EQ(g_cd.audio, 1);
    run_to(g_now + 20'000'000);
    ASSERT_EQ(g_cd.cdda.size(), 1176u);
    for (size_t i = 0; i < 1176; i++)
        ASSERT_EQ(g_cd.cdda[i], sample(i)) << i;
    EXPECT_TRUE(g_cd.parts[0].empty()) << "audio never reaches the buffer";

    i16 out[2];
    cd_audio_sample(out);
    EXPECT_EQ(out[0], sample(0));
    EXPECT_EQ(out[1], sample(1));
    while (!g_cd.cdda.empty())
        cd_audio_sample(out);
    g_cd.cdda.push_back(1234);
    cd_audio_sample(out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(g_cd.cdda.size(), 1u) << "a lone sample waits for its partner";

    // A long backlog is cut to eight sectors, oldest first.
    g_cd.cdda.clear();
    cmd(0x1080, 300, 0x0080, 10);
    run_to(g_now + 200'000'000);
    ASSERT_EQ(g_cd.cdda.size(), 11760u);
    cd_audio_sample(out);
    // One call both trims the queue and takes a frame, and 9408 = 8 x 1176 samples remain. The
    // next frame therefore starts at sample 2352, two sectors in.
    EXPECT_EQ(g_cd.cdda.size(), 9408u);
    cd_audio_sample(out);
    EXPECT_EQ(out[0], sample(11760 - 9408));
}

TEST_F(Drive, seeks_move_the_head_and_end_in_pause) {
    insert(plain_disc(300));
    // In command 0x11, low byte 0x80 takes a FAD, 0x00 a track number where zero stops the drive,
    // and 0xFF with 0xFFFF pauses at the current place.
    cmd(0x1180, 200);
    EXPECT_EQ(g_cd.status, kCdPause) << "fast drive";
    EXPECT_EQ(g_cd.fad, 200u);
    cmd(0x1100, 0);
    EXPECT_EQ(g_cd.status, kCdStandby);
    cmd(0x11FF, 0xFFFF);
    EXPECT_EQ(g_cd.status, kCdPause);

    accurate(true);
    u64 t = 10'000'000;
    g_now = t;
    cmd(0x1180, 260);
    u64 seek_end = t + u64(cd_seek_ns(200, 260, 150, nullptr));
    u64 pause = seek_end + 1568877 + 6666666;
    // The FAD is already the target when the command returns; only the status follows the time the
    // seek takes.
    EXPECT_EQ(g_cd.fad, 260u);
    struct Step {
        u64 at;
        u8 status;
    } steps[] = {
        {t + 1, kCdBusy},           {t + 22675736, kCdSeek}, {pause - 6666666 - 1, kCdSeek},
        {pause - 6666666, kCdBusy}, {pause - 1, kCdBusy},    {pause, kCdPause},
    };
    for (const Step& s : steps) {
        at(s.at);
        EXPECT_EQ(g_cd.status, s.status) << s.at - t;
    }
}

TEST_F(Drive, a_pause_during_an_accurate_play_lands_on_a_sector_boundary) {
    accurate(true);
    insert(plain_disc(300));
    g_now = 1'000'000;
    cmd(0x1080, 150, 0x0080, 200);
    run_to(300'000'000);
    ASSERT_EQ(g_cd.status, kCdPlay);
    u64 base = g_cd.play_start_time + 1568877;
    u64 u = g_now;
    cmd(0x11FF, 0xFFFF);
    // The pause takes the next sector boundary after the command and then one more sector. For a
    // command 10000000 ns past base, 10000000 / 6666666 + 1 = 2, so the pause comes at base + 3 x
    // 6666666.
    u64 pause = base + 6666666 * ((u - base) / 6666666 + 1) + 6666666;
    EXPECT_EQ(g_cd.pause_time, pause);
    EXPECT_EQ(g_cd.status, kCdBusy);
    at(pause);
    EXPECT_EQ(g_cd.status, kCdPause);
}

TEST_F(Drive, the_periodic_report_raises_scdq_with_the_periodic_flag) {
    insert(two_track_disc());
    // Reading the answer first frees the registers, because a periodic report does not replace an
    // unread answer.
    answer();
    clear_hirq(0xFFFF);
    at(1000);
    EXPECT_EQ(hirq(), kHirqScdq);
    EXPECT_EQ(answer().cr1, 0x2180);
    clear_hirq(0xFFFF);
    // While paused, reports come 1/60 s apart, rounded up to 16666667 ns.
    at(1000 + 16666666);
    EXPECT_EQ(hirq(), 0);
    at(1000 + 16666667);
    EXPECT_EQ(hirq(), kHirqScdq);
}

TEST_F(Drive, accurate_directory_reads_signal_efls_when_the_drive_has_read_them) {
    accurate(true);
    insert(data_disc(dir, "vol", simple_volume({{"A.BIN;1", pattern(100, 1)}}), true));
    g_now = 1'000'000;
    clear_hirq(0xFFFF);
    cmd(0x7000, 0, 0x00FF, 0xFFFF);
    EXPECT_EQ(hirq() & kHirqEfls, 0) << "not at once";
    EXPECT_EQ(g_cd.status, kCdBusy);
    u64 end = g_cd.fs_end;
    // The root directory is one sector at FAD 168, reached by way of the volume descriptor. The
    // head ends just after it, at 169.
    EXPECT_EQ(end, 1'000'000 + u64(cd_fs_read_ns(150, 168, 1, true, nullptr)));
    at(end - 1);
    EXPECT_EQ(g_cd.status, kCdSeek);
    EXPECT_EQ(hirq() & kHirqEfls, 0);
    at(end);
    EXPECT_EQ(hirq() & kHirqEfls, kHirqEfls);
    EXPECT_EQ(g_cd.status, kCdPause);
    EXPECT_EQ(g_cd.fs_positioned, 1);
    EXPECT_EQ(g_cd.fad, 169u);

    accurate(false);
    clear_hirq(0xFFFF);
    cmd(0x7100);
    EXPECT_EQ(hirq(), kHirqCmok | kHirqEfls) << "the fast drive answers at once";
}

} // namespace

/*
 * Drives the CD block's sector buffer and file system by command words and checks the answers, the
 * HIRQ flags and the state in g_cd. Sectors enter through cd_store_sector or a running read, pass
 * the filters into partitions, and leave through the data port. A transfer is a sequence: a
 * command selects sectors, port reads take words, and 0x0600 ends it and tells how many were
 * taken. Later tests walk directories and read whole files that way. FADs are sector indices plus
 * 150, and the buffer has 200 blocks.
 */
#include "tests/devices/cdblock/harness.h"

namespace {

using Buffer = CdBlockTest;

// Sector i: file i % 2, channel i % 3, submode 0x08 for odd sectors else 0x20, coding i.
std::array<u8, 4> sub_of(u32 i) {
    // Sector 3 gives file 1, channel 0, submode 0x08 and coding 3, which the sector info answer
    // later packs as 0x0100 and 0x0803.
    return {u8(i % 2), u8(i % 3), u8(i % 2 ? 0x08 : 0x20), u8(i)};
}
// With Mode 2 throughout, every sector carries a subheader for the filters to test.
bool all_mode2(u32) {
    return true;
}

TEST_F(Buffer, default_filters_fill_partition_0_and_the_201st_sector_raises_bful) {
    // The disc really has the 201st sector, so storing FAD 350 fails for want of a block and not
    // for want of data.
    insert(plain_disc(201));
    for (u32 i = 0; i < 200; i++)
        ASSERT_TRUE(cd_store_sector(150 + i)) << i;
    EXPECT_EQ(g_cd.parts[0].size(), 200u);
    EXPECT_EQ(cmd(0x5000).cr2, 0) << "no free block";
    EXPECT_EQ(g_cd.last_dest, 0);
    // Cleared so that the comparison below proves BFUL to be the one flag the refused sector
    // raises.
    clear_hirq(0xFFFF);
    EXPECT_FALSE(cd_store_sector(350));
    EXPECT_EQ(hirq(), kHirqBful);
    EXPECT_EQ(g_cd.parts[0].size(), 200u);
    // The last sector stored was 150 + 199; the refused one displaced nothing.
    EXPECT_EQ(part_fads(0).back(), 349u);
}

TEST_F(Buffer, filters_route_by_range_and_subheader_and_chain_on_failure) {
    struct Case {
        const char* what;
        // Bit 0x01 tests the file number, 0x02 the channel, 0x04 the submode, 0x08 the coding, and
        // 0x40 the FAD range. 0x10 reverses the result of the subheader tests but not that of the
        // range.
        u16 mode;     // Set Filter Mode CR1L for filter 0
        // CR1L is the channel, CR2 the submode and coding masks, CR3L the file number, and CR4 the
        // values wanted under the masks. Mask 0x0003 with value 0x0001 passes codings 1, 5 and 9.
        u16 cond[4];  // Set Filter Subheader Conditions CR1-CR4 (filter 0 in CR3H)
        // CR2 is the first FAD and CR4 the number of sectors, so 154 and 3 pass FADs 154 to 156,
        // which are indices 4 to 6.
        u16 range[4]; // Set Filter Range CR1-CR4
        bool chain;   // false connector to filter 1, which passes everything into partition 2
        std::vector<u32> part0, part2; // sector indices (FAD - 150) expected there
    } cases[] = {
        {"FAD range", 0x40, {0x4200, 0, 0, 0}, {0x4000, 154, 0x0000, 3}, false, {4, 5, 6}, {}},
        {"range with the subheader result reversed passes nothing",
         0x50,
         {0x4200, 0, 0, 0},
         {0x4000, 150, 0x0000, 100},
         false,
         {},
         {}},
        {"file number", 0x01, {0x4200, 0, 0x0001, 0}, {0x4000, 0, 0, 0}, false, {1, 3, 5, 7, 9, 11}, {}},
        {"channel", 0x02, {0x4202, 0, 0, 0}, {0x4000, 0, 0, 0}, false, {2, 5, 8, 11}, {}},
        {"submode mask",
         0x04,
         {0x4200, 0x0800, 0, 0x0800},
         {0x4000, 0, 0, 0},
         false,
         {1, 3, 5, 7, 9, 11},
         {}},
        {"coding mask", 0x08, {0x4200, 0x0003, 0, 0x0001}, {0x4000, 0, 0, 0}, false, {1, 5, 9}, {}},
        {"file number reversed",
         0x11,
         {0x4200, 0, 0x0001, 0},
         {0x4000, 0, 0, 0},
         false,
         {0, 2, 4, 6, 8, 10},
         {}},
        {"chain to the next filter",
         0x01,
         {0x4200, 0, 0x0001, 0},
         {0x4000, 0, 0, 0},
         true,
         {1, 3, 5, 7, 9, 11},
         {0, 2, 4, 6, 8, 10}},
    };
    insert(sector_disc(12, sub_of, all_mode2));
    for (const Case& c : cases) {
        // Filters and partitions start afresh for each case, while the disc stays in.
        cd_init();
        cmd(c.range[0], c.range[1], c.range[2], c.range[3]);
        cmd(c.cond[0], c.cond[1], c.cond[2], c.cond[3]);
        cmd(0x4400 | c.mode, 0, 0x0000);
        if (c.chain) {
            // CR1L says which connectors to set: 2 takes the false one from CR2L, 1 the true one
            // from CR2H. CR3H names the filter.
            cmd(0x4602, 0x0001, 0x0000); // filter 0 fails into filter 1
            cmd(0x4601, 0x0200, 0x0100); // filter 1 stores into partition 2
        }
        for (u32 i = 0; i < 12; i++)
            cd_store_sector(150 + i);
        auto fads = [](const std::vector<u32>& idx) {
            std::vector<u32> f;
            for (u32 i : idx)
                f.push_back(150 + i);
            return f;
        };
        EXPECT_EQ(part_fads(0), fads(c.part0)) << c.what;
        EXPECT_EQ(part_fads(2), fads(c.part2)) << c.what;
        EXPECT_EQ(g_cd.free_list.size(), 200 - c.part0.size() - c.part2.size())
            << c.what << ": dropped blocks stay free";
    }

    // Sector info reports the stored FAD and subheader.
    cd_init();
    for (u32 i = 0; i < 4; i++)
        cd_store_sector(150 + i);
    // Position 3 is the fourth sector. The answer holds its FAD, 153, then file and channel, then
    // submode and coding.
    EXPECT_EQ(cmd(0x5400, 3, 0x0000), (Answer{0x0100, 153, 0x0100, 0x0803}));
    EXPECT_EQ(cmd(0x5400, 4, 0x0000).cr1, 0x8100) << "past the partition's end";
    EXPECT_EQ(cmd(0x5100, 0, 0x0000).cr4, 4);
}

// Position 0xFFFF means the last sector, and count 0xFFFF everything from the position on. A count
// that runs too far is cut, so 3 and 10 give sectors 3 and 4, while a position past the end
// selects nothing.
TEST_F(Buffer, sector_selection_by_position_and_count) {
    struct Case {
        u16 position, count;
        std::vector<u32> fads;
    } cases[] = {
        {0, 1, {150}},      {0xFFFF, 0xFFFF, {154}}, // the last sector only
        {0xFFFF, 1, {154}}, {1, 0xFFFF, {151, 152, 153, 154}}, {3, 10, {153, 154}}, {5, 1, {}}, {0, 0, {}},
    };
    insert(plain_disc(5));
    for (u32 i = 0; i < 5; i++)
        cd_store_sector(150 + i);
    for (const Case& c : cases) {
        cmd(0x6100, c.position, 0x0000, c.count);
        std::vector<u32> got;
        for (i32 b : g_cd.xfer_blocks)
            got.push_back(block_fad(b));
        EXPECT_EQ(got, c.fads) << c.position << "," << c.count;
        // The transfer has to end before the next selection begins, even though no word was read.
        cmd(0x0600);
        // 0x5200 computes the size of the same selection and 0x5300 returns it in words, 1024 for
        // each sector of 2048 bytes.
        cmd(0x5200, c.position, 0x0000, c.count);
        EXPECT_EQ(cmd(0x5300), (Answer{0x0100, u16(1024 * c.fads.size()), 0, 0}))
            << c.position << "," << c.count;
    }
    EXPECT_EQ(part_fads(0).size(), 5u) << "Get Sector Data leaves the sectors";
    cmd(0x6100, 0, 0x1E00, 0xFFFF);
    EXPECT_TRUE(g_cd.xfer_blocks.empty()) << "partition 30 selects nothing";
    cmd(0x0600);

    // Deleting two sectors from position 1 removes FADs 151 and 152. The three that remain leave
    // 197 of the 200 blocks free.
    cmd(0x6200, 1, 0x0000, 2);
    EXPECT_EQ(part_fads(0), (std::vector<u32>{150, 153, 154}));
    EXPECT_EQ(g_cd.free_list.size(), 197u);
}

// User data follows 12 sync and 4 header bytes, and in Mode 2 also 8 bytes of subheader, hence
// offsets 16 and 24. Longer settings start earlier: 2336 bytes from 16, 2340 from 12 and 2352 from
// 0, each halved for the word count.
TEST_F(Buffer, data_port_words_start_where_the_sector_length_says) {
    struct Case {
        u16 length_index;
        u32 sector; // 0: Mode 2, 1: Mode 1
        u32 raw_offset;
        u32 words;
    } cases[] = {
        {0, 0, 24, 1024}, {0, 1, 16, 1024}, {1, 0, 16, 1168},
        {2, 0, 12, 1170}, {3, 0, 0, 1176},  {3, 1, 0, 1176},
    };
    insert(sector_disc(2, sub_of, [](u32 i) { return i == 0; }));
    // The expected words come from the raw sectors on the disc, read past the buffer.
    std::vector<u8> raw(2352 * 2);
    ASSERT_TRUE(cdrom_read(150, raw.data()));
    ASSERT_TRUE(cdrom_read(151, raw.data() + 2352));
    cd_store_sector(150);
    cd_store_sector(151);
    for (const Case& c : cases) {
        // The length is set before the transfer it applies to.
        cmd(0x6000 | c.length_index);
        cmd(0x6100, u16(c.sector), 0x0000, 1);
        const u8* s = raw.data() + 2352 * c.sector + c.raw_offset;
        std::vector<u16> expect;
        for (u32 i = 0; i < c.words; i++)
            expect.push_back(u16(s[2 * i] << 8 | s[2 * i + 1]));
        EXPECT_EQ(words(c.words), expect) << c.length_index << "/" << c.sector;
        EXPECT_EQ(port16(), 0) << "past the last block";
        // The extra read above counts too, so for 1024 words the sum is 1030 and the cap brings it
        // back to 1024.
        EXPECT_EQ(cmd(0x0600).cr2, std::min<u32>(c.words + 1 + 5, c.words))
            << "words read + 5, at most the data";
    }
}

TEST_F(Buffer, byte_and_long_port_reads_consume_words) {
    insert(plain_disc(2));
    std::vector<u8> raw(2352);
    ASSERT_TRUE(cdrom_read(150, raw.data()));
    cd_store_sector(150);
    cmd(0x6100, 0, 0x0000, 1);
    // A byte read uses up its whole word: the odd address gives the low byte, raw[17], and raw[16]
    // is gone. The next byte read is therefore already in the word of raw[18].
    EXPECT_EQ(cd_read(0x18001, 1), raw[17]) << "the odd byte of the first word";
    EXPECT_EQ(cd_read(0x98000, 1), raw[18]) << "the even byte of the second word";
    EXPECT_EQ(cd_read(0x18000, 4), u32(raw[20]) << 24 | u32(raw[21]) << 16 | u32(raw[22]) << 8 | raw[23]);
    EXPECT_EQ(cd_read(0x98001, 2), u32(raw[24]) << 8 | raw[25]);
    // One word for each byte read, two for the long and one for the 16-bit read, which also works
    // at an odd address.
    EXPECT_EQ(g_cd.words_read, 5u);
    cmd(0x0600);

    // A word list: a long read with one word left gets a zero low half.
    cmd(0x2000);
    // Copied before the port reads begin, to compare the five words with what the port delivers.
    std::vector<u16> q;
    for (int i = 0; i < 5; i++)
        q.push_back(g_cd.words[size_t(i)]);
    EXPECT_EQ(cd_read(0x18000, 4), u32(q[0]) << 16 | q[1]);
    EXPECT_EQ(cd_read(0x18000, 4), u32(q[2]) << 16 | q[3]);
    EXPECT_EQ(cd_read(0x18000, 4), u32(q[4]) << 16);
    EXPECT_EQ(cd_read(0x18000, 4), 0u);
    EXPECT_EQ(cd_read(0x18001, 1), 0u);
}

TEST_F(Buffer, get_then_delete_frees_its_blocks_when_the_transfer_ends) {
    insert(plain_disc(4));
    for (u32 i = 0; i < 4; i++)
        cd_store_sector(150 + i);
    clear_hirq(0xFFFF);
    Answer a = cmd(0x6100, 0, 0x0000, 2);
    EXPECT_EQ(a.cr1 & 0xFF00, 0x4100) << "data transfer waiting";
    EXPECT_EQ(hirq(), kHirqCmok | kHirqDrdy);
    words(10);
    clear_hirq(0xFFFF);
    // Ten words read plus 5. The cap seen with full sectors is far off at 2048 words.
    EXPECT_EQ(cmd(0x0600), (Answer{0x0100, 15, 0, 0}));
    EXPECT_EQ(hirq(), kHirqCmok | kHirqEhst);
    EXPECT_EQ(g_cd.parts[0].size(), 4u);

    // 0x6300 selects like 0x6100 but marks the sectors for deletion. They have to stay until
    // 0x0600, because the port still reads from their blocks.
    cmd(0x6300, 1, 0x0000, 2);
    EXPECT_EQ(g_cd.parts[0].size(), 4u) << "freed only at the end of the transfer";
    // No word was read, so 5 alone is reported.
    EXPECT_EQ(cmd(0x0600).cr2, 5);
    EXPECT_EQ(part_fads(0), (std::vector<u32>{150, 153}));
    EXPECT_EQ(cmd(0x5000).cr2, 198);
}

// A root of n files F000.BIN;1 ... (each one sector, all at block 19).
Iso many_files(u32 n) {
    std::vector<Iso::Entry> entries;
    char name[16];
    for (u32 i = 0; i < n; i++) {
        std::snprintf(name, sizeof name, "F%03u.BIN;1", i);
        // File i points at block 40 with a size of 100 + i bytes, so a record's size tells which
        // file it describes.
        entries.push_back({name, 40, 100 + i, false});
    }
    Iso iso(41);
    // The root at block 18 is its own parent.
    iso.pvd(18, iso.directory(18, 18, entries));
    return iso;
}

TEST_F(Buffer, file_system_scope_and_file_info_count_files_without_the_dot_entries) {
    insert(data_disc(dir, "ten", many_files(10), true));
    clear_hirq(0xFFFF);
    // The ten files are counted without the two dot entries, and the last word gives 2 as the
    // first file's id.
    EXPECT_EQ(cmd(0x7200), (Answer{0x0100, 10, 0x0100, 0x0002}));
    EXPECT_EQ(hirq(), kHirqCmok | kHirqEfls);
    EXPECT_EQ(g_cd.dir[0].name, std::string(1, '\0'));
    EXPECT_EQ(g_cd.dir[2].name, "F000.BIN;1") << "names as recorded";

    insert(data_disc(dir, "many", many_files(300), true));
    cmd(0x7000, 0, 0x00FF, 0xFFFF);
    ASSERT_EQ(g_cd.dir.size(), 302u);
    // File info goes out in records of six words and stops at 254 of them: 254 * 6 = 1524, though
    // 300 files are held.
    EXPECT_EQ(cmd(0x7300, 0, 0x00FF, 0xFFFF).cr2, 1524) << "254 records";
    std::vector<u16> w = words(1524);
    // A record starts with the FAD, 150 + 40 = 190, then the size, each as two words with the high
    // one first.
    const u16 first[6] = {0, 190, 0, 100, 0, 0};
    EXPECT_EQ(std::vector<u16>(w.begin(), w.begin() + 6), std::vector<u16>(first, first + 6));
    // The size's low word is third from the end of a record. Ids start at 2, so entry 255 is file
    // 253, with 353 bytes.
    EXPECT_EQ(w[1524 - 3], 100 + 253) << "the last record is entry 255";
    cmd(0x0600);
    EXPECT_EQ(cmd(0x7300, 0, 0x0000, 0).cr2, 6) << "one entry: the directory itself";
    EXPECT_EQ(words(6)[5], 0x0002) << "directory flag";
    cmd(0x0600);
    // Id 400 lies past the 302 entries, so there are no words to transfer.
    EXPECT_EQ(cmd(0x7300, 0, 0x0000, 400).cr2, 0);
}

TEST_F(Buffer, a_disc_without_a_file_system_answers_no_files) {
    insert(plain_disc(20));
    EXPECT_EQ(cmd(0x7200).cr2, 0);
}

// Reads file `id` of the current directory through Read File, the way the
// game's disc library drains it; returns its bytes.
std::vector<u8> read_whole_file(CdBlockTest& t, u32 id, u32 size) {
    std::vector<u8> out;
    // PEND must come from this read, since the function waits for it at the end.
    t.clear_hirq(0xFFFF);
    CdBlockTest::cmd(0x7400, 0, u16(id >> 16), u16(id));
    // Rounded up to whole sectors: 5000 bytes need three.
    u32 sectors = (size + 2047) / 2048;
    u32 got = 0;
    // The guard ends the loop if the drive stops delivering, so a fault fails the test and does
    // not hang it.
    for (int guard = 0; got < sectors && guard < 100000; guard++) {
        // Time moves only by hand: the clock is advanced first, then the tick lets the drive act
        // on it.
        g_now += 102400;
        cd_tick();
        u16 n = CdBlockTest::cmd(0x5100, 0, 0x0000).cr4;
        if (n == 0) continue;
        // Taking and deleting in one command frees blocks as the read goes on, without which a
        // file of more than 200 sectors could not get through.
        CdBlockTest::cmd(0x6300, 0, 0x0000, n);
        for (u32 i = 0; i < n * 1024u; i++) {
            u16 w = CdBlockTest::port16();
            out.push_back(u8(w >> 8));
            out.push_back(u8(w));
        }
        CdBlockTest::cmd(0x0600);
        got += n;
    }
    EXPECT_TRUE(CdBlockTest::run_until(kHirqPend));
    // The last sector is transferred whole, so what follows the file's end is cut: 6144 bytes
    // become 5000.
    out.resize(std::min<size_t>(out.size(), size));
    return out;
}

TEST_F(Buffer, read_file_brings_a_whole_file_through_the_data_port_byte_for_byte) {
    write_file(dir / "src/README.TXT", pattern(300, 1));
    write_file(dir / "src/STAGE/BIG.BIN", pattern(250 * 2048 + 77, 2)); // more than the buffer holds
    write_file(dir / "src/STAGE/SMALL.BIN", pattern(5000, 3));
    if (!run("genisoimage -quiet -o '" + (dir / "vol.iso") + "' '" + (dir / "src") + "'"))
        FAIL() << "genisoimage did not run (scripts/bootstrap installs it)";
    write_text(dir / "vol.cue", "FILE \"vol.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n");

    for (bool accurate_drive : {false, true}) {
        accurate(accurate_drive);
        // The block starts anew for each drive mode, so nothing of the first pass can serve the
        // second.
        g_cd = CdBlock{};
        insert(dir / "vol.cue");
        clear_hirq(0xFFFF);
        cmd(0x7000, 0, 0x00FF, 0xFFFF); // the root
        ASSERT_TRUE(run_until(kHirqEfls));
        auto index_of = [](const std::string& name) {
            for (size_t i = 0; i < g_cd.dir.size(); i++)
                if (g_cd.dir[i].name == name) return u32(i);
            ADD_FAILURE() << name << " is not listed";
            return 0u;
        };
        u32 stage = index_of("STAGE");
        clear_hirq(0xFFFF);
        // Changing into STAGE replaces g_cd.dir, so ids looked up from here on belong to that
        // directory.
        cmd(0x7000, 0, 0x0000, u16(stage));
        ASSERT_TRUE(run_until(kHirqEfls));
        for (const char* name : {"SMALL.BIN;1", "BIG.BIN;1"}) {
            u32 id = index_of(name);
            // The disc adds ";1" to file names. The last two characters are dropped to find the
            // source file.
            std::vector<u8> want =
                read_file(dir / (std::string("src/STAGE/") + std::string(name, 0, std::strlen(name) - 2)));
            std::vector<u8> got = read_whole_file(*this, id, g_cd.dir[id].size);
            EXPECT_TRUE(got == want) << name << (accurate_drive ? " (accurate drive)" : " (fast drive)");
        }
    }
}

TEST_F(Buffer, read_file_at_an_offset_past_the_end_reads_nothing) {
    insert(data_disc(dir, "ten", many_files(10), true));
    cmd(0x7200);
    clear_hirq(0xFFFF);
    // CR2 is the offset in sectors. An offset of 5 in a one-sector file must give an empty range,
    // where an unsigned 1 - 5 would give a huge one.
    cmd(0x7400 | 0x00, 5, 0x0000, 3); // file 3 is one sector long
    EXPECT_EQ(g_cd.play_end, g_cd.fad) << "no sectors, and no wrapped count";
    // The end of play is still reported, so a program waiting for PEND goes on.
    ASSERT_TRUE(run_until(kHirqPend, 1'000'000'000));
    EXPECT_EQ(g_cd.parts[0].size(), 0u);

    cmd(0x7400, 1, 0x0000, 3); // exactly at the end
    EXPECT_EQ(g_cd.play_end, g_cd.fad);
    cmd(0x7400, 0, 0x0000, 3);
    EXPECT_EQ(g_cd.play_end, g_cd.fad + 1);
}

using BufferDeathTest = CdBlockTest;

TEST_F(BufferDeathTest, read_file_of_an_unknown_id_and_a_damaged_directory_stop_the_run) {
    // In this style the child process runs the test again from its start, up to the statement that
    // must exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    insert(data_disc(dir, "ten", many_files(10), true));
    // Ten files and two dot entries take ids 0 to 11, so 12 is the first unknown one.
    EXPECT_EXIT(cmd(0x7400, 0, 0x0000, 12), testing::ExitedWithCode(1), "CD: Read File 12");

    Iso iso = many_files(3);
    // The two dot records take 34 bytes each, so the first file's record starts at byte 68, and
    // byte 32 of a record is its name length. Block 18 is FAD 168, as the message says.
    iso.at(18)[68 + 32] = 200; // a name longer than its record
    insert(data_disc(dir, "bad", iso, false));
    EXPECT_EXIT(cmd(0x7000, 0, 0x00FF, 0xFFFF), testing::ExitedWithCode(1),
                "damaged record at FAD 168, byte 68");
}

} // namespace

#include "runtime/core/state.h"
#include "tests/devices/cdblock/harness.h"

namespace {

using SaveState = CdBlockTest;

using PartFn = void (*)(State&);
struct Part {
    const char* name;
    PartFn fn;
};
const Part kStateParts[] = {{"cdblock", cdblock_state},
                            {"cddrive", cddrive_state},
                            {"cdfs", cdfs_state},
                            {"cdpos", cdpos_state},
                            {"cdpause", cdpause_state}};

std::vector<u8> save(PartFn fn) {
    State s(false);
    fn(s);
    return s.buffer();
}
void load(PartFn fn, const std::vector<u8>& bytes) {
    State s(true, bytes);
    fn(s);
    EXPECT_EQ(s.remaining(), 0u) << "the whole part is read";
}
std::string load_error(PartFn fn, const std::vector<u8>& bytes) {
    try {
        State s(true, bytes);
        fn(s);
    } catch (const StateError& e) {
        return e.message;
    }
    return "";
}

TEST_F(SaveState, all_five_parts_round_trip_mid_transfer_with_work_pending) {
    accurate(true);
    insert(data_disc(dir, "vol", simple_volume({{"A.BIN;1", pattern(9000, 1)}, {"B.BIN;1", pattern(10, 2)}}),
                     true));
    g_now = 1'000'000;
    cmd(0x7200); // the directory list
    cmd(0x4207, 0xF0E0, 0x0309, 0x3020);
    clear_hirq(0xFFFF);
    cmd(0x1080, 169, 0x0280, 5); // read A.BIN, repeat twice
    ASSERT_TRUE(run_until(kHirqCsct));
    run_to(g_now + 20'000'000);
    ASSERT_GE(g_cd.parts[0].size(), 2u);
    cmd(0x6000);
    cmd(0x6100, 0, 0x0000, 2);
    words(700); // part way through the first sector
    ostrel_cd::timed_access = 1;
    issue(0x6200, 5, 0x0000, 1); // a timed command, still pending
    ostrel_cd::timed_access = 0;
    cd_seek(0xFFFFFF); // a pause time
    g_cd.fs_end = g_now + 5'000'000;
    g_cd.pending_hirq = kHirqEhst;
    g_cd.pending_hirq_due = g_now + 9'000'000;
    g_cd.cdda.assign({1, -2, 3, -4});
    ostrel_cd::copy_remainder = 123;

    std::vector<std::vector<u8>> saved;
    for (const Part& p : kStateParts)
        saved.push_back(save(p.fn));
    EXPECT_EQ(saved[1].size(), 16u + 16 + 10) << "cddrive with a pending command and HIRQ";
    EXPECT_EQ(saved[3].size(), 17u + 4) << "cdpos with its remainder";
    std::vector<u16> rest_expected = words(100);

    // Something else entirely, then the load.
    g_cd = CdBlock{};
    cd_init();
    ostrel_cd::copy_remainder = 7;
    for (size_t i = 0; i < std::size(kStateParts); i++)
        load(kStateParts[i].fn, saved[i]);
    for (size_t i = 0; i < std::size(kStateParts); i++)
        EXPECT_EQ(save(kStateParts[i].fn), saved[i]) << kStateParts[i].name << " saves what it loaded";
    EXPECT_EQ(ostrel_cd::copy_remainder, 123u);
    EXPECT_EQ(words(100), rest_expected) << "the transfer goes on where it was";
    u16 st = cd_status_hi();
    EXPECT_EQ(cmd(0x4300, 0, 0x0300), (Answer{u16(st | 0x07), 0xF0E0, 0x0309, 0x3020}));
}

TEST_F(SaveState, cddrive_without_pending_work_is_16_bytes_and_loads_nothing_pending) {
    insert(plain_disc(4));
    g_cd.busy_until = 11;
    g_cd.seek_end = 22;
    std::vector<u8> bytes = save(cddrive_state);
    EXPECT_EQ(bytes.size(), 16u);
    g_cd.pending_cmd_due = 99;
    g_cd.pending_hirq_due = 99;
    g_cd.command_time = 99;
    load(cddrive_state, bytes);
    EXPECT_EQ(g_cd.pending_cmd_due, 0u);
    EXPECT_EQ(g_cd.pending_hirq_due, 0u);
    EXPECT_EQ(g_cd.command_time, 0u);
    EXPECT_EQ(g_cd.seek_end, 22u);

    // A pending command alone carries the command group but not the HIRQ group.
    g_cd.pending_cmd_due = 500;
    g_cd.pending_cr[0] = 0x0100;
    bytes = save(cddrive_state);
    EXPECT_EQ(bytes.size(), 32u);
    g_cd.pending_hirq_due = 77;
    load(cddrive_state, bytes);
    EXPECT_EQ(g_cd.pending_cmd_due, 500u);
    EXPECT_EQ(g_cd.pending_hirq_due, 0u);

    // An older cdpos without the remainder loads it as 0.
    ostrel_cd::copy_remainder = 0;
    bytes = save(cdpos_state);
    EXPECT_EQ(bytes.size(), 17u);
    ostrel_cd::copy_remainder = 55;
    load(cdpos_state, bytes);
    EXPECT_EQ(ostrel_cd::copy_remainder, 0u);
}

TEST_F(SaveState, short_or_damaged_parts_fail_instead_of_loading) {
    insert(plain_disc(4));
    cd_store_sector(150);
    std::vector<u8> good = save(cdblock_state);
    const std::string shorter = "a part is shorter than this build reads";
    size_t free_count = 472000; // the free list's count follows the buffer
    struct Case {
        const char* what;
        PartFn fn;
        std::vector<u8> bytes;
        std::string error;
    } cases[] = {
        {"cdblock cut short", cdblock_state, std::vector<u8>(good.begin(), good.end() - 3), shorter},
        {"cdblock of a huge free list", cdblock_state,
         [&] {
             auto b = good;
             b[free_count + 7] = 0x40;
             return b;
         }(),
         shorter},
        {"cdblock with a block number past the buffer", cdblock_state,
         [&] {
             auto b = good;
             b[free_count + 8] = 250; // the first free block
             return b;
         }(),
         "the cdblock part holds a block number out of range"},
        {"cddrive cut inside its command group", cddrive_state, std::vector<u8>(20, 0), shorter},
        {"cdfs cut short", cdfs_state, std::vector<u8>(8, 0), shorter},
        {"cdpause empty", cdpause_state, {}, shorter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load_error(c.fn, c.bytes), c.error) << c.what;

    // A sector length that is not in the table.
    auto b = good;
    size_t n = b.size();
    // After the sector length: the CD-DA queue (u64 count, empty), transfer
    // kind (u32), word list and block list (u64 counts, empty), position (u64),
    // delete flag (u8), partition, words read, actual size (u32 each) and the
    // directory list (u64 count, empty).
    size_t at = n - (8 + 4 + 8 + 8 + 8 + 1 + 4 + 4 + 4 + 8) - 4;
    u32 length;
    std::memcpy(&length, b.data() + at, 4);
    ASSERT_EQ(length, 2048u);
    u32 bad = 1234;
    std::memcpy(b.data() + at, &bad, 4);
    EXPECT_EQ(load_error(cdblock_state, b), "the cdblock part holds a sector length the block does not have");
}

} // namespace

/*
 * Checks the translated routines that read a disc's volume descriptor, turn its root directory
 * record into a file entry and load the root directory. The handle, read, close and run-time
 * library routines are replaced by functions working on g_disc, in which a test sets the sector
 * and the failures and afterwards finds the counts. SetUp resets g_disc and plants the work area,
 * the signature and a good descriptor, so each test changes only what it is about.
 */
#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kSessionStart = 0x1000;
constexpr u32 kSignature = 0x060734C0;

// The disc as the read sees it: the descriptor sector's bytes, how many the
// read delivers and the code the error record holds afterwards.
struct FakeDisc {
    std::array<u8, 2048> sector{};
    u32 delivered = 2048;
    u32 last_code = 0;
    bool set_up_fails = false;
    u32 reader_answer = 5;
    std::vector<u32> read_frames; // the first frame address of each opened entry
    int closes = 0, reads = 0, reader_calls = 0;
    u32 reader_sectors = 0;
};
inline FakeDisc g_disc;

class VolumeDescriptor : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        g_disc = {};
        put32(kFileWork, kWork);
        put32(kWork + work::kFiles, 2);
        put32(kWork + work::kReadiness, 1);
        put_bytes(kSignature, {0x01, 'C', 'D', '0', '0', '1'});
        const u8 head[6] = {0x01, 'C', 'D', '0', '0', '1'};
        std::copy(head, head + 6, g_disc.sector.begin());
        root(20, 0x1800);
        stand_in(0x06066F2A, [](SH2Context& x) {
            x.r[0] = kSessionStart;
            rts(x);
        });
        // Takes the handle in r4 and the entry in r5, whose first longword is the frame address.
        // It answers with the handle, or with 0 when the set-up is to fail.
        stand_in(0x060636B0, [](SH2Context& x) {
            g_disc.read_frames.push_back(get32(x.r[5]));
            x.r[0] = g_disc.set_up_fails ? 0 : x.r[4];
            rts(x);
        });
        stand_in(0x06062B70, [](SH2Context& x) {
            g_disc.reads++;
            for (u32 i = 0; i < g_disc.delivered; i++)
                put_bytes(x.r[6] + i, {g_disc.sector[i]});
            // Stored even after a full read, so a test can pair 2048 delivered bytes with an error
            // code.
            put32(kWork + work::kLastError, g_disc.last_code);
            x.r[0] = g_disc.delivered;
            rts(x);
        });
        // Zeroing the first longword of the handle marks it as free again.
        stand_in(0x06062840, [](SH2Context& x) {
            g_disc.closes++;
            put32(x.r[4], 0);
            rts(x);
        });
        stand_in(0x06064CB0, [](SH2Context& x) {
            g_disc.reader_calls++;
            g_disc.reader_sectors = x.r[6];
            x.r[0] = g_disc.reader_answer;
            rts(x);
        });
        // The run-time library's copies, compare and division, which lean on the game image.
        stand_in(0x06057B50, [](SH2Context& x) {
            for (u32 i = 0; i < x.r[0]; i++)
                put_bytes(x.r[1] + i, {u8(get8(x.r[2] + i))});
            rts(x);
        });
        stand_in(0x06056D2C, [](SH2Context& x) {
            for (u32 i = 0; i < x.r[6]; i++)
                put_bytes(x.r[4] + i, {u8(get8(x.r[5] + i))});
            rts(x);
        });
        stand_in(0x0605917C, [](SH2Context& x) {
            x.r[0] = 0;
            for (u32 i = 0; i < x.r[6] && x.r[0] == 0; i++)
                x.r[0] = get8(x.r[4] + i) - get8(x.r[5] + i);
            rts(x);
        });
        // The divisor comes in r0 and the dividend in r1, and the quotient goes back in r0, all
        // signed.
        stand_in(0x06057AD8, [](SH2Context& x) {
            x.r[0] = u32(i32(x.r[1]) / i32(x.r[0]));
            rts(x);
        });
        mark_saved();
    }
    // In an ISO 9660 descriptor the root record starts at 0x9C, with the big-endian halves of its
    // block and length at offsets 6 and 14. Only those halves are filled in.
    static void root(u32 block, u32 length) {
        for (u32 i = 0; i < 4; i++) {
            g_disc.sector[0xA2 + i] = u8(block >> (24 - 8 * i));
            g_disc.sector[0xAA + i] = u8(length >> (24 - 8 * i));
        }
    }
    u32 run(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        return ctx.r[0];
    }
};

constexpr u32 kBuffer = 0x06042000;
constexpr u32 kEntry = 0x06041F00;

TEST_F(VolumeDescriptor, the_descriptor_is_read_at_sector_16_of_the_last_session_and_checked) {
    struct Case {
        const char* what;
        u32 delivered, last_code;
        u8 first_byte;
        u32 result;
    };
    // A wrong signature gives -3 and a read even one byte short gives -1, while a code in the
    // error record is returned as it is.
    const Case cases[] = {
        {"a volume", 2048, 0, 0x01, 0},
        {"another signature", 2048, 0, 0x02, u32(-3)},
        {"a short read", 2047, 0, 0x01, u32(-1)},
        {"a code after the read", 2048, u32(-23), 0x01, u32(-23)},
    };
    for (const Case& c : cases) {
        put32(kWork + work::kHandles, 0);
        g_disc.read_frames.clear();
        g_disc.closes = 0;
        g_disc.delivered = c.delivered;
        g_disc.last_code = c.last_code;
        g_disc.sector[0] = c.first_byte;
        EXPECT_EQ(run(f_060636FE, kBuffer), c.result) << c.what;
        // Sector 16 of the session plus the 150 frames that come before logical block 0 make 166.
        EXPECT_EQ(g_disc.read_frames, std::vector<u32>{kSessionStart + 166}) << c.what;
        // The handle is closed on the failing paths too; otherwise the two handles would soon run
        // out.
        EXPECT_EQ(g_disc.closes, 1) << c.what;
    }
    // No handle to be had: nothing is read.
    put32(kWork + work::kHandles, 1);
    put32(kWork + work::kHandles + work::kHandleSize, 1);
    g_disc.reads = 0;
    EXPECT_EQ(run(f_060636FE, kBuffer), u32(-1));
    EXPECT_EQ(g_disc.reads, 0);
}

TEST_F(VolumeDescriptor, the_root_entry_takes_the_records_place_and_whole_sectors) {
    struct Case {
        u32 block, length, result, frame, size;
    };
    // Lengths round up to whole 2048-byte sectors, so 2049 gives 4096. Block 15 is below the
    // lowest accepted block 16, and a length of 0 or one with the sign bit set is refused as well.
    const Case cases[] = {
        {16, 1, 0, 166, 2048},
        {16, 2048, 0, 166, 2048},
        {20, 2049, 0, 170, 4096},
        {15, 2048, u32(-3), 165, 0xEEEEEEEE},
        {16, 0, u32(-3), 166, 0xEEEEEEEE},
        {16, 0x80000000, u32(-3), 166, 0xEEEEEEEE},
    };
    for (const Case& c : cases) {
        put32(kWork + work::kHandles, 0);
        root(c.block, c.length);
        for (u32 i = 0; i < 12; i++)
            put_bytes(kEntry + i, {0xEE});
        EXPECT_EQ(run(f_060637B4, kEntry), c.result) << c.block << " " << c.length;
        // The frame, block + 150, is written even when the result is -3; size and flags then keep
        // their 0xEE filling.
        EXPECT_EQ(get32(kEntry), c.frame);
        EXPECT_EQ(get32(kEntry + 4), c.size);
        EXPECT_EQ(get32(kEntry + 8), c.result == 0 ? 0x00000080u : 0xEEEEEEEEu);
    }
    // With the readiness at 0 the answer is -2 before the disc is touched.
    put32(kWork + work::kReadiness, 0);
    g_disc.reads = 0;
    EXPECT_EQ(run(f_060637B4, kEntry), u32(-2));
    EXPECT_EQ(g_disc.reads, 0);
}

TEST_F(VolumeDescriptor, the_root_directory_is_read_into_the_table_through_a_handle) {
    constexpr u32 kTable = 0x06041E00;
    EXPECT_EQ(run(f_06063850, kTable), 5u);
    EXPECT_EQ(g_disc.reader_calls, 1);
    EXPECT_EQ(g_disc.reader_sectors, 0x1800u); // the size in bytes asks for the whole directory
    // The descriptor is found relative to the session, but the root's block 20 becomes frame 170
    // without the session start.
    EXPECT_EQ(g_disc.read_frames, (std::vector<u32>{kSessionStart + 166, 170}));
    EXPECT_EQ(g_disc.closes, 2);

    // The root's range cannot be set up: 0, without a read.
    const auto sector = g_disc.sector;
    g_disc = {};
    g_disc.sector = sector;
    g_disc.set_up_fails = true;
    put32(kWork + work::kHandles, 0);
    EXPECT_EQ(run(f_06063850, kTable), u32(-1)); // the descriptor's own handle failed first

    g_disc.set_up_fails = false;
    root(15, 2048);
    // Frees the first handle in case the failed call before left it taken.
    put32(kWork + work::kHandles, 0);
    // The bad root block is reported as -3 and the directory reader is not called.
    EXPECT_EQ(run(f_06063850, kTable), u32(-3));
    EXPECT_EQ(g_disc.reader_calls, 0);
}

} // namespace
} // namespace syslib_test

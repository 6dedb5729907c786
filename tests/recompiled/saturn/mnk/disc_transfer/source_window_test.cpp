// The CD source's window: read position, sectors held, the seek by buffer
// mode, and the query, take, prepare and filter conditions.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_fixture.h"

namespace disc_test {
namespace {

// The work area has a single chunk descriptor, which the take fills and the prepare reads.
constexpr u32 kChunk = kWorkArea + work::kSectorChunk;

// The window is a base, the disc position of the partition's first sector, and an offset into it.
// The helper leaves the runs out of the log so that case tables list just the requests; checks on
// arguments still index the full log.
class WindowTest : public CdTest {
  protected:
    std::vector<std::string> sent() const {
        std::vector<std::string> s;
        for (const std::string& c : cd().calls)
            if (c != "run") s.push_back(c);
        return s;
    }
};

TEST_F(WindowTest, position_and_sectors_held) {
    window(100, 3, 0);
    // The read position is base plus offset, 100 + 3.
    EXPECT_EQ(call(0x06066884, kSs), 103u);
    cd().held = 7;
    EXPECT_EQ(call(0x0606688C, kSs), 7u);
    // The count covers partition 5 from sector 0, not from the window's offset of 3.
    EXPECT_EQ(cd().args[0], (std::vector<u32>{5, 0, 0xFFFF, 0}));
    cd().count_refused = true;
    // Minus one stands for both failures, a refused request and a run that ends badly, which keeps
    // them apart from an empty partition's 0.
    EXPECT_EQ(call(0x0606688C, kSs), u32(-1));
    cd().count_refused = false;
    cd().run_result = 2;
    EXPECT_EQ(call(0x0606688C, kSs), u32(-1));
}

TEST_F(WindowTest, the_seek_keeps_or_deletes_sectors_by_buffer_mode) {
    struct Case {
        u32 mode, base, offset;
        i32 held;
        u32 target, relative;
        u32 result, base_after, offset_after;
        std::vector<std::string> sent;
        u32 deleted; // the delete's count, when one is sent
    };
    // Mode 0 folds the offset into the base: a relative 4 deletes 4 sectors and moves 100 to 104,
    // and an absolute target outside [base, position) deletes all that are held, even 105 with ten
    // held. Mode 1 keeps the sectors while the target is within reach and moves just the offset,
    // so 106 becomes offset 6, but 107 or 99 deletes with a count of -1 and moves the base. Mode 2
    // returns the position and moves nothing. A negative relative step is ignored in mode 0, and a
    // negative absolute target becomes 0.
    const Case cases[] = {
        {0, 100, 0, 10, 4, 1, 104, 104, 0, {"delete"}, 4},
        {0, 100, 0, 10, 0, 1, 100, 100, 0, {}, 0},
        {0, 100, 0, 10, u32(-3), 1, 100, 100, 0, {}, 0},
        {0, 100, 0, 10, 100, 0, 100, 100, 0, {}, 0}, // already there
        {0, 100, 0, 10, 50, 0, 50, 50, 0, {"count", "delete"}, 10},
        {0, 100, 0, 10, 105, 0, 105, 105, 0, {"count", "delete"}, 10},
        {0, 100, 0, 10, 120, 0, 120, 120, 0, {"count", "delete"}, 10},
        {0, 100, 0, 0, 120, 0, 120, 120, 0, {"count"}, 0},
        {0, 100, 5, 10, 103, 0, 103, 103, 0, {"count", "delete"}, 3}, // inside [base, pos)
        {1, 100, 1, 5, 103, 0, 103, 100, 3, {"count"}, 0},
        {1, 100, 1, 5, 106, 0, 106, 100, 6, {"count"}, 0},
        {1, 100, 1, 5, 107, 0, 107, 107, 0, {"count", "delete"}, u32(-1)},
        {1, 100, 1, 5, 99, 0, 99, 99, 0, {"count", "delete"}, u32(-1)},
        {1, 100, 1, 5, 2, 1, 103, 100, 3, {"count"}, 0},
        {2, 100, 0, 5, 200, 0, 100, 100, 0, {"count"}, 0},
        {2, 100, 0, 5, 5, 1, 100, 100, 0, {}, 0},
        {0, 10, 0, 0, u32(-8), 0, 0, 0, 0, {"count"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << i32(c.target) << " " << c.relative);
        cd() = FakeCd{};
        cd().held = c.held;
        window(c.base, c.offset, c.mode);
        EXPECT_EQ(call(0x060668DC, kFs, c.target, c.relative), c.result);
        EXPECT_EQ(get32(kSs + src_state::kBase), c.base_after);
        EXPECT_EQ(get32(kSs + src_state::kOffset), c.offset_after);
        EXPECT_EQ(sent(), c.sent);
        // This walks the full log, because the arguments are numbered with the runs included.
        for (size_t i = 0; i < cd().calls.size(); i++)
            if (cd().calls[i] == "delete") {
                // Sectors are deleted from the front of the partition, which is what lets the base
                // move up by the same number.
                EXPECT_EQ(cd().args[i][1], 0u);
                EXPECT_EQ(cd().args[i][2], c.deleted);
            }
    }
}

TEST_F(WindowTest, a_failed_run_leaves_the_window) {
    for (u32 mode : {0u, 1u}) {
        cd() = FakeCd{};
        cd().held = 5;
        cd().runs = {0, 3}; // the count goes through, the delete's run fails
        window(100, 1, mode);
        // Base and offset change only after the delete has gone through; otherwise the window
        // would describe sectors that are still in the buffer.
        EXPECT_EQ(call(0x060668DC, kFs, 200, 0), u32(-1)) << mode;
        EXPECT_EQ(get32(kSs + src_state::kBase), 100u);
        EXPECT_EQ(get32(kSs + src_state::kOffset), 1u);
    }
    cd() = FakeCd{};
    cd().count_refused = true;
    window(100, 1, 0);
    EXPECT_EQ(call(0x060668DC, kFs, 200, 0), u32(-1));
}

TEST_F(WindowTest, the_query_counts_from_the_offset_and_trims_the_files_end) {
    cd().held = 4;
    window(0, 1, 0);
    // Four held less an offset of 1 leaves 3 to read.
    EXPECT_EQ(call(0x06066774, kFs, 0xFFFF, 0), 3u);
    EXPECT_EQ(sent(), std::vector<std::string>{"count"});
    EXPECT_EQ(cd().args[0], (std::vector<u32>{5, 1, 0xFFFF, 0}));
    window(0, 6, 0);
    // An offset past the held sectors gives a negative difference, 4 - 6 = -2, which is not raised
    // to 0.
    EXPECT_EQ(call(0x06066774, kFs, 0xFFFF, 0), u32(-2));
    cd().count_refused = true;
    // A refused count reads as nothing waiting, unlike the sectors-held routine, which answers -1.
    EXPECT_EQ(call(0x06066774, kFs, 0xFFFF, 0), 0u);

    // A 3000-byte file of two sectors: the byte size loses the last sector's shortfall.
    cd().count_refused = false;
    cd().held = 2;
    window(0, 0, 0);
    put32(kFs + source::kDataBytes, 2048);
    put32(kFs + source::kSectorCount, 2);
    put32(kFs + source::kShortfall, 1096);
    constexpr u32 kSize = 0x06049400;
    EXPECT_EQ(call(0x06066774, kFs, 10, kSize), 2u);
    // Two sectors of 2048 make 4096, less the shortfall of 1096.
    EXPECT_EQ(get32(kSize), 3000u);
    put_bytes(kFs + source::kAttribute, {0x18});
    EXPECT_EQ(call(0x06066774, kFs, 10, kSize), 2u);
    // With both form bits set no shortfall is taken off, so the size stays at the full 4096.
    EXPECT_EQ(get32(kSize), 4096u);
}

TEST_F(WindowTest, the_take_describes_the_waiting_sectors_as_the_chunk) {
    put32(kFs + source::kDataBytes, 2048);
    put32(kFs + source::kSectorCount, 2);
    put32(kFs + source::kShortfall, 1096);
    cd().held = 2;
    window(0, 0, 0);
    EXPECT_EQ(call(0x060669DC, kFs, 10), kChunk);
    // The source is the data port with a step of 0: each read takes the next data from the same
    // address.
    EXPECT_EQ(get32(kChunk + chunk::kSource), 0x25818000u);
    EXPECT_EQ(get32(kChunk + chunk::kSourceStep), 0u);
    EXPECT_EQ(get32(kChunk + chunk::kBytes), 3000u);
    EXPECT_EQ(get32(kChunk + chunk::kSectors), 2u);
    EXPECT_EQ(get32(kChunk + chunk::kBusy), 1u);

    // Busy: nothing sent. Nothing held: the count alone, the chunk untouched.
    cd().calls.clear();
    // There is one descriptor, so a second take must fail until the busy mark is cleared, or it
    // would overwrite a chunk still being copied.
    EXPECT_EQ(call(0x060669DC, kFs, 10), 0u);
    EXPECT_TRUE(cd().calls.empty());
    put32(kChunk + chunk::kBusy, 0);
    put32(kChunk + chunk::kBytes, 0x55);
    cd().held = 0;
    EXPECT_EQ(call(0x060669DC, kFs, 10), 0u);
    EXPECT_EQ(sent(), std::vector<std::string>{"count"});
    EXPECT_EQ(get32(kChunk + chunk::kBytes), 0x55u);
}

TEST_F(WindowTest, the_prepare_asks_for_the_chunks_sectors_at_the_port) {
    put32(kChunk + chunk::kSectors, 3);
    window(0, 2, 0);
    EXPECT_EQ(call(0x06066AA0, kChunk, kSs), 1u);
    // The get names partition 5, the window's offset 2 and the chunk's 3 sectors, so the offset
    // must not move between take and prepare.
    EXPECT_EQ(cd().args[0], (std::vector<u32>{5, 2, 3}));
    cd().get_refused = true;
    cd().calls.clear();
    EXPECT_EQ(call(0x06066AA0, kChunk, kSs), 0u);
    // A refused get is not followed by a run; the failed run further down gives the same 0.
    EXPECT_EQ(cd().calls, std::vector<std::string>{"get"});
    cd().get_refused = false;
    cd().run_result = 3;
    EXPECT_EQ(call(0x06066AA0, kChunk, kSs), 0u);
}

TEST_F(WindowTest, filter_conditions_are_kept_before_they_are_queued) {
    constexpr u32 kBytes = 0x06049400;
    put_bytes(kBytes, {4, 1, 0, 0, 0, 0});
    EXPECT_EQ(call(0x06066836, kSs, 3, kBytes), 0u);
    EXPECT_EQ(cd().calls, (std::vector<std::string>{"setup", "run"}));
    // The filter and mode come first, then two zeros, then the six bytes as given.
    EXPECT_EQ(cd().args[0], (std::vector<u32>{9, 3, 0, 0, 4, 1, 0, 0, 0, 0}));
    EXPECT_EQ(get32(kSs + src_state::kFilterMode), 3u);
    EXPECT_EQ(bytes_at(kSs + src_state::kCondition, 6), (std::vector<u8>{4, 1, 0, 0, 0, 0}));
    cd() = FakeCd{};
    cd().setup_answer = u32(-7);
    put_bytes(kBytes, {6, 0, 0, 0, 0, 0});
    EXPECT_EQ(call(0x06066836, kSs, 2, kBytes), u32(-7));
    EXPECT_EQ(cd().calls, std::vector<std::string>{"setup"});
    // Mode and bytes are stored before the request, so after a refusal the record holds the new
    // conditions although the layer did not accept them.
    EXPECT_EQ(get32(kSs + src_state::kFilterMode), 2u);
    EXPECT_EQ(get8(kSs + src_state::kCondition), 6u);
}

} // namespace
} // namespace disc_test

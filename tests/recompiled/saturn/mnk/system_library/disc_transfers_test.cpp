#include "tests/recompiled/saturn/mnk/system_library/disc_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk;

// Stand-ins that record under their own address.
template <u32 A> void at(SH2Context& c) {
    // The fifth field holds r7 here, so that tests can compare a call's fourth argument.
    g_calls.push_back({A, c.r[4], c.r[5], c.r[6], c.r[7]});
    rts(c);
}

class Transfers : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        stand_in(lower::kStopSides, recorder<lower::kStopSides>);
        stand_in(lower::kRelease, [](SH2Context& c) {
            put32(c.r[4], 0);
            recorder<lower::kRelease>(c);
        });
        stand_in(lower::kCdSetUp, at<lower::kCdSetUp>);
        stand_in(lower::kSetSectors, at<lower::kSetSectors>);
        stand_in(lower::kSetDestination, at<lower::kSetDestination>);
        stand_in(lower::kEnableMoving, at<lower::kEnableMoving>);
        stand_in(lower::kListAppend, at<lower::kListAppend>);
        stand_in(lower::kListRemove, at<lower::kListRemove>);
    }
    std::vector<Call> calls_to(u32 address) {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    // A file of the given sectors at the given read position.
    u32 file_at(u32 sectors, u32 position, u32 attribute = 0) {
        // Freeing the pool first means that the file gets record 0, however many were opened
        // before. The position is written straight into the record, without a seek.
        for (u32 i = 0; i < kFiles; i++)
            put32(handle_at(i), 0);
        const u32 h = open_file(sectors * 2048, attribute);
        put32(h + 0x48, position);
        return h;
    }
};

class Reads : public Transfers {};

TEST_F(Reads, a_read_into_memory_asks_for_no_more_than_the_sectors_left) {
    struct Case {
        u32 wanted, kind, state, attribute;
        u32 result, cd_sectors, moved_sectors; // ~0: that call is not made
    };
    constexpr u32 kNone = ~0u;
    // The file has 20 sectors and stands at 10, so 16 wanted sectors become 10 and 5 stay 5. Kind
    // 2 means that the CD side is already reading, so only the memory side is set up. An audio
    // file gets a CD side as usual but 0 sectors to move. A negative count is refused before
    // either side is touched.
    const Case cases[] = {
        {16, 0, 0, 0, 0, 10, 10},     {5, 0, 0, 0, 0, 5, 5},
        {0, 0, 6, 0, 0, 0, 0},        {u32(-1), 0, 0, 0, kBadCount, kNone, kNone},
        {16, 2, 0, 0, 0, kNone, 10},  {16, 1, 3, 0, kBusy, kNone, kNone},
        {16, 0, 0, kAudio, 0, 10, 0}, {16, 1, 0, kAudio, kBusy, kNone, 0},
    };
    for (const Case& c : cases) {
        const u32 h = file_at(20, 10, c.attribute);
        put32(h + handle::kKind, c.kind);
        put32(h + handle::kTransferState, c.state);
        put32(h + handle::kResult, 0);
        g_calls.clear();
        EXPECT_EQ(run(f_06062C66, {h, c.wanted, 0x06040000, 0x5000}), c.result) << i32(c.wanted);
        const auto cd = calls_to(lower::kCdSetUp), moved = calls_to(lower::kSetSectors);
        EXPECT_EQ(cd.size(), c.cd_sectors == kNone ? 0u : 1u);
        if (!cd.empty()) {
            EXPECT_EQ(cd[0].r5, c.cd_sectors);
        }
        EXPECT_EQ(moved.size(), c.moved_sectors == kNone ? 0u : 1u);
        if (!moved.empty()) {
            EXPECT_EQ(moved[0].r5, c.moved_sectors);
        }
        const bool listed = c.result == 0;
        EXPECT_EQ(calls_to(lower::kListAppend).size(), listed ? 1u : 0u);
        EXPECT_EQ(get32(h + handle::kResult), listed ? 1u : 0u);
        // Only the bad count leaves the kind alone; a read refused as busy ends with kind 1 like
        // one that was started.
        EXPECT_EQ(get32(h + handle::kKind), c.result == kBadCount ? c.kind : 1u);
        if (c.moved_sectors != kNone && c.moved_sectors != 0 && !(c.attribute & kAudio)) {
            const auto dest = calls_to(lower::kSetDestination);
            ASSERT_EQ(dest.size(), 1u);
            // The destination goes to the record at h + 0x6C, followed by the address, the byte
            // limit and 1.
            EXPECT_EQ(dest[0], (Call{lower::kSetDestination, h + 0x6C, 0x06040000, 0x5000, 1}));
            EXPECT_EQ(calls_to(lower::kEnableMoving).size(), 1u);
        }
    }
}

class Waits : public Transfers {
  protected:
    void SetUp() override {
        Transfers::SetUp();
        serves_ = 0;
        place_at_ = 0;
        stand_in(0x06062EFC, [](SH2Context& c) {
            serves_++;
            if (place_at_ != 0 && serves_ == place_at_) put32(c.r[4] + handle::kPlaced, 100);
            // The count is raised before this test, so an end_at_ of 0 is never reached and the
            // server answers 1 for good. SetUp does not reset end_at_, so each test has to set it.
            c.r[0] = serves_ == end_at_ ? 0 : 1;
            rts(c);
        });
    }
    static inline u32 serves_ = 0, place_at_ = 0, end_at_ = 0;
};

TEST_F(Waits, the_wait_gives_up_after_300000_passes_without_a_byte_placed) {
    const u32 h = file_at(4, 0);
    end_at_ = 0;
    EXPECT_EQ(run(f_06062BDE, {h}), kWaitedOut);
    // The server is called once more than the limit before the wait gives up.
    EXPECT_EQ(serves_, 300001u);

    // A byte placed early keeps it serving for as long as the server answers 1.
    serves_ = 0;
    put32(h + handle::kPlaced, 0);
    // Bytes placed on the tenth pass switch the limit off, so the wait lasts to pass 400000, where
    // the server answers 0.
    place_at_ = 10;
    end_at_ = 400000;
    EXPECT_EQ(run(f_06062BDE, {h}), 0u);
    EXPECT_EQ(serves_, 400000u);
}

TEST_F(Waits, a_memory_side_that_has_moved_everything_waits_only_for_the_drive_in_its_range) {
    struct Case {
        u32 position, range_end, drive_class, method;
        u32 serves;
    };
    // Only the first case goes on until the third serve ends the request. A drive one frame short
    // of the range end, a drive class of 0 or method 1 lets the wait return 1 after a single
    // serve.
    const Case cases[] = {
        {0x200, 0x200, 2, 0, 3},
        {0x1FF, 0x200, 2, 0, 1},
        {0x200, 0x200, 0, 0, 1},
        {0x300, 0x200, 2, 1, 1},
    };
    for (const Case& c : cases) {
        const u32 h = file_at(4, 0);
        put32(h + handle::kTransferState, 6);
        put32(h + handle::kRangeEnd, c.range_end);
        put32(h + handle::kMethod, c.method);
        put32(kDriveFrame, c.position);
        put32(kDriveCondition, c.drive_class);
        serves_ = 0;
        end_at_ = 3;
        EXPECT_EQ(run(f_06062BDE, {h}), c.serves == 3 ? 0u : 1u);
        EXPECT_EQ(serves_, c.serves);
    }
}

TEST_F(Waits, read_and_wait_lifts_the_read_ahead_limit_and_answers_the_bytes_placed) {
    stand_in(lower::kReadAheadSetter, [](SH2Context& c) {
        g_calls.push_back({lower::kReadAheadSetter, c.r[4], c.r[5], 0, 0});
        // The old limit is the answer, which is how the caller can put it back afterwards.
        c.r[0] = get32(c.r[4] + 0x68);
        put32(c.r[4] + 0x68, c.r[5]);
        rts(c);
    });
    const u32 h = file_at(4, 0);
    put32(h + 0x68, 8);
    put32(h + handle::kPlaced, 2048);
    end_at_ = 1;
    EXPECT_EQ(run(f_06062B70, {h, 1, 0x06040000, 2048}), 2048u);
    const auto limits = calls_to(lower::kReadAheadSetter);
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits[0].r5, kNoReadAheadLimit);
    // The limit of 8 that was in force before the read is restored after it.
    EXPECT_EQ(limits[1].r5, 8u);
    EXPECT_EQ(get32(h + 0x68), 8u);

    // A failed read is returned as it was recorded, the limit given back too.
    put32(h + handle::kKind, 1);
    put32(h + handle::kTransferState, 3);
    g_calls.clear();
    EXPECT_EQ(run(f_06062B70, {h, 1, 0x06040000, 2048}), kBusy);
    EXPECT_TRUE(calls_to(lower::kReadAheadSetter).empty());
}

TEST_F(Transfers, the_load_turns_the_byte_count_into_sectors_and_closes_its_handle) {
    stand_in(0x06062B70, [](SH2Context& c) {
        g_calls.push_back({0x06062B70, c.r[4], c.r[5], c.r[6], c.r[7]});
        // The answer repeats the byte limit, so the load's result shows which limit it passed on.
        c.r[0] = c.r[7] == 0xFFFFFFFF ? 0 : c.r[7];
        rts(c);
    });
    stand_in(lower::kEntry24, [](SH2Context& c) {
        c.r[0] = c.r[5] + 24 * c.r[4];
        rts(c);
    });
    struct Case {
        u32 size, attribute, first, count;
        u32 result, sectors, limit; // the read's arguments
    };
    // A count of -1 loads the rest of the file: from sector 4 of 10 that is 6 sectors, or 12288
    // bytes. 5000 bytes round up to 3 sectors while the limit stays 5000. A count beyond the end
    // is cut in sectors, not in bytes, so 1000000 asks for 3 sectors. With attribute 0x18 a sector
    // counts 2324 bytes, so 7 make 16268.
    const Case cases[] = {
        {10 * 2048, 0, 0, u32(-1), 20480, 10, 20480}, {10 * 2048, 0, 0, 5000, 5000, 3, 5000},
        {10 * 2048, 0, 0, 100, 100, 1, 100},          {10 * 2048, 0, 4, u32(-1), 12288, 6, 12288},
        {10 * 2048, 0, 10, u32(-1), 0, 0, 0},         {3 * 2048, 0, 0, 1000000, 1000000, 3, 1000000},
        {2048, 0x18, 0, u32(-1), 2324, 1, 2324},      {7 * 2048, 0x18, 0, u32(-1), 16268, 7, 16268},
    };
    for (const Case& c : cases) {
        const u32 entry = 0x06092600;
        put32(entry + 4, c.size);
        put_bytes(entry + 8, {0, 0, 0, u8(c.attribute)});
        put32(kWork + work::kTableForm, 1);
        put32(kWork + work::kTableEntries, entry);
        put32(kWork + work::kTableInUse, 1);
        g_calls.clear();
        EXPECT_EQ(run(f_06062AC6, {0, c.first, 0x06040000, c.count}), c.result);
        const auto reads = calls_to(0x06062B70);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0], (Call{0x06062B70, handle_at(0), c.sectors, 0x06040000, c.limit})) << c.count;
        EXPECT_EQ(get32(handle_at(0)), 0u);
    }
    // Starting at sector 10 of 10 was accepted above with nothing to read; 11 and -1 fail in the
    // seek. The handle must be closed on this path too.
    for (u32 first : {11u, u32(-1)}) {
        g_calls.clear();
        EXPECT_EQ(run(f_06062AC6, {0, first, 0x06040000, u32(-1)}), kLoadSeek);
        EXPECT_TRUE(calls_to(0x06062B70).empty());
        EXPECT_EQ(get32(handle_at(0)), 0u);
    }
    // With every record marked as taken the open fails, and its code is returned and recorded
    // once.
    for (u32 i = 0; i < kFiles; i++)
        put32(handle_at(i), 1);
    g_recorded.clear();
    EXPECT_EQ(run(f_06062AC6, {0, 0, 0x06040000, u32(-1)}), kNoHandle);
    EXPECT_EQ(g_recorded, std::vector<u32>{kNoHandle});
}

class Server : public Transfers {
  protected:
    void SetUp() override {
        Transfers::SetUp();
        script_ = {};
        // One function stands in for all these addresses, and it replaces the plain recorder that
        // the base class put at kListRemove.
        for (u32 a : {lower::kStateStep, lower::kCdStep, lower::kMemoryStep, lower::kCompletion,
                      lower::kRestart, lower::kListRemove})
            stand_in(a, scripted);
    }
    // Each lower-layer call takes the next answer of the script.
    struct Step {
        u32 address, answer;
    };
    static inline std::vector<Step> script_;
    static inline std::vector<u32> answers_;
    static inline u32 served_ = 0;
    static inline size_t next_ = 0;
    static void scripted(SH2Context& c) {
        c.r[0] = 0;
        // Calls after the end of the script answer 0 and are not recorded.
        if (next_ < script_.size()) {
            g_calls.push_back({script_[next_].address, c.r[4], c.r[5], 0, 0});
            c.r[0] = script_[next_++].answer;
        }
        rts(c);
    }
    u32 serve(u32 h, std::vector<Step> script) {
        script_ = std::move(script);
        next_ = 0;
        g_calls.clear();
        const u32 r = run(f_06062EFC, {h});
        // A script that is not used up means that the routine made fewer calls than expected.
        EXPECT_EQ(next_, script_.size());
        for (size_t i = 0; i < g_calls.size(); i++)
            EXPECT_EQ(g_calls[i].address, script_[i].address) << i;
        return r;
    }
};

TEST_F(Server, serving_one_handle_steps_its_sides_until_the_request_ends) {
    const u32 h = file_at(4, 0);
    g_recorded.clear();
    // Without a request the serve calls nothing and records 0 as the outcome.
    EXPECT_EQ(serve(h, {}), 0u); // no request
    EXPECT_EQ(g_recorded, std::vector<u32>{0});

    put32(h + handle::kKind, 1);
    put32(h + handle::kResult, 1);
    put32(h + handle::kCdState, 0);
    EXPECT_EQ(serve(h, {{lower::kCdStep, 0}}), 1u); // CD side set up only
    put32(h + handle::kCdState, 2);
    // Once the CD state is no longer 0, the memory side is stepped as well. An answer of 6 from it
    // leads to a second CD step and the completion check, and the request ends only if that check
    // answers 1.
    EXPECT_EQ(serve(h, {{lower::kCdStep, 0}, {lower::kMemoryStep, 3}}), 1u);
    EXPECT_EQ(
        serve(h,
              {{lower::kCdStep, 0}, {lower::kMemoryStep, 6}, {lower::kCdStep, 0}, {lower::kCompletion, 0}}),
        1u);
    EXPECT_EQ(serve(h, {{lower::kCdStep, 0},
                        {lower::kMemoryStep, 6},
                        {lower::kCdStep, 0},
                        {lower::kCompletion, 1},
                        {lower::kListRemove, 0}}),
              0u);
    // Ending the request clears the kind and takes the handle itself off the list.
    EXPECT_EQ(get32(h + handle::kKind), 0u);
    EXPECT_EQ(g_calls.back().r4, h);
}

TEST_F(Server, a_running_dma_transfer_or_a_pending_restart_is_all_a_serve_does) {
    const u32 h = file_at(4, 0);
    put32(h + handle::kResult, 1);
    put32(kDiscDmaBusy, 1);
    g_recorded.clear();
    // While the busy word is set, neither side is stepped, nothing is recorded and the request
    // counts as still running.
    EXPECT_EQ(serve(h, {{lower::kStateStep, 0}}), 1u);
    EXPECT_TRUE(g_recorded.empty());
    put32(kDiscDmaBusy, 0);
    put32(h + handle::kResult, u32(-1));
    // A stored result of -1 calls for a restart. An answer of 8 leaves the failure standing, while
    // 2 brings the request back to running.
    EXPECT_EQ(serve(h, {{lower::kRestart, 8}}), u32(-1));
    EXPECT_EQ(serve(h, {{lower::kRestart, 2}}), 1u);
    EXPECT_EQ(g_calls[0].r4, h + handle::kFileRecord);
    // The failure is stored again, so that the next call meets it afresh, this time with method 1,
    // which returns it without trying a restart.
    put32(h + handle::kResult, u32(-1));
    put32(h + handle::kMethod, 1);
    EXPECT_EQ(serve(h, {}), u32(-1));
    put32(h + handle::kMethod, 0);
    put32(h + handle::kResult, 1);
    // A failing CD step is returned at once, before the memory side is stepped.
    EXPECT_EQ(serve(h, {{lower::kCdStep, u32(-23)}}), u32(-23));
    EXPECT_EQ(serve(0, {}), kNullHandle);
}

TEST_F(Server, serving_all_goes_oldest_first_and_stops_at_a_failure) {
    const u32 out = 0x06094000;
    EXPECT_EQ(run(f_06062FC8, {out}), 0u);
    EXPECT_EQ(get32(out), 0u);

    struct Case {
        std::vector<u32> answers; // serve-one's answers in order; 0 takes the handle off
        u32 result, head, served;
    };
    const u32 a = handle_at(0), b = handle_at(1), c = handle_at(2);
    // A failure ends the pass, so the handles behind it are not served. A -23 from the second
    // handle becomes the result, but a -20 from the second only stops the pass and the result
    // stays 1. From the first handle, -20 is returned too. The head is the oldest handle still on
    // the list, or 0 when all have ended.
    const Case cases[] = {
        {{1, u32(-23)}, u32(-23), a, 2}, {{0, 1, 1}, 1, b, 3}, {{1, u32(-20)}, 1, a, 2},
        {{u32(-20)}, u32(-20), a, 1},    {{0, 0, 0}, 0, 0, 3},
    };
    for (const Case& k : cases) {
        put32(kWork + work::kRequestList, a);
        put32(kWork + work::kRequestList + 4, b);
        put32(kWork + work::kRequestList + 8, c);
        put32(kWork + work::kRequestCount, 3);
        answers_ = k.answers;
        served_ = 0;
        stand_in(0x06062EFC, [](SH2Context& x) {
            const u32 r = served_ < answers_.size() ? answers_[served_] : 1;
            served_++;
            if (r == 0) { // the request ended: off the list
                // Closing the gap moves the next handle into the slot just served, so a caller
                // that stepped its index after an ended request would skip one.
                const u32 list = kWork + work::kRequestList, n = get32(kWork + work::kRequestCount);
                for (u32 i = 0; i + 1 < n; i++)
                    put32(list + 4 * i, get32(list + 4 * i + 4));
                put32(list + 4 * (n - 1), 0);
                put32(kWork + work::kRequestCount, n - 1);
            }
            x.r[0] = r;
            rts(x);
        });
        EXPECT_EQ(run(f_06062FC8, {out}), k.result);
        EXPECT_EQ(get32(out), k.head);
        EXPECT_EQ(served_, k.served);
    }
}

TEST_F(Transfers, reads_into_the_cd_block_buffer_stop_status_and_the_finished_test) {
    stand_in(lower::kOptionWord, [](SH2Context& c) {
        c.r[0] = get32(c.r[4] + handle::kOption);
        rts(c);
    });
    stand_in(lower::kDataQuery, [](SH2Context& c) {
        c.r[0] = 5;
        rts(c);
    });
    const u32 h = file_at(20, 10);
    // The same cut applies as for a read into memory: from sector 10 of 20, 16 wanted sectors
    // become 10.
    EXPECT_EQ(run(f_06062D44, {h, 16}), 0u);
    EXPECT_EQ(calls_to(lower::kCdSetUp).at(0).r5, 10u);
    EXPECT_EQ(get32(h + handle::kKind), 2u);
    EXPECT_EQ(get32(h + handle::kResult), 1u);
    EXPECT_EQ(calls_to(lower::kListAppend).size(), 1u);
    // A second request on the same handle is refused before the CD side is set up again, hence
    // still one call.
    EXPECT_EQ(run(f_06062D44, {h, 16}), kBusy);
    EXPECT_EQ(calls_to(lower::kCdSetUp).size(), 1u);
    EXPECT_EQ(run(f_06062DD4, {h}), 0u);

    const u32 out = 0x06094000;
    EXPECT_EQ(run(f_06062E70, {h, out, out + 4}), 0u);
    EXPECT_EQ(get32(out), 2u);
    EXPECT_EQ(get32(out + 4), 5u); // what waits in the CD block

    put32(h + handle::kOption, 1);
    g_calls.clear();
    EXPECT_EQ(run(f_06062E18, {h}), 10u);
    EXPECT_EQ(called(), (std::vector<u32>{lower::kListRemove, lower::kStopSides}));
    EXPECT_EQ(g_calls[1].r5, 1u);
    EXPECT_EQ(run(f_06062DD4, {h}), 1u);
    put32(h + handle::kPlaced, 777);
    // With no request left, the second word comes from the count of placed bytes and no longer
    // from the query, which would still answer 5.
    EXPECT_EQ(run(f_06062E70, {h, out, out + 4}), 0u);
    EXPECT_EQ(get32(out), 0u);
    EXPECT_EQ(get32(out + 4), 777u);

    // A failure code in the request result is still a request under way, but
    // not once the low-level layer is in a failure state.
    put32(h + handle::kResult, u32(-24));
    EXPECT_EQ(run(f_06062DD4, {h}), 0u);
    put32(kCdLayerError, u32(-13));
    EXPECT_EQ(run(f_06062DD4, {h}), 1u);
    EXPECT_EQ(last_error(), u32(-23));
    // The failure state is cleared again, because it would replace the codes recorded by the calls
    // below.
    put32(kCdLayerError, 0);

    const u32 audio = file_at(4, 0, kAudio);
    put32(audio + handle::kKind, 2);
    EXPECT_EQ(run(f_06062E70, {audio, out, out + 4}), 0u);
    EXPECT_EQ(get32(out + 4), 0u);
    put32(out, 0x55);
    // A null handle answers 0 as well, but leaves the output words alone.
    EXPECT_EQ(run(f_06062E70, {0, out, out + 4}), 0u);
    EXPECT_EQ(get32(out), 0x55u);
}

} // namespace
} // namespace syslib_test

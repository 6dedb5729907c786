// The stream channels under test: two open-file records, the library's
// transfer calls stood in for with answers the test sets, and the channel
// starts and steps (routines beyond these) stood in for by their addresses.
#pragma once
#include "tests/recompiled/saturn/mnk/game_state/disc_fixture.h"

namespace game_state_test {

constexpr u32 kHandle0 = 0x06060000;
constexpr u32 kHandle1 = 0x06060100;
constexpr u32 kName0 = 0x06061000;
constexpr u32 kName1 = 0x06061100;
constexpr u32 kDestination0 = 0x00250000;

class StreamTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        namespace e = p_mnk::gs_entry;
        using namespace p_mnk;
        put32(kCh0Handle, kHandle0);
        put32(kCh1Handle, kHandle1);
        put32(kHandle0, 1);
        put32(kHandle1, 1);
        put_string(kName0, "CH0.BIN");
        put_string(kName1, "CH1.BIN");
        file("CH0.BIN", 10);
        file("CH1.BIN", 11);
        put32(kCh0FileName, kName0);
        put32(kCh1FileName, kName1);
        put32(kCh0Destination, kDestination0);
        put32(kCh0Unit, kStreamIdle);
        put32(kCh1Sector, kStreamIdle);
        status_.clear();
        answer<e::kTransferServer>({0});
        // The status call writes the next (transfer state, bytes) pair; the
        // last pair repeats.
        stub<e::kFileStatus>([this](SH2Context& c) {
            const auto s = status_.empty() ? std::pair<u32, u32>{0, 0} : status_.front();
            if (status_.size() > 1) status_.pop_front();
            put32(c.r[5], s.first);
            put32(c.r[6], s.second);
            c.r[0] = 0;
        });
        answer<e::kStopTransfer>({0});
        answer<e::kCloseFile>({0});
        answer<e::kReadAhead>({0});
        answer<e::kRequestTransfer>({0});
        answer<e::kSeekFile>({0});
        answer<e::kOpenFile>({kHandle0});
        stubs<kSetTransferMode, kSetReadUnit, kSetHandleParameter>();
        stub<entry::kDivide>(
            [](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0])); });
    }
    static constexpr u32 kSetTransferMode = 0x0606309A;
    static constexpr u32 kSetReadUnit = 0x0606316A;
    static constexpr u32 kSetHandleParameter = 0x06063032;
    void statuses(std::initializer_list<std::pair<u32, u32>> s) { status_.assign(s); }
    // (r4, r6) of every whole-file read: the file id and destination.
    std::vector<std::pair<u32, u32>> loads() const {
        std::vector<std::pair<u32, u32>> out;
        for (const Call& c : calls_to(p_mnk::gs_entry::kLoadFileById))
            out.push_back({c.r4, c.r6});
        return out;
    }
    std::deque<std::pair<u32, u32>> status_;
};

} // namespace game_state_test

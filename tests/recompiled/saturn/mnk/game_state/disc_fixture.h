// A small stand-in for the disc file library and the run-time string
// routines: one directory of named files, reads that answer what the test
// asks, a drive that pauses at once, and strings compared and copied in
// emulated memory.
#pragma once
#include <deque>
#include <map>

#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace game_state_test {

inline std::string string_at(u32 address) {
    std::string s;
    for (u32 c; (c = get8(address)) != 0; address++)
        s.push_back(char(c));
    return s;
}

class DiscTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        namespace e = p_mnk::gs_entry;
        files_.clear();
        reads_.clear();
        stub<e::kFindFile>([this](SH2Context& c) {
            auto it = files_.find(string_at(c.r[4]));
            c.r[0] = it == files_.end() ? p_mnk::disc_code::kNotFound : it->second;
        });
        stub<e::kLoadFileById>([this](SH2Context& c) { c.r[0] = next_read(); });
        stub<e::kSeekDisc>([this](SH2Context& c) {
            seek_types_.push_back(get32(c.r[4]));
            c.r[0] = seek_answer_;
        });
        stub<e::kDriveStatus>([this](SH2Context& c) {
            put_bytes(c.r[4], {u8(drive_state_)});
            c.r[0] = 0;
        });
        answer<e::kSetDirectory>({0});
        answer<e::kReadDirectory>({4});
        answer<e::kOpenFile>({0x06070000});
        stub<e::kInitCdSystem>();
        answer<e::kDiscStart>({12});
        stub<e::kStringCompare>(
            [](SH2Context& c) { c.r[0] = string_at(c.r[0]) == string_at(c.r[1]) ? 0 : 1; });
        stub<e::kStringCopy>([](SH2Context& c) { put_string(c.r[0], string_at(c.r[1])); });
        seek_types_.clear();
        seek_answer_ = 0;
        drive_state_ = p_mnk::kDrivePaused;
    }
    // A file of the current directory, by name.
    void file(const std::string& name, u32 id) { files_[name] = id; }
    // The answers of the next reads; once used up every read answers 0x800.
    void reads(std::initializer_list<u32> answers) { reads_.assign(answers); }
    u32 next_read() {
        if (reads_.empty()) return 0x800;
        const u32 a = reads_.front();
        reads_.pop_front();
        return a;
    }
    size_t pauses() const { return seek_types_.size(); }

    std::map<std::string, u32> files_;
    std::deque<u32> reads_;
    std::vector<u32> seek_types_;
    u32 seek_answer_ = 0;
    u32 drive_state_ = 1;
};

} // namespace game_state_test

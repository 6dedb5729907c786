// A fake session room and a fake machine for online play: the test queues
// what the room says, reads what the copy sent, and drives the machine's
// clocks, pads and kept frames.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/online/online.h"
#include "runtime/online/online_machine.h"
#include "runtime/online/online_sync.h"
#include "runtime/online/session.h"

struct Sent {
    std::string peer;
    Channel channel;
    std::vector<u8> bytes;
};

struct FakeRoom {
    std::deque<SessionEvent> events; // what the room says at the next poll
    std::vector<Sent> sent;
    std::set<std::string> answers_pings; // peers that echo every ping at the next poll
    int sessions = 0;
    bool severed = false;
    SessionHello hello;

    void say(SessionEvent e) { events.push_back(std::move(e)); }
    void say(i32 kind, std::string peer, std::string name = "", std::string text = "", i32 pads = 1) {
        SessionEvent e;
        e.kind = kind;
        e.peer = std::move(peer);
        e.name = std::move(name);
        e.text = std::move(text);
        e.pads = pads;
        say(std::move(e));
    }
    void message(std::string peer, Channel channel, std::vector<u8> bytes) {
        SessionEvent e;
        e.kind = SessionEvent::message;
        e.peer = std::move(peer);
        e.channel = channel;
        e.bytes = std::move(bytes);
        say(std::move(e));
    }
    std::vector<Sent> sent_with(u8 kind) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (!s.bytes.empty() && s.bytes[0] == kind) out.push_back(s);
        return out;
    }
};

class FakeTransport final : public SessionTransport {
  public:
    explicit FakeTransport(FakeRoom& room) : room_(room) {}
    std::vector<SessionEvent> poll() override {
        std::vector<SessionEvent> out(room_.events.begin(), room_.events.end());
        room_.events.clear();
        return out;
    }
    void send(const std::string& peer, Channel channel, std::vector<u8> bytes) override {
        if (room_.answers_pings.count(peer) && bytes.size() == 9 && bytes[0] == 'I') {
            std::vector<u8> pong = bytes;
            pong[0] = 'O';
            room_.message(peer, Channel::sync, std::move(pong));
        }
        room_.sent.push_back({peer, channel, std::move(bytes)});
    }
    void sever() override { room_.severed = true; }

  private:
    FakeRoom& room_;
};

class FakeMachine final : public OnlineMachine {
  public:
    u64 time = 0;
    u64 vblank = 1;
    i64 steady = 1000000000;
    u16 pads[12] = {};
    std::vector<std::pair<u64, std::vector<u16>>> recorded;
    std::vector<u8> saves = {1, 2, 3};
    bool installs = true;
    std::vector<std::vector<u8>> installed;
    bool keeping = false;
    bool holding = false;
    std::set<u64> kept;
    std::vector<u64> backs;
    u64 hash = 42;

    // Moves to VBlank v, keeping a frame there when frames are kept.
    void at(u64 v) {
        vblank = v;
        if (keeping) kept.insert(v);
    }

    u64 now() override { return time; }
    u64 vblanks() override { return vblank; }
    i64 steady_ns() override { return steady; }
    void sleep_ns(i64 ns) override { steady += ns; }
    void local_pads(u16* values, int count) override {
        for (int i = 0; i < count; i++)
            values[i] = pads[i];
    }
    void pace_hold(u64) override {}
    void record_sync(u64 v, const u16* words) override {
        recorded.emplace_back(v, std::vector<u16>(words, words + 12));
    }
    u64 ram_hash() override { return hash; }
    void sound_hold(bool on) override { holding = on; }
    void sound_release(u64) override {}
    std::vector<u8> backup() override { return saves; }
    bool backup_install(const std::vector<u8>& bytes, const std::string&) override {
        installed.push_back(bytes);
        return installs;
    }
    // Keeping starts with the frame of the VBlank it is turned on in.
    void keep_frames(bool on) override {
        keeping = on;
        if (on) kept.insert(vblank);
    }
    std::optional<KeptFrame> kept_before(u64 v) override {
        auto it = kept.lower_bound(v);
        if (it == kept.begin()) return std::nullopt;
        return KeptFrame{*std::prev(it), 0};
    }
    void go_back(u64 v) override { backs.push_back(v); }
    // The newest frame before v stays: going back to v must stay possible.
    void forget_before(u64 v) override {
        auto it = kept.lower_bound(v);
        if (it != kept.begin()) kept.erase(kept.begin(), std::prev(it));
    }
};

// Online play against the fake room and machine, with a fresh output folder;
// the run settings are put back afterwards. Fixtures set their own settings
// after calling SetUp.
class OnlineFakes : public ::testing::Test {
  protected:
    explicit OnlineFakes(const char* folder) : folder_(folder) {}
    void SetUp() override {
        saved_ = g_cfg;
        room = FakeRoom{};
        machine = FakeMachine{};
        online_reset();
        online_sync_reset();
        online_use_machine(&machine);
        session_use_transport([this](const std::string&, const SessionHello& hello) {
            room.sessions++;
            room.hello = hello;
            return std::make_unique<FakeTransport>(room);
        });
        out_ = std::filesystem::temp_directory_path() / (folder_ + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(out_);
        g_cfg.out = out_.string();
    }
    void TearDown() override {
        online_reset();
        online_sync_reset();
        online_use_machine(nullptr);
        session_use_transport(nullptr);
        g_cfg = saved_;
        std::filesystem::remove_all(out_);
    }

    FakeRoom room;
    FakeMachine machine;
    SaturnConfig saved_;
    std::filesystem::path out_;

  private:
    std::string folder_;
};

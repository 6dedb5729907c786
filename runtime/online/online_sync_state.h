// The module state of online synchronisation, shared by the VBlank step and
// the room's start; private to those two files.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/online/lockstep.h"
#include "runtime/online/session.h"

namespace online_sync {

struct Peer {
    std::string name;
    i32 pads = 1;
    bool connected = false;
    std::vector<u64> round_trips;
    std::vector<u64> pings; // times of the pings sent to it and not yet answered
};

struct Sync {
    bool start_asked = false;
    bool saves_installed = false;
    std::unique_ptr<Lockstep> game;
    u64 furthest = 0;
    u64 frames_slowed = 0;
    u64 wrong_guesses = 0;
    u64 frames_again = 0;
    u64 most_again = 0;
    i64 waited_ns = 0;
    u64 next_record = 0;
    i64 last_ping = 0;
    bool pinged = false;
    std::string own_name;
    std::string room_name;
    // Only the room's creator pings, so in a copy that did not create the
    // room the first peer heard pinging it is the creator.
    std::string pinged_by;
    std::vector<std::string> room_peers;
    std::map<std::string, Peer> peers;
    std::string end_reason;
    std::string waiting_for;
    std::map<u64, u64> hashes;
    std::set<i32> lost_members;
    PadSet frame_pads{};
};
extern Sync g_sync;

// Round trips kept per peer; the start takes their median.
constexpr size_t kRoundTrips = 16;
constexpr size_t kRoundTripsReady = 5;

std::string display_name(i32 member);
void send(const std::string& peer, Channel channel, std::vector<u8> bytes);
void to_members(Channel channel, const std::vector<u8>& bytes);
void send_pads();
void lose(i32 member, const char* why);
void end(const std::string& why);
void begin(const LockstepStart& start);
bool creator();
// The creator's pass of the start wait, which may start the game.
void creator_pass();

} // namespace online_sync

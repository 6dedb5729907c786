// Before a lockstep game runs: the room's peers, the creator's pings and start
// decision, the start itself, the creator's backup memory and the card.
#include <algorithm>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/online/online_machine.h"
#include "runtime/online/online_sync.h"
#include "runtime/online/online_sync_state.h"

namespace online_sync {

namespace {

constexpr i64 kPingEvery = 200000000;
// More than the backup memory's blocks can hold in its file form: a larger
// 'B' message cannot be a backup memory and is not looked at.
constexpr size_t kSavesLimit = 64 * 1024;

// Creates the entry when the id is unknown; connected below uses find so that merely asking adds
// no peer.
Peer& peer(const std::string& id) {
    return g_sync.peers[id];
}

bool connected(const std::string& id) {
    auto it = g_sync.peers.find(id);
    return it != g_sync.peers.end() && it->second.connected;
}

size_t connected_peers() {
    return size_t(std::count_if(g_sync.room_peers.begin(), g_sync.room_peers.end(), connected));
}

void keep_saves(const std::vector<u8>& saves) {
    if (g_cfg.out.empty()) return;
    std::string path = g_cfg.out + "/backup-at-start.bin";
    sat_replace_file("sync", path, std::string_view(reinterpret_cast<const char*>(saves.data()), saves.size()));
}

i32 member_index(const std::string& id) {
    return g_sync.game ? g_sync.game->member_of(id) : -1;
}

// online_sync_hear has already made sure that b holds at least the kind byte, and that the
// creator's kinds passed from_creator.
void hear_sync(const SessionEvent& e) {
    const std::vector<u8>& b = e.bytes;
    switch (b[0]) {
    case LockstepKind::saves: {
        if (g_sync.game || creator()) return;
        // The first byte is the kind, so only the rest is measured; exactly 65536 bytes still
        // pass.
        if (b.size() - 1 > kSavesLimit) {
            end("the creator's saves are larger than the backup memory");
            return;
        }
        std::vector<u8> saves(b.begin() + 1, b.end());
        g_sync.saves_installed = online_machine().backup_install(saves, "the room's creator");
        if (g_sync.saves_installed)
            keep_saves(saves);
        else
            end("the creator's saves came after this game had read its own");
        return;
    }
    case LockstepKind::hash:
        if (i32 m = member_index(e.peer); m >= 0) g_sync.game->hear_hash(m, b);
        return;
    case LockstepKind::ping:
        if (std::optional<u64> t = lockstep_read_time(b)) {
            if (!creator() && g_sync.pinged_by.empty()) g_sync.pinged_by = e.peer;
            // The time goes back unchanged, so the pinger compares it with its own clock and the
            // two clocks need not agree.
            send(e.peer, Channel::sync, lockstep_time_message(LockstepKind::pong, *t));
        }
        return;
    case LockstepKind::lost:
        if (i32 m = member_index(e.peer); m >= 0) {
            auto [me, passed] = g_sync.game->hear_lost(m, b);
            if (me) end("the other players lost this game's connection");
            if (!passed.empty()) to_members(Channel::sync, passed);
        }
        return;
    case LockstepKind::pong: {
        std::optional<u64> t = lockstep_read_time(b);
        auto it = g_sync.peers.find(e.peer);
        if (!t || it == g_sync.peers.end()) return;
        // Only the answer to a ping this copy sent is a round trip.
        std::vector<u64>& out = it->second.pings;
        auto sent = std::find(out.begin(), out.end(), *t);
        if (sent == out.end()) return;
        // Removing the ping makes a repeated pong count once. A ping sent at 5000 ms and answered
        // at 5040 ms adds a trip of 40 ms, kept in nanoseconds.
        out.erase(sent);
        i64 now = online_machine().steady_ns();
        std::vector<u64>& trips = it->second.round_trips;
        trips.push_back(u64(std::max<i64>(now - i64(*t), 0)));
        if (trips.size() > kRoundTrips) trips.erase(trips.begin());
        return;
    }
    case LockstepKind::start: {
        // The saves must be in place before the first frame runs, or this copy could start from
        // other backup memory than the creator's.
        if (!g_sync.saves_installed) {
            end("the game started before the creator's saves came");
            return;
        }
        std::optional<LockstepStart> s = lockstep_read_start(b);
        // The creator lists itself first.
        if (s && s->members.front().name == e.peer && !g_sync.game && g_sync.end_reason.empty()) begin(*s);
        return;
    }
    case LockstepKind::late:
        if (!g_sync.game) end("the game had already started");
        return;
    default:
        return;
    }
}

// 'B', 'S' and 'X' are believed only from the room's creator: the peer that
// pinged this copy. The creator pings every member before it starts, but
// never a copy that connects after the start, so a late notice comes from
// whoever sends it while nobody has pinged.
bool from_creator(const SessionEvent& e) {
    if (creator()) return false;
    if (g_sync.pinged_by.empty()) return e.bytes[0] == LockstepKind::late;
    return e.peer == g_sync.pinged_by;
}

} // namespace

bool creator() {
    return g_cfg.session.find("/api/rooms/new") != std::string::npos;
}

// Both sides come through here: the creator with the start it composed, the others with the one
// they received. All checks precede the making of the game, so a null g_sync.game afterwards tells
// creator_pass that the start failed. Every copy must stand at VBlank start.start, since pads are
// matched by VBlank number.
void begin(const LockstepStart& start) {
    OnlineMachine& m = online_machine();
    i32 local = -1;
    for (size_t i = 0; i < start.members.size(); i++)
        if (start.members[i].name == g_sync.own_name) local = i32(i);
    if (local < 0) {
        end("the game started without this player");
        return;
    }
    if (start.start != m.vblanks()) {
        end("the game started at another VBlank");
        return;
    }
    g_sync.game = std::make_unique<Lockstep>(start, local);
    g_sync.next_record = start.start;
    sat_note("sync: the game starts at VBlank %llu with %zu players, the pads %d frames behind, guessed up "
             "to %d ahead",
             (unsigned long long)start.start, start.members.size(), start.delay, start.ahead);
    if (start.ahead != 0) {
        m.keep_frames(true);
        m.sound_hold(true);
    }
    // display_name reads g_sync.game, so this runs after the game is made. Ports are shown
    // counting from 1: first 2 with 2 pads reads as pads 3 to 4.
    for (size_t i = 0; i < start.members.size(); i++) {
        const LockstepMember& mb = start.members[i];
        std::string label = mb.name == g_sync.own_name ? "this game" : display_name(i32(i));
        if (mb.pads == 0)
            sat_note("sync: %s watches", label.c_str());
        else
            sat_note("sync: %s has pads %d to %d", label.c_str(), mb.first + 1, mb.first + mb.pads);
    }
}

// Runs on each pass of the start wait: it pings the connected peers every 200 ms, then starts the
// game once enough round trips are known and a start is due. With 5 trips needed per peer, pings
// at 0, 200, 400, 600 and 800 ms mean that a start comes no sooner than 0.8 seconds after a peer's
// first ping.
void creator_pass() {
    OnlineMachine& m = online_machine();
    i64 now = m.steady_ns();
    if (!g_sync.pinged || now - g_sync.last_ping >= kPingEvery) {
        g_sync.pinged = true;
        g_sync.last_ping = now;
        for (const std::string& id : g_sync.room_peers) {
            if (!connected(id)) continue;
            u64 t = u64(m.steady_ns());
            std::vector<u64>& out = peer(id).pings;
            out.push_back(t);
            if (out.size() > kRoundTrips) out.erase(out.begin());
            send(id, Channel::sync, lockstep_time_message(LockstepKind::ping, t));
        }
    }
    std::vector<std::string> ready;
    for (const std::string& id : g_sync.room_peers)
        if (connected(id) && peer(id).round_trips.size() >= kRoundTripsReady) ready.push_back(id);
    size_t players = 1 + ready.size();
    if (ready.empty()) return;
    // Without a request from the player, the start needs a set size of 2 or more: with sync 3, two
    // ready peers suffice, while 0 and 1 wait for the request.
    if (!g_sync.start_asked && !(g_cfg.sync >= 2 && players >= size_t(g_cfg.sync))) return;
    // A connected peer still short of round trips holds the start back, so that it is not left
    // out.
    if (players < 1 + connected_peers()) return;

    LockstepStart start;
    start.start = m.vblanks();
    start.delay = g_cfg.sync_delay;
    start.ahead = g_cfg.sync_ahead;
    start.members.push_back({g_sync.own_name, 0, g_cfg.sync_pads});
    i32 next = g_cfg.sync_pads;
    u64 largest = 0;
    for (const std::string& id : ready) {
        Peer& p = peer(id);
        // Ports are dealt in order of arrival and without gaps. The first peer whose pads no
        // longer fit closes the list: with 11 of 12 ports taken, one with 2 pads ends it.
        if (next + p.pads > kLockstepPorts) break;
        start.members.push_back({id, next, p.pads});
        next += p.pads;
        // A copy is sorted, as round_trips must stay oldest first for its trimming. The median
        // ignores a stray slow trip: of 30, 31, 33, 35 and 90 ms it takes 33. A delay not set by
        // hand then follows the largest of the peers' medians.
        std::vector<u64> trips = p.round_trips;
        std::sort(trips.begin(), trips.end());
        largest = std::max(largest, trips[trips.size() / 2]);
    }
    if (start.delay < 0) start.delay = lockstep_delay_for(largest, start.ahead > 0);
    std::vector<u8> saves = m.backup();
    keep_saves(saves);
    begin(start);
    if (!g_sync.game) return;
    // The saves go out before the start message, as a copy that hears the start first ends its
    // synchronisation. to_members needs the game, so begin comes before both.
    std::vector<u8> message(saves.size() + 1);
    message[0] = LockstepKind::saves;
    std::copy(saves.begin(), saves.end(), message.begin() + 1);
    to_members(Channel::sync, message);
    to_members(Channel::sync, lockstep_start_message(start));
}

} // namespace online_sync

using namespace online_sync;

void online_sync_hear(const SessionEvent& e) {
    if (g_cfg.sync < 0) return;
    switch (e.kind) {
    case SessionEvent::in_room:
        g_sync.own_name = e.peer;
        g_sync.room_name = e.text;
        return;
    case SessionEvent::member: {
        // The count must come before peer(), which would create the entry. room_peers keeps the
        // order of arrival, and a repeated member event resets the peer's state without listing it
        // twice.
        if (!g_sync.peers.count(e.peer)) g_sync.room_peers.push_back(e.peer);
        Peer& p = peer(e.peer);
        p = Peer{};
        p.name = e.name;
        p.pads = std::clamp(e.pads, 0, kLockstepPorts);
        return;
    }
    case SessionEvent::connected:
        peer(e.peer).connected = true;
        if (g_sync.game && g_sync.game->member_of(e.peer) < 0 && creator())
            send(e.peer, Channel::sync, {LockstepKind::late});
        return;
    case SessionEvent::message:
        if (e.channel == Channel::pads) {
            if (i32 m = member_index(e.peer); m >= 0) g_sync.game->hear_pads(m, e.bytes);
        } else if (e.channel == Channel::sync && !e.bytes.empty()) {
            u8 kind = e.bytes[0];
            bool creators =
                kind == LockstepKind::saves || kind == LockstepKind::start || kind == LockstepKind::late;
            if (creators && !from_creator(e)) return;
            hear_sync(e);
        }
        return;
    case SessionEvent::left:
        // lose notes the peer's display name, so it runs before the entry is erased.
        if (i32 m = member_index(e.peer); m >= 0) lose(m, online_text(e.text).c_str());
        std::erase(g_sync.room_peers, e.peer);
        g_sync.peers.erase(e.peer);
        if (e.peer == g_sync.pinged_by) g_sync.pinged_by.clear();
        return;
    case SessionEvent::refused:
    case SessionEvent::closed:
        // A game under way outlives the refusal or closing of the room; only the wait before it
        // ends here.
        if (!g_sync.game) end(e.text);
        return;
    default:
        return;
    }
}

// Only notes the request; creator_pass acts on it once every connected peer has enough round
// trips.
void online_sync_start() {
    if (creator() && !g_sync.game &&
        std::any_of(g_sync.room_peers.begin(), g_sync.room_peers.end(), connected))
        g_sync.start_asked = true;
}

// The first state that applies wins: the end reason, a wait for a named player, a running game
// without a card, and then the room before the start. takes_start is set only for a creator with a
// connected peer and no request yet, as in "Room X: 2 of 3 players. Start: play".
OnlineCard online_sync_card() {
    if (!g_sync.end_reason.empty()) return {"Online: " + online_text(g_sync.end_reason), false};
    if (!g_sync.waiting_for.empty()) return {"Waiting for " + g_sync.waiting_for, false};
    if (g_sync.game) return {};
    std::string base =
        g_sync.room_name.empty() ? "Joining the room" : "Room " + online_text(g_sync.room_name);
    if (!creator()) return {base + ": waiting for the game to start", false};
    size_t players = 1 + connected_peers();
    base += ": " + std::to_string(players);
    if (g_cfg.sync >= 2) base += " of " + std::to_string(g_cfg.sync);
    base += players == 1 ? " player" : " players";
    if (g_sync.start_asked) return {base + ", starting", false};
    if (players > 1) return {base + ". Start: play", true};
    return {base, false};
}

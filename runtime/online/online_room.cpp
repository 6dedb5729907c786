/*
 * Folds session events into the state behind a two-player room card, and keeps the offer of
 * another match. hear takes one far-end peer at a time and tells its caller when that peer became
 * reachable or was lost; card derives its text from what hear, program_started, take_offer and
 * set_played left behind. The free functions at the end settle the next match's script and the
 * VBlank its steps count from.
 */
#include "runtime/online/online_room.h"

#include "runtime/core/config.h"
#include "runtime/core/printable.h"

std::string online_text(const std::string& text) {
    return printable(text);
}

i32 OnlineRoom::hear(const SessionEvent& e) {
    switch (e.kind) {
    case SessionEvent::in_room:
        room_ = e.text;
        return nothing;
    case SessionEvent::member:
        members_[e.peer] = e.name;
        return nothing;
    case SessionEvent::connected:
        if (!peer_.empty()) return nothing;
        peer_ = e.peer;
        left_.clear();
        played_ = false;
        return reachable;
    case SessionEvent::left:
        if (!peer_.empty() && e.peer == peer_) {
            // The name is copied before the erase, since name() looks it up in members_. With
            // peer_ empty again, the next connected event can take its place.
            left_ = name(e.peer);
            members_.erase(e.peer);
            peer_.clear();
            offered_ = false;
            return lost;
        }
        members_.erase(e.peer);
        return nothing;
    case SessionEvent::refused:
        problem_ = "The room refused this game: " + e.text;
        return nothing;
    case SessionEvent::closed:
        problem_ = "The room closed: " + e.text;
        return nothing;
    default:
        return nothing;
    }
}

std::string OnlineRoom::name(const std::string& peer) const {
    auto it = members_.find(peer);
    return it == members_.end() ? std::string() : it->second;
}

bool OnlineRoom::program_started(u64 vblank) {
    // The increment comes first in the test, so a start counts even with no peer; the very first
    // start of the run is never an offer.
    if (starts_++ == 0 || peer_.empty()) return false;
    offered_ = true;
    offered_vblank_ = vblank;
    return true;
}

std::pair<u64, bool> OnlineRoom::take_offer() {
    if (!offered_) return {0, false};
    offered_ = false;
    played_ = false;
    return {offered_vblank_, true};
}

OnlineCard OnlineRoom::card() const {
    if (!problem_.empty()) return {online_text(problem_), false};
    if (room_.empty()) return {"Joining the room\u2026", false};
    std::string prefix = "Room " + online_text(room_) + " \u00B7 ";
    // A member still connecting outranks the notice of one who left, so left_ shows only once
    // members_ is empty.
    if (peer_.empty() && !members_.empty())
        return {prefix + "Connecting to " + online_text(members_.begin()->second) + "\u2026", false};
    if (!left_.empty()) return {prefix + online_text(left_) + " has left", false};
    if (peer_.empty()) return {prefix + "Give the other player this code", false};
    if (offered_) return {prefix + "Start: play " + online_text(name(peer_)) + " again", true};
    if (played_) return {};
    return {prefix + "With " + online_text(name(peer_)), false};
}

std::pair<std::string, std::string> steer_again() {
    const std::string& s = g_cfg.steer_again;
    size_t colon = s.find(':');
    if (colon == std::string::npos) return {};
    return {s.substr(0, colon), s.substr(colon + 1)};
}

std::string online_again_script(const std::string& script, const std::string& saved,
                                const std::function<bool(const std::string&)>& held) {
    size_t colon = saved.find(':');
    if (colon != std::string::npos && held(saved.substr(0, colon))) return saved.substr(colon + 1);
    return script;
}

// With offered 100 and first 20, at now 150 the first step would fall on 120, so counting starts
// from 130 and that step falls on 150; at now 110 the offer's 100 stands.
u64 online_again_from(u64 offered, u64 first, u64 now) {
    return offered + first < now ? now - first : offered;
}

/*
 * Steps a lockstep game once per VBlank: it sends the local pads, waits for or guesses those of
 * the other members, and fills frame_pads, which online_sync_pad hands out. The first step blocks
 * until a game starts or synchronisation ends. When a guess proves wrong, the step sends the
 * machine back to a kept frame, online_sync_went_back adjusts the shared g_sync, and the frames up
 * to furthest run again without sending or waiting. Hashes and recorded pads go out once they are
 * settled.
 */
#include "runtime/online/online_sync.h"

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/online/online.h"
#include "runtime/online/online_machine.h"
#include "runtime/online/online_sync_state.h"

namespace online_sync {

Sync g_sync;

namespace {

constexpr u64 kHashEvery = 60;
constexpr u64 kFramesKept = 128;
constexpr i64 kMs = 1000000;
constexpr i64 kWaitNamed = 1000 * kMs;
constexpr i64 kWaitLost = 15000 * kMs;
constexpr i64 kPadsAgain = 4 * kMs;
constexpr i64 kPresentEvery = 16 * kMs;

// This copy's own pads on its own ports, 0 on all others: the frames after the end.
void own_pads_only() {
    Lockstep& g = *g_sync.game;
    const LockstepMember& me = g.members()[size_t(g.local_index())];
    u16 pads[kLockstepPorts] = {};
    online_machine().local_pads(pads, me.pads);
    g_sync.frame_pads.fill(0);
    for (int i = 0; i < me.pads && me.first + i < kLockstepPorts; i++)
        g_sync.frame_pads[size_t(me.first + i)] = pads[i];
}

// Guessing needs a way back: a kept frame at most ahead VBlanks before c, the first VBlank not yet
// confirmed. With ahead 8 and c 100, VBlanks up to 107 may be guessed if a frame from 92 or later
// is kept. In a run limited to 600 VBlanks, 598 is the last that may be guessed.
bool may_guess(u64 v) {
    Lockstep& g = *g_sync.game;
    i32 ahead = g.ahead();
    if (ahead <= 0) return false;
    u64 c = g.confirmed();
    std::optional<KeptFrame> k = online_machine().kept_before(c);
    if (!k || c - k->vblank > u64(ahead) || v >= c + u64(ahead)) return false;
    return g_cfg.vblanks == 0 || g_cfg.vblanks >= v + 2;
}

void wait_for_pads(u64 v, i64 t0, const std::function<void()>& present) {
    OnlineMachine& m = online_machine();
    Lockstep& g = *g_sync.game;
    i64 last_pads = t0, last_present = t0;
    while (!g_sync.game->ready(v)) {
        if (may_guess(v)) return;
        i64 t = m.steady_ns();
        std::vector<i32> missing = g.waiting_on(v);
        g_sync.waiting_for = t - t0 >= kWaitNamed && !missing.empty() ? display_name(missing.front()) : "";
        if (t - t0 >= kWaitLost)
            for (i32 member : missing)
                lose(member, "sent no pads for 15 seconds");
        if (t - last_pads >= kPadsAgain) {
            send_pads();
            last_pads = t;
        }
        if (!g_sync.end_reason.empty()) return;
        if (t - last_present >= kPresentEvery) {
            if (present) present();
            last_present = t;
        }
        m.sleep_ns(kMs);
        online_poll();
    }
}

// Returns false when the step must return (synchronisation ended).
bool start_wait(const std::function<void()>& present) {
    OnlineMachine& m = online_machine();
    i64 began = m.steady_ns(), last_present = began;
    while (true) {
        online_poll();
        if (creator()) creator_pass();
        if (g_sync.game) return true;
        if (!g_sync.end_reason.empty()) return false;
        i64 t = m.steady_ns();
        if (t - last_present >= kPresentEvery) {
            if (present) present();
            last_present = t;
        }
        m.sleep_ns(kMs);
    }
}

} // namespace

// Needs a game. Members are listed there by peer id, and the id itself is shown when the peer has
// left the map or gave no name.
std::string display_name(i32 member) {
    const std::string& name = g_sync.game->members()[size_t(member)].name;
    auto it = g_sync.peers.find(name);
    return online_text(it != g_sync.peers.end() && !it->second.name.empty() ? it->second.name : name);
}

void send(const std::string& peer, Channel channel, std::vector<u8> bytes) {
    if (Session* s = online_session()) s->send(peer, channel, std::move(bytes));
}

void to_members(Channel channel, const std::vector<u8>& bytes) {
    Lockstep& g = *g_sync.game;
    for (size_t i = 0; i < g.members().size(); i++)
        if (i32(i) != g.local_index() && !g.record(i32(i)).gone) send(g.members()[i].name, channel, bytes);
}

void send_pads() {
    Lockstep& g = *g_sync.game;
    for (size_t i = 0; i < g.members().size(); i++)
        if (i32(i) != g.local_index() && !g.record(i32(i)).gone)
            send(g.members()[i].name, Channel::pads, g.pads_message(i32(i)));
}

void lose(i32 member, const char* why) {
    std::vector<u8> m = g_sync.game->lose(member);
    // lose can be called again for the same member, as on each pass of a long wait; the set lets
    // the note appear once.
    if (g_sync.lost_members.insert(member).second) sat_note("sync: %s %s", display_name(member).c_str(), why);
    if (!m.empty()) to_members(Channel::sync, m);
}

// The first reason stands and later ones are dropped. The game object stays, so
// online_sync_playing remains true and the VBlank step goes on with this copy's own pads alone.
// With guessing on, the frame keeping and sound hold that begin switched on are switched off.
void end(const std::string& why) {
    if (!g_sync.end_reason.empty()) return;
    g_sync.end_reason = why;
    sat_note("sync: %s", online_text(why).c_str());
    if (g_sync.game && g_sync.game->ahead() > 0) {
        online_machine().keep_frames(false);
        online_machine().sound_hold(false);
    }
}

} // namespace online_sync

using namespace online_sync;

bool online_sync_playing() {
    return g_sync.game != nullptr;
}

u16 online_sync_pad(int port) {
    return port >= 0 && port < kLockstepPorts ? g_sync.frame_pads[size_t(port)] : 0;
}

bool online_sync_plugged(int port) {
    if (port < 0 || port >= kLockstepPorts || !g_sync.game) return false;
    return g_sync.game->owned(port);
}

bool online_sync_again() {
    return g_sync.game && online_machine().vblanks() < g_sync.furthest;
}

const std::string& online_sync_end_reason() {
    return g_sync.end_reason;
}

void online_sync_reset() {
    g_sync = Sync{};
}

void online_sync_vblank(const std::function<void()>& present) {
    if (g_cfg.sync < 0) return;
    if (!g_sync.end_reason.empty()) {
        if (g_sync.game) own_pads_only();
        return;
    }
    OnlineMachine& m = online_machine();
    u64 v = m.vblanks();
    if (!g_sync.game && !start_wait(present)) return;
    Lockstep& g = *g_sync.game;
    bool again = v < g_sync.furthest;
    const LockstepMember& me = g.members()[size_t(g.local_index())];
    u16 pads[kLockstepPorts] = {};
    m.local_pads(pads, me.pads);
    g.local(v, pads);
    if (!again) {
        send_pads();
        i64 t0 = m.steady_ns();
        online_poll();
        if (!g_sync.game->ready(v)) wait_for_pads(v, t0, present);
        g_sync.waiting_for.clear();
        i64 waited = std::max<i64>(m.steady_ns() - t0, 0);
        g_sync.waited_ns += waited;
        m.pace_hold(u64(waited));
        if (!g_sync.end_reason.empty()) {
            own_pads_only();
            return;
        }
        if (g.ahead() > 0 && g.lead() >= 1) {
            g_sync.frames_slowed++;
            m.pace_hold(u64(kMs));
        }
    }
    g.pads(v, g_sync.frame_pads);
    g.ran(v, g_sync.frame_pads);
    // The hash covers RAM before this VBlank's pads can act on it, so it depends only on earlier
    // pads. A frame run again overwrites its entry.
    if (v % kHashEvery == 0) g_sync.hashes[v] = m.ram_hash();
    u64 settled = g.confirmed();
    auto [wrong, found] = g.first_wrong();
    if (found) {
        std::optional<KeptFrame> k = m.kept_before(wrong);
        if (!k) {
            end("a guess at VBlank " + std::to_string(wrong) + " was wrong, with no frame kept before it");
            return;
        }
        m.go_back(k->vblank);
        // Whatever ran from wrong on used a false guess, so nothing past it counts as settled even
        // if its pads are confirmed: confirmed 105 and wrong 102 give 102.
        settled = std::min(wrong, settled);
    }
    // Each VBlank is recorded once and in order, with its pads looked up anew, since several can
    // settle in one step. Recording also stops at v: with v 200 and settled 203 it ends at 200.
    for (; g_sync.next_record < settled && g_sync.next_record <= v; g_sync.next_record++) {
        PadSet words;
        g.pads(g_sync.next_record, words);
        m.record_sync(g_sync.next_record, words.data());
    }
    // The bound is <= here and < above, since a hash at settled rests only on the pads before it.
    while (!g_sync.hashes.empty() && g_sync.hashes.begin()->first <= settled) {
        to_members(Channel::sync,
                   g.hash_message(g_sync.hashes.begin()->first, g_sync.hashes.begin()->second));
        g_sync.hashes.erase(g_sync.hashes.begin());
    }
    if (g.ahead() > 0) {
        m.forget_before(settled);
        // Sound is held while its frames may still be replaced; only samples up to the kept frame
        // before settled are let out.
        if (std::optional<KeptFrame> k = m.kept_before(settled)) m.sound_release(k->sound_samples);
    }
    if (g.mismatch())
        end("this game and " + display_name(g.mismatch_member()) + "'s fell out of step by VBlank " +
            std::to_string(g.mismatch_vblank()));
    // The test keeps the unsigned subtraction from wrapping in the first 128 VBlanks; at 200
    // everything before 72 goes.
    if (v > kFramesKept) g.forget_before(v - kFramesKept);
}

// Expects the machine to be back already, so that now is the restored VBlank. frame_pads still
// holds a later VBlank's words and is filled again for now. Hashes after now are dropped and taken
// anew: going from 125 back to 118 drops the one at 120 and counts 7 frames to run again, while a
// hash at now itself stays valid.
void online_sync_went_back(u64 reached) {
    if (!g_sync.game) return;
    u64 now = online_machine().vblanks();
    g_sync.furthest = std::max(g_sync.furthest, reached);
    g_sync.game->pads(now, g_sync.frame_pads);
    g_sync.hashes.erase(g_sync.hashes.upper_bound(now), g_sync.hashes.end());
    u64 again = reached > now ? reached - now : 0;
    g_sync.wrong_guesses++;
    g_sync.frames_again += again;
    g_sync.most_again = std::max(g_sync.most_again, again);
    sat_note("sync: VBlank %llu back to %llu", (unsigned long long)reached, (unsigned long long)now);
}

void online_sync_finish() {
    if (!g_sync.game || g_sync.game->ahead() <= 0) return;
    sat_note(
        "sync: %llu wrong guesses, %llu frames run again, at most %llu at once; %.1f s waiting, %llu frames "
        "slowed",
        (unsigned long long)g_sync.wrong_guesses, (unsigned long long)g_sync.frames_again,
        (unsigned long long)g_sync.most_again, double(g_sync.waited_ns) / 1e9,
        (unsigned long long)g_sync.frames_slowed);
}

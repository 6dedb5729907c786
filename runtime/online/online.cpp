/*
 * Connects the emulated modem and the synchronised game to whichever transport the settings chose:
 * a replayed log, NetBand or a session. A line builder fills the shared Driver, and online_poll
 * then services one source on each call. Incoming events are stamped with emulated time and go
 * through line_hears to both the line and its log; outgoing bytes leave through the callback given
 * to the line. Session events also update the room, which decides who the peer is and when another
 * match is offered. online_finish must run before the modem's line goes away, because Driver keeps
 * only a plain pointer to it.
 */
#include "runtime/online/online.h"

#include <cstdlib>
#include <deque>
#include <utility>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/online/line_log.h"
#include "runtime/online/modem.h"
#include "runtime/online/netband_text.h"
#include "runtime/online/online_machine.h"
#include "runtime/online/online_sync.h"

namespace {

constexpr std::chrono::milliseconds kSessionTimeout{10000};
// Masked with 0xFFFFF, this address becomes offset 0x2000 into the high work RAM array.
constexpr u32 kIpHeader = 0x06002000;

// State shared by the builders, the polls and the host's actions. Finishing a run drops the
// transports and pending events but keeps the room and replay; online_reset clears those as well.
// Each pending entry pairs a due time on the steady clock with its event.
struct Driver {
    std::unique_ptr<Session> session;
    std::unique_ptr<NetBand> netband;
    SessionLine* line = nullptr; // the modem owns it
    bool netband_waits = false;
    u64 commands_seen = 0;
    LineLog log;
    std::vector<LineHeard> replay;
    u64 replay_next = 0;
    std::deque<std::pair<i64, SessionEvent>> pending;
    OnlineRoom room;
};
Driver g_online;

// The play-test token is a secret: it is taken out of the environment the
// first time it is asked for, so that nothing started later sees it, and it
// goes nowhere but into the hello.
const std::string& playtest_token() {
    // The static initialiser runs once, so later calls get the stored copy although the variable
    // has left the environment.
    static const std::string token = [] {
        const char* v = std::getenv("SATURN_PLAYTEST_TOKEN");
        std::string t = v ? v : "";
        unsetenv("SATURN_PLAYTEST_TOKEN");
        return t;
    }();
    return token;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void open_line_out(const char* name) {
    // Without an output directory the log stays unopened and the run goes on.
    if (g_cfg.out.empty()) return;
    if (!g_online.log.open(g_cfg.out))
        sat_fatal("--modem %s: cannot write %s/line.txt", name, g_cfg.out.c_str());
}

void line_hears(const LineHeard& entry) {
    // Live and replayed entries both pass here, and are dropped while there is no line.
    if (g_online.line) line_log_hear(*g_online.line, &g_online.log, entry);
}

void line_event(bool reachable, std::vector<u8> bytes = {}) {
    // The stamp is emulated time, the same clock poll_replay compares with, so an entry is due at
    // the same machine time in a replay.
    line_hears(LineHeard{online_machine().now(), reachable, std::move(bytes)});
}

void netband_says(std::vector<u8> bytes) {
    NetBand* n = g_online.netband.get();
    if (!n || bytes.empty()) return;
    // The first byte is the message kind; only kData carries a payload, which is sent on without
    // that byte.
    switch (bytes[0]) {
    case SessionLine::kRing:
        n->call();
        break;
    case SessionLine::kAnswer:
        n->answer();
        break;
    case SessionLine::kHangUp:
        n->hang_up();
        break;
    case SessionLine::kData:
        n->send(std::vector<u8>(bytes.begin() + 1, bytes.end()));
        break;
    default:
        break;
    }
}

void channel_line_says(std::vector<u8> bytes) {
    // Until the room has settled on a peer there is nobody to address, and the bytes are dropped.
    if (g_online.session && !g_online.room.peer().empty())
        g_online.session->send(g_online.room.peer(), Channel::line, std::move(bytes));
}

void note_event(const SessionEvent& e) {
    // Peer names and texts pass through online_text before they are printed.
    std::string peer = online_text(e.peer), text = online_text(e.text);
    switch (e.kind) {
    case SessionEvent::in_room:
        sat_note("session: in room %s", text.c_str());
        break;
    case SessionEvent::member:
        sat_note("session: %s is in the room as %s, with %d pads", peer.c_str(), online_text(e.name).c_str(),
                 e.pads);
        break;
    case SessionEvent::connected:
        sat_note("session: connected to %s, %s", peer.c_str(), text.c_str());
        break;
    case SessionEvent::left:
        sat_note("session: %s %s", peer.c_str(), text.c_str());
        break;
    case SessionEvent::refused:
        sat_note("session: refused: %s", text.c_str());
        break;
    case SessionEvent::closed:
        sat_note("session: the room: %s", text.c_str());
        break;
    default:
        break;
    }
}

void start_session() {
    if (!g_cfg.steer_again.empty() && steer_again().first.empty())
        sat_fatal("--steer-again: %s is not PROGRAM:SCRIPT", g_cfg.steer_again.c_str());
    // The steps are discarded here; online_again parses the script again when a match is taken.
    smpc_parse_script(steer_again().second);
    if (!g_cfg.steer_again_saved.empty()) {
        size_t colon = g_cfg.steer_again_saved.find(':');
        if (colon == std::string::npos)
            sat_fatal("--steer-again-saved: %s is not SAVE:SCRIPT", g_cfg.steer_again_saved.c_str());
        smpc_parse_script(g_cfg.steer_again_saved.substr(colon + 1));
    }
    g_online.session = std::make_unique<Session>(g_cfg.session, online_hello(), kSessionTimeout);
}

void poll_replay() {
    // Only the front entry is looked at, so entries must be in time order. Several that fall due
    // between two polls are delivered in one call, each with its recorded time.
    while (g_online.replay_next < g_online.replay.size() &&
           g_online.replay[size_t(g_online.replay_next)].time <= online_machine().now())
        line_hears(g_online.replay[size_t(g_online.replay_next++)]);
}

void poll_netband() {
    // Waiting is renewed when the modem's count of command lines changes, so the guest has to
    // issue a command before a waiting side announces itself. Storing the count first makes each
    // change trigger wait() once.
    if (g_online.netband_waits && g_modem && g_modem->command_lines() != g_online.commands_seen) {
        g_online.commands_seen = g_modem->command_lines();
        g_online.netband->wait();
    }
    for (NetBandEvent& e : g_online.netband->poll()) {
        switch (e.kind) {
        case NetBandEvent::ring:
            line_event(true, {SessionLine::kRing});
            break;
        case NetBandEvent::answered:
            line_event(true, {SessionLine::kAnswer});
            break;
        case NetBandEvent::failed:
            sat_note("netband: %s", online_text(e.text).c_str());
            // A failure reaches the guest as a hang-up, while its reason goes only to the notes.
            line_event(true, {SessionLine::kHangUp});
            break;
        case NetBandEvent::data: {
            // One extra byte in front holds the kind, the same framing netband_says takes apart in
            // the other direction.
            std::vector<u8> bytes(e.bytes.size() + 1);
            bytes[0] = SessionLine::kData;
            std::copy(e.bytes.begin(), e.bytes.end(), bytes.begin() + 1);
            line_event(true, std::move(bytes));
            break;
        }
        case NetBandEvent::note:
            sat_note("%s", online_text(e.text).c_str());
            break;
        default:
            break;
        }
    }
    if (g_online.line) g_online.line->flush();
}

void poll_session() {
    OnlineMachine& m = online_machine();
    if (!g_online.session) start_session();
    // Setting the value back to 0 makes this happen once, even if several polls fall in the same
    // VBlank.
    if (g_cfg.session_sever_at != 0 && g_cfg.session_sever_at == m.vblanks()) {
        sat_note("session: the network goes, for the test");
        g_online.session->sever();
        g_cfg.session_sever_at = 0;
    }
    i64 now = m.steady_ns();
    // The lag is in milliseconds and the clock in nanoseconds: a lag of 50 makes an event due
    // 50000000 ns later. At 0 the event is handled in this same poll.
    i64 due = now + i64(g_cfg.session_lag) * 1000000;
    for (SessionEvent& e : g_online.session->poll())
        g_online.pending.emplace_back(due, std::move(e));
    // Events are queued in arrival order, so the first one not yet due stops the loop and none
    // overtakes another.
    while (!g_online.pending.empty() && g_online.pending.front().first <= now) {
        SessionEvent e = std::move(g_online.pending.front().second);
        g_online.pending.pop_front();
        // The room hears the event first, because its answer and its current peer decide what the
        // line gets.
        i32 r = g_online.room.hear(e);
        if (r == OnlineRoom::reachable) line_event(true);
        if (r == OnlineRoom::lost) line_event(false);
        // Only the room's chosen peer may speak on the line. The empty-peer test matters because
        // an unset peer would otherwise equal an event without a sender.
        if (r == OnlineRoom::nothing && e.kind == SessionEvent::message && e.peer == g_online.room.peer() &&
            e.channel == Channel::line && !e.peer.empty() && !e.bytes.empty())
            line_event(true, e.bytes);
        note_event(e);
        online_sync_hear(e);
    }
    if (g_online.line) g_online.line->flush();
    // A carrier marks the match as played in the room's state.
    if (g_modem && g_modem->carrier()) g_online.room.set_played();
}

} // namespace

// A modem setting takes precedence over sync. With sync at 0 or more, multitap 2 and the accurate
// drive, the result is "sync-multitap2-accurate-drive-vdp1-gpl".
std::string online_mode() {
    if (!g_cfg.modem.empty()) return "classic";
    if (g_cfg.sync < 0) return "session";
    std::string mode = "sync";
    if (g_cfg.multitap != 0) mode += "-multitap" + std::to_string(g_cfg.multitap);
    if (g_cfg.accurate_drive) mode += "-accurate-drive";
    return mode + "-vdp1-gpl";
}

SessionHello online_hello() {
    SessionHello h;
    h.token = playtest_token();
    h.tester = environment("SATURN_PLAYTEST_TESTER");
    // The product is read from work RAM at the time of the call, so the hello depends on what the
    // machine has loaded by then.
    h.product = bios_product(g_wram_h + (kIpHeader & 0xFFFFF));
    h.release = "dev";
    h.build = "a7dfd03";
    h.mode = online_mode();
    if (g_cfg.sync < 0)
        h.pads = g_cfg.multitap == 1 ? 7 : g_cfg.multitap == 2 ? 10 : 2;
    else
        h.pads = g_cfg.sync_pads;
    return h;
}

std::unique_ptr<SessionLine> online_modem_line(std::string& error) {
    // Called for its side effect: the token leaves the environment even when the settings are
    // refused just below.
    playtest_token();
    // Equal emptiness means both settings are present or both are absent, and either case is
    // refused.
    if (g_cfg.session.empty() == g_cfg.line_in.empty()) {
        error = "a session line needs --session URL, or --line-in FILE in a replay, and not both";
        return nullptr;
    }
    if (!g_cfg.line_in.empty()) {
        std::string why;
        std::optional<std::vector<LineHeard>> entries = line_log_load(g_cfg.line_in, why);
        // An unreadable log ends the program, unlike the conflicting settings above, which are
        // returned as an error.
        if (!entries) sat_fatal("%s", why.c_str());
        g_online.replay = std::move(*entries);
        g_online.replay_next = 0;
    } else {
        open_line_out("session");
    }
    auto line = std::make_unique<SessionLine>(channel_line_says);
    // The caller receives ownership; this pointer is valid only while the line lives.
    g_online.line = line.get();
    return line;
}

std::unique_ptr<SessionLine> online_netband_line(const std::string& spec, std::string& error) {
    std::optional<NetBandSpec> parsed = netband_spec(spec, error);
    // A bad spec returns before the log or the driver state is touched.
    if (!parsed) return nullptr;
    open_line_out("netband");
    auto line = std::make_unique<SessionLine>(netband_says);
    g_online.line = line.get();
    NetBandServers servers;
    servers.match = "https://matchmaking.invalid/match_service.php";
    servers.stun_host = "stun.l.google.com";
    std::string match = environment("SATURN_NETBAND_MATCH");
    if (!match.empty()) servers.match = match;
    std::string stun = environment("SATURN_NETBAND_STUN");
    // The last colon separates host from port; without one the whole setting is ignored and the
    // default server stays.
    size_t colon = stun.rfind(':');
    if (!stun.empty() && colon != std::string::npos) {
        servers.stun_host = stun.substr(0, colon);
        int port = 0;
        // Stopping once port passes 65535 bounds it at 655359, so a long run of digits cannot
        // overflow the int.
        for (size_t i = colon + 1; i < stun.size() && stun[i] >= '0' && stun[i] <= '9' && port <= 65535; i++)
            port = port * 10 + (stun[i] - '0');
        servers.stun_port = port;
    }
    g_online.netband = std::make_unique<NetBand>(*parsed, servers);
    g_online.netband_waits = parsed->wait;
    // NetBand has no room to report a peer, so the line is made reachable here. It must follow the
    // assignment of g_online.line, or line_hears would drop the event.
    line_event(true);
    return line;
}

void online_poll() {
    // Replay comes first, so a recorded run never polls a transport. A session needs no modem
    // line, but waits for the first VBlank because poll_session builds the hello from work RAM.
    if (g_online.line && !g_cfg.line_in.empty()) {
        poll_replay();
    } else if (g_online.netband) {
        poll_netband();
    } else if (!g_cfg.session.empty() && online_machine().vblanks() != 0) {
        poll_session();
    }
}

Session* online_session() {
    return g_online.session.get();
}

void online_program_start(const std::string& name) {
    if (g_cfg.session.empty()) return;
    // The name is compared first, so the room is told only about the program chosen for
    // play-again.
    if (steer_again().first == name && g_online.room.program_started(online_machine().vblanks()))
        sat_note("session: another match is offered");
}

OnlineCard online_card() {
    if (g_cfg.session.empty()) return {};
    if (g_cfg.sync < 0) return g_online.room.card();
    return online_sync_card();
}

void online_again() {
    if (g_cfg.sync >= 0) {
        online_sync_start();
        return;
    }
    // Without an offer to take, a repeated request ends here and steers nothing.
    auto [offered, taken] = g_online.room.take_offer();
    if (!taken) return;
    // A call still up from the last match is ended before the pads are steered, so the guest sees
    // the hang-up first.
    if (g_modem && g_modem->carrier() && g_online.line) {
        sat_note("session: the last match's call hangs up");
        line_event(true, {SessionLine::kHangUp});
    }
    std::string script = online_again_script(steer_again().second, g_cfg.steer_again_saved, bios_save_held);
    std::vector<PadStep> steps = smpc_parse_script(script);
    if (steps.empty()) return;
    OnlineMachine& m = online_machine();
    // The start is worked out from the offer's VBlank, the script's first step and the present
    // VBlank, since the request may come well after the offer.
    smpc_steer(steps, online_again_from(offered, steps.front().vblank, m.vblanks()));
    sat_note("session: another match taken at VBlank %llu", (unsigned long long)m.vblanks());
}

void online_finish() {
    // Synchronisation finishes while the session still exists. The line pointer is cleared before
    // the transports go, so a late event finds no line.
    online_sync_finish();
    g_online.log.close();
    g_online.line = nullptr;
    g_online.session.reset();
    g_online.netband.reset();
    g_online.pending.clear();
}

void online_reset() {
    online_finish();
    g_online.room = OnlineRoom{};
    g_online.replay.clear();
    g_online.replay_next = 0;
    g_online.netband_waits = false;
    g_online.commands_seen = 0;
}

void online_attach() {
    // The current links are read, three are replaced and the set is written back, which keeps the
    // links other parts have installed.
    SmpcLinks links = smpc_links();
    links.online_playing = online_sync_playing;
    links.online_pad = [](int port) { return online_sync_pad(port); };
    links.online_plugged = [](int port) { return online_sync_plugged(port); };
    smpc_set_links(links);
}

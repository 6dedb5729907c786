/*
 * Runs the online driver against a fake room and a fake machine whose vblank, game time and steady
 * clock the tests set by hand. A test first creates a line, then calls online_poll(), which is
 * where events, replay entries and lag take effect; the line and the card are checked afterwards.
 * Settings are read from the global g_cfg, so they must be in place before the line is created.
 * Live runs also write line.txt, whose entries have the form that a replay takes as input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/online/sync/fake_room.h"

namespace {

class OnlineDriver : public OnlineFakes {
  protected:
    // The name goes to the base fixture, which provides out_, room and machine.
    OnlineDriver() : OnlineFakes("online_driver") {}
    void SetUp() override {
        // The base must be set up first, as the settings below are laid over whatever it leaves.
        // They describe a live session without lag, sever or replay, and a test changes just what
        // it needs.
        OnlineFakes::SetUp();
        g_cfg.modem = "session";
        g_cfg.session = "https://rooms.invalid/api/rooms/ABCD";
        g_cfg.line_in.clear();
        g_cfg.sync = -1;
        g_cfg.session_lag = 0;
        g_cfg.session_sever_at = 0;
        g_cfg.steer_again.clear();
        g_cfg.steer_again_saved.clear();
    }
    // A file that can't be opened reads as an empty string.
    std::string file(const char* name) {
        std::ifstream in(out_ / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(OnlineDriver, a_session_line_needs_exactly_one_of_session_and_line_in) {
    const char* want = "a session line needs --session URL, or --line-in FILE in a replay, and not both";
    // Runs through neither setting and both; each must give no line and the same message.
    for (bool session : {false, true}) {
        g_cfg.session = session ? "https://rooms.invalid/x" : "";
        g_cfg.line_in = session ? (out_ / "in.txt").string() : "";
        std::string error;
        EXPECT_EQ(online_modem_line(error), nullptr);
        EXPECT_EQ(error, want);
    }
}

TEST_F(OnlineDriver, a_replay_delivers_due_entries_in_file_order_and_nothing_else) {
    // An entry is a game time, a kind and a value, the heard byte being in hexadecimal: 52 is 'R',
    // which makes the line ring. The first two share time 0 and both arrive in one poll.
    std::ofstream(out_ / "in.txt") << "0 reachable 1\n0 heard 52\n5000 reachable 0\n";
    g_cfg.session.clear();
    g_cfg.line_in = (out_ / "in.txt").string();
    std::string error;
    std::unique_ptr<SessionLine> line = online_modem_line(error);
    ASSERT_TRUE(line) << error;
    online_poll();
    EXPECT_TRUE(line->is_reachable());
    EXPECT_TRUE(line->ringing());
    // One tick before the last entry is due nothing changes; at exactly 5000 it is delivered, so
    // the comparison includes the due time.
    machine.time = 4999;
    online_poll();
    EXPECT_TRUE(line->is_reachable());
    machine.time = 5000;
    online_poll();
    EXPECT_FALSE(line->is_reachable());
    EXPECT_EQ(room.sessions, 0);
    EXPECT_FALSE(std::filesystem::exists(out_ / "line.txt")); // no line log in a replay
}

TEST_F(OnlineDriver, the_session_starts_after_the_first_vblank_and_feeds_the_line_from_its_peer_only) {
    ::setenv("SATURN_PLAYTEST_TESTER", "tess", 1);
    std::string error;
    std::unique_ptr<SessionLine> line = online_modem_line(error);
    ASSERT_TRUE(line) << error;
    // At vblank 0 the line already exists, but polling must not open the session yet.
    machine.vblank = 0;
    online_poll();
    EXPECT_EQ(room.sessions, 0);
    machine.vblank = 1;
    room.say(SessionEvent::in_room, "me", "", "ABCD");
    room.say(SessionEvent::member, "p2", "Pat", "", 2);
    room.say(SessionEvent::connected, "p2", "", "direct");
    online_poll();
    EXPECT_EQ(room.sessions, 1);
    EXPECT_EQ(room.hello.tester, "tess");
    EXPECT_EQ(room.hello.mode, "classic");
    EXPECT_EQ(room.hello.pads, 2);
    EXPECT_TRUE(line->is_reachable());
    EXPECT_EQ(online_card().text, "Room ABCD \u00B7 With Pat");

    // Both of these must be ignored: the first comes from someone other than the partner, the
    // second from the partner but on another channel. Only the third, from p2 on the line channel,
    // may ring.
    room.message("p3", Channel::line, {'R'});
    room.message("p2", Channel::sync, {'R'});
    online_poll();
    EXPECT_FALSE(line->ringing());
    room.message("p2", Channel::line, {'R'});
    online_poll();
    EXPECT_TRUE(line->ringing());
    // Answering travels the opposite way as the single byte 'A', addressed to the partner on the
    // line channel, and is looked for after one more poll.
    ASSERT_TRUE(line->answer());
    online_poll();
    ASSERT_FALSE(room.sent.empty());
    EXPECT_EQ(room.sent.back().peer, "p2");
    EXPECT_EQ(room.sent.back().channel, Channel::line);
    EXPECT_EQ(room.sent.back().bytes, (std::vector<u8>{'A'}));

    // The partner's departure takes the line down as well as changing the card, and the log
    // records it as "reachable 0", the wording a replay file uses.
    room.say(SessionEvent::left, "p2", "", "left");
    online_poll();
    EXPECT_FALSE(line->is_reachable());
    EXPECT_EQ(online_card().text, "Room ABCD \u00B7 Pat has left");
    EXPECT_NE(file("line.txt").find("reachable 0"), std::string::npos);
    ::unsetenv("SATURN_PLAYTEST_TESTER");
}

TEST_F(OnlineDriver, the_playtest_token_reaches_only_the_hello) {
    // The token is read once per process: the check runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so its findings can return only through the exit status:
    // 0 means that the variable was removed, the hello carried the token and the log doesn't
    // contain it. std::_Exit ends the child at once, without running destructors or the fixture's
    // teardown.
    EXPECT_EXIT(
        {
            ::setenv("SATURN_PLAYTEST_TOKEN", "secret-token", 1);
            std::string error;
            std::unique_ptr<SessionLine> line = online_modem_line(error);
            bool removed = std::getenv("SATURN_PLAYTEST_TOKEN") == nullptr;
            machine.vblank = 1;
            online_poll();
            bool sent = room.hello.token == "secret-token";
            bool logged = file("line.txt").find("secret") != std::string::npos;
            std::_Exit(removed && sent && !logged ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(OnlineDriver, a_lag_holds_events_behind_the_first_one_pending) {
    // The lag is in milliseconds and machine.steady in nanoseconds. The room event is queued at 0
    // and shown at 5 ms; Pat's arrives at 3 ms and shows at 8 ms, so each event waits its own full
    // lag and the order is kept.
    g_cfg.session_lag = 5;
    std::string error;
    std::unique_ptr<SessionLine> line = online_modem_line(error);
    room.say(SessionEvent::in_room, "me", "", "ABCD");
    online_poll();
    EXPECT_EQ(online_card().text, "Joining the room\u2026");
    machine.steady += 3000000;
    room.say(SessionEvent::member, "p2", "Pat");
    online_poll();
    EXPECT_EQ(online_card().text, "Joining the room\u2026");
    machine.steady += 2000000;
    online_poll();
    EXPECT_EQ(online_card().text, "Room ABCD \u00B7 Give the other player this code");
    machine.steady += 3000000;
    online_poll();
    EXPECT_EQ(online_card().text, "Room ABCD \u00B7 Connecting to Pat\u2026");
}

TEST_F(OnlineDriver, sever_acts_once_at_its_vblank) {
    g_cfg.session_sever_at = 3;
    std::string error;
    std::unique_ptr<SessionLine> line = online_modem_line(error);
    for (u64 v = 1; v <= 5; v++) {
        machine.vblank = v;
        online_poll();
        // Polling goes on past vblank 3 to show that the state holds at 4 and 5.
        EXPECT_EQ(room.severed, v >= 3) << v;
    }
    // The setting is cleared once it has been acted on, going back to the value that SetUp uses
    // for no sever.
    EXPECT_EQ(g_cfg.session_sever_at, 0u);
}

TEST_F(OnlineDriver, without_a_network_the_card_shows_the_closed_room) {
    // Takes the fake transport away, so the session reports itself closed and the card passes the
    // reason on.
    session_use_transport(nullptr);
    std::string error;
    std::unique_ptr<SessionLine> line = online_modem_line(error);
    online_poll();
    EXPECT_EQ(online_card().text, "The room closed: this build has no network play");
    EXPECT_FALSE(online_card().takes_start);
    online_again(); // no offer: nothing, not even a hang-up
    // The card looks at the setting each time it is asked, so clearing the session blanks it
    // although the closure was already heard.
    g_cfg.session.clear();
    EXPECT_EQ(online_card().text, "");
    EXPECT_FALSE(online_card().takes_start);
}

TEST_F(OnlineDriver, a_netband_line_hangs_up_on_the_transports_failure) {
    g_cfg.modem = "netband=dial:007";
    g_cfg.session.clear();
    std::string error;
    EXPECT_EQ(online_netband_line("dial:12", error), nullptr);
    EXPECT_EQ(error, "netband= takes wait, wait:CODE, dial:CODE, or dial:IP, CODE being the game's 3 digits");
    std::unique_ptr<SessionLine> line = online_netband_line("dial:007", error);
    ASSERT_TRUE(line);
    // Unlike a session line, this one is reachable from the start, with no partner needed.
    EXPECT_TRUE(line->is_reachable());
    EXPECT_TRUE(line->dial("1"));
    EXPECT_TRUE(line->calling());
    // The failure of the call is queued by the transport and reaches the line in this poll as a
    // heard 'H', which ends the call. It is logged in hexadecimal, hence 48.
    online_poll();
    EXPECT_FALSE(line->calling());
    std::string log = file("line.txt");
    EXPECT_NE(log.find("reachable 1"), std::string::npos);
    EXPECT_NE(log.find("heard 48"), std::string::npos); // 'H'
}

// A session modem gives "classic" whatever the other settings say, and without one a negative sync
// gives "session", again ignoring them. From 0 up the name is built from parts: a multitap count
// of 0 adds nothing, 2 adds "multitap2", and the accurate drive adds its own part. The sync value
// itself isn't shown, so 0 and 3 both start with plain "sync".
TEST_F(OnlineDriver, game_mode_names_the_settings_that_change_the_game) {
    struct Case {
        const char* modem;
        i32 sync, multitap;
        bool accurate;
        const char* mode;
    } cases[] = {
        {"session", 0, 2, true, "classic"},
        {"", -1, 2, true, "session"},
        {"", 0, 0, false, "sync-vdp1-gpl"},
        {"", 0, 2, true, "sync-multitap2-accurate-drive-vdp1-gpl"},
        {"", 3, 1, false, "sync-multitap1-vdp1-gpl"},
    };
    for (const Case& c : cases) {
        g_cfg.modem = c.modem;
        g_cfg.sync = c.sync;
        g_cfg.multitap = c.multitap;
        g_cfg.accurate_drive = c.accurate;
        EXPECT_EQ(online_mode(), c.mode);
    }
}

} // namespace

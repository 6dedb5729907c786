/*
 * Checks the text of the modem setting from parsing to start. tcp_setting_parse splits the
 * comma-separated items into a TcpSetting, modem_setting_check judges a whole setting more
 * strictly and also knows the kinds that are not TCP, modem_tcp_line opens a line from a setting,
 * and modem_start installs the modem in g_modem. Failures come back as false or a null line with
 * the reason in a string, and modem_start prints that reason as one line. g_modem is shared by the
 * whole process, so the test that starts a modem also removes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/online/modem.h"
#include "runtime/online/modem_start.h"
#include "runtime/online/tcp_line.h"

namespace {

TEST(ModemSetting, tcp_items_parse_or_give_their_error) {
    struct Case {
        const char* setting;
        const char* error; // empty: accepted
        const char* host;
        const char* port;
        size_t listens;
        bool up;
    };
    // Host and port are split at the last colon, so "::1:9000" gives the host ::1 and the port
    // 9000. A repeated dial= replaces the one before it, while each listen= adds a port. Empty
    // items between commas are skipped, item names are matched by case, and up counts a dial only
    // if it has a host.
    const Case cases[] = {
        {"dial=H:9000,listen=9001,up", "", "H", "9000", 1, true},
        {"up", "up needs dial= or listen=", "", "", 0, false},
        {"dial=:9000,up", "up needs dial= or listen=", "", "", 0, false},
        {"dial=9000", "dial= takes HOST:PORT", "", "", 0, false},
        {"dial=::1:9000", "", "::1", "9000", 0, false},
        {"dial=:9000", "", "", "9000", 0, false},
        {"dial=a:1,dial=b:2", "", "b", "2", 0, false},
        {"dial=host:", "", "host", "", 0, false},
        {"listen=9001,,", "", "", "", 1, false},
        {"listen=1,listen=2", "", "", "", 2, false},
        {"", "", "", "", 0, false},
        {"listen=9001,foo", "unknown modem setting \"foo\" (dial=HOST:PORT, listen=PORT, up)", "", "", 0,
         false},
        {"UP", "unknown modem setting \"UP\" (dial=HOST:PORT, listen=PORT, up)", "", "", 0, false},
        {"dial", "unknown modem setting \"dial\" (dial=HOST:PORT, listen=PORT, up)", "", "", 0, false},
    };
    for (const Case& c : cases) {
        TcpSetting s;
        std::string error;
        bool ok = tcp_setting_parse(c.setting, s, error);
        EXPECT_EQ(ok, *c.error == 0) << c.setting;
        if (!ok) {
            EXPECT_EQ(error, c.error) << c.setting;
            std::string check_error;
            // What the parser refuses the check must refuse in the same words. Accepted rows are
            // not compared, because the check is the stricter one: a dial without a host parses
            // but fails there.
            EXPECT_FALSE(modem_setting_check(c.setting, check_error)) << c.setting;
            EXPECT_EQ(check_error, c.error) << c.setting;
            continue;
        }
        EXPECT_EQ(s.host, c.host) << c.setting;
        EXPECT_EQ(s.port, c.port) << c.setting;
        EXPECT_EQ(s.listens.size(), c.listens) << c.setting;
        EXPECT_EQ(s.up, c.up) << c.setting;
    }
}

// A port is judged by its value, leading zeros adding none; a dial needs a host.
TEST(ModemSetting, the_check_judges_ports_by_their_value_and_a_dial_by_its_host) {
    struct Case {
        const char* setting;
        const char* error; // empty: accepted
    };
    // Both sides of the upper limit are tried with and without extra zeros: 065535 passes and
    // 065536 does not. Port 0 is allowed for listen= but not for dial=. The error quotes the item
    // as it was typed, zeros included.
    const Case cases[] = {
        {"listen=065535", ""},
        {"listen=00000", ""},
        {"listen=0000000000065535", ""},
        {"listen=065536", "listen= takes a PORT from 0 to 65535, not 065536"},
        {"listen=0000000000065536", "listen= takes a PORT from 0 to 65535, not 0000000000065536"},
        {"dial=peer:00080", ""},
        {"dial=peer:00000", "dial= takes HOST:PORT with a PORT from 1 to 65535, not peer:00000"},
        {"dial=:5", "dial= takes HOST:PORT with a HOST before the colon, not :5"},
        {"dial=:5,listen=9001", "dial= takes HOST:PORT with a HOST before the colon, not :5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        std::string error;
        EXPECT_EQ(modem_setting_check(k.setting, error), *k.error == 0);
        // For accepted rows this also checks that the error string was left untouched.
        EXPECT_EQ(error, k.error);
    }
}

TEST(ModemSetting, line_session_and_netband_pass_the_check) {
    // Passing the check does not mean that the modem can start: session is accepted here, while
    // modem_start refuses it in this program further down.
    for (const char* s : {"line", "session", "netband=wait", "netband=dial:10.0.0.1"}) {
        std::string error;
        EXPECT_TRUE(modem_setting_check(s, error)) << s;
    }
}

TEST(ModemSetting, a_netband_setting_is_checked_whole) {
    // A code has exactly three digits, so both 12 and 1234 are refused.
    for (const char* s : {"netband=", "netband=dial:12", "netband=wait:1234"}) {
        std::string error;
        EXPECT_FALSE(modem_setting_check(s, error)) << s;
        EXPECT_EQ(error,
                  "netband= takes wait, wait:CODE, dial:CODE, or dial:IP, CODE being the game's 3 digits")
            << s;
    }
}

TEST(ModemSetting, a_listen_that_cannot_bind_names_its_port) {
    std::string error;
    // Port 0 lets the system pick a free port. The line must stay alive to the end of the test,
    // because it is what keeps that port taken for the second attempt.
    auto first = modem_tcp_line("listen=0", error);
    ASSERT_TRUE(first) << error;
    // The cast relies on modem_tcp_line having made a TcpLine; listening_port is not part of what
    // the other lines offer here.
    int port = static_cast<TcpLine&>(*first).listening_port();
    ASSERT_GT(port, 0);
    std::string taken = std::to_string(port);
    EXPECT_FALSE(modem_tcp_line("listen=" + taken, error));
    EXPECT_EQ(error, "cannot listen on port " + taken);
    // The port is not checked as a number at this stage, so an unknown name fails in opening, with
    // the same message as a port in use.
    EXPECT_FALSE(modem_tcp_line("listen=no-such-service", error));
    EXPECT_EQ(error, "cannot listen on port no-such-service");
}

TEST(ModemSetting, a_dial_without_a_host_is_refused) {
    std::string error;
    // Making the line succeeds, and the missing host shows only when it dials. modem_setting_check
    // is what refuses such a setting beforehand.
    auto line = modem_tcp_line("dial=:9000", error);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->dial("1"));
    auto empty = modem_tcp_line("", error);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->dial("1"));
    EXPECT_FALSE(empty->ringing());
    EXPECT_FALSE(empty->leased());
}

TEST(ModemSetting, starting_the_machine_installs_the_modem_or_prints_one_line) {
    g_cpu = &g_master;
    EXPECT_TRUE(modem_start(""));
    EXPECT_FALSE(g_modem);
    EXPECT_TRUE(modem_start("line"));
    ASSERT_TRUE(g_modem);
    // The modem is given ATD and a carriage return byte by byte, as a game would; with no far side
    // the dial brings no carrier.
    g_modem->write(0, 'A', 1);
    g_modem->write(0, 'T', 1);
    g_modem->write(0, 'D', 1);
    g_modem->write(0, '\r', 1);
    EXPECT_FALSE(g_modem->carrier());
    EXPECT_TRUE(modem_start(""));
    EXPECT_FALSE(g_modem);
    for (const char* bad : {"up", "session", "netband=x"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(modem_start(bad)) << bad;
        std::string printed = ::testing::internal::GetCapturedStderr();
        // rfind with position 0 finds the text only at the very start, so this tests the beginning
        // of the printed line.
        EXPECT_EQ(printed.rfind(std::string(sat_program_name()) + ": --modem " + bad + ": ", 0), 0u)
            << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
    // Leaves no modem behind for the tests that follow.
    modem_install(nullptr);
}

TEST(ModemSetting, a_program_without_a_modem_refuses_the_option) {
    EXPECT_EQ(modem_refuse("", "OstrelQuindleSTV"), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(modem_refuse("line", "OstrelQuindleSTV"), 2);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "OstrelQuindleSTV: this program has no modem; start it without --modem\n");
}

} // namespace

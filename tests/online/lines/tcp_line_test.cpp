#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/core/sh2.h"
#include "runtime/online/modem.h"
#include "runtime/online/tcp_line.h"
#include "tests/support/wait.h"

namespace {

constexpr u64 kMs = 1000000;

// One copy's modem as its game drives it, on a machine clock that moves 1 ms a
// step while the host sleeps about as long, so the far side's bytes can arrive.
struct Side {
    Modem modem;
    u64 now = 1000000000000ull;
    std::string heard;

    explicit Side(std::unique_ptr<ModemLine> line) : modem(std::move(line)) { g_cpu = &g_master; }
    void type(const std::string& text) {
        for (char c : text)
            modem.write(0, u8(c), now);
    }
    void step() {
        now += kMs;
        while (modem.read(5, now) & 0x01)
            heard += char(modem.read(0, now));
        usleep(1000);
    }
    // Steps until the host has heard text, and consumes what came up to it; false after the bound.
    bool wait_for(const std::string& text, int steps = 5000) {
        for (int i = 0; i <= steps; i++) {
            size_t at = heard.find(text);
            if (at != std::string::npos) {
                heard.erase(0, at + text.size());
                return true;
            }
            if (i < steps) step();
        }
        return false;
    }
    // "+++" with its guard times, which need no host time: the clock jumps.
    void escape() {
        now += 1100 * kMs;
        type("+++");
        now += 1100 * kMs;
    }
};

std::unique_ptr<ModemLine> line(const std::string& setting) {
    std::string error;
    auto made = modem_tcp_line(setting, error);
    EXPECT_TRUE(made) << setting << ": " << error;
    return made;
}

int port_of(ModemLine& listening) {
    return static_cast<TcpLine&>(listening).listening_port();
}

std::string dial_setting(int port, const char* more = "") {
    return "dial=127.0.0.1:" + std::to_string(port) + more;
}

// A plain TCP client of the listening port.
int raw_connect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(u16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits for a child this test started (a copy of the test, which starts
// nothing); kills it by its id if it hangs.
int wait_child(pid_t child) {
    int status = 0;
    if (wait_until([&] { return waitpid(child, &status, WNOHANG) == child; })) return status;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
}

TEST(TcpLine, two_copies_connect_exchange_bytes_and_the_far_side_hears_the_hang_up) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    int port = port_of(*listening);
    ASSERT_GT(port, 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The answering copy. Exit codes tell the parent where it stopped.
        Side answering(std::move(listening));
        answering.type("ATS0=1\r");
        if (!answering.wait_for("OK")) _exit(10);
        if (!answering.wait_for("RING")) _exit(11);
        if (!answering.wait_for("CONNECT 28800")) _exit(12);
        if (!answering.wait_for("ping")) _exit(13);
        answering.type("pong");
        if (!answering.wait_for("bye")) _exit(14);
        answering.escape();
        if (!answering.wait_for("OK")) _exit(15);
        answering.type("ATH\r");
        if (!answering.wait_for("OK")) _exit(16);
        _exit(0);
    }
    listening.reset(); // the child's copy of the socket stays open

    Side dialling(line(dial_setting(port)));
    dialling.type("ATDT1\r");
    EXPECT_TRUE(dialling.wait_for("CONNECT 28800"));
    dialling.type("ping");
    EXPECT_TRUE(dialling.wait_for("pong"));
    dialling.type("bye");
    EXPECT_TRUE(dialling.wait_for("\r\nNO CARRIER\r\n"));
    EXPECT_FALSE(dialling.modem.carrier());
    int status = wait_child(child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TcpLine, the_dialler_connects_only_after_the_answer_byte_and_gives_up_after_s7) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    TcpLine& listener = static_cast<TcpLine&>(*listening);
    Side dialling(line(dial_setting(listener.listening_port())));
    dialling.type("ATS7=1\rATD\r");
    ASSERT_TRUE(dialling.wait_for("ATD\r"));
    wait_until([&] { return listener.ringing(); });
    ASSERT_TRUE(listener.ringing());
    for (int i = 0; i < 20; i++)
        dialling.step();
    EXPECT_FALSE(dialling.modem.carrier()); // connected, but nobody picked up
    EXPECT_TRUE(dialling.wait_for("\r\nNO CARRIER\r\n", 1100));
    // The dialler closed its side: the listener's pending call is gone at its next answer.
    ASSERT_TRUE(listener.answer());
    EXPECT_TRUE(wait_until([&] { return !listener.connected(); }));
}

TEST(TcpLine, a_caller_that_gave_up_still_rings_and_answering_it_drops_at_once) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    int caller = raw_connect(port_of(*listening));
    ASSERT_GE(caller, 0);
    close(caller);
    Side answering(std::move(listening));
    ASSERT_TRUE(answering.wait_for("RING"));
    answering.type("ATA\r");
    EXPECT_TRUE(answering.wait_for("CONNECT 28800"));
    EXPECT_TRUE(answering.wait_for("\r\nNO CARRIER\r\n"));
}

TEST(TcpLine, a_second_caller_is_not_taken_during_a_call_and_rings_after_it) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    TcpLine& listener = static_cast<TcpLine&>(*listening);
    int port = listener.listening_port();
    int first = raw_connect(port);
    wait_until([&] { return listener.ringing(); });
    ASSERT_TRUE(listener.answer());
    int second = raw_connect(port); // completes in the backlog
    ASSERT_GE(second, 0);
    usleep(20000);
    EXPECT_FALSE(listener.ringing());
    EXPECT_TRUE(listener.connected());
    listener.hang_up();
    EXPECT_TRUE(wait_until([&] { return listener.ringing(); }));
    u8 byte = 0;
    EXPECT_EQ(recv(first, &byte, 1, 0), 1);
    EXPECT_EQ(byte, kPickedUp);
    close(first);
    close(second);
}

TEST(TcpLine, the_far_side_closing_during_a_call_gives_no_carrier) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    int caller = raw_connect(port_of(*listening));
    Side answering(std::move(listening));
    answering.type("ATS0=1\r");
    ASSERT_TRUE(answering.wait_for("CONNECT 28800"));
    u8 bytes[2] = {'h', 'i'};
    ASSERT_EQ(send(caller, bytes, 2, 0), 2);
    close(caller);
    // Data sent before the close still reaches the game.
    EXPECT_TRUE(answering.wait_for("hi\r\nNO CARRIER\r\n")) << answering.heard;
    EXPECT_FALSE(answering.modem.carrier());
}

TEST(TcpLine, a_refused_dial_ends_in_no_carrier_before_s7) {
    // A port bound but not listening refuses connections, and stays ours for the test.
    int bound = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(bind(bound, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(bound, reinterpret_cast<sockaddr*>(&a), &length), 0);
    Side dialling(line(dial_setting(ntohs(a.sin_port))));
    dialling.type("ATD\r");
    EXPECT_TRUE(dialling.wait_for("\r\nNO CARRIER\r\n", 2000)); // 2 s of machine time; S7 is 50
    close(bound);
}

TEST(TcpLine, leased_lines_come_up_by_themselves_both_ways) {
    std::unique_ptr<ModemLine> listening = line("listen=0,up");
    int port = port_of(*listening);
    Side answering(std::move(listening));
    Side dialling(line(dial_setting(port, ",up")));
    for (int i = 0; i < 3000 && !(answering.modem.carrier() && dialling.modem.carrier()); i++) {
        answering.step();
        dialling.step();
    }
    EXPECT_TRUE(answering.modem.carrier());
    EXPECT_TRUE(dialling.modem.carrier());
    // The incoming call may ring before the next bring-up takes it; no CONNECT either way.
    EXPECT_EQ(answering.heard.find("CONNECT"), std::string::npos) << answering.heard;
    EXPECT_EQ(dialling.heard, "");
    dialling.type("x");
    EXPECT_TRUE(answering.wait_for("x"));
}

TEST(TcpLine, a_send_after_the_peer_closed_leaves_the_process_running) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        std::string error;
        auto listening = modem_tcp_line("listen=0", error);
        if (!listening) _exit(10);
        TcpLine& listener = static_cast<TcpLine&>(*listening);
        int caller = raw_connect(listener.listening_port());
        wait_until([&] { return listener.ringing(); });
        if (!listener.answer()) _exit(11);
        close(caller);
        // The first sends may still be taken; the later ones meet the reset.
        for (int i = 0; i < 200; i++) {
            listener.send('x');
            usleep(500);
        }
        _exit(listener.connected() ? 12 : 0);
    }
    int status = wait_child(child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TcpLine, every_socket_is_close_on_exec) {
    std::unique_ptr<ModemLine> listening = line("listen=0");
    TcpLine& listener = static_cast<TcpLine&>(*listening);
    auto dialler = line(dial_setting(listener.listening_port()));
    ASSERT_TRUE(dialler->dial(""));
    wait_until([&] { return listener.ringing(); });
    ASSERT_TRUE(listener.answer());
    int sockets = 0;
    DIR* dir = opendir("/proc/self/fd");
    ASSERT_TRUE(dir);
    while (dirent* e = readdir(dir)) {
        int fd = std::atoi(e->d_name);
        char target[256] = {};
        std::string link = std::string("/proc/self/fd/") + e->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) <= 0) continue;
        if (std::string(target).rfind("socket:", 0) != 0) continue;
        sockets++;
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    closedir(dir);
    EXPECT_GE(sockets, 3);
}

} // namespace

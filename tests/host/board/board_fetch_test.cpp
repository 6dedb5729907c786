// The board's curl transfer, against a fake curl that records its arguments
// and against a real HTTPS server on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL3/SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/host/board.h"
#include "runtime/tools/service_address.h"
#include "tests/support/default_signals.h"
#include "tests/support/read_file.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls like the frame drawing does until the transfer has been collected.
bool finish(u64 now_ms) {
    return wait_until([&] {
        board_fetch_poll(now_ms);
        return !board_fetch_running();
    });
}

fs::path scratch(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("ostrel-board-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void reset_board() {
    for (auto& row : boards)
        for (auto& b : row)
            b = {};
    board_shown = board_internet = board_chosen = false;
    board_since = 0;
    board_edition = board_ship = 0;
}

// A curl stand-in: writes its arguments one per line to args, waits while the
// file hold exists (and the test that started it lives), then prints the file
// answer and exits with the code in the file code. The board stops curl by its
// id alone, so after the answer the stand-in starts nothing: what follows cat
// is the shell's own, and ends with the shell.
struct FakeCurl : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        reset_board();
        dir = scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        write_file(dir / "curl",
                   "#!/bin/sh\n"
                   "d=\"$(dirname \"$0\")\"\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args\"\n"
                   "while [ -e \"$d/hold\" ] && kill -0 $PPID 2>/dev/null; do sleep 0.01; done\n"
                   "read code < \"$d/code\"\n"
                   // The marker says the whole answer was taken: a reader that stops
                   // early leaves cat failing on the closed pipe.
                   "cat \"$d/answer\" || exit 1\n"
                   ": > \"$d/finished\"\n"
                   "exit \"$code\"\n");
        fs::permissions(dir / "curl", fs::perms::owner_all);
        answer("OQS1\n");
        exit_code(0);
        board_set_curl_program((dir / "curl").string());
        board_set_service_address("https://scores.test");
    }
    void TearDown() override {
        finish(0);
        board_set_curl_program("");
        board_set_service_address("");
        fs::remove_all(dir);
        reset_board();
    }
    void answer(const std::string& text) { write_file(dir / "answer", text); }
    void exit_code(int code) { write_file(dir / "code", std::to_string(code) + "\n"); }
    // One transfer for the record at (edition, ship), collected at now_ms.
    const ostrel_scores::Board& fetch(i32 edition, i32 ship, u64 now_ms) {
        EXPECT_TRUE(board_fetch_start(edition, ship, now_ms));
        EXPECT_TRUE(finish(now_ms));
        return boards[edition][ship];
    }
    std::string args() { return read_file(dir / "args"); }
};

TEST_F(FakeCurl, a_good_answer_fills_the_record_and_curl_gets_the_safe_arguments) {
    answer("OQS2\n1234567\t0\t1\tACE\n99\t2\t4\tB-2\n");
    const ostrel_scores::Board& b = fetch(1, 3, 1000);
    ASSERT_EQ(b.rows.size(), 2u);
    EXPECT_EQ(b.rows[0].score, "1,234,567");
    EXPECT_EQ(b.rows[1].pilot, "B-2");
    EXPECT_TRUE(b.loaded);
    EXPECT_FALSE(b.failed);
    EXPECT_EQ(b.next_fetch_ms, 1000u + 60000u);
    EXPECT_EQ(args(), "--disable\n--silent\n--fail\n--proto\n=https\n--connect-timeout\n3\n--max-time\n6\n"
                      "--max-filesize\n2048\n--url\nhttps://scores.test/api/"
                      "leaderboard?format=2&edition=saturn&ship=dado\n");
}

// The frame drawing polls every field, so a poll must come back while curl is
// still working; the stand-in holds its answer until the test lets it go.
TEST_F(FakeCurl, polling_comes_back_while_curl_is_still_running) {
    write_file(dir / "hold", "");
    answer("OQS1\n8\t0\t1\tLATE\n");
    ASSERT_TRUE(board_fetch_start(0, 0, 0));
    // Until the stand-in has written its arguments it has surely not answered.
    while (!fs::exists(dir / "args")) {
        board_fetch_poll(0);
        EXPECT_TRUE(board_fetch_running());
        std::this_thread::yield();
    }
    for (int i = 0; i < 20; ++i) {
        board_fetch_poll(0);
        EXPECT_TRUE(board_fetch_running());
    }
    EXPECT_FALSE(boards[0][0].loaded);
    fs::remove(dir / "hold");
    ASSERT_TRUE(finish(0));
    ASSERT_EQ(boards[0][0].rows.size(), 1u);
    EXPECT_EQ(boards[0][0].rows[0].pilot, "LATE");
}

TEST_F(FakeCurl, failures_keep_the_old_rows_and_retry_after_fifteen_seconds) {
    answer("OQS1\n5\t0\t1\tKEEP\n");
    fetch(0, 0, 0);
    ASSERT_EQ(boards[0][0].rows.size(), 1u);

    struct Case {
        const char* what;
        std::string answer;
        int code;
    };
    const Case cases[] = {
        {"curl failed", "OQS1\n6\t0\t1\tNEW\n", 22},
        {"killed by a signal", "OQS1\n6\t0\t1\tNEW\n", 137},
        {"nothing read", "", 0},
        {"a bad line", "OQS1\n6\t0\t1\tNEW!\n", 0},
        {"one byte too many", "OQS1\n" + std::string(2044, '\n'), 0},
        // Far more than the pipe holds: curl must be stopped, not waited on.
        {"a megabyte", std::string(1 << 20, 'x'), 0},
    };
    u64 now = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "finished");
        answer(c.answer);
        exit_code(c.code);
        const ostrel_scores::Board& b = fetch(0, 0, now);
        EXPECT_TRUE(b.failed);
        EXPECT_TRUE(b.loaded);
        ASSERT_EQ(b.rows.size(), 1u);
        EXPECT_EQ(b.rows[0].pilot, "KEEP");
        EXPECT_EQ(b.next_fetch_ms, now + 15000);
        now += 100;
    }
    // curl was stopped once the answer was too long, not left to finish.
    EXPECT_FALSE(fs::exists(dir / "finished"));
    exit_code(0);
    answer("OQS1\n7\t0\t1\tNEW\n");
    const ostrel_scores::Board& b = fetch(0, 0, now);
    EXPECT_FALSE(b.failed);
    EXPECT_EQ(b.rows[0].pilot, "NEW");
}

TEST_F(FakeCurl, a_transfer_that_cannot_start_marks_the_record_failed) {
    board_set_service_address("http://scores.test");
    EXPECT_FALSE(board_fetch_start(2, 1, 300));
    EXPECT_FALSE(board_fetch_running());
    EXPECT_TRUE(boards[2][1].failed);
    EXPECT_EQ(boards[2][1].next_fetch_ms, 300u + 15000u);
    EXPECT_FALSE(fs::exists(dir / "args"));

    board_set_service_address("https://scores.test");
    board_set_curl_program((dir / "no-such-curl").string());
    if (board_fetch_start(3, 2, 400)) {
        ASSERT_TRUE(finish(400));
    }
    EXPECT_TRUE(boards[3][2].failed);
    EXPECT_EQ(boards[3][2].next_fetch_ms, 400u + 15000u);
}

TEST_F(FakeCurl, only_one_transfer_runs_and_its_answer_lands_in_the_record_asked_for) {
    write_file(dir / "hold", "");
    answer("OQS1\n1\t0\t1\tSLOW\n");
    board_step(0, 0);
    EXPECT_TRUE(board_fetch_running());
    board_toggle_view();
    EXPECT_FALSE(board_fetch_start(1, 0, 0));
    board_next_edition(); // the filter changes while the transfer runs
    board_step(1, 0);
    fs::remove(dir / "hold");
    ASSERT_TRUE(finish(50));
    EXPECT_EQ(boards[0][0].rows.size(), 1u);
    EXPECT_TRUE(boards[1][0].rows.empty());
    EXPECT_FALSE(boards[1][0].failed);
    board_step(2, 50); // the next frame fetches the new pair
    EXPECT_TRUE(board_fetch_running());
    ASSERT_TRUE(finish(60));
    EXPECT_EQ(boards[1][0].rows.size(), 1u);
    // Not again before the record's next fetch time.
    board_step(3, 60 + 59999);
    EXPECT_FALSE(board_fetch_running());
}

TEST_F(FakeCurl, the_views_alternate_every_300_vblanks_until_the_player_chooses) {
    const u64 never = ~u64(0);
    for (auto& row : boards)
        for (auto& b : row)
            b.next_fetch_ms = never;
    struct Step {
        u64 vblank;
        bool internet;
    };
    const Step steps[] = {{1000, false}, {1299, false}, {1300, true},
                          {1599, true},  {1600, false}, {1900, true}};
    for (const Step& s : steps) {
        board_step(s.vblank, 0);
        EXPECT_EQ(board_internet, s.internet) << s.vblank;
    }
    board_next_ship();
    EXPECT_EQ(board_ship, 1);
    board_toggle_view();
    board_step(2200, 0);
    EXPECT_FALSE(board_internet);
    board_next_ship(); // the filters step only in the Internet view
    EXPECT_EQ(board_ship, 1);
    // Leaving the ranking screen and coming back starts local again.
    board_shown = false;
    board_step(5000, 0);
    EXPECT_FALSE(board_internet);
    EXPECT_FALSE(board_chosen);
    board_step(5300, 0);
    EXPECT_TRUE(board_internet);
    EXPECT_FALSE(board_fetch_running());
}

// The shipped address names no server: a real curl fails quickly and the
// board shows its failure state.
TEST(BoardDefaultAddress, fails_cleanly) {
    if (access("/usr/bin/curl", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/curl";
    reset_board();
    EXPECT_EQ(std::string(ostrel_service::kBaseAddress).rfind("https://", 0), 0u);
    ASSERT_TRUE(board_fetch_start(0, 0, 0));
    ASSERT_TRUE(finish(0));
    EXPECT_TRUE(boards[0][0].failed);
    EXPECT_FALSE(boards[0][0].loaded);
    EXPECT_STREQ(ostrel_scores::status_text(boards[0][0]), "Internet scores unavailable.");
    reset_board();
}

// A real transfer: python3's HTTP server behind TLS on 127.0.0.1, with a
// certificate made now and trusted through curl's CA bundle variable. The
// server sends no length, as a plain HTTP/1.0 handler does, so curl's own
// size limit cannot apply and the board's cap must.
struct HttpsServer : ::testing::Test {
    fs::path dir;
    pid_t server = -1;
    std::string old_bundle;
    bool had_bundle = false;

    void SetUp() override {
        if (!have("python3") || !have("openssl")) GTEST_SKIP() << "python3 or openssl missing";
        if (access("/usr/bin/curl", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/curl";
        reset_board();
        dir = scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::string make_cert = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() +
                                "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(make_cert.c_str()), 0);
        write_file(dir / "server.py", R"(import http.server, os, ssl, sys
d = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(os.path.join(d, 'requests'), 'a') as f:
            f.write(self.path + '\n')
        with open(os.path.join(d, 'answer'), 'rb') as f:
            body = f.read()
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain')
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(d, 'cert.pem'), os.path.join(d, 'key.pem'))
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(d, 'port.tmp'), 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(d, 'port.tmp'), os.path.join(d, 'port'))
server.serve_forever()
)");
        server = fork();
        if (server == 0) {
            default_stop_signals(); // it is ended by SIGTERM
            execlp("python3", "python3", (dir / "server.py").c_str(), dir.c_str(), (char*)nullptr);
            _exit(127);
        }
        ASSERT_GT(server, 0);
        wait_until([&] {
            if (waitpid(server, nullptr, WNOHANG) == server) server = -1; // it ended without a port
            return server < 0 || fs::exists(dir / "port");
        });
        ASSERT_TRUE(fs::exists(dir / "port")) << "the test server did not start";
        board_set_service_address("https://127.0.0.1:" + read_file(dir / "port"));
        if (const char* b = std::getenv("CURL_CA_BUNDLE")) {
            had_bundle = true;
            old_bundle = b;
        }
        set_bundle((dir / "cert.pem").c_str());
    }
    // SDL starts child processes with its own copy of the environment, taken
    // when it is first used, so both copies are set.
    static void set_bundle(const char* path) {
        if (path) {
            setenv("CURL_CA_BUNDLE", path, 1);
            SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "CURL_CA_BUNDLE", path, true);
        } else {
            unsetenv("CURL_CA_BUNDLE");
            SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "CURL_CA_BUNDLE");
        }
    }
    void TearDown() override {
        finish(0);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        set_bundle(had_bundle ? old_bundle.c_str() : nullptr);
        board_set_service_address("");
        if (!dir.empty()) fs::remove_all(dir);
        reset_board();
    }
};

TEST_F(HttpsServer, an_answer_arrives_and_an_unannounced_oversized_one_is_refused) {
    write_file(dir / "answer", "OQS1\n1234567\t0\t1\tACE\n");
    ASSERT_TRUE(board_fetch_start(2, 4, 100));
    ASSERT_TRUE(finish(100));
    const ostrel_scores::Board& b = boards[2][4];
    EXPECT_FALSE(b.failed);
    ASSERT_EQ(b.rows.size(), 1u);
    EXPECT_EQ(b.rows[0].score, "1,234,567");
    EXPECT_EQ(read_file(dir / "requests"), "/api/leaderboard?format=2&edition=stv&ship=ilvo\n");

    write_file(dir / "answer", "OQS1\n" + std::string(100000, '\n'));
    ASSERT_TRUE(board_fetch_start(2, 4, 200));
    ASSERT_TRUE(finish(200));
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(b.rows.size(), 1u);
    EXPECT_EQ(b.next_fetch_ms, 200u + 15000u);
    EXPECT_STREQ(ostrel_scores::footer_text(b), "Offline - last verified scores");
}

} // namespace

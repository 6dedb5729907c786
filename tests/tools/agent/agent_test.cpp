// The agent channel over a socketpair, on a small machine whose program only
// counts frames: the prompts, every command's replies and effects, and the
// ways a run ends through the channel.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/agent.h"
#include "runtime/video/video.h"
#include "tests/support/default_signals.h"
#include "tests/support/wait.h"

namespace {
// Drives the agent's command channel from the far end of a socketpair while a tiny program runs on
// the emulated machine. Most tests hand a script of lines to converse(), which runs machine_loop
// on the test's thread and collects the replies in said. Player-state and practise commands leave
// through g_agent_links and end in g_recorded. The machine, the configuration and the stop reason
// are globals that SetUp rebuilds, so a test that makes several runs calls SetUp again before
// each. Two tests work without converse(): one polls the channel by hand, the other raises stop
// signals.
constexpr u32 kEntry = 0x06004000;
constexpr u32 kCounter = 0x06070000; // frames the program has run
} // namespace

namespace p_tagent {
// The start address here has to agree with kEntry, where machine_loop begins.
SH2Module module{"TAGENT", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 602, ModuleFamily::Test};
// Declared ahead because the Routine below takes its address, while its body refers back to that
// Routine.
void f_06004000(SH2Context& ctx);
Routine r_06004000{module, kEntry, f_06004000, 2};
// Counts once, then spins until the VBlank number changes. The tick in the inner loop is what
// moves machine time on; without it the number would stand still. The routine never returns, so a
// run has to be ended from outside, by the channel or a signal.
void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    for (;;) {
        st32(kCounter, ld32(kCounter) + 1);
        u64 start = sat_vblanks();
        while (sat_vblanks() == start)
            tick(ctx);
    }
}
} // namespace p_tagent

namespace {

struct Recorded {
    std::vector<std::pair<int, int>> requests;  // action, slot
    // Counts both kinds of request, so 0 shows that a command was turned down before it reached
    // either link.
    int calls = 0;
    practise::Options options;
    // What both recorders return. False stands for a game that refuses the request.
    bool answer = true;
};
Recorded g_recorded;
bool record_request(int action, int slot) {
    g_recorded.requests.push_back({action, slot});
    g_recorded.calls++;
    return g_recorded.answer;
}
bool record_practise(const practise::Options& o) {
    g_recorded.options = o;
    g_recorded.calls++;
    return g_recorded.answer;
}

struct Agent : ::testing::Test {
    std::string said; // everything the channel sent

    // Tests with several runs call this again by hand, so it has to work from whatever state the
    // last run left, not just from a fresh process. It does not clear said.
    void SetUp() override {
        g_cfg = SaturnConfig{};
        g_cfg.headless = true;
        g_cfg.settings = "-";
        g_cfg.save = "-";
        sh2_registry_init();
        sh2_deactivate_all();
        tasks_reset();
        // Wipes the whole context, so the poll budget has to be set after it.
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        // Time starts at 0 for each run, which is why the first prompt can be expected to say
        // vblank 1.
        g_now = 0;
        sat_set_poll_options(PollOptions{});
        video_set_options(VideoOptions{});
        video_init();
        sound_init();
        onchip_reset(0);
        sh2_activate(&p_tagent::module);
        agent_reset();
        // Also sets answer back to true, so a test that wants a refusal must say so after SetUp.
        g_recorded = {};
        g_agent_links = AgentLinks{record_request, record_practise};
        // Cleared so that a reason left by an earlier run cannot pass for this one's.
        g_stop_reason = nullptr;
    }
    void TearDown() override {
        g_agent_links = AgentLinks{};
        agent_reset();
        g_cfg = SaturnConfig{};
    }

    // Sends the agent's lines and ends its side (so that the channel sees the
    // end of input after them), runs the machine until the channel stops the
    // run, and returns the stop reason; said gets the channel's output.
    std::string converse(const std::string& lines) {
        // fds[0] is the channel's end and fds[1] the agent's.
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        g_cfg.agent = fds[0];
        // Reads while the machine runs, because a long reply such as a frame could otherwise fill
        // the socket and block the run. This thread alone appends to said until it is joined, so
        // said may be read only after converse returns.
        std::thread reader([&] {
            char buf[65536];
            ssize_t n;
            while ((n = ::read(fds[1], buf, sizeof buf)) > 0)
                said.append(buf, size_t(n));
        });
        // A thread of its own, since a long script may not fit in the socket before the channel
        // starts reading. A send may take only part of the text, hence the loop. MSG_NOSIGNAL
        // turns a channel that has already closed into an error here and not a SIGPIPE that would
        // end the test program.
        std::thread writer([&] {
            for (size_t at = 0; at < lines.size();) {
                ssize_t n = ::send(fds[1], lines.data() + at, lines.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += size_t(n);
            }
            ::shutdown(fds[1], SHUT_WR);
        });
        // Returns when the run is stopped. The shutdown after it gives the reader its end of file
        // and releases a writer that is still blocked, so both joins can finish.
        machine_loop(kEntry, false);
        ::shutdown(fds[0], SHUT_RDWR);
        writer.join();
        reader.join();
        ::close(fds[0]);
        ::close(fds[1]);
        return g_stop_reason ? g_stop_reason : "";
    }
    // Runs the machine without a channel until VBlank n (and the field's end when asked).
    void run_to(u64 n, bool field_end = false) {
        // Without a descriptor no prompt holds the machine, so VBlanks pass freely. The old value
        // is put back for the caller.
        i32 agent = g_cfg.agent;
        g_cfg.agent = -1;
        // With field_end the machine may run on past VBlank n, up to the first reference field end
        // from there.
        while (sat_vblanks() < n || (field_end && !video_at_reference_field_end()))
            tick(g_master);
        g_cfg.agent = agent;
    }
    // Only text closed by a newline counts as a line; an unfinished tail is left out.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
            out.push_back(said.substr(at, end - at));
        return out;
    }
};

TEST_F(Agent, the_first_prompt_is_vblank_1_and_step_moves_the_next_one) {
    // A step counts from the VBlank of the current prompt: 1 + 3 = 4, then 4 + 1 = 5. quit has no
    // reply.
    EXPECT_EQ(converse("step 3\nstep 1\nquit\n"), "the agent ended it");
    EXPECT_EQ(said, "vblank 1\nvblank 4\nvblank 5\n");
}

TEST_F(Agent, end_of_input_stops_the_run) {
    EXPECT_EQ(converse("step 1\n"), "the agent ended it");
    EXPECT_EQ(said, "vblank 1\nvblank 2\n");
}

TEST_F(Agent, malformed_and_unknown_commands_answer_with_their_error_and_keep_the_run_held) {
    struct Case {
        const char* line;
        const char* reply;
    };
    // 1048577 is one byte over 1M, and ABC has an odd number of digits. A length of 0 is allowed
    // and gives empty data. Command names are case-sensitive, and a blank line counts as a command
    // with an empty name.
    const Case cases[] = {
        {"step 0", "error step N, N at least 1"},
        {"step", "error step N, N at least 1"},
        {"step many", "error step N, N at least 1"},
        {"step -1", "error step N, N at least 1"},
        {"read 6000000 1048577", "error read ADDR LEN, LEN up to 1M"},
        {"read 6000000", "error read ADDR LEN, LEN up to 1M"},
        {"read 6000000 x", "error read ADDR LEN, LEN up to 1M"},
        {"read FFFFFFFF 2", "error read ADDR LEN, LEN up to 1M"}, // runs past the address space
        {"read 6000000 0", "data "},
        {"write 6070000 ABC", "error write ADDR HEX"},
        {"write 6070000 zz", "error write ADDR HEX"},
        {"write 6070000", "error write ADDR HEX"},
        {"write FFFFFFFF 0000", "error write ADDR HEX"},
        {"write g 00", "error write ADDR HEX"},
        {"Step 1", "error no command Step"},
        {"", "error no command "},
        {"   ", "error no command "},
        {"sample-phase", "error sample-phase expects field-end, field-end-video or vblank"},
        {"sample-phase field_end", "error sample-phase expects field-end, field-end-video or vblank"},
        {"player-state keep", "error unavailable"},
        {"player-state load x", "error unavailable"},
    };
    // Only one prompt is expected for the whole script: an error neither moves the machine nor
    // repeats the prompt.
    std::string lines, expected = "vblank 1\n";
    for (const Case& c : cases) {
        lines += std::string(c.line) + "\n";
        expected += std::string(c.reply) + "\n";
    }
    EXPECT_EQ(converse(lines + "quit\n"), "the agent ended it");
    EXPECT_EQ(said, expected);
    // The recorders would have accepted, so the two "unavailable" replies came from the channel's
    // own check of the words.
    EXPECT_EQ(g_recorded.calls, 0);
}

TEST_F(Agent, read_and_write_reach_both_work_rams_and_leave_memory_alone_on_a_bad_write) {
    st32(0x06060000, 0x12AB34CD);
    st8(0x00200010, 0x5A);
    // Three bytes over 12AB34CD leave the last one, giving 0102FFCD. In 01x2 the first pair is
    // valid, but the whole text is checked before anything is stored, so the final read shows the
    // same bytes.
    std::string lines = "read 6060000 4\n"
                        "read 200010 1\n"
                        "write 26060000 0102ff\n" // the cache-through address of the same memory
                        "read 6060000 4\n"
                        "write 6060000 01x2\n"
                        "read 6060000 4\n"
                        "quit\n";
    converse(lines);
    EXPECT_EQ(said,
              "vblank 1\ndata 12AB34CD\ndata 5A\nok\ndata 0102FFCD\nerror write ADDR HEX\ndata 0102FFCD\n");
}

TEST_F(Agent, lines_in_one_read_are_served_in_order_and_crlf_counts_as_lf) {
    EXPECT_EQ(converse("write 6070100 aa\r\nread 6070100 1\r\nstep 1\r\nquit\r\n"), "the agent ended it");
    EXPECT_EQ(said, "vblank 1\nok\ndata AA\nvblank 2\n");
}

TEST_F(Agent, an_overlong_line_gets_one_error_and_the_next_line_is_served) {
    // Well past the limit, so more of the line keeps arriving after the error is due. That rest
    // must be dropped up to its newline and not be taken for further commands.
    std::string huge(kAgentLineLimit + 10000, 'a');
    EXPECT_EQ(converse(huge + "\nread 6070000 0\nquit\n"), "the agent ended it");
    EXPECT_EQ(said, "vblank 1\nerror line too long\ndata \n");
}

TEST_F(Agent, frame_sends_the_composed_picture_as_rgb_bytes) {
    converse("frame\nquit\n");
    ASSERT_EQ(said.rfind("vblank 1\nframe ", 0), 0u);
    // The first 9 characters are "vblank 1" and its newline, so the search finds the end of the
    // frame header.
    size_t eol = said.find('\n', 9);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(said.c_str() + 9, "frame %d %d", &w, &h), 2);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // Three bytes for each pixel and nothing after them: a client has to count bytes, as no
    // newline closes the picture.
    EXPECT_EQ(said.size() - eol - 1, size_t(w) * size_t(h) * 3);
}

// The channel is polled directly here, between fields, with a latched picture
// the video clock could not have made, so that its source shows.
TEST_F(Agent, field_end_video_frames_send_the_latched_field_and_the_others_compose_now) {
    for (const char* phase : {"field-end-video", "vblank", "field-end"}) {
        SCOPED_TRACE(phase);
        SetUp();
        // Each phase is polled at this same point, so only the sample-phase command can make the
        // replies differ.
        run_to(1, true);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        g_cfg.agent = fds[0];
        Frame& latched = *video_latched_frame();
        latched.width = 2;
        latched.height = 1;
        latched.pixels = {0x00112233, 0x00445566};
        // The step at the end makes agent_poll return. This thread is the agent too, so a poll
        // left waiting for another command would never get one.
        std::string commands = std::string("sample-phase ") + phase + "\nframe\nstep 1\n";
        // Sent before the poll for the same reason: the commands have to be waiting in the socket
        // already.
        ASSERT_EQ(::send(fds[1], commands.data(), commands.size(), 0), ssize_t(commands.size()));
        agent_poll();
        ::shutdown(fds[0], SHUT_WR);
        said.clear();
        char buf[65536];
        for (ssize_t n; (n = ::read(fds[1], buf, sizeof buf)) > 0;)
            said.append(buf, size_t(n));
        ::close(fds[0]);
        ::close(fds[1]);
        if (std::string(phase) == "field-end-video") {
            // The text is 22 bytes and the two pixels 6 more. Each pixel goes out as red, green,
            // blue, so 0x00112233 becomes 11 22 33 and its top byte is dropped.
            EXPECT_EQ(said, std::string("vblank 1\nok\nframe 2 1\n\x11\x22\x33\x44\x55\x66", 28));
        } else {
            ASSERT_EQ(said.rfind("vblank 1\nok\nframe ", 0), 0u);
            // A picture composed now has the screen's own size, so the 2 by 1 header would mean
            // that the latched one was sent.
            EXPECT_EQ(said.find("frame 2 1\n"), std::string::npos);
        }
    }
}

TEST_F(Agent, pad_schedules_a_press_or_reports_the_parsers_message) {
    converse("pad 2.A+START\npad 13.A\npad 1.NOPE\nquit\n");
    const std::vector<std::string> lines = this->lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "ok");
    // Only the start is compared; the rest of the message is the pad parser's own wording.
    EXPECT_EQ(lines[2].rfind("error no pad ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("error no button ", 0), 0u) << lines[3];
}

TEST_F(Agent, player_state_words_name_their_action_and_the_slot_defaults_to_1) {
    converse("player-state load\nplayer-state save 7\nquit\n");
    EXPECT_EQ(said, "vblank 1\nok\nok\n");
    // load is action 2 and save is action 1. The first request names no slot and gets 1.
    const std::vector<std::pair<int, int>> expected = {{2, 1}, {1, 7}};
    EXPECT_EQ(g_recorded.requests, expected);
}

TEST_F(Agent, a_refused_player_state_request_is_unavailable) {
    g_recorded.answer = false;
    converse("player-state finish\nquit\n");
    EXPECT_EQ(said, "vblank 1\nerror unavailable\n");
}

TEST_F(Agent, practise_stage_reads_its_options_and_the_section_rule) {
    struct Case {
        const char* line;
        bool accepted;
        bool repeat;
        practise::Options o;
    };
    // Five numbers come first, then optionally stage or boss, then repeat or continue, the latter
    // with a number. The refused lines have repeat without stage or boss before it, a number too
    // high after continue, a word too many and a number too few.
    const Case cases[] = {
        {"practise-stage 2 0 5 3 3 boss continue 1", true, false, {2, 1, 0, 5, 3, 3, 1}},
        {"practise-stage 4 10 2 1 2", true, true, {4, 0, 10, 2, 1, 2, 0}},
        {"practise-stage 3 0 0 3 3 stage repeat", true, true, {3, 0, 0, 0, 3, 3, 0}},
        {"practise-stage 2 0 5 3 3 repeat", false, true, {}},
        {"practise-stage 2 0 5 3 3 boss continue 5", false, true, {}},
        {"practise-stage 2 0 5 3 3 boss continue 1 more", false, true, {}},
        {"practise-stage 2 0 5 3", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts as true so that a change shows: only the accepted "continue" line may turn it
        // off, and the refused ones with continue must leave it alone.
        practise::repeat_section = true;
        g_recorded.calls = 0;
        said.clear();
        SetUp();
        converse(std::string(c.line) + "\nquit\n");
        EXPECT_EQ(said, std::string("vblank 1\n") + (c.accepted ? "ok\n" : "error unavailable\n"));
        EXPECT_EQ(practise::repeat_section, c.repeat);
        if (c.accepted) {
            EXPECT_EQ(g_recorded.options.stage, c.o.stage);
            EXPECT_EQ(g_recorded.options.ship, c.o.ship);
            EXPECT_EQ(g_recorded.options.rank, c.o.rank);
            EXPECT_EQ(g_recorded.options.shot_power, c.o.shot_power);
            EXPECT_EQ(g_recorded.options.bombs, c.o.bombs);
            EXPECT_EQ(g_recorded.options.lives, c.o.lives);
            EXPECT_EQ(g_recorded.options.boss, c.o.boss);
        } else {
            EXPECT_EQ(g_recorded.calls, 0);
        }
    }
}

// A stop signal while the run waits on the agent ends the wait at once with
// the signal's own reason, though the agent keeps its socket open and says
// nothing more.
TEST_F(Agent, a_stop_signal_ends_the_wait_for_a_silent_agent) {
    DefaultStopSignals defaults;
    // Has to come before any signal is raised, as the default action of all three would end the
    // test program.
    stop_signals_catch();
    struct Case {
        int number;
        const char* reason;
    };
    for (const Case& c : {Case{SIGINT, "interrupted (SIGINT)"}, Case{SIGTERM, "terminated (SIGTERM)"},
                          Case{SIGHUP, "hung up (SIGHUP)"}}) {
        SCOPED_TRACE(c.reason);
        SetUp();
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        g_cfg.agent = fds[0];
        std::atomic<bool> ended{false};
        // Reads up to the first newline, which ends the prompt, and raises the signal only then.
        // raise() delivers to the calling thread, so the run must notice a signal that was not
        // handled on its own thread.
        std::thread agent([&] {
            std::string heard;
            char ch;
            while (heard.find('\n') == std::string::npos && ::read(fds[1], &ch, 1) == 1)
                heard += ch;
            // The run has said its first prompt and waits for an answer.
            std::raise(c.number);
            // The socket stays open until the run has ended; otherwise end of input could stop it
            // and hide whether the signal did.
            wait_until([&] { return ended.load(); });
            ::shutdown(fds[1], SHUT_RDWR); // lets a run that still waits go
        });
        machine_loop(kEntry, false);
        ended = true;
        agent.join();
        ::close(fds[0]);
        ::close(fds[1]);
        // Reset by hand because SetUp leaves it alone, and the next case's run would find the old
        // signal still pending.
        g_stop_signal = 0;
        EXPECT_STREQ(g_stop_reason, c.reason);
    }
}

TEST(AgentDescriptor, only_a_connected_stream_socket_will_do) {
    std::string why;
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    EXPECT_TRUE(agent_descriptor_usable(fds[0], why)) << why;
    ::close(fds[0]);
    ::close(fds[1]);
    // The two ends of this pair are connected, so the type of the socket is the only ground for
    // refusal.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM, 0, fds), 0);
    EXPECT_FALSE(agent_descriptor_usable(fds[0], why));
    EXPECT_EQ(why, "it is not a stream socket");
    ::close(fds[0]);
    ::close(fds[1]);
    // The right type this time, but without a peer.
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_FALSE(agent_descriptor_usable(s, why));
    EXPECT_EQ(why, "it is not connected");
    ::close(s);
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_FALSE(agent_descriptor_usable(fds[0], why));
    EXPECT_EQ(why, "it is not a socket");
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

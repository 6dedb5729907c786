/*
 * Checks SessionLine, which carries a modem call as messages whose first byte is the kind: R
 * rings, A answers, D brings data and H hangs up. What the far side says goes in through heard and
 * reachable, and what the line says comes out through the callback given to its constructor. The
 * first tests drive one line and read its messages; the last ones put two lines under modems and
 * pass the messages between them. Bytes sent by the modem gather in a batch until a flush, a full
 * batch or a hang-up sends them, so a driver has to call flush regularly.
 */
#include <gtest/gtest.h>

#include <deque>

#include "runtime/core/sh2.h"
#include "runtime/online/modem.h"
#include "runtime/online/session_line.h"

namespace {

using Bytes = std::vector<u8>;
constexpr u64 kMs = 1000000;

Bytes msg(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A session line whose sent messages the test reads.
struct Recorded {
    std::vector<Bytes> sent;
    // The callback holds this, so a Recorded must stay where it was made; a copy or move would
    // still write to the old one.
    SessionLine line{[this](Bytes m) { sent.push_back(std::move(m)); }};
};

TEST(SessionLine, a_dial_rings_the_far_side_once_it_is_reachable) {
    Recorded r;
    EXPECT_TRUE(r.line.dial("123"));
    EXPECT_TRUE(r.sent.empty());
    EXPECT_FALSE(r.line.dial("123")); // already calling
    r.line.reachable(true);
    // Saying reachable again must not ring again: one R is sent for the whole dial.
    r.line.reachable(true);
    EXPECT_EQ(r.sent, std::vector<Bytes>{msg("R")});
    // connected is already true while the call waits for its answer; answered is what tells the
    // two apart.
    EXPECT_TRUE(r.line.connected());
    EXPECT_FALSE(r.line.answered());
    r.line.heard(msg("A"));
    EXPECT_TRUE(r.line.answered());

    Recorded reachable;
    reachable.line.reachable(true);
    reachable.line.dial("");
    EXPECT_EQ(reachable.sent, std::vector<Bytes>{msg("R")});
}

TEST(SessionLine, messages_from_the_far_side_act_only_in_their_state) {
    struct Case {
        const char* name;
        std::vector<std::string> heard;
        bool ringing, in_call, calling;
        size_t incoming;
    };
    // Every row starts from an idle line. Kinds are matched by case, so "r" is unknown, and data
    // is kept only once a call has been answered.
    const Case cases[] = {
        {"ring", {"R"}, true, false, false, 0},
        {"data before the call is dropped", {"R", "Dxy"}, true, false, false, 0},
        {"an answer without our dial", {"A"}, false, false, false, 0},
        {"hang-up ends the ringing", {"R", "H"}, false, false, false, 0},
        {"unknown kinds and empty messages", {"", "Z", "r"}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Recorded r;
        for (const std::string& m : c.heard)
            r.line.heard(msg(m));
        EXPECT_EQ(r.line.ringing(), c.ringing) << c.name;
        EXPECT_EQ(r.line.in_call(), c.in_call) << c.name;
        EXPECT_EQ(r.line.calling(), c.calling) << c.name;
        u8 b;
        size_t n = 0;
        while (r.line.receive(b))
            n++;
        EXPECT_EQ(n, c.incoming) << c.name;
    }
}

TEST(SessionLine, modem_bytes_go_out_at_the_flush_as_one_data_message) {
    Recorded r;
    r.line.send('x'); // not in a call: dropped
    r.line.heard(msg("R"));
    ASSERT_TRUE(r.line.answer());
    r.line.send('a');
    r.line.send('b');
    // Both bytes are still in the batch; nothing but the answer has gone out.
    EXPECT_EQ(r.sent, std::vector<Bytes>{msg("A")});
    r.line.flush();
    r.line.flush();
    EXPECT_EQ(r.sent, (std::vector<Bytes>{msg("A"), msg("Dab")}));
    r.line.send('c');
    r.line.hang_up(); // the pending data first, then the hang-up
    EXPECT_EQ(r.sent, (std::vector<Bytes>{msg("A"), msg("Dab"), msg("Dc"), msg("H")}));
    r.line.hang_up(); // idle: says nothing
    EXPECT_EQ(r.sent.size(), 4u);
}

TEST(SessionLine, a_long_batch_goes_out_without_waiting_for_the_flush) {
    Recorded r;
    r.line.heard(msg("R"));
    r.line.answer();
    r.sent.clear();
    // One byte more than a batch holds. The first kBatchLimit bytes leave by themselves behind
    // their D, and the last, whose value is u8(kBatchLimit), stays for the flush.
    for (size_t i = 0; i < SessionLine::kBatchLimit + 1; i++)
        r.line.send(u8(i));
    ASSERT_EQ(r.sent.size(), 1u);
    EXPECT_EQ(r.sent[0].size(), SessionLine::kBatchLimit + 1); // kind + the limit
    r.line.flush();
    EXPECT_EQ(r.sent.back(), (Bytes{'D', u8(SessionLine::kBatchLimit)}));
}

TEST(SessionLine, data_heard_before_the_hang_up_is_still_delivered) {
    Recorded r;
    r.line.heard(msg("R"));
    r.line.answer();
    r.line.heard(msg("Dhi"));
    r.line.heard(msg("H"));
    EXPECT_FALSE(r.line.in_call());
    u8 b;
    // The call is over, but connected stays true until both unread bytes, h and i, are taken. A
    // modem above would otherwise drop the carrier before the game had read them.
    ASSERT_TRUE(r.line.connected());
    ASSERT_TRUE(r.line.receive(b));
    EXPECT_TRUE(r.line.connected());
    ASSERT_TRUE(r.line.receive(b));
    EXPECT_EQ(b, 'i');
    EXPECT_FALSE(r.line.connected());
}

TEST(SessionLine, unreachable_and_ended_end_the_call_and_drop_the_batch) {
    for (bool unreachable : {true, false}) {
        Recorded r;
        r.line.reachable(true);
        r.line.heard(msg("R"));
        r.line.answer();
        r.line.heard(msg("Dz"));
        r.line.send('q');
        if (unreachable)
            r.line.reachable(false);
        else
            r.line.ended();
        // Without this flush the q could still be sitting in the batch; after it, a lone A shows
        // that the q was dropped and that no H was sent either.
        r.line.flush();
        EXPECT_EQ(r.sent, std::vector<Bytes>{msg("A")}) << unreachable;
        EXPECT_FALSE(r.line.in_call());
        u8 b;
        EXPECT_TRUE(r.line.receive(b)); // incoming data stays
    }
}

TEST(SessionLine, more_unread_data_than_the_limit_hangs_up_with_a_note) {
    g_cpu = &g_master;
    Recorded r;
    r.line.heard(msg("R"));
    r.line.answer();
    // One byte for the kind and kIncomingLimit bytes of data.
    Bytes full(SessionLine::kIncomingLimit + 1, 'd');
    full[0] = 'D';
    r.line.heard(full); // exactly the limit
    EXPECT_TRUE(r.line.in_call());
    ::testing::internal::CaptureStderr();
    r.line.heard(msg("Dx")); // one byte too many
    std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("modem: the far side sent more than"), std::string::npos) << notes;
    EXPECT_EQ(r.sent.back(), msg("H"));
    // All that data is still unread, yet the line is down at once, unlike after a hang-up heard
    // from the far side.
    EXPECT_FALSE(r.line.connected());
}

// Two session lines that carry each other's messages, delivered at the poll as
// the online driver would, each under a modem.
struct Call {
    std::deque<std::pair<int, Bytes>> wire;
    // Plain pointers into lines owned by the modems below; they are good for as long as the modems
    // live.
    SessionLine* lines[2] = {};
    std::unique_ptr<Modem> modems[2];
    std::string heard[2];
    u64 now = 1000000000000ull;

    Call() {
        g_cpu = &g_master;
        for (int k = 0; k < 2; k++) {
            auto line = std::make_unique<SessionLine>([this, k](Bytes m) {
                wire.push_back({1 - k, std::move(m)});
            });
            lines[k] = line.get();
            modems[k] = std::make_unique<Modem>(std::move(line));
            lines[k]->reachable(true);
        }
    }
    void type(int k, const std::string& text) {
        for (char c : text)
            modems[k]->write(0, u8(c), now);
    }
    void step() {
        now += kMs;
        while (!wire.empty()) {
            // The message is copied out and popped before it is heard, because hearing it may put
            // a reply on the same queue. Such a reply is delivered in this same step, while data
            // flushed at the end of a step arrives in the next, 1 ms later.
            auto [to, m] = wire.front();
            wire.pop_front();
            lines[to]->heard(m);
        }
        for (int k = 0; k < 2; k++) {
            // Bit 0 of register 5 says that a byte is waiting, and reading register 0 takes it.
            while (modems[k]->read(5, now) & 1)
                heard[k] += char(modems[k]->read(0, now));
            lines[k]->flush();
        }
    }
    void run_ms(u64 ms) {
        for (u64 i = 0; i < ms; i++)
            step();
    }
};

TEST(SessionLine, two_modems_call_talk_and_hang_up_over_messages) {
    Call call;
    call.type(0, "ATD1\r");
    call.run_ms(20);
    EXPECT_NE(call.heard[1].find("RING"), std::string::npos);
    call.type(1, "ATA\r");
    call.run_ms(40);
    EXPECT_NE(call.heard[0].find("CONNECT 28800"), std::string::npos);
    EXPECT_NE(call.heard[1].find("CONNECT 28800"), std::string::npos);
    call.heard[0].clear();
    call.heard[1].clear();
    call.type(0, "ping");
    call.type(1, "pong");
    call.run_ms(20);
    EXPECT_EQ(call.heard[1], "ping");
    EXPECT_EQ(call.heard[0], "pong");
    // The escape counts only with silence around it, so the clock jumps 1.1 s before and after the
    // pluses. Typed without the pauses they would go to the far side as data.
    call.now += 1100 * kMs;
    call.type(1, "+++");
    call.now += 1100 * kMs;
    call.run_ms(20);
    call.type(1, "ATH\r");
    call.run_ms(20);
    EXPECT_NE(call.heard[0].find("\r\nNO CARRIER\r\n"), std::string::npos) << call.heard[0];
    EXPECT_FALSE(call.modems[0]->carrier());
}

TEST(SessionLine, both_sides_dialling_at_once_each_give_up_after_s7) {
    Call call;
    call.type(0, "ATS7=1\rATD\r");
    call.type(1, "ATS7=1\rATD\r");
    // S7=1 allows 1 s for an answer. At 990 ms both still wait, each having ignored the other's R
    // because it was calling itself; 40 ms more takes them past the limit.
    call.run_ms(990);
    EXPECT_TRUE(call.lines[0]->calling());
    EXPECT_TRUE(call.lines[1]->calling());
    EXPECT_EQ(call.heard[0].find("RING"), std::string::npos);
    call.run_ms(40);
    for (int k = 0; k < 2; k++)
        EXPECT_NE(call.heard[k].find("\r\nNO CARRIER\r\n"), std::string::npos) << k;
}

} // namespace

#include <gtest/gtest.h>

#include "tests/online/fake_line.h"

namespace {

constexpr u64 kMs = 1000000;
constexpr u64 kSecond = 1000 * kMs;

TEST(ModemCommands, command_lines_answer_with_their_texts) {
    struct Case {
        const char* typed;
        const char* host; // echo and results, as the game reads them
        u64 command_lines;
    };
    const Case cases[] = {
        {"ATS0=2\r", "ATS0=2\r\r\nOK\r\n", 1},
        {"ATS7=30S7?\r", "ATS7=30S7?\r\r\n000\r\n\r\nOK\r\n", 1}, // S7 reads back as 0 whatever it holds
        {"ATS0=3\rATS0?\r", "ATS0=3\r\r\nOK\r\nATS0?\r\r\n003\r\n\r\nOK\r\n", 2},
        {"ATV0\rATS0?\r", "ATV0\r0\rATS0?\r4\r0\r", 2},  // a register value has no word: digit 4
        {"ATE0\rAT\r", "ATE0\r\r\nOK\r\n\r\nOK\r\n", 2}, // the line that turns echo off is echoed
        {"xyzATH\r", "xyzATH\r\r\nOK\r\n", 1},           // bytes before "AT" never reach the buffer
        {"ATQ1\rATS0?\r", "ATQ1\rATS0?\r", 2},           // quiet: not even its own OK
        {"at\r", "at\r\r\nOK\r\n", 1},
        {"ATX\bH\r", "ATX\bH\r\r\nOK\r\n", 1}, // backspace
        {"A/\r", "A/\r", 0},                   // no earlier line
        {"A\r", "A\r", 0},
        {"ATX3&K3%C1\\N0 L2M1\r", "ATX3&K3%C1\\N0 L2M1\r\r\nOK\r\n", 1}, // unknown commands are never errors
        {"AT\nS0=1\r", "AT\nS0=1\r\r\nOK\r\n", 1}, // line feeds inside a line are ignored
        {"AAT\r", "AAT\r\r\nOK\r\n", 1},           // a second A restarts the buffer
        {"ATO\r", "ATO\r\r\nNO CARRIER\r\n", 1},   // no carrier to go back to
        {"ATA\r", "ATA\r\r\nNO CARRIER\r\n", 1},   // nothing rings
        {"ATZ\r", "ATZ\r\r\nOK\r\n", 1},
    };
    for (const Case& c : cases) {
        ModemRig rig;
        rig.type(c.typed);
        EXPECT_EQ(rig.take(), c.host) << c.typed;
        EXPECT_EQ(rig.modem.command_lines(), c.command_lines) << c.typed;
    }
}

TEST(ModemCommands, dialling_keeps_digits_star_and_hash_and_repeats_with_a_slash) {
    struct Case {
        const char* typed;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"ATDT 1-23\r", {"123"}},
        {"ATD*70,#5\r", {"*70#5"}},
        {"ATDT123\rA/\r", {"123", "123"}},
        {"ATDT9S0=1\r", {"901"}}, // the rest of the line is the number
    };
    for (const Case& c : cases) {
        ModemRig rig;
        rig.line->accept_dial = false;
        rig.type(c.typed);
        std::string host = rig.take();
        EXPECT_EQ(rig.line->dials, c.numbers) << c.typed;
        EXPECT_EQ(host.find("OK"), std::string::npos) << c.typed; // no OK after a dial
        EXPECT_NE(host.find("\r\nNO CARRIER\r\n"), std::string::npos) << c.typed;
    }
}

TEST(ModemCommands, a_long_line_keeps_its_first_256_characters) {
    ModemRig rig;
    // 254 characters, then S0=12: only "S0" fits, which sets nothing.
    std::string line = "AT" + std::string(252, ' ') + "S0=12" + std::string(41, 'x');
    ASSERT_EQ(line.size(), 300u);
    rig.type(line + "\r");
    rig.take();
    rig.type("ATS0?\r");
    EXPECT_EQ(rig.take(), "ATS0?\r\r\n000\r\n\r\nOK\r\n");
}

TEST(ModemCommands, s0_answers_after_its_rings_six_seconds_apart) {
    ModemRig rig;
    rig.type("ATS0=2\r");
    rig.take();
    rig.line->is_ringing = true;
    u64 start = rig.now;
    rig.at(start);
    EXPECT_EQ(rig.take(), "\r\nRING\r\n");
    EXPECT_EQ(rig.modem.read(6, rig.now) & 0xC0, 0x40);
    rig.at(start + 5 * kSecond);
    EXPECT_EQ(rig.take(), "");
    rig.at(start + 6 * kSecond - 1);
    EXPECT_EQ(rig.line->answers, 0);
    rig.at(start + 6 * kSecond);
    EXPECT_EQ(rig.line->answers, 1);
    EXPECT_EQ(rig.take(), "\r\nRING\r\n\r\nCONNECT 28800\r\n");
    EXPECT_TRUE(rig.modem.carrier());
    EXPECT_EQ(rig.modem.read(6, rig.now), 0x80 | 0x30 | 0x08);
}

TEST(ModemCommands, rings_stop_with_a_trailing_edge_when_the_caller_gives_up) {
    ModemRig rig;
    rig.line->is_ringing = true;
    rig.at(rig.now);
    EXPECT_EQ(rig.take(), "\r\nRING\r\n");
    rig.line->is_ringing = false;
    rig.after_ms(1);
    EXPECT_EQ(rig.modem.read(6, rig.now) & 0x44, 0x04);
    rig.line->is_ringing = true; // a new call rings at once
    rig.after_ms(1);
    EXPECT_EQ(rig.take(), "\r\nRING\r\n");
    rig.type("ATA\r");
    EXPECT_EQ(rig.take(), "ATA\r\r\nCONNECT 28800\r\n");
}

// A modem in a call, online, with a second of silence behind it.
ModemRig connected_rig() {
    ModemRig rig;
    rig.line->is_answered = true;
    rig.type("ATD1\r");
    rig.after_ms(1);
    rig.take();
    EXPECT_TRUE(rig.modem.carrier());
    rig.line->sent.clear();
    return rig;
}

TEST(ModemCommands, the_escape_needs_a_second_of_silence_on_both_sides_of_three_plus) {
    struct Case {
        const char* name;
        std::vector<std::pair<u64, char>> bytes; // milliseconds since the previous byte, byte
        u64 wait_ms;                             // after the last byte
        bool escapes;
    };
    const Case cases[] = {
        {"guarded", {{1000, '+'}, {10, '+'}, {10, '+'}}, 1000, true},
        {"too soon after data", {{500, '+'}, {10, '+'}, {10, '+'}}, 1000, false},
        {"too soon after the third", {{1000, '+'}, {10, '+'}, {10, '+'}}, 999, false},
        {"broken by another byte", {{1000, '+'}, {10, '+'}, {10, 'x'}, {10, '+'}}, 1000, false},
        {"a fourth plus moves nothing", {{1000, '+'}, {10, '+'}, {10, '+'}, {500, '+'}}, 500, true},
        {"a byte after the third cancels", {{1000, '+'}, {10, '+'}, {10, '+'}, {500, 'x'}}, 500, false},
    };
    for (const Case& c : cases) {
        ModemRig rig = connected_rig();
        rig.after_ms(1);
        std::string sent;
        for (auto [ms, byte] : c.bytes) {
            rig.now += ms * kMs;
            rig.modem.write(0, u8(byte), rig.now);
            sent += byte;
        }
        rig.after_ms(c.wait_ms);
        // A 'z' at the same moment is a command character after an escape and
        // data (which also cancels a pending escape) before it.
        rig.modem.write(0, 'z', rig.now);
        EXPECT_EQ(rig.take(), c.escapes ? "\r\nOK\r\nz" : "") << c.name;
        EXPECT_EQ(rig.line->sent, c.escapes ? sent : sent + "z") << c.name; // the plus signs are data too
        EXPECT_TRUE(rig.modem.carrier()) << c.name;
    }
}

TEST(ModemCommands, after_the_escape_commands_run_and_o_goes_back_online) {
    ModemRig rig = connected_rig();
    rig.after_ms(1000);
    rig.type("+++");
    rig.after_ms(1000);
    EXPECT_EQ(rig.take(), "\r\nOK\r\n");
    rig.line->sent.clear();
    rig.type("ATO\r");
    EXPECT_EQ(rig.take(), "ATO\r\r\nCONNECT 28800\r\n");
    EXPECT_EQ(rig.line->sent, "");
    rig.type("hi");
    EXPECT_EQ(rig.line->sent, "hi");
    EXPECT_EQ(rig.take(), ""); // online: no echo
}

TEST(ModemCommands, hanging_up_during_a_call_ends_it_without_no_carrier) {
    for (const char* command : {"ATH\r", "ATH0\r", "ATZ\r", "AT&F\r"}) {
        ModemRig rig = connected_rig();
        rig.after_ms(1000);
        rig.type("+++");
        rig.after_ms(1000);
        rig.take();
        int before = rig.line->hang_ups;
        rig.type(command);
        EXPECT_EQ(rig.take(), std::string(command) + "\r\nOK\r\n") << command;
        EXPECT_FALSE(rig.modem.carrier()) << command;
        EXPECT_EQ(rig.line->hang_ups, before + 1) << command;
        EXPECT_EQ(rig.modem.read(6, rig.now) & 0x88, 0x08) << command;
    }
}

TEST(ModemCommands, an_unanswered_dial_gives_up_after_s7_seconds) {
    struct Case {
        const char* setup;
        u64 give_up_ms;
    };
    const Case cases[] = {
        {"ATS7=2\r", 2000},
        {"AT\r", 50000}, // S7 starts at 50
        {"ATS7=0\r", 0}, // at the next poll
    };
    for (const Case& c : cases) {
        ModemRig rig;
        rig.type(c.setup);
        rig.take();
        u64 dialled = rig.now;
        rig.type("ATD5\r");
        if (c.give_up_ms) {
            rig.at(dialled + c.give_up_ms * kMs - 1);
            EXPECT_EQ(rig.line->hang_ups, 0) << c.setup;
        }
        rig.at(dialled + c.give_up_ms * kMs);
        EXPECT_EQ(rig.line->hang_ups, 1) << c.setup;
        EXPECT_EQ(rig.take(), "ATD5\r\r\nNO CARRIER\r\n") << c.setup;
        rig.after_ms(100000);
        EXPECT_EQ(rig.take(), "") << c.setup;
    }
}

TEST(ModemCommands, an_answer_before_the_deadline_connects_even_with_s7_zero) {
    ModemRig rig;
    rig.type("ATS7=0\r");
    rig.take();
    rig.line->is_answered = true;
    rig.type("ATD5\r");
    EXPECT_EQ(rig.take(), "ATD5\r\r\nCONNECT 28800\r\n");
}

TEST(ModemCommands, a_lost_line_ends_a_dial_or_a_call_with_no_carrier) {
    ModemRig dialling;
    dialling.type("ATD5\r");
    dialling.take();
    dialling.line->is_connected = false;
    dialling.after_ms(1);
    EXPECT_EQ(dialling.take(), "\r\nNO CARRIER\r\n");

    ModemRig rig = connected_rig();
    rig.line->to_receive = {'h', 'i'};
    rig.after_ms(1);
    EXPECT_EQ(rig.take(), "hi");
    rig.line->is_connected = false;
    rig.after_ms(1);
    EXPECT_EQ(rig.take(), "\r\nNO CARRIER\r\n");
    EXPECT_FALSE(rig.modem.carrier());
    EXPECT_EQ(rig.modem.read(6, rig.now) & 0x88, 0x08);
    rig.type("AT\r"); // back in command mode
    EXPECT_EQ(rig.take(), "AT\r\r\nOK\r\n");
}

TEST(ModemCommands, a_leased_line_comes_up_without_commands_or_texts) {
    ModemRig rig;
    rig.line->is_leased = true;
    rig.line->accept_dial = true;
    rig.at(rig.now);
    EXPECT_EQ(rig.line->dials, std::vector<std::string>{""});
    rig.after_ms(60000); // a leased dial has no time limit
    EXPECT_EQ(rig.take(), "");
    rig.line->is_answered = true;
    rig.after_ms(1);
    EXPECT_TRUE(rig.modem.carrier());
    EXPECT_EQ(rig.take(), "");

    ModemRig answering;
    answering.line->is_leased = true;
    answering.line->is_ringing = true;
    answering.at(answering.now);
    EXPECT_TRUE(answering.modem.carrier());
    EXPECT_EQ(answering.take(), ""); // answered before any ring: no RING, and CONNECT only noted
}

TEST(ModemCommands, a_refused_leased_dial_is_retried_every_100_ms) {
    ModemRig rig;
    rig.line->is_leased = true;
    rig.line->accept_dial = false;
    rig.at(rig.now);
    rig.after_ms(99);
    EXPECT_EQ(rig.line->dials.size(), 1u);
    rig.after_ms(1);
    EXPECT_EQ(rig.line->dials.size(), 2u);
    EXPECT_EQ(rig.take(), "");
}

TEST(ModemCommands, command_lines_and_results_are_noted) {
    ModemRig rig;
    ::testing::internal::CaptureStderr();
    rig.type("xATQ1\r");
    std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("modem: -> ATQ1"), std::string::npos);
    EXPECT_NE(notes.find("modem: <- OK"), std::string::npos); // a quiet result is still noted
}

} // namespace

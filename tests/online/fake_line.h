// A modem line whose answers the test sets and whose calls it records.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "runtime/core/sh2.h"
#include "runtime/online/modem.h"

struct FakeLine final : ModemLine {
    bool accept_dial = true, is_answered = false, is_ringing = false, answer_ok = true;
    bool is_connected = true, is_leased = false;
    std::vector<std::string> dials;
    int answers = 0, hang_ups = 0;
    std::string sent;
    std::deque<u8> to_receive;

    bool dial(const std::string& number) override {
        dials.push_back(number);
        return accept_dial;
    }
    bool answered() override { return is_answered; }
    bool ringing() override { return is_ringing; }
    bool answer() override {
        answers++;
        if (answer_ok) is_ringing = false;
        return answer_ok;
    }
    void hang_up() override { hang_ups++; }
    bool connected() override { return is_connected; }
    void send(u8 byte) override { sent += char(byte); }
    bool receive(u8& byte) override {
        if (to_receive.empty()) return false;
        byte = to_receive.front();
        to_receive.pop_front();
        return true;
    }
    bool leased() override { return is_leased; }
};

// A modem over a FakeLine with an injected clock, driven as the game drives it.
struct ModemRig {
    FakeLine* line;
    Modem modem;
    u64 now = 1000000000000ull; // far from 0, as a running machine's clock is

    ModemRig() : ModemRig(std::make_unique<FakeLine>()) {}
    explicit ModemRig(std::unique_ptr<FakeLine> l) : line(l.get()), modem(std::move(l)) { g_cpu = &g_master; }

    void type(const std::string& text) {
        for (char c : text)
            modem.write(0, u8(c), now);
    }
    // Every byte that reaches the host from now on, read as the game reads it:
    // time moves one character at a time until a character time passes empty.
    std::string take() {
        std::string out;
        for (;;) {
            now += modem.byte_ns();
            size_t before = out.size();
            while (modem.read(5, now) & 0x01)
                out += char(modem.read(0, now));
            if (out.size() == before) return out;
        }
    }
    void at(u64 t) {
        now = t;
        modem.poll(now);
    }
    void after_ms(u64 ms) { at(now + ms * 1000000); }
};

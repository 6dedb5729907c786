// What the emulated modem dials into: the telephone network of the real
// machine. A line is owned by its Modem; every call comes from the emulation
// thread and none of them may block for long or throw.
#pragma once
#include <memory>
#include <string>

#include "runtime/core/types.h"

class ModemLine {
  public:
    virtual ~ModemLine() = default;
    // Starts an outgoing call; true while the attempt is under way.
    virtual bool dial(const std::string& number) = 0;
    // The far side has answered our call.
    virtual bool answered() = 0;
    // An incoming call is waiting.
    virtual bool ringing() = 0;
    // Takes the incoming call; true when the call is up.
    virtual bool answer() = 0;
    // Ends the call or the attempt.
    virtual void hang_up() = 0;
    // The call, or the attempt, is still alive.
    virtual bool connected() = 0;
    virtual void send(u8 byte) = 0;
    // One byte from the far side when one is there.
    virtual bool receive(u8& byte) = 0;
    // The line is brought up without commands (a leased line).
    virtual bool leased() { return false; }
};

// No network at all: every dial is refused and nothing ever rings.
class NoLine final : public ModemLine {
  public:
    bool dial(const std::string&) override { return false; }
    bool answered() override { return false; }
    bool ringing() override { return false; }
    bool answer() override { return false; }
    void hang_up() override {}
    bool connected() override { return false; }
    void send(u8) override {}
    bool receive(u8&) override { return false; }
};

std::unique_ptr<ModemLine> modem_no_line();

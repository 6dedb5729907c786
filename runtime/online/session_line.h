// The modem line of a call carried by messages rather than a byte stream (the
// online session's room, or the NetBand transport). Messages are byte vectors
// whose first byte is their kind; the online driver feeds in what the far side
// says and flushes the modem's bytes once per poll.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "runtime/online/modem_line.h"

class SessionLine final : public ModemLine {
  public:
    using Sender = std::function<void(std::vector<u8>)>;

    // Message kinds: the first byte of every message.
    static constexpr u8 kRing = 'R';
    static constexpr u8 kAnswer = 'A';
    static constexpr u8 kHangUp = 'H';
    static constexpr u8 kData = 'D';
    // Bytes the far side may have waiting before the modem has taken them; more
    // hangs the call up. A batch this long is sent at once, so no data message
    // carries more than this many bytes after its kind.
    static constexpr size_t kIncomingLimit = 1 << 16;
    static constexpr size_t kBatchLimit = 4096;

    explicit SessionLine(Sender sender) : sender_(std::move(sender)) {}

    bool dial(const std::string& number) override;
    bool answered() override { return in_call_ && originated_; }
    bool ringing() override { return ringing_; }
    bool answer() override;
    void hang_up() override;
    bool connected() override { return calling_ || in_call_ || !incoming_.empty(); }
    void send(u8 byte) override;
    bool receive(u8& byte) override;

    // A message from the far side.
    void heard(const std::vector<u8>& message);
    // The far side became reachable or unreachable.
    void reachable(bool on);
    // Ends the call without sending anything, as if the far side had hung up.
    void ended();
    // Sends the modem's bytes gathered since the last flush as one data message.
    void flush();
    // Sends the one-byte message kind.
    void say(u8 kind);

    bool is_reachable() const { return reachable_; }
    bool calling() const { return calling_; }
    bool in_call() const { return in_call_; }

  private:
    void idle();

    Sender sender_;
    bool reachable_ = false;
    bool calling_ = false;    // we dialled and wait for the answer
    bool originated_ = false; // we placed the current call
    bool ringing_ = false;    // the far side calls us
    bool in_call_ = false;
    std::deque<u8> incoming_; // data from the far side not yet taken by the modem
    std::vector<u8> batch_;   // data from the modem not yet sent
};

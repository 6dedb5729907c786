// A modem line over plain TCP between two running copies of the program: the
// answering side sends kPickedUp first, then the connection carries the modem's
// bytes both ways, one TCP byte per modem byte.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <sys/socket.h>

#include "runtime/online/modem_line.h"

constexpr u8 kPickedUp = 0x01;

// The items of a TCP setting ("dial=HOST:PORT", "listen=PORT", "up", comma-separated).
struct TcpSetting {
    std::string host;                 // from "dial=", empty when not given
    std::string port;                 // from "dial=", as written
    std::vector<std::string> listens; // every "listen=" port text, in order; the last one counts
    bool up = false;                  // a leased line
};

// Reads a setting without opening anything; false with error filled on the first bad item.
bool tcp_setting_parse(const std::string& setting, TcpSetting& out, std::string& error);
// Whether a port text is a decimal number from lowest to 65535 (leading zeros
// allowed), its value put in value when given. Nothing else is taken: the
// resolver would read 99999 as 34463 and an empty text as any free port,
// neither of them the port the peer is told.
bool tcp_port_number(const std::string& port, int lowest, int* value = nullptr);
// Whether a "listen=" port text is one the listening socket takes (0 lets the
// system choose), without opening anything.
bool tcp_listen_port_known(const std::string& port);

class TcpLine final : public ModemLine {
  public:
    explicit TcpLine(TcpSetting setting) : setting_(std::move(setting)) {}
    ~TcpLine() override;
    TcpLine(const TcpLine&) = delete;
    TcpLine& operator=(const TcpLine&) = delete;

    // Opens the listening socket on the port (0 lets the system choose); false when it cannot.
    bool listen_on(const std::string& port);
    // The port the listening socket is bound to, 0 without one.
    int listening_port() const;

    bool dial(const std::string& number) override;
    bool answered() override;
    bool ringing() override;
    bool answer() override;
    void hang_up() override;
    bool connected() override;
    void send(u8 byte) override;
    bool receive(u8& byte) override;
    bool leased() override { return setting_.up; }

  private:
    bool start_connect();
    bool finish_connect();

    TcpSetting setting_;
    int listener_ = -1;
    int pending_ = -1;        // accepted, not yet answered
    int connection_ = -1;     // the call's connection (or the dial under way)
    bool connecting_ = false; // connection_ is a connect still in progress
    bool picked_up_ = false;
    std::vector<sockaddr_storage> addresses_; // of the dial under way, tried in order
    std::vector<socklen_t> lengths_;
    size_t next_address_ = 0;
};

// A TcpLine configured from setting, with its listening socket open; null with error filled.
std::unique_ptr<ModemLine> modem_tcp_line(const std::string& setting, std::string& error);

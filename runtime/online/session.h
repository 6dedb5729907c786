// The two transports of online play. The session gathers players in rooms and
// relays messages between members on numbered channels; NetBand is a
// modem-style link to one opponent. This build has no network behind either:
// a session reports at once that its room is closed, and every NetBand call or
// wait fails. Tests put a transport of their own behind Session.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/types.h"

// The message stream of a room a message travels on.
enum class Channel : u8 { pads = 0, line = 1, sync = 2 };

struct SessionEvent {
    enum Kind : i32 {
        in_room = 0,
        member = 1,
        connected = 2,
        message = 3,
        left = 4,
        refused = 5,
        closed = 6
    };
    i32 kind = 0;
    std::string peer; // the member the event comes from or is about
    std::string name; // its display name
    std::string text; // a room code, a reason, a message from the service
    i32 pads = 0;
    Channel channel = Channel::pads;
    std::vector<u8> bytes;
};

// What the client announces when it connects.
struct SessionHello {
    std::string token;
    std::string tester;
    std::string product;
    std::string release;
    std::string build;
    std::string mode;
    i32 pads = 0;
};

// What stands behind a Session: the network, or a test's fake room.
class SessionTransport {
  public:
    virtual ~SessionTransport() = default;
    virtual std::vector<SessionEvent> poll() = 0;
    virtual void send(const std::string& peer, Channel channel, std::vector<u8> bytes) = 0;
    virtual void sever() = 0;
};

using SessionTransportMaker =
    std::function<std::unique_ptr<SessionTransport>(const std::string& url, const SessionHello& hello)>;
// Every Session made from now on stands on what maker makes; an empty maker
// restores this build's transport, which has no network.
void session_use_transport(SessionTransportMaker maker);

inline constexpr const char* kNoNetworkPlay = "this build has no network play";

class Session {
  public:
    Session(const std::string& url, const SessionHello& hello, std::chrono::milliseconds timeout);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Every event since the last poll, oldest first.
    std::vector<SessionEvent> poll();
    // One message to one member of the room, delivered whole and in order per channel.
    void send(const std::string& peer, Channel channel, std::vector<u8> bytes);
    // Drops the network connection at once.
    void sever();

  private:
    std::unique_ptr<SessionTransport> transport_;
};

// The parsed "netband=" setting: wait for a caller or dial, with the game's
// three-digit code or an IPv4 address.
struct NetBandSpec {
    bool wait = false;
    std::string code;
    std::string address;
    bool operator==(const NetBandSpec&) const = default;
};

struct NetBandEvent {
    enum Kind : int { ring = 0, answered = 1, failed = 2, data = 3, note = 4 };
    int kind = 0;
    std::vector<u8> bytes;
    std::string text;
};

// Where a networked NetBand finds its services; the four numbers are its own.
struct NetBandServers {
    std::string match;
    std::string stun_host;
    int stun_port = 19302;
    u32 values[4] = {20001, 20002, 65432, 20000};
};

class NetBand {
  public:
    NetBand(NetBandSpec spec, NetBandServers servers);
    ~NetBand();
    NetBand(const NetBand&) = delete;
    NetBand& operator=(const NetBand&) = delete;

    void call();
    void wait();
    void answer();
    void hang_up();
    void send(const std::vector<u8>& bytes);
    std::vector<NetBandEvent> poll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

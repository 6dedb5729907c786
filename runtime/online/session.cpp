/*
 * Gives Session and NetBand their behaviour when no network stands behind them. A Session forwards
 * its calls to a transport chosen in its constructor, from the maker set by session_use_transport
 * or else NoNetwork; NetBand queues a failure for call and wait. Both report through poll, so a
 * caller learns of a failure there and not from the call itself.
 */
#include "runtime/online/session.h"

#include <utility>

namespace {

// The transport of a build without network play: the room is closed from the start.
class NoNetwork final : public SessionTransport {
  public:
    NoNetwork() {
        SessionEvent closed;
        closed.kind = SessionEvent::closed;
        closed.text = kNoNetworkPlay;
        closed.channel = Channel::sync;
        queue_.push_back(std::move(closed));
    }
    // The closed event is handed out once; later polls return an empty list.
    std::vector<SessionEvent> poll() override { return std::exchange(queue_, {}); }
    void send(const std::string&, Channel, std::vector<u8>) override {}
    void sever() override {}

  private:
    std::vector<SessionEvent> queue_;
};

// As a function-local static the maker exists from its first use, whatever the order of static
// initialisation.
SessionTransportMaker& maker() {
    static SessionTransportMaker m;
    return m;
}

} // namespace

void session_use_transport(SessionTransportMaker m) {
    maker() = std::move(m);
}

Session::Session(const std::string& url, const SessionHello& hello, std::chrono::milliseconds) {
    if (maker()) transport_ = maker()(url, hello);
    // A maker may also return null; the fallback keeps transport_ set for the methods below, which
    // rely on it.
    if (!transport_) transport_ = std::make_unique<NoNetwork>();
}

Session::~Session() = default;

std::vector<SessionEvent> Session::poll() {
    return transport_->poll();
}

void Session::send(const std::string& peer, Channel channel, std::vector<u8> bytes) {
    transport_->send(peer, channel, std::move(bytes));
}

void Session::sever() {
    transport_->sever();
}

struct NetBand::Impl {
    std::vector<NetBandEvent> queue;
    void fail() {
        NetBandEvent e;
        e.kind = NetBandEvent::failed;
        e.text = kNoNetworkPlay;
        queue.push_back(std::move(e));
    }
};

NetBand::NetBand(NetBandSpec, NetBandServers) : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
NetBand::~NetBand() = default;
void NetBand::call() {
    impl_->fail();
}
void NetBand::wait() {
    impl_->fail();
}
void NetBand::answer() {}
void NetBand::hang_up() {}
void NetBand::send(const std::vector<u8>&) {}
std::vector<NetBandEvent> NetBand::poll() {
    return std::exchange(impl_->queue, {});
}

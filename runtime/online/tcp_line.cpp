// TCP modem line. Every socket is close-on-exec and non-blocking, sends never
// raise SIGPIPE, and a dial is a non-blocking connect: the modem's S7 deadline
// in emulated time ends an attempt that the system would keep waiting on, so
// dialling an unreachable host never freezes the run.
#include "runtime/online/tcp_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace {

void close_fd(int& fd) {
    // Resetting fd to -1 makes a second close_fd() on the same variable do nothing, so hang_up()
    // and the destructor can both run on one line.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void no_delay(int fd) {
    // Modem bytes are sent one at a time; without TCP_NODELAY the system could hold small writes
    // back until earlier ones are acknowledged.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void make_non_blocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// The address a "listen=" port text stands for, as the listening socket takes
// it: no host, passive, IPv4, stream; null when the text names no port.
addrinfo* listen_address(const std::string& port) {
    int number = 0;
    // A lowest value of 0 admits port 0, with which bind lets the system choose. A dial asks for
    // at least 1.
    if (!tcp_port_number(port, 0, &number)) return nullptr;
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The resolver gets the number written afresh, so "0080" is passed as "80". A non-null result
    // belongs to the caller, who must call freeaddrinfo.
    if (getaddrinfo(nullptr, std::to_string(number).c_str(), &hints, &found) != 0) return nullptr;
    return found;
}

bool starts_with(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

} // namespace

bool tcp_port_number(const std::string& port, int lowest, int* value) {
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
    // The value counts, not the digits: leading zeros add none.
    const size_t first = std::min(port.find_first_not_of('0'), port.size());
    // "0000080" has two digits left after its zeros and passes; "123456" has six and fails. With
    // at most five digits, std::stoi below cannot overflow.
    if (port.size() - first > 5) return false;
    // For "000" the search finds no other digit and first becomes the size. The value is then 0
    // without calling std::stoi, which throws on an empty string.
    const int number = first == port.size() ? 0 : std::stoi(port.substr(first));
    if (number < lowest || number > 65535) return false;
    if (value) *value = number;
    return true;
}

bool tcp_setting_parse(const std::string& setting, TcpSetting& out, std::string& error) {
    out = {};
    size_t start = 0;
    for (;;) {
        size_t comma = setting.find(',', start);
        std::string item =
            setting.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Empty items are passed over, so an empty setting or a doubled or trailing comma is
        // accepted.
        if (item.empty()) {
        } else if (item == "up") {
            out.up = true;
        } else if (starts_with(item, "dial=")) {
            std::string rest = item.substr(5);
            // Splitting at the last colon lets the host contain colons itself: "::1:2323" gives
            // host "::1" and port "2323". The port text is not checked here; dial() refuses a bad
            // one.
            size_t colon = rest.rfind(':');
            if (colon == std::string::npos) {
                error = "dial= takes HOST:PORT";
                return false;
            }
            out.host = rest.substr(0, colon);
            out.port = rest.substr(colon + 1);
        } else if (starts_with(item, "listen=")) {
            out.listens.push_back(item.substr(7));
        } else {
            error = "unknown modem setting \"" + item + "\" (dial=HOST:PORT, listen=PORT, up)";
            return false;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (out.up && out.host.empty() && out.listens.empty()) {
        error = "up needs dial= or listen=";
        return false;
    }
    return true;
}

std::unique_ptr<ModemLine> modem_tcp_line(const std::string& setting, std::string& error) {
    TcpSetting parsed;
    if (!tcp_setting_parse(setting, parsed, error)) return nullptr;
    // Copied before parsed is moved into the line, since the loop below still needs the port
    // texts.
    std::vector<std::string> listens = parsed.listens;
    auto line = std::make_unique<TcpLine>(std::move(parsed));
    // Each successful listen_on() replaces the listener before it, which is how the last port
    // comes to count. One failure gives up the whole line, and its destructor closes what was
    // opened.
    for (const std::string& port : listens) {
        if (!line->listen_on(port)) {
            error = "cannot listen on port " + port;
            return nullptr;
        }
    }
    return line;
}

TcpLine::~TcpLine() {
    close_fd(connection_);
    close_fd(pending_);
    close_fd(listener_);
}

bool tcp_listen_port_known(const std::string& port) {
    addrinfo* found = listen_address(port);
    if (found) freeaddrinfo(found);
    return found != nullptr;
}

bool TcpLine::listen_on(const std::string& port) {
    addrinfo* found = listen_address(port);
    if (!found) return false;
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    bool ok = fd >= 0;
    if (ok) {
        int one = 1;
        // Lets the port be bound again soon after an earlier run, while old connections on it
        // still linger in the system.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ok = bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1) == 0;
    }
    freeaddrinfo(found);
    if (!ok) {
        close_fd(fd);
        return false;
    }
    // The old listener is closed only once the new one is listening, so a failed call leaves the
    // line as it was.
    close_fd(listener_);
    listener_ = fd;
    return true;
}

int TcpLine::listening_port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Asks the socket rather than the setting, because with port 0 only the system knows which
    // port was chosen.
    if (listener_ < 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool TcpLine::dial(const std::string&) {
    int port = 0;
    if (setting_.host.empty() || connection_ >= 0 || !tcp_port_number(setting_.port, 1, &port)) return false;
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICSERV;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(setting_.host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    addresses_.clear();
    lengths_.clear();
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        sockaddr_storage s{};
        // The addresses are copied because the list is freed below, while finish_connect() may
        // need the later ones many polls from now. lengths_ stays in step with addresses_, index
        // for index.
        std::memcpy(&s, a->ai_addr, a->ai_addrlen);
        addresses_.push_back(s);
        lengths_.push_back(a->ai_addrlen);
    }
    freeaddrinfo(found);
    next_address_ = 0;
    picked_up_ = false;
    return start_connect();
}

// Starts a connect to the next address not yet tried; false when none is left.
bool TcpLine::start_connect() {
    while (next_address_ < addresses_.size()) {
        // The index moves on before the attempt, so an address that fails now or later in
        // finish_connect() is not tried again in this dial.
        size_t k = next_address_++;
        const sockaddr* address = reinterpret_cast<const sockaddr*>(&addresses_[k]);
        int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) continue;
        if (connect(fd, address, lengths_[k]) == 0) {
            connection_ = fd;
            connecting_ = false;
            no_delay(fd);
            return true;
        }
        // The usual outcome for a non-blocking socket: the connect goes on in the background and
        // finish_connect() picks up its result. Any other error closes the socket and moves to the
        // next address.
        if (errno == EINPROGRESS) {
            connection_ = fd;
            connecting_ = true;
            return true;
        }
        ::close(fd);
    }
    return false;
}

// Moves a connect in progress on; false once every address has failed.
bool TcpLine::finish_connect() {
    pollfd p{connection_, POLLOUT, 0};
    // A timeout of 0 only looks. Nothing to report means the connect is still under way, which
    // counts as success here with connecting_ left true.
    if (::poll(&p, 1, 0) <= 0) return true;
    int failure = 0;
    socklen_t length = sizeof failure;
    // The socket reports ready when the connect has ended either way; SO_ERROR tells success (0)
    // from failure.
    if (getsockopt(connection_, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0) {
        connecting_ = false;
        no_delay(connection_);
        return true;
    }
    close_fd(connection_);
    connecting_ = false;
    // True here may mean only that the next address is being tried, with connecting_ set again, so
    // callers must look at connecting_ as well.
    return start_connect();
}

bool TcpLine::answered() {
    if (connection_ < 0) return false;
    // connecting_ is read twice because finish_connect() may clear it; the dial goes on to the
    // pick-up byte only once the connection stands.
    if (connecting_ && (!finish_connect() || connecting_)) return false;
    if (picked_up_) return true;
    // Any other first byte is consumed and the dial stays unanswered.
    u8 byte;
    // Nothing received yet leaves picked_up_ false for the next poll. This must read the
    // connection before receive() does, or the pick-up byte would be handed to the modem as data.
    if (recv(connection_, &byte, 1, MSG_DONTWAIT) == 1) picked_up_ = byte == kPickedUp;
    return picked_up_;
}

bool TcpLine::ringing() {
    // Nothing is accepted during a call or dial; a new caller waits in the listening socket's
    // queue until the line is free.
    if (connection_ >= 0 || listener_ < 0) return false;
    if (pending_ >= 0) return true;
    pending_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return pending_ >= 0;
}

bool TcpLine::answer() {
    if (pending_ < 0) return false;
    // Ownership passes from pending_ to connection_, and pending_ is reset so the descriptor is
    // not closed twice. Both connection_ and connecting_ must be set before send(), which drops
    // bytes without an established connection.
    connection_ = pending_;
    pending_ = -1;
    connecting_ = false;
    make_non_blocking(connection_);
    no_delay(connection_);
    send(kPickedUp);
    return true;
}

// Leaves listener_ and pending_ open, so the line can ring again after the call. Clearing the
// addresses ends any dial still moving through them.
void TcpLine::hang_up() {
    close_fd(connection_);
    connecting_ = false;
    picked_up_ = false;
    addresses_.clear();
    lengths_.clear();
    next_address_ = 0;
}

bool TcpLine::connected() {
    if (connection_ < 0) return false;
    // A dial under way counts as connected until its last address has failed.
    if (connecting_) return finish_connect();
    u8 byte;
    // Peeking leaves the byte for receive(). While unread bytes remain the result is positive, so
    // a call the far side has closed ends only after the modem has taken them all; then recv gives
    // 0.
    ssize_t got = recv(connection_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0) return true;
    // These errors mean a quiet line or an interrupted call, not a lost connection. Anything else
    // falls through to hang_up().
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    hang_up();
    return false;
}

void TcpLine::send(u8 byte) {
    // The result is not looked at: the next connected() notices a closed far side.
    if (connection_ >= 0 && !connecting_) (void)::send(connection_, &byte, 1, MSG_NOSIGNAL);
}

bool TcpLine::receive(u8& byte) {
    if (connection_ < 0 || connecting_) return false;
    return recv(connection_, &byte, 1, MSG_DONTWAIT) == 1;
}

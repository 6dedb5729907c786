/*
 * Converts between the text or bytes of the NetBand scheme and plain values, without opening a
 * socket. Settings and addresses are checked strictly and rejected whole, so callers get a
 * complete value or none. The STUN functions form a sequence: a transaction ID goes into a
 * request, and the same ID must come back before a mapped address is accepted. The query and
 * answer functions do the same work for matchmaking, and the key they share is cached for the life
 * of the process.
 */
#include "runtime/online/netband_text.h"

#include <sys/random.h>

#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

constexpr u32 kMagicCookie = 0x2112A442;
constexpr u16 kBindingRequest = 0x0001;
constexpr u16 kBindingSuccess = 0x0101;
constexpr u16 kMappedAddress = 0x0001;
constexpr u16 kXorMappedAddress = 0x0020;
constexpr u8 kFamilyIpv4 = 0x01;

constexpr size_t kAnswerLimit = 4096;

// Each text is exactly 10 characters, the length that building and recognising a signal both rely
// on. The order follows NetBandSignal, whose values are the index plus one.
const char* const kSignals[] = {"PING_TAVEN", "PONG_TAVEN", "OPEN_TAVEN"};

bool digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; i++)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Neither reader checks bounds: the caller must know that two bytes, or four for be32, exist from
// at onward.
u16 be16(const std::vector<u8>& d, size_t at) {
    return u16(d[at] << 8 | d[at + 1]);
}
u32 be32(const std::vector<u8>& d, size_t at) {
    return u32(be16(d, at)) << 16 | be16(d, at + 2);
}

std::string dotted_of(u32 address) {
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
           std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::string percent(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make c >> 4 a negative index into hex. A
    // slash, 0x2F, becomes %2F.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::optional<NetBandSpec> netband_spec(const std::string& setting, std::string& error) {
    NetBandSpec spec;
    if (setting == "wait") {
        spec.wait = true;
        return spec;
    }
    bool wait = setting.rfind("wait:", 0) == 0, dial = setting.rfind("dial:", 0) == 0;
    if ((wait || dial) && setting.size() == 8 && digits(setting, 5, 3)) {
        spec.wait = wait;
        spec.code = setting.substr(5);
        return spec;
    }
    if (dial && !netband_ip12(setting.substr(5)).empty()) {
        spec.address = setting.substr(5);
        return spec;
    }
    error = "netband= takes wait, wait:CODE, dial:CODE, or dial:IP, CODE being the game's 3 digits";
    return std::nullopt;
}

std::string netband_ip12(const std::string& dotted) {
    std::string out;
    size_t at = 0;
    for (int part = 0; part < 4; part++) {
        size_t end = at;
        while (end < dotted.size() && dotted[end] != '.')
            end++;
        size_t n = end - at;
        // Limiting the part to one to three digits also keeps std::stoi below from throwing.
        if (n < 1 || n > 3 || !digits(dotted, at, n)) return {};
        if (std::stoi(dotted.substr(at, n)) > 255) return {};
        out += std::string(3 - n, '0') + dotted.substr(at, n);
        bool last = part == 3;
        // The first three parts must stop at a dot and the fourth at the end of the text, so both
        // "10.0.7" and "10.0.0.7.1" are refused.
        if (last ? end != dotted.size() : end == dotted.size()) return {};
        at = end + 1;
    }
    return out;
}

std::optional<std::string> netband_dotted(const std::string& twelve) {
    if (twelve.size() != 12 || !digits(twelve, 0, 12)) return std::nullopt;
    std::string out;
    for (int i = 0; i < 4; i++) {
        // std::stoi reads base 10, so the padding zeros vanish and "010" is ten, not octal eight.
        int v = std::stoi(twelve.substr(size_t(i) * 3, 3));
        if (v > 255) return std::nullopt;
        if (i) out += '.';
        out += std::to_string(v);
    }
    return out;
}

std::vector<u8> netband_signal_datagram(NetBandSignal signal) {
    const char* text = signal == kNetBandPing   ? kSignals[0]
                       : signal == kNetBandPong ? kSignals[1]
                                                : kSignals[2];
    return std::vector<u8>(text, text + 10);
}

int netband_signal(const std::vector<u8>& datagram) {
    if (datagram.size() != 10) return 0;
    for (int i = 0; i < 3; i++)
        if (std::memcmp(datagram.data(), kSignals[i], 10) == 0) return i + 1;
    return 0;
}

StunTransaction stun_transaction() {
    StunTransaction t{};
    size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal; the loop goes on
    // from the bytes already filled.
    while (got < t.size()) {
        ssize_t n = getrandom(t.data() + got, t.size() - got, 0);
        if (n > 0) got += size_t(n);
    }
    return t;
}

std::vector<u8> stun_request(const StunTransaction& transaction) {
    // The vector starts zeroed, which leaves the length field at 0, as suits a request without
    // attributes. The cookie follows at byte 4 and the transaction ID at byte 8.
    std::vector<u8> out(20);
    out[0] = u8(kBindingRequest >> 8);
    out[1] = u8(kBindingRequest);
    for (int i = 0; i < 4; i++)
        out[size_t(4 + i)] = u8(kMagicCookie >> (24 - 8 * i));
    std::copy(transaction.begin(), transaction.end(), out.begin() + 8);
    return out;
}

bool stun_message(const std::vector<u8>& datagram) {
    // The size test comes first because be32 reads up to byte 7. STUN messages have their top two
    // bits clear, hence the 0x3F limit.
    return datagram.size() >= 20 && datagram[0] <= 0x3F && be32(datagram, 4) == kMagicCookie;
}

std::optional<std::pair<std::string, int>> stun_mapped(const std::vector<u8>& datagram,
                                                       const StunTransaction& transaction) {
    if (!stun_message(datagram) || be16(datagram, 0) != kBindingSuccess) return std::nullopt;
    if (!std::equal(transaction.begin(), transaction.end(), datagram.begin() + 8)) return std::nullopt;
    // The declared length may exceed what arrived, so the walk stops at the smaller of the two
    // ends.
    size_t end = std::min(datagram.size(), size_t(20) + be16(datagram, 2));
    std::optional<std::pair<std::string, int>> mapped;
    size_t at = 20;
    while (at + 4 <= end) {
        u16 type = be16(datagram, at), length = be16(datagram, at + 2);
        size_t value = at + 4;
        if (value + length > end) break;
        if ((type == kXorMappedAddress || type == kMappedAddress) && length >= 8 &&
            datagram[value + 1] == kFamilyIpv4) {
            int port = be16(datagram, value + 2);
            u32 address = be32(datagram, value + 4);
            // The XOR form wins at once, while a plain mapped address is only kept in case no XOR
            // one follows. The port is XORed with the cookie's upper half, 0x2112: 0x329A on the
            // wire is 0x1388, port 5000.
            if (type == kXorMappedAddress)
                return std::make_pair(dotted_of(address ^ kMagicCookie), port ^ int(kMagicCookie >> 16));
            mapped = std::make_pair(dotted_of(address), port);
        }
        // Attribute values are padded to a multiple of 4, so a length of 5 advances by 8.
        at = value + (size_t(length) + 3) / 4 * 4;
    }
    return mapped;
}

const std::string& netband_match_key() {
    static const std::string key = [] {
        const char* v = std::getenv("SATURN_NETBAND_KEY");
        // The value is copied before unsetenv, after which the pointer from getenv must not be
        // used.
        std::string k = v ? v : "";
        unsetenv("SATURN_NETBAND_KEY");
        return k;
    }();
    return key;
}

std::string netband_query(const std::string& action, const std::string& game, const std::string& client_ip,
                          int port) {
    // Only the last two characters of the code are sent: game "123" becomes gameID 23.
    std::string id = game.size() > 2 ? game.substr(game.size() - 2) : game;
    std::string q =
        "action=" + percent(action) + "&gameID=" + percent(id) + "&client_ip=" + percent(client_ip);
    if (action == "wait" || action == "match") q += "&port=" + std::to_string(port);
    return q + "&key=" + percent(netband_match_key());
}

std::optional<std::pair<std::string, int>> netband_opponent(const std::string& answer,
                                                            const std::string& status) {
    // The regular-expression engine recurses per character matched; a service's answer is a few lines.
    if (answer.size() > kAnswerLimit) return std::nullopt;
    static const std::regex status_re("\"status\"\\s*:\\s*\"([^\"]*)\"");
    static const std::regex opponent_re(
        "\"opponent ip_address\"\\s*:\\s*\\[\\s*\"([0-9]{12})\"\\s*,\\s*\"?([0-9]{1,5})\"?\\s*\\]");
    std::smatch m;
    if (!std::regex_search(answer, m, status_re) || m[1].str() != status) return std::nullopt;
    if (!std::regex_search(answer, m, opponent_re)) return std::nullopt;
    // The patterns guarantee twelve digits and at most five for the port, so std::stoi cannot
    // throw; the ranges still need checking, since 999 or 70000 would match.
    std::optional<std::string> address = netband_dotted(m[1].str());
    int port = std::stoi(m[2].str());
    if (!address || port < 1 || port > 65535) return std::nullopt;
    return std::make_pair(*address, port);
}

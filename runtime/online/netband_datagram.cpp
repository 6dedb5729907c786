/*
 * Frames outgoing payloads as overlapping datagrams and turns received ones back into one run of
 * bytes. The sender keeps its latest finished packets and joins them again for each datagram. The
 * receiver splits and parses a whole datagram, then walks from the number it expects towards the
 * newest packet. The sequence numbers alone tell a repeat from a new payload.
 */
#include "runtime/online/netband_datagram.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kDataSplit = "<dataSplit>";
constexpr std::string_view kPacketSplit = "<packetSplit>";
constexpr size_t kRepeated = 5;
// The most digits a u64 sequence number prints as.
constexpr size_t kNumberDigits = 19;

void append(std::vector<u8>& to, std::string_view text) {
    to.insert(to.end(), text.begin(), text.end());
}

// Input without the delimiter comes back as one piece, and a trailing delimiter adds an empty
// piece, so the result always has at least one element.
std::vector<std::vector<u8>> split(const std::vector<u8>& bytes, std::string_view delimiter) {
    std::vector<std::vector<u8>> pieces;
    auto from = bytes.begin();
    while (true) {
        auto at = std::search(from, bytes.end(), delimiter.begin(), delimiter.end());
        pieces.emplace_back(from, at);
        if (at == bytes.end()) return pieces;
        from = at + std::ptrdiff_t(delimiter.size());
    }
}

struct Packet {
    u64 number = 0;
    std::vector<u8> payload;
};

bool read_packet(const std::vector<u8>& part, Packet& packet) {
    std::vector<std::vector<u8>> pieces = split(part, kDataSplit);
    if (pieces.size() < 2) return false;
    const std::vector<u8>& digits = pieces[1];
    if (digits.empty() || digits.size() > kNumberDigits) return false;
    u64 n = 0;
    // At most 19 digits get here, and nineteen nines is still below 2^64, so n cannot wrap.
    for (u8 c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + u64(c - '0');
    }
    packet.number = n;
    packet.payload = std::move(pieces[0]);
    return true;
}

} // namespace

std::vector<u8> NetBandSender::datagram(const std::vector<u8>& payload) {
    std::vector<u8> packet = payload;
    append(packet, kDataSplit);
    append(packet, std::to_string(next_++));
    // The number is already attached, so a repeat is byte for byte the packet first sent.
    recent_.push_front(std::move(packet));
    if (recent_.size() > kRepeated) recent_.pop_back();
    std::vector<u8> out;
    for (size_t i = 0; i < recent_.size(); i++) {
        if (i) append(out, kPacketSplit);
        out.insert(out.end(), recent_[i].begin(), recent_[i].end());
    }
    return out;
}

std::vector<u8> NetBandReceiver::take(const std::vector<u8>& datagram) {
    std::vector<std::vector<u8>> parts = split(datagram, kPacketSplit);
    std::vector<Packet> packets(parts.size());
    // One unreadable packet drops the whole datagram before expected_ has moved.
    for (size_t i = 0; i < parts.size(); i++)
        if (!read_packet(parts[i], packets[i])) return {};
    std::vector<u8> out;
    // With packets 7, 6, 5, 4, 3 and 5 expected, the search finds index 2, then 1, then 0, and
    // delivers 5, 6, 7. When no number matches, index 0 stands; if even that newest packet is
    // below expected_, the walk ends.
    while (true) {
        size_t at = 0;
        for (size_t i = 0; i < packets.size(); i++)
            if (packets[i].number == expected_) {
                at = i;
                break;
            }
        const Packet& p = packets[at];
        if (p.number < expected_) break;
        out.insert(out.end(), p.payload.begin(), p.payload.end());
        expected_ = p.number + 1;
        if (at == 0) break;
    }
    return out;
}

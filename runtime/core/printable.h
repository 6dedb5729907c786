// Text from outside (a service, a peer) made safe to show and to log.
#pragma once
#include <string>
#include <string_view>

// The text without control characters (bytes below 32 and 127).
inline std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

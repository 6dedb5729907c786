/*
 * Splits text into words and converts digits to numbers or bytes; a reader that returns false
 * leaves its output untouched.
 */
#include "runtime/core/text.h"

#include <cctype>

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for a negative char.
        while (i < line.size() && std::isspace(u8(line[i])))
            i++;
        size_t start = i;
        while (i < line.size() && !std::isspace(u8(line[i])))
            i++;
        // Trailing white space leaves an empty last word, which is dropped.
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool read_unsigned(std::string_view s, int base, u64& out) {
    if (s.empty()) return false;
    u64 v = 0;
    for (char c : s) {
        int d = hex_digit(c);
        if (d < 0 || d >= base) return false;
        // Tests before multiplying, so v * base + d cannot wrap. In base 16, a seventeenth F is
        // refused.
        if (v > (~u64(0) - u64(d)) / u64(base)) return false;
        v = v * u64(base) + u64(d);
    }
    out = v;
    return true;
}

void append_hex(std::string& out, u8 byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// "4F" gives 4 << 4 | 15, or 0x4F. Empty input succeeds with no bytes.
bool read_hex_bytes(std::string_view s, std::vector<u8>& out) {
    if (s.size() % 2 != 0) return false;
    std::vector<u8> bytes;
    bytes.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        int high = hex_digit(s[i]), low = hex_digit(s[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(u8(high << 4 | low));
    }
    out = std::move(bytes);
    return true;
}

// Small readers for the runtime's line protocols and record files: words,
// plain numbers and hexadecimal bytes, each read whole or refused.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/types.h"

// The words of a line, split at white space.
std::vector<std::string> split_words(std::string_view line);
// 0-15 for a hexadecimal digit of either case, else -1.
int hex_digit(char c);
// Digits only, in base 10 or 16: no sign, no prefix, nothing empty, no overflow.
bool read_unsigned(std::string_view s, int base, u64& out);
// The byte as two upper-case hexadecimal digits.
void append_hex(std::string& out, u8 byte);
// An even number of hexadecimal digits, two per byte.
bool read_hex_bytes(std::string_view s, std::vector<u8>& out);

// Set-up for the status display tests: a text layer in work RAM (so its cells
// read back directly), texts and pointer tables of the game image at their
// addresses, and a formatted print that renders the few formats the status
// display uses.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace status_test {
using namespace scenery_test;
using namespace p_mnk::status;

constexpr u32 kPlane = 0x06040000;
constexpr u32 kPlaneBytes = 0x2000;
// The C formatted conversion under the formatted print.
constexpr u32 kFormat = 0x06057490;
constexpr u32 kTexts = 0x06050000; // where tests place texts of their own

inline u32 cell(u32 offset) {
    return get16(kPlane + offset);
}
inline void put_text(u32 address, const std::string& s) {
    for (size_t i = 0; i <= s.size(); i++)
        wram::put8(wram_image(address + u32(i)), (address + u32(i)) & 0xFFFFF, i < s.size() ? u8(s[i]) : 0);
}
// The text cells from offset on, as characters, up to the first cell that is
// not a text cell.
inline std::string text_at(u32 offset) {
    std::string s;
    for (u32 c; ((c = cell(offset)) & 0xFF00) == 0xCA00 && (c & 0xFF) != 0; offset += 2)
        s += char(c & 0xFF);
    return s;
}

// One formatted conversion: the format text and the first value.
struct Print {
    u32 format, value;
};
inline std::vector<Print> g_prints;

class StatusTest : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        put32(p_mnk::kTextPlane, kPlane);
        g_prints.clear();
    }
    void clear_calls() {
        g_calls.clear();
        g_prints.clear();
    }
    // The formatted conversion into the print's buffer: the first value as
    // %08u for the large-number format and as decimal text otherwise; the
    // ratio's fixed text as "FIXED".
    void formatted_print() {
        stub<kFormat>([](SH2Context& c) {
            const u32 format = c.r[5], value = get32(c.r[6]);
            g_prints.push_back({format, value});
            char buf[32];
            if (format == kLargeNumberFormat)
                std::snprintf(buf, sizeof buf, "%08u", value);
            else if (format == kRatioFixedText)
                std::snprintf(buf, sizeof buf, "FIXED");
            else
                std::snprintf(buf, sizeof buf, "%d", i32(value));
            put_text(c.r[4], buf);
            c.r[0] = u32(std::strlen(buf));
        });
    }
    // A text of the game image at text (its own bytes) named by entry n of the
    // pointer table at table.
    static void pointer_text(u32 table, u32 n, u32 text, const std::string& s) {
        put32(table + 4 * n, text);
        put_text(text, s);
    }
    // Entry n of the status row table: three one-cell rows 0x1000 + 16n + row.
    static void row_entry(u32 n) {
        for (u32 k = 0; k < 3; k++) {
            const u32 at = kTexts + 0x1000 + 0x20 * n + 8 * k;
            put32(kStatusRowTable + kStatusRowSize * n + 4 * k, at);
            put16(at, 0x1000 + 16 * n + k);
            put16(at + 2, 0);
        }
    }
    // The entry whose rows stand at offset, or -1.
    static int rows_at(u32 offset) {
        const u32 c = cell(offset);
        if ((c & 0xF000) != 0x1000 || cell(offset + 0x80) != c + 1 || cell(offset + 0x100) != c + 2)
            return -1;
        return int((c - 0x1000) / 16);
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == address) v.push_back(c);
        return v;
    }
};

} // namespace status_test

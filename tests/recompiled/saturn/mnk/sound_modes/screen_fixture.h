// Set-up for the tests of the mode screens' drawing: the cell copy, the
// blank fill and the message spawn stood in by recorders, and the draws they
// took listed with their stack words.
#pragma once
#include <ostream>
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace screen_test {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::modes;

constexpr u32 kCopy = 0x06053D84, kFill = 0x0603AC5C, kSpawn = 0x06053D04;

// One draw: a copy (destination, add, source column and its five stack
// words), a fill (area and its cell word) or a spawn (column, row, colour,
// script).
struct Draw {
    u32 kind, r4, r5, r6, r7;
    std::vector<u32> words;
    bool operator==(const Draw&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Draw& d) {
    o << std::hex << "{" << d.kind << ": " << d.r4 << "," << d.r5 << "," << d.r6 << "," << d.r7;
    for (u32 w : d.words)
        o << "," << w;
    return o << "}";
}
// A copy to the text map from the cell sheet, by its Part's arguments.
inline Draw copy(u32 column, u32 row, u32 add, u32 source_column, u32 source_row, u32 width, u32 height,
                 u32 destination = kTextMap, u32 source = kCellSheet) {
    return {kCopy, column, row, add, source_column, {source_row, destination, source, width, height}};
}
inline Draw fill(u32 column, u32 row, u32 width, u32 height) {
    return {kFill, column, row, width, height, {modes::kBlankCell}};
}
inline Draw spawn(u32 column, u32 row, u32 colour, u32 script) {
    return {kSpawn, column, row, colour, script, {}};
}

class ScreenTest : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        stubs<kCopy, kFill, kSpawn>();
    }
    // The draws in order; a copy's and a fill's words as they lay on the stack.
    std::vector<Draw> draws() const {
        std::vector<Draw> out;
        for (const Call& c : g_calls) {
            if (c.address == kCopy)
                out.push_back({kCopy,
                               c.r4,
                               c.r5,
                               c.r6,
                               c.r7,
                               {c.stack[0] & 0xFFFF, c.stack[1], c.stack[2], c.stack[3] & 0xFFFF,
                                c.stack[4] & 0xFFFF}});
            if (c.address == kFill) out.push_back({kFill, c.r4, c.r5, c.r6, c.r7, {c.stack[0]}});
            if (c.address == kSpawn) out.push_back({kSpawn, c.r4, c.r5, c.r6, c.r7, {}});
        }
        return out;
    }
    // Runs a routine as its caller would, checking what it must give back.
    void run(SH2Fn fn) {
        mark_saved();
        ctx.macl = 0x5A5A1234;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.macl, 0x5A5A1234u);
        expect_saved();
    }
};

} // namespace screen_test

// Set-up for the draw-routine tests: a record with a pattern table and a part
// list, direction tables, the camera, stand-ins for the run-time arithmetic
// that do what those routines do, and the VDP1 commands the routines emit,
// each with its arguments and the vertex words it was handed.
#pragma once
#include <cmath>
#include <cstring>

#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace draw_test {
using namespace display_test;

constexpr u32 kPatterns = 0x06030000;
constexpr u32 kPartList = 0x06031000;
constexpr u32 fx(i32 whole) {
    return u32(whole) << 16;
}

// One VDP1 command a draw routine asked for.
struct Command {
    u32 entry;
    u32 level, r5, r6, r7;
    u32 character;          // sprite commands: the first stack long
    std::vector<u16> words; // the vertex words handed over
    u32 stack;              // r15 at the call
};

inline std::vector<Command> g_commands;
inline std::vector<u32> g_multiply_r2;

inline double get_double(u32 at) {
    const u64 bits = u64(get32(at)) << 32 | get32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
inline void put_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}

class DrawTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_commands.clear();
        g_multiply_r2.clear();
        using namespace draw_entry;
        stub<kIntegerToDouble>([](SH2Context& c) {
            put_double(get32(c.r[15]), double(i32(c.r[0])));
            c.r[15] += 4;
        });
        stub<kUnsignedToDouble>([](SH2Context& c) {
            put_double(get32(c.r[15]), double(c.r[0]));
            c.r[15] += 4;
        });
        stub<kDoubleMultiply>([](SH2Context& c) {
            g_multiply_r2.push_back(c.r[2]);
            put32(c.r[15] - 28, c.r[2]); // where the run time saves r2
            put_double(get32(c.r[15]), get_double(c.r[15] + 4) * get_double(c.r[15] + 12));
            c.r[15] += 20;
        });
        stub<kDoubleToInteger>([](SH2Context& c) {
            const double d = std::trunc(get_double(c.r[15]));
            c.r[0] = u32(u64(i64(d)));
            c.r[15] += 8;
        });
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = u32(i32(c.r[4]) >> 16); });
        stub<kFixedDivide>([](SH2Context& c) {
            const i64 q = c.r[5] ? (i64(i32(c.r[4])) * 65536) / i32(c.r[5]) : 0x7FFFFFFF;
            c.r[0] = u32(u64(q));
        });
        stub<kDivide>([](SH2Context& c) {
            c.r[0] = c.r[0] ? u32(i32(c.r[1]) / i32(c.r[0])) : 0;
            c.r[1] = c.r[0];
        });
        // The corner routine as the library's callers rely on it.
        stub<kTurnedCorners>([](SH2Context& c) {
            const u32 x0 = get32(c.r[15]), y0 = get32(c.r[15] + 4), hx = get32(c.r[15] + 8);
            const u32 hy = get32(c.r[15] + 12), to = get32(c.r[15] + 16);
            const u32 us[4] = {x0 - hx, x0 + hx, x0 + hx, x0 - hx},
                      vs[4] = {y0 - hy, y0 - hy, y0 + hy, y0 + hy};
            for (u32 k = 0; k < 4; k++) {
                put16(to + 4 * k, c.r[4] + u32(i32(c.r[7] * us[k] - c.r[6] * vs[k]) >> 16));
                put16(to + 4 * k + 2, c.r[5] + u32(i32(c.r[6] * us[k] + c.r[7] * vs[k]) >> 16));
            }
        });
        sprite_command<kNormalSprite>(2);
        sprite_command<kScaledSprite>(4);
        sprite_command<kDistortedSprite>(8);
        line_command<kLine>(4);
        line_command<kPolyline>(8);
        line_command<kPolygon>(8);
        put32(kRecord + record::kPatternTable, kPatterns);
        put32(kCameraX, 0);
        put32(kCameraY, 0);
        put32(kCameraZ, 0);
        st32(0xFFFFFF08, 0); // DVCR
    }
    template <u32 A> void sprite_command(u32 words) {
        stub<A>([words](SH2Context& c) {
            Command m{A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15]), {}, c.r[15]};
            for (u32 k = 0; k < words; k++)
                m.words.push_back(u16(get16(get32(c.r[15] + 4) + 2 * k)));
            g_commands.push_back(m);
        });
    }
    template <u32 A> void line_command(u32 words) {
        stub<A>([words](SH2Context& c) {
            Command m{A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15]), {}, c.r[15]};
            for (u32 k = 0; k < words; k++)
                m.words.push_back(u16(get16(c.r[7] + 2 * k)));
            g_commands.push_back(m);
        });
    }
    // Pattern `pattern` selects a part list of `count` parts of the given words each.
    void parts(u16 pattern, u16 count, std::initializer_list<std::vector<i16>> list) {
        put16(kRecord + record::kPattern, pattern);
        put32(kPatterns + 4 * (pattern - 1), kPartList);
        put16(kPartList, count);
        u32 at = kPartList + 2;
        for (const auto& p : list)
            for (i16 w : p) {
                put16(at, u16(w));
                at += 2;
            }
    }
    // One direction's sine and cosine (the tables share storage: set y after x).
    void direction(u32 i, i16 s, i16 c) {
        put16(kDirectionXTable + 2 * i, u16(s));
        put16(kDirectionYTable + 2 * i, u16(c));
    }
    // The record at depth d in front of the camera, at camera-relative x and y.
    void place(u32 x, u32 y, u32 depth) {
        put32(kRecord + record::kPositionX, x);
        put32(kRecord + record::kPositionY, y);
        put32(kRecord + record::kPositionZ, 0 - depth);
    }
    void draw(SH2Fn fn) {
        ctx.r[4] = kRecord;
        ctx.macl = 0x600DF00D;
        run(fn);
        EXPECT_EQ(ctx.macl, 0x600DF00Du);
    }
    u32 calls_to(u32 address) const {
        u32 n = 0;
        for (const Call& c : g_calls)
            n += c.address == address;
        return n;
    }
    static std::vector<u16> words(std::initializer_list<i32> v) {
        std::vector<u16> w;
        for (i32 x : v)
            w.push_back(u16(x));
        return w;
    }
};

} // namespace draw_test

// Set-up for the test-menu page tests: the print, long fill, division and
// frame wait that the pages call stood in by small routines that do what the
// game's do (the print formats its text with snprintf) and log each call.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {

struct PrintCall {
    u32 at, text, arg;
    bool operator==(const PrintCall&) const = default;
};
inline std::vector<PrintCall> g_prints;
inline std::vector<ServiceCall> g_fills;
inline u32 g_divisions = 0;
inline u32 g_waits = 0;
// The wait after which the confirm key shows as pressed (0: never).
inline u32 g_confirm_after = 0;
// Edge bytes (system, port 2) that show after each wait, one pair a wait;
// past its end the confirm key, so that a page always leaves.
struct Edges {
    u8 system, port2;
};
inline std::vector<Edges> g_edge_script;

inline std::string text_at(u32 address) {
    std::string s;
    for (u32 c; (c = get8(address)) != 0; address++)
        s += char(c);
    return s;
}
inline void print_stand_in(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    const u32 text = ld32(sp), arg = ld32(sp + 4);
    g_prints.push_back({ctx.r[4], text, arg});
    char out[256];
    // Up to four arguments; the formats take the ones they name.
    std::snprintf(out, sizeof out, text_at(text).c_str(), arg, ld32(sp + 8), ld32(sp + 12), ld32(sp + 16));
    u32 at = ctx.r[4];
    for (const char* c = out; *c; c++, at += 2)
        st16(at, 0xCA00 + u8(*c));
    rts(ctx);
}
inline void fill_stand_in(SH2Context& ctx) {
    g_fills.push_back({p_stv::menu::kLongFill, ctx.r[4], ctx.r[5], ctx.r[6]});
    for (u32 i = 0; i < ctx.r[5]; i++)
        st32(ctx.r[4] + 4 * i, ctx.r[6]);
    rts(ctx);
}
inline void divide_stand_in(SH2Context& ctx) {
    g_divisions++;
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] / ctx.r[0];
    rts(ctx);
}
inline void frame_wait_stand_in(SH2Context& ctx) {
    // A page that never leaves ends the test instead of filling the memory.
    if (g_waits > 1000) throw std::runtime_error("the page never left");
    if (++g_waits == g_confirm_after) put8(p_stv::kSystemPressed, 0x10);
    if (!g_edge_script.empty()) {
        const Edges e = g_waits <= g_edge_script.size() ? g_edge_script[g_waits - 1] : Edges{0x10, 0};
        put8(p_stv::kSystemPressed, e.system);
        put8(p_stv::menu::kPort2Pressed, e.port2);
    }
    rts(ctx);
}

// The program's division routines: r1 by r0, result in r0.
inline void signed_divide(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void signed_remainder(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}
inline void unsigned_remainder(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}

class MenuTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_prints.clear();
        g_fills.clear();
        g_divisions = g_waits = g_confirm_after = 0;
        g_edge_script.clear();
        stand_in(p_stv::menu::kPrint, print_stand_in);
        stand_in(p_stv::menu::kLongFill, fill_stand_in);
        stand_in(p_stv::menu::kUnsignedDivide, divide_stand_in);
        stand_in(p_stv::menu::kFrameWait, frame_wait_stand_in);
        stand_in(p_stv::menu::kSignedDivide, signed_divide);
        stand_in(p_stv::menu::kSignedRemainder, signed_remainder);
        stand_in(p_stv::menu::kUnsignedRemainder, unsigned_remainder);
        put32(p_stv::menu::kTextPlane, p_stv::kTextCells);
    }
    static void put_text(u32 address, const char* s) {
        do
            put8(address++, u8(*s));
        while (*s++);
    }
    static u32 cell_at(u32 address) { return ld16(address); }
    // The characters of the printed cells from address up to a blank cell.
    static std::string cells_text(u32 address) {
        std::string s;
        for (u32 c; ((c = ld16(address)) & 0xFF00) == 0xCA00; address += 2)
            s += char(c & 0xFF);
        return s;
    }
};

} // namespace stv_test

// Shared set-up for the display, sound, rank and stage-start tests: callees
// stood in at their entries by a recorder that logs each call's r4-r7 and
// first stack long and answers r0 from a per-entry script, and VDP2 memory
// read and written through the bus.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/stv/display_text/display_text.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

namespace de = p_stv::display_entry;
namespace dt = p_stv::display_text;

struct Call {
    u32 entry, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// r0 answers per entry, taken in order; an entry with none left answers 0.
inline std::map<u32, std::deque<u32>> g_answers;
inline u32 g_first_stack = 0;
// Each call's first stack long, in call order.
inline std::vector<u32> g_fifths;

template <u32 Entry> void recorder(SH2Context& ctx) {
    g_calls.push_back({Entry, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_first_stack = ld32(ctx.r[15]);
    g_fifths.push_back(g_first_stack);
    std::deque<u32>& a = g_answers[Entry];
    ctx.r[0] = 0;
    if (!a.empty()) {
        ctx.r[0] = a.front();
        a.pop_front();
    }
    rts(ctx);
}

inline std::vector<u32> entries_of(const std::vector<Call>& calls) {
    std::vector<u32> out;
    for (const Call& c : calls)
        out.push_back(c.entry);
    return out;
}
inline std::vector<Call> calls_to(u32 entry) {
    std::vector<Call> out;
    for (const Call& c : g_calls)
        if (c.entry == entry) out.push_back(c);
    return out;
}

class DisplayTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_calls.clear();
        g_answers.clear();
        g_first_stack = 0;
        g_fifths.clear();
    }
    // A recorder in place of the callee at Entry for this test.
    template <u32 Entry> void record() { stand_in(Entry, recorder<Entry>); }
    static void answer(u32 entry, std::initializer_list<u32> values) {
        g_answers[entry].insert(g_answers[entry].end(), values);
    }
};

} // namespace stv_test

namespace stv_test {
// The run-time's 16.16 multiply and divide, logging their operands.
inline std::vector<std::pair<u32, u32>> g_fixed_ops;
inline void fixed_multiply_stand_in(SH2Context& ctx) {
    g_fixed_ops.push_back({ctx.r[4], ctx.r[5]});
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
    rts(ctx);
}
inline void fixed_divide_stand_in(SH2Context& ctx) {
    g_fixed_ops.push_back({ctx.r[4], ctx.r[5]});
    const i64 d = i32(ctx.r[5]);
    ctx.r[0] = d == 0 ? 0 : u32(i64(u64(i64(i32(ctx.r[4]))) << 16) / d);
    rts(ctx);
}
} // namespace stv_test

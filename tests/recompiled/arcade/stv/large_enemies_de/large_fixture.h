// Set-up for the large enemies' tests: the enemy kit's fixture (its divider,
// shift and absolute value as the game's), a log that also keeps r7 and the
// pushed fifth argument, and an object with a record run.
#pragma once
#include <map>
#include <vector>

#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace large_test {

using namespace enemies_test;
using namespace p_stv::large_enemies_de;
namespace field = p_stv::large_enemies_de::slot;
namespace rec = p_stv::large_enemies_de::rec;

struct Seen {
    u32 target, r4, r5, r6, r7, fifth;
    bool operator==(const Seen&) const = default;
};
inline std::vector<Seen> g_seen;

// Routines whose effect the tests check by their arguments.
template <u32 Target> void seeing(SH2Context& ctx) {
    g_seen.push_back({Target, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    rts(ctx);
}

// Routines that log their arguments and answer what the test put in
// g_result for them; the random stand-in answers the fixture's queue.
inline std::map<u32, u32> g_result;
template <u32 Target> void step_in(SH2Context& ctx) {
    g_seen.push_back({Target, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    ctx.r[0] = g_result[Target];
    rts(ctx);
}
inline void random_seen(SH2Context& ctx) {
    g_seen.push_back({enemies_entry::kRandom, 0, 0, 0, 0, 0});
    ctx.r[0] = next_answer();
    rts(ctx);
}
// A run of r5 records for slot r4 when g_result gives its first record.
inline void reserve_run(SH2Context& ctx) {
    constexpr u32 kReserve = 0x0601562A;
    g_seen.push_back({kReserve, ctx.r[4], ctx.r[5], 0, 0, 0});
    ctx.r[0] = g_result[kReserve];
    if (ctx.r[0] != 0) {
        st32(ctx.r[4] + 188, ctx.r[0]);
        st8(ctx.r[4] + 157, ctx.r[5]);
    }
    rts(ctx);
}

// The limit of r4 to -r5..r5, as the game's.
inline void limit_seen(SH2Context& ctx) {
    constexpr u32 kLimit = 0x06027B34;
    g_seen.push_back({kLimit, ctx.r[4], ctx.r[5], 0, 0, 0});
    const i32 v = i32(ctx.r[4]), m = i32(ctx.r[5]);
    ctx.r[0] = u32(v > m ? m : v < -m ? -m : v);
    rts(ctx);
}

const u32 kObject = enemies_test::slot(300);
constexpr u32 kRun = 0x060B799C + 96 * 10; // a run in the first shot list

class LargeTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        g_seen.clear();
        g_result.clear();
        put32(kObject + field::kRun, kRun);
    }
    static u32 record(u32 i) { return kRun + kRunRecordSize * i; }
    // Every byte of n records from the first of the run.
    static std::vector<u8> records(u32 first, u32 n) {
        std::vector<u8> out;
        for (u32 a = record(first); a < record(first + n); a++)
            out.push_back(u8(get8(a)));
        return out;
    }
    static void fill_records(u32 first, u32 n, u8 v) {
        for (u32 a = record(first); a < record(first + n); a++)
            put8(a, v);
    }
    static std::vector<u32> order() {
        std::vector<u32> out;
        for (const Seen& s : g_seen)
            out.push_back(s.target);
        return out;
    }
    std::vector<Seen> seen_of(u32 target) const {
        std::vector<Seen> out;
        for (const Seen& s : g_seen)
            if (s.target == target) out.push_back(s);
        return out;
    }
};

} // namespace large_test

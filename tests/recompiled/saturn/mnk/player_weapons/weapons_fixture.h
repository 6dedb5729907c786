// Set-up for the player-weapons tests: the current player, web-lock entries
// and object slots in work RAM, stand-ins that record their calls, and
// stand-ins for the run-time arithmetic that compute what the game's own
// routines compute (integer division, doubles, 16.16 multiply and divide).
#pragma once
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace weapons_test {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kShip = 0x0607DEF8 + 192 * 2; // a ship slot
constexpr u32 kStrandOwnerBlock = 100;      // first slot of player 0's weapon block

inline u32 enemy(u32 i) {
    return kFirstEnemySlot + 192 * i;
}

// One call a stand-in took: where, its argument registers and the top stack longs.
struct Call {
    u32 address;
    u32 r0, r1, r4, r5, r6, r7;
    u32 sp;
    u32 stack[3];
};

inline std::vector<Call> g_calls;
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;

template <u32 A> void recording(SH2Context& ctx) {
    Call c{A, ctx.r[0], ctx.r[1], ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[15], {}};
    for (u32 k = 0; k < 3; k++)
        c.stack[k] = wram_image(ctx.r[15]) ? get32(ctx.r[15] + 4 * k) : 0;
    g_calls.push_back(c);
    auto it = g_behaviour.find(A);
    if (it != g_behaviour.end() && it->second) it->second(ctx);
    rts(ctx);
}

inline double get_double(u32 a) {
    return std::bit_cast<double>(u64(get32(a)) << 32 | get32(a + 4));
}
inline void put_double(u32 a, double v) {
    const u64 bits = std::bit_cast<u64>(v);
    put32(a, u32(bits >> 32));
    put32(a + 4, u32(bits));
}

class WeaponsTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_behaviour.clear();
        no_fourth_ship();
    }
    void TearDown() override {
        g_behaviour.clear();
        no_fourth_ship();
        MnkTest::TearDown();
    }
    // The fourth ship's files are not loaded, no player flies it, and its
    // window holds no lock.
    static void no_fourth_ship() {
        roster::fourth[0] = roster::fourth[1] = false;
        roster::available = false;
        std::memset(roster::web_data, 0, sizeof roster::web_data);
        std::memset(ilvo::extra, 0, sizeof ilvo::extra);
    }
    template <u32 A> void stub(std::function<void(SH2Context&)> f = {}) {
        g_behaviour[A] = std::move(f);
        stand_in(A, recording<A>);
    }
    // The run-time arithmetic, computing as the game's routines do.
    void arithmetic() {
        stub<weapon_entry::kDivide>([](SH2Context& c) {
            if (c.r[0] == 0) {
                put32(kRuntimeErrorWord, 1102);
                c.r[0] = 0;
            } else {
                c.r[0] = u32(i32(c.r[1]) / i32(c.r[0]));
            }
        });
        stub<weapon_entry::kRemainder>([](SH2Context& c) {
            if (c.r[0] == 0) {
                put32(kRuntimeErrorWord, 1102);
                c.r[0] = 0;
            } else {
                c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
            }
        });
        stub<weapon_entry::kByteCopy>([](SH2Context& c) {
            for (u32 k = 0; k < c.r[0]; k++)
                put_bytes(c.r[1] + k, {u8(get8(c.r[2] + k))});
            c.r[1] += c.r[0];
            c.r[0] = 0;
        });
        stub<weapon_entry::kAbsolute>([](SH2Context& c) { c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4]; });
        stub<weapon_entry::kIntToDouble>([](SH2Context& c) {
            put_double(get32(c.r[15]), double(i32(c.r[0])));
            c.r[15] += 4;
        });
        stub<weapon_entry::kUnsignedToDouble>([](SH2Context& c) {
            put_double(get32(c.r[15]), double(c.r[0]));
            c.r[15] += 4;
        });
        stub<weapon_entry::kDoubleMultiply>([](SH2Context& c) {
            put_double(get32(c.r[15]), get_double(c.r[15] + 4) * get_double(c.r[15] + 12));
            c.r[15] += 20;
        });
        stub<weapon_entry::kDoubleToInt>([](SH2Context& c) {
            const double v = std::trunc(get_double(c.r[15]));
            c.r[0] = u32(u64(i64(std::fmod(std::fabs(v), 4294967296.0))) & 0xFFFFFFFF);
            if (v < 0) c.r[0] = 0 - c.r[0];
            c.r[15] += 8;
        });
        stub<weapon_entry::kFixedMultiply>(
            [](SH2Context& c) { c.r[0] = u32(u64(i64(i32(c.r[4])) * i64(i32(c.r[5]))) >> 16); });
        stub<weapon_entry::kFixedDivide>([](SH2Context& c) {
            const i64 n = i64(i32(c.r[4])) * 65536;
            const i64 d = i32(c.r[5]);
            c.r[0] = d == 0 ? (n >= 0 ? 0x7FFFFFFFu : 0x80000000u) : u32(n / d);
        });
        stub<weapon_entry::kIntToFixed>([](SH2Context& c) { c.r[0] = c.r[4] << 16; });
    }
    // Calls fn with callee-saved registers marked; checks the return and the stack.
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        ctx.macl = 0x5EED5EED;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    void player(u32 p, u32 ship_type = 0) {
        put32(kCurrentPlayer, p);
        put32(kShipType, ship_type);
    }
    void entry_count(u32 p, u32 n) { put16(kEntryCount + 2 * p, n); }
    // An entry in the game layout.
    static u32 game_entry(u32 p, u32 i) { return kWebLocks + 64 * p + 8 * i; }
    void hold(u32 p, u32 i, u32 target, u8 tag, u8 launched = 0, u8 age = 0, u8 outside = 0) {
        const u32 e = entry_address(p, i);
        st8(e, tag);
        st8(e + 1, age);
        st8(e + 2, launched);
        st8(e + 3, outside);
        st32(e + 4, target);
    }
    // A live lockable object at a slot.
    void object(u32 at, u8 kind, u32 x, u32 y, u32 z, u8 flags = slot::kLockable, u8 phase = 1) {
        put_bytes(at, {kind, 0, phase});
        put_bytes(at + slot::kFlags, {flags});
        put32(at + slot::kPosition, x);
        put32(at + slot::kPosition + 4, y);
        put32(at + slot::kPosition + 8, z);
    }
};

} // namespace weapons_test

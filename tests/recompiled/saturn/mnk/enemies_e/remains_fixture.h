// Shared set-up for the tests of the remains handlers: the enemy-test
// stand-ins, plus recording stand-ins for the routines the handlers reach by
// address (each logs its address and arguments in order and answers what the
// test queued), a remains slot with a set-up record and a record run, and
// the game-data tables they read.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace remains_test {
using namespace enemies_test;
using namespace p_mnk::remains;
namespace data = p_mnk::remains_data;
namespace callee = p_mnk::remains_callee;
namespace handler = p_mnk::remains_handler;

constexpr u32 kObject = slot_at(40);
constexpr u32 kSetUp = 0x06031000;   // the set-up record
constexpr u32 kOffsets = 0x06031040; // its offset list
constexpr u32 kRunBase = 0x060BF44C; // the first record of shot_lists
constexpr u32 kDepthEntry = 0x060C970C;
constexpr u32 kFirstFree = slot_at(320);
constexpr u32 kRecordSize = 96;

struct Call {
    u32 address, r4, r5, r6, r7;
    std::vector<u32> stack; // the longs a callee with stack arguments found
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
// Answers in r0, by callee, in the order queued; 0 once used up.
inline std::map<u32, std::deque<u32>>& answers() {
    static std::map<u32, std::deque<u32>> a;
    return a;
}

template <u32 Address, u32 StackLongs = 0> void recorder(SH2Context& c) {
    Call call{Address, c.r[4], c.r[5], c.r[6], c.r[7], {}};
    for (u32 k = 0; k < StackLongs; k++)
        call.stack.push_back(get32(c.r[15] + 4 * k));
    log().push_back(call);
    std::deque<u32>& queued = answers()[Address];
    c.r[0] = 0;
    if (!queued.empty()) {
        c.r[0] = queued.front();
        queued.pop_front();
    }
    rts(c);
}
inline void int_to_fixed(SH2Context& c) {
    log().push_back({callee::kIntToFixed, c.r[4], 0, 0, 0, {}});
    c.r[0] = c.r[4] << 16;
    rts(c);
}
inline void signed_remainder(SH2Context& c) {
    log().push_back({callee::kSignedRemainder, c.r[1], c.r[0], 0, 0, {}});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
// The heading vector as the game forms it: x = dx * length, y = -dy * length.
inline void heading_vector(SH2Context& c) {
    log().push_back({callee::kHeadingVector, c.r[4], c.r[5], c.r[6], 0, {}});
    const u32 h = (c.r[5] & 0xFFFF) >> 8;
    const i32 len = i16(c.r[6]);
    put32(c.r[4], u32(i32(i16(get16(kDirectionXTable + 2 * h))) * len));
    put32(c.r[4] + 4, 0u - u32(i32(i16(get16(kDirectionYTable + 2 * h))) * len));
    rts(c);
}

class RemainsTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        log().clear();
        answers().clear();
        stand_in(callee::kIntToFixed, int_to_fixed);
        stand_in(callee::kSignedRemainder, signed_remainder);
        stand_in(callee::kHeadingVector, heading_vector);
        stand_in(callee::kShotPattern, recorder<callee::kShotPattern>);
        stand_in(callee::kSpawnAt, recorder<callee::kSpawnAt, 4>);
        stand_in(callee::kBehaviour, recorder<callee::kBehaviour, 9>);
        stand_in(callee::kEighthScroll, recorder<callee::kEighthScroll>);
        stand_in(callee::kLinkCorrection, recorder<callee::kLinkCorrection>);
        stand_in(callee::kPlaceAlong, recorder<callee::kPlaceAlong>);
        stand_in(callee::kPlaceAlongTurned, recorder<callee::kPlaceAlongTurned>);
        stand_in(callee::kPlaceOne, recorder<callee::kPlaceOne>);
        stand_in(callee::kPlaceViewRun, recorder<callee::kPlaceViewRun>);
        stand_in(callee::kPlaceViewCopy, recorder<callee::kPlaceViewCopy>);
        stand_in(callee::kPlaceViewCore, recorder<callee::kPlaceViewCore>);
        stand_in(callee::kExplosionStart, recorder<callee::kExplosionStart>);
        reset_memory();
    }
    // Work RAM cleared, with player 1's entry (its depth limit far behind
    // every test object), a seed and a successor table of made-up handlers.
    void reset_memory() {
        std::memset(g_wram_h, 0, kWorkRamSize);
        put32(p_mnk::kShadowPlane1, kDepthEntry);
        put32(kDepthEntry + data::kEntryDepth, fx(-100));
        put32(kRandomSeed, 0x12345678);
        for (u32 k = 0; k < 8; k++)
            put32(p_mnk::kWreckHandlers + 4 * k, successor(k));
    }
    static u32 successor(u32 k) { return 0x06050000 + 0x100 * (k & 7); }
    // The successor the last random number picked.
    static u32 picked_successor() { return successor(get32(kRandomSeed)); }

    // A remains object as the scripted set-up leaves it, with a run of
    // `run` records; `control`, `groups` and the index byte as given.
    void make_remains(u32 control, u32 groups, u32 index_byte, u32 run = 10) {
        put16(kObject + kControl, control);
        put16(kObject + kGroupWord, groups);
        put_bytes(kObject + kIndexByte, {u8(index_byte)});
        put_bytes(kObject + kRunCount, {u8(run)});
        put32(kObject + kRun, kRunBase);
        put32(kObject + kSetUpRecord, kSetUp);
        put32(kObject + kLink, 0x060C984C);
        put_bytes(kObject + kBehaviour, {0xFF});
        put_bytes(kObject + 0, {1});
        put_vec(kObject + kX, fx(10), fx(20), fx(30));
        put16(kSetUp + 0, control);
        put16(kSetUp + 4, groups);
        put_bytes(kSetUp + 10, {u8(index_byte)});
    }
    void phase(u32 p) { put_bytes(kObject + 2, {u8(p)}); }
    u32 record(u32 i) const { return kRunBase + i * kRecordSize; }
    // The logged calls to one callee.
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> found;
        for (const Call& c : log())
            if (c.address == address) found.push_back(c);
        return found;
    }
    std::vector<u32> order() const {
        std::vector<u32> o;
        for (const Call& c : log())
            o.push_back(c.address);
        return o;
    }
    // The records queued on display_list, in order.
    std::vector<u32> drawn() {
        std::vector<u32> d;
        for (u32 i = 0; i < queued(); i++)
            d.push_back(get32(kDisplayList + 4 * i));
        return d;
    }
    // A call of a handler with r8-r14 marked, checked for its return.
    void handle(SH2Fn f) {
        mark_saved();
        call(f, kObject);
        expect_saved();
    }
    // Bytes of a range, to show what a call left untouched.
    std::vector<u8> bytes(u32 at, u32 n) const {
        std::vector<u8> b;
        for (u32 i = 0; i < n; i++)
            b.push_back(u8(get8(at + i)));
        return b;
    }
};

} // namespace remains_test

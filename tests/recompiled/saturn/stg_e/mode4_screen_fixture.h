// The mode-4 screen's tests: every callee it names stood in for by a
// recorder, the turns counted at the soft-reset check, which ends the
// routine after a set number of turns.
#pragma once
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {

constexpr u32 kMode = 0x0608FFB8;
constexpr u32 kSubMode = 0x0608FFB9;
constexpr u32 kShipWord = 0x060C5526;
constexpr u32 kCues = 0x060EFABC;
constexpr u32 kFlags = 0x060EFAB8;
constexpr u32 kLeave = 0x060EFADC;
constexpr u32 kCount = 0x060EFAE0;
constexpr u32 kFrames = 0x060EFAE4;
constexpr u32 kInputMode = 0x060EFAE8;
constexpr u32 kFrameCounter = 0x060EFAB0;
constexpr u32 kScreenValue = 0x06090138;
constexpr u32 kPad1 = 0x06073536;
constexpr u32 kPad2 = 0x06073540;
// The frame base: below the eight saved longs and the 100-byte frame.
constexpr u32 kFrameBase = kStack - 32 - 100;

constexpr u32 kSpawn = 0x06007CEC;
constexpr u32 kJoin = 0x06014DE6;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kMusic = 0x06011FF4;
constexpr u32 kFrameWait = 0x0606116E;
constexpr u32 kPeripherals = 0x06061530;
constexpr u32 kSample = 0x0600562A;
constexpr u32 kSoftReset = 0x0602231C;
constexpr u32 kStopStreams = 0x06012BE4;
constexpr u32 kRunObjects = 0x06007F28;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kOpenEntry = 0x06024EE0;
constexpr u32 kGlyphNumber = 0x0603A784;
constexpr u32 kBlockNumber = 0x0603A54C;
constexpr u32 kGlyph = 0x0603AB2C;
constexpr u32 kBlock = 0x0603AA58;
constexpr u32 kFill = 0x0603AC5C;

// The turns the routine may run, and whether the check reports a reset.
struct Turns {
    static u32& limit() {
        static u32 l;
        return l;
    }
    static u32& done() {
        static u32 d;
        return d;
    }
    static bool& reset() {
        static bool r;
        return r;
    }
    static void check(SH2Context& c) {
        log().push_back({kSoftReset, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        done()++;
        c.r[0] = 0;
        if (reset()) {
            put8_mode(2, 0);
            c.r[0] = 1;
        } else if (done() >= limit() && get8(kMode) == 4) {
            put8_mode(9, get8(kSubMode));
        }
        rts(c);
    }
    static void put8_mode(u32 mode, u32 sub) { put_bytes(kMode, {u8(mode), u8(sub)}); }
};

// The linked-entry opener: the entry of the index it is given.
inline void open_entry(SH2Context& c) {
    log().push_back({kOpenEntry, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = 0x060C970C + c.r[7] * 0x140;
    rts(c);
}

class Mode4Test : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record_all<0x06044318, 0x0604FEFC, 0x0605CA7C, 0x06010F38, 0x0605D4C0, 0x0605D1A2, 0x060116A8,
                   0x060121E6, 0x0604F438, 0x060124A8, 0x06007BE8, 0x0605BBB4, 0x0605BDA2, 0x0605BAC2,
                   0x0605BDB0, 0x060176E0, 0x060252AC, 0x0605F908, 0x0605EB50, 0x0605BDA8, 0x06014E4C,
                   0x06061060, 0x0605E920, 0x060121FC, 0x06012CA6, 0x0600DDDC, 0x06011822, 0x06011A38,
                   0x06012D24, 0x06022698, 0x0603BF6E, 0x06039E68, 0x0605FA48, 0x0605E6F0, 0x0605E598,
                   0x060155A4, 0x06007C38, 0x060211A0, 0x0601168A, 0x06014E7A>();
        record_all<kSpawn, kJoin, kSound, kMusic, kFrameWait, kPeripherals, kSample, kStopStreams,
                   kRunObjects, kRandom, kGlyphNumber, kBlockNumber, kGlyph, kBlock, kFill, 0x0604E0F4,
                   0x060504E4, 0x06007BB0, 0x06060E0C, 0x06060CB8, 0x0600DF0C, 0x0605C054, 0x0605C29C,
                   0x0605C260, 0x060107F4, 0x0605C0FC>();
        stand_in(kSoftReset, Turns::check);
        stand_in(kOpenEntry, open_entry);
        Turns::limit() = 1;
        Turns::done() = 0;
        Turns::reset() = false;
        put32(0x0608FFC0, 352);
        put32(0x0608FFC4, 224);
    }
    template <u32... A> void record_all() { (record<A>(), ...); }
    // Runs the screen in state sub for the given number of turns.
    void screen(u32 sub, u32 turns) {
        Turns::limit() = turns;
        Turns::done() = 0;
        put_bytes(kMode, {4, u8(sub)});
        run(p_stg_e::f_060E210C, 0);
    }
    u32 count(u32 address) const { return u32(calls_to(address).size()); }
};

} // namespace stg_e_test

// The mode-15 screen's tests: every callee the screen names stood in for by
// a recorder, the scene table of the overlay image filled with the scenes'
// offsets, and the routine's stack frame built as its start builds it. The
// soft-reset check counts the frames and ends the screen after a set number.
#pragma once
#include <algorithm>
#include <bit>

#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {

namespace attract_test {
using namespace p_stg_e::attract;
using namespace p_stg_e::attract::callee;
using p_stg_e::kViewDrift;

constexpr u32 kMode = 0x0608FFB8;
constexpr u32 kSub = 0x0608FFB9;
constexpr u32 kCounter1 = 0x0609010C;
constexpr u32 kCounter2 = 0x060C552C;
constexpr u32 kLanguage = 0x06090138;
constexpr u32 kDirty = 0x0607ADAC;
// The stack pointer inside the routine: the seven saved registers, PR and
// the spare long below them.
constexpr u32 kFrameStack = kStack - 36;

constexpr u32 kOffsets[28] = {84,   716,  1000, 1082, 1296, 1364, 1454, 1564, 1756, 2174,
                              2476, 2636, 2996, 3038, 3236, 3400, 3442, 3740, 3824, 4116,
                              4206, 4456, 4548, 4836, 5068, 5326, 5500, 5542};

// The frames the screen may run, and whether the check reports a reset.
struct Frames {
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
            put_bytes(kMode, {2, 0});
            c.r[0] = 1;
        } else if (done() >= limit() && get8(kMode) == 15) {
            put8_mode(9);
        }
        rts(c);
    }
    static void put8_mode(u32 mode) { wram::put8(g_wram_h, kMode & 0xFFFFF, mode); }
};

// The C library's double routines, with their stack conventions.
inline double get_double(u32 at) {
    return std::bit_cast<double>(u64(get32(at)) << 32 | get32(at + 4));
}
inline void put_double(u32 at, double d) {
    const u64 bits = std::bit_cast<u64>(d);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}
inline void to_double(SH2Context& c) {
    log().push_back({kToDouble, c.r[0], 0, 0, 0, 0});
    put_double(get32(c.r[15]), double(c.r[0]));
    c.r[15] += 4;
    rts(c);
}
inline void multiply_doubles(SH2Context& c) {
    log().push_back({kMultiplyDoubles, 0, 0, 0, 0, 0});
    put_double(get32(c.r[15]), get_double(c.r[15] + 4) * get_double(c.r[15] + 12));
    c.r[15] += 20;
    rts(c);
}
inline void double_to_integer(SH2Context& c) {
    log().push_back({kDoubleToInteger, 0, 0, 0, 0, 0});
    c.r[0] = u32(i32(get_double(c.r[15])));
    c.r[15] += 8;
    rts(c);
}

inline void fixed_multiply(SH2Context& c) {
    log().push_back({kFixedMultiply, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = u32(u64(i64(i32(c.r[4])) * i64(i32(c.r[5]))) >> 16);
    rts(c);
}

class AttractTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record_all<kObjectsCleared, kRunObjects, kGraphicsIndex, kSpriteSet, kPartPoolEmptied, kDrawList,
                   kViewReset, kFillWords, kDisplayOn, kDisplayOff, kVdp2Item, kStopSound, kRootDirectory,
                   kLoadFile, kChangeDirectory, kStopStreams, kStopStream, kTextFile, kSceneFile, kStartLoad,
                   kStepLoad, kShotsCleared, kTextCleared, kCaption, kSpawnList, kMessage, kMessageColours>();
        record_all<kSoundBank, kSampleEdges, kCopyBytes, kVdp1Setup, kVdp1Erase, kVdp1TvMode,
                   kVdp1FrameChange, kVdp1EraseColour, kVdp1CharactersCleared, kOpenCommands, kCloseCommands,
                   kLocalOrigin, kSystemClip, kSpriteControl, kPriority, kVramConfig, kScrollScreen,
                   kCyclePatterns, kBackScreen, kFade, kColourOffset, kFrameWait, kPeripherals>();
        record_all<kObjectHeadersCleared, kSpriteSetReleased, kColourSet, kMusic, kSound, kPicture,
                   kDiscAudio, kGlyph>();
        record<kColourCalculation>();
        stand_in(kFixedMultiply, fixed_multiply);
        stand_in(kToDouble, to_double);
        stand_in(kMultiplyDoubles, multiply_doubles);
        stand_in(kDoubleToInteger, double_to_integer);
        stand_in(kSoftReset, Frames::check);
        Frames::limit() = 1;
        Frames::done() = 0;
        Frames::reset() = false;
        for (u32 i = 0; i < 28; i++)
            put16(kSceneTable + 2 * i, kOffsets[i]);
        put32(0x0608FFC0, 352);
        put32(0x0608FFC4, 224);
    }
    template <u32... A> void record_all() { (record<A>(), ...); }

    // Runs the entry on the routine's frame for the given number of frames
    // and checks that it returned to the routine's caller.
    void screen(SH2Fn entry, u32 sub, u32 frames, u32 mode = 15) {
        Frames::limit() = frames;
        Frames::done() = 0;
        put_bytes(kMode, {u8(mode), u8(sub)});
        mark_saved();
        push_saved(ctx, 8);
        push(ctx, kReturn);
        ctx.r[15] -= 4;
        ctx.pr = 0x060E0000;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x5A5A0000u + i;
        entry(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    // One frame of scene sub from the loop head.
    void frame(u32 sub) { screen(p_stg_e::f_060E3B38, sub, 1); }
    u32 count(u32 address) const { return u32(calls_to(address).size()); }
    // One frame of scene sub with the timer at timer before it.
    void at(u32 sub, u32 timer) {
        log().clear();
        put32(kSceneTimer, timer);
        frame(sub);
    }
    std::vector<u32> scene_targets() const {
        std::vector<u32> out;
        for (const Call& c : scene_calls())
            out.push_back(c.address);
        return out;
    }
    // The calls logged, without the frame service's, the drawing pass's and
    // those of the arithmetic library.
    std::vector<Call> scene_calls() const {
        static const u32 frame_calls[] = {kFrameWait,     kPeripherals, kSampleEdges,     kSoftReset,
                                          kOpenCommands,  kSystemClip,  kLocalOrigin,     kPartPoolEmptied,
                                          kRunObjects,    kDrawList,    kCloseCommands,   kCaption,
                                          kFixedMultiply, kToDouble,    kMultiplyDoubles, kDoubleToInteger};
        std::vector<Call> out;
        for (const Call& c : log())
            if (std::find(std::begin(frame_calls), std::end(frame_calls), c.address) == std::end(frame_calls))
                out.push_back(c);
        return out;
    }
};

} // namespace attract_test
} // namespace stg_e_test

// A second view of the mode-15 screen, written from the screen's behaviour
// rather than from its code: the screen entered where the main loop calls
// it, each frame's scene calls read up to the drawing pass, and the callees
// named by what they do. The stand-ins are the attract tests' own.
#pragma once
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test {

namespace crosscheck {
constexpr u32 kMode = 0x0608FFB8;
constexpr u32 kSubMode = 0x0608FFB9;
constexpr u32 kTimer = 0x060EFAEC;
constexpr u32 kLoadStep = 0x060EFAF0;
constexpr u32 kSkip = 0x060C5B1C;
constexpr u32 kShipWord = 0x060C5526;
constexpr u32 kPad1 = 0x06073536, kPad2 = 0x06073540;
constexpr u32 kLanguage = 0x06090138;
constexpr u32 kFrames = 0x0609010C, kPasses = 0x060C552C;
constexpr u32 kStateTable = 0x060E3B84;
// The stack top during a frame: below the eight saved longs and one word.
constexpr u32 kTop = kStack - 32 - 4;

constexpr u32 kFrameWait = 0x0606116E, kPeripherals = 0x06061530, kSample = 0x0600562A,
              kSoftReset = 0x0602231C, kStopStreams = 0x06012BE4, kDisplayOff = 0x060116A8,
              kStopBackground = 0x06012C5E;
constexpr u32 kOpenList = 0x0605C054, kClip = 0x0605C29C, kOrigin = 0x0605C260, kParts = 0x0600DF0C,
              kRunObjects = 0x06007F28, kRender = 0x060107F4, kEndList = 0x0605C0FC, kCaption = 0x06022C34;
constexpr u32 kFade = 0x06060CB8, kOffset = 0x06060E0C, kConfigure = 0x0605EFC4, kPatterns = 0x0605F908,
              kSpawnList = 0x06031F22, kFill = 0x06011678, kMessage = 0x0603BDD8, kItem = 0x06011822,
              kOpenStream = 0x06012D9C, kStreamStep = 0x06012F2E, kFreeObjects = 0x06007BB0,
              kClearPools = 0x060176E0;
constexpr u32 kRatio = 0x0605D6D2, kSound = 0x060120EC, kPicture = 0x06051880, kClearText = 0x06022698,
              kCdPlay = 0x06050836, kMusic = 0x06012004, kGlyph = 0x060E5232, kColourSet = 0x0600DEFE;

constexpr u32 kAny = 0xDEAD;
struct Want {
    u32 address, r4 = kAny, r5 = kAny, r6 = kAny, r7 = kAny, extra = kAny;
};

inline void expect_calls(const std::vector<Call>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        const u32 g[] = {got[i].r4, got[i].r5, got[i].r6, got[i].r7, got[i].extra};
        const u32 w[] = {want[i].r4, want[i].r5, want[i].r6, want[i].r7, want[i].extra};
        EXPECT_EQ(got[i].address, want[i].address);
        for (int k = 0; k < 5; k++) {
            if (w[k] != kAny) {
                EXPECT_EQ(g[k], w[k]) << "argument " << k;
            }
        }
    }
}
} // namespace crosscheck

class CrossCheckTest : public attract_test::AttractTest {
  protected:
    // The screen from its start, for the given number of frames.
    void screen(u32 sub, u32 passes) {
        attract_test::Frames::limit() = passes;
        attract_test::Frames::done() = 0;
        put_bytes(crosscheck::kMode, {15, u8(sub)});
        run(p_stg_e::f_060E3B1C, 0);
    }
    // One frame of scene sub with the timer and language set before it.
    void state(u32 sub, u32 timer, u32 english = 0) {
        log().clear();
        put32(crosscheck::kTimer, timer);
        put32(crosscheck::kLanguage, english);
        screen(sub, 1);
    }
    // The calls a frame's scene made: the log up to the drawing pass or the
    // frame wait, without the arithmetic library's.
    std::vector<Call> state_calls() const {
        using namespace p_stg_e::attract::callee;
        std::vector<Call> out;
        for (const Call& c : log()) {
            if (c.address == crosscheck::kOpenList || c.address == crosscheck::kFrameWait) break;
            if (c.address == kFixedMultiply || c.address == kToDouble || c.address == kMultiplyDoubles ||
                c.address == kDoubleToInteger)
                continue;
            out.push_back(c);
        }
        return out;
    }
    std::vector<u32> state_addresses() const {
        std::vector<u32> out;
        for (const Call& c : state_calls())
            out.push_back(c.address);
        return out;
    }
};

} // namespace stg_e_test

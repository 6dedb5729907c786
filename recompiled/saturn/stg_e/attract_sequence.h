// The mode-15 screen's attract sequence, as its two loop entries carry it:
// the walk that both entries share, the screen's own variables and the
// scene blocks, each in the file named for its scenes.
#pragma once
#include <initializer_list>

#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "runtime/core/call_arguments.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::attract {

using p_mnk::kModeByte;
using p_mnk::kSubModeByte;

// The screen's variables.
constexpr u32 kSceneTimer = 0x060EFAEC; // frames in the current scene
constexpr u32 kScenePhase = 0x060EFAF0; // step of a background load: 1 and 3 while one runs
constexpr u32 kClipCorner = 0x060EFAF4; // two halfwords: x, y

// Where the screen's code stands in the overlay.
constexpr u32 kLoopHead = 0x060E3B38;
constexpr u32 kTail = 0x060E5132;
constexpr u32 kDrawingPass = 0x060E434C;
constexpr u32 kSceneTable = 0x060E3B84; // signed halfword offsets, one per scene
constexpr u32 kSceneBase = 0x060E3B68;  // what the offsets count from
constexpr u32 kSceneCount = 28;

// The main program's memory the screen reads and writes.
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kPlayerWord = 0x060C552A;
constexpr u32 kLeaveFlag = 0x060C5B1C;
constexpr u32 kPad1Pressed = 0x06073536;
constexpr u32 kPad2Pressed = 0x06073540;
constexpr u32 kPlayerBytes = 0x06075414; // player 1, player 2
constexpr u32 kSequenceToggle = 0x06090163;
// Colour-offset triples (R, G, B halfwords): the screen shown, hidden, and
// the sprites' flash.
constexpr u32 kFadeFlash = 0x06075804;

// The main program's routines, all reached by address.
namespace callee {
constexpr u32 kObjectsCleared = 0x06007BE8;
constexpr u32 kRunObjects = 0x06007F28;
constexpr u32 kGraphicsIndex = 0x0600DA86;
constexpr u32 kSpriteSet = 0x0600DDDC;
constexpr u32 kPartPoolEmptied = 0x0600DF0C;
constexpr u32 kDrawList = 0x060107F4;
constexpr u32 kViewReset = 0x06011042;
constexpr u32 kFillWords = 0x06011678;
constexpr u32 kDisplayOn = 0x0601168A;
constexpr u32 kDisplayOff = 0x060116A8;
constexpr u32 kVdp2Item = 0x06011822;
constexpr u32 kStopSound = 0x060120F2;
constexpr u32 kRootDirectory = 0x060121E6;
constexpr u32 kLoadFile = 0x060121FC;
constexpr u32 kChangeDirectory = 0x060124A8;
constexpr u32 kStopStreams = 0x06012BE4;
constexpr u32 kStopStream = 0x06012C5E;
constexpr u32 kTextFile = 0x06012CA6;
constexpr u32 kSceneFile = 0x06012D36;
constexpr u32 kStartLoad = 0x06012D9C;
constexpr u32 kStepLoad = 0x06012F2E;
constexpr u32 kShotsCleared = 0x060176E0;
constexpr u32 kSoftReset = 0x0602231C;
constexpr u32 kTextCleared = 0x06022698;
constexpr u32 kCaption = 0x06022C34;
constexpr u32 kSpawnList = 0x06031F22;
constexpr u32 kMessage = 0x0603BDD8;
constexpr u32 kMessageColours = 0x0603BF6E;
constexpr u32 kSoundBank = 0x0604F438;
constexpr u32 kSampleEdges = 0x0600562A;
constexpr u32 kCopyBytes = 0x06056998;
constexpr u32 kVdp1Setup = 0x0605BBB4;
constexpr u32 kVdp1Erase = 0x0605BAC2;
constexpr u32 kVdp1TvMode = 0x0605BDA2;
constexpr u32 kVdp1FrameChange = 0x0605BDA8;
constexpr u32 kVdp1EraseColour = 0x0605BDB0;
constexpr u32 kVdp1CharactersCleared = 0x0605BF32;
constexpr u32 kOpenCommands = 0x0605C054;
constexpr u32 kCloseCommands = 0x0605C0FC;
constexpr u32 kLocalOrigin = 0x0605C260;
constexpr u32 kSystemClip = 0x0605C29C;
constexpr u32 kSpriteControl = 0x0605E6F0;
constexpr u32 kPriority = 0x0605E920;
constexpr u32 kVramConfig = 0x0605EB50;
constexpr u32 kScrollScreen = 0x0605EFC4;
constexpr u32 kCyclePatterns = 0x0605F908;
constexpr u32 kBackScreen = 0x06061060;
constexpr u32 kFade = 0x06060CB8;
constexpr u32 kColourOffset = 0x06060E0C;
constexpr u32 kFrameWait = 0x0606116E;
constexpr u32 kPeripherals = 0x06061530;
constexpr u32 kObjectHeadersCleared = 0x06007BB0;
constexpr u32 kSpriteSetReleased = 0x0600DDEA;
constexpr u32 kColourSet = 0x0600DEFE;
constexpr u32 kMusic = 0x06012004;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kPicture = 0x06051880;
constexpr u32 kDiscAudio = 0x06050836;
constexpr u32 kToDouble = 0x0605740C;
constexpr u32 kMultiplyDoubles = 0x0605729C;
constexpr u32 kDoubleToInteger = 0x06057118;
constexpr u32 kColourCalculation = 0x0605D6D2;
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kGlyph = 0x060E5232; // the overlay's own glyph writer
} // namespace callee

// How a scene block leaves: into the drawing pass, straight to the frame's
// tail, or out of the routine through a call that has come back.
enum class End { Draw, Tail, Left };

// The walk one entry makes through the screen's code: its timing tier and
// the calls of a block, each returning into the block that makes it.
class Screen {
  public:
    Screen(SH2Context& context, const Routine& self);

    // The straight run first..last (its branch's slot included), charged at its start.
    void run(u32 first, u32 last, u32 units) const { block(ctx, tm, {first, last, units}); }
    // A scene's calls return to places of their own inside its block, one
    // long apart from the block's start on: the caller names the block.
    // Only the return check reads them.
    void at(u32 block_start) { site_ = block_start; }
    // A call of a routine with r4, r5, ... from the arguments; by address,
    // through a register, where the target is known only at run time.
    template <typename... Args> u32 call(SH2Fn fn, Args... args) {
        site_ += 4;
        return call_returning(fn, site_, args...);
    }
    template <typename... Args> u32 call(u32 target, Args... args) {
        site_ += 4;
        return call_returning(target, site_, args...);
    }
    template <typename... Args> u32 call_returning(SH2Fn fn, u32 ret, Args... args) {
        set_arguments(ctx, args...);
        polled_call(ctx, tm, fn, ret);
        return ctx.r[0];
    }
    template <typename... Args> u32 call_returning(u32 target, u32 ret, Args... args) {
        set_arguments(ctx, args...);
        polled_via(ctx, tm, target, ret);
        return ctx.r[0];
    }
    // The same with a fifth argument pushed first and dropped after the call.
    u32 call5(u32 target, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth);
    // A fade of the screen: r5 = 1, the start triple in r7, the target pushed.
    void fade(u32 offset, u32 steps, u32 from, u32 to) { call5(callee::kFade, offset, 1, steps, from, to); }
    // A taken branch back to an earlier place of the routine.
    void back() const { branch_poll(ctx, tm); }

    SH2Context& ctx;
    const Timing tm;

  private:
    u32 site_ = 0;
};

// The timer of a timed scene: one more frame, stored at once; the new value.
inline i32 count_frame() {
    const u32 t = ld32(kSceneTimer) + 1;
    st32(kSceneTimer, t);
    return i32(t);
}
// The next scene from the next frame on, its timer from 0.
inline void next_scene(u32 sub) {
    st8(kSubModeByte, sub);
    st32(kSceneTimer, 0);
}
inline void next_scene() {
    next_scene(u8(ld8(kSubModeByte) + 1));
}
inline bool english() {
    return ld32(p_mnk::kTextLanguage) != 0;
}

// One frame from the loop head: the registers, the scene of sub_mode_byte
// and the drawing pass where the scene goes there. False when the frame
// left the routine through a call.
bool frame_body(Screen& s);
// The frame's tail and the mode test; false when the routine returned.
bool frame_tail(Screen& s);

End drawing_pass(Screen& s);
End scene_setup(Screen& s);             // sub-state 0, running on into sub-state 1
End background_loads(Screen& s);        // sub-state 1
End opening_scenes(Screen& s, u32 sub); // sub-states 2 to 6
// The scenes from sub-state 7 on, by their offset in the scene table;
// Left for an offset that no scene has.
End later_scene(Screen& s, u32 offset);
End picture_scene(Screen& s);               // sub-state 7
End scroll_positions(Screen& s);            // sub-state 8
End scroll_scene_load(Screen& s);           // sub-state 9
End drift_scenes(Screen& s, u32 sub);       // sub-states 10 to 13
End ramp_and_cue(Screen& s, u32 sub);       // sub-states 14 and 15
End first_scroll_scene(Screen& s);          // sub-state 16
End second_scroll_scene(Screen& s);         // sub-state 18
End captioned_scene(Screen& s, u32 which);  // sub-states 17, 19, 21: which 0-2
End scene_after_fade(Screen& s, u32 which); // sub-states 20, 22: which 0-1
End closing_scenes(Screen& s, u32 sub);     // sub-states 23 to 27

// The steps that several scenes share.
void remove_objects(Screen& s);
void darken(Screen& s);
// The seven display priorities of the set-up.
void standard_priorities(Screen& s);
// An unsigned value in 16.16, the way the game reaches it: through the
// double routines of the C library, their scratch area on the SH-2 stack.
u32 to_fixed(Screen& s, u32 value);
// (lines - the display height) in 16.16.
inline u32 start_line(Screen& s, u32 lines) {
    return to_fixed(s, lines - ld32(p_mnk::kScreenHeight));
}
// A picture streamed in pieces, the caption reprinted between them.
inline void picture(Screen& s, u32 item) {
    s.call(p_mnk::f_06051880, item, 0x8000, 0x80000000);
}
inline void opening_fade(Screen& s) {
    s.fade(0, 30, p_mnk::kColourOffsetDark, p_mnk::kNormalColour);
}
inline void closing_fade(Screen& s) {
    s.fade(0, 30, p_mnk::kNormalColour, p_mnk::kColourOffsetDark);
}

} // namespace p_stg_e::attract

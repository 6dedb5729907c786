// Mode 2, the title screen: the title picture in 352 x 448 interlace, the
// prompt with its button sequence, the demo after the idle time, and the menu
// of up to four items that Start opens and whose choice leads to modes 11,
// 8, 16 and 17.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Runs the title screen as a loop that lasts while kModeByte is 2, each pass running one state of
// kSubModeByte and ending in frame_end. State 0 sets up the machine and goes on to the picture of
// state 1, state 2 shows the prompt, state 4 opens the menu, state 3 runs it, and state 5 waits
// before the prompt returns. The helpers share the addresses in r8, r11 and r13: the menu timer,
// the countdown and the choice. An accepted choice starts the countdown, whose end stores the next
// mode and so ends the loop.
Routine r_0600855E{module, 0x0600855E, f_0600855E, 1060};

namespace {
constexpr u32 kPad1Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad2Pressed = kPadState + kPadStateSize + pad_word::kPressed;
// kConfirm joins Start's 0x0800 with 0x0400 and 0x0200, so any of the three chooses an item; the
// 0x0100 that goes back is left out.
constexpr u32 kUp = 0x1000, kDown = 0x2000, kStart = 0x0800, kConfirm = 0x0E00;
constexpr u32 kAllButBackScreen = 0xFF3F;
constexpr u32 kColourOffsetScreens = 0x13F;
constexpr u32 kBlack = 0xFFFFFF01;  // -255
constexpr u32 kDimmed = 0xFFFFFFC0; // -64

constexpr u32 kTitleDirectory = 0x06069A05;
constexpr u32 kColourFile = 0x06069A0C;
constexpr u32 kPictureFile = 0x06069A14;
constexpr u32 kItem2File = 0x06069A20;
constexpr u32 kItem3File = 0x06069A2C;
constexpr u32 kCyclePatterns = 0x060697E6;
constexpr u32 kRegisterBlock = 0x060697F6;
constexpr u32 kVramConfigRecord = 0x06069840;
constexpr u32 kNbg0Record = 0x06069850, kNbg1Record = 0x060698DC, kNbg3Record = 0x06069968;
constexpr u32 kBackColour = 0x06069A38;
constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kPromptScript = 0x060697BC;
constexpr u32 kBiosExitVector = 0x0600026C;

// Other routines of the program, by their entries.

// A call at jsr_at with up to four register arguments.
template <typename... Args> void at(SH2Context& ctx, const Timing& tm, u32 jsr_at, SH2Fn fn, Args... args) {
    block(ctx, tm, 6);
    set_arguments(ctx, args...);
    polled_call(ctx, tm, fn, jsr_at + 4);
}
void at0(SH2Context& ctx, const Timing& tm, u32 jsr_at, SH2Fn fn) {
    block(ctx, tm, 3);
    polled_call(ctx, tm, fn, jsr_at + 4);
}
void sound(SH2Context& ctx, const Timing& tm, u32 jsr_at, u32 code) {
    at(ctx, tm, jsr_at, f_060120EC, code);
}
// The text-layer fill with its cell word on the stack; the caller drops it.
void fill(SH2Context& ctx, const Timing& tm, u32 jsr_at, u32 column, u32 row, u32 width, u32 height) {
    block(ctx, tm, 8);
    push(ctx, kBlankCell);
    set_arguments(ctx, column, row, width, height);
    polled_call(ctx, tm, f_0603AC5C, jsr_at + 4);
}
// Colour offset r4 set at once, then faded from one triple to another; both
// fifth arguments are dropped together after the fade.
void set_then_fade(SH2Context& ctx, const Timing& tm, u32 set_at, u32 mask, u32 value, u32 fade_at, u32 from,
                   u32 to) {
    block(ctx, tm, 10);
    push(ctx, value);
    set_arguments(ctx, 1, mask, value, value);
    polled_call(ctx, tm, f_06060E0C, set_at + 4);
    block(ctx, tm, 10);
    push(ctx, to);
    set_arguments(ctx, 1, 1, 10, from);
    polled_call(ctx, tm, f_06060CB8, fade_at + 4);
    ctx.r[15] += 8;
}

// Runs in state 0 only. The interlaced size has to be stored before the clip corner further down,
// which is computed from kScreenWidth and kScreenHeight.
void setup(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    at0(ctx, tm, 0x060085E6, f_06012072);
    at0(ctx, tm, 0x060085EC, f_0605CA7C);
    at(ctx, tm, 0x060085F6, f_0605D4C0, 3, 0, 1);
    block(ctx, tm, 8);
    st32(kScreenWidth, 0x160);
    st32(kScreenHeight, 0x1C0);
    at(ctx, tm, 0x06008608, f_0605D1A2, 1);
    at0(ctx, tm, 0x0600860E, f_060116A8);
    at(ctx, tm, 0x06008616, f_060124A8, kTitleDirectory);
    at(ctx, tm, 0x0600861E, f_0605F908, kCyclePatterns);
    at(ctx, tm, 0x06008626, f_0605EB50, kVramConfigRecord);
    block(ctx, tm, 6);
    r[0] = kVdp2RegisterBlockSize;
    r[1] = kVdp2RegisterBlock;
    r[2] = kRegisterBlock;
    polled_call(ctx, tm, f_06056998, 0x06008634);
    block(ctx, tm, 12);
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackScreenImage, 0x25E6FFFE);
    st16(kVdp2Dirty, 1);
    at(ctx, tm, 0x06008648, f_06061060, 0x25E7FFFE, 1, kBackColour);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06007BE8, 0x06008652);
    at0(ctx, tm, 0x06008654, f_060176E0);
    at(ctx, tm, 0x0600865C, f_0605BBB4, kVdp1Config);
    at(ctx, tm, 0x06008666, f_0605BDA2, 0, 2, 1);
    block(ctx, tm, 14);
    // The low halves are read at +2, and adding 0xFFFF takes off 1 in 16 bits: 0x1C0 + 0xFFFF =
    // 0x101BF, whose low half is 0x1BF, or 447. The width gives 351 in the same way.
    push(ctx, lds16(kScreenHeight + 2) + 0xFFFF);
    set_arguments(ctx, 0, 0, 0, lds16(kScreenWidth + 2) + 0xFFFF);
    polled_call(ctx, tm, f_0605BAC2, 0x06008684);
    block(ctx, tm, 4);
    r[4] = 0;
    r[15] += 4;
    polled_call(ctx, tm, f_0605BDB0, 0x0600868C);
    at(ctx, tm, 0x0600868E, f_0605BDA8, 1);
    at(ctx, tm, 0x06008696, f_0605E920, 0x0100, 6);
    at(ctx, tm, 0x0600869C, f_0605E920, 4, 5);
    at(ctx, tm, 0x060086A2, f_0605E920, 8, 6);
    at(ctx, tm, 0x060086A8, f_0605E920, 32, 7);
    at(ctx, tm, 0x060086B0, f_0605EFC4, 4, kNbg0Record);
    at(ctx, tm, 0x060086B6, f_0605EFC4, 8, kNbg1Record);
    at(ctx, tm, 0x060086BC, f_0605EFC4, 32, kNbg3Record);
    block(ctx, tm, 12);
    st32(kTextPlane, kTextMap);
    st16(kZoomControlImage, 0);
    st16(kVdp2Dirty, 1);
    at(ctx, tm, 0x060086D6, f_0605E6F0, 3, 0, 0);
    at(ctx, tm, 0x060086DC, f_0605E598, 4);
    at0(ctx, tm, 0x060086E2, f_060211A0);

    block(ctx, tm, 30);
    st32(kCameraPosition + 16, 0);
    st32(kCameraPosition + 12, 0);
    st32(kCameraPosition + 4, 0);
    st32(kCameraPosition, 0);
    st32(kCameraPosition + 20, 0x01000000);
    st32(kCameraPosition + 8, 0x01000000);
    r[4] = kShadowDirection;
    st32(r[4], 0x8000);
    st32(r[4] + 4, 0x8000);
    // 65536 through the run time's doubles: 65536.0 x 1.0, then truncated.
    block(ctx, tm, 16);
    r[15] -= 8;
    const u32 result = r[15];
    // Each double is pushed low word first, so that its high word lies at the lower address, as
    // big-endian order needs: 0x3FF00000 starts 1.0 and 0x40F00000 starts 65536.0. The pointer to
    // the 8 reserved bytes goes last.
    push(ctx, 0);
    push(ctx, 0x3FF00000);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, result);
    // Nothing here adds the 28 bytes back to r15, so the closing pops of f_0600855E depend on
    // these two calls leaving the stack balanced. They must also keep r4, which still addresses
    // kShadowDirection for the last store.
    polled_call(ctx, tm, f_0605729C, 0x060087DE);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06057118, 0x060087E4);
    block(ctx, tm, 3);
    st32(r[4] + 8, r[0]);

    at(ctx, tm, 0x060087EC, f_060121FC, kColourFile, 0x25F00C00);
    at(ctx, tm, 0x060087F6, f_060121FC, kPictureFile, 0x002BDD00);
    at(ctx, tm, 0x06008800, f_0601190A, 0xC5, 0x12000);
    at(ctx, tm, 0x0600880A, f_0601190A, 0xC3, 0x1000);
    at(ctx, tm, 0x06008814, f_0601190A, 0xC4, 0x1000);
    at(ctx, tm, 0x0600881E, f_0601190A, 0xCB, 0x2500);
    block(ctx, tm, 12);
    // The 1 stored here becomes 2 within the same pass, because picture() follows setup().
    // Clearing the two loaded flags makes the next choice of item 2 or 3 load its files again.
    st8(kSubModeByte, 1);
    st32(kTitleItem3Loaded, 0);
    st32(kTitleItem2Loaded, 0);
    st32(kTitleMenuOpen, 0);
    at0(ctx, tm, 0x06008832, f_06006F7C);
}

// State 1 from its step 5 on: the picture, with or without the menu.
void picture_rest(SH2Context& ctx, const Timing& tm) {
    at(ctx, tm, 0x06008864, f_0605187A, 0x25E5D800, 0x002F4700, 0x800);
    block(ctx, tm, 4);
    // 0x25E5DD80 lies 0x580 into the block just copied. With the menu closed, 0x100 bytes there
    // are replaced by others; opening() later puts the first ones back from 0x002F4C80, which is
    // 0x580 into the same source.
    if (ld32(kTitleMenuOpen) == 0) at(ctx, tm, 0x06008878, f_0605187A, 0x25E5DD80, 0x002F4E00, 0x100);
    at(ctx, tm, 0x0600887E, f_06044304, 9);
    at0(ctx, tm, 0x06008884, f_06012072);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06007BB0, 0x0600888E);
    block(ctx, tm, 6);
    st16(kShipWord, 0x0070);
    polled_call(ctx, tm, f_0600637A, 0x06008898);
    block(ctx, tm, 8);
    // The prompt must start with both counters at 0: a countdown left over would be taken for one
    // that is running, and an old idle time would bring the demo early.
    st32(kScreenTimer, 0);
    st32(kTitleCountdown, 0);
    polled_call(ctx, tm, f_0601168A, 0x060088A2);
    at0(ctx, tm, 0x060088A4, f_06021E34);
    block(ctx, tm, 6);
    st32(kTitleCodeDone, 0);
    st8(kSubModeByte, 2);
}

// State 1 comes here without setup, so the menu flag and the loaded flags of items 2 and 3 keep
// their values. With kTitleMenuOpen set, the prompt then passes to state 4 without a press of
// Start.
void picture(SH2Context& ctx, const Timing& tm) {
    at(ctx, tm, 0x06008838, f_06044318, 31);
    at(ctx, tm, 0x06008842, f_06061060, 0x25E7FFFE, 1, kBackColour);
    block(ctx, tm, 4);
    if (ld32(kTitleMenuOpen) == 0) at0(ctx, tm, 0x06008850, f_060564D0);
    at(ctx, tm, 0x06008858, f_0601190A, 37, 10000);
    picture_rest(ctx, tm);
}

// The prompt; false when the pass goes straight to the frame end.
bool prompt(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    at0(ctx, tm, 0x0600895A, f_06021EC8);
    block(ctx, tm, 14);
    st32(kTitleCodeMatch, r[0]);
    // A result of 0 or more counts as a match. kTitleCodeDone limits the call to one until
    // picture_rest clears it.
    if (ld32(kCodeSoundOption) != 0 && i32(r[0]) >= 0 && ld32(kTitleCodeDone) == 0) {
        at(ctx, tm, 0x0600897A, f_060505D0, 0x8019);
        block(ctx, tm, 3);
        st32(kTitleCodeDone, 0xFFFFFFFF);
    }

    block(ctx, tm, 6);
    if (ld32(r[11]) == 0) {
        block(ctx, tm, 8);
        const i32 old = i32(ld32(kScreenTimer));
        st32(kScreenTimer, u32(old) + 1);
        // The test uses the count before the increment: starting at 0, the passes that read 0 to
        // 600 go on, and the 602nd reads 601 and leaves for mode 14. It comes before the Start
        // test, so a Start in that pass does not open the menu.
        if (old > 600) {
            // The demo: the picture black at once, back to 352 x 224.
            block(ctx, tm, 10);
            r[13] = kBlack;
            push(ctx, r[13]);
            set_arguments(ctx, 1, kAllButBackScreen, r[13], r[13]);
            polled_call(ctx, tm, f_06060E0C, 0x060089AA);
            block(ctx, tm, 2);
            r[15] += 4;
            polled_call(ctx, tm, f_06009020, 0x060089AE);
            block(ctx, tm, 10);
            st8(kModeByte, 14);
            st8(kInputSourceMode, 2);
            st8(kSubModeByte, 0);
            return false;
        }
    } else {
        block(ctx, tm, 8);
        // A running countdown takes the place of the idle timer. A value of 1 falls to 0 and
        // leaves for mode 11 in this same pass.
        const u32 left = ld32(r[11]) - 1;
        st32(r[11], left);
        if (i32(left) <= 0) {
            block(ctx, tm, 3);
            polled_call(ctx, tm, f_06009020, 0x060089CA);
            block(ctx, tm, 6);
            st8(kModeByte, 11);
            st8(kSubModeByte, 0);
            return false;
        }
    }

    block(ctx, tm, 12);
    // Start on either pad opens the menu, and so does a menu flag that is still set. Only the
    // sub-mode changes here, so the prompt frame below is still drawn and state 4 begins in the
    // next pass.
    if (((ld16(kPad1Pressed) | ld16(kPad2Pressed)) & kStart) != 0 || ld32(kTitleMenuOpen) != 0) {
        at(ctx, tm, 0x06008A1E, f_0604E0F4, kColourOffsetScreens);
        block(ctx, tm, 10);
        push(ctx, 0);
        set_arguments(ctx, 1, 4, 0, 0);
        polled_call(ctx, tm, f_06060E0C, 0x06008A30);
        block(ctx, tm, 10);
        push(ctx, kColourOffsetDimmed);
        set_arguments(ctx, 1, 1, 10, kNormalColour);
        polled_call(ctx, tm, f_06060CB8, 0x06008A40);
        block(ctx, tm, 4);
        r[15] += 8;
        st8(kSubModeByte, 4);
    }

    // The prompt frame.
    at0(ctx, tm, 0x06008A48, f_0600DF0C);
    block(ctx, tm, 4);
    st16(kDisplayListCount, 0);
    at(ctx, tm, 0x06008A52, f_0605C054, 1);
    block(ctx, tm, 12);
    // kTitlePoint is used twice, so the first call has to come before the second pair is written:
    // first the last dot, 351 and 447, then the centre, 176 and 224.
    st16(kTitlePoint, ld16(kScreenWidth + 2) - 1);
    st16(kTitlePoint + 2, ld16(kScreenHeight + 2) - 1);
    at(ctx, tm, 0x06008A6E, f_0605C29C, 0, kTitlePoint);
    block(ctx, tm, 12);
    st16(kTitlePoint, ld32(kScreenWidth) >> 1);
    st16(kTitlePoint + 2, ld32(kScreenHeight) >> 1);
    at(ctx, tm, 0x06008A8A, f_0605C260, 0, kTitlePoint);
    block(ctx, tm, 6);
    // The prompt is touched at two counts of every 64, drawn at 0 and blanked at 31, so it shows
    // for 31 counts and is gone for 33.
    const u32 phase = ld32(kFrameCounter) & 63;
    if (phase == 0) at(ctx, tm, 0x06008AA2, f_06053D04, 13, 41, 0x5EC0, kPromptScript);
    if (phase == 31) {
        fill(ctx, tm, 0x06008ABC, 13, 39, 18, 2);
        r[15] += 4;
    }
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06007F28, 0x06008AC8);
    at0(ctx, tm, 0x06008ACA, f_060107F4);
    at0(ctx, tm, 0x06008AD0, f_0605C0FC);
    return false;
}

void opening(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // 44 x 56 cells of 8 x 8 dots cover the whole 352 x 448 screen.
    fill(ctx, tm, 0x06008B54, 0, 0, 44, 56);
    block(ctx, tm, 2);
    r[15] += 4;
    polled_call(ctx, tm, f_06008538, 0x06008B5C);
    at(ctx, tm, 0x06008B64, f_0605187A, 0x25E5DD80, 0x002F4C80, 0x100);
    block(ctx, tm, 4);
    // Only a fresh opening plays the sound and returns the choice to item 0; a menu that was
    // already open keeps its choice.
    if (ld32(kTitleMenuOpen) == 0) {
        sound(ctx, tm, 0x06008B74, 0x8002);
        block(ctx, tm, 3);
        st8(r[13], 0);
    }
    block(ctx, tm, 10);
    st32(kTitleMenuOpen, 1);
    st8(kSubModeByte, 3);
    st32(r[8], 0);
}

struct ConfirmCalls {
    u32 pressed, stop_at, stage_at, join_at, player;
    u32 item0_set_at, item0_fade_at;
    u32 sound_at, set_at, fade_at;
    u32 refuse_at; // the second pad's item 1; 0 for the first pad
};
constexpr ConfirmCalls kPad1{kPad1Pressed, 0x06008D76, 0x06008D82, 0x06008D88, 0, 0x06008DA0,
                             0x06008DB0,   0x06008DBE, 0x06008DCC, 0x06008DDC, 0};
constexpr ConfirmCalls kPad2{kPad2Pressed, 0x06008DF6, 0x06008E02, 0x06008E08, 1,         0x06008E20,
                             0x06008E30,   0x06008E92, 0x06008EA0, 0x06008EB0, 0x06008E86};

// A confirm by one pad; false when that pad did not confirm.
bool confirm(SH2Context& ctx, const Timing& tm, const ConfirmCalls& c) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    if ((ld16(c.pressed) & kConfirm) == 0) return false;
    at0(ctx, tm, c.stop_at, f_0604FEFC);
    block(ctx, tm, 4);
    const u32 choice = lds8(r[13]);
    u32 set_at, fade_at;
    if (choice == 0) {
        at0(ctx, tm, c.stage_at, f_06014B24);
        at(ctx, tm, c.join_at, f_06014DE6, c.player);
        block(ctx, tm, 4);
        // menu() goes on to the pads only with the countdown at 0, so another value means that a
        // call made since then has started it. The fade and the count of 10 are then left out.
        if (ld32(r[11]) != 0) return true;
        set_at = c.item0_set_at;
        fade_at = c.item0_fade_at;
    } else if (choice == 1 && c.refuse_at) {
        sound(ctx, tm, c.refuse_at, 0x8031);
        return true;
    } else {
        sound(ctx, tm, c.sound_at, 0x8033);
        set_at = c.set_at;
        fade_at = c.fade_at;
    }
    set_then_fade(ctx, tm, set_at, kAllButBackScreen, kDimmed, fade_at, kColourOffsetDimmed,
                  kColourOffsetDark);
    block(ctx, tm, 3);
    // menu() tests this before it reads any input, so the choice is fixed from here. Counting
    // starts in the next pass, 10 to 9, and reaches 0 in the tenth.
    st32(r[11], 10);
    return true;
}

// The countdown after a confirmed choice; false when it runs on.
bool countdown(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 left = ld32(r[11]) - 1;
    st32(r[11], left);
    if (i32(left) > 0) return false;
    block(ctx, tm, 6);
    switch (lds8(r[13])) {
    case 0:
        // Item 0 first leaves the interlaced screen for 352 x 224 and sets the credits again, as
        // SPECIAL may have changed after opening() set them.
        polled_call(ctx, tm, f_06009020, 0x06008EDE);
        polled_call(ctx, tm, f_06008538, 0x06008EE2);
        block(ctx, tm, 3);
        st8(kModeByte, 11);
        break;
    case 1:
        block(ctx, tm, 3);
        st8(kModeByte, 8);
        break;
    case 2:
        block(ctx, tm, 4);
        if (ld32(kTitleItem2Loaded) == 0) {
            at(ctx, tm, 0x06008EF8, f_060124A8, kTitleDirectory);
            at(ctx, tm, 0x06008F02, f_060121FC, kItem2File, 0x0025D300);
            at(ctx, tm, 0x06008F0C, f_0601190A, 0xC6, 0x2000);
            at(ctx, tm, 0x06008F18, f_06051880, 0xC8, 0x5000, 0x25E58000);
        }
        block(ctx, tm, 6);
        st32(kTitleItem2Loaded, 1);
        st8(kModeByte, 16);
        break;
    case 3:
        block(ctx, tm, 4);
        if (ld32(kTitleItem3Loaded) == 0) {
            at(ctx, tm, 0x06008F7C, f_060124A8, kTitleDirectory);
            at(ctx, tm, 0x06008F86, f_060121FC, kItem3File, 0x0021A200);
            at(ctx, tm, 0x06008F92, f_06051880, 0xCC, 0x5000, 0x25E51000);
        }
        block(ctx, tm, 6);
        st32(kTitleItem3Loaded, 1);
        st8(kModeByte, 17);
        break;
    default:
        break;
    }
    block(ctx, tm, 3);
    st8(kSubModeByte, 0);
    return true;
}

// The menu; false when the pass goes straight to the frame end.
bool menu(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    // countdown() returns true at its end while menu() returns true to draw, hence the negation:
    // the label is drawn until the pass that stores the new mode.
    if (ld32(r[11]) != 0) return !countdown(ctx, tm);

    // Cursor.
    block(ctx, tm, 10);
    const u32 p1 = ld16(kPad1Pressed), p2 = ld16(kPad2Pressed);
    if (((p1 | p2) & (kUp | kDown)) != 0) {
        sound(ctx, tm, 0x06008BA6, 7);
        block(ctx, tm, 20);
        i32 c = i32(i8(u8(ld8(r[13]))));
        if ((p1 | p2) & kUp) c -= 1;
        if ((p1 | p2) & kDown) c += 1;
        // With bit 7 of kLockByte set the last item is 2, otherwise 3. Up from 0 gives -1 and
        // wraps to the last item, and Down from the last wraps to 0.
        const i32 last = (ld8(kLockByte) & 0x80) ? 2 : 3;
        c = i32(i8(u8(c)));
        if (c < 0) c = last;
        if (c > last) c = 0;
        st8(r[13], u32(c));
        // The labels differ in width and f_060090AC draws only its own cells, so columns 15 to 35
        // are blanked, the full reach of the SPECIAL label with its on or off word.
        fill(ctx, tm, 0x06008C5A, 15, 43, 21, 6);
        r[15] += 4;
    }

    // Back with B once the menu has been open 31 passes.
    block(ctx, tm, 5);
    r[4] = 0x0100;
    r[12] = kDimmed;
    polled_call(ctx, tm, f_06051D20, 0x06008C68);
    block(ctx, tm, 6);
    const i32 timer = i32(ld32(r[8]));
    if (r[0] != 0 && timer > 30) {
        block(ctx, tm, 3);
        st32(kTitleMenuOpen, 0);
        fill(ctx, tm, 0x06008C86, 0, 0, 44, 56);
        at(ctx, tm, 0x06008C8E, f_0604E0F4, kColourOffsetScreens);
        set_then_fade(ctx, tm, 0x06008C9C, 4, r[12], 0x06008CAC, kColourOffsetDimmed, kNormalColour);
        block(ctx, tm, 8);
        // Drops the blank-cell word that fill() left; set_then_fade has dropped only its own two.
        r[15] += 4;
        // State 5 counts this down: 16 passes bring it to 0, and the 17th calls picture_rest,
        // which leads back to the prompt.
        st32(r[8], 16);
        st8(kSubModeByte, 5);
        return false;
    }
    if (timer <= 30) st32(r[8], u32(timer) + 1);

    // SPECIAL on and off.
    block(ctx, tm, 4);
    if (lds8(r[13]) == 3) {
        at0(ctx, tm, 0x06008CD2, f_06051CB4);
        block(ctx, tm, 8);
        // A result of 1 turns the switch off and -1 turns it on, so repeating a direction does
        // nothing. settings_at stays 0 unless the switch changed, and is the base for the
        // addresses of the three calls.
        const u32 sw = ld8(kGameVariant);
        u32 settings_at = 0;
        if (r[0] == 1 && sw == 1) {
            st8(kGameVariant, 0);
            settings_at = 0x06008CEA;
        } else if (r[0] == 0xFFFFFFFF && sw == 0) {
            st8(kGameVariant, 1);
            settings_at = 0x06008D54;
        }
        if (settings_at) {
            at0(ctx, tm, settings_at, f_0600704A);
            sound(ctx, tm, settings_at + 8, 0x8001);
            at0(ctx, tm, settings_at + 14, f_06005A44);
        }
    }

    // The second pad is asked only when the first did not confirm, so one pass takes at most one
    // choice.
    if (!confirm(ctx, tm, kPad1)) confirm(ctx, tm, kPad2);
    return true;
}

// The pass end of every state; the soft reset's keys end in the system's exit.
void frame_end(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    at0(ctx, tm, 0x06008FBE, f_0604F668);
    at0(ctx, tm, 0x06008FC4, f_0606116E);
    at(ctx, tm, 0x06008FCE, f_06061530, kPeripheralDataPointer, kPortStatusPointer);
    block(ctx, tm, 3);
    // The pad edges sampled here are the ones the next pass reads, so the Start that opens the
    // menu is replaced before menu() tests for a confirm.
    polled_call(ctx, tm, sample_controller_edges_0600562A, 0x06008FD8);
    at0(ctx, tm, 0x06008FDA, f_0604F6DE);
    at0(ctx, tm, 0x06008FE0, f_0602231C);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 5);
        r[3] = ld32(kBiosExitVector);
        polled_via(ctx, tm, r[3], 0x06008FF0);
    }
    block(ctx, tm, 16);
    // The blinking in prompt() and f_060090AC needs steps of 1: a count that skipped phase 0 or 31
    // would miss a draw or an erase.
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
    st32(kSecondPassCounter, ld32(kSecondPassCounter) + 1);
}
} // namespace

void f_0600855E(SH2Context& ctx) {
    enter(ctx, r_0600855E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 30);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);

    for (;;) {
        block(ctx, tm, 6);
        r[12] = kModeByte;
        if (ld8(r[12]) != 2) break;

        block(ctx, tm, 14);
        // These are loaded again in every pass because the helpers reuse some of the registers:
        // prompt() puts a colour in r13 and menu() puts one in r12.
        r[9] = 1;
        r[10] = kSubModeByte;
        r[8] = kTitleMenuTimer;
        r[11] = kTitleCountdown;
        r[13] = kTitleChoice;
        r[14] = 0;
        bool draw_menu = false;
        switch (ld8(r[10])) {
        case 0:
            setup(ctx, tm);
            picture(ctx, tm);
            break;
        case 1:
            picture(ctx, tm);
            break;
        case 2:
            prompt(ctx, tm);
            break;
        case 4:
            opening(ctx, tm);
            // menu() runs in the same pass as opening(), so the label appears at once; state 3 is
            // already stored for the next pass.
            draw_menu = menu(ctx, tm);
            break;
        case 3:
            draw_menu = menu(ctx, tm);
            break;
        case 5:
            block(ctx, tm, 6);
            if (ld32(r[8]) == 0)
                picture_rest(ctx, tm);
            else
                st32(r[8], ld32(r[8]) - 1);
            break;
        default:
            break;
        }
        if (draw_menu) {
            block(ctx, tm, 3);
            polled_call(ctx, tm, f_060090AC, 0x06008FA6);
        }
        frame_end(ctx, tm);
        block(ctx, tm, 4);
        // The poll belongs to the branch back to the loop's start, so it is skipped when the mode
        // has changed.
        if (ld8(kModeByte) == 2) branch_poll(ctx, tm);
    }

    block(ctx, tm, 30);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

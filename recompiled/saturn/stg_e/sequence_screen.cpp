// The end-of-game sequence screen, run by the main loop for mode 5: one pass
// per displayed frame while mode_byte holds 5, its state in sub_mode_byte.
// State 0 sets the screen up and chooses the sequence's variant; state 1
// chooses whose ship's sequence plays and starts the music; state 2 steps it
// by itself or by the pads; states 3 and 4 fade out and hand over.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/screen_effects.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// The routine keeps control for as long as mode_byte is 5, looping over one state handler and a
// common tail that changes the frame and reads the pads. Handlers pass control on by writing
// sub_mode_byte, which the next pass reads; state 3 is entered by a request that the screen
// effects carry out inside a frame step. Set-up must come first, since it clears the flags, the
// event and the counts that the later states rely on. The ship chosen in state 1 then steers both
// the files loaded and the effects.
Routine r_060E0298{module, 0x060E0298, f_060E0298, 1267};

namespace {

using screen_effects::Walk;

constexpr u32 kSequenceMode = 5;
constexpr u32 kWorkArea = 8;
// The first word of the work area serves choose_variant as a byte of scratch, so the pair starts
// after it.
constexpr u32 kPairAt = 4; // the frame step's two words in the work area

constexpr u32 kSequenceStage = 17;
constexpr u32 kShipRecords = 0x060907B4;
constexpr u32 kClockRecord = 0x060900BC;
constexpr u32 kPad1Held = 0x06073534, kPad1Pressed = 0x06073536;
constexpr u32 kPad2Held = 0x0607353E, kPad2Pressed = 0x06073540;
constexpr u32 kScore1 = 0x060C55B4, kScore2 = 0x060C55B8;
constexpr u32 kLinkSearchMark = 0x060C553C;
constexpr u32 kViewScale = 0x060900D4;
constexpr u32 kCameraAfter = 0x060900EC;
constexpr u32 kSequenceValueA = 0x060D1D5C, kSequenceValueB = 0x060D1D60, kSequenceValueC = 0x060D1D64;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kPeripheralA = 0x060900AC, kPeripheralB = 0x060900B0;
constexpr u32 kAutorun = 0x060EFAA4, kExitCount = 0x060EFAA8;
constexpr u32 kMinus255 = 0xFFFFFF01;

// The overlay's data for the set-up.
constexpr u32 kPaletteFile = 0x060E94CC, kNormalFile = 0x060E94D6, kAlternativeFile = 0x060E94E3;
// The common file and the ship's file share one target, so choose_ship overwrites what set_up
// loaded there. Whatever is needed from the common file has to be used before state 1.
constexpr u32 kCommonFile = 0x060E94F0, kShipFileTarget = 0x00294190, kVariantTarget = 0x00200000;
constexpr u32 kBankPath = 0x060E9524, kBackColours = 0x060E952C;
constexpr u32 kCyclePatterns = 0x060E8DE8, kVramConfig = 0x060E8E40, kLayoutRegisters = 0x060E8DF8;
constexpr u32 kSequenceValues = 0x060EFBEC;
constexpr u32 kVdp1Config = 0x06073640;
// Indexed by kShipVariant, like kShipItems below; choose_ship brings the index into 0 to 2 first.
constexpr u32 kShipFiles[] = {0x060E94FD, 0x060E950A, 0x060E9517};
constexpr u32 kShipItems[] = {0x82, 0x8C, 0x8E};

struct Layer {
    u32 description, graphics, index, copy, bytes;
};
// Set up in this order, not by index. A copy of 0 means that no copy is requested.
constexpr Layer kLayers[] = {{0x060E9080, 0x060F015C, 3, 0, 0},
                             {0x060E8F68, 0x060EFF70, 1, 123, 0x1000},
                             {0x060E8FF4, 0x060F00B8, 2, 125, 0x800},
                             {0x060E8E50, 0x060EFD84, 0, 0, 0}};

struct Priority {
    u32 mask, priority;
};
constexpr Priority kPriorities[] = {{0x900, 5}, {0x400, 2}, {0x200, 3}, {1, 2}, {2, 0},
                                    {4, 6},     {32, 7},    {8, 4},     {16, 5}};

constexpr u32 kStart = 0x0800, kA = 0x0400, kC = 0x0200, kB = 0x0100, kLOrR = 0x0088;

// The result is nonzero when either pad has at least one bit of the mask, so a mask of two buttons
// asks for one or the other.
u32 either_pad(u32 pad1, u32 pad2, u32 mask) {
    return (ld16(pad1) & mask) | (ld16(pad2) & mask);
}

// The frame step's steps, in this routine's own frame.
void frame_step_in_place(Walk& w, SH2Context& ctx) {
    // The same steps as f_060E0B9E, but the pair lives in this routine's work area instead of a
    // frame of its own. A change to one belongs in the other as well.
    const u32 pair = ctx.r[15] + kPairAt;
    w.call(f_060E0C60);
    w.call(p_mnk::f_0600DF0C);
    w.block(3, 5);
    st16(p_mnk::kDisplayListCount, 0);
    w.call(p_mnk::f_0605C054, 1u);
    w.block(8, 16);
    // The low halfword of each long, at +2, holds the size. For 352 by 224 the clip corner is
    // (351, 223) and the centre below is (176, 112).
    st16(pair, ld16(p_mnk::kScreenWidth + 2) - 1);
    st16(pair + 2, ld16(p_mnk::kScreenHeight + 2) - 1);
    w.call(p_mnk::f_0605C29C, 0u, pair);
    w.block(8, 16);
    st16(pair, ld32(p_mnk::kScreenWidth) >> 1);
    st16(pair + 2, ld32(p_mnk::kScreenHeight) >> 1);
    w.call(p_mnk::f_0605C260, 0u, pair);
    w.call(p_mnk::f_06007F28);
    w.call(p_mnk::f_060107F4);
    w.call(p_mnk::f_0605C0FC);
    w.block(4, 9);
    st32(kSequenceFrameCount, ld32(kSequenceFrameCount) + 1);
}

void clear_layer_fields(Walk& w, u32 entry) {
    w.block(8, 16);
    st8(entry + 0xBE, 0);
    st8(entry + 0xBD, 0);
    st32(entry + 0x20, 0);
    st16(entry + 0xB0, 0);
}

// The selector stays 0 unless the game variant is nonzero and the three low record bits are all
// set. The first time that holds, the alternative is chosen outright and bit 8 records it; after
// that the clock bytes decide, and L or R can reverse the choice.
void choose_variant(Walk& w, SH2Context& ctx) {
    w.block(6, 11);
    st32(kSequenceSetSelector, 0);
    const u32 records = ld8(kShipRecords);
    if (ld8(p_mnk::kGameVariant) == 0 || (records & 7) != 7) return;
    w.block(4, 7);
    if ((records & 8) == 0) {
        w.block(5, 9);
        st32(kSequenceSetSelector, 1);
        st8(kShipRecords, ld8(kShipRecords) | 8);
        return;
    }
    w.block(12, 22);
    const u32 clock = ld32(kClockRecord);
    const u32 byte3 = ld8(clock + 3);
    st8(ctx.r[15], ld8(clock + 4));
    // Turns two decimal digits packed in a byte into a number: 0x23 becomes 2 * 10 + 3 = 23.
    const u32 d3 = ((byte3 >> 4) * 10 + (byte3 & 15)) & 0xFF;
    const u32 h4 = ld8(ctx.r[15]) >> 4, l4 = ld8(ctx.r[15]) & 15;
    w.block(10, 14);
    // The first two conditions belong together. A fourth byte of 0x14 passes by its high digit
    // alone, while 0x04 passes only if d3 is 1.
    if ((l4 == 4 && d3 == 1) || h4 == 1 || h4 == 6) st32(kSequenceSetSelector, 1);
    w.block(7, 13);
    // Holding L or R on either pad swaps 0 and 1, after the clock has had its say.
    if (either_pad(kPad1Held, kPad2Held, kLOrR) != 0) st32(kSequenceSetSelector, ld32(kSequenceSetSelector) ^ 1);
}

void set_up(Walk& w, SH2Context& ctx) {
    u32* r = ctx.r;
    w.call(p_mnk::f_06044318, 63u);
    w.call(p_mnk::f_0604FEFC);
    w.block(3, 5);
    st32(kStageNumber, kSequenceStage);
    w.call(p_mnk::f_0605CA7C);
    w.call(p_mnk::f_0605D4C0, 0u, 0u, 1u);
    w.block(5, 9);
    st32(p_mnk::kScreenWidth, 0x160);
    st32(p_mnk::kScreenHeight, 0xE0);
    w.call(p_mnk::f_0605D1A2, 1u);
    w.call(p_mnk::f_060116A8);
    w.call(p_mnk::f_060121E6);
    w.call(p_mnk::f_0604F438, 11u);
    w.call(p_mnk::f_060124A8, kBankPath);
    w.call(p_mnk::f_0600DA86);
    w.call(p_mnk::f_06007BE8);
    w.call(p_mnk::f_0605BBB4, kVdp1Config);
    w.call(p_mnk::f_0605BDA2, 0u, 2u, 0u);
    w.block(6, 12);
    // Adding 0xFFFF takes one off the low halfword: 224 gives 0x100DF, whose low half is 223.
    const u32 bottom = lds16(p_mnk::kScreenHeight + 2) + 0xFFFF;
    const u32 right = lds16(p_mnk::kScreenWidth + 2) + 0xFFFF;
    w.call5(p_mnk::f_0605BAC2, bottom, 0u, 0u, 0u, right);
    w.call(p_mnk::f_0605BDB0, 0u);
    w.call(p_mnk::f_060176E0);
    w.call(p_mnk::f_060252AC);
    w.call(p_mnk::f_0605F908, kCyclePatterns);
    w.call(p_mnk::f_0605EB50, kVramConfig);
    // This routine takes its arguments in r0 to r2 rather than as call arguments, so they are
    // loaded by hand before the call.
    r[0] = 72;
    r[1] = 0x060D85F4;
    r[2] = kLayoutRegisters;
    w.block(1, 1);
    w.call(p_mnk::f_06056998);
    w.block(9, 21);
    st32(p_mnk::kLineColourImage, 0x25E6FFFC);
    st32(p_mnk::kBackScreenImage, 0x25E6FFFE);
    st16(p_mnk::kVdp2Dirty, 1);
    w.call(p_mnk::f_06061060, 0x25E7FFFEu, 1u, kBackColours);
    w.call(p_mnk::f_0605BDA8, 1u);
    w.call(p_mnk::f_0606116E);
    w.call(p_mnk::f_06061530, kPeripheralA, kPeripheralB);
    w.call(p_mnk::sample_controller_edges_0600562A);
    w.call(p_mnk::f_0604E0F4, 0x13Fu);
    w.call5(p_mnk::f_06060E0C, kMinus255, 0u, 32u, kMinus255, kMinus255);
    w.call5(p_mnk::f_06060CB8, p_mnk::kNormalColour, 0u, 1u, 30u, p_mnk::kColourOffsetDark);
    w.block(1, 1);
    // Drops three pushed arguments at once: the one from the f_0605BAC2 call further up and the
    // two from the fade calls just above. Another call5 before this line needs four more bytes
    // here.
    r[15] += 12;
    for (const Priority& p : kPriorities)
        w.call(p_mnk::f_0605E920, p.mask, p.priority);
    choose_variant(w, ctx);
    w.call(p_mnk::f_06006284);
    w.call(p_mnk::f_06005A44);
    w.block(4, 7);
    // The selector picks the file, so choose_variant has to have run by now.
    w.call(p_mnk::f_060121FC, ld32(kSequenceSetSelector) != 0 ? kAlternativeFile : kNormalFile, kVariantTarget);
    w.call(p_mnk::f_060121FC, kCommonFile, kShipFileTarget);
    w.call(p_mnk::f_06012CA6);
    w.call(p_mnk::f_06011822, 112u);
    w.call(p_mnk::f_06011822, 128u);
    w.block(6, 16);
    st32(kSequenceValueA, ld32(kSequenceValues));
    st32(kSequenceValueB, ld32(kSequenceValues + 4));
    for (const Layer& l : kLayers) {
        const u32 entry = w.call(p_mnk::f_06024EE0, l.description, l.graphics, 0u, l.index);
        // Layer 3 gets two calls of its own and none of the field clearing or copying the others
        // receive.
        if (l.index == 3) {
            w.call(p_mnk::f_0600DDDC, 72u);
            w.call(p_mnk::f_06022698);
            continue;
        }
        w.block(2, 3);
        // An entry of zero means there is nothing to clear, and the layer's copy is skipped with
        // it.
        if (entry == 0) continue;
        clear_layer_fields(w, entry);
        if (l.copy != 0) w.call(p_mnk::f_0604E080, l.copy, l.bytes);
    }
    w.block(6, 12);
    st16(kZoomControl, 0);
    st16(p_mnk::kVdp2Dirty, 1);
    w.call(p_mnk::f_0605E6F0, 3u, 0u, 0u);
    w.call(p_mnk::f_0605E598, 8u);
    w.call(p_mnk::f_060155A4, 8u);
    w.block(3, 5);
    st8(kLinkSearchMark, 0xFF);
    w.call(p_mnk::f_06007C38, 0x06024D34u, 0u, 7u);
    const u32 events = w.call(p_mnk::f_06007C38, 0x060372B4u, 7u, 7u);
    w.block(2, 3);
    if (events != 0) {
        w.block(2, 3);
        st16(events + 0x70, 0);
    }
    w.call(p_mnk::f_060211A0);
    w.block(12, 24);
    st32(kCameraAfter + 4, 0);
    st32(kCameraAfter, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    st32(kCameraAfter + 8, 0x01000000);
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    w.block(5, 9);
    st32(kViewScale, 0x8000);
    st32(kViewScale + 4, 0x8000);
    // The block about to be charged is eight words, 0x10 bytes, so the scaling code's tail starts
    // right behind it.
    const u32 tail = w.here() + 0x10;
    w.block(8, 16);
    // The double is 1.0, so the third scale becomes 0x10000, beside 0x8000, or one half, for the
    // other two.
    const u32 unit = screen_effects::scaled(w.code(), {tail, 5, tail, tail + 6}, 0x3FF00000, 0);
    w.at(tail + 0x0A);
    w.block(3, 5);
    st32(kViewScale + 8, unit);
    w.block(3, 5);
    st32(kSequenceValueC, 0);
    w.call(p_mnk::f_0606116E);
    w.call(p_mnk::f_060121FC, kPaletteFile, 0x25F00000u);
    w.block(12, 22);
    // With bit 0 set, state 2 steps without the pads.
    st32(kAutorun, 1);
    st32(kExitCount, 0);
    st32(kSequenceFrameCount, 0);
    st32(kSequenceFlags, 0);
    // Clearing the flags and the event keeps an earlier run's motions and requests out of this
    // one.
    st32(kSequenceEvent, 0);
    w.call(p_mnk::f_0601168A);
    w.block(4, 8);
    st8(p_mnk::kSubModeByte, ld8(p_mnk::kSubModeByte) + 1);
}

// State 1: whose ship's sequence plays, its file and pictures, the stage
// message and the music.
void choose_ship(Walk& w) {
    w.call(p_mnk::f_0604E0F4, 0x13Fu);
    w.call(p_mnk::f_0603A048, 0u);
    w.block(9, 15);
    const u32 counted = ld16(kShipWord);
    // A clear bit counts a player in, so c is 1 for the first alone, 2 for the second alone, 3 for
    // both and 0 for neither. A ship word with 0x10 clear and 0x20 set gives 1.
    const u32 c = ((counted & 0x10) == 0 ? 1 : 0) + ((counted & 0x20) == 0 ? 2 : 0);
    bool first = c == 1;
    if (c == 3) {
        w.block(5, 9);
        const i32 s1 = i32(ld32(kScore1)), s2 = i32(ld32(kScore2));
        // With both counted the higher score wins, compared as signed numbers. A tie, like the
        // case with neither counted, is settled by bit 3 of f_0605B91E's result.
        first = s1 > s2;
        if (s1 == s2) {
            first = (w.call(p_mnk::f_0605B91E) & 15) >= 8;
        }
    } else if (c == 0) {
        first = (w.call(p_mnk::f_0605B91E) & 15) >= 8;
    }
    w.block(6, 10);
    // Ship bytes 1 to 3 become 0 to 2. A byte of 0 wraps to 0xFFFFFFFF, and the test below catches
    // it with the other values out of range and makes it 0, so the later table lookups stay in
    // bounds.
    u32 ship = ld8(first ? kShipByte1 : kShipByte2) - 1;
    st32(kShipVariant, ship);
    if (ship > 2) {
        w.block(3, 5);
        ship = 0;
        st32(kShipVariant, 0);
    }
    w.call(p_mnk::f_060121FC, kShipFiles[ship], kShipFileTarget);
    w.call(p_mnk::f_06011822, kShipItems[ship]);
    // Ships 1 and 2 ask for sets 34 and 35; ship 0 asks for none.
    if (ship != 0) w.call(p_mnk::f_0600DEFE, 33u + ship);
    w.block(6, 11);
    st8(p_mnk::kSubModeByte, 2);
    if (ld8(p_mnk::kGameVariant) != 0) {
        w.call(p_mnk::f_06050836, 3u, 0xFFu, 0u);
        // The empty delay loop: an increment, a literal, a compare and a
        // branch back per turn.
        const u32 loop = w.here();
        w.block(2, 2);
        for (u32 i = 0; i < 0x8000; i++) {
            // The first two words are the loop's set-up and are charged once, so each turn goes
            // back to four bytes past them. All 0x8000 turns run within this one pass.
            w.at(loop + 4);
            w.block(4, 6);
            if (i + 1 < 0x8000) w.loop_back();
        }
    } else {
        w.call(p_mnk::f_06011FF4, 0x806Cu);
    }
}

// State 2: one step by itself, or the pads' steps.
void run_sequence(Walk& w, SH2Context& ctx) {
    w.block(4, 7);
    // While autorun is on, the pads are not looked at in this state.
    if (ld32(kAutorun) & 1) return frame_step_in_place(w, ctx);
    w.block(7, 13);
    u32 steps = 0;
    // Tests run in order and stop at the first match, each charged as it is reached: Start held
    // gives three steps a pass, A held one, and C one per press.
    if (either_pad(kPad1Held, kPad2Held, kStart) != 0) {
        steps = 3;
    } else if (w.block(7, 13), either_pad(kPad1Held, kPad2Held, kA) != 0) {
        steps = 1;
    } else if (w.block(7, 13), either_pad(kPad1Pressed, kPad2Pressed, kC) != 0) {
        steps = 1;
    } else if (w.block(7, 13), either_pad(kPad1Pressed, kPad2Pressed, kB) != 0) {
        w.block(6, 10);
        // Starting the count at 60 makes state 4 hand over on its very next pass, without the 60
        // closing steps.
        st32(kExitCount, 60);
        st8(p_mnk::kSubModeByte, 4);
    }
    for (u32 i = 0; i < steps; i++)
        w.call(f_060E0B9E);
}

// State 3: the fade back out, then one step.
void fade_out(Walk& w, SH2Context& ctx) {
    w.call(p_mnk::f_0604E0F4, 0x13Fu);
    w.call5(p_mnk::f_06060E0C, 0u, 1u, 36u, 0u, 0u);
    w.call5(p_mnk::f_06060CB8, p_mnk::kColourOffsetDark, 1u, 1u, 15u, p_mnk::kNormalColour);
    w.block(4, 8);
    // Removes the two arguments pushed by the calls above; it must come before the frame step,
    // which finds its pair through r15.
    ctx.r[15] += 8;
    // Moves on to state 4 at once, so the 15-frame fade runs during the closing count.
    st8(p_mnk::kSubModeByte, ld8(p_mnk::kSubModeByte) + 1);
    frame_step_in_place(w, ctx);
}

// State 4: 60 more steps, then the display off and the next mode.
void closing_count(Walk& w, SH2Context& ctx) {
    w.block(6, 11);
    const u32 count = ld32(kExitCount);
    st32(kExitCount, count + 1);
    // The count is tested as it was before the increment: 0 to 59 give 60 steps, and 60 ends the
    // sequence. It must not start above 60, as the test is for equality.
    if (count != 60) return frame_step_in_place(w, ctx);
    w.call(p_mnk::f_0604E0F4, 0x13Fu);
    w.call(p_mnk::f_06044318, 63u);
    w.call(p_mnk::f_060116A8);
    w.call(p_mnk::f_06022698);
    w.block(9, 16);
    // Writing mode_byte is what ends the main loop, at its next test. Either bit of 0x0C in the
    // ship word leads to mode 12, otherwise to mode 2, and the next mode starts from sub-mode 0.
    st8(p_mnk::kModeByte, (ld16(kShipWord) & 0x0C) != 0 ? 12 : 2);
    st8(p_mnk::kSubModeByte, 0);
}

// Every pass ends here: the frame change, the pads, the soft reset.
void pass_tail(Walk& w) {
    w.call(p_mnk::f_0606116E);
    w.call(p_mnk::f_06061530, kPeripheralA, kPeripheralB);
    w.call(p_mnk::sample_controller_edges_0600562A);
    // Runs after the pads are sampled, so the check sees this frame's input.
    if (w.call(p_mnk::f_0602231C) != 0) w.call(p_mnk::f_06012BE4);
}

// Where each part of the routine stands, as offsets from its entry.
constexpr u32 kLoopTest = 0x9CA, kDispatch = 0x2A, kSetUp = 0x40, kChooseShip = 0x5E0, kRunning = 0x6C0,
              kFadeOut = 0x7C0, kClosing = 0x880, kTail = 0x990;

} // namespace

void f_060E0298(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0298);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kWorkArea;
    Walk w(c, 0x18);
    w.block(4, 6); // on to the loop test
    // The mode is tested before the first pass, so if it is not 5 at entry nothing is set up. The
    // walk is placed anew at the test, the dispatch and the tail because the handlers end at
    // different offsets.
    for (;;) {
        w.at(kLoopTest);
        w.block(5, 8);
        if (ld8(p_mnk::kModeByte) != kSequenceMode) break;
        w.loop_back();
        w.at(kDispatch);
        w.block(9, 14);
        switch (ld8(p_mnk::kSubModeByte)) {
        case 0:
            w.at(kSetUp);
            set_up(w, ctx);
            break;
        case 1:
            w.at(kChooseShip);
            choose_ship(w);
            break;
        case 2:
            w.at(kRunning);
            run_sequence(w, ctx);
            break;
        case 3:
            w.at(kFadeOut);
            fade_out(w, ctx);
            break;
        case 4:
            w.at(kClosing);
            closing_count(w, ctx);
            break;
        // An unknown state still reaches the tail, so frames and pads keep running.
        default:
            break;
        }
        w.at(kTail);
        pass_tail(w);
    }
    w.block(12, 28);
    // The work area goes first, then PR and the saved registers, in the reverse order of entry.
    r[15] += kWorkArea;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    w.block(2, 5);
    rts(ctx);
}

} // namespace p_stg_e

// The stage's controller: the object that steers the whole course of the
// stage once a frame, from the first background layer's descent to the last
// scene. Each state either waits for a mark of the layers' motion, a status
// word of another stage object or a main-program start to succeed, or acts
// once and moves on; the last state keeps the slot and does nothing. Its state
// table lies in the overlay image and is read from there each call.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

#include <algorithm>
#include <initializer_list>

namespace p_stg_l {

// Runs one step of a state machine per call, with the phase byte of its slot as the state number.
// The state's table word is matched against kOffsets to find its case; a case that must wait goes
// through leave() with the phase unchanged and is tried again on the next call, and a finished one
// breaks out to next(). The slot words kFirst and kSecond hold the layer entries that the cases
// watch and steer, and are refilled as layers are replaced. kPhaseWord serves the fades and later
// a long frame count, so it is set before each use.
Routine r_060E0CA0{module, 0x060E0CA0, f_060E0CA0, 1134};

namespace {
namespace controller {
constexpr u32 kSavedNegZ = 0x3C;
constexpr u32 kSavedDivisor = 0x54;
constexpr u32 kPhaseWord = 0x7A;
constexpr u32 kSecond = 0x88;
constexpr u32 kFirst = 0xA0;
constexpr u32 kSpawnField = 0x70;

constexpr u32 kHoverStop = 0x060F6D6C;
constexpr u32 kStagePhase = 0x060F6D74;

constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kColourOffsetEnable = 0x060D94CA;
constexpr u32 kChanged = 0x060D94DC;

constexpr u32 kStateTable = 0x060E0CF8;
constexpr u32 kStateBase = 0x060E0CE0;
constexpr u32 kStates = 36;
// The state base 0x060E0CE0 less the entry 0x060E0CA0. The table starts 24 bytes past the base and
// its 36 words take 72, so the first state's code is at offset 96. For calls, at() adds 6 per
// call: at(3) in case 2 is 0x40 + 172 + 18 = 254.
constexpr u32 kCodeStart = 0x40; // state base less the entry
// The index in this list picks the case in the switch, so the order here and the case numbers must
// stay matched.
constexpr u16 kOffsets[kStates] = {96,   124,  172,  408,  494,  550,  590,  776,  836,  904,  950,  1006,
                                   1148, 1178, 1228, 1242, 1286, 1326, 1398, 1594, 1624, 1732, 1836, 1880,
                                   1912, 2032, 2132, 2166, 2242, 2280, 2408, 2514, 2606, 2804, 2878, 2896};

constexpr u32 kFadeObject = 0x060E0000;
constexpr u32 kCaption = 0x060372B4;
constexpr u32 kSpawnDescriptor = 0x060F53A0;
constexpr u32 kStreamName = 0x060EFAB0;
constexpr u32 kStreamDestination = 0x0026A800;

constexpr u32 kSpriteMask = 0xFFBF;
constexpr u32 kNbg0Mask = 0xFFFE;
constexpr u32 kNbg1Mask = 0xFFFD;
constexpr u32 kNbg2Mask = 0xFFFB;
} // namespace controller
} // namespace

void f_060E0CA0(SH2Context& ctx) {
    using namespace controller;
    using namespace p_mnk::entry;
    const OverlayCode c(ctx, r_060E0CA0);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    // The cases below use named constants instead; these values stand ready in the registers for a
    // block entered through call_via().
    ctx.r[4] = 0xFFFD;
    ctx.r[5] = u32(-10);
    ctx.r[6] = u32(-250);
    ctx.r[7] = 0x400;
    ctx.r[8] = 0x06011C92;
    ctx.r[9] = kChanged;
    ctx.r[10] = u32(-255);
    ctx.r[11] = 0x800;
    ctx.r[12] = 0;
    ctx.r[13] = kColourOffsetEnable;

    const auto restore = [&] {
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
    };
    const auto leave = [&] {
        restore();
        rts(ctx);
    };
    u32 state = ld8(s + l_slot::kPhase);
    // The test comes before the table is read, since state 36 would already read past its 36
    // words.
    if (state >= kStates) return leave();
    const u32 offset = lds16(kStateTable + 2 * state);
    u32 n = 0;
    while (n < kStates && kOffsets[n] != offset)
        n++;
    // No entry matched, so the state's code is called at its own address, and the phase is left to
    // that code.
    if (n == kStates) {
        c.call_via(kStateBase + offset, kCodeStart);
        return leave();
    }

    // A call of the state's code, k calls into it.
    const auto at = [&](u32 k) { return kCodeStart + kOffsets[n] + 6 * k; };
    const auto next = [&] { st8(s + l_slot::kPhase, ld8(s + l_slot::kPhase) + 1); };
    // Read from the slot on each use, because state 6 puts a new entry there. It also leaves the
    // address in r13.
    const auto first = [&] { return ctx.r[13] = ld32(s + kFirst); };
    const auto second = [&] { return ctx.r[13] = ld32(s + kSecond); };
    const auto y_of = [](u32 e) { return i32(ld32(e + kPosY)); };
    const auto z_of = [](u32 e) { return i32(ld32(e + kPosZ)); };
    // Sets only the target velocity and the step towards it; the present velocity and position
    // stay as they are. State 26 shows a full stop, which clears those as well.
    const auto set_y_motion = [](u32 e, u32 target, u32 step) {
        st32(e + kTargetVelY, target);
        st32(e + kVelStepY, step);
    };
    const auto set_z_motion = [](u32 e, u32 target, u32 step) {
        st32(e + kTargetVelZ, target);
        st32(e + kVelStepZ, step);
    };
    const auto scroll_vector = [](u32 from) {
        for (u32 k = 0; k < 12; k += 4)
            st32(kScrollStep + k, ld32(from + k));
    };
    const auto colour_offset_off = [](std::initializer_list<u32> masks) {
        // Each mask drops one enable bit and keeps the others: 0xFFFD clears bit 1, which is
        // NBG1's.
        for (const u32 mask : masks) {
            st8(kChanged, ld8(kChanged) | 0x04);
            st16(kColourOffsetEnable, ld16(kColourOffsetEnable) & mask);
        }
    };
    // The slot still holds the entry's address afterwards, so it must not be used until it is
    // refilled: the first is retired in state 3 and replaced in 6, the second is retired in 7 and
    // replaced in 8.
    const auto retire = [&](u32 k, u32 e) {
        c.call(p_mnk::f_0605EFC4, at(k), lds16(e + kId), kResetScreenConfig);
        st16(e + kFlags, 0);
    };
    // True when the call returns 0. On false the states leave and make the same request on the
    // next call, so conditions that must hold beforehand stand to its left.
    const auto stream_item = [&](u32 k, u32 item, u32 bytes) {
        return c.call(p_mnk::f_060273D2, at(k), item, bytes) == 0;
    };
    const auto graphics_set = [&](u32 k, u32 set) { c.call(p_mnk::f_06011C92, at(k), set); };
    const auto nbg1_offset = [&](u32 k, u32 v) {
        // The same value is passed three times, the last as fifth argument on the stack. That word
        // is dropped after the call, or restore() would pop the wrong registers.
        push(ctx, v);
        c.call(p_mnk::f_06060E0C, at(k), 0, 8, v, v);
        ctx.r[15] += 4;
    };
    const auto phase_word = [&] { return i32(lds16(s + kPhaseWord)); };
    // Returns the value before the increment. States 23 and 25 compare that, states 22 and 24 read
    // the word after it. Nothing resets the word between them, so the limits 480, 780, 900 and
    // 1200 all count from state 21.
    const auto count = [&] {
        const i32 before = phase_word();
        st16(s + kPhaseWord, u32(before + 1));
        return before;
    };
    const auto mul = [&](u32 k, u32 a, u32 b) { return c.call(p_mnk::f_0605B2CC, at(k), a, b); };
    const auto div = [&](u32 k, u32 a, u32 b) { return c.call(p_mnk::f_0605B2E0, at(k), a, b); };
    // Records where a blend starts: the depth, and z with its sign turned. States 1 and 29 call
    // this, and the state after each reads both values back.
    const auto keep_depth = [&](u32 e, u32 target_y) {
        st32(s + kSavedDivisor, ld32(e + kRefDepth));
        st32(s + kSavedNegZ, 0u - ld32(e + kPosZ));
        set_y_motion(e, target_y, 0x4000);
    };
    // The fade to black of NBG1: true once the darkest step is passed.
    const auto fade_out = [&](u32 k) {
        // From 0, the first 250 calls write -1 to -250 and the 251st returns true with the word at
        // -251. The states that use this then write -255 themselves.
        const i32 v = std::max(phase_word() - 1, -255);
        st16(s + kPhaseWord, u32(v));
        if (v >= -250) {
            nbg1_offset(k, u32(phase_word()));
            return false;
        }
        return true;
    };
    // The fade back from black: true once NBG1's offset is switched off.
    const auto fade_in = [&](u32 k) {
        // From -255, 122 calls write -253 up to -11; the next reaches -9, which is above -10, and
        // switches the offset off instead of writing it.
        const i32 v = std::min(phase_word() + 2, 0);
        st16(s + kPhaseWord, u32(v));
        if (v > -10) {
            colour_offset_off({kNbg1Mask});
            return true;
        }
        nbg1_offset(k, u32(phase_word()));
        return false;
    };

    // Only state 14 goes round again, to run two states in one call. Every other way through the
    // switch ends the call.
    for (;;) {
        switch (n) {
        case 0: {
            const u32 found = c.call(p_mnk::f_060238F0, at(0), 8);
            if (found == 0) return leave();
            st32(s + kFirst, found);
            break;
        }
        case 1: {
            const u32 e = first();
            // y falls as the layer moves, so a mark is reached once y is no longer above it. The
            // comparison is signed.
            if (y_of(e) > 0x1C000000) return leave();
            keep_depth(e, 0xFFF80000);
            break;
        }
        case 2: {
            const u32 e = first();
            const u32 y = ld32(e + kPosY);
            if (i32(y) > 0x1B000000) {
                // t falls from about 1 to 0 while y goes from 0x1C000000 to 0x1B000000. At 1 the
                // formulas give back the saved depth and z, at 0 they give 0x03800000 and
                // 0xFE000000, so the layer moves without a jump at either end.
                const u32 t = div(0, y + 0xE5000000, 0x01000000);
                st32(e + kRefDepth, mul(1, t, ld32(s + kSavedDivisor) + 0xFC800000) + 0x03800000);
                st32(e + kPosZ, 0xFE000000 - mul(2, t, ld32(s + kSavedNegZ) + 0xFE000000));
                return leave();
            }
            st32(s + kSecond, c.call(p_mnk::f_060238F0, at(3), 4));
            st8(kPlayerLayerFlag, 0xFF);
            scroll_vector(0x060ED8B4);
            st32(kStagePhase, 2);
            // The end values are written outright, because the last blended frame need not have
            // landed on t = 0.
            st32(e + kRefDepth, 0x03800000);
            st32(e + kPosZ, 0xFE000000);
            set_y_motion(e, 0xFFFC0000, 0x800);
            const u32 l = second();
            st32(l + kPosZ, 0xFC000000);
            st32(l + kRefDepth, 0x03000000);
            set_y_motion(l, 0xFFFF0000, 0x1000);
            break;
        }
        case 3: {
            const u32 e = first();
            const u32 y = ld32(e + kPosY);
            if (i32(y) > 0x10000000) {
                // Here t covers 0x1B000000 down to 0x10000000. Halfway, at y 0x15800000, z is
                // 0xFF800000 less 0x01000000, which is 0xFE800000.
                const u32 t = div(0, y + 0xF0000000, 0x0B000000);
                st32(e + kPosZ, 0xFF800000 - mul(1, t, 0x02000000));
                return leave();
            }
            st32(e + kPosZ, 0xFF800000);
            retire(2, e);
            c.call(p_mnk::f_060155A4, at(3), 4);
            st8(kPlayerLayerFlag, 0);
            set_z_motion(second(), 0x4000, 0x100);
            break;
        }
        case 4:
            // State 3 cleared this flag, so it stays 0 until this next call. This line and the
            // call after it repeat on each waiting frame; the stream request is made only once the
            // layer's z has arrived.
            st8(kPlayerLayerFlag, 0xFF);
            c.call(p_mnk::f_0605E598, at(0), 4);
            if (z_of(second()) < i32(0xFD800000) || !stream_item(1, 75, 0x800)) return leave();
            graphics_set(2, 21);
            break;
        case 5:
            if (z_of(second()) < i32(0xFE000000) || !stream_item(0, 74, 0x800)) return leave();
            break;
        case 6: {
            const u32 l = second();
            if (z_of(l) < i32(0xFE800000)) return leave();
            set_z_motion(l, 0, 0x800);
            st16(kZoomControl, 1);
            const u32 e = c.call(p_mnk::f_06024EE0, at(0), 0x060EDBB8, 0x060F40C8, 0, u32(-1));
            c.call(p_mnk::f_06025314, at(1), e);
            st32(s + kFirst, e);
            const u32 fade = c.call(p_mnk::f_06007C38, at(2), kFadeObject, 0, 7);
            // The fade object is optional: if it cannot be started, the state still moves on. The
            // caption in state 25 is tried again instead.
            if (fade != 0) st16(fade + fade::kEntryId, 16);
            break;
        }
        case 7:
            if (y_of(first()) > 0x0E000000) return leave();
            graphics_set(0, 22);
            retire(1, second());
            c.call(p_mnk::f_0605E920, at(2), 8, 3);
            c.call(p_mnk::f_0605F908, at(3), 0x060ED900);
            break;
        case 8: {
            const u32 l = c.call(p_mnk::f_06024EE0, at(0), 0x060EDC44, 0x060F416C, 0, u32(-1));
            // Nothing has been changed yet, so the state can simply try again on the next call.
            if (l == 0) return leave();
            ctx.r[13] = l;
            c.call(p_mnk::f_0605E920, at(1), 4, 4);
            st32(s + kSecond, l);
            // The list address must be in the entry before f_060244B0 is called on it; states 10
            // and 21 keep the same order.
            st32(l + kPlacementList, 0x060F3A28);
            c.call(p_mnk::f_060244B0, at(2), l);
            set_y_motion(first(), 0xFFFF8000, 0x800);
            break;
        }
        case 9:
            if (!stream_item(0, 76, 0x800)) return leave();
            scroll_vector(0x060ED8C0);
            st32(kStagePhase, 3);
            break;
        case 10: {
            const u32 l = second();
            if (y_of(l) > 0x11000000) return leave();
            c.call(p_mnk::f_0605E920, at(0), 4, 2);
            // The existing entry is passed in and given new data, so kSecond stays valid. States
            // 18, 21, 27 and 32 change layers the same way.
            c.call(p_mnk::f_06024F4C, at(1), 0x060EDCD0, l, 0x060F4210, 0);
            st32(l + kPlacementList, 0x060F3974);
            c.call(p_mnk::f_060244B0, at(2), l);
            break;
        }
        case 11:
            if (y_of(second()) > 0x09800000) return leave();
            graphics_set(0, 23);
            c.call(p_mnk::f_0600DDEA, at(1), 29);
            c.call(p_mnk::f_06012072, at(2));
            break;
        case 12:
            if (c.call(p_mnk::f_06027208, at(0), 65) != 0) return leave();
            c.call(p_mnk::f_0605E920, at(1), 4, 4);
            break;
        case 13:
            if (y_of(second()) > 0x08900000) return leave();
            c.call(p_mnk::f_06012086, at(0));
            // The first layer is told to stop here and to move again in state 16, while the second
            // goes on.
            set_y_motion(first(), 0, 0x800);
            st16(s + kPhaseWord, 600);
            break;
        case 14:
            c.call(p_mnk::f_06012004, at(0), 0x806D);
            // The phase is raised before case 15 runs, so if that has to wait, the next call
            // resumes there and the call above is not repeated. Setting n by hand also makes at()
            // use state 15's offset.
            next();
            n = 15;
            continue;
        case 15:
            if (ld32(frame_group::kSectionEnd) == 0) return leave();
            c.call(p_mnk::f_0601250E, at(0), 6);
            push(ctx, 16);
            c.call(p_mnk::f_06012D9C, at(1), kStreamName, 2, 270, kStreamDestination);
            ctx.r[15] += 4;
            break;
        case 16:
            if (c.call(p_mnk::f_06012F2E, at(0)) == 0) return leave();
            c.call(p_mnk::f_06012072, at(1));
            set_y_motion(first(), 0xFFFF8000, 0x800);
            break;
        case 17:
            if (!stream_item(0, 77, 0x800)) return leave();
            // With these three bits off, the fade in the next state leaves sprites, NBG0 and NBG2
            // as they are and darkens NBG1 alone.
            colour_offset_off({kSpriteMask, kNbg0Mask, kNbg2Mask});
            st16(s + kPhaseWord, 0);
            break;
        case 18: {
            if (!fade_out(0)) return leave();
            c.call(p_mnk::f_06012004, at(1), 0x8069);
            nbg1_offset(2, u32(-255));
            st16(kZoomControl, 0x0101);
            const u32 e = first();
            // The layer's data is exchanged while NBG1 is at its darkest, and state 19 holds the
            // fade back until the next item has been requested.
            c.call(p_mnk::f_06024F4C, at(3), 0x060EDD5C, e, 0x060F4358, 0);
            c.call(p_mnk::f_06025314, at(4), e);
            graphics_set(5, 24);
            graphics_set(6, 52);
            break;
        }
        case 19:
            if (!stream_item(0, 79, 0x800)) return leave();
            st16(s + kPhaseWord, u32(-255));
            break;
        case 20:
            if (!fade_in(0)) return leave();
            break;
        case 21: {
            const u32 l = second();
            if (y_of(l) > 0x07800000) return leave();
            c.call(p_mnk::f_0600DDEA, at(0), 75);
            c.call(f_060E00A6, at(1), 32);
            graphics_set(2, 26);
            c.call(p_mnk::f_06024F4C, at(3), 0x060EDB2C, l, 0x060F42B4, 0);
            c.call(p_mnk::f_060246F2, at(4), l);
            st32(l + kPlacementList, 0x060F3BFC);
            c.call(p_mnk::f_060244B0, at(5), l);
            c.call(p_mnk::f_060155A4, at(6), 4);
            c.call(p_mnk::f_0605E598, at(7), 4);
            st32(l + kHook1, 0x060E0288);
            st8(l + kHook1Flags, 0x80);
            st16(l + kHookSignal, 0);
            st16(s + kPhaseWord, 0);
            break;
        }
        case 22: {
            count();
            const bool started = c.call(p_mnk::f_06012592, at(0), 0) == 0;
            // The call is repeated each frame until it returns 0, but the wait is given up when
            // the count reaches 481, so the stage cannot hang here.
            if (!started && phase_word() <= 480) return leave();
            break;
        }
        case 23:
            if (count() <= 780) return leave();
            break;
        case 24:
            count();
            // The left test keeps the call from being made before the count passes 900.
            if (phase_word() <= 900 || c.call(p_mnk::f_06012652, at(0)) != 0) return leave();
            break;
        case 25: {
            if (count() <= 1200) {
                // Up to the limit each call ends as a jump into f_060E0120. The registers and
                // return address are restored first, so that routine returns straight to this
                // one's caller, and r4 is set after the restore. The phase stays unchanged.
                restore();
                ctx.r[4] = kSpawnDescriptor;
                return jump(ctx, f_060E0120);
            }
            const u32 caption = c.call(p_mnk::f_06007CEC, at(1), kCaption, 7, 7);
            // If no caption can be had, the count is already past the limit, so the next call
            // comes straight back to this attempt.
            if (caption == 0) return leave();
            st16(caption + kSpawnField, 1);
            st32(kHoverStop, u32(-1));
            set_z_motion(first(), 0x8000, 0x200);
            break;
        }
        case 26: {
            const u32 e = first();
            // The layer was set moving towards positive z in state 25. Once it reaches or passes
            // 0, velocity and position are cleared together, which removes any overshoot.
            if (z_of(e) < 0) return leave();
            st32(e + kTargetVelZ, 0);
            st32(e + kVelZ, 0);
            st32(e + kPosZ, 0);
            st32(e + kVelStepZ, 0x400);
            break;
        }
        case 27: {
            if (ld32(kLargeEnemyGo) == 0) return leave();
            // Setting the bit again does no harm, so this may stand before the stream request and
            // repeat while that is refused.
            st16(kPlayerFlags, ld16(kPlayerFlags) | 0x2000);
            if (!stream_item(0, 82, 0x800)) return leave();
            c.call(p_mnk::f_06024F4C, at(1), 0x060EDA14, first(), 0x060F4024, 0);
            graphics_set(2, 27);
            const u32 l = second();
            // Only bit 0 is cleared; retire() would clear the whole flag word and reset the
            // screen.
            st16(l + kFlags, ld16(l + kFlags) & 0xFFFE);
            break;
        }
        case 28:
            if (c.call(p_mnk::f_06027420, at(0)) != 0 || !stream_item(1, 163, 0x800)) return leave();
            break;
        case 29: {
            const u32 e = first();
            if (y_of(e) > 0x06800000) return leave();
            keep_depth(e, 0xFFFE0000);
            break;
        }
        case 30: {
            const u32 e = first();
            const u32 y = ld32(e + kPosY);
            if (i32(y) > 0x05800000) {
                // The second blend, over y 0x06800000 to 0x05800000, from the values saved in
                // state 29. With a saved depth of 0x04000000, halfway gives 0x10000000 less half
                // of 0x0C000000, which is 0x0A000000.
                const u32 t = div(0, y + 0xFA800000, 0x01000000);
                st32(e + kRefDepth, 0x10000000 - mul(1, t, 0x10000000 - ld32(s + kSavedDivisor)));
                st32(e + kPosZ, mul(2, t, 0x12000000 - ld32(s + kSavedNegZ)) + 0xEE000000);
                return leave();
            }
            st32(e + kRefDepth, 0x10000000);
            st32(e + kPosZ, 0xEE000000);
            set_y_motion(e, 0xFFFFC000, 0x1000);
            st32(kStagePhase, 1);
            break;
        }
        case 31: {
            const u32 e = first();
            if (y_of(e) > 0x04800000) return leave();
            // Written on each call until kBattleState is set, with the same values, so repeating
            // it changes nothing.
            set_y_motion(e, 0, 0x400);
            if (ld32(kBattleState) == 0) return leave();
            colour_offset_off({kSpriteMask, kNbg0Mask, kNbg2Mask});
            st16(s + kPhaseWord, 0);
            break;
        }
        case 32: {
            if (!fade_out(0)) return leave();
            nbg1_offset(1, u32(-255));
            c.call(p_mnk::f_0605F908, at(2), 0x060ED910);
            st16(kZoomControl, 1);
            const u32 e = first();
            c.call(p_mnk::f_06024F4C, at(3), 0x060EDE74, e, 0x060F43FC, 0);
            c.call(p_mnk::f_06025314, at(4), e);
            c.call(p_mnk::f_0605E920, at(5), 8, 2);
            graphics_set(6, 28);
            scroll_vector(0x060ED8D8);
            break;
        }
        case 33:
            // State 32 leaves the word at -251 and nothing resets it to -255, so this fade starts
            // at -249 and is done on the 121st call.
            if (!fade_in(0)) return leave();
            break;
        case 34:
            if (!stream_item(0, 81, 0x1000)) return leave();
            break;
        // The block at offset 2896, the last entry of kOffsets, ends here. It does not call
        // next(), so the phase stays and each later call only restores the registers.
        default:
            return leave();
        }
        next();
        return leave();
    }
}

} // namespace p_stg_l

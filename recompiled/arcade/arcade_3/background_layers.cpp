// Stage 4's layer handlers on their linked entries. The opening layer runs a
// fixed sequence keyed to its vertical scroll position and retires itself,
// opening the next entry; the approaching layers come on by the course speed,
// hand the shadows to the other screen, fade as they come near and close.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_3 {

// Walks linked layer entries through numbered phases kept in each entry's handler control byte.
// Both handlers do one phase's work per call: they wait on a position, a depth or the timer, write
// their settings and step the phase. f_060E044C ends by calling f_060E0DCC to set up what follows,
// then releases its own entry. f_060E05BC also moves its depth on every call, whatever the phase,
// and that depth picks the fade, the closing and the tail call. Both clear the shadow flag for a
// short wait and then write 0xFF back.
Routine r_060E044C{module, 0x060E044C, f_060E044C, 184};
Routine r_060E05BC{module, 0x060E05BC, f_060E05BC, 246};
Routine r_060E0DCC{module, 0x060E0DCC, f_060E0DCC, 82};

namespace {
namespace e = entry;

constexpr u32 kSecondCyclePatterns = 0x060E712C;
constexpr u32 kNextConfig = 0x060E73C4, kNextLayout = 0x060E9C50, kNextScript = 0x060E8DC2;
constexpr u32 kNbg0 = 4, kNbg1 = 8;
// The opening layer's scroll points.
constexpr u32 kFirstPoint = 0x04A00000, kSecondPoint = 0x01800000, kThirdPoint = 0x07800000;
// The approaching layer's depths: done from kDone on, fading from kFadeFrom.
constexpr u32 kNearPlane = 0x01000000, kDone = 0x00800000, kFadeFrom = 0x01100000;

u32 phase_of(u32 en) {
    return ld8(en + e::kHandlerControl) & e::kPhaseBits;
}
// Adds one to the whole byte, so the bits outside the phase survive only while the phase does not
// carry out of its field.
void advance(u32 en) {
    st8(en + e::kHandlerControl, ld8(en + e::kHandlerControl) + 1);
}
// The timer word counted down; true on the call that finds it at 0.
bool expired(u32 en) {
    // The test uses the value before the count. A timer of 1 gives false and leaves 0, the next
    // call gives true and leaves 0xFFFF, so a wait of n ends on call n + 1.
    const u32 t = ld16(en + e::kTimer);
    st16(en + e::kTimer, t - 1);
    return t == 0;
}
// Leaves kId alone, which f_060E05BC relies on when it reads the id again after the release.
void release(u32 en) {
    st8(en + e::kHandlerControl, 0);
    st32(en + e::kHandler, 0);
    st16(en + e::kFlags, 0);
}
} // namespace

void f_060E044C(SH2Context& ctx) {
    slot_frame(ctx, r_060E044C, [](const Calls& c, u32 en) {
        const i32 y = i32(ld32(en + e::kY));
        switch (phase_of(en)) {
        case 0:
            advance(en);
            break;
        case 1:
            if (y <= i32(kFirstPoint)) break;
            st32(en + e::kTargetVelocityY, 0xFFFFE000);
            st32(en + e::kStepY, 0x2000);
            st16(en + e::kTimer, 300);
            advance(en);
            break;
        case 2:
            if (!expired(en)) break;
            st32(en + e::kTargetVelocityX, 0x00008000);
            st32(en + e::kTargetVelocityY, 0xFFF80000);
            st32(en + e::kTargetVelocityZ, 0xFFFF8000);
            st32(en + e::kStepX, 0x300);
            st32(en + e::kStepY, 0x800);
            st32(en + e::kStepZ, 0x200);
            advance(en);
            break;
        case 3:
            if (y >= i32(kSecondPoint)) break;
            // The flag stays 0 through the whole of the next call as well, because phase 4 needs
            // two calls to run out a timer of 1.
            st8(kShadowFlag, 0);
            c.call(p_stv::f_060135F4, 0x7C, kNbg1);
            st16(en + e::kTimer, 1);
            advance(en);
            break;
        case 4:
            if (!expired(en)) break;
            c.call(p_stv::f_0605ADF4, 0xA2, kNbg1);
            st8(kShadowFlag, 0xFF);
            advance(en);
            break;
        case 5:
            if (y <= i32(kThirdPoint)) break;
            // Step, velocity and target are cleared together for Y and Z, so none of the three is
            // left holding an old value. The X fields keep theirs.
            st32(en + e::kStepY, 0);
            st32(en + e::kVelocityY, 0);
            st32(en + e::kTargetVelocityY, 0);
            st32(en + e::kStepZ, 0);
            st32(en + e::kVelocityZ, 0);
            st32(en + e::kTargetVelocityZ, 0);
            advance(en);
            break;
        case 6:
            c.call(p_stv::f_0605B820, 0xF0, kNbg0, kClosingScreenConfig);
            c.call(p_stv::f_0605C164, 0xF8, kSecondCyclePatterns);
            c.call(p_stv::f_0605B17C, 0x102, kNbg0, 3);
            c.call(p_stv::f_0605B17C, 0x10C, kNbg1, 4);
            // Runs before the release, so this entry's handler and flags are still in place while
            // the next set-up is made.
            c.call(f_060E0DCC, 0x110);
            release(en);
            break;
        default:
            break;
        }
    });
}

void f_060E0DCC(SH2Context& ctx) {
    pr_frame(ctx, r_060E0DCC, [](const Calls& c) {
        c.call(p_stv::f_06021D00, 0x10, kNextConfig, kNextLayout, kNextScript, 0xFFFFFFFF);
        // Taken together the three edits clear 0x0200 and set 0x0100 and 0x0004: an image of
        // 0x0300 becomes 0x0100, stays 0x0100, then becomes 0x0104.
        edit_colour_control(0xFDFF, 0);
        edit_colour_control(0xFEFF, 0x0100);
        edit_colour_control(0xFFFB, 0x0004);
    });
}

void f_060E05BC(SH2Context& ctx) {
    slot_frame(ctx, r_060E05BC, [](const Calls& c, u32 en) {
        SH2Context& ctx = c.ctx;
        const u32 id = ld16(en + e::kId);
        switch (phase_of(en)) {
        case 0:
            advance(en);
            break;
        case 1:
            if (i32(ld32(en + e::kZ)) <= 0) break;
            st8(kShadowFlag, 0);
            if (id == kNbg0 || id == kNbg1) {
                // The ids 4 and 8 swap here. An entry with another id skips both calls but still
                // goes through the timer phase.
                const u32 other = id == kNbg0 ? kNbg1 : kNbg0;
                c.call(p_stv::f_0605ADF4, 0x3A, other);
                c.call(p_stv::f_060135F4, 0x42, other);
            }
            st16(en + e::kTimer, 1);
            advance(en);
            break;
        case 2:
            if (!expired(en)) break;
            st8(kShadowFlag, 0xFF);
            advance(en);
            break;
        default:
            break;
        }
        // Reached in every phase, so the depth that phase 1 waits on grows even while that phase
        // only breaks.
        const u32 z0 = ld32(en + e::kZ);
        st32(en + e::kPreviousZ, z0);
        const u32 z = z0 + ld32(kScrollSpeed);
        st32(en + e::kZ, z);
        // The distance left is compared as a signed number. A z of 0x00900000 leaves 0x00700000
        // and closes the layer, a z of 0 leaves exactly kNearPlane and fades, and a z of
        // -0x00100000 leaves kFadeFrom, where nothing is called.
        const i32 d = i32(kNearPlane - z);
        Tail tail;
        if (d <= i32(kDone)) {
            if (id == kNbg0) {
                c.call(p_stv::f_0605B17C, 0xBA, kNbg0, 3);
                c.call(p_stv::f_0605B17C, 0xC4, kNbg1, 4);
                edit_colour_control(0xFFFE, 0);
            } else if (id == kNbg1) {
                const u32 e4 = c.call(p_stv::f_06020940, 0xE4, kNbg0);
                const bool kept = ld16(e4 + e::kGroundKind) != 0;
                c.call(p_stv::f_0605B17C, 0xF2, kNbg0, kept ? 4 : 3);
                c.call(p_stv::f_0605B17C, 0xFC, kNbg1, kept ? 3 : 2);
                edit_colour_control(0xFFFD, 0);
            }
            release(en);
            ctx.r[4] = ld16(en + e::kId);
            ctx.r[5] = kClosingScreenConfig;
            tail.fn = p_stv::f_0605B820;
        } else if (d <= i32(kNearPlane)) {
            const u32 whole = c.call(p_stv::f_06057B54, 0x170, z);
            ctx.r[4] = id;
            ctx.r[5] = u32(i32(whole) >> 2);
            tail.fn = p_stv::f_06059F2E;
        } else if (d < i32(kFadeFrom)) {
            ctx.r[4] = id;
            ctx.r[5] = 0;
            tail.fn = p_stv::f_06059F2E;
        }
        return tail;
    });
}

} // namespace p_arcade_3

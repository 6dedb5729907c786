// The menu screen's background mover: NBG1 and NBG3 slide together to the
// resting place of the screen's state, speeding up over the first half of
// the path and slowing down over the second, and snap onto it at the end.
// Both screens are placed on every pass, resting or not.
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// The mover is a small state machine kept in the object at r4, driven by changes of sub_mode_byte.
// A change selects a place record and measures the path; later passes steer along it until less
// than 2 is left, then rest. Whatever the state, the pass ends in place_screens, which adds the
// velocity, so a resting object must hold zero velocity. kMoveTarget carries the chosen place from
// one pass to the next.
Routine r_060E875C{module, 0x060E875C, f_060E875C, 104};

namespace {

namespace mover {
constexpr u32 kActedOn = 0; // byte: the screen state last acted on
constexpr u32 kState = 6;   // halfword
constexpr u32 kX = 36;      // 16.16
constexpr u32 kY = 40;      // 16.16
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kCleared = 56;
} // namespace mover

constexpr u32 kMoveTarget = 0x060EFBE0;
// Each place is a pair of longs, X then Y.
constexpr u32 kMenuPlace = 0x060ECB6C;
constexpr u32 kFirstPagePlace = 0x060ECB74;
constexpr u32 kSecondPagePlace = 0x060ECB7C;
// 16.0 and, below, 4.0 in 16.16: the speed limits handed to the steering call.
constexpr u32 kTopSpeed = 0x00100000;
constexpr u32 kLowSpeed = 0x00040000;
constexpr u32 kNbg1 = 8;
constexpr u32 kNbg3 = 32;

enum : u32 { kStart = 0, kResting = 1, kNewTarget = 2, kMoving = 3 };

namespace at {
constexpr u32 kMeasure = 0x6A;
constexpr u32 kSteer = 0x8C;
constexpr u32 kOpenNbg1 = 0xC0;
constexpr u32 kPlaceNbg1 = 0xCA;
constexpr u32 kCloseNbg1 = 0xCE;
constexpr u32 kOpenNbg3 = 0xD4;
constexpr u32 kPlaceNbg3 = 0xDE;
} // namespace at

// The velocities must be cleared with the position, because place_screens adds them later in the
// same pass and would push the screens off the place.
void come_to_rest(u32 m, u32 place) {
    st32(m + mover::kX, ld32(place));
    st32(m + mover::kY, ld32(place + 4));
    st32(m + mover::kVelocityX, 0);
    st32(m + mover::kVelocityY, 0);
    st32(m + mover::kCleared, 0);
}

void take_target(const OverlayCode& c, u32 m, u32 s) {
    c.run(0x4C, 0x68, 14);
    // Recording the state acted on is what keeps the next pass from choosing a target again.
    st8(m + mover::kActedOn, s);
    // Screen states other than 2 and 3 go to the menu's place.
    const u32 target = s == 2 ? kFirstPagePlace : s == 3 ? kSecondPagePlace : kMenuPlace;
    st32(kMoveTarget, target);
    c.call(p_mnk::f_06016C02, at::kMeasure, m, target);
    c.run(0x6E, 0x74, 4);
    st16(m + mover::kState, kMoving);
}

void place_screens(const OverlayCode& c, u32 m) {
    SH2Context& ctx = c.ctx;
    c.run(0xA8, 0xBE, 12);
    st32(m + mover::kX, ld32(m + mover::kX) + ld32(m + mover::kVelocityX));
    st32(m + mover::kY, ld32(m + mover::kY) + ld32(m + mover::kVelocityY));
    c.call(p_mnk::f_0605CC18, at::kOpenNbg1, kNbg1);
    c.run(0xC4, 0xCA, 4);
    c.call(p_mnk::f_0605CC70, at::kPlaceNbg1, ld32(m + mover::kX), ld32(m + mover::kY), 0u);
    c.call(p_mnk::f_0605CC2C, at::kCloseNbg1);
    c.run(0xD2, 0xD4, 2);
    c.call(p_mnk::f_0605CC18, at::kOpenNbg3, kNbg3);
    c.run(0xD8, 0xDE, 4);
    c.call(p_mnk::f_0605CC70, at::kPlaceNbg3, ld32(m + mover::kX), ld32(m + mover::kY), 0u);
    c.run(0xE2, 0xEC, 6);
    // The frame is dropped before the last call because that call is a jump: it returns straight
    // to the mover's caller. Nothing may use the frame after place_screens.
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, p_mnk::f_0605CC2C);
}

} // namespace

void f_060E875C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E875C);
    c.run(0x00, 0x14, 11);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 m = ctx.r[14];
    const u32 s = ld8(p_mnk::kSubModeByte);
    ctx.r[13] = s;
    const u32 state = lds16(m + mover::kState);
    switch (state) {
    case kStart:
        c.run(0x16, 0x30, 14);
        // The first pass jumps to the menu's place without a slide, whatever the screen state is.
        come_to_rest(m, kMenuPlace);
        st8(m + mover::kActedOn, s);
        st16(m + mover::kState, kResting);
        break;
    case kResting:
        c.run(0x32, 0x3A, 5);
        if (ld8(m + mover::kActedOn) != s) take_target(c, m, s);
        break;
    case kNewTarget:
        take_target(c, m, s);
        break;
    case kMoving:
        c.run(0x76, 0x7E, 5);
        if (ld8(m + mover::kActedOn) != s) {
            c.run(0x80, 0x84, 3);
            // A change during a slide takes one extra pass: this one still moves by the old
            // velocity, and the next measures the new path.
            st16(m + mover::kState, kNewTarget);
            break;
        }
        {
            const u32 target = ld32(kMoveTarget);
            c.run(0x86, 0x8C, 4);
            const u32 left = c.call(p_mnk::f_06016D50, at::kSteer, m, target, kTopSpeed, kLowSpeed);
            c.run(0x90, 0x92, 2);
            // The test is signed, so a negative distance also counts as arrived.
            if (i32(left) < 2) {
                c.run(0x94, 0xA6, 12);
                come_to_rest(m, target);
                st16(m + mover::kState, kResting);
            }
        }
        break;
    default:
        c.run(0x3C, 0x4A, 7);
        break;
    }
    place_screens(c, m);
}

} // namespace p_stg_e

// The ranking screen's picture camera: a fixed flight over the picture, then
// NBG1's zoom and scroll written so that the display follows it.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Advances the picture's flight by one frame a call, from a record that holds state, timer,
// position and velocity. The state switch chooses the target point or the velocity, and the
// velocity is then added to the position. The z part becomes one zoom for both axes, and x and y
// become a scroll that allows for half the screen at that zoom. The caller restarts the flight by
// writing 0 to the state word, and the record has to keep its values between calls.
Routine r_0600B928{module, 0x0600B928, f_0600B928, 255};

namespace {
constexpr u32 kPrepareMove = 0x06014C24;
constexpr u32 kEasedMove = 0x06014C80;
constexpr u32 kFixedDivide = 0x06057B38;
constexpr u32 kFixedMultiply = 0x06057B24;

constexpr u32 kStartPoint = 0x0606129C;
constexpr u32 kPointA = 0x060612A8;
constexpr u32 kPointB = 0x060612B4;
constexpr u32 kHeightLimit = 0x060612C4;
constexpr u32 kPictureItems = 0x06061678;
constexpr u32 kScreenWidth = 0x0608DA88;
constexpr u32 kScreenHeight = 0x0608DA8C;

void clear_velocity(u32 cam) {
    st32(cam + 56, 0);
    st32(cam + 52, 0);
    st32(cam + 48, 0);
}

// half × 65536 through the run-time library's doubles, as the program does it.
u32 scaled_half(SH2Context& ctx, const Timing& tm, u32 half, u32 ret) {
    // Nothing here raises r15 again, so the three calls must between them take off these 16 bytes
    // and the four words pushed, or the caller's pops would read the wrong words.
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = half;
    polled_call(ctx, tm, f_06053E5C, ret);
    push(ctx, 0);
    // With the 0 before it this forms the double 65536.0, the high word at the lower address. A
    // width of 352 comes in as 176 and leaves as 0x00B00000, 176.0 in 16.16.
    push(ctx, 0x40F00000);
    push(ctx, area + 8);
    polled_call(ctx, tm, f_06053CEC, ret + 8);
    polled_call(ctx, tm, f_06053B68, ret + 16);
    return ctx.r[0];
}
} // namespace

void f_0600B928(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600B928);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 cam = r[4];
    r[14] = cam;
    const u32 frame = r[15];

    auto prepare = [&](u32 target, u32 ret) {
        r[4] = cam;
        r[5] = target;
        polled_call(ctx, tm, f_06014C24, ret);
    };
    auto eased = [&](u32 target, u32 top, u32 end, u32 ret) {
        r[4] = cam;
        r[5] = target;
        r[6] = top;
        r[7] = end;
        polled_call(ctx, tm, f_06014C80, ret);
        return i32(r[0]);
    };

    switch (ld16(cam + 6)) {
    case 0:
        st32(cam + 36, ld32(kStartPoint));
        st32(cam + 40, ld32(kStartPoint + 4));
        st32(cam + 44, ld32(kStartPoint + 8));
        clear_velocity(cam);
        prepare(kPointA, 0x0600B95E);
        st16(cam + 6, 1);
        [[fallthrough]];
    case 1:
        if (eased(kPointA, 0x100000, 0x8000, 0x0600B978) < 4) {
            clear_velocity(cam);
            st16(cam + 84, 10);
            st16(cam + 6, 2);
        }
        break;
    case 2:
        if (ld16(cam + 84) != 0) {
            const u32 t = (ld16(cam + 84) - 1) & 0xFFFF;
            st16(cam + 84, t);
            // The second move is prepared once, on the frame the timer reaches zero; later frames
            // find zero and take the eased branch.
            if (t == 0) prepare(kPointB, 0x0600B9A8);
        } else if (eased(kPointB, 0x80000, 0x10000, 0x0600B9C0) < 2) {
            clear_velocity(cam);
            st16(cam + 84, 60);
            st16(cam + 6, 3);
        }
        break;
    case 3:
        if (ld16(cam + 84) != 0) {
            const u32 t = (ld16(cam + 84) - 1) & 0xFFFF;
            st16(cam + 84, t);
            // This is -1.0 in 16.16, so y falls by one a frame, starting with this frame's
            // addition, until it is no longer above the limit as a signed number.
            if (t == 0) st32(cam + 52, 0xFFFF0000);
        } else if (!(i32(ld32(cam + 40)) > i32(ld32(kHeightLimit)))) {
            clear_velocity(cam);
            st16(cam + 84, 60);
            st16(cam + 6, 4);
        }
        break;
    case 4: {
        // The decrement comes before the test, so the 60 left by state 3 runs out on the sixtieth
        // call.
        const u32 t = (ld16(cam + 84) - 1) & 0xFFFF;
        st16(cam + 84, t);
        if (t == 0) {
            r[4] = ld32(menu::kTextPlane);
            r[5] = 0xCA00;
            r[6] = 44;
            r[7] = 6;
            polled_call(ctx, tm, f_0601101E, 0x0600BA20);
            r[4] = lds16(kPictureItems + 2 * ld32(kLanguageWord));
            r[5] = 0;
            r[6] = 0x1E000;
            r[7] = 0x300;
            polled_call(ctx, tm, f_06011482, 0x0600BA38);
            prepare(kPointA, 0x0600BA42);
            st16(cam + 6, 5);
        }
        break;
    }
    case 5:
        eased(kPointA, 0xC0000, 0x10000, 0x0600BA5A);
        break;
    default:
        break;
    }

    st32(cam + 36, ld32(cam + 36) + ld32(cam + 48));
    st32(cam + 40, ld32(cam + 40) + ld32(cam + 52));
    st32(cam + 44, ld32(cam + 44) + ld32(cam + 56));
    r[4] = 8;
    polled_call(ctx, tm, f_06059470, 0x0600BA7C);
    r[4] = ld32(cam + 44);
    r[5] = 0x1000000;
    polled_call(ctx, tm, f_06057B38, 0x0600BA88);
    // The low eight bits are dropped: 0x00012345 becomes 0x00012300. The same cut value serves the
    // display and both multiplications, which keeps the scroll in step with the zoom.
    const u32 zoom = r[0] & 0xFFFFFF00;
    r[12] = zoom;
    st32(kScrollBlock + 28, zoom);
    st32(kScrollBlock + 24, zoom);

    const u32 w = scaled_half(ctx, tm, ld32(kScreenWidth) >> 1, 0x0600BAA4);
    r[4] = w;
    r[5] = zoom;
    polled_call(ctx, tm, f_06057B24, 0x0600BAC0);
    // The camera's point belongs at the screen's centre: at zoom 1.0 and width 352, an x of 300
    // gives a scroll of 300 - 176 = 124.
    st32(frame, ld32(cam + 36) - r[0]);
    const u32 h = scaled_half(ctx, tm, ld32(kScreenHeight) >> 1, 0x0600BAD4);
    r[4] = h;
    r[5] = zoom;
    polled_call(ctx, tm, f_06057B24, 0x0600BAF0);
    st32(frame + 4, ld32(cam + 40) - r[0]);

    r[4] = ld32(frame);
    r[5] = ld32(frame + 4);
    r[6] = 0;
    polled_call(ctx, tm, f_060594C8, 0x0600BB00);
    polled_call(ctx, tm, f_06059484, 0x0600BB06);

    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv

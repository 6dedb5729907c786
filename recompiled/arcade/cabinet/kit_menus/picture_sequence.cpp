// The animated picture sequence: its task loads the planes and starts the
// plane tasks and the tile spawner, turns the camera task into the fly-in,
// and after 780 frames fades out and tells its parent. The spawner lays the
// forty tiles in shuffled order, each flying in to its grid place, and ends
// with the closing object that squeezes in and then turns at rest.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Runs the picture sequence as tasks stepped by a state byte at +16, with their data in a work
// block. f_06011454 loads the graphics, gives the camera task the handler f_06011654 and makes the
// children; its spawner f_0601176E makes forty f_06011AEA tiles and then f_060118E2. State 0 sets
// a task up and, except in the camera, runs on into the first step in the same call, so that call
// is part of the frame counts. Objects are drawn between a matrix push and its pop.
Routine r_06011454{module, 0x06011454, f_06011454, 256};
Routine r_06011654{module, 0x06011654, f_06011654, 141};
Routine r_0601176E{module, 0x0601176E, f_0601176E, 186};
Routine r_060118E2{module, 0x060118E2, f_060118E2, 260};
Routine r_06011AEA{module, 0x06011AEA, f_06011AEA, 247};

namespace {
constexpr u32 kState = 16, kParent = 20, kDepth = 14;
constexpr u32 kSequenceFrames = 780;
constexpr u32 kTileTask = 0x06011AEA, kClosingTask = 0x060118E2, kFlyIn = 0x06011654;
constexpr u32 kRotationTask = 0x06011CD8, kBackZoomTask = 0x06012170, kFrontZoomTask = 0x0601234A;
constexpr u32 kCameraOffsets = 0x06026E18; // by the layout byte
constexpr u32 kScale2 = 0x20000;

namespace rom {
constexpr u32 kPlaneColours = 0x00065C30, kTextColours = 0x00065C38;
constexpr u32 kPlaneGraphics = 0x00063444, kTextGraphics = 0x0006344C;
constexpr u32 kBackMap = 0x000657A4, kFrontMap = 0x000657AC;
} // namespace rom

u32 state(u32 task) {
    return ld8(task + kState);
}
void set_state(u32 task, u32 s) {
    st8(task + kState, s);
}

// The angle routine from (r4, r5, r6) to (r7, y, z), its pitch and heading
// stored at the object's +24 and +26.
void aim(SH2Context& ctx, const Timing& tm, u32 object, u32 y, u32 z, u32 ret) {
    // Pushed last to first, so y lies on top of the stack, then z and the two result addresses;
    // the 16 bytes come off after the call. The caller must have set r4 to r7.
    push(ctx, object + 26);
    push(ctx, object + 24);
    push(ctx, z);
    push(ctx, y);
    polled_call(ctx, tm, f_06025EF0, ret);
    ctx.r[15] += 16;
}

// The drawing of the closing object and the moving tiles: the camera view,
// a pushed matrix with the object's place and angles.
void object_matrix(SH2Context& ctx, const Timing& tm, u32 object, u32 ret) {
    // Needs a pop_matrix after the drawing, or the matrix pointer would stay 48 bytes too high
    // from one draw to the next.
    polled_call(ctx, tm, f_06025C54, ret);
    polled_call(ctx, tm, f_060258B8, ret + 4);
    ctx.r[4] = object;
    polled_call(ctx, tm, f_06025C28, ret + 8);
    ctx.r[4] = object;
    polled_call(ctx, tm, f_06025CC6, ret + 12);
}
void pop_matrix() {
    // One matrix is twelve 32-bit words, 48 bytes.
    st32(kMatrixPointer, ld32(kMatrixPointer) - 48);
}

void call_rom(SH2Context& ctx, const Timing& tm, u32 slot, u32 r4, u32 r5, u32 r6, u32 r7, u32 ret) {
    u32* r = ctx.r;
    r[4] = r4;
    r[5] = r5;
    r[6] = r6;
    r[7] = r7;
    // The slot holds the routine's address, not the routine itself, and is read at the time of the
    // call.
    polled_via(ctx, tm, ld32(slot), ret);
}
} // namespace

void f_06011454(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06011454);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[10] = kit::kChildWithWork; // called through r10
    r[11] = 2;
    r[12] = ld32(r[14] + task_state::kBlocks);
    const u32 s = state(r[14]);
    if (s == 0) {
        // 256 colours of two bytes fill 0x200 bytes, from 0x25F00A00 up to 0x25F00C00, where the
        // sixteen text colours begin.
        r[4] = 0x25F00A00;
        r[5] = ld32(rom::kPlaneColours);
        r[6] = 0x100;
        polled_call(ctx, tm, f_06018C7A, 0x06011480);
        r[4] = 0x25F00C00;
        r[5] = ld32(rom::kTextColours);
        r[6] = 0x10;
        polled_call(ctx, tm, f_06018C7A, 0x0601148C);
        r[4] = ld32(rom::kPlaneGraphics);
        r[5] = 0x25E00000;
        polled_call(ctx, tm, f_0602570C, 0x06011498);
        r[4] = ld32(rom::kTextGraphics);
        r[5] = 0x25E21000;
        polled_call(ctx, tm, f_0602570C, 0x060114A4);
        for (u32 k = 0; k < 2; k++) {
            // One stack argument for the call; the two words of both passes are dropped together
            // after the loop.
            push(ctx, 0);
            r[4] = 0;
            r[5] = k == 0 ? 0x25E40000 : 0x25E64000;
            r[6] = k == 0 ? rom::kBackMap : rom::kFrontMap;
            // The map slots are passed by address, whereas the colour and graphics slots above are
            // read and their contents passed.
            r[7] = 0;
            polled_call(ctx, tm, f_06024AAA, 0x060114B4 + 12 * k);
        }
        r[15] += 8;
        // Sprite classes 0 to 3 get priorities 6, 3, 4 and 5, low byte first; classes 4 to 7 get 0
        // and stay hidden.
        st16(image_word(0xF0), 0x0306);
        st16(image_word(0xF2), 0x0504);
        st16(image_word(0xF4), 0);
        st16(image_word(0xF6), 0);
        // The sprite control word is edited field by field: 0x27FF, for example, would go through
        // 0x27DF, 0x27D0, 0x37D0 and 0x17D0 to 0x10D0. Bits 4, 6, 7, 11, 14 and 15 keep what they
        // held.
        image_rmw16(0xE0, 0xFFDF, 0);
        image_rmw16(0xE0, 0xFFF0, 0);
        image_rmw16(0xE0, 0xFFFF, 0x1000);
        image_rmw16(0xE0, 0xDFFF, 0);
        image_rmw16(0xE0, 0xF8FF, 0);
        // The eight sprite colour calculation ratios, two to a register and low byte first: 1, 4,
        // 8, 12, 16, 21, 26, 31.
        st16(image_word(0x100), 0x0401);
        st16(image_word(0x102), 0x0C08);
        st16(image_word(0x104), 0x1510);
        st16(image_word(0x106), 0x1F1A);
        r[4] = 0x06026DF0;
        polled_call(ctx, tm, f_06024B24, 0x06011530);
        const u32 camera = ld32(kCamera);
        // The first word of a task is its handler, so the existing camera task changes its
        // behaviour on the spot. Its state must go back to 0 as well: left at 1, the fly-in would
        // start from the old position and counter, and left at 2 it would not move at all.
        st32(camera, kFlyIn);
        st8(camera + kState, 0);
        // r10 holds the child-with-work maker, loaded before.
        auto child = [&](u32 handler, u32 ret) {
            r[4] = r[14];
            r[5] = handler;
            polled_call(ctx, tm, f_0602501C, ret);
        };
        child(kRotationTask, 0x06011548);
        // On the turned monitor NBG0 carries the text screen, so the task that zooms NBG0 is made
        // for the upright layout alone.
        if (ld8(kLayoutByte) == 0) child(kBackZoomTask, 0x06011558);
        child(kFrontZoomTask, 0x06011562);
        r[4] = r[14];
        r[5] = 0x0601176E;
        polled_call(ctx, tm, f_06025080, 0x0601156C);
        st32(r[12] + 28, kSequenceFrames);
        set_state(r[14], 1);
    }
    if (s == 0 || s == 1) {
        // The test below is for a negative count: 780 becomes 779 in the set-up call, 0 in the
        // 780th and -1 in the 781st, which starts the fade.
        const u32 left = ld32(r[12] + 28) - 1;
        st32(r[12] + 28, left);
        if (i32(left) < 0) {
            // Set before the fade child is made, so that state 2 cannot find the bit clear and
            // report the end too early.
            st32(r[12] + 8, ld32(r[12] + 8) | r[11]);
            r[4] = r[14];
            r[5] = kit::kFadeBoth;
            polled_call(ctx, tm, f_06024FE0, 0x0601159A);
            // r0 is taken as the child just made, so this must come before another call replaces
            // it.
            st32(ld32(r[0] + task_state::kBlocks) + 28, u32(-8));
            r[4] = 0x06026E0C;
            polled_call(ctx, tm, f_0601578C, 0x060115AA);
            set_state(r[14], 2);
        }
    } else if (s == 2) {
        // No branch leaves state 2, so once the bit is clear the parent's bit 0 is ORed in again
        // on each further call.
        if ((ld32(r[12] + 8) & r[11]) == 0) {
            const u32 flags = ld32(ld32(r[14] + kParent) + task_state::kBlocks) + 8;
            st32(flags, ld32(flags) | 1);
        }
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

void f_06011654(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06011654);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kCameraOffsets;
    r[12] = kLayoutByte;
    r[13] = r[4];
    r[14] = ld32(r[13] + task_state::kBlocks);
    const u32 s = state(r[13]);
    // Aims from the camera's present place at the fixed point (0x1400, table offset - 0x6800,
    // -0x9C00). It has to run after each move, or the angles would lag one step behind the
    // position.
    auto look = [&](u32 ret) {
        r[4] = ld32(r[14] + 8);
        r[5] = ld32(r[14] + 12);
        r[6] = ld32(r[14] + 16);
        r[7] = 0x1400;
        aim(ctx, tm, r[14], ld32(r[11] + 4 * ld8(r[12])) - 0x6800, 0xFFFF6400, ret);
    };
    if (s == 0) {
        st32(r[14] + 8, 0x21340);
        if (ld8(r[12]) == 0) {
            st32(r[14] + 12, 0x2400);
            st32(r[14] + 16, 0x4C400);
        } else {
            // Start height and aim point are shifted by the same table entry when the layout byte
            // is 1, so the slope of the flight does not change.
            st32(r[14] + 12, 0x2400 + ld32(r[11] + 4));
            st32(r[14] + 16, 0x34000);
        }
        st16(r[14] + 24, 0);
        st16(r[14] + 26, 0);
        st16(r[14] + 28, 0);
        look(0x060116C8);
        set_state(r[13], 1);
        st32(r[14] + 84, 320);
    } else if (s == 1) {
        // In 320 steps x falls by 409 * 320 = 130880, from 0x21340 to 0x1400, the x of the point
        // looked at. y falls by 35840, from 0x2400 to -0x6800 before the turned offset, while z
        // runs on past the point. Speeds, start and count depend on each other: change one alone
        // and the flight ends off that line.
        st32(r[14] + 8, ld32(r[14] + 8) - 409);
        st32(r[14] + 12, ld32(r[14] + 12) - 112);
        st32(r[14] + 16, ld32(r[14] + 16) - 1920);
        look(0x06011722);
        const u32 left = ld32(r[14] + 84) - 1;
        st32(r[14] + 84, left);
        if (left == 0) set_state(r[13], 2);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

void f_0601176E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601176E);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = 40;
    r[11] = r[4];
    r[13] = ld32(r[11] + task_state::kBlocks);
    // The order list takes forty bytes, work +116 to +155, so the work block must reach that far.
    r[12] = r[13] + 116;
    const u32 s = state(r[11]);
    auto leave = [&] {
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    if (s == 0) {
        for (u32 i = 0; i < r[14]; i++) {
            st8(r[12] + i, i);
            if (i + 1 < r[14]) branch_poll(ctx, tm);
        }
        // Starting from 0 to 39 in order and doing nothing but swaps keeps each tile number in the
        // list exactly once. When j equals the index, the entry just stays where it is.
        for (r[8] = 0; r[8] < r[14]; r[8]++) {
            polled_call(ctx, tm, f_06018B1A, 0x060117A8);
            // The remainder routine takes the divisor in r0 and the dividend in r1, so the random
            // number has to leave r0 first.
            r[1] = r[0];
            r[0] = r[14];
            polled_call(ctx, tm, f_06026574, 0x060117B0);
            const u32 j = exts8(r[0]);
            const u32 a = ld8(r[12] + r[8]);
            st8(r[12] + r[8], ld8(r[12] + j));
            st8(r[12] + j, a);
            if (r[8] + 1 < r[14]) branch_poll(ctx, tm);
        }
        st32(r[13] + 84, 0);
        st32(r[13] + 88, 450);
        set_state(r[11], 1);
    }
    if (s == 0 || s == 1) {
        st32(r[13] + 88, ld32(r[13] + 88) - 1);
        // A tile goes out when the frame counter is a multiple of 4, so forty tiles take about 160
        // frames.
        if ((ld32(kFrameCounter) & 3) == 0) {
            const u32 n = lds8(r[12] + exts8(ld32(r[13] + 84)));
            r[9] = n;
            r[4] = r[11];
            r[5] = kTileTask;
            polled_call(ctx, tm, f_0602501C, 0x060117F6);
            r[10] = r[0];
            const u32 tile = ld32(r[10] + task_state::kBlocks);
            // Ten columns of four, numbered down the columns, with 0x8000 between places. Tile 13
            // is column 3, row 1: x = 0x18000 - 0x24000 = -0xC000 and y = 0x10000 - 0x8000 =
            // 0x8000. Columns 0 and 9 give -0x24000 and 0x24000, so the grid is centred in x.
            const u32 column = divide_via(ctx, tm, f_06026350, r[9], 4, 0x06011804);
            st32(tile + 104, (column << 15) - 0x24000);
            const u32 row = divide_via(ctx, tm, f_060264AC, r[9], 4, 0x06011816);
            st32(tile + 108, 0x10000 - (row << 15));
            st32(tile + 88, r[9] + 36);
            st8(r[10] + kDepth, 9);
            st32(r[13] + 84, ld32(r[13] + 84) + 1);
            if (ld32(r[13] + 84) == r[14]) {
                // State 2 matches no branch above, so the spawner idles from here on and the
                // closing object is made once.
                set_state(r[11], 2);
                r[4] = r[11];
                r[5] = kClosingTask;
                // The stack must be restored before the jump, because the maker returns straight
                // to this handler's caller. r4 and r5 are not among the restored registers and
                // still carry its arguments.
                leave();
                return jump(ctx, f_0602501C);
            }
        }
    }
    leave();
    rts(ctx);
}

void f_060118E2(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060118E2);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // A called routine that saves these registers writes their values to the emulated stack, so
    // the loads show in memory even where the code below uses constants.
    r[8] = kit::kCameraView;
    r[9] = 0x10000;
    r[10] = 0x06014CDC;
    r[11] = kMatrixPointer;
    r[12] = r[4];
    r[13] = 0;
    r[14] = ld32(r[12] + task_state::kBlocks);
    auto draw = [&](bool scaled, u32 ret) {
        object_matrix(ctx, tm, r[14], ret);
        if (scaled) {
            // The scale applies to the first axis; the other two stay at 0x10000, which is 1.0,
            // and this gives the squeeze.
            r[4] = ld32(r[14] + 92);
            r[5] = r[9];
            r[6] = r[9];
            polled_call(ctx, tm, f_06025C48, ret + 16);
        }
        r[4] = r[14];
        r[5] = 0;
        polled_call(ctx, tm, f_06014CDC, ret + 20);
        pop_matrix();
    };
    auto count = [&] {
        // True on the call that brings the counter to 0, so a counter of 60 lasts 60 calls.
        const u32 left = ld32(r[14] + 84) - 1;
        st32(r[14] + 84, left);
        return left == 0;
    };
    u32 s = state(r[12]);
    if (s == 0) {
        const bool turned = ld8(kLayoutByte) != 0;
        st32(r[14] + 8, turned ? 0x19800 : 0x18E00);
        st32(r[14] + 12, turned ? 0x7000 : 0x4800);
        st32(r[14] + 16, 0x10A00);
        st16(r[14] + 20, 1);
        st8(r[14] + 22, r[13]);
        st8(r[14] + 23, r[13]);
        for (u32 k = 24; k <= 34; k += 2)
            st16(r[14] + k, r[13]);
        st16(r[14] + 36, 1);
        st8(r[14] + 42, r[13]);
        st32(r[14] + 84, 280);
        st32(r[14] + 92, 0x80000);
        set_state(r[12], 1);
        s = 1;
    }
    if (s == 1) {
        // The 280 calls of waiting include the set-up call, and nothing is drawn before state 2.
        if (count()) set_state(r[12], 2);
    } else if (s == 2) {
        // From 0x80000 in steps of 0x4000 the scale reaches 0x10000 after 28 calls. The test is
        // for equality, so start and step must land exactly on that value, or the scale would run
        // on past it.
        const u32 scale = ld32(r[14] + 92) - 0x4000;
        st32(r[14] + 92, scale);
        if (scale == 0x10000) {
            set_state(r[12], 4);
            st32(r[14] + 84, 60);
        }
        draw(true, 0x060119B0);
    } else if (s == 3) {
        // 0x800 a call over 16 calls adds 0x8000, half a turn of a 16-bit angle. States 3 and 4
        // then alternate: 16 calls turning, 60 at rest.
        st16(r[14] + 26, ld16(r[14] + 26) + 0x800);
        draw(false, 0x06011A10);
        if (count()) {
            st32(r[14] + 84, 60);
            if ((ld32(kBoardConfigWord) & 0x40) != 0)
                call_rom(ctx, tm, service::kFieldRoutineRom, 2, 0, 1, 0, 0x06011A5E);
            set_state(r[12], 4);
        }
    } else if (s == 4) {
        draw(false, 0x06011A90);
        if (count()) {
            st32(r[14] + 84, 16);
            set_state(r[12], 3);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06011AEA(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06011AEA);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kScale2;
    r[12] = r[4];
    r[13] = 0;
    r[14] = ld32(r[12] + task_state::kBlocks);
    const u32 s = state(r[12]);
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_regs(ctx, {11, 12, 13, 14});
    };
    if (s > 2) {
        leave();
        return rts(ctx);
    }
    if (s == 2) {
        r[4] = r[14];
        r[5] = r[6] = r[11];
        r[7] = 1;
        leave();
        return jump(ctx, f_0601460E);
    }
    if (s == 0) {
        st16(r[14] + 20, 0x0048);
        st8(r[14] + 22, 1);
        st8(r[14] + 23, r[13]);
        st16(r[14] + 36, ld32(r[14] + 88));
        st16(r[14] + 38, 8);
        polled_call(ctx, tm, f_06018B1A, 0x06011B2A);
        // Seventeen random bits less 0x10000 give a start between -0x10000 and 0xFFFF, for y below
        // as well.
        st32(r[14] + 8, (r[0] & 0x1FFFF) - 0x10000);
        polled_call(ctx, tm, f_06018B1A, 0x06011B3A);
        st32(r[14] + 12, (r[0] & 0x1FFFF) - 0x10000);
        st32(r[14] + 16, 0xFFF00000);
        st16(r[14] + 28, r[13]);
        // The speed is 1/64 of the way from target to start and is subtracted in each move; the
        // shift must be signed because the difference can be negative. For z the target is 0:
        // -0x100000 >> 6 is -0x4000, and 64 moves bring it to 0. Rounding down leaves x and y 0 to
        // 63 units above the grid place.
        st32(r[14] + 48, u32(i32(ld32(r[14] + 8) - ld32(r[14] + 104)) >> 6));
        st32(r[14] + 52, u32(i32(ld32(r[14] + 12) - ld32(r[14] + 108)) >> 6));
        st32(r[14] + 56, u32(i32(ld32(r[14] + 16)) >> 6));
        st8(r[14] + 42, r[13]);
        // Aiming from the origin to the speed vector gives the angles of the line of flight; a
        // quarter turn, 0x4000, is then added to the pitch.
        r[4] = r[5] = r[6] = 0;
        r[7] = ld32(r[14] + 48);
        aim(ctx, tm, r[14], ld32(r[14] + 52), ld32(r[14] + 56), 0x06011B96);
        st16(r[14] + 24, ld16(r[14] + 24) + 0x4000);
        st32(r[14] + 84, 64);
        set_state(r[12], 1);
    }
    for (u32 k = 0; k < 3; k++)
        st32(r[14] + 8 + 4 * k, ld32(r[14] + 8 + 4 * k) - ld32(r[14] + 48 + 4 * k));
    // 4096 is a sixteenth of a turn, so the 64 moves spin the tile four times. The spin goes onto
    // the matrix after place and angles and before the draw.
    st16(r[14] + 30, ld16(r[14] + 30) + 4096);
    object_matrix(ctx, tm, r[14], 0x06011BD4);
    r[4] = lds16(r[14] + 30);
    r[5] = r[6] = 0;
    polled_call(ctx, tm, f_06025CA4, 0x06011BEA);
    r[4] = r[14];
    r[5] = r[6] = r[11];
    r[7] = 2;
    polled_call(ctx, tm, f_0601460E, 0x06011BF6);
    pop_matrix();
    // The counter is set to 64 in a call that already moves the tile, so exactly 64 moves are
    // made, matching the division of the speed by 64.
    const u32 left = ld32(r[14] + 84) - 1;
    st32(r[14] + 84, left);
    if (left == 0) {
        st16(r[14] + 36, ld32(r[14] + 88));
        st16(r[14] + 38, 8);
        st16(r[14] + 24, r[13]);
        st16(r[14] + 26, r[13]);
        st16(r[14] + 28, r[13]);
        st16(r[14] + 30, 0x0A50);
        st16(r[14] + 32, r[13]);
        st16(r[14] + 34, r[13]);
        set_state(r[12], 2);
    }
    leave();
    rts(ctx);
}

} // namespace p_cabinet

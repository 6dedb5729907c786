// The articulated arm's pose steps: the image's class of each pose and a
// class-pair table of cases choose one of twelve ways to move the current
// pose one step toward the target, at most once every (delay + 1) calls.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// The stepper f_060E4270 runs its delay down, asks f_060E4212 for the class of the current pose
// and of the target, and looks up the case byte for that pair, which selects the move. Its lasting
// state is in the object passed in r4, while both tables are first copied to the SH-2 stack. On
// the paths handled here r0 returns 265 while the delay runs, 0 when a case finds the pose already
// where it wants it, and -1 otherwise, whether or not the pose moved.
Routine r_060E4212{module, 0x060E4212, f_060E4212, 94};
Routine r_060E4270{module, 0x060E4270, f_060E4270, 336};

namespace {
constexpr u32 kPoseClasses = 0x060EDB5C; // 36 longs
constexpr u32 kPoseCases = 0x060EDBEC;   // 9 x 9 signed bytes
constexpr u32 kClassesBytes = 144;
constexpr u32 kCasesBytes = 81;
// Three bytes more than the table, so that r15 stays a multiple of 4 for the long pushes and pops.
constexpr u32 kCasesBuffer = 84;
constexpr u32 kLastPose = 35;
constexpr u32 kCases = 12;
constexpr u32 kStepOffsets = 0x060E42FC; // the stepper's own branch table
constexpr u32 kCounting = 265;

namespace at {
constexpr u32 kPose = 0x74;
constexpr u32 kTarget = 0x76;
constexpr u32 kCase = 0x78;
constexpr u32 kCountdown = 0x7E;
constexpr u32 kDelay = 0x80;
} // namespace at

i32 step_toward(i32 pose, i32 aim) {
    // A pose equal to the aim steps down, so a case that has to stop there must test for it first,
    // as offsets 28 and 30 do.
    return pose >= aim ? pose - 1 : pose + 1;
}
i32 wrap_up(i32 pose) {
    return pose + 1 > 31 ? 0 : pose + 1;
}
i32 leave_up(i32 pose) {
    return pose + 1 > 35 ? 24 : pose + 1;
}
i32 leave_down(i32 pose) {
    // 33 goes to 32 and 32 goes to 8; leave_up is the counterpart, taking 35 to 24.
    return pose - 1 < 32 ? 8 : pose - 1;
}
} // namespace

void f_060E4212(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4212);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[15] -= kClassesBytes;
    const u32 buffer = ctx.r[15];
    ctx.r[0] = kClassesBytes;
    ctx.r[1] = buffer;
    ctx.r[2] = kPoseClasses;
    c.call(p_mnk::f_060568D8, 0x16);
    // Any pose outside the table, a negative one included, takes the last class.
    u32 index = ctx.r[14] & 0xFFFF;
    if (index >= kLastPose) index = kLastPose;
    ctx.r[0] = ld32(buffer + 4 * index);
    ctx.r[15] += kClassesBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E4270(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4270);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[15] -= kCasesBuffer;
    const u32 buffer = ctx.r[15];
    const auto leave = [&](u32 result) {
        ctx.r[0] = result;
        ctx.r[15] += kCasesBuffer;
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    ctx.r[0] = kCasesBytes;
    ctx.r[1] = buffer;
    ctx.r[2] = kPoseCases;
    c.call(p_mnk::f_06056998, 0x16);

    // The test uses the value from before the decrement. With a delay of 2, a step stores 2, the
    // next two calls read 2 and 1 and return 265, and the third reads 0 and steps again.
    const u32 countdown = lds16(s + at::kCountdown);
    st16(s + at::kCountdown, countdown - 1);
    if (i32(countdown) > 0) return leave(kCounting);
    st16(s + at::kCountdown, ld16(s + at::kDelay));

    const i32 pose = i32(lds16(s + at::kPose));
    const u32 row = c.call(f_060E4212, 0x3E, u32(pose));
    const u32 column = c.call(f_060E4212, 0x48, lds16(s + at::kTarget));
    // Row 2 and column 5 read byte 23. The byte is sign-extended, so a negative entry becomes a
    // huge unsigned number and takes the exit below with the pose unchanged.
    st16(s + at::kCase, lds8(buffer + exts8(row * 9) + exts16(column)));
    const u32 which = lds16(s + at::kCase);
    if (which >= kCases) {
        st16(s + at::kPose, u32(pose));
        return leave(u32(-1));
    }
    // The switch is on the branch offset read from the image, not on the case number, so its
    // labels have to match that table's entries.
    const u32 offset = lds16(kStepOffsets + 2 * which);
    i32 next;
    switch (offset) {
    case 24:
        next = step_toward(pose, 24);
        break;
    case 28:
        if (pose == 8) return leave(0);
        next = step_toward(pose, 8);
        break;
    case 30: {
        const i32 target = i32(lds16(s + at::kTarget));
        if (pose == target) return leave(0);
        next = step_toward(pose, target);
        break;
    }
    case 64:
        next = pose >= 34 ? leave_up(pose) : leave_down(pose);
        break;
    case 90:
        next = leave_down(pose);
        break;
    case 100:
        next = leave_up(pose);
        break;
    case 110:
        next = 35;
        break;
    case 114:
        next = 32;
        break;
    case 118:
        next = wrap_up(pose);
        break;
    case 130:
        next = 31;
        break;
    case 134:
        // Poses 21 to 27 close on 24, lower ones walk down, and higher ones walk up through 31 to
        // 0.
        next = pose <= 20 ? pose - 1 : pose >= 28 ? wrap_up(pose) : step_toward(pose, 24);
        break;
    case 150:
        next = pose <= 4 ? pose - 1 : pose >= 12 ? pose + 1 : step_toward(pose, 8);
        break;
    default:
        // A target the stepper's own table does not name runs in this frame.
        return jump_via(ctx, kStepOffsets + offset);
    }
    st16(s + at::kPose, u32(next));
    leave(u32(-1));
}

} // namespace p_stg_s

// The CD drive operations behind one dispatcher (selector reset after a
// status check, tray opening, interface re-initialisation, software reset),
// the busy wait and the wait for three subcode-Q reports.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Runs the drive operations selected by number and the waits they rely on. f_000019B0 dispatches
// on r4, and the chosen routine's r0 becomes its answer. The software reset first waits in
// f_00001A46, which opens the tray through f_00001AA4 if the drive stays busy too long. The waits
// share one pattern: a poll answers in r0 and separately writes a status code to a long in the
// caller's frame, where 0 means still busy. f_00001934 stands apart, counting subcode reports and
// answering 1 for failure.
Routine r_00001934{module, 0x00001934, f_00001934, 60};
Routine r_000019B0{module, 0x000019B0, f_000019B0, 38};
Routine r_000019FC{module, 0x000019FC, f_000019FC, 37};
Routine r_00001A46{module, 0x00001A46, f_00001A46, 47};
Routine r_00001AA4{module, 0x00001AA4, f_00001AA4, 55};
Routine r_00001D3C{module, 0x00001D3C, f_00001D3C, 15};
Routine r_00002E58{module, 0x00002E58, f_00002E58, 50};

namespace {
using namespace boot;
constexpr u32 kUnusable = 0xFFFFFFFE;
constexpr u32 kBusyPolls = 1300000, kTrayPolls = 90000;
constexpr u32 kResetDelay = 10500;

u32 status_poll(SH2Context& ctx, const Timing& tm, u32 code_long, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = code_long;
    return fw_call(ctx, tm, f_00002966, ret);
}
u32 initialise(SH2Context& ctx, const Timing& tm, u32 flags, u32 standby, u32 ecc, u32 retries, u32 ret) {
    ctx.r[4] = flags;
    ctx.r[5] = standby;
    ctx.r[6] = ecc;
    ctx.r[7] = retries;
    return fw_call(ctx, tm, f_000058A0, ret);
}
} // namespace

void f_000019B0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000019B0);
    push(ctx, ctx.pr);
    switch (ctx.r[4]) {
    case 1: fw_call(ctx, tm, f_00001B12, 0x19C4); break;
    case 2: fw_call(ctx, tm, f_00001AA4, 0x19CE); break;
    case 3: fw_call(ctx, tm, f_00001D3C, 0x19D6); break;
    // Every value other than 1, 2 and 3, including 0, ends up at the software reset.
    default: fw_call(ctx, tm, f_000019FC, 0x19DE); break;
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_000019FC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000019FC);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 0, 14);
    const u32 busy = fw_call(ctx, tm, f_00001A46, 0x1A04);
    if (busy != 0) return f.done(busy);
    if (initialise(ctx, tm, 1, 0, 0, 0, 0x1A14) != 0) return f.done(u32(-10));
    // The initialise command only starts the reset; the selector flag is awaited so that the
    // routine does not answer 0 before that flag is set.
    r[4] = cd::kEsel;
    r[5] = cd::kLongWait;
    if (fw_call(ctx, tm, f_0000290C, 0x1A22) != 0) return f.done(u32(-11));
    f.done(0);
}

void f_00001A46(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001A46);
    const cd::Frame f(ctx, 8, 14);
    const u32 frame = f.base;
    st32(frame + 4, 0);
    for (;;) {
        const u32 poll = status_poll(ctx, tm, frame, 0x1A56);
        if (poll != 0) return f.done(poll);
        if (ld32(frame) != 0) return f.done(0);
        const u32 passes = ld32(frame + 4);
        st32(frame + 4, passes + 1);
        // The old count is compared, so the wait gives up on pass 1300002. The tray is then
        // opened, and the answer is -13 whether or not that worked.
        if (i32(passes) > i32(kBusyPolls)) {
            fw_call(ctx, tm, f_00001AA4, 0x1A7E);
            return f.done(u32(-13));
        }
    }
}

void f_00001AA4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001AA4);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 4, 13);
    const u32 frame = f.base;
    if (fw_call(ctx, tm, f_0000594C, 0x1AAE) != 0) return f.done(u32(-15));
    for (r[13] = 0; r[13] < kTrayPolls; r[13]++) {
        const u32 poll = status_poll(ctx, tm, frame, 0x1ABE);
        // Only a nonzero code ends the wait; a poll error with code 0 keeps it going. Once the
        // code is set, the answer 0xFFFFFFFE also counts as success.
        if (ld32(frame) != 0) return f.done(poll == 0 || poll == kUnusable ? 0 : poll);
    }
    // Reached when all 90000 polls left the code at 0; the routine then answers 0 if this command
    // is accepted.
    if (initialise(ctx, tm, 0xFF, 0xFFFF, 0xFF, 0xFF, 0x1AF2) != 0) return f.done(u32(-16));
    f.done(0);
}

void f_00001D3C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001D3C);
    push(ctx, ctx.pr);
    if (fw_call(ctx, tm, f_00002E58, 0x1D42) != 0) {
        ctx.r[0] = u32(-36);
    } else {
        ctx.r[4] = 1;
        // The answer of the selector reset stays in r0 as this routine's own, since restoring PR
        // does not touch it.
        fw_call(ctx, tm, f_00001B12, 0x1D50);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00002E58(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002E58);
    u32* r = ctx.r;
    cd::open(ctx, 16, 15);
    const u32 frame = r[15];
    r[4] = 0;
    fw_call(ctx, tm, f_00005C84, 0x2E62);
    // A delay counted down in a stack long, 10500 passes with a poll in each, between the mask
    // call and the flag reset.
    for (st32(frame, kResetDelay); ld32(frame) != 0; st32(frame, ld32(frame) - 1))
        branch_poll(ctx, tm);
    fw_call(ctx, tm, f_00005C54, 0x2E7A);
    // The flag reset above sets the pending flags to 0, so marking has to come after it. 0x0BC1 is
    // the reset's HIRQ value 0x0BE1 without the disc-change bit 0x0020.
    r[4] = 0x0BC1;
    fw_call(ctx, tm, f_00005C66, 0x2E82);
    r[4] = frame + 4;
    fw_call(ctx, tm, f_00005674, 0x2E8A);
    // r0 still holds the status command's answer, which f_00001D3C tests; closing the frame leaves
    // it untouched.
    cd::leave(ctx, 16, 15);
}

void f_00001934(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001934);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 8, 13);
    const u32 frame = f.base;
    st32(frame + 4, cd::kScdq);
    for (r[14] = 0; i32(r[14]) < 3;) {
        const u32 poll = status_poll(ctx, tm, frame, 0x1946);
        if (poll == kUnusable) {
            const u32 code = ld32(frame);
            // With this poll answer only codes 6 and 10 end the wait; other codes go on to the
            // flag test as if the poll had succeeded.
            if (code == 6 || code == 10) return f.done(1);
        } else if (poll != 0) {
            return f.done(1);
        }
        if ((fw_call(ctx, tm, f_00005C26, 0x1966) & ld32(frame + 4)) != 0) {
            // Clears just the subcode flag 0x0400, so that one report is not counted again on the
            // next pass.
            r[4] = 0xFBFF;
            fw_call(ctx, tm, f_00005C2C, 0x1972);
            r[14]++;
        }
    }
    f.done(0);
}

} // namespace p_firmware

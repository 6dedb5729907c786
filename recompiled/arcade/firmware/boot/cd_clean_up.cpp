// The CD block's selector reset and data-path clean-up: file operation
// aborted, data transfer ended, a pending copy waited out, the MPEG unit
// initialised when fitted, and every selector reset.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Brings the CD block's data path back to a known state. f_00001B12 optionally checks and
// initialises the drive, runs the clean-up f_00001BBE, then resets the selectors and acknowledges
// flags. The clean-up calls f_00001C98 between ending the transfer and testing for a copy, to
// check the hardware against a mode and initialise the MPEG unit. Each command is issued first and
// its HIRQ flag waited for afterwards. Failures come back as distinct negative codes from -20 to
// -34, besides the status poll's own answers.
Routine r_00001B12{module, 0x00001B12, f_00001B12, 86};
Routine r_00001BBE{module, 0x00001BBE, f_00001BBE, 108};
Routine r_00001C98{module, 0x00001C98, f_00001C98, 82};

namespace {
using namespace boot;
constexpr u32 kUnusable = 0xFFFFFFFE;
constexpr u32 kAllSelectors = 0xFC;

u32 flag_wait(SH2Context& ctx, const Timing& tm, u32 flags, u32 budget, u32 ret) {
    ctx.r[4] = flags;
    ctx.r[5] = budget;
    return fw_call(ctx, tm, f_0000290C, ret);
}
} // namespace

void f_00001B12(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001B12);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 4, 11);
    const u32 frame = f.base;
    r[11] = cd::kResetSelector;
    r[12] = cd::kRefusals;
    r[14] = kAllSelectors;
    if (r[4] != 0) {
        r[4] = 0;
        r[5] = frame;
        const u32 poll = fw_call(ctx, tm, f_00002966, 0x1B2C);
        if (poll == 0) {
            r[4] = r[5] = r[6] = r[7] = 0;
            if (fw_call(ctx, tm, f_000058A0, 0x1B3C) != 0) {
                return f.done(u32(-20));
            }
        } else if (poll != kUnusable) {
            return f.done(poll);
        }
    }
    r[4] = 0;
    // The clean-up's answer is not tested, so the selector reset follows even when a step of it
    // failed.
    fw_call(ctx, tm, f_00001BBE, 0x1B50);
    for (r[13] = 0;;) {
        r[4] = r[14];
        r[5] = 0;
        const u32 answer = fw_call(ctx, tm, f_00006158, 0x1B5C);
        if (answer == 0) break;
        if (answer != cd::kRefused) {
            return f.done(u32(-21));
        }
        if (i32(r[13]) > i32(r[12])) {
            return f.done(u32(-22));
        }
        r[13]++;
    }
    r[13] = flag_wait(ctx, tm, cd::kEsel, cd::kLongWait, 0x1B84);
    if (r[13] != 0) {
        return f.done(u32(-23));
    }
    // Written to HIRQ, this clears the flags whose bits are 0, among them data ready 0x0002, play
    // end 0x0010 and subcode 0x0400, while selector end 0x0040 is kept.
    r[4] = 0x0BE1;
    fw_call(ctx, tm, f_00005C2C, 0x1B92);
    f.done(0);
}

void f_00001BBE(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001BBE);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 16, 15);
    const u32 frame = f.base;
    st32(frame + 12, r[4]);
    if (fw_call(ctx, tm, f_0000563C, 0x1BCA) != 0) return f.done(u32(-25));
    st32(frame, flag_wait(ctx, tm, cd::kEfls, cd::kLongWait, 0x1BD6));
    if (ld32(frame) != 0) return f.done(u32(-26));
    // At most 700 reads, and a timeout is stored without ending the routine; the flag is then
    // cleared and the transfer ended either way. The wait of 4000 reads below is treated alike.
    st32(frame, flag_wait(ctx, tm, cd::kDrdy, 0x2BC, 0x1BE4));
    r[4] = 0xFFFD;
    fw_call(ctx, tm, f_00005C2C, 0x1BEC);
    r[4] = frame + 8;
    if (fw_call(ctx, tm, f_000059CC, 0x1BF6) != 0) return f.done(u32(-27));
    st32(frame, flag_wait(ctx, tm, cd::kEhst, 0xFA0, 0x1C04));
    r[4] = ld32(frame + 12);
    const u32 check = fw_call(ctx, tm, f_00001C98, 0x1C0C);
    if (check != 0) return f.done(check);
    r[4] = frame + 4;
    if (fw_call(ctx, tm, f_00005444, 0x1C18) != 0) return f.done(u32(-28));
    // 0xFF means a copy or move is still running, so its completion flag is awaited; any other
    // value needs no wait.
    if (ld32(frame + 4) == 0xFF) {
        st32(frame, flag_wait(ctx, tm, cd::kEcpy, cd::kLongWait, 0x1C2C));
        if (ld32(frame) != 0) return f.done(u32(-29));
    }
    f.done(0);
}

// Mode 1 demands bit 0x02 of the first information byte, then goes on to the MPEG step. Mode 2
// demands a nonzero MPEG byte and returns without initialising the unit. Other modes demand
// nothing, and a zero MPEG byte then simply answers 0.
void f_00001C98(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001C98);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 12, 15);
    const u32 frame = f.base;
    st32(frame, r[4]);
    r[4] = frame + 4;
    if (fw_call(ctx, tm, f_000057A4, 0x1CA4) != 0) return f.done(u32(-30));
    const u32 mode = ld32(frame);
    const u32 mpeg = ld8(frame + 4 + 2);
    if (mode == 1) {
        if ((ld8(frame + 4) & 0x02) == 0) return f.done(u32(-31));
    } else if (mode == 2) {
        return f.done(mpeg != 0 ? 0 : u32(-32));
    }
    if (mpeg == 0) return f.done(0);
    r[4] = 0;
    if (fw_call(ctx, tm, f_00006288, 0x1CE2) != 0) return f.done(u32(-33));
    if (flag_wait(ctx, tm, cd::kMped, cd::kLongWait, 0x1CEE) != 0) return f.done(u32(-34));
    f.done(0);
}

} // namespace p_firmware

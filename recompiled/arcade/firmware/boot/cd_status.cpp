// The CD drive status poll, which reads and classifies the drive's status
// (sending a seek on a fatal status), and the wait for CD block interrupt
// flags, a count of HIRQ reads.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Two polls share the flag word read by f_00005C26. The status poll leaves the drive's status code
// in the caller's word and returns 0 or a negative reason; the short entry reaches it with a zero
// selector. The flag wait returns 0 at the first match and 0xFFFFFFFF once its reads run out.
Routine r_0000290C{module, 0x0000290C, f_0000290C, 39};
Routine r_0000295A{module, 0x0000295A, f_0000295A, 3};
Routine r_00002966{module, 0x00002966, f_00002966, 100};

namespace {
using namespace boot;
constexpr u32 kChecks = 90000;
constexpr u32 kUnusable = 0xFFFFFFFE;                     // -2
constexpr u32 kCommandFailed = u32(-101), kCheckFailed = u32(-102);
constexpr u32 kPeriodicMissing = u32(-8);
constexpr u32 kTrayOpen = 6, kNoDisc = 7, kFatal = 10;
} // namespace

void f_00002966(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002966);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 24, 11);
    const u32 frame = f.base;
    const u32 out = r[5];
    r[14] = out;
    // Until a check succeeds the word holds 0xFFFFFFFF, so a failed return cannot leave an old
    // code there.
    st32(out, 0xFFFFFFFF);
    r[12] = cd::kStatusCheck;
    r[13] = kChecks;
    if (r[4] == 0) {
        for (r[11] = 0;;) {
            r[4] = frame + 12;
            const u32 check = fw_call(ctx, tm, f_000056BE, 0x2998);
            if (check == 0) break;
            // Only -8 earns another try; another non-zero result ends the poll at once with -102.
            if (check != kPeriodicMissing) {
                return f.done(kCheckFailed);
            }
            if (++r[11] >= r[13]) break;
        }
    } else {
        r[4] = frame + 12;
        if (fw_call(ctx, tm, f_00005674, 0x29C2) != 0) {
            return f.done(kCommandFailed);
        }
    }
    // The upper four bits are dropped: a status byte of 0x26 gives 6, tray open, and so -2.
    const u32 code = ld8(frame + 12) & 0x0F;
    st32(r[14], code);
    if (code == kTrayOpen || code == kNoDisc) {
        return f.done(kUnusable);
    }
    const bool changed = (fw_call(ctx, tm, f_00005C26, 0x29E4) & 0xFFFF & cd::kDchg) != 0;
    // A disc change makes the drive unusable whatever its code, but it also suppresses the seek.
    if (code == kFatal && !changed) {
        st32(frame + 4, 0);
        r[4] = frame + 4;
        fw_call(ctx, tm, f_00005BAA, 0x29F6);
    }
    f.done(code == kFatal || changed ? kUnusable : 0);
}

void f_0000295A(SH2Context& ctx) {
    entry(ctx, r_0000295A);
    // The pointer must move to r5 before r4 is cleared to choose the retrying path.
    ctx.r[5] = ctx.r[4];
    ctx.r[4] = 0;
    jump(ctx, f_00002966);
}

void f_0000290C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000290C);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 12, 14);
    const u32 frame = f.base;
    st32(frame + 0, r[4]);
    st32(frame + 4, r[5]);
    // The compare is signed, so a count of zero or less reads nothing and returns 0xFFFFFFFF.
    for (r[14] = 0; i32(r[14]) < i32(ld32(frame + 4)); r[14]++) {
        const u32 flags = fw_call(ctx, tm, f_00005C26, 0x2924) & 0xFFFF;
        st32(frame + 8, ld32(frame + 0));
        if ((flags & ld32(frame + 8)) != 0) {
            return f.done(0);
        }
    }
    f.done(0xFFFFFFFF);
}

} // namespace p_firmware

// The disc's root directory found the way an ISO 9660 reader finds it: the
// volume descriptor at logical sector 16 of the last session, its first six
// bytes checked against the game image's, and the root directory record's
// place and length turned into a directory entry that opens like a file.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kDescriptorSignature = 0x060734C0; // six bytes of the game image
constexpr u32 kDescriptorFrame = 0xA6;           // logical sector 16 as a frame address offset
constexpr u32 kFrameBias = 150;
constexpr u32 kSector = 0x800;
constexpr u32 kRootPlace = 0xA2; // in the descriptor: the root directory record's block
constexpr u32 kRootLength = 0xAA;
constexpr u32 kDirectory = 0x80;
constexpr u32 kNoHandle = u32(-1), kUnusable = u32(-3), kNotStarted = u32(-2);

// A 12-byte directory entry's bytes +10, +11, +8 and +9, in the game's order.
void entry_tail(u32 entry, u32 attribute) {
    st8(entry + 10, 0);
    st8(entry + 11, attribute);
    st8(entry + 8, 0);
    st8(entry + 9, 0);
}

// Each block of these routines charges its issue units as it starts: the
// entry block with the saves and the frame, the block after each call with
// the answer's move and test (4), and the way out with the restores.

// A handle taken and set up for entry; the take's answer goes on untested.
u32 open_entry(SH2Context& ctx, const Timing& tm, u32 entry, u32 take_ret, u32 set_up_ret) {
    polled_call(ctx, tm, f_060634D8, take_ret);
    block(ctx, tm, 4);
    ctx.r[4] = ctx.r[0];
    ctx.r[5] = entry;
    ctx.r[6] = 0;
    polled_call(ctx, tm, f_060636B0, set_up_ret);
    block(ctx, tm, 4);
    return ctx.r[0];
}

} // namespace

Routine r_060636FE{module, 0x060636FE, f_060636FE, 90};
Routine r_060637B4{module, 0x060637B4, f_060637B4, 78};
Routine r_06063850{module, 0x06063850, f_06063850, 54};

// A read that ends with a code in the error record returns that code, even
// when the six bytes would match.
void f_060636FE(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060636FE);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, 30);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 28;
    const u32 sp = r[15], error_copy = sp + 4, entry = sp + 16;
    const auto leave = [&](u32 result) {
        block(ctx, tm, 16);
        r[0] = result;
        r[15] += 28;
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    st32(sp, r[4]);
    polled_call(ctx, tm, f_06066F2A, 0x06063714);
    block(ctx, tm, 4);
    st32(entry, r[0] + kDescriptorFrame);
    st32(entry + 4, kSector);
    entry_tail(entry, 0);
    r[14] = open_entry(ctx, tm, entry, 0x06063730, 0x0606373A);
    if (r[14] == 0) return leave(kNoHandle);
    r[4] = r[14];
    r[5] = 1;
    r[6] = ld32(sp);
    r[7] = kSector;
    polled_call(ctx, tm, f_06062B70, 0x0606374E);
    block(ctx, tm, 4);
    const auto close = [&](u32 ret) {
        r[4] = r[14];
        polled_call(ctx, tm, f_06062840, ret);
        block(ctx, tm, 4);
    };
    if (r[0] != kSector) {
        close(0x0606375C);
        return leave(kNoHandle);
    }
    r[4] = error_copy;
    polled_call(ctx, tm, f_060632BA, 0x06063766);
    block(ctx, tm, 4);
    r[13] = ld32(error_copy + 8);
    if (r[13] == 0) {
        r[4] = ld32(sp);
        r[5] = kDescriptorSignature;
        r[6] = 6;
        polled_call(ctx, tm, f_0605917C, 0x0606377C);
        block(ctx, tm, 4);
        r[13] = r[0] == 0 ? 0 : kUnusable;
    }
    close(0x0606378A);
    leave(r[13]);
}

// A root directory before logical sector 16, or of no length, is refused; the
// length is rounded up to whole sectors.
void f_060637B4(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060637B4);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 length = r[15];
    const auto leave = [&](u32 result) {
        block(ctx, tm, 14);
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[14] = r[4];
    r[13] = sd::work_area();
    if ((ld32(r[13] + sd::work::kReadiness) & 1) == 0) return leave(kNotStarted);
    r[4] = r[13] + sd::work::kSectorBuffer;
    polled_call(ctx, tm, f_060636FE, 0x060637D2);
    block(ctx, tm, 4);
    if (r[0] != 0) return leave(r[0]);
    const u32 descriptor = r[13] + sd::work::kSectorBuffer;
    r[4] = r[14];
    r[5] = descriptor + kRootPlace;
    r[6] = 4;
    polled_call(ctx, tm, copy_bytes_06056D2C, 0x060637E4);
    block(ctx, tm, 4);
    st32(r[14], ld32(r[14]) + kFrameBias);
    if (i32(ld32(r[14])) < i32(kDescriptorFrame)) return leave(kUnusable);
    r[4] = length;
    r[5] = descriptor + kRootLength;
    r[6] = 4;
    polled_call(ctx, tm, copy_bytes_06056D2C, 0x060637FE);
    block(ctx, tm, 4);
    if (i32(ld32(length)) <= 0) return leave(kUnusable);
    r[1] = ld32(length) + 0x7FF;
    r[0] = kSector;
    polled_call(ctx, tm, f_06057AD8, 0x06063814);
    block(ctx, tm, 4);
    st32(r[14] + 4, r[0] * kSector);
    entry_tail(r[14], kDirectory);
    leave(0);
}

// Without a handle for the root directory nothing is read and 0 comes back.
void f_06063850(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063850);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 sp = r[15], entry = sp + 4;
    st32(sp, r[4]);
    r[4] = entry;
    polled_call(ctx, tm, f_060637B4, 0x06063860);
    block(ctx, tm, 4);
    r[13] = r[0];
    r[14] = r[13] == 0 ? open_entry(ctx, tm, entry, 0x0606386C, 0x06063876) : 0;
    if (r[14] == 0) {
        r[0] = r[13];
    } else {
        r[4] = r[14];
        r[5] = ld32(sp);
        r[6] = ld32(entry + 4);
        polled_call(ctx, tm, f_06064CB0, 0x06063888);
        block(ctx, tm, 4);
        st32(sp, r[0]);
        r[4] = r[14];
        polled_call(ctx, tm, f_06062840, 0x06063892);
        block(ctx, tm, 4);
        r[0] = ld32(sp);
    }
    block(ctx, tm, 14);
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

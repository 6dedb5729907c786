// The boot program sources, tried in order: the A-bus boot area, the
// optional boot driver behind its work-RAM vectors, and the CD. A loader
// that finds the program records its source in boot_source_kind.
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Finds a boot program by asking one source after another and stops at the first that answers a
// positive size. The dispatcher takes flag bits in r4 and the destination in r5. The A-bus and
// driver loaders compare a 12-byte identifier before they copy, limit the size, and write
// kBootSourceKind, by which the boot file loader later picks the same source.
Routine r_00001D5A{module, 0x00001D5A, f_00001D5A, 51};
Routine r_00001DC0{module, 0x00001DC0, f_00001DC0, 48};
Routine r_00001E20{module, 0x00001E20, f_00001E20, 127};
Routine r_00002CC8{module, 0x00002CC8, f_00002CC8, 36};

namespace {
using namespace boot;
constexpr u32 kDriverPresent = 0x10, kNoBootProgram = 0x20;
constexpr u32 kBootIdentifier = 0x67F4, kIdentifierBytes = 12;
constexpr u32 kMostBytes = 0x8000;
constexpr u32 kAbusSource = 1, kDriverSource = 2;

// The comparison is signed: 0x9000 is cut to 0x8000, but 0x80000000 counts as negative and passes
// through unchanged.
u32 capped(u32 size) { return i32(size) < i32(kMostBytes) ? size : kMostBytes; }
} // namespace

void f_00001D5A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001D5A);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 0, 13);
    r[14] = r[4];
    r[13] = r[5];
    // The driver is attached before the no-program bit is tested, so flags of 0x30 attach it and
    // still answer 0.
    if ((r[14] & kDriverPresent) != 0) {
        r[4] = r[14];
        r[5] = r[13];
        fw_call_at(ctx, tm, ld32(driver::kAttach), 0x1D70);
    }
    if ((r[14] & kNoBootProgram) != 0) return f.done(0);
    r[4] = r[13];
    const u32 abus = fw_call(ctx, tm, f_00001DC0, 0x1D80);
    if (i32(abus) > 0) return f.done(abus);
    if ((r[14] & kDriverPresent) != 0) {
        r[4] = r[13];
        const u32 driver = fw_call(ctx, tm, f_00001E20, 0x1D92);
        if (i32(driver) > 0) return f.done(driver);
    }
    r[4] = r[13];
    // Nothing follows the CD, so its answer is returned whatever its sign.
    f.done(fw_call(ctx, tm, f_00001F1E, 0x1D9E));
}

void f_00001DC0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001DC0);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 4, 14);
    const u32 frame = f.base;
    st32(frame, r[4]);
    r[4] = kAbusBootArea + 4;
    r[5] = kBootIdentifier;
    r[6] = kIdentifierBytes;
    if (fw_call(ctx, tm, f_00002CC8, 0x1DCE) != 0) return f.done(0);
    r[14] = capped(ld32(kAbusBootArea + 0x14));
    r[4] = ld32(frame);
    r[5] = kAbusBootArea + 0x20;
    // A negative size copies nothing, and the dispatcher then moves on to the next source because
    // the answer is not positive.
    r[6] = i32(r[14]) > 0 ? r[14] : 0;
    fw_call(ctx, tm, f_00002C64, 0x1DF2);
    st32(kBootSourceKind, kAbusSource);
    f.done(r[14]);
}

void f_00001E20(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001E20);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 24, 8);
    const u32 frame = f.base;
    const u32 count = frame + 0, status_count = frame + 4, header = frame + 8;
    r[14] = r[4];
    r[13] = fw_call_at(ctx, tm, ld32(driver::kBufferAddress), 0x1E30);
    r[4] = status_count;
    if (fw_call_at(ctx, tm, ld32(driver::kStatus), 0x1E3A) != 0 || ld32(status_count) == 0) return f.done(0);
    r[4] = 0;
    r[5] = header;
    st32(count, fw_call_at(ctx, tm, ld32(driver::kHeader), 0x1E4A));
    if (ld32(count) != 0) return f.done(0);
    // The header buffer takes the last 16 bytes of the frame: a size long, then the 12 identifier
    // bytes.
    r[4] = header + 4;
    r[5] = kBootIdentifier;
    r[6] = kIdentifierBytes;
    if (fw_call(ctx, tm, f_00002CC8, 0x1E5C) != 0) return f.done(0);
    r[4] = 0;
    if (fw_call_at(ctx, tm, ld32(driver::kStart), 0x1E66) != 0) return f.done(0);
    // This slot held the header call's result until now; from here it keeps the size for the final
    // answer while r12 goes to driver_blocks.
    st32(count, capped(ld32(header)));
    r[12] = ld32(count);
    r[11] = r[14];
    cd::driver_blocks(ctx, tm, 0, {11, 13, 12, 10}, 0x1E8A, 0x1E9C);
    r[4] = 0;
    fw_call_at(ctx, tm, ld32(driver::kStop), 0x1EB6);
    st32(kBootSourceKind, kDriverSource);
    f.done(ld32(count));
}

// Compares at most r6 bytes and stops early at a difference or at a zero byte shared by both
// strings. The answer is the difference of the last pair, so 0x41 against 0x43 gives 0xFFFFFFFE,
// and a length of zero gives 0.
void f_00002CC8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002CC8);
    u32* r = ctx.r;
    r[0] = 0;
    if (r[6] != 0) {
        u32 a = 0, b = 0;
        for (u32 k = 0; k < r[6]; k++) {
            a = ld8(r[4] + k);
            b = ld8(r[5] + k);
            if (a != b || a == 0) break;
            // Polls only when the loop goes round again: 12 equal nonzero bytes make 11 polls.
            if (k + 1 < r[6]) branch_poll(ctx, tm);
        }
        r[0] = a - b;
    }
    rts(ctx);
}

} // namespace p_firmware

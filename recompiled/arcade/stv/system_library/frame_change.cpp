// The VDP1 frame-change control: the mode set, the game's frame wait, the
// reset, and the two vertical-blank works that count fields, gate the VDP2
// commit and write FBCR and TVMR. The waiter and the works hand over through
// the request and draw-wait longs with no lock; the order of the stores keeps
// them apart.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1_memory.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605D93C{module, 0x0605D93C, f_0605D93C, 71};
Routine r_0605D9CA{module, 0x0605D9CA, f_0605D9CA, 17};
Routine r_0605D9EC{module, 0x0605D9EC, f_0605D9EC, 46};
Routine r_0605DA48{module, 0x0605DA48, f_0605DA48, 23};
Routine r_0605DA76{module, 0x0605DA76, f_0605DA76, 169};

namespace {
using namespace syslib;

constexpr u32 kVdp1Edsr = 0x25D00010;
constexpr u32 kVdp2Tvstat = 0x25F80004;

constexpr u32 kPerField = 0, kInterval = 1, kManual = 2, kManualErase = 3;
// frame_change_pending: what the second half of the VBlank-out work does.
constexpr u32 kPendingInterval = 1, kPendingManual = 2, kPendingManualErase = 3, kPendingPerField = 4;

void fbcr(u32 bits) {
    st16(vdp1::kFbcr, ld16(vdp1::kFbcrBase) | bits);
}
} // namespace

void f_0605D93C(SH2Context& ctx) {
    library_entry(ctx, r_0605D93C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 v = r[4] & 0xFFFF;
    if (v == 0xFFFF || v == 0xFFFE) {
        st16(frame_change::kMode, v == 0xFFFF ? kManual : kManualErase);
        st32(frame_change::kEraseFlag, 0);
        fbcr(3);
        st32(frame_change::kInterval, v);
    } else {
        // Bit 15 asks for no erase in the fields before a change.
        st32(frame_change::kEraseFlag, (v & 0x8000) != 0 ? 0 : 1);
        const u32 n = r[4] & 0x7FFF;
        st16(frame_change::kMode, n <= 1 ? kPerField : kInterval);
        st32(frame_change::kInterval, n);
        fbcr(ld16(frame_change::kMode) == kPerField ? 0 : 3);
    }
    r[14] = pop(ctx);
    rts(ctx);
}

// The loops end only when the VBlank-out work, run from a poll inside a pass,
// clears the longs; each pass is a load, a test and a branch back.
void f_0605D9CA(SH2Context& ctx) {
    library_entry(ctx, r_0605D9CA);
    constexpr u32 kPassUnits = 6;
    if (ld32(frame_change::kInterval) != 0) {
        st32(kChangeRequest, 1);
        while (ld32(kChangeRequest) != 0)
            wait_pass(ctx, kPassUnits);
        while (ld32(kDrawWait) != 0)
            wait_pass(ctx, kPassUnits);
    }
    rts(ctx);
}

void f_0605D9EC(SH2Context& ctx) {
    library_entry(ctx, r_0605D9EC);
    ctx.r[4] = 0;
    st16(frame_change::kMode, kPerField);
    st32(frame_change::kEraseFlag, 1);
    st32(frame_change::kInterval, 0);
    st32(kFieldCount, 0);
    st32(kChangeRequest, 0);
    st32(kDrawWait, 0);
    st32(kFrameChangeSpare, 0);
    st32(kFrameChangePending, 0);
    rts(ctx);
}

// In interval mode the commit runs only in the field in which a change falls
// due; the commit's rts returns straight to the handler.
void f_0605DA48(SH2Context& ctx) {
    library_entry(ctx, r_0605DA48);
    if (ld16(frame_change::kMode) == kInterval) {
        const u32 count = ld32(kFieldCount) + 1;
        st32(kFieldCount, count);
        if (i32(ld32(frame_change::kInterval)) > i32(count)) return rts(ctx);
    }
    jump(ctx, f_0605992A);
}

void f_0605DA76(SH2Context& ctx) {
    library_entry(ctx, r_0605DA76);
    // First half: what falls due in this field, by the mode.
    const u32 mode = ld16(frame_change::kMode);
    if (mode == kManual) {
        if (ld32(kChangeRequest) != 0) st32(kFrameChangePending, kPendingManual);
    } else if (mode == kManualErase) {
        if (ld32(kChangeRequest) != 0) {
            st16(vdp1::kTvmr, ld16(vdp1::kTvModeWord) | 0x0008);
            fbcr(3);
            st32(kFrameChangePending, kPendingManualErase);
        }
    } else if (mode == kPerField) {
        st32(kFrameChangePending, kPendingPerField);
    } else {
        const i32 count = i32(ld32(kFieldCount)), interval = i32(ld32(frame_change::kInterval));
        if (ld32(frame_change::kEraseFlag) == 1 && count >= i32(u32(interval) - 1)) fbcr(2);
        if (i32(ld32(kFieldCount)) >= i32(ld32(frame_change::kInterval))) {
            if (ld32(kChangeRequest) != 0) st32(kFrameChangePending, kPendingInterval);
            st32(kFieldCount, 0);
        }
    }

    // Second half: double interlace writes DIE (and DIL in odd fields) every
    // field and drops whatever was pending.
    if (ld16(vdp1::kInterlaceWord) != 0) {
        fbcr((ld16(kVdp2Tvstat) & 2) != 0 ? 0x000C : 0x0008);
        st32(kFrameChangePending, 0);
        st32(kChangeRequest, 0);
        return rts(ctx);
    }
    const u32 pending = ld32(kFrameChangePending);
    if (pending == 0) return rts(ctx);
    if (pending == kPendingManual && ld32(vdp1::kResetMark) != 0 && (ld16(kVdp1Edsr) & 2) == 0) {
        // Still drawing: the change stays pending, the waiter moves on to the draw wait.
        st32(kDrawWait, 1);
        st32(kChangeRequest, 0);
        return rts(ctx);
    }
    if (pending == kPendingManualErase)
        st16(vdp1::kTvmr, ld16(vdp1::kTvModeWord));
    else if (pending == kPendingInterval || pending == kPendingManual)
        fbcr(3);
    st32(kFrameChangePending, 0);
    st32(kDrawWait, 0);
    st32(kChangeRequest, 0);
    rts(ctx);
}

} // namespace p_stv

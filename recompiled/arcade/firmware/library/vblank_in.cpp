// The vertical-blank-in handlers of the cabinet pages: once a field, after
// the vertical-blank-out handler has cleared the latch, they run the
// firmware's per-field service and, while the page asks for it, copy the
// text map to the text plane and the register image to the chip. The full
// handler also polls the firmware's event service and marks an answered
// event in the control flags for the field.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000D278{module, 0x0000D278, f_0000D278, 90};
Routine r_0000D360{module, 0x0000D360, f_0000D360, 41};

namespace {
constexpr u32 kControlFlagsOffset = 0x124;
constexpr u32 kEventFlag = 0x100, kEventPoll = 0x40;
constexpr u32 kFullCopyLongs = 0x700, kShortCopyLongs = 0x580;

// The latch test and the three stores of a field's start; false when the
// handler already ran in this field.
bool start_field() {
    if (ld32(kCabinetBlankInLatch) != 0) return false;
    st32(kCabinetBlankInLatch, 1);
    st32(kCabinetBlankOutLatch, 0);
    st32(kCabinetBlankField, 1);
    return true;
}

// The text map's first longs to the text plane: a DT loop entered at its
// test, so the taken branch back is the one per copied long.
void copy_text(SH2Context& ctx, const Timing& tm, u32 longs) {
    for (u32 k = 0; k < longs; k++) {
        st32(kCabinetTextPlane + 4 * k, ld32(kCabinetTextMap + 4 * k));
        library::loop_poll(ctx, tm);
    }
}
} // namespace

void f_0000D278(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000D278);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = kCabinetBlankInLatch;
    if (start_field()) {
        library::jsr(ctx, tm, ld32(kServicePerField), 0xD29A);
        if (ld32(kCabinetDisplayState) != 0) {
            if (ld32(kCabinetTextEnable) != 0) {
                copy_text(ctx, tm, kFullCopyLongs);
                r[4] = 0;
                r[5] = kCabinetTextMap + 4 * kFullCopyLongs;
                r[6] = kCabinetTextPlane + 4 * kFullCopyLongs;
            }
            library::jsr(ctx, tm, kCabCommitBlockAndImage, 0xD2C6);
        }
        r[14] = kFirmwareWorkArea;
        r[0] = kControlFlagsOffset;
        r[2] = 0xFFFFFEFF;
        st32(r[14] + r[0], ld32(r[14] + r[0]) & r[2]);
        r[0] = ld32(kFirmwareControlFlags);
        if ((r[0] & kEventPoll) != 0) {
            library::jsr(ctx, tm, ld32(kServiceEvent), 0xD2E0);
            if (r[0] == 1 || r[0] == 2) {
                r[7] = 0;
                r[6] = 2;
                r[2] = ld32(kImageSoundRoutine);
                r[5] = 0;
                r[4] = 1;
                library::jsr(ctx, tm, r[2], r[0] == 1 ? 0xD326 : 0xD342);
                r[3] = kEventFlag;
                r[0] = kControlFlagsOffset;
                r[2] = ld32(kFirmwareControlFlags) | r[3];
                st32(kFirmwareControlFlags, r[2]);
            }
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0000D360(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000D360);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[4] = kCabinetBlankInLatch;
    if (start_field()) {
        library::jsr(ctx, tm, ld32(kServicePerField), 0xD380);
        if (ld32(kCabinetDisplayState) != 0) {
            if (ld32(kCabinetTextEnable) != 0) {
                copy_text(ctx, tm, kShortCopyLongs);
                r[4] = 0;
                r[6] = kCabinetTextMap + 4 * kShortCopyLongs;
                r[5] = kCabinetTextPlane + 4 * kShortCopyLongs;
            }
            // The image's commit ends the handler: it returns to the
            // interrupted code itself.
            r[3] = kCabCommitImage;
            ctx.pr = pop(ctx);
            return jump_via(ctx, r[3]);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware

// The field handlers: vertical-blank-in commits the text map and the register
// image while the page asks for it and runs the firmware's per-field work;
// vertical-blank-out sets the VDP1 frame-buffer change and ends a field wait.
// The two strictly alternate: each acts only once the other has.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06015278{module, 0x06015278, f_06015278, 116};
Routine r_06015360{module, 0x06015360, f_06015360, 63};
Routine r_060153DE{module, 0x060153DE, f_060153DE, 80};
Routine r_0601547E{module, 0x0601547E, f_0601547E, 43};

namespace {
constexpr u32 kStatusField = 0x100; // bit 8 of the firmware's status word
constexpr u32 kStatusQuery = 0x40;  // bit 6

// The guard and the three stores that start a vertical-blank-in.
bool begin_vblank_in() {
    if (ld32(kInDone) != 0) return false;
    st32(kInDone, 1);
    st32(kOutDone, 0);
    st32(kInVblank, 1);
    return true;
}

void copy_text_map(SH2Context& ctx, const Timing& tm, u32 longs) {
    for (u32 k = 0; k < longs; k++) {
        st32(kTextPlane + 4 * k, ld32(kTextMap + 4 * k));
        if (k + 1 < longs) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06015278(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06015278);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    if (begin_vblank_in()) {
        polled_via(ctx, tm, ld32(service::kPerField), 0x060152A0);
        if (ld32(kVdp2Commit) != 0) {
            if (ld32(kTextCommit) != 0) copy_text_map(ctx, tm, 0x700);
            polled_call(ctx, tm, f_06024B18, 0x060152C8);
        }
        st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) & ~kStatusField);
        if ((ld32(kFirmwareStatusWord) & kStatusQuery) != 0) {
            polled_via(ctx, tm, ld32(service::kFieldQuery), 0x060152EC);
            if (r[0] == 1 || r[0] == 2) {
                r[4] = 1;
                r[5] = 0;
                r[6] = 2;
                r[7] = 0;
                polled_via(ctx, tm, ld32(service::kFieldRoutineRom), 0x06015308);
                st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) | kStatusField);
            }
        }
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_06015360(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06015360);
    push(ctx, ctx.pr);
    if (begin_vblank_in()) {
        polled_via(ctx, tm, ld32(service::kPerField), 0x06015384);
        if (ld32(kVdp2Commit) != 0) {
            if (ld32(kTextCommit) != 0) copy_text_map(ctx, tm, 0x580);
            // The commit is the handler's last act: it returns to the entry.
            ctx.pr = pop(ctx);
            return jump(ctx, f_060249E4);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060153DE(SH2Context& ctx) {
    kit_entry(ctx, r_060153DE);
    if (ld32(kOutDone) != 0) return rts(ctx);
    st32(kOutDone, 1);
    st32(kInDone, 0);
    if (ld32(kVdp1Interlace) != 0) {
        if (ld8(kDoubleInterlace) != 0)
            st16(kFbcr, (ld16(kTvStat) & 0x0002) != 0 ? 0x000C : 0x0008);
        else
            st16(kFbcr, 0x0000);
    } else if (ld32(kVdp1FrameChange) != 0) {
        st32(kVdp1FrameChange, 0);
        st16(kFbcr, 0x0003);
    }
    st32(kVblankWaiting, 0);
    st32(kInVblank, ld32(kVblankWaiting));
    rts(ctx);
}

// The wait ends in the vertical-blank-out handler, which runs inside the
// pass's poll; the status read after that poll is still counted.
void f_0601547E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601547E);
    st32(kVblankPollsInside, 0);
    st32(kVblankPollsOutside, 0);
    st32(kVblankWaiting, 1);
    while (ld32(kVblankWaiting) == 1) {
        branch_poll(ctx, tm);
        const u32 counter = (ld16(kTvStat) & 0x0008) != 0 ? kVblankPollsInside : kVblankPollsOutside;
        st32(counter, ld32(counter) + 1);
    }
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
    rts(ctx);
}

} // namespace p_cabinet

// Vertical-blank-out: arms a VDP1 frame-buffer change by the frame-change mode
// and completes whatever change is armed, writing TVMR and FBCR from their
// images in vdp1_work.
//
// The SH-2 handler is one jump to the step at 0x0606121A; the step's body is
// copied here with its own block charges. Its blocks are listed once, in
// address order, and each is charged (and, in the issue tier, reported) when
// the step reaches it.
#include "recompiled/saturn/mnk/startup/frame_change.h"

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06005458{module, 0x06005458, f_06005458, 143};  // 3 of its own, the step's 140

namespace {
// The step's blocks, by what they do.
constexpr BlockSpan kJump{0x06005458, 0x0600545A, 4};
constexpr BlockSpan kModeIs2{0x0606121A, 0x0606122C, 13};
constexpr BlockSpan kMode2Request{0x0606122E, 0x06061234, 7};
constexpr BlockSpan kMode2Arm{0x06061236, 0x0606123C, 7};
constexpr BlockSpan kModeIs3{0x0606123E, 0x06061244, 7};
constexpr BlockSpan kMode3Request{0x06061246, 0x0606124C, 7};
constexpr BlockSpan kMode3Arm{0x0606124E, 0x06061262, 22};
constexpr BlockSpan kModeIs0{0x06061264, 0x06061268, 6};
constexpr BlockSpan kMode0Arm{0x0606126A, 0x06061270, 7};
constexpr BlockSpan kEraseFlag{0x06061272, 0x06061278, 7};
constexpr BlockSpan kEraseDue{0x0606127A, 0x06061286, 12};
constexpr BlockSpan kErase{0x06061288, 0x0606128C, 7};
constexpr BlockSpan kIntervalDone{0x0606128E, 0x06061298, 11};
constexpr BlockSpan kIntervalRequest{0x0606129A, 0x060612A0, 7};
constexpr BlockSpan kIntervalArm{0x060612A2, 0x060612A6, 5};
constexpr BlockSpan kCounterReset{0x060612A8, 0x060612AA, 4};
constexpr BlockSpan kInterlace{0x060612AC, 0x060612B2, 7};
constexpr BlockSpan kOddField{0x060612B4, 0x060612BC, 8};
constexpr BlockSpan kOddValue{0x060612BE, 0x060612C2, 6};
constexpr BlockSpan kEvenValue{0x060612C4, 0x060612C6, 4};
constexpr BlockSpan kInterlaceWrite{0x060612C8, 0x060612D2, 13};  // returns itself
constexpr BlockSpan kArmed{0x060612D4, 0x060612DA, 7};
constexpr BlockSpan kArmedIs2{0x060612DC, 0x060612E0, 6};
constexpr BlockSpan kInitialised{0x060612E2, 0x060612E8, 7};
constexpr BlockSpan kDrawingEnded{0x060612EA, 0x060612F2, 8};
constexpr BlockSpan kWaitForDrawing{0x060612F4, 0x060612FA, 7};
constexpr BlockSpan kCompleteIs3{0x060612FC, 0x06061302, 7};
constexpr BlockSpan kWriteTvmr{0x06061304, 0x0606130A, 9};
constexpr BlockSpan kCompleteIs1{0x0606130C, 0x06061310, 6};
constexpr BlockSpan kCompleteIs2{0x06061312, 0x06061316, 6};
constexpr BlockSpan kWriteFbcr{0x06061318, 0x0606131C, 7};
constexpr BlockSpan kDisarm{0x0606131E, 0x06061324, 8};
constexpr BlockSpan kClearRequest{0x06061326, 0x06061328, 4};
constexpr BlockSpan kReturn{0x0606132A, 0x0606132C, 3};

}  // namespace

void f_06005458(SH2Context& ctx) {
    enter(ctx, r_06005458);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, kJump);
    r[0] = 0x0606121A;
    frame_change_step(ctx, tm);
}

void frame_change_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // Register roles of the step: r4 0, r5 the FBCR image, r6 FBCR, r7 TVMR.
    block(ctx, tm, kModeIs2);
    r[4] = 0;
    r[5] = kFbcrImage;
    r[6] = kVdp1Fbcr;
    r[7] = kVdp1Tvmr;
    r[0] = ld16(kFrameChangeMode);

    // Phase 1: arm a change by the mode.
    if (r[0] == 2) {
        block(ctx, tm, kMode2Request);
        if (ld32(kFrameChangeRequest) != 0) {
            block(ctx, tm, kMode2Arm);
            st32(kFrameChangeArmed, 2);
        }
    } else if (block(ctx, tm, kModeIs3), r[0] == 3) {
        block(ctx, tm, kMode3Request);
        if (ld32(kFrameChangeRequest) != 0) {
            // Erase during vertical blank: TVMR's VBE bit for this one field.
            block(ctx, tm, kMode3Arm);
            st16(r[7], ld16(kTvmrImage) | 8);
            st16(r[6], ld16(r[5]) | 3);
            st32(kFrameChangeArmed, 3);
        }
    } else if (block(ctx, tm, kModeIs0), r[0] == 0) {
        block(ctx, tm, kMode0Arm);
        st32(kFrameChangeArmed, 4);
    } else {
        // Interval mode: erase from one field before the change, change at the interval.
        block(ctx, tm, kEraseFlag);
        if (ld32(kFrameChangeErase) == 1) {
            block(ctx, tm, kEraseDue);
            if (i32(ld32(kFrameChangeCounter)) >= i32(ld32(kFrameChangeInterval) - 1)) {
                block(ctx, tm, kErase);
                st16(r[6], ld16(r[5]) | 2);
            }
        }
        block(ctx, tm, kIntervalDone);
        if (i32(ld32(kFrameChangeCounter)) >= i32(ld32(kFrameChangeInterval))) {
            block(ctx, tm, kIntervalRequest);
            if (ld32(kFrameChangeRequest) != 0) {
                block(ctx, tm, kIntervalArm);
                st32(kFrameChangeArmed, 1);
            }
            block(ctx, tm, kCounterReset);
            st32(kFrameChangeCounter, r[4]);
        }
    }

    // Phase 2: complete the armed change.
    block(ctx, tm, kInterlace);
    if (ld16(kInterlaceWord) != 0) {
        // Double interlace: the field's own frame buffer every field; any armed change is dropped.
        block(ctx, tm, kOddField);
        if (ld16(kVdp2Tvstat) & 2) {
            block(ctx, tm, kOddValue);
            r[0] = ld16(r[5]) | 0x0C;
        } else {
            block(ctx, tm, kEvenValue);
            r[0] = ld16(r[5]) | 0x08;
        }
        block(ctx, tm, kInterlaceWrite);
        st16(r[6], r[0]);
        st32(kFrameChangeArmed, r[4]);
        st32(kFrameChangeRequest, r[4]);
        rts(ctx);
        return;
    }
    block(ctx, tm, kArmed);
    r[0] = ld32(kFrameChangeArmed);
    if (r[0] != 0) {
        bool complete = true;
        block(ctx, tm, kArmedIs2);
        if (r[0] == 2) {
            block(ctx, tm, kInitialised);
            if (ld32(kVdp1Initialised) != 0) {
                block(ctx, tm, kDrawingEnded);
                if ((ld16(kVdp1Edsr) & 2) == 0) {
                    // Still drawing: the change stays armed for a later field.
                    block(ctx, tm, kWaitForDrawing);
                    st32(kFrameChangeWait, 1);
                    st32(kFrameChangeRequest, r[4]);
                    complete = false;
                }
            }
        }
        if (complete) {
            block(ctx, tm, kCompleteIs3);
            if (r[0] == 3) {
                block(ctx, tm, kWriteTvmr);
                st16(r[7], ld16(kTvmrImage));
            } else if (block(ctx, tm, kCompleteIs1), r[0] == 1 || (block(ctx, tm, kCompleteIs2), r[0] == 2)) {
                block(ctx, tm, kWriteFbcr);
                st16(r[6], ld16(r[5]) | 3);
            }
            block(ctx, tm, kDisarm);
            st32(kFrameChangeArmed, r[4]);
            st32(kFrameChangeWait, r[4]);
            block(ctx, tm, kClearRequest);
            st32(kFrameChangeRequest, r[4]);
        }
    }
    block(ctx, tm, kReturn);
    rts(ctx);
}

}  // namespace p_mnk

// Stage 1's set-up, run once by the stage dispatcher before any of the
// stage's objects exist: the VDP2 screens programmed for the stage, its
// graphics loaded, the caption or the stage-name panel as the mode asks, the
// scenery entries opened with their callbacks, and the camera, approach and
// scroll values the stage starts from.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_1 {

// Builds the stage's starting state in one straight pass, with no phases and no slot of its own.
// Screen memory and registers come first, then graphics and the items the mode asks for, then
// screen priorities, the scenery entries, and last the camera and scroll values. The approach
// distance must be stored before the scenery loop, which subtracts it from each entry's rest
// position. Calls carry their offset within the routine, and the loops work that offset out by
// adding a fixed stride.
Routine r_060E0308{module, 0x060E0308, f_060E0308, 338};

namespace {
// The overlay image's set-up data.
constexpr u32 kVramRecord = 0x060E867C, kScreenValues = 0x060E8634, kCyclePatterns = 0x060E8624;
constexpr u32 kScreenValueBytes = 72;
constexpr u32 kEntry3Config = 0x060E8948, kEntry3Template = 0x060EC1F8;
constexpr u32 kEventLists = 0x060EADF4;
constexpr u32 kScrollStepStart = 0x060E85AC;

constexpr u32 kBackScreenColour = 0x8000;
constexpr u32 kGraphicsSet = 15, kSpriteSet = 33;
constexpr u32 kItemTranslated = 128, kItemOriginal = 43;
constexpr u32 kCaptionFlag = 0x0800;
constexpr u32 kLanguagePaletteIndex = 0x6E0;
constexpr u32 kStartDistance = 0x02800000;
constexpr u32 kCurrentEntryId = 8;

// The first two fields go to the call that opens the entry, and the next four are written into the
// entry if it opens. Item and chunk are passed on even if it does not. A placement of 0 means the
// entry's own field is left alone.
struct Scenery {
    u32 config, layout, callback, rest, mode, placement;
    u32 item, chunk;
};
// The position in this table is also the entry number passed when opening, 0 to 2; number 3 is
// opened separately, before this loop.
constexpr Scenery kScenery[3] = {
    {0x060E87A4, 0x060EC00C, 0x060E01AA, 0xFE800000, 0, 0x060EB300, 25, 0x4000},
    {0x060E8830, 0x060EC0B0, 0x060E01BA, 0xFF000000, 5, 0, 27, 0x8000},
    {0x060E868C, 0x060EBEC4, 0x060E01CA, 0x02000000, 1, 0, 29, 0x8000},
};
constexpr u32 kPriorities[8][2] = {{0x100, 5}, {0x200, 3}, {1, 5},  {4, 3},
                                   {0x808, 4}, {0x400, 1}, {16, 0}, {32, 7}};
constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0

} // namespace

void f_060E0308(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0308);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    save(ctx, 8);
    r[15] -= 4;
    // The colour is kept in a stack word because the later call takes its address, so the word
    // must stay in place until then.
    st16(r[15], kBackScreenColour);
    c.call(p_stv::f_06010BA4, 0x14);
    c.call(p_stv::f_06012EDC, 0x1A);
    c.call(p_stv::f_0605B3AC, 0x20, kVramRecord);
    c.call(p_stv::f_0602212A, 0x28);
    // This routine takes its size, register address and source values in r0 to r2, so they are set
    // by hand before the call.
    r[0] = kScreenValueBytes;
    r[1] = vdp2::kScreenRegisters;
    r[2] = kScreenValues;
    c.call(p_stv::f_0605349C, 0x30);
    {
        // The register image is the vertical-blank commit's: each store
        // after its own instruction's report.
        c.stepped(0x34, 0x3E, 6, [&](SteppedRun& run) {
            run.access();
            st32(vdp2::kLineColourTable, 0x25E6FFFC);
            run.access();
            st32(vdp2::kBackScreenTable, 0x25E6FFFE);
        });
    }
    c.call(p_stv::f_0605C164, 0x40, kCyclePatterns);
    c.call(p_stv::f_0605D8BC, 0x48, 0x25E7FFFE, 1, r[15]);
    c.call(p_stv::f_0605C2A4, 0x54, 0x25E73F00, 1, 1, 0);
    // Each pass stands six bytes after the last: 0x60, 0x66, 0x6C and 0x72.
    u32 jsr = 0x60;
    for (u32 screen : kScreens) {
        c.call(p_stv::f_0605B820, jsr, screen, kClosingScreenConfig);
        jsr += 6;
    }
    c.call(p_stv::f_06021D00, 0x7C, kEntry3Config, kEntry3Template, 0, 3);
    c.call(p_stv::f_0600DB6A, 0x84, kGraphicsSet);

    c.run(0x88, 0x92, 6);
    if (ld8(kModeByte) == kPlayMode) {
        // A nonzero stage state wins over the caption flag, which is looked at only when the state
        // is zero. With both clear, neither pair of calls is made.
        if (ld32(kStageState) != 0) {
            c.call(p_stv::f_0601147C, 0x9E, ld32(kLanguageWord) != 0 ? kItemTranslated : kItemOriginal);
            c.call(p_stv::f_0601F334, 0xA4);
            c.call(p_stv::f_060365C8, 0xAA, 0);
        } else if ((ld16(kGameFlags) & kCaptionFlag) != 0) {
            c.call(p_stv::f_0601F334, 0xB6);
            c.call(p_stv::f_060365C8, 0xBC, 0);
        }
        c.run(0xC0, 0xC6, 4);
        // Applies throughout play mode, even when neither branch above was taken.
        if (ld32(kLanguageWord) != 0) c.call(p_stv::f_060384DA, 0xCC, kLanguagePaletteIndex, 0);
    } else {
        c.call(p_stv::f_0601F334, 0xD4);
        c.call(p_stv::f_060208C4, 0xDA);
    }

    // Eight calls six bytes apart run from 0xE0 to 0x10A, ending where the next run starts at
    // 0x110.
    jsr = 0xE0;
    for (const auto& [mask, priority] : kPriorities) {
        c.call(p_stv::f_0605B17C, jsr, mask, priority);
        jsr += 6;
    }
    c.run(0x110, 0x116, 4);
    st32(kApproachDistance, kStartDistance);
    c.call(p_stv::f_0600DA48, 0x118, kSpriteSet);
    c.run(0x11C, 0x126, 6);
    copy_longs(kStageEvents, kEventLists, 8);

    jsr = 0x128;
    for (u32 n = 0; n < 3; n++) {
        const Scenery& s = kScenery[n];
        // The result is held in r14 across the two calls that follow, and zero means there is no
        // entry to fill in.
        r[14] = c.call(p_stv::f_06021D00, jsr, s.config, s.layout, 0, n);
        c.call(p_stv::f_0601134E, jsr + 8, s.item, s.chunk);
        c.call(p_stv::f_0605D9CA, jsr + 0x10);
        c.run(jsr + 0x14, jsr + 0x16, 2);
        if (r[14] != 0) {
            c.run(jsr + 0x18, jsr + 0x2A, 10);
            st32(r[14] + entry::kCallback, s.callback);
            st8(r[14] + entry::kCallbackControl, 0x80);
            // Starts each entry short of its rest position by the approach distance: 0xFE800000 -
            // 0x02800000 = 0xFC000000 for the first and 0x02000000 - 0x02800000 = 0xFF800000 for
            // the third.
            st32(r[14] + entry::kZ, s.rest - ld32(kApproachDistance));
            st16(r[14] + entry::kMode, s.mode);
            if (s.placement != 0) st32(r[14] + entry::kPlacement, s.placement);
        }
        // Three passes of 0x2C bytes from 0x128 end at 0x1AC, where the next run begins.
        jsr += 0x2C;
    }

    // Each access report belongs to the store directly after it, so the pairs must stay together
    // and in this order.
    c.stepped(0x1AC, 0x1B6, 6, [&](SteppedRun& run) {
        run.access();
        st16(vdp2::kZoomControl, 0x0101);
        run.access();
        st32(vdp2::kNbg1VerticalStep, 0x00010000);
        run.access();
        st32(vdp2::kRegisters70 + 0x18, 0x00010000);
    });
    c.call(p_stv::f_0605AF4C, 0x1B8, 3, 0, 0);
    c.call(p_stv::f_0605ADF4, 0x1C2, 8);
    c.call(p_stv::f_060135F4, 0x1CA, kCurrentEntryId);

    // This range ends at 0x2A0, the highest offset used here, so the stores and the return below
    // report no run of their own.
    c.stepped(0x1CE, 0x2A0, 100, [&](SteppedRun& run) {
        run.access();
        st8(kCurrentEntryFlag, 0xFF);
        edit_control(run, 0xFDFF, 0);
        edit_control(run, 0xFEFF, 0);
        edit_control(run, 0xFFEF, 0x0010);
        mark_group(run, vdp2::kChangedRatios);
        run.access();
        st16(vdp2::kRbg0Ratio, 15);
    });
    st32(kCameraPosition + 16, 0);
    st32(kCameraPosition + 12, 0);
    st32(kCameraPosition + 4, 0);
    st32(kCameraPosition, 0);
    // Of the six longs at the camera position, only the third and the sixth start away from zero.
    st32(kCameraPosition + 8, 0x01000000);
    st32(kCameraPosition + 20, 0x01800000);
    st32(kCameraMode, 2);
    st32(kForwardStep, 0);
    st32(kForwardTarget, 0);
    st32(kForwardSpeed, 0);
    copy_longs(kScrollStepXYZ, kScrollStepStart, 12);
    // Drops the colour word, so that the restore finds the saved registers on top of the stack.
    r[15] += 4;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_1

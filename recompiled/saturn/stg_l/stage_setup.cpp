// The stage set-up, run once by the stage dispatcher before the first frame:
// VDP2 banks, register images and screens, the picture started black, the
// four background layers, the palette and data files, the start caption,
// priorities and graphics, zoom, rotation and sprite control, the players'
// reference layer, the back screen, the camera and scroll at their start
// values, the stage controller, and the stage's work words cleared.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Brings the display hardware state and the stage's memory to their starting values in one pass.
// f_060E1878 saves the guest registers and runs the helpers in a fixed order, from screens through
// title, graphics, view and camera to the clearing of the work words, with some calls of its own
// in between. Apart from the shared call wrapper and one stack address given to view, the helpers
// work through guest memory. Calls into other routines carry a position from Site, so the enum and
// the call sequence have to change together.
Routine r_060E1878{module, 0x060E1878, f_060E1878, 286};

namespace {
// Image data of the set-up.
constexpr u32 kStartScrollStep = 0x060ED8A8;
constexpr u32 kStartViewScale = 0x060ED8E4;
constexpr u32 kCycleTable = 0x060ED8F0;
constexpr u32 kRegisterValues = 0x060ED920; // VDP2 0x028-0x06F
// 0x06F - 0x028 + 1 = 0x48 = 72, so this count must follow any change to the register range.
constexpr u32 kRegisterBytes = 72;
constexpr u32 kRegisterImage028 = 0x060D85F4;
constexpr u32 kVramRecord = 0x060ED968;
constexpr u32 kPaletteFileName = 0x060EFABD;
// Names and addresses are paired by index: graphics walks both arrays with one counter, so they
// must keep the same length and order.
constexpr u32 kDataFileNames[] = {0x060EFA96, 0x060EFAA3};
constexpr u32 kDataFileAddresses[] = {0x0025A800, 0x0026A800};
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kCommandListSources = 0x060F3520; // the first list, the second 8 on
constexpr u32 kCommandLists = 0x060D1D5C;

struct Layer {
    u32 screen_record, description;
};
constexpr Layer kFirstLayer{0x060EDF8C, 0x060F4544};
constexpr Layer kLaterLayers[] = {
    {0x060ED988, 0x060F3EDC}, {0x060EDAA0, 0x060F3F80}, {0x060EDDE8, 0x060F44A0}};

constexpr u32 kLineColourTable = 0x25E6FFFC;
constexpr u32 kBackScreenFirst = 0x25E6FFFE;
constexpr u32 kBackScreenTable = 0x25E70000;
constexpr u32 kBackColour = 0x8000;
constexpr u32 kRotationTable = 0x25E73F00;
// The zoom addresses lie in the same register image as kRegisterImage028. That one stands for
// offset 0x028, so the image begins at 0x060D85CC, and 0x060D8664 is offset 0x098, the VDP2
// reduction enable register. The 72 copied bytes end at offset 0x06F, so the copy in screens does
// not reach it.
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kZoomX1 = 0x060D8654;
constexpr u32 kZoomY1 = 0x060D8658;
constexpr u32 kReferenceLayer = 8;
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kViewScale = 0x060900D4;
constexpr u32 kScrollWork = 0x06090100; // three longs, cleared from the last
constexpr u32 kController = 0x060E0CA0;
constexpr u32 kMode14 = 14;
constexpr u32 kFrameBytes = 4;

// The stage's work words, cleared at the end.
constexpr u32 kStagePhase = 0x060F6D74;
constexpr u32 kHoverStop = 0x060F6D6C;
constexpr u32 kFinalSignalClear = 0x060E8540;

struct Priority {
    u32 mask, value;
};
// The masks share no bit, since 0x0D00 is 0x0800 + 0x0400 + 0x0100 and leaves out 0x0200. No entry
// therefore names a bit that an earlier one has already set.
constexpr Priority kPriorities[] = {{0x0D00, 5}, {0x0200, 3}, {4, 3}, {8, 4}, {16, 5}, {32, 6}};
constexpr u32 kItems[] = {35, 36, 78, 31};
constexpr u32 kResetScreens[] = {4, 8, 16, 1};

// The routine's calls in order; each stands a fixed distance past the one
// before.
enum Site : u32 {
    kViewReset,
    kVram,
    kEntriesReset,
    kRegisterCopy,
    kCycles,
    // A name ending in 0 opens a run of sites used by a loop, and the next name skips the loop's
    // length. Here four resets take numbers 5 to 8 and kBlack is 9. Changing a loop's count
    // without changing its skip would give two calls the same position.
    kReset0,
    kBlack = kReset0 + 4,
    kOpenFirst,
    kTextClear,
    kPaletteFile,
    kTitleEnglish,
    kPaletteEnglish,
    kTitle,
    kCaption,
    kAnnouncement,
    kPriority0,
    kSprites40 = kPriority0 + 6,
    kItem0,
    kDataFile0 = kItem0 + 4,
    kOpenLater0 = kDataFile0 + 2,
    kRotation = kOpenLater0 + 3,
    kSpriteControl,
    kShadow,
    kReference,
    kBack,
    kSpawn,
    kFinalSignal,
};
// Turns a site number into an offset within the routine: kBlack is 9, so 0x10 + 0x0C * 9 = 0x7C.
// Sites on branches not taken still keep their numbers.
constexpr u32 site(u32 k) {
    return 0x10 + 0x0C * k;
}

void screens(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06011042, site(kViewReset));
    c.call(p_mnk::f_0605EB50, site(kVram), kVramRecord);
    c.call(p_mnk::f_060252AC, site(kEntriesReset));
    // The count and both addresses go in r0 to r2, outside the usual SH argument registers r4 to
    // r7, so they are set by hand. Nothing that changes these registers may come between here and
    // the call.
    ctx.r[0] = kRegisterBytes;
    ctx.r[1] = kRegisterImage028;
    ctx.r[2] = kRegisterValues;
    c.call(p_mnk::f_06056998, site(kRegisterCopy));
    st32(p_mnk::kLineColourImage, kLineColourTable);
    st32(p_mnk::kBackScreenImage, kBackScreenFirst);
    c.call(p_mnk::f_0605F908, site(kCycles), kCycleTable);
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_0605EFC4, site(kReset0 + k), kResetScreens[k], kResetScreenConfig);
    c.call(p_mnk::f_06014E4C, site(kBlack));
}

// Makes two separate choices. A nonzero language always brings message 128 and its palette call;
// with language 0, message 63 is used unless the mode byte is 14. In mode 14 with language 0 the
// first choice therefore does nothing.
void title(const OverlayCode& c) {
    if (ld32(p_mnk::kTextLanguage) != 0) {
        c.call(p_mnk::f_06011A38, site(kTitleEnglish), 128);
        c.call(p_mnk::f_0603BF6E, site(kPaletteEnglish), 0x06E0, 1);
    } else if (ld8(p_mnk::kModeByte) != kMode14) {
        c.call(p_mnk::f_06011A38, site(kTitle), 63);
    }
    // Tested whatever the language, so exactly one of caption and announcement runs on each pass.
    if (ld8(p_mnk::kModeByte) == kMode14)
        c.call(p_mnk::f_0602386C, site(kCaption));
    else
        c.call(p_mnk::f_0603A048, site(kAnnouncement), 0);
}

void graphics(const OverlayCode& c) {
    for (u32 k = 0; k < 6; k++)
        c.call(p_mnk::f_0605E920, site(kPriority0 + k), kPriorities[k].mask, kPriorities[k].value);
    c.call(p_mnk::f_0600DDDC, site(kSprites40), 40);
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_06011822, site(kItem0 + k), kItems[k]);
    for (u32 k = 0; k < 2; k++)
        c.call(p_mnk::f_060121FC, site(kDataFile0 + k), kDataFileNames[k], kDataFileAddresses[k]);
    // Uses the same opening routine as the first layer, but after both data file calls have
    // returned.
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_06024EE0, site(kOpenLater0 + k), kLaterLayers[k].screen_record,
               kLaterLayers[k].description, 0, u32(-1));
}

void view(const OverlayCode& c, u32 frame) {
    // 0x0101 sets bits 0 and 8, the half-reduction enables of NBG0 and NBG1 in this VDP2 register.
    st16(kZoomControl, 0x0101);
    // The sources are 8 bytes apart and the destinations 4, so just the first long of each source
    // entry is taken.
    st32(kCommandLists + 4, ld32(kCommandListSources + 8));
    st32(kCommandLists, ld32(kCommandListSources));
    c.call(p_mnk::f_0605FA48, site(kRotation), kRotationTable, 1, 1, 0);
    // The VDP2 coordinate increments keep their whole part in the upper halfword, so 0x00010000 is
    // 1.0, which shows the layer at its normal size.
    st32(kZoomY1, 0x00010000);
    st32(kZoomX1, 0x00010000);
    c.call(p_mnk::f_0605E6F0, site(kSpriteControl), 3, 0, 0);
    c.call(p_mnk::f_0605E598, site(kShadow), 8);
    c.call(p_mnk::f_060155A4, site(kReference), kReferenceLayer);
    st8(kPlayerLayerFlag, 0);
    // frame points at the single colour halfword that f_060E1878 stored on the guest stack, so
    // this call must come before that stack space is given back.
    c.call(p_mnk::f_06061060, site(kBack), kBackScreenTable, 1, frame);
}

// Position and target share zero in their first two components and differ by 0x00800000 in the
// third, so the view starts straight along that axis.
void camera_and_scroll() {
    st32(p_mnk::kCameraTarget + 4, 0);
    st32(p_mnk::kCameraTarget, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    st32(p_mnk::kCameraTarget + 8, 0x01800000);
    st32(p_mnk::kCameraMode, 2);
    // The test compares before it decrements, so k runs 2, 1, 0 and the unsigned counter never
    // indexes past the three longs.
    for (u32 k = 3; k-- > 0;)
        st32(kScrollWork + 4 * k, 0);
    for (u32 k = 0; k < 3; k++)
        st32(kScrollStep + 4 * k, ld32(kStartScrollStep + 4 * k));
    for (u32 k = 0; k < 3; k++)
        st32(kViewScale + 4 * k, ld32(kStartViewScale + 4 * k));
}

// Runs after the controller has been spawned, so values the spawn left in these words would be
// overwritten with zero.
void clear_work(SH2Context& ctx) {
    st32(kTargetControl + 4, 0);
    st32(kTargetControl, 0);
    // The stores below write literal zeros and do not read r0; this line only keeps the guest
    // register state in step.
    ctx.r[0] = 0;
    st8(kTargetGroupState + 1, 0);
    st8(kTargetGroupState, 0);
    for (u32 k = 0; k < 6; k++)
        st8(boss_command::kTurretBytes + k, 0);
    for (u32 a : {kBattleState, kHoverStop, kLargeEnemyGo, kAttackState, frame_group::kSectionEnd})
        st32(a, 0);
    for (u32 k = 0; k < 16; k++)
        st8(kGroupCommands + k, 0);
}
} // namespace

void f_060E1878(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1878);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.pr);
    // Four bytes are reserved for a two-byte colour because the SH-2 stack pointer must stay
    // longword aligned for the pushes and pops.
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    st16(frame, kBackColour);

    screens(c);
    c.call(p_mnk::f_06024EE0, site(kOpenFirst), kFirstLayer.screen_record, kFirstLayer.description, 0,
           u32(-1));
    c.call(p_mnk::f_06022698, site(kTextClear));
    c.call(p_mnk::f_060121FC, site(kPaletteFile), kPaletteFileName, kColourRam);
    title(c);
    // The phase word is cleared here, ahead of the controller spawn, and not with the other words
    // in clear_work.
    st32(kStagePhase, 0);
    graphics(c);
    view(c, frame);
    camera_and_scroll();
    c.call(p_mnk::f_06007C38, site(kSpawn), kController, 7, 7);
    clear_work(ctx);
    c.call(f_060E8540, site(kFinalSignal));

    // The frame must be released before the pops, which take the registers back in the reverse
    // order of the pushes.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[10] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_l

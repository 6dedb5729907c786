// The stage 6 set-up, run once by the stage dispatcher before the first
// frame: VDP2 screens, banks, registers and cycle patterns, the four
// background entries, the text layer and graphics, the caption or the static
// panel, priorities, zoom, rotation, sprite control and shadow, the back
// screen, the camera and scroll at their start values, the scenery director,
// and the overlay's work variables cleared.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_6 {

// Brings the display and the work memory to their starting state in one pass through f_060E1792.
// The routine saves registers, puts the back colour in a small stack frame and runs its helpers in
// a fixed order: screens, the first entry, the caption, priorities, the later entries, view, the
// camera and the work variables. The helpers work on the same emulated registers and memory and
// take their call offsets from site(). The frame has to outlive view, which passes its address on,
// and clear_work follows the director's spawn, so its zeros replace whatever the spawn left in
// those variables.
Routine r_060E1792{module, 0x060E1792, f_060E1792, 404};

namespace {
namespace sb = p_stv::stage_background;
// Image records of the set-up.
constexpr u32 kVramRecord = 0x060ED820, kRegisterValues = 0x060ED7D8, kRegisterBytes = 72;
constexpr u32 kCyclePatterns = 0x060ED7A8, kSpriteGraphics = 0x060F8420;
constexpr u32 kScriptStarts = 0x060F5C38, kFrameScriptSource = 0x060F5C40;
constexpr u32 kStartScrollStep = 0x060ED760, kStartShadowDirection = 0x060ED79C;
struct Entry {
    u32 screen_record, description;
};
constexpr Entry kFirstEntry{0x060EDE44, 0x060F6C70};
// Opened only after the priorities are set, unlike kFirstEntry. The three rows match the three
// call slots reserved from kOpenLater0, so a row more or less means changing the enum and the loop
// bound too.
constexpr Entry kLaterEntries[] = {{0x060ED840, 0x060F6608}, {0x060ED958, 0x060F66AC}, {0x060EDCA0, 0x060F6BCC}};
struct Priority {
    u32 mask, value;
};
// Applied from first to last, one call a row. No bit appears in two masks, and the six rows match
// the slots between kPriority0 and kOpenLater0.
constexpr Priority kPriorities[] = {{0x0D00, 5}, {0x0200, 3}, {4, 3}, {8, 4}, {16, 5}, {32, 6}};
constexpr u32 kScrollScreens[] = {4, 8, 16, 1};

constexpr u32 kTableAddressesImage = 0x060D0A9C;
constexpr u32 kLineColourTable = 0x25E6FFFC, kBackScreenFirst = 0x25E6FFFE;
constexpr u32 kBackScreenTable = 0x25E70000, kBackColour = 0x8000, kRotationTable = 0x25E73F00;
constexpr u32 kZoomBoth = 0x0101, kUnitZoom = 0x00010000;
constexpr u32 kCameraZ = 0x01000000, kTargetZ = 0x01800000, kBoundsIndex = 2;
constexpr u32 kOverlayLongA = 0x0608DB84, kOverlayLongB = 0x0608DB88;
constexpr u32 kEnglishItem = 128, kItem = 63, kEnglishPalette = 1, kPaletteAt = 0x6E0;
constexpr u32 kInGameMode = 6, kGraphicsSet = 3, kShadowScreen = 8, kShadowEntry = 8;
constexpr u32 kDirectorSlots = 7, kDirectorHandler = 0x060E0C8C;
// Routine addresses the set-up keeps in registers around its calls.
constexpr u32 kScreenSetter = 0x0605B820, kEntryOpener = 0x06021D00, kPrioritySetter = 0x0605B17C;
constexpr u32 kSignalClearRoutine = 0x060E8368;
constexpr u32 kUnnamedBytesEnd = 0x060F98DE;
constexpr u32 kOrderBytes = 16;
constexpr u32 kFrameBytes = 4;

// The routine's calls in order, each a fixed distance past the one before.
enum Site : u32 {
    kScreenStart,
    kVram,
    kEntriesReset,
    kRegisterCopy,
    kCycles,
    kScreen0,
    // The jumps of 4 here and of 6 and 3 below leave one slot for each pass of a loop that calls
    // site(base + k). Leaving them out would give later calls the offsets of loop passes.
    kColourOffsets = kScreen0 + 4,
    kOpenFirst,
    kTextClear,
    kGraphics,
    kItemCall,
    kPaletteCall,
    kCaption,
    kPanel,
    kPriority0,
    kOpenLater0 = kPriority0 + 6,
    kSprites = kOpenLater0 + 3,
    kRotation,
    kSpriteControl,
    kShadow,
    kShadowEntryCall,
    kBack,
    kSpawn,
    kSignalClear,
};
// Turns a slot number into the call's offset from the routine's start. For example, the last
// screen pass is slot 8, giving 0x10 + 0x0C * 8 = 0x70, and kColourOffsets follows as slot 9 at
// 0x7C.
constexpr u32 site(u32 k) {
    return 0x10 + 0x0C * k;
}

void screens(const ObjectCalls& c) {
    SH2Context& ctx = c.ctx;
    c.call(p_stv::f_06010BA4, site(kScreenStart));
    c.call(p_stv::f_0605B3AC, site(kVram), kVramRecord);
    c.call(p_stv::f_0602212A, site(kEntriesReset));
    // The bare call takes its arguments in r0 to r2 instead of a parameter list: byte count,
    // destination and source. They have to be loaded right before it, since earlier calls may
    // change these registers.
    ctx.r[0] = kRegisterBytes;
    ctx.r[1] = p_stv::kScreenRegisterImage;
    ctx.r[2] = kRegisterValues;
    c.bare(p_stv::f_0605349C, site(kRegisterCopy));
    ctx.r[13] = kTableAddressesImage;
    st32(p_stv::display_text::kLineColourImage, kLineColourTable);
    st32(p_stv::kBackScreenImage, kBackScreenFirst);
    c.call(p_stv::f_0605C164, site(kCycles), kCyclePatterns);
    ctx.r[14] = kScreenSetter;
    for (u32 k = 0; k < 4; k++)
        c.call(p_stv::f_0605B820, site(kScreen0 + k), kScrollScreens[k], p_stv::kClosingScreenConfig);
    c.call(p_stv::f_06012EDC, site(kColourOffsets));
}

// The four background entries go through here and differ only in their two records; the closing
// arguments 0 and -1 are common to them.
void open_entry(const ObjectCalls& c, const Entry& e, u32 at) {
    c.call(p_stv::f_06021D00, at, e.screen_record, e.description, 0, u32(-1));
}

// Two independent choices. The language word picks the item, and only a nonzero word adds the
// palette call; the mode byte then picks the caption or the panel. Both item calls use the same
// slot because only one of them runs, and a slot whose call is skipped does not shift the later
// offsets.
void caption(const ObjectCalls& c) {
    if (ld32(p_stv::kLanguageWord) == 0) {
        c.call(p_stv::f_0601147C, site(kItemCall), kItem);
    } else {
        c.call(p_stv::f_0601147C, site(kItemCall), kEnglishItem);
        c.call(p_stv::f_060384DA, site(kPaletteCall), kPaletteAt, kEnglishPalette);
    }
    if (ld8(p_stv::kModeByte) == kInGameMode)
        c.call(p_stv::f_060365C8, site(kCaption), 0);
    else
        c.call(p_stv::f_060208C4, site(kPanel));
}

// Takes the address of the caller's stack frame, where the back colour lies, and hands it to the
// last call with a count of 1. The frame must therefore still be allocated here.
void view(const ObjectCalls& c, u32 frame) {
    c.call(p_stv::f_0600DA22, site(kSprites), kSpriteGraphics);
    st16(p_stv::kZoomControlImage, kZoomBoth);
    // Both script starts are values read from memory, not the constants themselves: the wait
    // script comes from the long at 0x060F5C38 and the frame script from the long eight bytes
    // further on.
    st32(p_stv::kFrameScriptStart, ld32(kFrameScriptSource));
    st32(p_stv::kWaitScriptStart, ld32(kScriptStarts));
    c.call(p_stv::f_0605C2A4, site(kRotation), kRotationTable, 1, 1, 0);
    // An increment of 1.0 in 16.16 fixed point moves one source dot for each screen dot, so the
    // layer starts unscaled on both axes.
    st32(p_stv::kNbg1IncrementY, kUnitZoom);
    st32(p_stv::kNbg1IncrementX, kUnitZoom);
    c.call(p_stv::f_0605AF4C, site(kSpriteControl), 3, 0, 0);
    c.call(p_stv::f_0605ADF4, site(kShadow), kShadowScreen);
    c.call(p_stv::f_060135F4, site(kShadowEntryCall), kShadowEntry);
    st8(p_stv::kShadowFlag, 0);
    c.call(p_stv::f_0605D8BC, site(kBack), kBackScreenTable, 1, frame);
}

// Camera and target share x = 0 and y = 0 and differ only in depth: 0x01000000 is 256.0 and
// 0x01800000 is 384.0, so the view starts straight along +z with the target 128 units ahead. The
// two copies at the end move 12 bytes each, one long per axis.
void camera_and_scroll() {
    namespace cam = p_stv::ships::camera;
    st32(cam::kTarget + 4, 0);
    st32(cam::kTarget, 0);
    st32(p_stv::kCameraX + 4, 0);
    st32(p_stv::kCameraX, 0);
    st32(p_stv::kCameraX + 8, kCameraZ);
    st32(cam::kTarget + 8, kTargetZ);
    st32(p_stv::kCameraMode, kBoundsIndex);
    st32(kOverlayLongB, 0);
    st32(kOverlayLongA, 0);
    st32(p_stv::large_enemies_de::kDepthScrollSpeed, 0);
    copy_longs(p_stv::kScrollStepXYZ, kStartScrollStep, 12);
    copy_longs(p_stv::kDepthFactorX, kStartShadowDirection, 12);
}

// The two byte runs are cleared by loops of the stage code, three and two
// bytes a pass, each going back through a branch poll.
void clear_work(SH2Context& ctx, const Timing& tm) {
    st32(kGroupSignal + 4, 0);
    st32(kGroupSignal, 0);
    st8(kGroupCommand + 1, 0);
    st8(kGroupCommand, 0);
    ctx.r[0] = 0;
    // The end is tested after the three stores, so the length of the run must be a multiple of
    // three or the last pass would clear bytes beyond kUnnamedBytesEnd. The poll happens only when
    // the loop goes round again, not on the way out.
    for (u32 p = kTurretCommands;;) {
        st8(p, 0);
        st8(p + 1, 0);
        st8(p + 2, 0);
        p += 3;
        if (p >= kUnnamedBytesEnd) break;
        branch_poll(ctx, tm);
    }
    for (u32 a : {kFightLevel, kLoopRelease, kBatterySignal, kBatteryPhase, kBoundsCheck})
        st32(a, 0);
    ctx.r[4] = kGroupCommand;
    u32 k = 0;
    // Sixteen bytes at two a pass make eight passes with seven polls between them. The index is
    // kept in k and copied to r5 only once the loop has ended.
    for (;;) {
        st8(kGroupModes + k, 0);
        st8(kGroupModes + k + 1, 0);
        k += 2;
        if (i32(k) >= i32(kOrderBytes)) break;
        branch_poll(ctx, tm);
    }
    // Leaves the registers as the finished loop would: r5 has reached the limit of 16 held in r6,
    // r7 is the zero that was stored, and T is 1 because the closing comparison was true.
    ctx.r[5] = k;
    ctx.r[6] = kOrderBytes;
    ctx.r[7] = 0;
    ctx.t = 1;
}
} // namespace

// The five pushes and the frame must be undone in exact reverse, frame first, or the callers' r11
// to r14 and the return address would be loaded from the wrong stack words.
void f_060E1792(SH2Context& ctx) {
    enter(ctx, r_060E1792);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E1792.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    st16(frame, kBackColour);

    screens(c);
    ctx.r[11] = kEntryOpener;
    open_entry(c, kFirstEntry, site(kOpenFirst));
    c.call(p_stv::f_0601F334, site(kTextClear));
    c.call(p_stv::f_0600DB6A, site(kGraphics), kGraphicsSet);
    caption(c);
    ctx.r[14] = 0;
    st32(kSceneMode, 0);
    ctx.r[12] = kPrioritySetter;
    for (u32 k = 0; k < 6; k++)
        c.call(p_stv::f_0605B17C, site(kPriority0 + k), kPriorities[k].mask, kPriorities[k].value);
    for (u32 k = 0; k < 3; k++)
        open_entry(c, kLaterEntries[k], site(kOpenLater0 + k));
    view(c, frame);
    camera_and_scroll();
    c.call(p_stv::f_06005CD8, site(kSpawn), kDirectorHandler, kDirectorSlots, kDirectorSlots);
    clear_work(ctx, tm);
    // This routine is reached by a direct call instead of through c, so its address in r2, the
    // poll and the return address are supplied by hand.
    ctx.r[2] = kSignalClearRoutine;
    branch_poll(ctx, tm);
    call(ctx, f_060E8368, c.ret(site(kSignalClear)));

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6

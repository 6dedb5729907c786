// The stage 4 set-up, run once by the stage dispatcher before play: VDP2
// screens, VRAM, back screen and rotation table, the first layer, the colour
// RAM file, the caption or its stand-in, priorities and graphics, the scenery
// scripts, the data file, two more layers hooked to their per-frame scripts,
// the zoom, the sprite shadow on NBG0, and the camera, travel and scroll words.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

// Works through one fixed chain of library calls, mixed with direct writes to register images and
// work words. The helpers run in a set order: screens are configured before the first layer opens,
// and the title and graphics steps come between that layer and the other two. The Site list
// mirrors this order and gives each call its return offset, so moving, adding or dropping a call
// means changing the list as well. The only local state is a small stack frame holding the back
// screen colour.
Routine r_060E098C{module, 0x060E098C, f_060E098C, 245};

namespace {
constexpr u32 kVramRecord = 0x060E72C4;
constexpr u32 kRegisterValues = 0x060E727C;
constexpr u32 kRegisterImage028 = 0x060D85F4;
constexpr u32 kRegisterBytes = 72;
constexpr u32 kLineColourImage = 0x060D8674;
constexpr u32 kBackTableImage = 0x060D8678;
constexpr u32 kCycleTable = 0x060E724C;
// The last halfword of VDP2 VRAM, which leaves room for exactly the one colour entry passed with
// it.
constexpr u32 kBackScreenTable = 0x25E7FFFE;
constexpr u32 kBackColour = 0x8000;
constexpr u32 kRotationTable = 0x25E5FF00;
constexpr u32 kSharedScreen = 0x0606D954;
constexpr u32 kColourFileName = 0x060E76B5;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kDataFileName = 0x060E76A8;
constexpr u32 kDataFileAddress = 0x0025A800;
constexpr u32 kScriptSources = 0x060E82EC; // first script; the second 8 bytes on
constexpr u32 kSceneryScripts = 0x060D1D5C;
// This long lies 12 bytes into the table at kScriptSources, whose longs at 0 and 8 go to the
// scenery scripts.
constexpr u32 kThirdLayerStart = 0x060E82F8;
constexpr u32 kNbg1ZoomX = 0x060D8654, kNbg1ZoomY = 0x060D8658, kZoomControl = 0x060D8664;
constexpr u32 kClearedVram = 0x25E72000, kClearedLongs = 0x800;
constexpr u32 kShadowFlag = 0x060C553C;
constexpr u32 kStartScrollStep = 0x060E7240;
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kMode14 = 14;
constexpr u32 kFrameBytes = 4;
constexpr u32 kAnyEntry = 0xFFFFFFFF;
constexpr u32 kNbg0 = 4;

struct Layer {
    u32 screen_record, description;
    u32 handler, choice; // handler 0: no per-frame script
};
constexpr Layer kFirstLayer{0x060E7590, 0x060E9E54, 0, 0};
constexpr Layer kSecondLayer{0x060E72D4, 0x060E9890, 0x060E0474, 4};
// Shares its configuration and handler with the planes in plane_placements.cpp that close screen 8
// first and use kPlaneHandler.
constexpr Layer kThirdLayer{0x060E7478, 0x060E9BC4, 0x060E0630, 1};

struct Priority {
    u32 mask, value;
};
// Each pair is one call, made in this order. The first mask covers bits 8, 10 and 11 and skips bit
// 9, which the second pair sets to 3 instead of 5. Masks 4, 8 and 16 are the same screen bits that
// screens() configures.
constexpr Priority kPriorities[] = {{0x0D00, 5}, {0x0200, 3}, {4, 4}, {8, 3}, {16, 5}, {32, 6}};

// The routine's calls in order, each a fixed distance past the one before.
enum Site : u32 {
    kViewReset,
    kVram,
    kEntriesReset,
    kRegisterCopy,
    kCycles,
    kBack,
    kRotation,
    kNbg0Config,
    // Sums like this one reserve a run of sites for a loop: four screen configurations here, six
    // priorities and three items further down.
    kDark = kNbg0Config + 4,
    kOpen1,
    kTextClear,
    kColourFile,
    kTitleItem,
    kTitlePalette,
    kCaption,
    kPriority0,
    kSprites = kPriority0 + 6,
    kItem5,
    kDataFile = kItem5 + 3,
    kOpen2,
    kOpen3,
    kVramClear,
    kSpriteControl,
    kShadow,
    kShadowEntry,
};
// Calls sit 14 bytes apart, starting at 0x0C. kNbg0Config is entry 7, so its first call gets 0x0C
// + 98 = 0x6E and kDark, four entries on, gets 0xA6.
constexpr u32 site(u32 k) {
    return 0x0C + 0x0E * k;
}

// A zero entry means the layer was not opened; the writes are skipped and the set-up carries on.
// With handler 0 the entry stays as the opening call left it and the choice goes unused.
void open(const OverlayCode& c, const Layer& l, u32 start, u32 jsr) {
    const u32 e = c.call(p_mnk::f_06024EE0, jsr, l.screen_record, l.description, start, kAnyEntry);
    if (e != 0 && l.handler != 0) {
        st32(e + layer::kHandler, l.handler);
        st8(e + layer::kControl, 0x80);
        st16(e + layer::kPriorityChoice, l.choice);
    }
}

void screens(const OverlayCode& c, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06011042, site(kViewReset));
    c.call(p_mnk::f_0605EB50, site(kVram), kVramRecord);
    c.call(p_mnk::f_060252AC, site(kEntriesReset));
    // This copy takes its operands in r0 to r2 instead of as call arguments, so they must be
    // loaded right before it. Its 72 bytes end at 0x060D863B, short of the line colour, back table
    // and zoom images, which are written separately.
    ctx.r[0] = kRegisterBytes;
    ctx.r[1] = kRegisterImage028;
    ctx.r[2] = kRegisterValues;
    c.call(p_mnk::f_06056998, site(kRegisterCopy));
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackTableImage, 0x25E6FFFE);
    c.call(p_mnk::f_0605F908, site(kCycles), kCycleTable);
    c.call(p_mnk::f_06061060, site(kBack), kBackScreenTable, 1, frame);
    c.call(p_mnk::f_0605FA48, site(kRotation), kRotationTable, 1, 1, 0);
    // All four screens get the same record. The index also selects the call site, so the order of
    // this array is the order of the calls.
    const u32 screens[] = {4, 8, 16, 1};
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_0605EFC4, site(kNbg0Config + k), screens[k], kSharedScreen);
    c.call(p_mnk::f_06014E4C, site(kDark));
}

// Language is tested before mode: a nonzero language loads item 0x80 and its palette even in mode
// 14. With language 0, mode 14 loads no item and other modes load item 55.
void title(const OverlayCode& c) {
    if (ld32(p_mnk::kTextLanguage) != 0) {
        c.call(p_mnk::f_06011A38, site(kTitleItem), 0x80);
        c.call(p_mnk::f_0603BF6E, site(kTitlePalette), 0x6E0, 1);
    } else if (ld8(p_mnk::kModeByte) != kMode14) {
        c.call(p_mnk::f_06011A38, site(kTitleItem), 55);
    }
    // This choice depends on the mode alone. Both branches use one call site, since only one of
    // them runs.
    if (ld8(p_mnk::kModeByte) == kMode14)
        c.call(p_mnk::f_0602386C, site(kCaption));
    else
        c.call(p_mnk::f_0603A048, site(kCaption), 0);
}

void graphics(const OverlayCode& c) {
    for (u32 k = 0; k < 6; k++)
        c.call(p_mnk::f_0605E920, site(kPriority0 + k), kPriorities[k].mask, kPriorities[k].value);
    c.call(p_mnk::f_0600DDDC, site(kSprites), 12);
    // The two sources are 8 bytes apart but their destinations only 4, so this is not a plain
    // block copy.
    st32(kSceneryScripts + 4, ld32(kScriptSources + 8));
    st32(kSceneryScripts, ld32(kScriptSources));
    const u32 items[] = {5, 4, 31};
    for (u32 k = 0; k < 3; k++)
        c.call(p_mnk::f_06011822, site(kItem5 + k), items[k]);
    c.call(p_mnk::f_060121FC, site(kDataFile), kDataFileName, kDataFileAddress);
}

void view_and_camera(const OverlayCode& c) {
    st16(kZoomControl, 0x0101);
    // 1.0 in 16.16 fixed point on both axes, so NBG1 starts unscaled.
    st32(kNbg1ZoomY, 0x00010000);
    st32(kNbg1ZoomX, 0x00010000);
    c.call(p_mnk::f_06011666, site(kVramClear), kClearedVram, kClearedLongs, 0);
    c.call(p_mnk::f_0605E6F0, site(kSpriteControl), 3, 0, 0);
    c.call(p_mnk::f_0605E598, site(kShadow), kNbg0);
    c.call(p_mnk::f_060155A4, site(kShadowEntry), kNbg0);
    st8(kShadowFlag, 0xFF);
    st16(p_mnk::kVdp2Dirty, 1);
    st32(p_mnk::kCameraTarget + 4, 0);
    st32(p_mnk::kCameraTarget, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    // The camera starts at depth 256.0 and its target at 384.0. With the other two components of
    // both at zero, it looks straight along the depth axis at a point 128.0 away.
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    st32(p_mnk::kCameraTarget + 8, 0x01800000);
    st32(p_mnk::kCameraMode, 2);
    st32(kTravelSpeedStep, 0);
    st32(kTravelSpeedTarget, 0);
    st32(kScrollSpeed, 0);
    for (u32 k = 0; k < 3; k++)
        st32(kScrollStep + 4 * k, ld32(kStartScrollStep + 4 * k));
}
} // namespace

void f_060E098C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E098C);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The back screen call takes a pointer to its colour, so the halfword needs an address in
    // emulated memory. The frame has to stay reserved until screens() has returned.
    const u32 frame = ctx.r[15];
    st16(frame, kBackColour);

    screens(c, frame);
    open(c, kFirstLayer, 0, site(kOpen1));
    c.call(p_mnk::f_06022698, site(kTextClear));
    c.call(p_mnk::f_060121FC, site(kColourFile), kColourFileName, kColourRam);
    title(c);
    graphics(c);
    open(c, kSecondLayer, 0, site(kOpen2));
    open(c, kThirdLayer, ld32(kThirdLayerStart), site(kOpen3));
    view_and_camera(c);

    // The frame lies below the saved registers, so it must be released before pr and the rest are
    // popped.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stg_c

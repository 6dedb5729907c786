// The stage 2 set-up, run once by the stage dispatcher before play: VDP2
// screens, VRAM, rotation table and back screen, the first layer, the colour
// RAM file, the caption or its stand-in, priorities and graphics, the data
// file, four more layers (two of them hooked to the layer callback), the
// background scripts, the view registers, and the camera and scroll step.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_a/stage_layers.h"

namespace p_stg_a {

// The steps run in a fixed order: the screens and their register images, the first layer, the
// colour file, the caption, the priorities, graphics and data file, the other four layers, and
// last the scripts, view registers and camera. Each call is given a site number computed from its
// place in that order. The routine keeps one word on the stack, the back screen colour, whose
// address is passed on while the screens are set up.
Routine r_060E01A2{module, 0x060E01A2, f_060E01A2, 246};

namespace {
constexpr u32 kCycleTable = 0x060E6404;
constexpr u32 kRegisterValues = 0x060E6414; // VDP2 0x028-0x06F
constexpr u32 kRegisterBytes = 72;
constexpr u32 kRegisterImage028 = 0x060D85F4;
constexpr u32 kLineColourImage = 0x060D8674;
constexpr u32 kBackTableImage = 0x060D8678;
constexpr u32 kNbg1ZoomX = 0x060D8654;
constexpr u32 kNbg1ZoomY = 0x060D8658;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kCcctlImage = 0x060D94A8;
constexpr u32 kVramRecord = 0x060E645C;
constexpr u32 kDefaultScreenRecord = 0x0606D954;
constexpr u32 kStartScrollStep = 0x060E67B4;
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kDataFileName = 0x060E67C0;
constexpr u32 kDataFileAddress = 0x0025A800;
constexpr u32 kColourFileName = 0x060E67CD;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kScriptSources = 0x060E7CA4;
constexpr u32 kBackgroundScripts = 0x060D1D5C;
constexpr u32 kBackScreenTable = 0x25E7FFFE;
constexpr u32 kBackColour = 0x8000;
constexpr u32 kRotationTable = 0x25E6FF00;
constexpr u32 kMode14 = 14;
constexpr u32 kFrameBytes = 4;
constexpr u32 kAnyEntry = 0xFFFFFFFF;

struct Layer {
    u32 screen_record, description;
    bool hooked;
};
// Entry 0 is opened before the colour file is loaded, the other four after the data file. Only
// entries 1 and 2 carry the callback.
constexpr Layer kLayers[] = {
    {0x060E669C, 0x060E8680, false}, {0x060E64F8, 0x060E834C, true},  {0x060E6584, 0x060E8538, true},
    {0x060E6610, 0x060E85DC, false}, {0x060E6728, 0x060E8724, false},
};

struct Priority {
    u32 mask, value;
};
constexpr Priority kPriorities[] = {{0x0D00, 5}, {0x0200, 2}, {1, 3}, {4, 5}, {8, 4}, {16, 1}, {32, 7}};

// The routine's calls in order, each a fixed distance past the one before.
enum Site : u32 {
    kViewReset,
    kVram,
    kEntriesReset,
    kRegisterCopy,
    kRotation,
    kCycles,
    kBack,
    kNbg0,
    // A repeated call takes one site per pass, so the numbering jumps by the length of its loop: 4
    // here, 7 for the priorities. Changing a loop's length or the order of the enumerators moves
    // the sites that follow.
    kWindow = kNbg0 + 4,
    kOpen1,
    kTextClear,
    kColourFile,
    kTitleItem,
    kTitlePalette,
    kCaption,
    kPriority0,
    kItem31 = kPriority0 + 7,
    kSprites0,
    kItem30,
    kDataFile = kItem30 + 4,
    kOpen2,
    kSpriteControl = kOpen2 + 4,
    kShadow,
};
constexpr u32 site(u32 k) {
    // Calls lie 14 bytes apart from 0x0C on: kVram, number 1, is at 0x1A and kNbg0, number 7, at
    // 0x6E.
    return 0x0C + 0x0E * k;
}

u32 open(const OverlayCode& c, const Layer& l, u32 jsr) {
    const u32 e = c.call(p_mnk::f_06024EE0, jsr, l.screen_record, l.description, 0, kAnyEntry);
    // A zero result means no entry was opened, so there is nothing to hook; the set-up goes on
    // without that layer.
    if (e != 0 && l.hooked) {
        st32(e + layer_entry::kCallback, kLayerCallback);
        st8(e + layer_entry::kCallbackByte, 0x80);
    }
    return e;
}

void screens(const OverlayCode& c, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06011042, site(kViewReset));
    c.call(p_mnk::f_0605EB50, site(kVram), kVramRecord);
    c.call(p_mnk::f_060252AC, site(kEntriesReset));
    // This routine takes its size, destination and source in r0, r1 and r2 and not as call
    // arguments, so they must be loaded just before it.
    ctx.r[0] = kRegisterBytes;
    ctx.r[1] = kRegisterImage028;
    ctx.r[2] = kRegisterValues;
    c.call(p_mnk::f_06056998, site(kRegisterCopy));
    // The 72 copied bytes end at 0x060D863B. These four longs lie beyond them and are written one
    // by one.
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackTableImage, 0x25E6FFFE);
    st32(kNbg1ZoomY, 0x00010000);
    st32(kNbg1ZoomX, 0x00010000);
    c.call(p_mnk::f_0605FA48, site(kRotation), kRotationTable, 1, 1, 0);
    c.call(p_mnk::f_0605F908, site(kCycles), kCycleTable);
    c.call(p_mnk::f_06061060, site(kBack), kBackScreenTable, 1, frame);
    const u32 screens[] = {4, 8, 16, 1};
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_0605EFC4, site(kNbg0 + k), screens[k], kDefaultScreenRecord);
    c.call(p_mnk::f_06014E4C, site(kWindow));
}

void title(const OverlayCode& c) {
    // With a nonzero text language the item and palette calls are both made, whatever the mode.
    // With zero, item 47 is loaded unless the mode is 14, and the palette call is left out. The
    // caption site is used in both cases, with a different routine for mode 14.
    const bool variant = ld32(p_mnk::kTextLanguage) != 0;
    const bool mode14 = ld8(p_mnk::kModeByte) == kMode14;
    if (variant) {
        c.call(p_mnk::f_06011A38, site(kTitleItem), 0x80);
        c.call(p_mnk::f_0603BF6E, site(kTitlePalette), 0x6E0, 1);
    } else if (!mode14) {
        c.call(p_mnk::f_06011A38, site(kTitleItem), 47);
    }
    if (mode14)
        c.call(p_mnk::f_0602386C, site(kCaption));
    else
        c.call(p_mnk::f_0603A048, site(kCaption), 0);
}

void graphics(const OverlayCode& c) {
    // The count must match both the table and the seven sites reserved from kPriority0.
    for (u32 k = 0; k < 7; k++)
        c.call(p_mnk::f_0605E920, site(kPriority0 + k), kPriorities[k].mask, kPriorities[k].value);
    c.call(p_mnk::f_06011822, site(kItem31), 31);
    c.call(p_mnk::f_0600DDDC, site(kSprites0), 0);
    const u32 items[] = {30, 34, 1, 2};
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_06011822, site(kItem30 + k), items[k]);
    c.call(p_mnk::f_060121FC, site(kDataFile), kDataFileName, kDataFileAddress);
}

void view_and_camera(const OverlayCode& c) {
    // Two script pointers are copied from the overlay's image into the main program's table.
    st32(kBackgroundScripts, ld32(kScriptSources));
    st32(kBackgroundScripts + 4, ld32(kScriptSources + 4));
    st16(kZoomControl, 0x0101);
    c.call(p_mnk::f_0605E6F0, site(kSpriteControl), 3, 0, 0);
    c.call(p_mnk::f_0605E598, site(kShadow), 5);
    // Only this group's bit is added, so changes already marked for other groups are kept.
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | 0x80);
    st16(kCcctlImage, 0);
    st16(p_mnk::kVdp2Dirty, 1);
    st32(p_mnk::kCameraTarget + 4, 0);
    st32(p_mnk::kCameraTarget, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    // The camera starts centred in x and y, with the target 0x00800000 further along z than the
    // position.
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    st32(p_mnk::kCameraTarget + 8, 0x01800000);
    st32(p_mnk::kCameraMode, 2);
    for (u32 k = 0; k < 3; k++)
        st32(kScrollStep + 4 * k, ld32(kStartScrollStep + 4 * k));
}
} // namespace

void f_060E01A2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E01A2);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    // Stored before screens runs, because the back screen call there receives the address of this
    // word and not its value.
    st16(frame, kBackColour);

    screens(c, frame);
    open(c, kLayers[0], site(kOpen1));
    c.call(p_mnk::f_06022698, site(kTextClear));
    c.call(p_mnk::f_060121FC, site(kColourFile), kColourFileName, kColourRam);
    title(c);
    graphics(c);
    // Table entry 1 uses the first of the four kOpen2 sites, hence k - 1.
    for (u32 k = 1; k < 5; k++)
        open(c, kLayers[k], site(kOpen2 + k - 1));
    view_and_camera(c);

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_a

// The stage set-up, run once by the stage dispatcher before the first frame:
// VDP2 screens and windows, the colour RAM file, the title graphics or the
// demo caption, priorities, graphics and the data file, the scenery layers
// with their callbacks, the mixed palette, the players' layers, the colour
// calculation, and the camera and travel at their start values.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Builds the stage's display state in one pass and returns. Settings reach VDP2 in two ways:
// through library calls, and through edits of register images that are marked in a shared byte of
// changed groups. The helpers below run in a fixed order, because the screens must be set up
// before layers are opened on them and the register copy must come before the single-register
// edits. Each scenery layer is opened into a linked entry, which then receives its callback. Every
// library call also carries its own call-site number.
Routine r_060E0224{module, 0x060E0224, f_060E0224, 364};

namespace {
using namespace linked_entry;

// Image data of the set-up.
constexpr u32 kStartScrollStep = 0x060ED630;
constexpr u32 kCycleTable = 0x060ED65C;
constexpr u32 kRegisterValues = 0x060ED67C; // VDP2 0x028-0x06F
// 72 bytes cover registers 0x028 to 0x06F, and the image at 0x060D85F4 plus 72 is 0x060D863C,
// where the scroll image begins. A longer copy would run into it.
constexpr u32 kRegisterBytes = 72;
constexpr u32 kRegisterImage028 = 0x060D85F4;
constexpr u32 kVramRecord = 0x060ED6C4;
constexpr u32 kColourFileName = 0x060EDAB5;
constexpr u32 kDataFileName = 0x060EDAA8;
constexpr u32 kDataFileAddress = 0x0025A800;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kScenerySources = 0x060EEE78; // the first script, then the second at -4
constexpr u32 kSceneryScripts = 0x060D1D5C;
constexpr u32 kEntry0Placements = 0x060EF364;
constexpr u32 kMixA = 0x060EF558, kMixB = 0x060EF538;
constexpr u32 kMixTarget = 0x25F009E0;

// The first two members and the index go to the opening call; the callback is written into the
// entry afterwards by give_callback. Layer 3 has none and is opened without that step.
struct Layer {
    u32 screen_record, description, index, callback;
};
constexpr Layer kLayer3{0x060EDA1C, 0x060EF808, 3, 0};
constexpr Layer kLayer0{0x060ED7EC, 0x060EF61C, 0, 0x060E01C2};
constexpr Layer kLayer1{0x060ED990, 0x060EF6C0, 1, 0x060E015A};
constexpr Layer kLayer2{0x060ED6D4, 0x060EF764, 2, 0x060E0072};

constexpr u32 kBackScreenTable = 0x25E73000;
constexpr u32 kBackColour = 0x8000;
constexpr u32 kRotationTable = 0x25E73F00;
constexpr u32 kScrollImage = 0x060D863C; // image of VDP2 0x070
constexpr u32 kShadowLayer = 0x060C553C;
constexpr u32 kMode14 = 14;
constexpr u32 kFrameBytes = 4;

// The routine's calls in order; each stands a fixed distance past the one
// before.
enum Site : u32 {
    kViewReset,
    kVram,
    kEntriesReset,
    kRegisterCopy,
    kCycles,
    kBack,
    kRotation,
    kNbg0,
    kNbg1,
    kNbg2,
    kRbg0,
    kWindow,
    kOpen3,
    kTextClear,
    kColourFile,
    kTitleEnglish,
    kPaletteEnglish,
    kTitle,
    kCaption,
    kAnnouncement,
    kPriority0,
    // Leaves seven sites for the priority calls, which the loop in graphics numbers from
    // kPriority0. The gap, the loop bound and the length of kPriorities must agree.
    kSprites25 = kPriority0 + 7,
    kSprites27,
    kStream22,
    kWait1,
    kItem17,
    kItem16,
    kItem31,
    kDataFile,
    kOpen0,
    kOpen1,
    kWait2,
    kOpen2,
    kMix,
    kSpriteControl,
    kShadow,
    kPlayer1,
    kPlayer2,
};
// Sites lie 16 bytes apart from 0x0C: kVram, number 1, is at 0x1C and kPriority0, number 20, at
// 0x14C. Calls skipped at run time still keep their number, so adding or removing an enumerator
// shifts all later sites.
constexpr u32 site(u32 k) {
    return 0x0C + 0x10 * k;
}

struct Priority {
    u32 mask, value;
};
constexpr Priority kPriorities[] = {{0x0500, 4}, {0x0200, 2}, {1, 2}, {4, 4}, {0x0808, 3}, {16, 3}, {32, 6}};

// Adds a bit and keeps those already set, so groups marked earlier are not lost.
void changed(u32 bit) {
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | bit);
}
// Keeps the bits in the first mask and then sets those in the second, so a single field changes
// and the rest of the image stays.
void edit_ccctl(u32 keep, u32 set) {
    changed(kChangedControl);
    st16(kCcctlImage, (ld16(kCcctlImage) & keep) | set);
}

u32 open(const OverlayCode& c, const Layer& l, u32 jsr) {
    return c.call(p_mnk::f_06024EE0, jsr, l.screen_record, l.description, 0, l.index);
}
// The opening call can return 0 for no entry, and writing through that would hit low memory, so
// the entry is left alone.
void give_callback(u32 e, const Layer& l) {
    if (e == 0) return;
    st32(e + kCallback, l.callback);
    st8(e + kCallbackPhase, 0x80);
    st16(e + kCallbackWord, 0);
    st16(e + kSignal, 0);
}

void screens(const OverlayCode& c, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06011042, site(kViewReset));
    c.call(p_mnk::f_0605EB50, site(kVram), kVramRecord);
    c.call(p_mnk::f_060252AC, site(kEntriesReset));
    // The copy routine takes its arguments in r1, r2 and r0: target, source and byte count.
    ctx.r[1] = kRegisterImage028;
    ctx.r[2] = kRegisterValues;
    ctx.r[0] = kRegisterBytes;
    c.call(p_mnk::f_06056998, site(kRegisterCopy));
    c.call(p_mnk::f_0605F908, site(kCycles), kCycleTable);
    // The back screen call takes the address of its colour, so the halfword is put in the stack
    // frame that the caller reserved.
    st16(frame, kBackColour);
    c.call(p_mnk::f_06061060, site(kBack), kBackScreenTable, 1, frame);
    c.call(p_mnk::f_0605FA48, site(kRotation), kRotationTable, 1, 1, 0);
    // The masks stand in the order of the sites kNbg0, kNbg1, kNbg2 and kRbg0, so k serves both
    // lists.
    const u32 screens[] = {4, 8, 16, 1};
    for (u32 k = 0; k < 4; k++)
        c.call(p_mnk::f_0605EFC4, site(kNbg0 + k), screens[k], kDefaultScreenRecord);
    c.call(p_mnk::f_06014E4C, site(kWindow));
}

// Language and demo mode are tested separately. English loads its title and palette even in the
// demo, another language loads title 59 only outside it, and the demo shows the caption in place
// of the announcement call.
void title(const OverlayCode& c) {
    const bool english = ld32(p_mnk::kTextLanguage) != 0;
    const bool demo = ld8(p_mnk::kModeByte) == kMode14;
    if (english) {
        c.call(p_mnk::f_06011A38, site(kTitleEnglish), 128);
        c.call(p_mnk::f_0603BF6E, site(kPaletteEnglish), 0x06E0, 1);
    } else if (!demo) {
        c.call(p_mnk::f_06011A38, site(kTitle), 59);
    }
    if (demo)
        c.call(p_mnk::f_0602386C, site(kCaption));
    else
        c.call(p_mnk::f_0603A048, site(kAnnouncement), 0);
}

void graphics(const OverlayCode& c) {
    for (u32 k = 0; k < 7; k++)
        c.call(p_mnk::f_0605E920, site(kPriority0 + k), kPriorities[k].mask, kPriorities[k].value);
    c.call(p_mnk::f_0600DDDC, site(kSprites25), 25);
    c.call(p_mnk::f_0600DDDC, site(kSprites27), 27);
    // The two script pointers are stored in reverse: the long at 0x060EEE78 goes first and the one
    // before it, at 0x060EEE74, goes second.
    st32(kSceneryScripts, ld32(kScenerySources));
    st32(kSceneryScripts + 4, ld32(kScenerySources - 4));
    c.call(p_mnk::f_0601190A, site(kStream22), 22, 0x4000);
    c.call(p_mnk::f_0606116E, site(kWait1));
    c.call(p_mnk::f_06011822, site(kItem17), 17);
    c.call(p_mnk::f_06011822, site(kItem16), 16);
    c.call(p_mnk::f_06011822, site(kItem31), 31);
    c.call(p_mnk::f_060121FC, site(kDataFile), kDataFileName, kDataFileAddress);
}

void layers(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    u32 e = open(c, kLayer0, site(kOpen0));
    give_callback(e, kLayer0);
    if (e != 0) st32(e + kPlacementList, kEntry0Placements);
    // The entry is also kept in r14 across the wait call, because layer 1 gets its callback only
    // after that call.
    e = ctx.r[14] = open(c, kLayer1, site(kOpen1));
    c.call(p_mnk::f_0606116E, site(kWait2));
    give_callback(e, kLayer1);
    give_callback(open(c, kLayer2, site(kOpen2)), kLayer2);
    // Fifth argument, dropped after the call. At two bytes a colour, the target 0x25F009E0 is
    // colour index 0x4F0.
    push(ctx, kMixTarget);
    c.call(p_mnk::f_06011ABC, site(kMix), kMixA, kMixB, 16, 16);
    ctx.r[15] += 4;
}

void view_and_colour(const OverlayCode& c) {
    st16(kScrollImage + 40, 0x0101);
    // These offsets from register 0x070 are 0x08C and 0x088, the vertical and horizontal
    // coordinate increments of NBG1. The value is 1.0, so it is shown unscaled.
    st32(kScrollImage + 28, 0x00010000);
    st32(kScrollImage + 24, 0x00010000);
    c.call(p_mnk::f_0605E6F0, site(kSpriteControl), 3, 0, 0);
    c.call(p_mnk::f_0605E598, site(kShadow), 8);
    c.call(p_mnk::f_060155A4, site(kPlayer1), 4);
    c.call(p_mnk::f_060155FC, site(kPlayer2), 8);
    st8(kShadowLayer, 0xFF);

    // Taken together the six edits clear bits 0x8500 and set 0x0242: an image of 0x8501 ends as
    // 0x0243.
    edit_ccctl(0xFEFF, 0);      // CCMD
    edit_ccctl(0x7FFF, 0);      // BOKEN
    edit_ccctl(0xFBFF, 0);      // EXCCEN
    edit_ccctl(0xFFFF, 0x0002); // N1CCEN
    edit_ccctl(0xFFFF, 0x0040); // SPCCEN
    edit_ccctl(0xFFFF, 0x0200); // CCRTMD
    changed(kChangedScreenRatio);
    st16(kCcrrImage, 14);
    changed(kChangedSpriteRatio);
    // The two halves are written one after the other, so the word ends as 0x1412 whatever it held.
    // The CCRSB edit below keeps its low byte.
    st16(kCcrsaImage, (ld16(kCcrsaImage) & 0xFF00) | 18);
    changed(kChangedSpriteRatio);
    st16(kCcrsaImage, (ld16(kCcrsaImage) & 0x00FF) | 0x1400);
    changed(kChangedSpriteRatio);
    st16(kCcrsbImage, (ld16(kCcrsbImage) & 0x00FF) | 0x1400);
}

void camera_and_travel() {
    st32(p_mnk::kCameraTarget + 4, 0);
    st32(p_mnk::kCameraTarget, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    // In 16.16 the camera starts at depth 256.0 and looks at a target at depth 384.0, both at zero
    // in the other two coordinates.
    st32(p_mnk::kCameraPosition + 8, 0x01000000);
    st32(p_mnk::kCameraTarget + 8, 0x01800000);
    st32(p_mnk::kCameraMode, 2);
    st32(kStageSpeedStep, 0);
    st32(kStageSpeedTarget, 0);
    st32(kStageSpeed, 0);
    for (u32 k = 0; k < 3; k++)
        st32(kScrollStep + 4 * k, ld32(kStartScrollStep + 4 * k));
}
} // namespace

void f_060E0224(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0224);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    // The four bytes hold the back colour for screens; they are released before pr and r14 are
    // popped.
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];

    screens(c, frame);
    open(c, kLayer3, site(kOpen3));
    c.call(p_mnk::f_06022698, site(kTextClear));
    c.call(p_mnk::f_060121FC, site(kColourFile), kColourFileName, kColourRam);
    title(c);
    graphics(c);
    layers(c);
    view_and_colour(c);
    camera_and_travel();

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s

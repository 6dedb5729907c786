// The stage 3 overlay's entry points from the main program: the empty hook
// at the overlay's base that every stage overlay has, and the stage's set-up
// that the stage dispatcher calls once the stage's files are loaded. The
// set-up builds the VDP2 screens, loads the remaining files and graphics,
// opens the three background planes (the second with the plane hook), and
// starts the camera, the scroll and the view.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 4};
Routine r_060E0198{module, 0x060E0198, f_060E0198, 0x23E};

namespace {
constexpr u32 kBlack = 0x8000;
constexpr u32 kFrameBytes = 4;

// Overlay records and tables of the stage's screens.
constexpr u32 kVramConfig = 0x060E8CE4;
constexpr u32 kScreenRegisters = 0x060E8C9C;
constexpr u32 kScreenRegisterBytes = 72;
constexpr u32 kScreenRegisterImage = 0x060D85F4; // CHCTLA onward in the image
constexpr u32 kCyclePatterns = 0x060E8C7C;
constexpr u32 kBackScreen = 0x25E7FFFE;
constexpr u32 kRotationTable = 0x25E43F00;
constexpr u32 kScreenConfig = 0x0606D954;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kFirstLut = 0x060E8530;
constexpr u32 kSecondLut = 0x060E8550;
constexpr u32 kScrollSteps = 0x060E8C70;

struct Plane {
    u32 screen, record;
};
constexpr Plane kFirstPlane{0x060E8F24, 0x060EE824};
constexpr Plane kHookedPlane{0x060E8CF4, 0x060EE594};
constexpr Plane kThirdPlane{0x060E8E98, 0x060EE780};

constexpr u32 kColourFile = 0x060EAA5D;
constexpr u32 kDataFile = 0x060EAA50;
constexpr u32 kDataFileAt = 0x0025A800;

constexpr u32 kEnglishTitle = 0x80;
constexpr u32 kOwnTitle = 0x33;
constexpr u32 kTitleColours = 0x6E0;
constexpr u32 kPanelMode = 14;
constexpr u32 kSpriteSet = 23;
constexpr u32 kPlaneId = 4;

// The stage's two event scripts, taken over by the scenery runner.
constexpr u32 kScriptStarts = 0x060EDD60;
constexpr u32 kScriptPointers = 0x060D1D5C;

// Plane-entry fields of the hook.
constexpr u32 kHookState = 0xBD;
constexpr u32 kHookRoutine = 0xC0;
constexpr u32 kHookWord = 0xB0;
constexpr u32 kPlaneHook = 0x060E0004;

constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kHalfReduction = 0x0101;
constexpr u32 kShadowFlag = 0x060C553C;
constexpr u32 kScrollStep = 0x060900C8;
constexpr u32 kScrollSpeeds = 0x06090100; // three longs
constexpr u32 kCameraDepth = 0x01000000;
constexpr u32 kTargetDepth = 0x01800000;
constexpr u32 kFixedView = 2;

struct Priority {
    u32 mask, level;
};
constexpr Priority kPriorities[] = {{0x500, 5}, {0xA00, 3}, {4, 5}, {8, 3}, {0x10, 3}, {0x20, 6}};
constexpr u32 kScreens[] = {4, 8, 0x10, 1};

// The routine's calls in the order of its code: each block ends in the call's
// JSR and delay slot, and the walk keeps the offset of the next block.
struct Walk {
    const OverlayCode& c;
    u32 at;
    template <typename... Args> u32 call(u32 instructions, SH2Fn fn, Args... args) {
        const u32 last = at + 2 * (instructions - 1);
        c.run(at, last, instructions + 1);
        const u32 r = c.call(fn, last - 2, args...);
        at = last + 2;
        return r;
    }
    // A straight block of stores with its data accesses.
    void stores(u32 instructions, u32 accesses) {
        c.run(at, at + 2 * (instructions - 1), instructions + 2 * accesses);
        at += 2 * instructions;
    }
};

void screens(Walk& w, u32 colour_word) {
    SH2Context& ctx = w.c.ctx;
    w.call(3, p_mnk::f_06011042);
    w.call(3, p_mnk::f_0605EB50, kVramConfig);
    w.call(3, p_mnk::f_060252AC);
    ctx.r[0] = kScreenRegisterBytes;
    ctx.r[1] = kScreenRegisterImage;
    ctx.r[2] = kScreenRegisters;
    w.call(5, p_mnk::f_06056998);
    w.call(3, p_mnk::f_0605F908, kCyclePatterns);
    w.call(5, p_mnk::f_06061060, kBackScreen, 1, colour_word);
    w.call(6, p_mnk::f_0605FA48, kRotationTable, 1, 1, 0);
    for (u32 screen : kScreens)
        w.call(4, p_mnk::f_0605EFC4, screen, kScreenConfig);
    w.call(3, p_mnk::f_06014E4C);
    w.call(6, p_mnk::f_06024EE0, kFirstPlane.screen, kFirstPlane.record, 0, 0xFFFFFFFF);
    w.call(3, p_mnk::f_06022698);
    w.call(4, p_mnk::f_060121FC, kColourFile, kColourRam);
}

void title_and_message(Walk& w) {
    const bool english = ld32(p_mnk::kTextLanguage) != 0;
    const bool panel = ld8(p_mnk::kModeByte) == kPanelMode;
    w.stores(3, 1);
    if (english) {
        w.call(3, p_mnk::f_06011A38, kEnglishTitle);
        w.call(4, p_mnk::f_0603BF6E, kTitleColours, 1);
    } else {
        w.stores(3, 1);
        if (!panel) w.call(3, p_mnk::f_06011A38, kOwnTitle);
    }
    w.stores(3, 1);
    if (panel) return void(w.call(3, p_mnk::f_0602386C));
    w.call(3, p_mnk::f_0603A048, 0);
}

void planes_and_graphics(Walk& w) {
    for (const Priority& p : kPriorities)
        w.call(4, p_mnk::f_0605E920, p.mask, p.level);
    w.call(3, p_mnk::f_0600DDDC, kSpriteSet);
    w.stores(6, 4);
    st32(kScriptPointers, ld32(kScriptStarts + 4));
    st32(kScriptPointers + 4, ld32(kScriptStarts));
    w.call(3, p_mnk::f_06011822, 13);
    w.call(3, p_mnk::f_06011822, 12);
    w.call(4, p_mnk::f_060121FC, kDataFile, kDataFileAt);
    const u32 entry = w.call(6, p_mnk::f_06024EE0, kHookedPlane.screen, kHookedPlane.record, 0, 0xFFFFFFFF);
    w.stores(2, 0);
    if (entry != 0) {
        w.c.run(w.at, w.at + 12, 10);
        st32(entry + kHookRoutine, kPlaneHook);
        st8(entry + kHookState, 0x80);
        st16(entry + kHookWord, 0);
    }
    w.at += 14;
    w.call(6, p_mnk::f_06024EE0, kThirdPlane.screen, kThirdPlane.record, 0, 0xFFFFFFFF);
    w.stores(3, 1);
    st16(kZoomControl, kHalfReduction);
    w.call(5, p_mnk::f_0605E6F0, 3, 0, 0);
    w.call(3, p_mnk::f_0605E598, kPlaneId);
    w.call(3, p_mnk::f_060155A4, kPlaneId);
    w.call(4, p_mnk::f_0605BDFC, 0, kFirstLut);
    w.call(4, p_mnk::f_0605BDFC, 0x500, kSecondLut);
}

void view(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    w.stores(14, 8);
    st8(kShadowFlag, 0xFF);
    st16(p_mnk::kVdp2Dirty, 1);
    st32(p_mnk::kCameraTarget + 4, 0);
    st32(p_mnk::kCameraTarget, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    st32(p_mnk::kCameraPosition + 8, kCameraDepth);
    st32(p_mnk::kCameraTarget + 8, kTargetDepth);
    w.stores(10, 4);
    st32(p_mnk::kCameraMode, kFixedView);
    st32(kScrollSpeeds + 8, 0);
    st32(kScrollSpeeds + 4, 0);
    st32(kScrollSpeeds, 0);
    w.stores(10, 6);
    for (u32 i = 0; i < 3; i++) {
        ctx.r[0] = ld32(kScrollSteps + 4 * i);
        st32(kScrollStep + 4 * i, ctx.r[0]);
    }
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    block(ctx, tm, {0x060E0000, 0x060E0002, 3});
    rts(ctx);
}

void f_060E0198(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0198);
    c.run(0x00, 0x0A, 10);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[15];
    st16(ctx.r[14], kBlack);
    Walk w{c, 0x0C};
    screens(w, ctx.r[14]);
    title_and_message(w);
    planes_and_graphics(w);
    view(w);
    c.run(w.at, w.at + 8, 7);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_o

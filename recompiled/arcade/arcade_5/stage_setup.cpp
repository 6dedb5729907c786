// Stage 5's set-up, run once by the stage dispatcher before the stage's
// objects exist: the VDP2 screens, priorities, colour calculation and
// offsets, the four background entries (three with frame callbacks), the
// graphics, palettes and opening message, and the start values of the
// camera and the depth scroll. Its frame waits spread it over several frames.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_5 {

// Works straight through a fixed order of library calls, with no state kept between runs. Entries
// opened by f_06021D00 are switched on only if a nonzero address comes back. Later settings go to
// copies in memory, and each colour-calculation or ratio write is paired with a mark in a shared
// change byte. The camera and scroll start values come last.
Routine r_060E0224{module, 0x060E0224, f_060E0224, 356};

namespace {
namespace e = layer;

// The two addresses and the number that f_06021D00 takes to open one background entry. The entry
// with index 3 is opened well before the others, which follow in index order.
struct Opening {
    u32 description, record, index;
};
constexpr Opening kFourthEntry{0x060ED93C, 0x060EF6BC, 3};
constexpr Opening kFirstEntry{0x060ED70C, 0x060EF4D0, 0};
constexpr Opening kSecondEntry{0x060ED8B0, 0x060EF574, 1};
constexpr Opening kThirdEntry{0x060ED5F4, 0x060EF618, 2};

constexpr u32 kBackScreenColour = 0x8000, kBackScreenVram = 0x25E73000, kRotationVram = 0x25E73F00;
constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0
// A mask can carry several bits, so one row may serve more than one target. By the screen bits
// above, NBG0 gets 4, NBG1 and NBG2 get 3 and RBG0 gets 2; VDP2 shows higher numbers in front.
constexpr u32 kPriorities[7][2] = {{0x500, 4}, {0x200, 2}, {1, 2}, {4, 4}, {0x808, 3}, {16, 3}, {32, 6}};
constexpr u32 kGraphicsSet = 9, kItemTranslated = 128, kItemOriginal = 59, kPaletteIndex = 0x6E0;
constexpr u32 kFirstItem = 22, kFirstItemPiece = 0x4000, kSecondItem = 17, kThirdItem = 16;
constexpr u32 kPlayMode = 6, kCallbackOn = 0x80;
constexpr u32 kBlendTarget = 0x25F009E0, kBlendFrom = 120, kBlendTo = 73, kBlendColours = 16, kBlendStep = 16;
constexpr u32 kNbg0 = 4, kNbg1 = 8, kSpriteType = 3;
// The colour-calculation control edits, in order: (bits kept, bits set).
constexpr u32 kControlEdits[6][2] = {{0xFEFF, 0}, {0x7FFF, 0}, {0xFBFF, 0},
                                     {0xFFFF, 0x0002}, {0xFFFF, 0x0040}, {0xFFFF, 0x0200}};
constexpr u32 kRbg0Ratio = 14, kSpriteRatio0 = 18, kSpriteRatio1 = 0x1400, kSpriteRatio3 = 0x1400;
constexpr u32 kCameraZ = 0x01000000, kCameraTargetZ = 0x01800000, kCameraModeFollow = 2;

// A zero entry is passed over, so callers may hand on the result of a failed opening. The callback
// address is written before the state that switches it on.
void enable(u32 en, u32 callback) {
    if (en == 0) return;
    st32(en + e::kCallback, callback);
    st8(en + e::kState, kCallbackOn);
    st16(en + e::kCleared, 0);
    st16(en + e::kSignal, 0);
}
// The bit is ORed in, so groups marked earlier stay marked.
void mark(u32 group) {
    st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | group);
}
} // namespace

void f_060E0224(SH2Context& ctx) {
    enter(ctx, r_060E0224);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0224.address};
    save(ctx, {14, 13, 12, 11, 10});
    ctx.r[15] -= 4;
    // The colour is passed by address, so it lives in this stack slot, which must stay in place
    // until f_0605D8BC has been called with it.
    const u32 colour = ctx.r[15];
    st16(colour, kBackScreenColour);
    c.call(p_stv::f_06010BA4, 0x12);
    c.call(p_stv::f_0605B3AC, 0x1A, kVramConfig);
    c.call(p_stv::f_0602212A, 0x20);
    // A bare call passes no arguments, so its three registers are loaded by hand and nothing may
    // disturb them before it.
    ctx.r[0] = kScreenRegisterBytes;
    ctx.r[1] = p_stv::kScreenRegisterImage;
    ctx.r[2] = kScreenRegisterValues;
    c.bare(p_stv::f_0605349C, 0x2A);
    c.call(p_stv::f_0605C164, 0x32, kCyclePatterns);
    c.call(p_stv::f_0605D8BC, 0x3E, kBackScreenVram, 1, colour);
    c.call(p_stv::f_0605C2A4, 0x4A, kRotationVram, 1, 1, 0);
    // The call-site offset grows by 6 a pass, from 0x54 to 0x66 for the four screens, so it
    // depends on the length and order of the table.
    u32 at = 0x54;
    for (u32 screen : kScreens) {
        c.call(p_stv::f_0605B820, at, screen, p_stv::kClosingScreenConfig);
        at += 6;
    }
    c.call(p_stv::f_06012EDC, 0x6E);
    // The result is dropped: this entry gets no frame callback, unlike the three opened below.
    c.call(p_stv::f_06021D00, 0x7C, kFourthEntry.description, kFourthEntry.record, 0, kFourthEntry.index);
    c.call(p_stv::f_0601F334, 0x82);
    c.call(p_stv::f_0600DB6A, 0x8A, kGraphicsSet);
    // A nonzero language word selects another item and also needs the extra palette call; zero
    // loads its item alone.
    if (ld32(kStageLanguageWord) != 0) {
        c.call(p_stv::f_0601147C, 0x98, kItemTranslated);
        c.call(p_stv::f_060384DA, 0xA2, kPaletteIndex, 1);
    } else {
        c.call(p_stv::f_0601147C, 0xAA, kItemOriginal);
    }
    if (ld8(p_stv::kModeByte) == kPlayMode)
        c.call(p_stv::f_060365C8, 0xB8, 0);
    else
        c.call(p_stv::f_060208C4, 0xC0);
    at = 0xCA;
    for (const auto& [mask, priority] : kPriorities) {
        c.call(p_stv::f_0605B17C, at, mask, priority);
        at += 8;
    }

    const u32 first = ctx.r[13] =
        c.call(p_stv::f_06021D00, 0x110, kFirstEntry.description, kFirstEntry.record, 0, kFirstEntry.index);
    c.call(p_stv::f_0605D9CA, 0x116);
    c.call(p_stv::f_0601134E, 0x120, kFirstItem, kFirstItemPiece);
    enable(first, 0x060E01C2);
    // The zero test is needed again here, because enable returns silently for a zero entry.
    if (first != 0) st32(first + e::kPlacements, kFirstPlacements);
    const u32 second = ctx.r[13] =
        c.call(p_stv::f_06021D00, 0x146, kSecondEntry.description, kSecondEntry.record, 0, kSecondEntry.index);
    c.call(p_stv::f_06011266, 0x14E, kSecondItem);
    c.call(p_stv::f_0605D9CA, 0x154);
    enable(second, 0x060E015A);
    const u32 third = ctx.r[13] =
        c.call(p_stv::f_06021D00, 0x174, kThirdEntry.description, kThirdEntry.record, 0, kThirdEntry.index);
    c.call(p_stv::f_06011266, 0x17C, kThirdItem);
    c.call(p_stv::f_0605D9CA, 0x182);
    enable(third, 0x060E0072);

    c.call(p_stv::f_0600DA22, 0x1A2, kSpriteItemsA);
    c.call(p_stv::f_0600DA22, 0x1AA, kSpriteItemsB);
    // The two program starts go in crosswise: the first slot takes the second start and the second
    // slot takes the first.
    st32(kBackgroundPrograms, ld32(kProgramStarts + 4));
    st32(kBackgroundPrograms + 4, ld32(kProgramStarts));
    // The fifth argument goes on the stack. It is not popped after the call but cleared together
    // with the colour slot at the end.
    push(ctx, kBlendTarget);
    c.call(p_stv::f_060115BA, 0x1C4, kBlendFrom, kBlendTo, kBlendColours, kBlendStep);
    st16(kStageZoomControl, 0x0101);
    // VDP2 coordinate increments hold their whole part in the upper word, so this is 1.0 both ways
    // and NBG1 starts at its normal size.
    st32(p_stv::kNbg1IncrementY, 0x00010000);
    st32(p_stv::kNbg1IncrementX, 0x00010000);
    c.call(p_stv::f_0605AF4C, 0x1DA, kSpriteType, 0, 0);
    c.call(p_stv::f_0605ADF4, 0x1E2, kNbg1);
    c.call(p_stv::f_060135F4, 0x1EA, kNbg0);
    c.call(p_stv::f_0601364C, 0x1F2, kNbg1);
    st8(kLinkedEntryFlag, 0xFF);
    // The edits build on whatever the image held, clearing three bits and then setting three. A
    // start value of 0x8500 becomes 0x8400, 0x0400 and 0, then 0x0002, 0x0042 and 0x0242.
    for (const auto& [keep, set] : kControlEdits) {
        mark(kColourControlGroup);
        st16(p_stv::kColourCalculationImage, (ld16(p_stv::kColourCalculationImage) & keep) | set);
    }
    mark(kRbg0RatioGroup);
    st16(kCcrrShadow, kRbg0Ratio);
    mark(kRatioGroupChanged);
    // Two ratios share this word, so each write keeps the other byte. A start value of 0xABCD
    // becomes 0xAB12 and then 0x1412.
    st16(kCcrsaShadow, (ld16(kCcrsaShadow) & 0xFF00) | kSpriteRatio0);
    mark(kRatioGroupChanged);
    st16(kCcrsaShadow, (ld16(kCcrsaShadow) & 0x00FF) | kSpriteRatio1);
    mark(kRatioGroupChanged);
    st16(kCcrsbImage, (ld16(kCcrsbImage) & 0x00FF) | kSpriteRatio3);
    // Position and target agree in x and y and differ by 0x00800000 in z, so the camera starts
    // looking straight along the z axis.
    st32(kCameraTarget + 4, 0);
    st32(kCameraTarget, 0);
    st32(kCameraPosition + 4, 0);
    st32(kCameraPosition, 0);
    st32(kCameraPosition + 8, kCameraZ);
    st32(kCameraTarget + 8, kCameraTargetZ);
    st32(p_stv::kCameraMode, kCameraModeFollow);
    // With acceleration, target and speed all zero, no depth scroll value is carried over into the
    // stage.
    st32(kDepthScrollAccel, 0);
    st32(kDepthScrollTarget, 0);
    st32(kDepthScrollSpeed, 0);
    copy_longs(p_stv::kScrollStepXYZ, kScrollStepStart, 12);
    // Drops 8 bytes: the colour slot and the blend argument pushed later. The saved registers lie
    // just above them.
    ctx.r[15] += 8;
    restore(ctx, {14, 13, 12, 11, 10});
    rts(ctx);
}
} // namespace p_arcade_5

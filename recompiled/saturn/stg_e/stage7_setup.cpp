// Stage 7's set-up, the first routine of the overlay: the VDP2 layout and
// register images from the overlay's tables, the picture blacked out, the
// four linked entries with their graphics, the palette straight into colour
// RAM, the stage's graphics, and the camera and scroll for the stage's start.
// It keeps no state, so a second call repeats every step.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Builds the stage's starting picture in one straight pass, partly by writing register images and
// work words in memory and partly through the main program's routines. The layout image is copied
// first, and the single fields outside it are set afterwards. Two choices depend on outside state:
// the text language selects the graphics calls, and the mode byte decides on one extra call. The
// camera and scroll values are written last, just before the frame is unwound.
Routine r_060E0000{module, 0x060E0000, f_060E0000, 216};

namespace {

// The overlay's tables for the stage.
constexpr u32 kVramConfig = 0x060E8AA8;
constexpr u32 kLayoutRegisters = 0x060E8A60; // VDP2 registers 0x028-0x06F
constexpr u32 kLayoutBytes = 72;
constexpr u32 kCyclePatterns = 0x060E8A50;
constexpr u32 kPaletteFile = 0x060E8CF4;
constexpr u32 kSequenceValues = 0x060ECB84; // two longs
constexpr u32 kScrollStart = 0x060E8CE8;    // three longs

// An entry description and the graphics record streamed with it.
struct Entry {
    u32 description, graphics;
};
constexpr Entry kFirstEntry{0x060E8C5C, 0x060ECE24};
constexpr Entry kLaterEntries[] = {
    {0x060E8AB8, 0x060ECC38}, {0x060E8B44, 0x060ECCDC}, {0x060E8BD0, 0x060ECD80}};

// The main program's screen record used for the four scroll screens.
constexpr u32 kScreenRecord = 0x0606D954;
constexpr u32 kScreens[] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0

// Priorities: screen mask and number.
struct Priority {
    u32 mask, priority;
};
// A mask can name several screens: 0xD00 has three bits set, and one call gives them all 5. A
// higher VDP2 priority number lies in front, so NBG0 at 5 covers NBG1 at 4, RBG0 at 3 and NBG2 at
// 1.
constexpr Priority kPriorities[] = {{0xD00, 5}, {0x200, 2}, {1, 3}, {4, 5}, {8, 4}, {16, 1}, {32, 7}};

// VDP2 memory and register images.
constexpr u32 kRotationTable = 0x25E6FF00;
constexpr u32 kBackScreenTable = 0x25E7FFFE;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kLineColourTable = 0x25E6FFFC;
constexpr u32 kBackScreenAddress = 0x25E6FFFE;
constexpr u32 kNbg1ZoomX = 0x060D8654, kNbg1ZoomY = 0x060D8658;
constexpr u32 kZoomControl = 0x060D8664;
constexpr u32 kSequenceValueA = 0x060D1D5C, kSequenceValueB = 0x060D1D60;
constexpr u32 kCameraAfter = 0x060900EC; // three longs after the camera
constexpr u32 kScrollStep = 0x060900C8;

constexpr u32 kBlackBackScreen = 0x8000;
constexpr u32 kOne = 0x00010000;
// Read as 16.16 these are 256.0 and 384.0, so the two points start 128.0 apart in z.
constexpr u32 kStartZ = 0x01000000, kStartAfterZ = 0x01800000;
constexpr u32 kPlayArea = 2;
constexpr u32 kStagePlay = 6;

void open_entry(const OverlayCode& c, const Entry& e, u32 jsr) {
    // The last two arguments are the same for all four entries; only the two table addresses tell
    // them apart.
    c.call(p_mnk::f_06024EE0, jsr, e.description, e.graphics, 0u, 0xFFFFFFFFu);
}

} // namespace

void f_060E0000(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0000);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 24);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    // The colour word lives in the stack frame because the back screen call below takes its
    // address, so the frame must stay in place until then.
    st16(local, kBlackBackScreen);
    c.call(p_mnk::f_06011042, 0x12);
    c.run(0x16, 0x1C, 5);
    c.call(p_mnk::f_0605EB50, 0x1A, kVramConfig);
    c.run(0x1E, 0x22, 4);
    c.call(p_mnk::f_060252AC, 0x20);
    c.run(0x24, 0x2C, 6);
    // This routine takes its length, target and source in r0, r1 and r2, not in the argument list
    // of the call.
    r[0] = kLayoutBytes;
    r[1] = kRegisterImage;
    r[2] = kLayoutRegisters;
    c.call(p_mnk::f_06056998, 0x2A);

    c.run(0x2E, 0x44, 20);
    st32(p_mnk::kLineColourImage, kLineColourTable);
    st32(p_mnk::kBackScreenImage, kBackScreenAddress);
    // The 72 bytes copied above end before 0x060D863C, short of the zoom longs at 0x060D8654 and
    // 0x060D8658, so these are set on their own, to 1.0 each.
    st32(kNbg1ZoomY, kOne);
    st32(kNbg1ZoomX, kOne);
    c.run(0x46, 0x48, 3);
    c.call(p_mnk::f_0605FA48, 0x46, kRotationTable, 1u, 1u, 0u);
    c.run(0x4A, 0x50, 5);
    c.call(p_mnk::f_0605F908, 0x4E, kCyclePatterns);
    c.run(0x52, 0x5A, 6);
    c.call(p_mnk::f_06061060, 0x58, kBackScreenTable, 1u, local);

    // r14, r13 and r11 hold the addresses of routines called more than once, and r14 is loaded
    // again for the priorities. The entry saves these registers and the exit restores them for our
    // caller.
    r[14] = 0x0605EFC4;
    for (u32 i = 0; i < 4; i++) {
        // The first pass spans 8 bytes of the routine and the others 6, so the calls fall at 0x60,
        // 0x66, 0x6C and 0x72.
        const u32 at = i == 0 ? 0x5C : 0x64 + 6 * (i - 1);
        c.run(at, at + (i == 0 ? 6 : 4), i == 0 ? 5 : 4);
        c.call(p_mnk::f_0605EFC4, at + (i == 0 ? 4 : 2), kScreens[i], kScreenRecord);
    }
    c.run(0x76, 0x7A, 4);
    c.call(p_mnk::f_06014E4C, 0x78);
    r[13] = 0x06024EE0;
    c.run(0x7C, 0x88, 8);
    open_entry(c, kFirstEntry, 0x86);
    c.run(0x8A, 0x8E, 4);
    c.call(p_mnk::f_06022698, 0x8C);
    c.run(0x90, 0x98, 6);
    c.call(p_mnk::f_060121FC, 0x96, kPaletteFile, kColourRam);

    c.run(0x9A, 0xA0, 7);
    r[3] = p_mnk::kTextLanguage;
    r[0] = ld32(r[3]);
    ctx.t = r[0] == 0;
    // Language 0 makes one call, with 47; any other value passes 0x80 instead and makes a second
    // call after it.
    if (ctx.t) {
        c.run(0xA2, 0xA6, 4);
        c.call(p_mnk::f_06011A38, 0xA4, 47u);
        c.run(0xA8, 0xAA, 3);
    } else {
        c.run(0xAC, 0xB2, 5);
        c.call(p_mnk::f_06011A38, 0xB0, 0x80u);
        c.run(0xB4, 0xBA, 5);
        c.call(p_mnk::f_0603BF6E, 0xB8, 0x6E0u, 1u);
    }
    r[11] = 0x06011822;
    c.run(0xBC, 0xC2, 5);
    c.call(p_mnk::f_06011822, 0xC0, 0x9Fu);
    c.run(0xC4, 0xCE, 9);
    r[0] = ld8(p_mnk::kModeByte);
    // Only mode 6 makes this extra call; any other mode goes straight on to the priorities.
    ctx.t = r[0] == kStagePlay;
    if (ctx.t) {
        c.run(0xD0, 0xD4, 4);
        c.call(p_mnk::f_0603A048, 0xD2, 0u);
    }

    r[14] = 0x0605E920;
    for (u32 i = 0; i < 7; i++) {
        // The longer first pass puts its call at 0xDA; the other six follow 6 bytes apart, from
        // 0xE0 to 0xFE.
        const u32 at = i == 0 ? 0xD6 : 0xDE + 6 * (i - 1);
        c.run(at, at + (i == 0 ? 6 : 4), i == 0 ? 5 : 4);
        c.call(p_mnk::f_0605E920, at + (i == 0 ? 4 : 2), kPriorities[i].mask, kPriorities[i].priority);
    }
    for (u32 i = 0; i < 3; i++) {
        // These passes are all 12 bytes long, which puts the calls at 0x10A, 0x116 and 0x122.
        const u32 at = 0x102 + 12 * i;
        c.run(at, at + 10, 7);
        open_entry(c, kLaterEntries[i], at + 8);
    }
    c.run(0x126, 0x128, 3);
    c.call(p_mnk::f_06011822, 0x126, 3u);
    c.run(0x12A, 0x12E, 4);
    c.call(p_mnk::f_06011822, 0x12C, 0x21u);
    c.run(0x130, 0x134, 4);
    c.call(p_mnk::f_0600DDDC, 0x132, 3u);

    c.run(0x136, 0x14C, 22);
    st32(kSequenceValueA, ld32(kSequenceValues));
    st32(kSequenceValueB, ld32(kSequenceValues + 4));
    st16(kZoomControl, 0x0101);
    c.run(0x14E, 0x154, 5);
    c.call(p_mnk::f_0605E6F0, 0x152, 3u, 0u, 0u);
    c.run(0x156, 0x15A, 4);
    c.call(p_mnk::f_0605E598, 0x158, 5u);

    c.run(0x15C, 0x172, 22);
    // The OR adds one group and keeps those already marked as changed.
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | 0x80);
    st16(p_mnk::kCcctlImage, 0);
    // The dirty word is raised after the register images above have their new values.
    st16(p_mnk::kVdp2Dirty, 1);
    st32(kCameraAfter + 4, 0);
    c.run(0x174, 0x18A, 22);
    st32(kCameraAfter, 0);
    st32(p_mnk::kCameraPosition + 4, 0);
    st32(p_mnk::kCameraPosition, 0);
    st32(p_mnk::kCameraPosition + 8, kStartZ);
    st32(kCameraAfter + 8, kStartAfterZ);
    c.run(0x18C, 0x1A2, 26);
    st32(p_mnk::kCameraMode, kPlayArea);
    r[3] = kScrollStart;
    r[0] = kScrollStep;
    // The index counts bytes, so 0, 4 and 8 move three longs.
    for (u32 i = 0; i < 12; i += 4) {
        r[1] = ld32(r[3] + i);
        st32(r[0] + i, r[1]);
    }
    // The local word is dropped first, because the return address and the saved registers lie
    // above it on the stack.
    r[15] += 4;
    c.run(0x1A4, 0x1AE, 17);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stg_e

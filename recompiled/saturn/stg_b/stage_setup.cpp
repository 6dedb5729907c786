// Stage 1's set-up, run once by the stage dispatcher: the VDP2 configuration,
// the palette, the caption or the mode-14 panel, graphics and the data file,
// four scenery entries with their plane handlers, and the camera and scroll
// state the stage starts from.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

// Works straight through from top to bottom, passing register values, table rows and overlay
// addresses to main program routines and writing the remaining state directly. The mode byte,
// stage state and player flags only decide which text or panel calls are made and whether the
// palette copy runs. Order matters around the scroll distance, which is stored before the loop
// that opens entries 0 to 2, since each entry's depth is computed from it. That loop also installs
// the handlers, and the colour calculation, camera and scroll values follow it.
Routine r_060E0308{module, 0x060E0308, f_060E0308, 490};

namespace {
namespace callee {
constexpr u32 kScreenDefaults = 0x06011042, kWindowReset = 0x06014E4C, kVramConfig = 0x0605EB50;
constexpr u32 kClearEntries = 0x060252AC, kCopy = 0x06056998, kCycles = 0x0605F908;
constexpr u32 kBackScreen = 0x06061060, kRotation = 0x0605FA48, kLoadFile = 0x060121FC;
constexpr u32 kClearText = 0x06022698, kPanel = 0x0602386C;
constexpr u32 kCaption = 0x0603A048, kPaletteCopy = 0x0603BF6E, kSpriteSet = 0x0600DDDC;
constexpr u32 kStreamPieces = 0x0601190A, kFrameWait = 0x0606116E, kSpriteType = 0x0605E6F0;
constexpr u32 kShadow = 0x0605E598, kFindEntry = 0x060155A4;
} // namespace callee

constexpr u32 kImage70 = 0x060D863C; // vdp2_register_image + 0x70
constexpr u32 kImage28 = 0x060D85F4;
constexpr u32 kModeByte = 0x0608FFB8, kStageState = 0x06090110, kScreenValue = 0x06090138;
constexpr u32 kEntryFlag = 0x060C553C;
constexpr u32 kWaitScript = 0x060D1D5C, kClockScript = 0x060D1D60;
constexpr u32 kScrollStep = 0x060900C8;

// One row per entry opened in the later loop. z is the depth before the scroll distance is taken
// off, and a placement of 0 means none is stored.
struct Entry {
    u32 config, layout, handler, z, mode, placement;
};
constexpr Entry kEntries[3] = {
    {0x060E8890, 0x060EC10C, 0x060E01AA, 0xFE800000, 0, 0x060EB400},
    {0x060E891C, 0x060EC1B0, 0x060E01BA, 0xFF000000, 5, 0},
    {0x060E8778, 0x060EBFC4, 0x060E01CA, 0x02000000, 1, 0},
};
constexpr u32 kPriorities[8][2] = {{0x100, 5}, {0x200, 3}, {1, 5},  {4, 3},
                                   {0x808, 4}, {0x400, 1}, {16, 0}, {32, 7}};
} // namespace

void f_060E0308(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0308);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // A long is reserved to keep the stack aligned, though only a halfword is stored. The back
    // screen call below receives its address, so it must stay in place until then.
    r[15] -= 4;
    r[10] = 0x8000;
    st16(r[15], r[10]);
    c.call(p_mnk::f_06011042, 0x14);
    c.call(p_mnk::f_06014E4C, 0x1C);
    c.call(p_mnk::f_0605EB50, 0x24, 0x060E8768);
    c.call(p_mnk::f_060252AC, 0x2C);
    // The copy takes its size, destination and source in r0 to r2 rather than as call arguments.
    // Its 72 bytes end exactly where kImage70 begins, so the values stored through r13 lie outside
    // it.
    r[0] = 72;
    r[1] = kImage28;
    r[2] = 0x060E8720;
    c.call(p_mnk::f_06056998, 0x34);
    c.run(0x38, 0x44, 7);
    r[13] = kImage70;
    st32(r[13] + 56, 0x25E6FFFC);
    st32(r[13] + 60, 0x25E6FFFE);
    c.call(p_mnk::f_0605F908, 0x46, 0x060E8710);
    c.call(p_mnk::f_06061060, 0x4E, 0x25E7FFFE, 1, r[15]);
    c.call(p_mnk::f_0605FA48, 0x5A, 0x25E73F00, 1, 1, 0);
    u32 jsr = 0x66;
    for (u32 screen : {4u, 8u, 16u, 1u}) {
        c.call(p_mnk::f_0605EFC4, jsr, screen, kPlaneEndConfig);
        jsr += 8;
    }
    r[12] = stg_b_callee::kOpenEntry;
    // Entry 3 is opened apart from the other three. Its result is not kept, so no handler is
    // installed for it here.
    c.call(p_mnk::f_06024EE0, 0x88, 0x060E8A34, 0x060EC2F8, 0, 3);
    // The destination is the start of VDP2 colour RAM, seen through the uncached address range.
    c.call(p_mnk::f_060121FC, 0x94, 0x060E994B, 0x25F00000);

    c.run(0x98, 0xA4, 7);
    r[14] = callee::kClearText;
    r[11] = 0x80;
    const u32 mode = ld8(kModeByte);
    bool palette = true;
    // Mode 14 is tested first, so it takes the panel whatever the stage state or player flags
    // hold, and it alone rules out the palette copy further down.
    if (mode == 14) {
        c.call(p_mnk::f_06022698, 0xA8);
        c.call(p_mnk::f_0602386C, 0xB0);
        palette = false;
    } else if (ld32(kStageState) != 0 || mode == 7) {
        // The argument is 43 when the screen value is 0 and 128 otherwise.
        c.call(p_mnk::f_06011A38, 0xC0, ld32(kScreenValue) == 0 ? 43 : 128);
        c.call(p_mnk::f_06022698, 0xC8);
        c.call(p_mnk::f_0603A048, 0xD0, 0);
    } else if ((ld16(kPlayerFlags) & 0x0800) != 0) {
        // Reached only with a stage state of 0 and a mode other than 7 and 14. If the player bit
        // is clear too, neither text call is made.
        c.call(p_mnk::f_06022698, 0xDC);
        c.call(p_mnk::f_0603A048, 0xE4, 0);
    }
    // Independent of which text branch ran: any mode except 14 gets the copy when the screen value
    // is nonzero.
    if (palette && ld32(kScreenValue) != 0) c.call(p_mnk::f_0603BF6E, 0xF0, 0x6E0, 0);

    r[14] = stg_b_callee::kScreenPriority;
    jsr = 0xFC;
    for (const auto& [mask, priority] : kPriorities) {
        c.call(p_mnk::f_0605E920, jsr, mask, priority);
        jsr += 8;
    }
    c.run(0x13C, 0x142, 4);
    r[9] = scroll::kDistance;
    // 640.0 in 16.16. It has to be stored before the entry loop, which reads it back through r9.
    st32(r[9], 0x02800000);
    c.call(p_mnk::f_0600DDDC, 0x144, 33);
    r[14] = callee::kStreamPieces;
    c.call(p_mnk::f_0601190A, 0x14C, 25, 0x4000);
    c.call(p_mnk::f_0601190A, 0x154, 27, r[10]);
    c.call(p_mnk::f_0601190A, 0x15C, 29, r[10]);
    c.run(0x160, 0x16A, 6);
    st32(kWaitScript, ld32(0x060EAEF8));
    st32(kClockScript, ld32(0x060EAEFC));
    c.call(p_mnk::f_060121FC, 0x16C, 0x060E993E, 0x0025A800);

    jsr = 0x174;
    for (u32 n = 0; n < 3; n++) {
        const Entry& e = kEntries[n];
        // A result of 0 means the entry was not opened. Its fields are then skipped, but the wait
        // call is still made and the set-up goes on.
        r[14] = c.call(p_mnk::f_06024EE0, jsr, e.config, e.layout, 0, n);
        r[10] = callee::kFrameWait;
        c.call(p_mnk::f_0606116E, jsr + 8);
        if (n == 0) r[8] = 0;
        c.run(jsr + 0x0C, jsr + 0x10, 3);
        if (r[14] != 0) {
            c.run(jsr + 0x12, jsr + 0x26, 12);
            st32(r[14] + plane::kHandler, e.handler);
            // Bit 7 lets the handler run, and the clear low bits start it at phase 0.
            st8(r[14] + plane::kHandlerFlags, 0x80);
            // Depth is stored relative to the distance already scrolled: the first entry's -384.0
            // less 640.0 gives -1024.0, or 0xFC000000.
            st32(r[14] + plane::kZ, e.z - ld32(r[9]));
            st16(r[14] + side_plane::kModeWord, e.mode);
            if (e.placement != 0) st32(r[14] + 0xE4, e.placement);
        }
        jsr += 0x30;
    }

    c.run(0x264, 0x26E, 6);
    st16(r[13] + 40, 0x0101);
    st32(r[13] + 28, 0x00010000);
    st32(r[13] + 24, 0x00010000);
    c.call(p_mnk::f_0605E6F0, 0x270, 3, 0, 0);
    c.call(p_mnk::f_0605E598, 0x27C, 8);
    c.call(p_mnk::f_060155A4, 0x284, 8);

    c.run(0x288, 0x3D0, 96);
    st8(kEntryFlag, 0xFF);
    const u32 changed = p_mnk::kVdp2ChangedGroups;
    // Each image write is paired with its group's bit in the changed byte. The bit is ORed in so
    // that marks for other groups survive.
    st8(changed, ld8(changed) | kChangedCcctl);
    // The three masked writes clear bits 9 and 8 and set bit 4, leaving the rest alone: 0x0300
    // ends as 0x0010. f_060E0132 turns bit 9 on when it opens the side plane.
    st16(kCcctlImage, ld16(kCcctlImage) & 0xFDFF);
    st8(changed, ld8(changed) | kChangedCcctl);
    st16(kCcctlImage, ld16(kCcctlImage) & 0xFEFF);
    st8(changed, ld8(changed) | kChangedCcctl);
    st16(kCcctlImage, (ld16(kCcctlImage) & 0xFFEF) | 0x0010);
    st8(changed, ld8(changed) | kChangedCcrr);
    st16(kCcrrImage, 15);
    st32(kCameraPosition + 16, 0);
    st32(kCameraPosition + 12, 0);
    st32(kCameraPosition + 4, 0);
    st32(kCameraPosition, 0);
    // The position becomes 0, 0, 256.0. The three longs after it become 0, 0, 384.0.
    st32(kCameraPosition + 8, 0x01000000);
    st32(kCameraPosition + 20, 0x01800000);
    st32(p_mnk::kCameraMode, 2);
    // Step, target and speed start at zero, while the distance keeps the 640.0 the entry depths
    // were based on.
    st32(scroll::kStep, 0);
    st32(scroll::kTarget, 0);
    st32(scroll::kSpeed, 0);
    for (u32 i = 0; i < 12; i += 4)
        st32(kScrollStep + i, ld32(0x060E8698 + i));
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b

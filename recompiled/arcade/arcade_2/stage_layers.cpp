// Stage 3's screens and layers: the hook at the overlay's head, the set-up
// that programs the VDP2 screens, opens the three layer entries and places
// the camera, the course of the second layer (steered through its targets,
// then set up anew once the ship carriers are gone), and the mid-stage change
// that opens one more layer.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"

namespace p_arcade_2 {

// Sets up the stage's layers and then steers the second one as a small state machine. f_060E0198
// opens the layer entries and installs f_060E0004 as the second entry's handler; that handler
// keeps its phase in the entry's control byte and moves on when a position, a delay or a loading
// call allows it. f_060E03A6 stands apart and makes the later change of cycle patterns, extra
// layer and NBG2 priority. The offsets given to c.call and c.run are relative to the start of the
// routine named by its Routine record.
Routine r_060E0000{module, 0x060E0000, f_060E0000, 2};
Routine r_060E0004{module, 0x060E0004, f_060E0004, 148};
Routine r_060E0198{module, 0x060E0198, f_060E0198, 206};
Routine r_060E03A6{module, 0x060E03A6, f_060E03A6, 19};

namespace {
namespace e = p_stv::stage_background::entry;

constexpr u32 kShipCarrier = 0x060E0B50;
constexpr u32 kEnemySlots = 208, kEnemySlotCount = 48;
constexpr u32 kCourseSet = 14, kStreamBytes = 0x800, kPlaneLongs = 0x1000;
constexpr u32 kPhaseBits = 0x7F, kCoursePhases = 11;
constexpr u32 kNbg2 = 16;
constexpr u32 kCourseDelay = 0xC8; // the entry's word kept for the routine at +0xC0

// The course's step values, held in r4, r5 and r13 from the entry on.
constexpr u32 kStepSmall = 0x0300, kStepLarge = 0x1000;

void advance(u32 entry) {
    // Adding one to the whole byte leaves bit 7 as it was: 0x80 becomes 0x81, which the handler
    // reads as phase 1.
    st8(entry + e::kHandlerAControl, ld8(entry + e::kHandlerAControl) + 1);
}
} // namespace

// The hook: RTS with a NOP in its slot, every register as it came.
void f_060E0000(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0000);
    c.run(0x00, 0x02, 3);
    rts(ctx);
}

void f_060E0004(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0004);
    save(ctx, 13);
    // The entry's address has to be taken from r4 first, because r4 is reused for the constant
    // zero on the next line.
    const u32 entry = ctx.r[14] = ctx.r[4];
    ctx.r[4] = 0;
    ctx.r[5] = kStepSmall;
    ctx.r[13] = kStepLarge;
    c.run(0x00, 0x2A, 18);
    // Bit 7 is masked off, so the initial 0x80 counts as phase 0. A phase of 11 or more would read
    // past the table and goes straight to the ending instead.
    const u32 phase = ld8(entry + e::kHandlerAControl) & kPhaseBits;
    if (phase < kCoursePhases) {
        // The table holds branch distances, so the order of the phases is set by its entries and
        // not by the order of the cases below.
        const u32 d = ld16(kCourseTable + 2 * phase);
        c.run(0x2C, 0x34, 6);
        const u32 x = ld32(entry + e::kPositionX), y = ld32(entry + e::kPositionY);
        const u32 target = e::kTargetVelocityX, step = e::kVelocityStepX;
        switch (d) {
        case 0x1E:
        case 0x9A:
            c.run(d + 0x2C, d + 0x30, 4);
            advance(entry);
            break;
        case 0x22:
            c.run(0x52, 0x58, 5);
            // Until x reaches 0x01C00000 the phase stays as it is and the test is repeated on the
            // next call.
            if (i32(x) >= i32(0x01C00000)) break;
            c.run(0x5A, 0x74, 14);
            st32(entry + target, 0);
            st32(entry + target + 4, 0x00040000);
            st32(entry + step, kStepSmall);
            st32(entry + step + 4, 0x800);
            advance(entry);
            break;
        case 0x46:
            c.run(0x76, 0x7C, 5);
            if (i32(y) <= i32(0x05000000)) break;
            c.run(0x7E, 0x94, 12);
            st32(entry + target + 4, 0);
            st32(entry + step + 4, kStepLarge);
            st16(entry + kCourseDelay, 270);
            advance(entry);
            break;
        case 0x66: {
            // The old count is tested and the lowered one stored. From 270, the first 270 calls
            // only wait and the 271st sets the new targets, leaving 0xFFFF in the word.
            c.run(0x96, 0x9E, 6);
            const u32 delay = ld16(entry + kCourseDelay);
            st16(entry + kCourseDelay, delay - 1);
            if (delay != 0) break;
            c.run(0xA0, 0xC8, 20);
            st32(entry + target, 0x8000);
            st32(entry + target + 4, 0xFFFC0000);
            st32(entry + target + 8, 0);
            st32(entry + step, kStepSmall);
            st32(entry + step + 4, kStepLarge);
            st32(entry + step + 8, 0);
            advance(entry);
            break;
        }
        case 0x9E:
            c.run(0xCE, 0xD4, 5);
            if (i32(y) <= i32(0x07800000)) break;
            c.run(0xD6, 0xF2, 16);
            // Clearing the velocity together with its target and step halts y and z at once rather
            // than easing them down. The x values are left alone, so any drift along x goes on.
            st32(entry + step + 4, 0);
            st32(entry + e::kVelocityY, 0);
            st32(entry + target + 4, 0);
            st32(entry + step + 8, 0);
            st32(entry + e::kVelocityZ, 0);
            st32(entry + target + 8, 0);
            advance(entry);
            break;
        case 0xC4:
            c.run(0xF4, 0xFC, 5);
            c.call(p_stv::f_06005E34, 0xFE, kShipCarrier, kEnemySlots, kEnemySlotCount);
            c.call(p_stv::f_060116D6, 0x104, kCourseSet);
            c.run(0x108, 0x10C, 4);
            advance(entry);
            break;
        case 0xDE:
            c.run(0x10E, 0x112, 3);
            // The call is repeated with the same set on later frames until it returns zero; only
            // then does the phase that builds the new layer come up.
            if (c.call(p_stv::f_06024226, 0x114, kCourseSet, kStreamBytes) != 0) break;
            c.run(0x118, 0x122, 5);
            advance(entry);
            break;
        case 0xF4:
            c.run(0x124, 0x12A, 4);
            c.call(p_stv::f_060110AA, 0x12C, ld32(kCoursePlane), kPlaneLongs, 0);
            // Sets up the entry already in use, where the stage's set-up asks f_06021D00 for one.
            // The placement list is stored after this call so that the set-up cannot overwrite it.
            c.call(p_stv::f_06021D6C, 0x136, kCourseNewConfig, entry, kCourseNewTemplate, 0);
            c.run(0x13A, 0x140, 4);
            st32(entry + e::kPlacementList, kCoursePlacement);
            break;
        case 0x112:
            break;
        default:
            // A distance not listed above is sign-extended and followed from the table's base. The
            // saved registers are not restored on this path, so that is left to the code it
            // reaches.
            return jump_via(ctx, kCourseTableBase + exts16(d));
        }
    }
    c.run(0x13E, 0x146, 6);
    restore(ctx, 13);
    rts(ctx);
}

namespace {
constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0
constexpr u32 kPriorities[6][2] = {{0x500, 5}, {0xA00, 3}, {4, 5}, {8, 3}, {16, 3}, {32, 6}};
constexpr u32 kBackScreenColour = 0x8000;
constexpr u32 kGraphicsSet = 8, kSpriteSet = 23;
constexpr u32 kItemOriginal = 51, kItemTranslated = 128, kPaletteIndex = 0x06E0;
constexpr u32 kPlayMode = 6;
constexpr u32 kAnyEntry = 0xFFFFFFFF;
constexpr u32 kCurrentEntryFlag = 0x060BD9BC;
} // namespace

void f_060E0198(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0198);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 9);
    save(ctx, 13);
    // Makes room on the stack for one word, the back screen's colour, which is later passed by
    // address. The room must be given back before restore(), or the wrong values would be popped.
    r[15] -= 4;
    st16(r[15], kBackScreenColour);
    c.call(p_stv::f_06010BA4, 0x10);
    c.call(p_stv::f_0605B3AC, 0x16, kVramRecord);
    c.call(p_stv::f_0602212A, 0x1C);
    // This routine takes its operands in r0, r1 and r2, so they are set by hand instead of being
    // listed in the call.
    r[1] = p_stv::kScreenRegisterImage;
    r[2] = kMapRegisters;
    r[0] = kMapRegisterBytes;
    c.call(p_stv::f_0605349C, 0x26);
    c.call(p_stv::f_0605C164, 0x2C, kCyclePatterns);
    c.call(p_stv::f_0605D8BC, 0x38, 0x25E7FFFE, 1, r[15]);
    c.call(p_stv::f_0605C2A4, 0x44, 0x25E43F00, 1, 1, 0);
    // The loop must advance the call's offset by 6 for each screen, since the four calls follow
    // one another in the routine: 0x4C, 0x52, 0x58 and 0x5E.
    u32 at = 0x4C;
    for (u32 screen : kScreens) {
        c.call(p_stv::f_0605B820, at, screen, p_stv::kClosingScreenConfig);
        at += 6;
    }
    c.call(p_stv::f_06012EDC, 0x64);
    c.call(p_stv::f_06021D00, 0x70, kFirstLayerConfig, kFirstLayerTemplate, 0, kAnyEntry);
    c.call(p_stv::f_0601F334, 0x76);
    c.call(p_stv::f_0600DB6A, 0x7C, kGraphicsSet);
    c.run(0x80, 0x86, 5);
    // A language word of zero takes item 51 alone; any other value takes item 128 and also needs
    // the palette call.
    if (ld32(p_stv::kLanguageWord) == 0) {
        c.call(p_stv::f_0601147C, 0x8C, kItemOriginal);
    } else {
        c.call(p_stv::f_0601147C, 0x96, kItemTranslated);
        c.call(p_stv::f_060384DA, 0xA0, kPaletteIndex, 1);
    }
    c.run(0xA4, 0xAC, 6);
    if (ld8(p_stv::kModeByte) == kPlayMode)
        c.call(p_stv::f_060365C8, 0xB2, 0);
    else
        c.call(p_stv::f_060208C4, 0xBA);
    at = 0xC0;
    // Each pair gives a mask of screens and the priority they receive; mask 16 puts NBG2 at 3,
    // which f_060E03A6 later lowers to 2.
    for (const auto& [mask, priority] : kPriorities) {
        c.call(p_stv::f_0605B17C, at, mask, priority);
        at += 6;
    }
    const u32 course = c.call(p_stv::f_06021D00, 0xFC, kCourseLayerConfig, kCourseLayerTemplate, 0, kAnyEntry);
    c.run(0x100, 0x104, 3);
    // Without an entry there is nothing to steer, and the set-up carries on with the remaining
    // layers.
    if (course != 0) {
        c.run(0x106, 0x112, 7);
        st32(course + e::kHandlerA, r_060E0004.address);
        // 0x80 starts the handler at phase 0 with bit 7 set.
        st8(course + e::kHandlerAControl, 0x80);
        st16(course + e::kHandlerWord, 0);
    }
    c.call(p_stv::f_06021D00, 0x11E, kThirdLayerConfig, kThirdLayerTemplate, 0, kAnyEntry);
    c.call(p_stv::f_0600DA48, 0x124, kSpriteSet);
    c.run(0x128, 0x13A, 10);
    // The list's second long goes to the wait script and its first to the frame script.
    st32(p_stv::kWaitScriptStart, ld32(kBackgroundProgramList + 4));
    st32(p_stv::kFrameScriptStart, ld32(kBackgroundProgramList));
    st16(kZoomControlImage, 0x0101);
    c.call(p_stv::f_0605AF4C, 0x13C, 3, 0, 0);
    c.call(p_stv::f_0605ADF4, 0x144, 4);
    c.call(p_stv::f_06058654, 0x14C, 0, kColourTableA);
    c.call(p_stv::f_06058654, 0x156, 0x500, kColourTableB);

    c.run(0x15A, 0x194, 40);
    using p_stv::kCameraX;
    st8(kCurrentEntryFlag, 0xFF);
    st16(p_stv::kVdp2Dirty, 1);
    // Camera and target both start at x and y zero, with the target 0x00800000 further along z.
    st32(kCameraX, 0);
    st32(kCameraX + 4, 0);
    st32(kCameraX + 8, 0x01000000);
    st32(kCameraTarget, 0);
    st32(kCameraTarget + 4, 0);
    st32(kCameraTarget + 8, 0x01800000);
    st32(p_stv::kCameraMode, 2);
    for (u32 k = 0; k < 12; k += 4)
        st32(kDepthReferences + k, 0);
    for (u32 k = 0; k < 12; k += 4) {
        r[0] = ld32(kScrollStepStart + k);
        st32(p_stv::kScrollStepXYZ + k, r[0]);
    }
    r[15] += 4;
    restore(ctx, 13);
    rts(ctx);
}

void f_060E03A6(SH2Context& ctx) {
    const StageCode c(ctx, r_060E03A6);
    c.run(0x00, 0x0A, 7);
    push(ctx, ctx.pr);
    // Undoes the 0x0101 stored by the set-up, before the second cycle patterns are put in place.
    st16(kZoomControlImage, 0);
    c.call(p_stv::f_0605C164, 0x0C, kSecondCyclePatterns);
    c.call(p_stv::f_06021D00, 0x18, kExtraLayerConfig, kExtraLayerTemplate, 0, kAnyEntry);
    c.run(0x1C, 0x24, 5);
    ctx.r[5] = 2;
    ctx.r[4] = kNbg2;
    // The return address is restored before the jump, so f_0605B17C returns directly to this
    // routine's caller.
    ctx.pr = pop(ctx);
    jump(ctx, p_stv::f_0605B17C);
}

} // namespace p_arcade_2

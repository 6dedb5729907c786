// The flying enemy's handler: its frame of table copies, the phase dispatch
// and the common exit, with the set-up of its first frame and the approach
// while its linked entry carries it onto the screen.
#include "recompiled/arcade/arcade_1/arcade_1_memory.h"
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

Routine r_060E29B0{module, 0x060E29B0, f_060E29B0, 1974};

namespace flyer {
namespace {
namespace ft = frame_table;

constexpr u32 kKindByte = 0xDE, kRecords = 9, kLinkId = 4, kNoLink = 0xFFFFFFFF;
constexpr u32 kRandomStart = 15;
constexpr u32 kRightEdge = 0x00FA0000, kLeftEdge = 0xFF060000, kSpread = 0x003F0000, kStartDepth = 0xFF800000;
constexpr u32 kScriptedDepth = 0xFFFC0000, kScriptedScale = 0x180, kScriptedRow = 2;
constexpr u32 kLinkedFirstSlot = 208, kLinkedSlots = 48;
constexpr i32 kSkipsApproach = 16;
constexpr u32 kReloadByProgress = 0x060ECCA0, kRecord1StartByProgress = 0x060ECCB8;
constexpr u32 kToInteger = 0x06057B4C;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kMuzzleCopy = 0x24, kFireCopy = 0x32, kChildCopy = 0x16A, kReserve = 0x1C8, kLink = 0x1D6;
constexpr u32 kSideRandom = 0x25C, kSpreadRandom = 0x264, kLinkedPlace = 0x29A, kClear = 0x2A2;
constexpr u32 kRecordLook = 0x2B0; // five calls 8 bytes apart
constexpr u32 kIntervalRandom = 0x318, kProject = 0x37A, kLinkedParts = 0x388;
constexpr u32 kScripted = 0x3C0; // per record: three calls 8 bytes apart
constexpr u32 kCarry = 0x4A6, kApproachProject = 0x4AE, kDepthScale = 0x4C2, kOnScreen = 0x4D8;
} // namespace at

// A copy by the main program's run-time library: r1 to, r2 from, r0 bytes.
void library_copy(const StageCode& c, u32 jsr, u32 to, u32 from, u32 bytes, bool longs) {
    c.ctx.r[0] = bytes;
    c.ctx.r[1] = to;
    c.ctx.r[2] = from;
    if (longs)
        c.call(p_stv::f_060533DC, jsr);
    else
        c.call(p_stv::f_0605349C, jsr);
}

// The ten image tables, copied into the frame on every call; the last one
// after the registers are loaded.
void copy_tables(const StageCode& c, u32 frame) {
    library_copy(c, at::kMuzzleCopy, frame + ft::kMuzzleOffsets, 0x060EA418, 128, false);
    library_copy(c, at::kFireCopy, frame + ft::kFireOffsets, 0x060EA498, 128, false);
    copy_to_frame(frame + ft::kRotatedOffsets, 0x060EA518, 12);
    copy_to_frame(frame + ft::kLaunchGroup, 0x060EA524, 36);
    copy_to_frame(frame + ft::kLinkedParts, 0x060EA548, 24);
    copy_to_frame(frame + ft::kSprayGroup, 0x060EA560, 24);
    copy_to_frame(frame + ft::kGroups, 0x060EA578, 48);
    copy_to_frame(frame + ft::kAimedShots, 0x060EA5A8, 24);
    library_copy(c, at::kChildCopy, frame + ft::kChildLists, 0x060EA5C0, 96, true);
}

void start_position(const Frame& f) {
    const u32 s = f.s;
    if ((ld16(s + kSpawnWord) & 0xF) != kRandomStart) {
        f.c.call(p_stv::f_06013748, at::kLinkedPlace, s);
        return;
    }
    const u32 side = f.c.random(at::kSideRandom);
    const u32 spread = f.c.random(at::kSpreadRandom) & kSpread;
    st32(s + kX, (side & 1) ? spread + kRightEdge : kLeftEdge - spread);
    st32(s + kY, 0);
    st32(s + kZ, kStartDepth);
}

void drawing_fields(u32 s) {
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 19);
    st8(s + kSize, 24);
    st32(s + kDrawData, kFlyerDrawData);
    st16(s + kRestColour, 0x0100);
    st16(s + kColour, 0x0100);
    st16(s + kWord9E, 0x2000);
    st8(s + kHitMask, kKindByte - 89);
    st8(s + kScoreCredit, 32);
    st16(s + kShape, 25);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
}

// Records 5-8, two a pass, each destination pushed across its conversion.
void scripted_records(const Frame& f) {
    const StageCode& c = f.c;
    SH2Context& ctx = c.ctx;
    st32(f.frame + 0, 5 * kRecordBytes);
    st32(f.frame + 4, f.frame + ft::kScriptedOffsets);
    for (u32 k = 5; k < 9; k++) {
        const u32 jsr = at::kScripted + 0x20 * (k - 5);
        const u32 entry = ld32(f.frame + 4);
        const u32 rec = ld32(f.s + kRun) + ld32(f.frame + 0);
        c.call(p_stv::f_06044D6E, jsr, rec, kScriptedScale, kScriptedRow);
        push(ctx, rec + 60);
        st32(rec + 60, c.call(p_stv::f_06057B4C, jsr + 8, lds16(entry)));
        ctx.r[15] += 4;
        push(ctx, rec + 64);
        st32(rec + 64, c.call(p_stv::f_06057B4C, jsr + 16, lds16(entry + 2)));
        ctx.r[15] += 4;
        st32(rec + 68, kScriptedDepth);
        st32(f.frame + 0, ld32(f.frame + 0) + kRecordBytes);
        st32(f.frame + 4, entry + 4);
        if ((k & 1) == 0 && k + 1 < 9) c.loop();
    }
}
} // namespace

End set_up(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    if (c.call(p_stv::f_0601562A, at::kReserve, s, kRecords) == 0) return End::free;
    if (c.call(p_stv::f_060136A4, at::kLink, s, kLinkId) == kNoLink) return End::free;
    c.ctx.r[11] = kFlyerDrawData;
    drawing_fields(s);
    start_position(f);
    c.call(p_stv::f_060407FA, at::kClear, s, 0);
    for (u32 k = 0; k < 5; k++)
        c.call(p_stv::f_06040DC8, at::kRecordLook + 8 * k, s, k, kFlyerDrawData);

    const u32 sprayer = f.record(1);
    st16(sprayer + kSprayStep, 0);
    st16(sprayer + kSprayCount, 0);
    st16(sprayer + kSprayCountdown, progress_word(kRecord1StartByProgress, 5));
    st8(s + kIntervalReload, ld8(kReloadByProgress + (ld32(kGameProgress) >> 5)));
    st8(s + kIntervalTimer, c.random(at::kIntervalRandom) & 31);

    st16(s + kWord5A, 0);
    st16(s + kHoverTimer, ld16(s + kFacing));
    st16(s + kArrivalStep, 0);
    st16(s + kAimAngle, 0);
    st16(s + kSprayPhase, 0);
    st16(s + kSteerStep, 0);
    st16(s + kHoverHeight, 200);
    st16(s + kSettleCount, 0);
    st16(s + kDestructTimer, 0);
    st16(s + kHitPoints, progress_word(kHitPointsByProgress, 4));

    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.call(p_stv::f_0602EF48, at::kLinkedParts, s, f.frame + frame_table::kLinkedParts, kLinkedFirstSlot,
           kLinkedSlots);
    st16(f.record(3) + 4, 83);
    st16(f.record(4) + 4, 93);
    scripted_records(f);

    if (i32(lds16(s + kSpawnWord)) >= kSkipsApproach) st8(s + kPhase, ld8(s + kPhase) + 1);
    st8(s + kSetUpDone, 1);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::exit;
}

// Carried by the linked entry and projected until the body is on screen.
End approach(const Frame& f) {
    const StageCode& c = f.c;
    const u32 s = f.s;
    c.call(p_stv::f_06042232, at::kCarry, s);
    c.call(p_stv::f_0600BEF8, at::kApproachProject, s + kRecord);
    const u32 depth = ld32(kCameraPosition + 8) - ld32(s + kZ);
    const u32 scale = c.call(p_stv::f_06057B38, at::kDepthScale, 0x10000, depth);
    const u32 margin = u32(i32(ld8(s + kSize) * scale) >> 8);
    if (c.call(p_stv::f_0604AE64, at::kOnScreen, s + kRecord, margin) == 0)
        st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::exit;
}

} // namespace flyer

void f_060E29B0(SH2Context& ctx) {
    using namespace flyer;
    const StageCode c(ctx, r_060E29B0);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= frame_table::kBytes;
    ctx.r[14] = ctx.r[4];
    const Frame f{c, ctx.r[14], ctx.r[15]};
    copy_tables(c, f.frame);
    ctx.r[8] = 0x100;
    ctx.r[9] = kShotFirstSlot;
    ctx.r[10] = kToInteger;
    ctx.r[11] = kQueueRecord;
    ctx.r[13] = 0x180;
    copy_to_frame(f.frame + frame_table::kScriptedOffsets, 0x060EA620, 16);
    ctx.r[12] = 0;

    End end = End::exit;
    switch (ld8(f.s + kPhase)) {
    case 0:
        end = set_up(f);
        break;
    case 1:
        end = approach(f);
        break;
    case 2:
        end = first_form(f);
        break;
    case 3:
        end = first_form_attacks(f);
        break;
    case 4:
        end = first_form_body(f);
        break;
    case 5:
        end = second_form_set_up(f);
        break;
    case 6:
        end = second_form(f);
        break;
    default:
        break;
    }
    if (end == End::free) st8(f.s + kKind, 0);
    ctx.r[15] += frame_table::kBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_1

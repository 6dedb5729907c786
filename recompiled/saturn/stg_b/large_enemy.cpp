// The large enemy's handler: its frame of table copies, the phase dispatch
// and the common end, with the set-up of its first frame and the wait while
// its linked entry carries it.
#include "recompiled/saturn/stg_b/large_enemy.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// The entry saves registers, takes a stack frame, fills it with tables and calls one function
// according to the phase byte, 0 to 6; other values do nothing. Set-up and the wait are handled
// here, and the later phases go to the functions for the first and second body. All of them
// receive the same small frame object and return an end code, and only free makes the entry clear
// the kind byte. Set-up normally leads to the wait, but high mode flags skip it.
Routine r_060E2A54{module, 0x060E2A54, f_060E2A54, 1800};

namespace large_enemy {
namespace {
using namespace large_slot;
using namespace large_record;
namespace ft = frame_table;

constexpr u32 kKindByte = 222;
constexpr u32 kChildRecords = 9;
constexpr u32 kLinkId = 4;
constexpr u32 kNoLink = 0xFFFFFFFF;
constexpr u32 kRandomSide = 15;
constexpr u32 kRightEdge = 0x00FA0000;
constexpr u32 kLeftEdge = 0xFF060000;
constexpr u32 kSideSpread = 0x003F0000;
constexpr u32 kStartDepth = 0xFF800000;
constexpr u32 kPartRecordDepth = 0xFFFC0000;
constexpr u32 kPartSlots = 384;
constexpr u32 kPartKind = 2;
constexpr u32 kLinkedFirstSlot = 208;
constexpr u32 kLinkedSlots = 48;
constexpr i32 kSkipsWait = 16;
constexpr i32 kRemovalDepth = 0x01000000;
constexpr u32 kScreenUnit = 0x10000;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kMainShotCopy = 0x24;
constexpr u32 kFollowUpCopy = 0x32;
constexpr u32 kDebrisCopy = 0x16A;
constexpr u32 kReserve = 0x1C8;
constexpr u32 kLink = 0x1D6;
constexpr u32 kSideRandom = 0x25C;
constexpr u32 kSpreadRandom = 0x264;
constexpr u32 kLinkedPlace = 0x29A;
constexpr u32 kClear = 0x2A2;
constexpr u32 kRecordLook = 0x2B0; // five calls 8 bytes apart
constexpr u32 kFireRandom = 0x318;
constexpr u32 kProject = 0x37A;
constexpr u32 kLinkedParts = 0x388;
constexpr u32 kPartRecord = 0x3C0; // per record: three calls 8 bytes apart
constexpr u32 kCarry = 0x4A6;
constexpr u32 kWaitProject = 0x4AE;
constexpr u32 kDepthScale = 0x4C2;
constexpr u32 kOnScreen = 0x4D8;
constexpr u32 kWaitRelease = 0x4FC;
} // namespace at

// The copiers take their arguments in r0 to r2 rather than as ordinary call arguments, so the
// registers are set just before the call.
void copy_with(const OverlayCode& c, SH2Fn copier, u32 jsr, u32 to, u32 from, u32 bytes) {
    c.ctx.r[0] = bytes;
    c.ctx.r[1] = to;
    c.ctx.r[2] = from;
    c.call(copier, jsr);
}

// The ten image tables, copied into the frame on every call, in the image's
// order of the first two and of the inline moves.
void copy_tables(const OverlayCode& c, u32 frame) {
    copy_with(c, p_mnk::f_06056998, at::kMainShotCopy, frame + ft::kMainShotOffsets, 0x060EA51C, 128);
    copy_with(c, p_mnk::f_06056998, at::kFollowUpCopy, frame + ft::kFollowUpOffsets, 0x060EA59C, 128);
    copy_table(frame + ft::kPlacement, 0x060EA61C, 12);
    copy_table(frame + ft::kSecondShots, 0x060EA628, 36);
    copy_table(frame + ft::kLinkedParts, 0x060EA64C, 24);
    copy_table(frame + ft::kVolley, 0x060EA664, 24);
    copy_table(frame + ft::kFirstBurst, 0x060EA67C, 48);
    copy_table(frame + ft::kWreckShots, 0x060EA6AC, 24);
    copy_with(c, p_mnk::f_060568D8, at::kDebrisCopy, frame + ft::kDebris, 0x060EA6C4, 96);
    copy_table(frame + ft::kPartOffsets, 0x060EA724, 16);
}

void place(const Frame& f) {
    const u32 s = f.s;
    // A low nibble of 15 asks for a random side; with any other value the start position is left
    // to the call.
    if ((ld16(s + kModeFlags) & 0xF) != kRandomSide) {
        f.c.call(p_mnk::f_060156F8, at::kLinkedPlace, s);
        return;
    }
    const u32 side = f.c.call(p_mnk::f_0605B91E, at::kSideRandom);
    // The mask keeps whole units only, 0 to 63.
    const u32 spread = f.c.call(p_mnk::f_0605B91E, at::kSpreadRandom) & kSideSpread;
    // Bit 0 of the first draw picks the side. The edges are 250.0 and -250.0 and the spread always
    // moves outward: a spread of 16.0 gives 266.0 or -266.0.
    st32(s + kX, (side & 1) ? kRightEdge + spread : kLeftEdge - spread);
    st32(s + kY, 0);
    // This is -128.0 in 16.16.
    st32(s + kZ, kStartDepth);
}

void fixed_fields(u32 s) {
    st8(s + kKind, kKindByte);
    st16(s + kDrawMode, 0x0080);
    st16(s + kPattern, 19);
    st8(s + kSpriteSize, 24);
    st32(s + kDrawData, kLargeDrawData);
    st16(s + kBaseColour, 0x0100);
    st16(s + kColour, 0x0100);
    st16(s + kSetUpWord, 0x2000);
    st8(s + kHitClass, 0x85);
    st8(s + kScoreFlags, 0x20);
    st16(s + kHitKind, 25);
    st8(s + kFlashTimer, 0);
    st8(s + kScoreFactor, 0);
}

// Fills records 5 to 8, which follow the five body records. Each takes a pair of signed halfwords
// from the frame's table, x then y, 4 bytes per record, and the same z offset of -4.0.
void part_records(const Frame& f) {
    for (u32 i = 0; i < 4; i++) {
        const u32 rec = f.record(5 + i);
        const u32 jsr = at::kPartRecord + 0x20 * i;
        f.c.call(p_mnk::f_060488A2, jsr, rec, kPartSlots, kPartKind);
        st32(rec + kOffsetX, f.c.call(p_mnk::f_0605B2F4, jsr + 8, lds16(f.frame + ft::kPartOffsets + 4 * i)));
        st32(rec + kOffsetY,
             f.c.call(p_mnk::f_0605B2F4, jsr + 16, lds16(f.frame + ft::kPartOffsets + 4 * i + 2)));
        st32(rec + kOffsetZ, kPartRecordDepth);
    }
}
} // namespace

End set_up(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    // Nine records: five for the body and four for the parts. This has to succeed before any
    // record is touched, and both early exits come before the enemy is counted as having appeared.
    if (c.call(p_mnk::f_06017716, at::kReserve, s, kChildRecords) == 0) return End::free;
    if (c.call(p_mnk::f_06015654, at::kLink, s, kLinkId) == kNoLink) return End::free;
    fixed_fields(s);
    place(f);
    c.call(p_mnk::f_0604432E, at::kClear, s, 0);
    for (u32 k = 0; k < 5; k++)
        c.call(p_mnk::f_060448FC, at::kRecordLook + 8 * k, s, k, kLargeDrawData);

    const u32 launcher = f.record(1);
    st16(launcher + kSalvoSector, 0);
    st16(launcher + kSalvoCount, 0);
    st16(launcher + kSalvoDelay, progress_word(kLargeSalvoDelays, 5));
    // One byte per 32 steps of game progress: progress 70 reads entry 2.
    st8(s + kFireReload, ld8(kLargeFireReloads + (ld32(p_mnk::kGameProgress) >> 5)));
    // The first count is random, 0 to 31, and not the reload value.
    st8(s + kFireCount, c.call(p_mnk::f_0605B91E, at::kFireRandom) & 31);

    st16(s + kClearedWord, 0);
    // Takes the heading field as it stands at this point in set-up.
    st16(s + kLeaveTimer, ld16(s + kHeading));
    st16(s + kEntryPhase, 0);
    st16(s + kAttackWord, 0);
    st16(s + kAnimPhase, 0);
    st16(s + kDriftLevel, 0);
    st16(s + kHoverHeight, 200);
    st16(s + kHoverCount, 0);
    st16(s + kFinalCount, 0);
    st16(s + kHitPoints, progress_word(kLargeHitPoints, 4));

    c.call(p_mnk::f_0600C1F4, at::kProject, s + kSprite);
    c.call(p_mnk::f_0603242C, at::kLinkedParts, s, f.frame + ft::kLinkedParts, kLinkedFirstSlot,
           kLinkedSlots);
    // Written after the calls that set up the body records, so these two patterns are the ones
    // that remain.
    st16(f.record(3) + child_record::kPattern, 83);
    st16(f.record(4) + child_record::kPattern, 93);
    part_records(f);

    // Moves the phase on once here and once below, so flags of 16 or more go from 0 straight to 2
    // and miss the wait. Flags of 0x1F both start at a random side and skip it. The compare is
    // signed, so a halfword with its top bit set still waits.
    if (i32(lds16(s + kModeFlags)) >= kSkipsWait) st8(s + kPhase, ld8(s + kPhase) + 1);
    st8(s + kHitParam, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::ret;
}

// Carried and projected until the body lies wholly off the screen; one
// still on it below 256.0 is removed.
End waiting(const Frame& f) {
    const OverlayCode& c = f.c;
    const u32 s = f.s;
    c.call(p_mnk::f_06045D66, at::kCarry, s);
    c.call(p_mnk::f_0600C1F4, at::kWaitProject, s + kSprite);
    const u32 depth = ld32(p_mnk::kCameraPosition + 8) - ld32(s + kZ);
    const u32 scale = c.call(p_mnk::f_0605B2E0, at::kDepthScale, kScreenUnit, depth);
    // The size byte times the scale, with 8 fraction bits dropped: size 24 at scale 0x100 gives a
    // margin of 24.
    const u32 margin = u32(i32(ld8(s + kSpriteSize) * scale) >> 8);
    if (c.call(p_mnk::f_0604EC70, at::kOnScreen, s + kSprite, margin) == 0) {
        // Nothing is drawn in this phase; the first body takes over on the next call.
        st8(s + kPhase, ld8(s + kPhase) + 1);
        return End::ret;
    }
    // Only reached while still on the screen. Exactly 256.0 stays; anything greater is released
    // and freed.
    if (i32(ld32(s + kY)) <= kRemovalDepth) return End::ret;
    c.call(p_mnk::f_0601788A, at::kWaitRelease, s);
    return End::free;
}

} // namespace large_enemy

void f_060E2A54(SH2Context& ctx) {
    using namespace large_enemy;
    const OverlayCode c(ctx, r_060E2A54);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[14] = ctx.r[4];
    ctx.r[15] -= frame_table::kBytes;
    const Frame f{c, ctx.r[14], ctx.r[15]};
    copy_tables(c, f.frame);
    // Loaded before the dispatch, so everything called from here finds these values in r8 to r13.
    // The last one is the slot just past the end of the shot range.
    ctx.r[8] = p_mnk::kGameProgress;
    ctx.r[9] = kShotFirstSlot;
    ctx.r[10] = 0x0605B2F4;
    ctx.r[11] = 0x0600E6E6;
    ctx.r[12] = 0;
    ctx.r[13] = kShotFirstSlot + kShotSlots;

    End end = End::ret;
    switch (ld8(f.s + large_slot::kPhase)) {
    case 0:
        end = set_up(f);
        break;
    case 1:
        end = waiting(f);
        break;
    case 2:
        end = first_body(f);
        break;
    case 3:
        end = first_body_weapons(f);
        break;
    case 4:
        end = first_body_tail(f);
        break;
    case 5:
        end = second_body_arming(f);
        break;
    case 6:
        end = second_body(f);
        break;
    default:
        break;
    }
    if (end == End::free) st8(f.s + large_slot::kKind, 0);
    // Undoes the entry in reverse: the frame first, then macl, the return address and the saved
    // registers. Changing one side without the other would restore wrong values.
    ctx.r[15] += frame_table::kBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b

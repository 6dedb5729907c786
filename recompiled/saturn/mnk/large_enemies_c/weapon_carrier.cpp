// The weapon-part carrier: a body on a movement script with two weapon parts
// at fixed offsets, launch bays or turrets for its whole life, a shadow in
// player 1's view while the view lies well in front of it and up to two
// attached children. Outside stage 6 its trail and mesh switch decide what
// is drawn. Destroyed, or reached by the view depth in view mode 0, it
// becomes a wreck when on screen and is removed when not.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Handles one slot per call by its phase byte: 0 builds the carrier, 1 runs it for a frame, and
// other values only unwind the stack. The entry routine first copies the part tables and child
// list into a 100-byte stack frame, from which set-up passes them on by address. The body's own
// record lies in the slot, and three further records hang off a pointer there: two weapon parts
// and the shadow. Each path out goes through leave exactly once, since that is what gives back the
// frame and the saved registers.
Routine r_0603EB60{module, 0x0603EB60, f_0603EB60, 620};

namespace {
using namespace large_slot;
using namespace part_carrier;

constexpr u32 kFrame = 100;
constexpr u32 kFrameChildren = 4;
constexpr u32 kFrameTableB = 28;
constexpr u32 kFrameTableA = 64;
constexpr u32 kRecordSize = 96;
constexpr u32 kBodySize = 66;
constexpr u32 kHitShapeIndex = 14;
constexpr u32 kLaunchColour = 0x0280;
constexpr u32 kGunColour = 0x0200;
constexpr u32 kApproachState = 0x10;
constexpr u32 kApproachBehind = 0xFFE00000; // 32.0 short of the view depth
constexpr u32 kViewMode = 176;
constexpr u32 kShadowMode = 0x8000;
constexpr u32 kShadowClearance = 0xFFF00000;
constexpr u32 kStillStage = 6;
constexpr u32 kWreckTimer = 2;
constexpr u32 kSettledState = 0x0100;
constexpr u32 kFrontDraw = 0x100;
constexpr u32 kStillDraw = 0x80;

// Where byte k of the image's three blocks (table A, table B, the child
// list) lies in the frame.
u32 frame_offset(u32 k) {
    if (k < kPartTableB - kPartTableA) return kFrameTableA + k;
    if (k < kChildList - kPartTableA) return kFrameTableB + k - (kPartTableB - kPartTableA);
    return kFrameChildren + k - (kChildList - kPartTableA);
}

// Records 0 and 1 are the weapon parts and record 2 is the shadow, 96 bytes apart.
u32 record(u32 s, u32 n) {
    return ld32(s + kFirstRecord) + kRecordSize * n;
}
u32 view() {
    return ld32(kShadowPlane1);
}
bool shadow_clear(u32 s) {
    // The limit is -16.0, so the carrier must lie more than 16.0 beyond the view depth. With the
    // view at 20.0, a Z of 40.0 passes and 36.0 does not.
    return i32(ld32(view() + kFrameEntryDepth) - ld32(s + kZ)) < i32(kShadowClearance);
}

// Undoes the entry routine's pushes in reverse order, so r15 must be back at the frame's start
// when this is called.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x4F0, 0x502, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
void free_slot(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x4E8, 0x4EC, 3);
    // The slot is found through r14, which has to be cleared here before leave restores the
    // caller's value.
    st8(ctx.r[14] + slot::kKind, 0);
    leave(ctx, c);
}

void first_state(const HandlerCode& c, u32 s) {
    c.run(0xE0, 0xE8, 5);
    // The whole state word is compared, so any extra flag bit skips this step.
    if (ld16(s + kStateWord) != kApproachState) return;
    c.run(0xEA, 0xF2, 5);
    if (ld16(view() + kViewMode) == 1) {
        c.run(0xF4, 0x104, 9);
        // Takes back the hit bytes that set_up has just written, which is why this has to run
        // after them.
        st8(s + kHitFlags, 0);
        st8(s + kHitMask, 0);
        // Starts the carrier 32.0 short of the view depth. The end test in running would count
        // that as reached, but it also asks for view mode 0.
        st32(s + kZ, ld32(view() + kFrameEntryDepth) + kApproachBehind);
        return;
    }
    c.run(0x106, 0x10C, 4);
    st32(s + kZ, 0);
    c.call(f_0602A748, 0x10E, s + kRecord, 0);
    c.run(0x112, 0x118, 4);
    // Moves state 0x10 on to 0x110.
    st16(s + kStateWord, ld16(s + kStateWord) + kSettledState);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x40, 0x42, 2);
    // Without its three records the carrier gives up its slot before anything else is written, and
    // it is not counted as having appeared.
    if (c.call(f_06017716, 0x44, s, 3) == 0) return free_slot(ctx, c);
    c.run(0x48, 0x5C, 11);
    st8(s + slot::kKind, kKind);
    st16(s + kDrawFlags, 0x0080);
    st16(record(s, 0) + 6, 0x0080);
    st16(record(s, 1) + 6, 0x0080);
    c.run(0x5E, 0x7E, 17);
    st8(s + kHitMask, 0xC5);
    st8(s + kHitFlags, kLockOnMark);
    st16(s + kPattern, 5);
    st8(s + kSize, kBodySize);
    st32(s + kGraphics, kShadowPictures);
    st16(s + kHitShape, kHitShapeIndex);
    st8(s + kFlash, 0);
    st8(s + kMultiplier, 0);
    c.call(f_0604432E, 0x80, s, 0);
    c.run(0x84, 0x86, 2);
    c.call(f_06044370, 0x88, s, 2);
    c.run(0x8C, 0x92, 4);
    const bool launch = ld16(s + kOptions) & kLaunchMode;
    c.run(0x94, 0x98, 3);
    // The table chosen here, the colours and the part mode all follow the same option bit, and
    // later frames go by the part mode alone.
    c.call(f_060448C4, 0x9A, record(s, 0), r[15] + (launch ? kFrameTableB : kFrameTableA));
    c.run(0x9E, 0xAA, 7);
    st16(s + kBaseColour, launch ? kLaunchColour : kGunColour);
    st16(s + kColour, launch ? kLaunchColour : kGunColour);
    st16(s + kPartMode, launch ? 1 : 0);
    c.run(0xAC, 0xDE, 22);
    // The first state arrives in the side ramp field, so it must be moved out before the ramp is
    // written over it.
    st16(s + kStateWord, ld16(s + kSideRamp));
    const u32 options = ld16(s + kOptions);
    const u32 ramp = 5 * (options & kRampLength);
    // A length of 3 gives 15, or 0xFFF1 when negated. The local copy of the options is used
    // because the low five bits are cleared in the slot next.
    st16(s + kSideRamp, options & kRampNegative ? 0u - ramp : ramp);
    st16(s + kOptions, options & 0xFFE0);
    first_state(c, s);
    c.run(0x11A, 0x11E, 3);
    st16(s + kMeshFlags, 0);
    const u32 counter = c.call(f_0605B91E, 0x120) & 3;
    c.run(0x124, 0x12A, 4);
    st16(s + kTrailCounter, counter);
    c.call(f_06034380, 0x12C, s, kFirstStep);
    c.run(0x130, 0x130, 1);
    c.call(f_0600C1F4, 0x132, s + kRecord);
    c.run(0x136, 0x13E, 5);
    c.call(f_0603242C, 0x140, s, r[15] + kFrameChildren, kEnemyFirstSlot, kEnemySlots);
    c.run(0x144, 0x15E, 14);
    st16(s + kTurretHold, 0);
    const u32 table = ld32(kStagePhase) == kStillStage ? kStage6HitPointTable : kHitPointTable;
    // The last argument is the entry width in bytes and has to agree with the load: 2 with ld16
    // here, 1 with ld8 for the rest times below.
    st16(s + kHitPoints, ld16(progress_entry(table, 4, 2)));
    c.run(0x160, 0x164, 3);
    u32 offsets = kOffsetsA;
    if (ld16(s + kPartMode) != 0) {
        c.run(0x166, 0x17A, 11);
        st8(s + kPartRestTime, ld8(progress_entry(kBayRestTimes, 5, 1)));
        st16(record(s, 1) + kBayState, 0);
        st16(record(s, 0) + kBayState, 0);
        c.call(f_0601617C, 0x17C, record(s, 0), kBayScript);
        c.run(0x180, 0x182, 2);
        c.call(f_0601617C, 0x184, record(s, 1), kBayScript);
        c.run(0x188, 0x194, 7);
        // The word at offset 4 is the part's picture, which the bay code later compares and sets,
        // so the bays start out matching the body's pattern.
        st16(record(s, 1) + 4, ld16(s + kPattern));
        st16(record(s, 0) + 4, ld16(s + kPattern));
        offsets = kOffsetsB;
    } else {
        c.run(0x196, 0x1A2, 7);
        st8(s + kPartRestTime, ld8(progress_entry(kGunReloads, 5, 1)));
    }
    c.run(0x1A4, 0x1A8, 3);
    c.call(f_06044960, 0x1AA, record(s, 0), s + kRecord, offsets);
    c.run(0x1AE, 0x1AE, 1);
    // Each part draws its own starting timer of 0 to 31 frames, so the two need not act in step.
    const u32 first = c.call(f_0605B91E, 0x1B0) & 0x1F;
    c.run(0x1B4, 0x1B8, 3);
    st16(record(s, 0) + kPartTimer, first);
    const u32 second = c.call(f_0605B91E, 0x1BA) & 0x1F;
    c.run(0x1BE, 0x1D6, 14);
    st16(record(s, 1) + kPartTimer, second);
    st16(s + kMass, 0x0800);
    st8(s + 152, 1);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    // The phase is raised last, so the next call goes to running.
    st8(s + slot::kPhase, 1);
    leave(ctx, c);
}

void end(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x240, 0x242, 2);
    // A nonzero result takes the quiet way out: no score, no wreck and no change to the destroyed
    // count.
    if (c.call(f_0604EBFC, 0x244, s + kRecord) != 0) {
        c.run(0x248, 0x248, 1);
        c.call(f_0601788A, 0x24A, s);
        return free_slot(ctx, c);
    }
    c.run(0x24E, 0x250, 2);
    c.call(f_0602A246, 0x252, s, kScore);
    c.run(0x256, 0x25A, 3);
    // From here the slot is kept for the wreck, so its kind is not cleared on this path.
    c.call(f_0604940C, 0x25C, s, kWreckScript, kWreckTimer);
    c.run(0x260, 0x26C, 7);
    st16(s + kHeading, 0);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    // Picks one of 16 handlers from a table of 4-byte addresses; a pick of 3 reads at offset 12.
    const u32 pick = c.call(f_0605B91E, 0x26E) & 15;
    c.run(0x272, 0x278, 4);
    c.call(f_06007EC8, 0x27A, ld32(part_carrier::kWreckHandlers + 4 * pick), s);
    leave(ctx, c);
}

void draw(SH2Context& ctx, const HandlerCode& c, u32 s) {
    u32* r = ctx.r;
    u32 result;
    c.run(0x300, 0x308, 5);
    if (ld32(kStagePhase) == kStillStage) {
        c.run(0x30A, 0x316, 7);
        if (shadow_clear(s)) c.call(f_0600E6E6, 0x318, record(s, 2));
        // This value is not 0, so in stage 6 the body and both parts are drawn on each frame that
        // gets here.
        result = kStillDraw;
    } else {
        c.run(0x320, 0x332, 10);
        push(ctx, ld32(kTrailChild));
        push(ctx, s + kTrailCounter);
        result = c.call(f_0604068C, 0x334, s, 0, 2, s + kMeshFlags);
        c.run(0x338, 0x342, 6);
        // Drops the two stacked arguments of the call above.
        r[15] += 8;
        // Only 0x100 lets the shadow be drawn. Any other nonzero result still draws the body and
        // parts, and 0 draws nothing.
        if (result == kFrontDraw) {
            c.run(0x344, 0x350, 7);
            if (shadow_clear(s)) c.call(f_0600E6E6, 0x352, record(s, 2));
        }
    }
    c.run(0x356, 0x35A, 3);
    // The result is kept in r13 across the next call, which is made even when nothing will be
    // drawn.
    r[13] = result;
    c.call(f_0600C1F4, 0x35C, s + kRecord);
    c.run(0x360, 0x362, 2);
    if (r[13] == 0) return;
    c.run(0x364, 0x364, 1);
    c.call(f_0600E6E6, 0x366, s + kRecord);
    c.run(0x36A, 0x36A, 1);
    c.call(f_0600E6E6, 0x36C, record(s, 0));
    c.run(0x370, 0x372, 2);
    c.call(f_0600E6E6, 0x374, record(s, 1));
}

void running(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x200, 0x202, 2);
    const u32 hit = c.call(f_06027D42, 0x204, s, kHitBlock);
    c.run(0x208, 0x226, 16);
    // All three conditions are needed. The depth must have come level with or passed the carrier's
    // Z, so equal depths count as reached.
    const bool reached = i32(ld32(view() + kFrameEntryDepth)) >= i32(ld32(s + kZ)) &&
                         ld16(view() + kViewMode) == 0 && ld32(kStagePhase) != kStillStage;
    // Hits are settled before any movement or drawing, so a carrier that ends here takes no
    // further step this frame.
    if (hit == 0xFFFFFFFF || reached) return end(ctx, c, s);
    c.run(0x280, 0x280, 1);
    c.call(f_060344D4, 0x282, s);
    c.run(0x286, 0x286, 1);
    c.call(f_0603F0B4, 0x288, s);
    c.run(0x28C, 0x28C, 1);
    c.call(f_060163C2, 0x28E, s);
    c.run(0x292, 0x298, 4);
    if (ld16(s + kOptions) & kRemovalTest) {
        c.run(0x29A, 0x29A, 1);
        if (c.call(f_0604ED24, 0x29C, s) == 0xFFFFFFFF) {
            c.run(0x2A0, 0x2A0, 1);
            c.call(f_0601788A, 0x2A2, s);
            return free_slot(ctx, c);
        }
    }
    c.run(0x2A6, 0x2A8, 2);
    c.call(f_0604439E, 0x2AA, s, kShadowMode + 2);
    c.run(0x2AE, 0x2BA, 7);
    // The offsets must agree with those set_up placed the parts with: A for guns, B for bays. This
    // comes after the body's steps so that the parts follow its new position.
    c.call(f_06044960, 0x2BC, record(s, 0), s + kRecord, ld16(s + kPartMode) == 0 ? kOffsetsA : kOffsetsB);
    c.run(0x2C0, 0x2C0, 1);
    c.call(f_0603F61C, 0x2C2, s);
    draw(ctx, c, s);
    c.run(0x380, 0x384, 3);
    c.call(f_06044768, 0x386, s, 0, 2);
    leave(ctx, c);
}

} // namespace

void f_0603EB60(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603EB60);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // The copy is made on each call, whatever the phase, because the frame does not outlive the
    // call.
    for (u32 k = 0; k < kImageBlocksBytes; k += 4) {
        c.run(0x18, 0x1E, 4);
        st32(r[15] + frame_offset(k), ld32(kPartTableA + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x20, 0x2C, 7);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, c);
    case 1:
        return running(ctx, c);
    default:
        return leave(ctx, c);
    }
}

} // namespace p_mnk

// The flying enemy's side part: it rides on one side of its parent, sets the
// parent's sideways speed from the parent's steering and draws a record
// beside itself; shot down, it knocks the parent away from its side and lets
// it drift back while it explodes.
#include "recompiled/arcade/arcade_1/arcade_1_memory.h"
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_arcade_1 {

// Runs one side part per call: phase 0 sets it up, and phase 1 runs it intact or dying according
// to the dying flag. The part acts on its parent through the parent's own fields: set-up marks its
// side in the parent's spawn word, the intact path writes the parent's sideways velocity, and
// destruction shifts the parent's X. Destruction switches the part to the dying path from the next
// call on. The intact path reads its pattern and speed tables from copies that the entry routine
// places on the emulated stack.
Routine r_060E3E00{module, 0x060E3E00, f_060E3E00, 442};

namespace {
using namespace flyer;

// Nine longs take 36 bytes and nine words 18, 54 in all; 56 keeps the stack pointer on a long
// boundary.
constexpr u32 kFrameBytes = 56, kSpeedsCopy = 0, kPatternsCopy = 36;
constexpr u32 kPartPatterns = 0x060EA666; // nine signed words
constexpr u32 kParentSpeeds = 0x060EA678; // nine longs
constexpr u32 kPartHitPoints = 0x060ECCF0, kPartHitParameters = 0x060ECC78;
constexpr u32 kKindByte = 0xDF, kBothSides = kLeftPart | kRightPart;
constexpr u32 kKnock = 0x00100000, kPullStep = 0x9999, kRightPatterns = 83, kDyingFrames = 32;
constexpr u32 kDestroyedAnswer = 0xFFFFFFFF;
// The part's own words.
constexpr u32 kOffsetX = 0x4C, kOffsetZ = 0x54, kSide = 0x70, kDyingVisible = 0x72, kDyingFlag = 0x74;
constexpr u32 kDyingTimer = 0x7A, kHitFlash = 0x9A, kMultiplier = 0x9C, kSetUpDone = 0x98, kRestX = 0xB0;
constexpr u32 kRecordAngle = 78;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kReserve = 0x044, kProject = 0x0C2, kClear = 0x0CC, kRecord = 0x0D8, kHit = 0x182;
constexpr u32 kRelease = 0x190, kScore = 0x19A, kShots = 0x1A4, kExplode = 0x1AE, kPlace = 0x23A;
constexpr u32 kBeside = 0x28A, kDraw = 0x2B6, kDepthFlag = 0x2BE, kPull = 0x2E4, kScript = 0x2EC;
constexpr u32 kDrawDying = 0x300;
} // namespace at

u32 parent(u32 s) {
    return ld32(s + kParent);
}

// Without a record the part cannot be drawn beside the parent, so a failed reservation frees the
// slot before the parent is marked.
void set_up(const StageCode& c, u32 s) {
    const u32 record = c.call(p_stv::f_0601562A, at::kReserve, s, 1);
    if (record == 0) {
        st8(s + kKind, 0);
        return;
    }
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 1);
    st8(s + kSize, 24);
    st32(s + kDrawData, kFlyerDrawData);
    st16(s + kRestColour, 0x0100);
    st16(s + kColour, 0x0100);
    st8(s + kHitMask, 2);
    st8(s + kScoreCredit, 0x20);
    st16(s + kShape, 1);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
    // The table has one word for each 16 steps of progress: progress 0x25 gives index 2, four
    // bytes in.
    st16(s + kHitPoints, ld16(kPartHitPoints + 2 * (ld32(kGameProgress) >> 4)));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.call(p_stv::f_060407FA, at::kClear, s, 16);
    const u32 attached = ld32(s + kRun);
    c.call(p_stv::f_06044D6E, at::kRecord, attached, 0x0120, 2);
    st32(attached + 64, 0);
    st32(s + kOffsetZ, 0);
    st32(attached + 68, 0xFFFE0000);
    const u32 p = parent(s);
    // The sign of the X offset chooses the side, and zero counts as right. The side word then
    // selects the pattern set and the direction of the knock.
    if (i32(ld32(s + kOffsetX)) < 0) {
        st16(p + kSpawnWord, ld16(p + kSpawnWord) | kLeftPart);
        st16(s + kSide, 0);
        st32(attached + 60, 0);
        st16(attached + kRecordAngle, 0x4000);
    } else {
        st16(p + kSpawnWord, ld16(p + kSpawnWord) | kRightPart);
        st16(s + kSide, 1);
        st32(attached + 60, 0x00060000);
        st16(attached + kRecordAngle, 0xC000);
    }
    st16(s + kDyingTimer, 0);
    st16(s + kDyingFlag, 0);
    st8(s + kSetUpDone, 1);
    st8(s + kPhase, 1);
}

// A right part clears the left part's bit and a left part the right's, as
// the game does.
void destruction(const StageCode& c, u32 s) {
    c.call(p_stv::f_06015792, at::kRelease, s);
    c.call(p_stv::f_06026F26, at::kScore, s, 5000);
    c.call(p_stv::f_06042974, at::kShots, s + kRecord, 3);
    c.call(p_stv::f_06049850, at::kExplode, s + kRecord, 5);
    st16(s + kDyingVisible, 1);
    st16(s + kDyingFlag, 1);
    st16(s + kDyingTimer, kDyingFrames);
    // The parent's X has to be saved before the knock below, since the dying path pulls the parent
    // back to this value.
    st32(s + kRestX, ld32(parent(s) + kX));
    const u32 p = parent(s);
    if (ld16(s + kSide) != 0) {
        st32(p + kX, ld32(p + kX) - kKnock);
        st16(p + kSpawnWord, ld16(p + kSpawnWord) & 0xF7FF);
    } else {
        st32(p + kX, ld32(p + kX) + kKnock);
        st16(p + kSpawnWord, ld16(p + kSpawnWord) & 0xFBFF);
    }
    // With neither bit left, the last speed written by an intact part would stay in force, so it
    // is cleared here.
    if ((ld16(parent(s) + kSpawnWord) & kBothSides) == 0) st32(parent(s) + kVelocityX, 0);
    st8(s + kScoreCredit, 0);
    st8(s + kHitMask, 0);
}

// Order matters here: the hit test comes first, and a destroyed part returns without being placed
// or drawn, or writing the parent's speed.
void intact(const StageCode& c, u32 s, u32 frame) {
    if (c.call(p_stv::f_06024826, at::kHit, s, kPartHitParameters) == kDestroyedAnswer) {
        destruction(c, s);
        return;
    }
    if (c.call(p_stv::f_0602F42E, at::kPlace, s) == 0) {
        st8(s + kKind, 0);
        return;
    }
    // The steer step must lie in -4 to 4, which gives bands 0 to 8 for the nine entries; a step of
    // 0 uses the middle one.
    const u32 band = lds16(parent(s) + kSteerStep) + 4;
    // A right part uses the pattern 83 above the left part's for the same band.
    st16(s + kPattern, ld16(frame + kPatternsCopy + 2 * band) + kRightPatterns * ld16(s + kSide));
    st32(parent(s) + kVelocityX, ld32(frame + kSpeedsCopy + 4 * band));
    // The shift runs against the steering at twice its size: a step of 3 gives -6.
    const u32 shift = 0 - 2 * lds16(parent(s) + kSteerStep);
    c.call(p_stv::f_06044DA0, at::kBeside, s + kRecord, ld32(s + kRun), shift, 0);
    const u32 p = parent(s);
    // With only one side marked, the parent moves at half speed. The velocity was rewritten from
    // the table just above, so the halving does not build up from call to call, and the signed
    // shift keeps leftward speeds negative.
    if ((ld16(p + kSpawnWord) & kBothSides) != kBothSides)
        st32(p + kVelocityX, u32(i32(ld32(p + kVelocityX)) >> 1));
    c.call(p_stv::f_0600E0C0, at::kDraw, s + kRecord, ld32(parent(s) + kZ) - 0x00020000);
    c.call(p_stv::f_0602770A, at::kDepthFlag, s + kRecord);
}

// The timer is tested before it is lowered, so a start of 32 gives 32 working calls and the 33rd
// frees the slot.
void dying(const StageCode& c, u32 s) {
    if (ld16(s + kDyingTimer) == 0) {
        st8(s + kKind, 0);
        return;
    }
    st16(s + kDyingTimer, ld16(s + kDyingTimer) - 1);
    c.call(p_stv::f_060415EC, at::kPull, parent(s) + kX, ld32(s + kRestX), kPullStep);
    // A negative script result ends the drawing for good, but the slot lives on so that the pull
    // on the parent continues until the timer runs out.
    if (i32(c.call(p_stv::f_0601417A, at::kScript, s + kRecord)) < 0) st16(s + kDyingVisible, 0);
    if (ld16(s + kDyingVisible) != 0) c.call(p_stv::f_0600DBAE, at::kDrawDying, s + kRecord);
}
} // namespace

void f_060E3E00(SH2Context& ctx) {
    const StageCode c(ctx, r_060E3E00);
    c.run(0x00, 0x32, 26);
    const u32 s = ctx.r[4];
    save(ctx, 11);
    push(ctx, ctx.macl);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    // Both tables are copied on every call, whatever the phase.
    copy_words(frame + kPatternsCopy, kPartPatterns, 18);
    copy_to_frame(frame + kSpeedsCopy, kParentSpeeds, 36);
    ctx.r[12] = 1;
    ctx.r[13] = 0;

    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        break;
    case 1:
        if (ld16(s + kDyingFlag) == 0)
            intact(c, s, frame);
        else
            dying(c, s);
        break;
    default:
        break;
    }

    // Undoes the entry steps in reverse: the frame goes first, so that the pops find MACL and then
    // the saved registers.
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    restore(ctx, 11);
    rts(ctx);
}

} // namespace p_arcade_1

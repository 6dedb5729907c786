// The linked burst turret: it rides a linked entry, fires bursts of spread
// shots at the nearer player while its animation shows the firing pattern,
// pauses between bursts, gives up firing once a player comes close, and takes
// damage only while its pattern is past the closed ones; destroyed, it fires
// its parting shots and stays on the entry as a wreck.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Each call takes one turret slot through the phase in its phase byte: set-up, live or wreck. The
// shot lists are copied into a frame on the emulated stack before the phase is read, and the
// firing code uses those copies. While live, the hit test comes first, then the step that follows
// the linked entry, then a five-state machine on word +114, then the draw tail. The states share
// one counter word, which serves as opening wait, shots fired and pause length, so a state must
// leave it as the next one expects.
Routine r_060EB946{module, 0x060EB946, f_060EB946, 660};

namespace {

// The overlay's data for the turret.
constexpr u32 kUnusedTable = 0x060F2DB4, kBurstList = 0x060F2DC4, kPartingList = 0x060F2DDC;
constexpr u32 kBurstEndScript = 0x060F28F4, kPauseEndScript = 0x060F2910;
constexpr u32 kOpenHit = 0x060F632C, kClosedHit = 0x060F6334;
constexpr u32 kDelayTable = 0x060F634C, kHealthTable = 0x060F6374, kDivisorTable = 0x060F6354;

constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;

// The frame: the spawner's result, then the three copies.
constexpr u32 kFrameBytes = 68;
// The kept shot takes 4 bytes, the two shot lists 24 each and the last table 16, so the copies end
// exactly at the 68 bytes reserved (52 + 16). A longer list means moving the later offsets and
// raising kFrameBytes with them.
constexpr u32 kShotKept = 0, kPartingCopy = 4, kBurstCopy = 28, kUnusedCopy = 52;

namespace f {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kSize = 16, kPattern = 20, kDrawFlags = 22, kColour = 24,
              kScreenY = 30, kY = 56, kBaseColour = 102, kGraphics = 108, kParameter = 112, kState = 114,
              kSavedHealth = 116, kNear = 118, kBurstSize = 122, kCount = 124, kHitShape = 0x8E,
              kHitFlags = 0x90, kHitMask = 0x91, kHealth = 0x92, kDelay = 0x96, kDelayBase = 0x97,
              kMarked = 0x98, kFlash = 0x9A, kScoreFactor = 0x9C;
} // namespace f

// Indexed by bits 8 to 11 of the spawn parameter: 0x0300 picks index 3, the id 32. Index 0 and
// indexes 6 to 15 all give 4.
constexpr u32 kEntryIds[16] = {4, 8, 16, 32, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr u32 kKindTurret = 0xF2;
constexpr u32 kFiringPattern = 32;
// Limits in 16.16 for the distance from f_0604E228: 96.0 while firing, 64.0 while pausing.
constexpr u32 kNearFiring = 0x600000, kNearPausing = 0x400000;
constexpr u32 kReferenceZ = 0xFFFE0000;
constexpr u32 kRemoveBelow = 0x01000000;
constexpr u32 kShotSlot = 0x100, kPartingSlot = 0x140, kSlots = 64;

// The draw tail's second step: only projected, and removed once it has
// fallen far enough.
void project_only(const OverlayCode& c, u32 slot, u32 at) {
    c.run(at + 0x18, at + 0x1E, 5);
    c.call(p_mnk::f_0604EEA6, at + 0x1C, slot + f::kRecord);
    c.run(at + 0x20, at + 0x2A, 9);
    // The comparison is signed, so a negative height never passes the 256.0 limit.
    if (i32(ld32(slot + f::kY)) > i32(kRemoveBelow)) st8(slot + f::kKind, 0);
}

// The draw tail: queued when on screen, else only projected.
void draw_tail(const OverlayCode& c, u32 slot, u32 at) {
    c.run(at, at + 6, 5);
    const u32 off = c.call(p_mnk::f_0604EBFC, at + 4, slot + f::kRecord);
    c.run(at + 8, at + 0x0C, 3);
    // The height limit is applied on this path alone; a turret that gets queued for drawing is not
    // tested against it.
    if (off != 0) return project_only(c, slot, at);
    c.run(at + 0x0E, at + 0x16, 6);
    c.call(p_mnk::f_0600E454, at + 0x14, slot + f::kRecord, kReferenceZ);
}

void set_up(const OverlayCode& c, u32 slot) {
    SH2Context& ctx = c.ctx;
    c.run(0x60, 0x6E, 12);
    const u32 id = kEntryIds[(ld16(slot + f::kParameter) >> 8) & 15];
    const u32 linked = c.call(p_mnk::f_06015654, 0x6C, slot, id);
    c.run(0x70, 0x76, 5);
    // No entry was found for the id, so the slot is given up before the turret is counted as
    // appeared.
    if (linked == 0xFFFFFFFF) {
        st8(slot + f::kKind, 0);
        return;
    }
    c.run(0x78, 0x8E, 36);
    st8(slot + f::kKind, kKindTurret);
    st16(slot + f::kDrawFlags, 0x0080);
    st8(slot + f::kSize, 24);
    st16(slot + f::kPattern, 1);
    st32(slot + f::kGraphics, kTurretPatterns);
    st16(slot + f::kBaseColour, 0x0770);
    c.run(0x90, 0xA6, 36);
    st16(slot + f::kColour, 0x0770);
    st8(slot + f::kHitMask, 2);
    st8(slot + f::kHitFlags, 0);
    st16(slot + f::kHitShape, 1);
    st8(slot + f::kFlash, 0);
    st8(slot + f::kScoreFactor, 0);
    c.call(p_mnk::f_0601617C, 0xA8, slot + f::kRecord, kOpenScript);
    c.run(0xAC, 0xB0, 5);
    c.call(p_mnk::f_0604432E, 0xAE, slot, 16u);
    c.run(0xB2, 0xB6, 4);
    c.call(p_mnk::f_060156F8, 0xB4, slot);
    c.run(0xB8, 0xBC, 4);
    c.call(p_mnk::f_0604EEA6, 0xBA, slot + f::kRecord);
    c.run(0xBE, 0xD4, 24);
    st8(slot + f::kMarked, 1);
    // Game progress is scaled to the element size: 0x40 reads byte 2 of the delay table but
    // halfword 4 of the health table. Progress up to 255 stays within the eight bytes that lie
    // before kDivisorTable and the sixteen halfwords that lie before kHealthTable.
    const u32 progress = ld32(p_mnk::kGameProgress);
    st8(slot + f::kDelayBase, ld8(kDelayTable + (progress >> 5)));
    c.run(0xD6, 0xD8, 3);
    const u32 delay = c.random(0xD6);
    c.run(0xDA, 0xF0, 30);
    st8(slot + f::kDelay, delay & 31);
    st16(slot + f::kHealth, ld16(kHealthTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    // The saved copy must start equal to the health, because a hit test on a closed pattern is
    // followed by copying it back.
    st16(slot + f::kSavedHealth, ld16(slot + f::kHealth));
    c.run(0xF2, 0x108, 30);
    st32(kAppeared, ld32(kAppeared) + 1);
    st16(slot + f::kState, 0);
    st16(slot + f::kNear, 0);
    // The address of the burst size waits on the emulated stack across the two calls below and is
    // popped when the result is stored.
    push(ctx, slot + f::kBurstSize);
    const u32 draw = c.random(0x106);
    c.run(0x10A, 0x118, 14);
    // f_060567B8 finds its operands in r1 and r0, not in call arguments, so both must be set right
    // before the call.
    ctx.r[1] = draw;
    ctx.r[0] = lds16(kDivisorTable + 2 * (ld32(p_mnk::kGameProgress) >> 4));
    const u32 size = c.call(p_mnk::f_060567B8, 0x116);
    c.run(0x11A, 0x122, 9);
    // The burst ends when the count exceeds this size, so a stored 5 lets six shots out.
    st16(pop(ctx), size + 3);
    c.run(0x124, 0x126, 3);
    const u32 count = c.random(0x124);
    c.run(0x128, 0x136, 12);
    // The wait is 1 to 32 calls. The added 1 matters: state 0 decrements before testing, so a
    // start of zero would wrap to 0xFFFF.
    st16(slot + f::kCount, (count & 31) + 1);
    st8(slot + f::kPhase, 1);
}

// One shot of the burst: the spread round the aim, and the shot's word and
// the next delay when a shot came back.
void fire(const OverlayCode& c, u32 slot, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E0, 0x1E6, 5);
    const u32 aim = c.call(p_mnk::f_0604751E, 0x1E4, slot + f::kRecord);
    push(ctx, aim);
    c.run(0x1E8, 0x1EA, 3);
    const u32 spread = c.random(0x1E8);
    c.run(0x1EC, 0x1FE, 20);
    // The spread is added to one side of the aim, in steps of 0x100 from 0 to 0x1F00: a draw of
    // 0x1234 adds 0x1200.
    const u32 direction = pop(ctx) + (spread & 0x1F00);
    // The fifth argument goes on the emulated stack, and the caller takes it off again after the
    // call.
    push(ctx, kSlots);
    const u32 shot = c.call(p_mnk::f_060324A4, 0x1FC, slot, frame + kBurstCopy, direction, kShotSlot);
    ctx.r[15] += 4;
    c.run(0x200, 0x206, 6);
    st32(frame + kShotKept, shot);
    // With no shot made, neither the delay nor the count changes, so the next call may try again
    // at once.
    if (shot == 0) return;
    push(ctx, shot + f::kState);
    c.run(0x208, 0x20A, 3);
    const u32 r1 = c.random(0x208);
    c.run(0x20C, 0x214, 9);
    // Gives -256 to -511 as a halfword; a low byte of 10 gives -266.
    st16(pop(ctx), 0u - 256 - (r1 & 255));
    c.run(0x216, 0x218, 3);
    const u32 r2 = c.random(0x216);
    c.run(0x21A, 0x234, 26);
    // From the second shot on, the wait is the progress-based base plus 0 to 31; the first wait,
    // drawn in set_up, has no base.
    st8(slot + f::kDelay, (r2 & 31) + lds8(slot + f::kDelayBase));
    st16(slot + f::kCount, ld16(slot + f::kCount) + 1);
}

// The running state's step on word +114.
void state_work(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x170, 0x17E, 14);
    switch (ld16(slot + f::kState)) {
    case 0:
        c.run(0x180, 0x18C, 11);
        st16(slot + f::kCount, ld16(slot + f::kCount) - 1);
        if (ld16(slot + f::kCount) == 0) st16(slot + f::kState, 1);
        return;
    case 1: {
        c.run(0x18E, 0x192, 4);
        // The script is stepped before the pattern is read, so the test below sees this call's
        // pattern.
        c.call(p_mnk::f_0601612A, 0x190, slot + f::kRecord);
        c.run(0x194, 0x19C, 8);
        if (ld16(slot + f::kPattern) == kFiringPattern) {
            c.run(0x19E, 0x1A2, 4);
            const u32 d = c.call(p_mnk::f_0604E228, 0x1A0, slot + f::kRecord);
            c.run(0x1A4, 0x1B0, 11);
            // A nonzero near word counts as near even if the player has moved off again. Setting
            // it to 1 here makes state 3 close the turret on its first call, by way of state 2.
            if (d < kNearFiring || ld16(slot + f::kNear) != 0) {
                c.run(0x1B2, 0x1BE, 13);
                st16(slot + f::kNear, 1);
                st16(slot + f::kState, ld16(slot + f::kState) + 1);
                return;
            }
            c.run(0x1C0, 0x1C6, 7);
            if (ld8(slot + f::kDelay) != 0) {
                c.run(0x1C8, 0x1CE, 7);
                st8(slot + f::kDelay, ld8(slot + f::kDelay) - 1);
            } else if (c.run(0x1D0, 0x1DE, 9), i32(lds16(slot + f::kScreenY)) > 35) {
                st16(slot + f::kState, ld16(slot + f::kState) + 1);
            } else {
                fire(c, slot, frame);
            }
        }
        c.run(0x236, 0x244, 14);
        // Reached on patterns other than the firing one too. The count starts each burst at zero
        // because states 0 and 3 both leave when it gets there.
        if (i32(lds16(slot + f::kCount)) > i32(lds16(slot + f::kBurstSize)))
            st16(slot + f::kState, ld16(slot + f::kState) + 1);
        return;
    }
    case 2: {
        c.run(0x246, 0x24C, 5);
        c.call(p_mnk::f_0601617C, 0x24A, slot + f::kRecord, kBurstEndScript);
        c.run(0x24E, 0x250, 3);
        const u32 r = c.random(0x24E);
        c.run(0x252, 0x264, 20);
        // A pause of 60 to 91 calls, so the first decrement in state 3 cannot reach zero.
        st16(slot + f::kCount, (r & 31) + 60);
        st16(slot + f::kState, ld16(slot + f::kState) + 1);
        return;
    }
    case 3:
        c.run(0x266, 0x272, 11);
        st16(slot + f::kCount, ld16(slot + f::kCount) - 1);
        // The end of the pause is tested before closing, so on that call the turret reopens
        // whatever its screen y or near word says.
        if (ld16(slot + f::kCount) == 0) {
            c.run(0x274, 0x27A, 5);
            c.call(p_mnk::f_0601617C, 0x278, slot + f::kRecord, kPauseEndScript);
            c.run(0x27C, 0x280, 4);
            st16(slot + f::kState, 1);
            return;
        }
        c.run(0x282, 0x292, 15);
        // Only the value 1 closes the turret here; 2 does not match and lets the pause run on.
        if (i32(lds16(slot + f::kScreenY)) > 45 || ld16(slot + f::kNear) == 1) {
            c.run(0x294, 0x29A, 5);
            c.call(p_mnk::f_0601617C, 0x298, slot + f::kRecord, kCloseScript);
            c.run(0x29C, 0x2A4, 9);
            st16(slot + f::kState, ld16(slot + f::kState) + 1);
            return;
        }
        {
            c.run(0x2A6, 0x2AA, 4);
            const u32 d = c.call(p_mnk::f_0604E228, 0x2A8, slot + f::kRecord);
            c.run(0x2AC, 0x2B6, 9);
            // Coming near during the pause marks 2, not 1: the turret finishes the pause and opens
            // again, then state 1 sees the nonzero word at the firing pattern and ends the burst
            // before a shot.
            if (d < kNearPausing) st16(slot + f::kNear, 2);
            c.run(0x2B8, 0x2BC, 4);
            c.call(p_mnk::f_0601612A, 0x2BA, slot + f::kRecord);
        }
        return;
    // No state follows this one: the closing script is stepped and firing does not resume.
    case 4:
        c.run(0x2BE, 0x2C2, 4);
        c.call(p_mnk::f_0601612A, 0x2C0, slot + f::kRecord);
        return;
    default:
        return;
    }
}

void destroyed(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x2C4, 0x2CA, 5);
    c.call(p_mnk::f_060464A8, 0x2C8, slot + f::kRecord, 3u);
    c.run(0x2CC, 0x2D2, 5);
    c.call(p_mnk::f_0602A246, 0x2D0, slot, 5000u);
    c.run(0x2D4, 0x2E6, 17);
    st32(kDestroyed, ld32(kDestroyed) + 1);
    c.call(p_mnk::f_06032014, 0x2E4, slot + f::kRecord, frame + kPartingCopy, kPartingSlot, kSlots);
    c.run(0x2E8, 0x2FA, 20);
    // With hit flags and mask cleared, the wreck is left out of the hit setup, and phase 2 makes
    // no hit test.
    st8(slot + f::kHitFlags, 0);
    st8(slot + f::kHitMask, 0);
    st16(slot + f::kColour, ld16(slot + f::kBaseColour));
    c.run(0x2FC, 0x2FE, 3);
    const u32 r = c.random(0x2FC);
    c.run(0x300, 0x30C, 12);
    // Picks one of four wreck patterns, 33 to 36.
    st16(slot + f::kPattern, (r & 3) + 33);
    st8(slot + f::kPhase, 2);
}

void running(const OverlayCode& c, u32 slot, u32 frame) {
    c.run(0x138, 0x142, 8);
    const u32 pattern = ld16(slot + f::kPattern);
    if (pattern > 10) {
        c.run(0x144, 0x14C, 9);
        st8(slot + f::kHitFlags, 0x20);
        const u32 hit = c.call(p_mnk::f_06027A2E, 0x14A, slot, kOpenHit);
        c.run(0x14E, 0x152, 4);
        // Returning here skips the link step and the draw tail for this call; the wreck is drawn
        // from the next call on.
        if (hit == 0xFFFFFFFF) return destroyed(c, slot, frame);
        c.run(0x154, 0x158, 5);
        // Damage taken while open is kept by making it the new saved value.
        st16(slot + f::kSavedHealth, ld16(slot + f::kHealth));
    } else {
        c.run(0x15A, 0x160, 7);
        st8(slot + f::kHitFlags, 0);
        // Pattern 1, the one set_up starts with, gets no hit test at all, and its colour is put
        // back to the base.
        if (pattern == 1) {
            st16(slot + f::kColour, ld16(slot + f::kBaseColour));
        } else {
            c.run(0x162, 0x166, 5);
            c.call(p_mnk::f_06027A2E, 0x164, slot, kClosedHit);
            c.run(0x168, 0x16C, 5);
            // Damage from the closed test is undone: with 40 saved, a hit that leaves 37 is set
            // back to 40. The test's result is not looked at, so it cannot destroy the turret.
            st16(slot + f::kHealth, ld16(slot + f::kSavedHealth));
        }
    }
    c.run(0x16E, 0x16E, 1);
    c.call(p_mnk::f_060156F8, 0x16E, slot);
    // Up to this screen y the state machine stands still, so waits and pauses do not count down.
    if (i32(lds16(slot + f::kScreenY)) <= -112) return project_only(c, slot, 0x310);
    state_work(c, slot, frame);
    draw_tail(c, slot, 0x310);
}

} // namespace

void f_060EB946(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EB946);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    copy_table(frame + kUnusedCopy, kUnusedTable, 16);
    copy_table(frame + kBurstCopy, kBurstList, 24);
    copy_table(frame + kPartingCopy, kPartingList, 24);
    c.run(0x18, 0x5E, 96);
    switch (ld8(slot + f::kPhase)) {
    case 0:
        set_up(c, slot);
        break;
    case 1:
        running(c, slot, frame);
        break;
    case 2:
        c.run(0x33C, 0x340, 4);
        // The wreck still follows its entry before drawing, and the draw tail can still remove it
        // by height.
        c.call(p_mnk::f_060156F8, 0x33E, slot);
        draw_tail(c, slot, 0x310);
        break;
    default:
        break;
    }
    c.run(0x342, 0x358, 26);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_l

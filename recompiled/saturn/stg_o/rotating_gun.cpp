// The rotating gun part of a revolving mount: it turns with the mount and
// shows one of 32 facing pictures, can be hit only at the front facings or
// while open, and when it comes round to facing 0 with attacks allowed it
// holds the mount, opens, fires its bursts and closes. It shares one
// durability pool with the mount and tells the mount's parent it lives.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs one frame of the gun according to its phase byte: 0 sets the slot up and joins it to its
// mount, 1 follows the mount's turn, 2 steps the opening and closing script, and 3 fires. Phases 1
// to 3 first fetch the mount, then run one handler and then common_tail, which exchanges
// durability with the mount, tests for hits and draws. The phase is read once, so a change takes
// effect at the next call. Each path ends in a single leave, which undoes the entry's stack frame,
// so nothing may run after leave or free_slot.
Routine r_060E3658{module, 0x060E3658, f_060E3658, 388};

namespace {
using namespace o_slot;

constexpr u32 kGunKind = 0x99;
constexpr u32 kGunColour = 0x0100;
constexpr u32 kFacingPatterns = 0x060EBF12;
constexpr u32 kFacingWords = 0x060EBF52;
constexpr u32 kScript = 0x060EBF92;
constexpr u32 kSpacingTable = 0x060ED294;
constexpr u32 kBurstTable = 0x060ED2A4;
constexpr u32 kLastButOneList = 0x060ED2B4;
constexpr u32 kShotList = 0x060ED2E4;
constexpr u32 kHitBlock = 0x060ED308;
constexpr u32 kHitBlockBytes = 8;
constexpr u32 kFrameBytes = 8;
constexpr u32 kAnimationFlags = 19;
constexpr u32 kFacingWord = 32;
constexpr u32 kFacingOffset = 112;
constexpr u32 kFacing = 122;
constexpr u32 kShotsLeft = 124;
constexpr u32 kUnused = 126;
constexpr u32 kSpacing = 151;
constexpr u32 kWeight = 158;
constexpr u32 kMountHold = 112;
constexpr u32 kMountParts = 114;
constexpr u32 kMountBursts = 124;
constexpr u32 kMountTurn = 128;
constexpr u32 kAttacksAllowed = 0x0008;
constexpr u32 kAliveMark = 0x0800;
constexpr u32 kFirstShotDelay = 5;

namespace at {
// Offsets of the call instructions from the routine's start. The run before each call ends two
// bytes further on, because the SH-2 executes the delay slot before the callee: the call at 0x5A
// follows a run up to 0x5C.
constexpr u32 kDurability = 0x5A;
constexpr u32 kLink = 0x94;
constexpr u32 kFollow = 0xDC;
constexpr u32 kOpen = 0x11C;
constexpr u32 kStep = 0x16A;
constexpr u32 kShots = 0x1EE;
constexpr u32 kHit = 0x23A;
constexpr u32 kDraw = 0x26C;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x282, 0x294, 10);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

void free_slot(const OverlayCode& c, u32 s) {
    c.run(0x296, 0x298, 2);
    st8(s + kKind, 0);
    leave(c);
}

// Each table halfword covers 32 steps of progress: progress 70 gives index 2, byte offset 4. Both
// tables used here end 16 bytes on, where the next one starts, so progress must stay below 256.
u32 progress_word(u32 table) {
    return ld16(table + 2 * (ld32(p_mnk::kGameProgress) >> 5));
}

void mark_alive(u32 grandparent) {
    st16(grandparent + kCommand, ld16(grandparent + kCommand) | kAliveMark);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x28, 0x5C, 40);
    st8(s + kKind, kGunKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, kGunColour);
    st16(s + kColour, kGunColour);
    st8(s + kHitClass, 0x84);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 0);
    st16(s + kWeight, 0x1000);
    c.call(p_mnk::f_0602AE7C, at::kDurability, s, kDurabilityTable);
    c.run(0x5E, 0x96, 34);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0);
    st16(s + kSecondScale, 0x0100);
    st16(s + kUnused, 0);
    st16(s + kFacing, 0);
    const u32 spacing = progress_word(kSpacingTable);
    st8(s + kSpacing, spacing);
    st8(s + kCountdown, spacing);
    const u32 mount = c.call(p_mnk::f_060328FC, at::kLink, s);
    c.run(0x98, 0x9A, 2);
    if (mount == 0) return free_slot(c, s);
    c.run(0x9C, 0xCA, 26);
    st16(mount + kMountParts, ld16(mount + kMountParts) + 1);
    // Adds the gun's own share to the pool: a mount at 40 and a gun at 30 make 70. From the next
    // call on, common_tail overwrites the gun's value with that total.
    st16(mount + kDurability, ld16(mount + kDurability) + ld16(s + kDurability));
    mark_alive(ld32(mount + kParent));
    st8(s + kPhase, 1);
    leave(c);
}

void turning(const OverlayCode& c, u32 s, u32 mount, u32 grandparent) {
    c.run(0xE0, 0x10E, 20);
    // The high byte of the mount's signed turn counts whole facings, and the offset places this
    // gun around the mount. Offset 16 with turn 0x1000 gives 32, which the mask wraps to 0; offset
    // 0 with turn 0xFF00 gives -1, which becomes 31. The mask also keeps the index inside the two
    // 32-entry tables.
    const u32 facing = (lds16(s + kFacingOffset) + u32(i32(lds16(mount + kMountTurn)) >> 8)) & 31;
    st16(s + kFacing, facing);
    if (facing == 0 && (ld16(grandparent + kCommand) & kAttacksAllowed) != 0) {
        c.run(0x110, 0x11E, 4);
        c.call(p_mnk::f_0601617C, at::kOpen, s + kRecord, kScript);
        c.run(0x120, 0x132, 10);
        st8(s + kCredit, 0x20);
        st8(s + kPhase, 2);
        st16(mount + kMountHold, 0xFFFF);
    }
    c.run(0x134, 0x15C, 18);
    const u32 index = lds16(s + kFacing);
    st16(s + kPattern, ld16(kFacingPatterns + 2 * index));
    st16(s + kFacingWord, ld16(kFacingWords + 2 * index));
}

void animating(const OverlayCode& c, u32 s, u32 mount) {
    c.run(0x15E, 0x16C, 4);
    const u32 step = c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    c.run(0x16E, 0x172, 3);
    if (step == 0) return;
    c.run(0x174, 0x17C, 5);
    // A nonzero step has two meanings, told apart by this byte: 1 says the gun is open and may
    // fire, any other value that it has closed.
    if (ld8(s + kAnimationFlags) == 1) {
        c.run(0x17E, 0x19E, 18);
        st8(s + kCountdown, kFirstShotDelay);
        st16(s + kShotsLeft, progress_word(kBurstTable));
        st8(s + kAnimationFlags, 0);
        st8(s + kPhase, 3);
        return;
    }
    c.run(0x1A0, 0x1C0, 18);
    st8(s + kCredit, 0);
    st16(mount + kMountHold, 0);
    // Moves the mount one whole facing on. If it stayed where it was, the gun would find facing 0
    // again and reopen on its next call while attacks are allowed.
    st16(mount + kMountTurn, ld16(mount + kMountTurn) + 0x100);
    st8(s + kPhase, 1);
}

void firing(const OverlayCode& c, u32 s, u32 mount) {
    SH2Context& ctx = c.ctx;
    c.run(0x1C2, 0x1CE, 7);
    // A delay of 5 reaches 0 on the fifth call and fires on that same call. Spacings of 0 and 1
    // both fire on every call.
    const u32 delay = ld8(s + kCountdown);
    if (delay != 0) {
        st8(s + kCountdown, delay - 1);
        if (u8(delay - 1) != 0) return;
    }
    c.run(0x1D0, 0x1F0, 18);
    // The count drops before it is tested, so a burst of 4 uses kLastButOneList for its third shot
    // and a burst of 1 never uses it. The table must not give 0, which would wrap to 0xFFFF.
    const u32 left = ld16(s + kShotsLeft) - 1;
    st16(s + kShotsLeft, left);
    // The fifth argument travels on the stack. The 4 bytes must come off again after the call,
    // because common_tail passes r15 itself as the address of the hit block.
    push(ctx, kDownward64);
    c.call(p_mnk::f_060324A4, at::kShots, s, u16(left) == 1 ? kLastButOneList : kShotList, 0, kShotSlots);
    ctx.r[15] += 4;
    c.run(0x1F2, 0x214, 16);
    if (ld16(s + kShotsLeft) == 0) {
        st16(mount + kMountBursts, ld16(mount + kMountBursts) + 1);
        st8(s + kPhase, 2);
    }
    st8(s + kCountdown, ld8(s + kSpacing));
}

// The shared pool, the hit test at the front facings, the draw and the
// alive mark; a spent pool frees the part undrawn.
void common_tail(const OverlayCode& c, u32 s, u32 mount, u32 grandparent) {
    SH2Context& ctx = c.ctx;
    c.run(0x216, 0x224, 8);
    // The pool is copied in before the hit test and written back after it, so damage done through
    // the mount's other parts since the last call is kept.
    st16(s + kDurability, ld16(mount + kDurability));
    if (ld16(s + kDurability) == 0) return free_slot(c, s);
    c.run(0x226, 0x232, 7);
    const i32 facing = i32(lds16(s + kFacing));
    // Facings 28 to 31 and 0 to 3 pass. An open gun stays at facing 0, since phases 2 and 3 do not
    // recompute it, and so it is tested on every call.
    if (facing < 4 || facing >= 28) {
        c.run(0x234, 0x23C, 4);
        if (c.call(p_mnk::f_06027D42, at::kHit, s, ctx.r[15]) == 0xFFFFFFFF) {
            c.run(0x23E, 0x244, 4);
            // Another gun on the same mount finds this 0 in its next common_tail and frees itself
            // as well.
            st16(mount + kDurability, 0);
            return free_slot(c, s);
        }
    } else {
        c.run(0x246, 0x24C, 4);
        st16(s + kColour, ld16(s + kSavedColour));
    }
    c.run(0x24E, 0x26E, 10);
    st16(mount + kDurability, ld16(s + kDurability));
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);
    c.run(0x270, 0x280, 7);
    mark_alive(grandparent);
    leave(c);
}
} // namespace

void f_060E3658(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3658);
    c.run(0x00, 0x26, 24);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    copy_table(ctx.r[15], kHitBlock, kHitBlockBytes);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 3) return leave(c);
    c.run(0xCC, 0xDE, 6);
    const u32 mount = c.call(p_mnk::f_060329FC, at::kFollow, s);
    if (mount == 0) return free_slot(c, s);
    const u32 grandparent = ld32(mount + kParent);
    if (phase == 1) turning(c, s, mount, grandparent);
    if (phase == 2) animating(c, s, mount);
    if (phase == 3) firing(c, s, mount);
    common_tail(c, s, mount, grandparent);
}

} // namespace p_stg_o

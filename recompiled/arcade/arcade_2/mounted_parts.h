// What the parts that ride on the stage 3 large enemies share: their slot
// fields, the overlay's tables that several of them read, the copy of a hit
// parameter block into the frame, the level index, and the end that spawns
// the main program's death group and hands the slot to its explosion object.
#pragma once
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_arcade_2::part {

// Slot fields (offsets from the slot).
constexpr u32 kKind = 0x00, kPhase = 0x02, kParent = 0x08, kRecord = 0x10, kSize = 0x10, kAnimFlags = 0x13;
constexpr u32 kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18, kDrawWord = 0x20, kX = 0x34, kY = 0x38;
constexpr u32 kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48, kOffsetX = 0x4C;
constexpr u32 kOffsetY = 0x50, kOffsetZ = 0x54, kSpeed = 0x58, kHeading = 0x5E, kScale2 = 0x62;
constexpr u32 kSavedColour = 0x66, kDrawData = 0x6C, kWord70 = 0x70, kWord72 = 0x72, kCommand = 0x74;
constexpr u32 kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kCountdown = 0x96;
constexpr u32 kReload = 0x97, kFlash = 0x9A, kScoreByte = 0x9C, kMass = 0x9E;

constexpr u32 kPartKind = 0x99, kBusy = 0x8000, kLockOn = 0x20;
constexpr u32 kDestroyed = 0xFFFFFFFF;
// Slot ranges: shots from slot 319 down, death groups from 383 down.
constexpr u32 kShotSlots = 0x100, kHighSlots = 0x140, kSlotsDown = 0xFFFF8040;
constexpr u32 kExplosionHandler = 0x060291EC; // the main program's explosion object, passed as a value

// The level of the eight-entry tables and the index of the sixteen-entry ones.
inline u32 level() {
    return ld32(p_stv::kGameProgress) >> 5;
}
inline u32 level16() {
    return ld32(p_stv::kGameProgress) >> 4;
}

// The hit parameter block, copied into the frame as two longs.
inline void copy_hit_block(u32 to, u32 from) {
    copy_longs(to, from, 8);
}

// The death group at the part's position, its call at group_at, and the slot
// handed to the explosion object by the call at hand_at.
inline void death_group(const StageCode& c, u32 s, u32 group_at, u32 hand_at) {
    c.call(p_stv::f_0602EABA, group_at, s + kRecord, p_stv::enemies_a::kFlyerDebris, kHighSlots, kSlotsDown);
    c.run(group_at + 4, hand_at - 2, 3);
    c.call(p_stv::f_06005F68, hand_at, kExplosionHandler, s);
}

// A countdown byte: true when it is 0 or runs down to 0 in this call.
inline bool count_down(u32 at) {
    const u32 n = ld8(at);
    if (n == 0) return true;
    st8(at, n - 1);
    return u8(n - 1) == 0;
}

// The same for a countdown word.
inline bool count_down16(u32 at) {
    const u32 n = ld16(at);
    if (n == 0) return true;
    st16(at, n - 1);
    return u16(n - 1) == 0;
}

// The marks that a part's set-up opens with: its kind, drawing words and data,
// pattern, colours, hit mask, lock-on byte and hit kind word, in that order;
// and the flash, score and size bytes that most set-ups clear after them.
inline void mark_part(u32 s, u32 pattern, u32 colour, u32 hit_mask, u32 hit_flags) {
    st8(s + kKind, kPartKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawData, kPartPatterns);
    st16(s + kPattern, pattern);
    st16(s + kSavedColour, colour);
    st16(s + kColour, colour);
    st8(s + kHitMask, hit_mask);
    st8(s + kHitFlags, hit_flags);
    st16(s + kHitShape, 0);
}
inline void clear_flash(u32 s) {
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0);
}

// The set-up marks of the shots that a parent holds until they launch.
constexpr u32 kShotColour = 0x02A0, kShotGraphics = 0x060EF428;
inline void mark_shot(u32 s, u32 kind) {
    st8(s + kKind, kind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawData, kShotGraphics);
    st16(s + kSavedColour, kShotColour);
    st16(s + kColour, kShotColour);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kPattern, 0);
    st8(s + kSize, 8);
}

// After the parent follow at jsr: true while the part goes on with its
// parent. Otherwise the call has ended: a broken link frees the slot (its
// store at free_at), and a parent whose hit points are gone, or whose
// command word has one of end_bits, runs `spent`.
template <typename Leave, typename Spent>
bool keeps_parent(const StageCode& c, u32 s, u32 parent, u32 jsr, u32 free_at, u32 end_bits, Leave leave,
                  Spent spent) {
    c.run(jsr + 4, jsr + 8, 3);
    if (parent == 0) {
        c.run(free_at, free_at + 4, 3);
        st8(s + kKind, 0);
        leave(c);
        return false;
    }
    c.run(jsr + 10, jsr + 16, 4);
    if (ld16(parent + kHitPoints) == 0 || (ld16(parent + kCommand) & end_bits) != 0) {
        spent();
        return false;
    }
    return true;
}

// The linked part spawn with its count word pushed as a fifth argument.
inline u32 spawn_linked(const StageCode& c, u32 jsr, u32 s, u32 list, u32 angle, u32 first, u32 count) {
    SH2Context& ctx = c.ctx;
    push(ctx, count);
    const u32 r = c.call(p_stv::f_0602EFC0, jsr, s, list, angle, first);
    ctx.r[15] += 4;
    return r;
}

} // namespace p_arcade_2::part

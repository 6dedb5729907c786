// A part that rides on its parent while its animation plays and detaches at
// the animation's signal (bit 0 of the step result): it then flies straight
// along its heading at the progress level's speed, optionally runs its depth
// to 0, and is removed out of sight or on contact with an entry of the hit
// list being filled. It is drawn flat every frame it is not removed.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

// Each call advances one slot by a phase byte: phase 0 fills the slot in and goes straight on to
// its first riding step, phase 1 rides and phase 2 flies. Set-up marks the part's bit in its
// parent's mask, and the riding step takes it out again at detachment. Both steps return whether
// the slot is still in use, and the entry point draws it on that answer.
Routine r_06043A7C{module, 0x06043A7C, f_06043A7C, 363};

namespace {
using namespace enemies_f;
constexpr u32 kPartKind = 0x87, kDrawFlags = 0x80, kPartColour = 0x640, kPartSize = 8;
constexpr u32 kAnnounce = 47, kEntryByte = 10, kFlyingMask = 0x41;
// Option bits in the low byte of the spawn word; its low four bits go to parent_gone as a number.
constexpr u32 kOnRecord = 0x10, kOwnAngle = 0x20, kFollowAttach = 0x40, kToDepthZero = 0x80;
constexpr u32 kRiding = 1, kFlying = 2;

// Progress in steps of 32, used as a table index: progress 70 gives 2, the third entry.
u32 band() {
    return ld32(kGameProgress) >> 5;
}

void set_up(Calls& c, u32 s, u32 at) {
    u32* r = c.ctx.r;
    st8(s + slot::kKind, kPartKind);
    st16(s + part::kDrawFlags, kDrawFlags);
    st32(s + part::kFrameTable, kProjectilePatterns);
    st16(s + part::kSavedColour, kPartColour);
    st16(s + part::kColour, kPartColour);
    st8(s + part::kScoreFlags, 0);
    st8(s + part::kHitMask, 0);
    st16(s + part::kPattern, 0);
    st16(s + part::kHitShape, 1);
    st8(s + part::kSize, kPartSize);
    st16(s + part::kSpeed, ld16(kDetachSpeeds + 2 * band()));
    // Must come before the next line drops the high byte, which ends up here times 16: 0x9234
    // gives 0x0920, the mask removing the copied sign bits.
    st16(s + part::kSizeWord, u32(i32(lds16(s + part::kSpawnWord)) >> 4) & 0x0FF0);
    st16(s + part::kSpawnWord, ld16(s + part::kSpawnWord) & 0xFF);
    set_part_bit(c, s, at + 0x6A);
    st16(s + part::kAngle, (ld16(s + part::kSpawnWord) & kOwnAngle) ? ld16(s + part::kHeading) : 0);
    const u32 parent = ld32(s + part::kParent);
    st16(parent + part::kPartMask, ld16(parent + part::kPartMask) | ld16(s + part::kPartBit));
    r[5] = 0x10;
    c.call(f_060407FA, s, at + 0xAC);
    c.call(f_0600BEF8, s + part::kRecord, at + 0xB4);
    r[5] = kProjectileScript;
    c.call(f_060141CC, s + part::kRecord, at + 0xC0);
    st8(s + part::kByte98, kEntryByte);
    c.call(f_06011B44, kAnnounce, at + 0xD0);
    st8(s + part::kPhase, kRiding);
}

// The riding step; false when the part was released.
bool ride(Calls& c, u32 s, u32 at) {
    u32* r = c.ctx.r;
    const u32 word = ld16(s + part::kSpawnWord);
    if (parent_gone(c, s, ld16(s + part::kAngle), word & 0x0F, word & kOnRecord, at + 0xF4)) {
        st8(s + slot::kKind, 0);
        return false;
    }
    if (ld16(s + part::kSpawnWord) & kFollowAttach) add_attach_point(c, s, at + 0x11A);
    if (c.call(f_0601417A, s + part::kRecord, at + 0x16A) & 1) {
        const u32 parent = ld32(s + part::kParent);
        st16(parent + part::kPartMask, ld16(parent + part::kPartMask) & ld16(s + part::kPartClear));
        // Sets x and y velocity only, from the heading's high byte, so 0x4000 and 0x4080 fly
        // alike.
        r[5] = lds16(s + part::kHeading);
        r[6] = lds16(s + part::kSpeed);
        c.call(f_060423E0, s + part::kVelocityX, at + 0x18E);
        // The mask has been 0 since set-up; a non-zero value turns on the contact test in fly.
        st8(s + part::kHitMask, kFlyingMask);
        st8(s + part::kPhase, kFlying);
    }
    return true;
}

bool fly(Calls& c, u32 s, u32 at) {
    u32* r = c.ctx.r;
    c.call(f_0601417A, s + part::kRecord, at + 0x1B6);
    c.call(f_06014412, s, at + 0x1BE);
    if (ld16(s + part::kSpawnWord) & kToDepthZero) {
        r[5] = 0;
        r[6] = ld32(kDetachDepthSteps + 4 * band());
        c.call(f_060415EC, s + part::kZ, at + 0x1E0);
    }
    // Only an all-ones result removes the part; other non-zero results let it fly on.
    if (c.call(f_0604AEE4, s + part::kRecord, at + 0x1EA) == 0xFFFFFFFF) {
        st8(s + slot::kKind, 0);
        return false;
    }
    if (ld8(s + part::kHitMask) != 0 && c.call(f_06024BDA, s, at + 0x204) == 0) {
        st8(s + slot::kKind, 0);
        return false;
    }
    return true;
}
} // namespace

void f_06043A7C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06043A7C);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_06043A7C.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 phase = ld8(s + part::kPhase);
    // Stays false for an unknown phase, which leaves the slot untouched and undrawn.
    bool draw = false;
    if (phase == 0) {
        set_up(c, s, at);
        draw = ride(c, s, at);
    } else if (phase == kRiding) {
        draw = ride(c, s, at);
    } else if (phase == kFlying) {
        draw = fly(c, s, at);
    }
    if (draw) c.call(f_0600ECAA, s + part::kRecord, at + 0x2B4);
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv

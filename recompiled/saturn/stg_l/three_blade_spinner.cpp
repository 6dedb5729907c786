// The three-blade spinner: it unfolds its blades while riding its parent,
// then breaks away and flies on a slowing, turning course, its blades
// spinning with its speed and shedding the objects of one of two spawn lists
// every frame; a hit or the speed running out plays its end animation.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Drives an object and its three blade records through set-up, unfolding, flight and end
// animation, one phase step per frame. The slot keeps the spin, scale and pattern phase, and
// blade_step turns spin and pattern phase into blade positions and patterns during both unfolding
// and flight. The spawn lists are copied into the stack frame on entry, and blade_step passes on
// one of them from there. Blades are reached through the slot's piece pointer, so set-up has to
// reserve them before blade() is used. Every path out runs leave once, directly or through end, to
// undo framed_enter.
Routine r_060E7F66{module, 0x060E7F66, f_060E7F66, 599};

namespace {
constexpr u32 kAnimationFlags = 19; // signed byte: the end animation's hit size
constexpr u32 kDrawFlags = 22;
constexpr u32 kTurnRate = 90; // signed halfword
constexpr u32 kScale = 98;    // signed halfword
constexpr u32 kBaseColour = 102;
constexpr u32 kPatternTableField = 108;
constexpr u32 kSpacing = 114;
constexpr u32 kPatternPhase = 122; // 8.8 word
constexpr u32 kSpin = 124;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlash = 0x9A;
constexpr u32 kBonus = 0x9C;

// Fields of a blade record.
constexpr u32 kBladePattern = 4;
constexpr u32 kBladeFlags = 6;
constexpr u32 kBladeColour = 8;
constexpr u32 kBladeX = 36;
constexpr u32 kBladeY = 40;
constexpr u32 kBladeZ = 44;
constexpr u32 kBladeScale = 82;
constexpr u32 kBladePatternTable = 92;
constexpr u32 kBlades = 3;

constexpr u32 kSpawnLists = 0x060F2268; // two lists of 32 bytes
constexpr u32 kSpawnListBytes = 32;
constexpr u32 kFrame = 64;
constexpr u32 kBladePatterns = 0x060F2258;
constexpr u32 kGraphicsTable = 0x060F6120;
constexpr u32 kEndScript = 0x060F1552;
constexpr u32 kColourWord = 0x0200;
constexpr u32 kSize = 12;
constexpr u32 kHitMaskValue = 0x41;
constexpr u32 kSound = 74;
constexpr u32 kUnfolded = 0x0180;
constexpr u32 kUnfoldStep = 8;
constexpr u32 kSlowing = 4;
constexpr u32 kSpacingForward = 0x5500;
constexpr u32 kRadius = 1536;
constexpr u32 kSpawnFirstSlot = 320;
constexpr u32 kSpawnSlots = 64;

u32 blade(u32 slot, u32 k) {
    return ld32(slot + l_slot::kPieces) + kPieceBytes * k;
}

// Spins and places the blades, sheds the spawn list at the third, and draws
// them flat or in perspective; the calls stand from offset base on.
void blade_step(const OverlayCode& c, u32 slot, u32 frame, u32 base, SH2Fn draw) {
    SH2Context& ctx = c.ctx;
    c.run(base, base + 0x1E, 16);
    const u32 speed = lds16(slot + l_slot::kSpeed);
    const bool forward = ld16(slot + l_slot::kParam) != 0;
    const u32 quarter = u32(i32(speed) >> 2);
    // The spin is a halfword that wraps at a full turn. At speed 0x0200 it moves by 16 * 0x0200 =
    // 0x2000 a frame, an eighth of a turn, forward or backward by the slot's parameter.
    st16(slot + kSpin, forward ? ld16(slot + kSpin) + 16 * speed : ld16(slot + kSpin) - 16 * speed);
    // The pattern phase runs in the same direction as the spin, by a quarter of the speed: 0x0200
    // gives 0x80, half a pattern in 8.8.
    const u32 p =
        c.call(p_mnk::f_06031A92, base + 0x1E, slot + kPatternPhase, forward ? quarter : 0u - quarter, 4u);
    const u32 spacing = forward ? kSpacingForward : 0u - kSpacingForward;
    c.run(base + 0x22, base + 0x7C, 46);
    // The entries are four bytes apart, and +2 takes the low half of a big-endian long.
    const u32 pattern = ld16(kBladePatterns + 4 * p + 2);
    for (u32 k = kBlades; k-- > 0;)
        st16(blade(slot, k) + kBladePattern, pattern);
    st16(slot + kSpacing, spacing);
    u32 angle = 0;
    for (u32 k = 0; k < kBlades; k++) {
        if (k > 0) branch_poll(ctx, c.tm);
        c.run(base + 0x7E, base + 0xAA, 23);
        // Blades stand 0x5500 apart, close to a third of a turn, and the high byte picks one of
        // 256 directions. With the spin at 0x8000 and forward spacing the indices are 0x80, 0xD5
        // and 0x2A, the last after wrapping past 0x10000.
        angle = (ld16(slot + kSpin) + k * spacing) & 0xFFFF;
        const u32 i = angle >> 8;
        const u32 b = blade(slot, k);
        st32(b + kBladeX, ld32(slot + l_slot::kX) + kRadius * lds16(p_mnk::kDirectionXTable + 2 * i));
        st32(b + kBladeY, ld32(slot + l_slot::kY) - kRadius * lds16(p_mnk::kDirectionYTable + 2 * i));
    }
    c.run(base + 0xAC, base + 0xC6, 14);
    // The slot count is the fifth argument and so goes on the stack; the caller drops it
    // afterwards. angle still holds the third blade's direction from the loop, matching blade 2 in
    // the call. The parameter also picks the list, 32 bytes each in a 64-byte frame, so it must be
    // 0 or 1 although the direction tests take any nonzero value.
    push(ctx, kSpawnSlots);
    c.call(p_mnk::f_060322D0, base + 0xC6, blade(slot, 2),
           frame + kSpawnListBytes * lds16(slot + l_slot::kParam), angle, kSpawnFirstSlot);
    ctx.r[15] += 4;
    for (u32 k = 0; k < kBlades; k++) {
        c.run(base + 0xCA + 8 * k, base + 0xCE + 8 * k, 3);
        c.call(draw, base + 0xCE + 8 * k, blade(slot, k));
    }
}
} // namespace

void f_060E7F66(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7F66);
    const u32 frame = framed_enter(c, 0x2A, 22, 8, kFrame);
    copy_table(frame, kSpawnLists, kFrame);
    const u32 slot = ctx.r[14];
    const auto leave = [&] { framed_leave(c, 0x4A4, 0x4B4, 9, 8, kFrame); };
    const auto end = [&] {
        st8(slot + l_slot::kKind, 0);
        leave();
    };
    const u32 phase = ld8(slot + l_slot::kPhase);
    c.run(0x2C, 0x3E, 10);
    if (phase == 0) {
        c.run(0x40, 0x7C, 31);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kPatternTableField, kGraphicsTable);
        st16(slot + l_slot::kPattern, 0);
        st16(slot + kBaseColour, kColourWord);
        st16(slot + l_slot::kColour, kColourWord);
        st8(slot + l_slot::kHitMask, kHitMaskValue);
        st8(slot + l_slot::kCredit, 0);
        st16(slot + kHitShape, 1);
        st8(slot + l_slot::kDamage, 1);
        st8(slot + kBonus, 0);
        st8(slot + kFlash, 0);
        st16(slot + kScale, 0);
        st8(slot + l_slot::kRecord, kSize);
        const u32 r1 = c.call(p_mnk::f_0605B91E, 0x7C);
        c.run(0x80, 0x8A, 6);
        // The starting speed lies between 0x0200 and 0x03FF. It stays constant while unfolding,
        // since only phase 2 lowers it.
        st16(slot + l_slot::kSpeed, 0x0200 + (r1 & 0x01FF));
        const u32 r2 = c.call(p_mnk::f_0605B91E, 0x8A);
        c.run(0x8E, 0xA4, 12);
        // The turn rate is at most 255 either way, and its sign follows the parameter, so the
        // course bends the same way for a given parameter as the blades spin.
        st16(slot + kTurnRate, ld16(slot + l_slot::kParam) != 0 ? r2 & 0xFF : 0u - (r2 & 0xFF));
        // Without blade records there is nothing to set up: the kind is cleared and the object is
        // gone in its first frame. The loop below relies on the reservation having succeeded.
        if (c.call(p_mnk::f_06017716, 0xA4, slot, kBlades) == 0) {
            c.run(0xA8, 0xAE, 4);
            return end();
        }
        for (u32 k = 0; k < kBlades; k++) {
            if (k > 0) branch_poll(ctx, c.tm);
            c.run(0xB0, 0xC8, 13);
            const u32 b = blade(slot, k);
            st16(b + kBladeFlags, 0x0080);
            st32(b + kBladePatternTable, kGraphicsTable);
            st16(b + kBladeColour, kColourWord);
            st32(b + kBladeZ, 0);
        }
        c.run(0xCA, 0xCE, 3);
        c.call(p_mnk::f_060120EC, 0xCE, kSound);
        c.run(0xD2, 0xD8, 4);
        st8(slot + l_slot::kPhase, 1);
        return leave();
    }
    if (phase == 1) {
        c.run(0xDA, 0xDE, 3);
        if (c.call(p_mnk::f_06032912, 0xDE, slot) == 0) {
            c.run(0xE2, 0xE8, 4);
            return end();
        }
        c.run(0xEA, 0xF4, 6);
        // From 0 in steps of 8 the scale reaches 0x0180, or 384, after 48 frames.
        const u32 scale = c.call(p_mnk::f_06031D96, 0xF4, lds16(slot + kScale), kUnfolded, kUnfoldStep);
        c.run(0xF8, 0x116, 16);
        st16(slot + kScale, scale);
        for (u32 k = kBlades; k-- > 0;)
            st16(blade(slot, k) + kBladeScale, scale);
        // The phase changes only for the next frame; this one still places and draws the blades
        // the unfolding way.
        if (exts16(scale & 0xFFFF) == kUnfolded) st8(slot + l_slot::kPhase, 2);
        blade_step(c, slot, frame, 0x118, p_mnk::f_0600F03E);
        return leave();
    }
    if (phase == 2) {
        c.run(0x200, 0x20A, 6);
        // Steps of 4 bring a starting speed of 0x0200 to zero in 128 frames.
        const u32 speed = c.call(p_mnk::f_06031D96, 0x20A, lds16(slot + l_slot::kSpeed), 0u, kSlowing);
        c.run(0x20E, 0x220, 10);
        st16(slot + l_slot::kSpeed, speed);
        // The turn rate does not fall with the speed, so the course curls tighter as the object
        // slows. The halfword sum wraps, as a direction should.
        st16(slot + l_slot::kHeading, ld16(slot + l_slot::kHeading) + ld16(slot + kTurnRate));
        c.call(p_mnk::f_06034D68, 0x220, slot + l_slot::kRecord);
        c.run(0x224, 0x226, 2);
        c.call(p_mnk::f_060163C2, 0x226, slot);
        c.run(0x22A, 0x22E, 3);
        const u32 size = c.call(p_mnk::f_0605B2F4, 0x22E, ld8(slot + l_slot::kRecord));
        c.run(0x232, 0x234, 2);
        const u32 damage = c.call(p_mnk::f_0602806C, 0x234, slot, size);
        c.run(0x238, 0x244, 7);
        // Either cause starts the end script, but the blades are still stepped and drawn once more
        // below. From the next frame on only the slot's own record is drawn.
        if (damage != 0 || ld16(slot + l_slot::kSpeed) == 0) {
            c.run(0x246, 0x24C, 4);
            c.call(p_mnk::f_0601617C, 0x24C, slot + l_slot::kRecord, kEndScript);
            c.run(0x250, 0x256, 4);
            st8(slot + l_slot::kPhase, 3);
        }
        blade_step(c, slot, frame, 0x258, p_mnk::f_0600E6E6);
        return leave();
    }
    // A phase above 3 does nothing but leave the frame.
    if (phase != 3) return leave();
    c.run(0x440, 0x444, 3);
    const i32 stepped = i32(c.call(p_mnk::f_0601612A, 0x444, slot + l_slot::kRecord));
    c.run(0x448, 0x44C, 3);
    // A negative result from the animation step ends the object; the kind is cleared last, after
    // the call that still takes the slot.
    if (stepped < 0) {
        c.run(0x44E, 0x450, 2);
        c.call(p_mnk::f_0601788A, 0x450, slot);
        c.run(0x454, 0x458, 3);
        return end();
    }
    c.run(0x45A, 0x462, 5);
    const u32 size = c.call(p_mnk::f_0605B2F4, 0x462, lds8(slot + kAnimationFlags));
    c.run(0x466, 0x468, 2);
    // The result is dropped, so a hit changes nothing about how long the end animation runs.
    c.call(p_mnk::f_0602806C, 0x468, slot, size);
    c.run(0x46C, 0x46E, 2);
    c.call(p_mnk::f_0600E6E6, 0x46E, slot + l_slot::kRecord);
    leave();
}

} // namespace p_stg_l

// The tracking beam on its parent: switched on by the parent, it turns toward
// and reaches past one of the players, catches a player it covers, sheds a
// burst of children at a caught player every sixteenth frame, and is drawn as
// a cone of lines; switched off, it folds back to nothing.
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_l/beam_cone.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs a beam object that waits for its parent's switch, tracks a player while it is on and folds
// up when it goes off. While on, beam_on first measures direction and distance to each present
// player into the stack frame, turning the beam on the way, and then tests those words to see whom
// the beam covers. The resulting mask decides whom to aim at next and how the cone is drawn.
// Direction, length, aim and burst counters live in the slot between frames. The parent is looked
// up every frame, and without one the beam removes itself.
Routine r_060E7202{module, 0x060E7202, f_060E7202, 537};

namespace {
constexpr u32 kDirection = beam::kDirection;
constexpr u32 kBaseColour = 102;
constexpr u32 kAim = 114; // 1 or 2: the player aimed at; else choose
constexpr u32 kLength = beam::kLength;
constexpr u32 kBurst = 126; // spawns left
constexpr u32 kPause = 128;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlash = 0x9A;
constexpr u32 kBonus = 0x9C;
constexpr u32 kParentSwitch = 116; // the parent's word: bit 0 switches the beam on

constexpr u32 kPalette = 0x060EFBCC;
constexpr u32 kPaletteEntries = 32;
constexpr u32 kPaletteFirst = 0x230;
constexpr u32 kSpriteLayer = 0x100;
constexpr u32 kSpawnList = 0x060F21D0;
constexpr u32 kChildFirstSlot = 208;
constexpr u32 kChildSlots = 48;

constexpr u32 kColourWord = 0x0210;
constexpr u32 kRestDirection = 0x8000;
constexpr u32 kBurstSpawns = 5;
constexpr u32 kPauseFrames = 45;
constexpr u32 kReach = 32;
constexpr u32 kWindow = 0x1000;

// The frame's words: directions and distances to each player.
constexpr u32 kFrame = 20;
constexpr u32 kFrameAddress = beam::kFrameAddress;
constexpr u32 kFrameDirections = 6;
constexpr u32 kFrameDistances = 14;
constexpr u32 kPlayers = 2;

u32 player_position(u32 k) {
    return p_mnk::kPlayerPositions + 12 * k;
}
bool present(u32 k) {
    return ld8(p_mnk::kPlayerPresent + k) != 0;
}

// Turns and stretches the beam toward the aimed player.
void aim_step(const OverlayCode& c, u32 slot, u32 frame, u32 k, u32 site) {
    SH2Context& ctx = c.ctx;
    c.run(site - 8, site, 5);
    // The direction closes in by 0x200 a frame, so half a turn takes 64 frames.
    st16(slot + kDirection, c.call(p_mnk::f_06031D96, site, lds16(slot + kDirection),
                                   ld16(frame + kFrameDirections + 2 * k), 0x200u));
    c.run(site + 4, site + 16, 7);
    push(ctx, slot + kLength);
    // The beam aims 32 past the player. Without that excess the strict length test in beam_on
    // would not be met by a beam that has reached its target length.
    const u32 target = lds16(frame + kFrameDistances + 2 * k) + kReach;
    st16(slot + kLength, c.call(p_mnk::f_06031D96, site + 16, lds16(slot + kLength), target, 8u));
    ctx.r[15] += 4;
}

void beam_on(const OverlayCode& c, u32 slot, u32 frame) {
    for (u32 k = 0; k < kPlayers; k++) {
        const u32 site = 0xC0 + 0x50 * k;
        c.run(site, site + 6, 4);
        // An absent player's frame words stay unset, so the second loop has to make the same test
        // before it reads them.
        if (!present(k)) continue;
        c.run(site + 8, site + 0x10, 5);
        st32(frame + kFrameAddress, player_position(k));
        const u32 distance = c.call(p_mnk::f_060044B6, site + 0x10, player_position(k), slot + l_slot::kX);
        c.run(site + 0x14, site + 0x28, 11);
        st16(frame + kFrameDistances + 2 * k, distance);
        const u32 at = ld32(frame + kFrameAddress);
        const u32 direction = c.call(p_mnk::f_060355B8, site + 0x28, ld32(at) - ld32(slot + l_slot::kX),
                                     ld32(at + 4) - ld32(slot + l_slot::kY));
        c.run(site + 0x2C, site + 0x34, 5);
        // The byte direction becomes the high byte of a 16-bit one, on the same scale as the
        // beam's: 0x40 becomes 0x4000.
        st16(frame + kFrameDirections + 2 * k, direction << 8);
        if (lds16(slot + kAim) == k + 1) aim_step(c, slot, frame, k, site + 0x3C);
    }
    u32 mask = 0;
    const u32 frames = ld32(p_mnk::kFrameCounter);
    for (u32 k = 0; k < kPlayers; k++) {
        const u32 site = 0x160 + 0x60 * k;
        c.run(site, site + 0x20, 17);
        if (!present(k)) continue;
        const i32 length = i32(lds16(slot + kLength));
        if (length <= i32(ld16(frame + kFrameDistances + 2 * k))) continue;
        // Adding the window first lets one unsigned comparison cover both sides and the wrap at
        // 0x10000. Beam 0x0400 and player 0xFC00 differ by 0x0800, which gives 0x1800 and counts
        // as covered; a difference of 0x1800 gives 0x2800 and does not.
        if (((ld16(slot + kDirection) - ld16(frame + kFrameDirections + 2 * k) + kWindow) & 0xFFFF) >
            2 * kWindow)
            continue;
        c.run(site + 0x22, site + 0x30, 8);
        // The global frame counter sets the rhythm, so the first child can come up to 15 frames
        // after the catch. With both players covered, one frame can spend two spawns.
        if ((frames & 15) == 0 && i32(lds16(slot + kBurst)) > 0) {
            const u32 child =
                c.call(p_mnk::f_0603242C, site + 0x30, slot, kSpawnList, kChildFirstSlot, kChildSlots);
            c.run(site + 0x34, site + 0x56, 18);
            // If no child was made, the burst count stays as it is and the next sixteenth frame
            // tries again.
            if (child != 0) {
                st32(child + l_slot::kX, ld32(player_position(k)));
                st32(child + l_slot::kY, ld32(player_position(k) + 4));
                st32(child + l_slot::kZ, 0);
                st16(slot + kBurst, ld16(slot + kBurst) - 1);
                if (ld16(slot + kBurst) == 0) st16(slot + kPause, kPauseFrames);
            }
        }
        // Bit k means player k is covered, whether or not a child was spawned this frame.
        mask |= 1u << k;
    }
    c.run(0x220, 0x236, 12);
    // The pause runs down even when nobody is covered. A pause set above loses its first count in
    // the same frame, so the burst is refilled to 5 after 44 more frames.
    if (i32(lds16(slot + kPause)) > 0) {
        st16(slot + kPause, ld16(slot + kPause) - 1);
        if (ld16(slot + kPause) == 0) st16(slot + kBurst, kBurstSpawns);
    }
    c.run(0x238, 0x260, 21);
    const u32 aim = lds16(slot + kAim);
    if (aim == 1) {
        // The aim moves to the other player when this one is absent, or, on every 32nd frame, when
        // the beam covers only the other one. With mask 3, both covered, it stays.
        if (!present(0) || (mask == 2 && (frames & 31) == 0)) st16(slot + kAim, 2);
    } else if (aim == 2) {
        if (!present(1) || (mask == 1 && (frames & 31) == 0)) st16(slot + kAim, 1);
    } else {
        // The aim starts at 0, so the first frame of beam_on turns nothing and only chooses 1 or 2
        // here. The choice ignores who is present; the tests above correct it in the next frame.
        st16(slot + kAim, (c.call(p_mnk::f_0605B91E, 0x262) & 1) + 1);
        c.run(0x266, 0x26C, 4);
    }
    draw_beam_cone(c, slot, frame, mask != 0);
}
} // namespace

void f_060E7202(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7202);
    const u32 frame = framed_enter(c, 0x1A, 14, 8, kFrame);
    const u32 slot = ctx.r[14];
    const auto leave = [&] { framed_leave(c, 0x4C4, 0x4D8, 11, 8, kFrame); };
    const u32 phase = ld8(slot + l_slot::kPhase);
    c.run(0x1C, 0x2E, 10);
    if (phase > 3) return leave();
    if (phase == 0) {
        c.run(0x30, 0x6C, 31);
        st16(slot + l_slot::kPattern, 0);
        st16(slot + kBaseColour, kColourWord);
        st16(slot + l_slot::kColour, kColourWord);
        st16(slot + kHitShape, 0);
        st8(slot + l_slot::kCredit, 0);
        st8(slot + l_slot::kHitMask, 0);
        st8(slot + kBonus, 0);
        st8(slot + kFlash, 0);
        st16(slot + kDirection, kRestDirection);
        st16(slot + kAim, 0);
        st16(slot + kLength, 0);
        st16(slot + kBurst, kBurstSpawns);
        st16(slot + kPause, 0);
        st8(slot + l_slot::kPhase, 1);
    }
    c.run(0x6E, 0x72, 3);
    const u32 parent = c.call(p_mnk::f_06032912, 0x72, slot);
    c.run(0x76, 0x7A, 3);
    if (parent == 0) {
        st8(slot + l_slot::kKind, 0);
        return leave();
    }
    const bool on = (ld16(parent + kParentSwitch) & 1) != 0;
    // The phase is read again because set-up has just changed it from 0 to 1, so a new beam can
    // already react to the switch in its first frame.
    switch (ld8(slot + l_slot::kPhase)) {
    case 1:
        c.run(0x7C, 0x8C, 9);
        if (!on) return leave();
        // The palette is loaded only on this first switch-on; coming back from phase 3 goes
        // straight to phase 2.
        c.call(p_mnk::f_0605E750, 0x8C, kSpriteLayer, kPaletteFirst, kPaletteEntries, kPalette);
        c.run(0x90, 0x96, 4);
        st8(slot + l_slot::kPhase, 2);
        return leave();
    case 2:
        c.run(0x98, 0xA4, 7);
        // Switching off takes effect in the next frame, so the beam still tracks and can spawn
        // once more here.
        if (!on) st8(slot + l_slot::kPhase, 3);
        beam_on(c, slot, frame);
        return leave();
    default:
        c.run(0x300, 0x316, 12);
        // Switched on again while folding, the beam restarts from rest but keeps its aim. The
        // folding steps below still run this frame, so the direction leaves 0x8000 by 0x80 at once
        // while the length stays 0.
        if (on) {
            st16(slot + kDirection, kRestDirection);
            st16(slot + kLength, 0);
            st16(slot + kBurst, kBurstSpawns);
            st16(slot + kPause, 0);
            st8(slot + l_slot::kPhase, 2);
        }
        c.run(0x318, 0x320, 5);
        st16(slot + kDirection, c.call(p_mnk::f_06031D96, 0x320, lds16(slot + kDirection), 0u, 0x80u));
        c.run(0x324, 0x32C, 5);
        // The beam shortens by 16 a frame, twice as fast as it grew: a length of 160 is gone in 10
        // frames.
        st16(slot + kLength, c.call(p_mnk::f_06031D96, 0x32C, lds16(slot + kLength), 0u, 16u));
        draw_beam_cone(c, slot, frame, false);
        return leave();
    }
}

} // namespace p_stg_l

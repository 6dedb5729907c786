// The arm beam: rides on its arm, charges with a scripted, flickering sprite
// and the charging sound, then fires straight away from the arm: it grows,
// stays at full length testing hits along its line and throwing debris, and
// shrinks away. Its countdown keeps the shrinking at the same frame whatever
// the game progress.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_stg_a {

// Each call runs one frame of the beam in slot r4 and picks the work by the phase byte: 0 sets up
// and charges, 1 charges, 2 extends, 3 holds and 4 retracts. The phases share one read position,
// which walks the charge script and then the extend and retract lists. They also share one
// countdown, which phases 0 to 4 lower by one a frame and which picks the flicker colour and the
// beam's patterns. The link to the arm is tested before the phase, so losing it ends the beam at
// any point.
Routine r_060E198C{module, 0x060E198C, f_060E198C, 388};

namespace {
using namespace obj;

constexpr u32 kVelocity = 64;
constexpr u32 kSpeed = 88;
constexpr u32 kLength = 96;
constexpr u32 kDirection = kWord112;
constexpr u32 kSound = kWord114;
constexpr u32 kCountdown = 122;
constexpr u32 kCharge = 124;
constexpr u32 kDebrisCount = 126;
constexpr u32 kDamage = 152;
constexpr u32 kReadPosition = 160;

constexpr u32 kBeamKind = 0x7D;
constexpr u32 kBeamDrawing = 0x060E7C54;
constexpr u32 kChargeScript = 0x060E6324;
constexpr u32 kExtendList = 0x060E636C;
constexpr u32 kRetractList = 0x060E63A8;
constexpr u32 kColourWords = 0x060E6988;
constexpr u32 kPartList = 0x060E7C94;
constexpr u32 kChargeSound = 0x8027;
constexpr u32 kBeamSound = 0x802D;
constexpr u32 kLinkBroken = 0xFFFFFFFF;
constexpr u32 kFullWidth = 0x0180;

// The frame: the colour words' copy and the drawing's start point.
constexpr u32 kFrameBytes = 20;
constexpr u32 kColours = 0;
constexpr u32 kStart = 4;

namespace at {
constexpr u32 kFollow = 0x14;
constexpr u32 kStopGone = 0x2A;
constexpr u32 kChargeLength = 0x6E;
constexpr u32 kBeamLength = 0x7E;
constexpr u32 kDepth = 0xAE;
constexpr u32 kSide = 0xC0;
constexpr u32 kChargeStart = 0xD2;
constexpr u32 kChargeStop = 0x11A;
constexpr u32 kDepthAgain = 0x132;
constexpr u32 kSideAgain = 0x144;
constexpr u32 kBeamStart = 0x156;
constexpr u32 kChargeDraw = 0x190;
constexpr u32 kBeamStop = 0x210;
constexpr u32 kDebris = 0x25A;
constexpr u32 kAim = 0x26E;
constexpr u32 kHitLine = 0x286;
constexpr u32 kStartPoint = 0x2AA;
constexpr u32 kDrawBeam = 0x2F6;
} // namespace at

// Gives a sound position from 0 to 0x7F, with 0x40 for no sideways offset: -0x40 gives 0, 0x3F
// gives 0x7F and 0x40 wraps round to 0. The two offsets name the call sites, since set_up and
// charge each have their own.
u32 sound_side(const OverlayCode& c, u32 s, u32 depth_jsr, u32 side_jsr) {
    const u32 dz = c.call(p_mnk::f_06056D1C, depth_jsr, ld32(s + kZ) - ld32(p_mnk::kCameraPosition + 8));
    const u32 d = c.call(p_mnk::f_060355B8, side_jsr, ld32(s + kX) - ld32(p_mnk::kCameraPosition), 0 - dz);
    return (d + 0x40) & 0x7F;
}

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kBeamKind);
    st16(s + kDrawMode, 0x1080);
    st32(s + kPatternTable, kBeamDrawing);
    st16(s + kPattern, 1);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0);
    st16(s + kCharge, c.call(p_mnk::f_0602AF0C, at::kChargeLength, 80, 30));
    // The argument pairs of the two lengths add up to 150 at either end (80 + 70 and 30 + 120), so
    // a shorter charge is made up by a longer beam. The charge length is read back here and must
    // be stored first.
    st16(s + kCountdown, c.call(p_mnk::f_0602AF0C, at::kBeamLength, 70, 120) + ld16(s + kCharge));
    st16(s + kSpeed, 0x2000);
    st8(s + kDamage, 40);
    st16(s + kHitPoints, 40);
    st8(s + kPhase, 1);
    st32(s + kReadPosition, kChargeScript);
    const u32 side = sound_side(c, s, at::kDepth, at::kSide);
    st16(s + kSound, c.call(p_mnk::f_0605068C, at::kChargeStart, kChargeSound, side));
}

void count_down(u32 s) {
    st16(s + kCountdown, ld16(s + kCountdown) - 1);
}
// The countdown's low bit picks one of the two copied words, so the colour alternates as long as
// the countdown falls by one a frame.
u32 colour_word(u32 s, u32 frame) {
    return ld16(frame + kColours + 2 * (ld16(s + kCountdown) & 1));
}

void charge(const OverlayCode& c, u32 s, u32 frame) {
    u32 at_word = ld32(s + kReadPosition);
    // A negative word jumps back, counted from the word after it: -5 leads to at_word + 2 - 10,
    // four words before the marker. The target is used without a second test, so it must be a
    // scale and not another marker.
    if (i32(lds16(at_word)) < 0) at_word = at_word + 2 + 2 * lds16(at_word);
    const u32 w = ld16(at_word);
    const u32 t = lds16(s + kCharge);
    st16(s + kCharge, t - 1);
    // The value before the decrement is tested, so a charge length of 30 takes 31 passes, the last
    // of which starts the beam.
    if (i32(t) > 0) {
        st16(s + kBaseScale, w);
        st32(s + kReadPosition, at_word + 2);
        st16(s + kHeading, ld16(s + kHeading) - 0x300);
    } else {
        // The charging sound has to be stopped before its field is overwritten with the beam's
        // sound.
        c.call(p_mnk::f_060507A6, at::kChargeStop, ld16(s + kSound));
        const u32 side = sound_side(c, s, at::kDepthAgain, at::kSideAgain);
        st16(s + kSound, c.call(p_mnk::f_0605068C, at::kBeamStart, kBeamSound, side));
        st16(s + kLength, kFullWidth);
        st16(s + kBaseScale, kFullWidth);
        st32(s + kReadPosition, kExtendList);
        st8(s + kPhase, 2);
    }
    st16(s + kColour, colour_word(s, frame));
    c.call(p_mnk::f_0600F03E, at::kChargeDraw, s + kRecord);
    count_down(s);
}

void debris(const OverlayCode& c, u32 s) {
    const u32 n = ld16(s + kDebrisCount);
    st16(s + kDebrisCount, n + 1);
    // Only odd counts throw, so the first call throws nothing and every second one does. The count
    // runs on from extending into holding.
    if ((n & 1) == 0) return;
    push(c.ctx, 0);
    c.call(p_mnk::f_0602BF68, at::kDebris, s + kX, 1, lds16(s + kHeading), 0x3000);
    // The fifth argument went on the stack and the caller takes it off again; left there, it would
    // make leave restore the registers from the wrong place.
    c.ctx.r[15] += 4;
}

void fire(const OverlayCode& c, u32 s) {
    debris(c, s);
    c.call(p_mnk::f_06034D68, at::kAim, s + kRecord);
    push(c.ctx, 0x00300000);
    c.call(p_mnk::f_0602819E, at::kHitLine, s, s + kX, s + kVelocity, 10);
    c.ctx.r[15] += 4;
}

// False when the list has ended.
bool next_pair(u32 s) {
    const u32 at_pair = ld32(s + kReadPosition);
    const u32 length = ld16(at_pair);
    // The zero is not stepped over, so the slot keeps the last pair and a further call would
    // report the end again.
    if (length == 0) return false;
    st16(s + kLength, length);
    st16(s + kBaseScale, ld16(at_pair + 2));
    st32(s + kReadPosition, at_pair + 4);
    return true;
}

void draw_beam(const OverlayCode& c, u32 s, u32 frame) {
    st16(s + kColour, colour_word(s, frame));
    c.call(p_mnk::f_060160E0, at::kStartPoint, s + kX, frame + kStart, lds16(s + kHeading) + 0x8000, 0x3000);
    const u32 countdown = ld16(s + kCountdown);
    // The step is the countdown modulo 8, mirrored by kDirection: 13 gives 5, or 2 when the
    // direction is non-zero. Wrapping below zero does not disturb it, as 0x10000 is a multiple of
    // 8.
    const u32 n = (ld16(s + kDirection) == 0 ? countdown : 7 - countdown) & 7;
    // The part list is one fixed table rewritten on each draw, so it must be filled just before
    // the call that uses it.
    st16(kPartList, 0x212 + n);
    st16(kPartList + 6, 0x21A + n);
    c.call(p_mnk::f_06010BE8, at::kDrawBeam, s + kRecord, frame + kStart, kPartList);
}
} // namespace

void f_060E198C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E198C);
    const u32 s = ctx.r[4];
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    // Kept as an address because debris and fire push arguments below it and move r15.
    const u32 frame = ctx.r[15];
    const auto leave = [&] {
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    st32(frame + kColours, ld32(kColourWords));

    if (c.call(p_mnk::f_06015E5E, at::kFollow, s) == kLinkBroken) {
        // In phase 0 set_up has not yet stored a sound, so there is none to stop.
        if (ld8(s + kPhase) != 0) c.call(p_mnk::f_060507A6, at::kStopGone, ld16(s + kSound));
        st8(s + kKind, 0);
        return leave();
    }
    // The half turn is added on each pass and not taken off again, so a steady direction depends
    // on the call above writing the heading afresh.
    st16(s + kHeading, ld16(s + kHeading) + 0x8000);

    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        charge(c, s, frame);
        return leave();
    case 1:
        charge(c, s, frame);
        return leave();
    case 2:
        // The end of the list is seen before anything is counted, so that pass falls into phase 3,
        // still counts down once and draws with the last pair.
        if (ld16(ld32(s + kReadPosition)) != 0) {
            count_down(s);
            debris(c, s);
            next_pair(s);
            break;
        }
        st8(s + kPhase, 3);
        [[fallthrough]];
    case 3: {
        const u32 t = ld16(s + kCountdown);
        count_down(s);
        // Only an exact zero ends the hold, so the extend list must run out before the countdown
        // passes zero. In phase 4 the word has wrapped to 0xFFFF and just its low bits still
        // matter.
        if (t == 0) {
            st32(s + kReadPosition, kRetractList);
            c.call(p_mnk::f_060507A6, at::kBeamStop, ld16(s + kSound));
            st8(s + kPhase, 4);
        }
        fire(c, s);
        break;
    }
    case 4:
        count_down(s);
        if (!next_pair(s)) {
            st8(s + kKind, 0);
            return leave();
        }
        break;
    default:
        fire(c, s);
        break;
    }
    draw_beam(c, s, frame);
    leave();
}

} // namespace p_stg_a

// The beam part that hangs on a boss arm, pointing away from it: charges
// with a blinking sprite and a charging sound for a time the rank sets, then
// grows a straight beam of stretched segments with a second sound and
// sparks, tests the beam's line against the hit list while it stands, and
// fades. It stops its sound and ends when its arm is gone.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Steps a phase machine once per call: set-up shares its call with the first charge step, and
// later calls charge, grow, fire and fade until the slot's kind is cleared. The attachment call
// comes first, and when it reports the parent lost, the phase step is skipped. One life word, set
// in phase 0, counts down through all of this and also picks the blink colour and the beam's
// animation frame. The script pointer is replaced at the phase changes, and the charge script has
// a different layout from the growth and fade scripts.
Routine r_060E194C{module, 0x060E194C, f_060E194C, 361};

namespace {
namespace f = slot;
// The 20-byte frame holds the beam's start point from offset 4 and the two blink colours, one word
// each, at offset 16.
constexpr u32 kLocals = 20, kStartAt = 4, kBlinkAt = 16;
constexpr u32 kBeamKind = 125, kBeamColour = 0x0420;
constexpr u32 kSerial = 114, kLife = 122, kCharge = 124, kSparks = 126, kScript = 160;
constexpr u32 kLength = 96, kWidth = 98, kOrder = 112;
constexpr u32 kChargeSound = 0x8027, kBeamSound = 0x802D;
constexpr u32 kBack = 0x3000, kHitRadius = 0x00300000, kHitPoints = 10;

struct Beam {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, locals;

    void blink() const { st16(obj + f::kColour, ld16(locals + kBlinkAt + 2 * (ld16(obj + kLife) & 1))); }
    void count_life() const { st16(obj + kLife, ld16(obj + kLife) - 1); }

    void set_up() const {
        st32(locals, obj + kLife);
        st8(obj + f::kKind, kBeamKind);
        st16(obj + f::kDrawFlags, 0x1080);
        st32(obj + f::kDrawData, kBeamDrawData);
        st16(obj + f::kPattern, 1);
        st16(obj + f::kColour, kBeamColour);
        st8(obj + f::kHitKinds, 65);
        st8(obj + f::kScoreFlags, 0);
        st16(obj + kCharge, c.call(p_stv::f_06027BEC, 0x6A, 80, 30));
        // Life covers the charge as well as the beam. If the two calls give 50 and 100, life is
        // 150: the charge takes 50 calls plus the one that switches phase, which leaves 99 for
        // growth and firing together.
        st16(obj + kLife, ld16(obj + kCharge) + c.call(p_stv::f_06027BEC, 0x76, 70, 120));
        st16(obj + f::kSpeed, 0x2000);
        st8(obj + 152, 40);
        st16(obj + 146, 40);
        st8(obj + f::kPhase, 1);
        st32(obj + kScript, kBeamChargeScript);
        st16(obj + kSerial, c.call(p_stv::f_0604C3DC, 0x9E, kChargeSound));
    }

    void charge() const {
        u32 at = ld32(obj + kScript);
        u32 w = lds16(at);
        if (i32(w) < 0) {
            // A negative word is a jump, counted in words from the word after it: -4 gives at + 2
            // - 8, three words back. One jump is followed per call, so it must land on a width
            // word.
            at += 2 + 2 * w;
            w = lds16(at);
        }
        const u32 t = ld16(obj + kCharge);
        st16(obj + kCharge, t - 1);
        if (i16(t) > 0) {
            st16(obj + kWidth, w);
            st32(obj + kScript, at + 2);
            st16(obj + f::kHeading, ld16(obj + f::kHeading) - 0x300);
        } else {
            c.call(p_stv::f_0604C4F8, 0xF6, lds16(obj + kSerial));
            st16(obj + kSerial, c.call(p_stv::f_0604C3DC, 0xFE, kBeamSound));
            // This call still draws the charge sprite; the growth script is first read on the next
            // call.
            st16(obj + kLength, 0x180);
            st16(obj + kWidth, 0x180);
            st32(obj + kScript, kBeamGrowthScript);
            st8(obj + f::kPhase, 2);
        }
        blink();
        c.call(p_stv::f_0600ECAA, 0x128, obj + f::kRecord);
        count_life();
    }

    void spark() const {
        const u32 n = ld16(obj + kSparks);
        st16(obj + kSparks, n + 1);
        // Odd counts spark, so sparks come on every second call, even across the wrap of the word.
        if ((n & 1) != 0)
            c.call5(p_stv::f_06028C48, 0x14E, obj + f::kX, 1, lds16(obj + f::kHeading), kBack, 0);
    }

    // The next (length, width) pair of the script; false at its end.
    bool next_pair() const {
        const u32 at = ld32(obj + kScript);
        const u32 a = ld16(at);
        // A zero length ends the script and the pointer stays on it, so phase 2 can look for the
        // end before stepping.
        if (a == 0) return false;
        st16(obj + kLength, a);
        st16(obj + kWidth, ld16(at + 2));
        st32(obj + kScript, at + 4);
        return true;
    }

    void draw_beam() const {
        blink();
        c.call(p_stv::f_06014130, 0x1A2, obj + f::kX, locals + kStartAt, lds16(obj + f::kHeading) + 0x8000, kBack);
        const u32 life = ld16(obj + kLife);
        // The order word reverses the animation: with life at 10 the frame is 2 for order 0 and (7
        // - 10) & 7 = 5 otherwise, giving first patterns 532 and 535.
        const u32 frame = (ld16(obj + kOrder) == 0 ? life : 7 - life) & 7;
        // The segment list is shared overlay data, so both pattern words must be set just before
        // the draw; another beam may have left its own frame there.
        st16(kBeamSegments, 530 + frame);
        st16(kBeamSegments + 6, 538 + frame);
        c.call(p_stv::f_06010854, 0x1D6, obj + f::kRecord, locals + kStartAt, kBeamSegments, kBack);
    }

    void fire() const {
        spark();
        c.call(p_stv::f_060315C4, 0x1EA, obj + f::kRecord);
        // Growth and fade steps draw the beam without this hit test.
        c.call5(p_stv::f_06024EA4, 0x200, obj, obj + f::kX, obj + f::kVelX, kHitPoints, kHitRadius);
        draw_beam();
    }

    void firing() const {
        const u32 t = ld16(obj + kLife);
        st16(obj + kLife, t - 1);
        // Tests for exactly zero, so life must outlast the growth script. The call that switches
        // to the fade still fires once more.
        if (u16(t) == 0) {
            st32(obj + kScript, kBeamFadeScript);
            c.call(p_stv::f_0604C4F8, 0x226, lds16(obj + kSerial));
            st8(obj + f::kPhase, 4);
        }
        fire();
    }
};
} // namespace

void f_060E194C(SH2Context& ctx) {
    enter(ctx, r_060E194C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E194C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    const u32 locals = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[12] = 0;
    ctx.r[10] = locals + kBlinkAt;
    st32(locals + kBlinkAt, ld32(kBeamBlink));
    const Beam b{ctx, c, obj, locals};
    if (c.call(p_stv::f_06013EAE, 0x2A, obj) == 0xFFFFFFFF) {
        // Phase 0 has no sound yet and a negative serial names none, so neither reaches the stop
        // call.
        if (ld8(obj + f::kPhase) != 0 && i16(ld16(obj + kSerial)) >= 0)
            c.call(p_stv::f_0604BD7A, 0x3E, lds16(obj + kSerial));
        st8(obj + f::kKind, 0);
    } else {
        // Angles are 16-bit with 0x10000 as a full turn, so this reverses the heading. The half
        // turn that draw_beam adds for its start point cancels it.
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + 0x8000);
        ctx.r[9] = kBack;
        ctx.r[13] = 1;
        switch (ld8(obj + f::kPhase)) {
        case 0:
            b.set_up();
            b.charge();
            break;
        case 1: b.charge(); break;
        case 2: {
            // Looking for the end before stepping lets the first firing step run in this same
            // call, so no frame goes without a beam.
            if (ld16(ld32(obj + kScript)) == 0) {
                st8(obj + f::kPhase, 3);
                b.firing();
                break;
            }
            b.count_life();
            b.spark();
            b.next_pair();
            b.draw_beam();
            break;
        }
        case 3: b.firing(); break;
        case 4:
            b.count_life();
            if (b.next_pair())
                b.draw_beam();
            else
                st8(obj + f::kKind, 0);
            break;
        default: b.fire(); break;
        }
    }
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_4

// The launched missile: rides out of its parent backwards while it fires
// three launch shots, is released at a speed set by the rank, flies straight
// with its flight animation until the nearer player comes within its fuse
// distance or something hits it, and then bursts, growing and shrinking with
// a hit test of its own size.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

// Runs one step of the object in r4 per call, chosen by the phase byte in its slot. Phase 0 sets
// up and falls into launch, which moves on to phase 2 at release. Flight sets phase 3 on the fuse
// or a hit, and 3 falls into the growing burst of 4, which gives way to the shrinking one of 5.
// Missile holds just addresses, so whatever must last between frames is kept in slot fields. A
// handler that returns false has cleared kKind, and the draw call is then skipped.
Routine r_060E155C{module, 0x060E155C, f_060E155C, 432};

namespace {
namespace f = slot;
using p_stv::kGameProgress;
constexpr u32 kFrameBytes = 108;
// The five copies lie end to end: fuses 0-15, strengths 16-23, speeds 24-39, script 40-75 and
// launch list 76-107, which fills kFrameBytes exactly. A longer table would move the offsets above
// it.
constexpr u32 kAtFuse = 0, kAtStrength = 16, kAtSpeed = 24, kAtScript = 40, kAtLaunch = 76;
constexpr u32 kMissileKind = 0x7C, kMissileColour = 0x0430, kBurstColour = 0x0450, kLaunchSound = 43;
constexpr u32 kShots = 112, kAcceleration = 114, kSlide = 116, kSlideSpeed = 118, kSlowFrames = 122;
constexpr u32 kFuse = 126, kFlightFrames = 128, kSpin = 90;
constexpr u32 kHitWord = 146, kStrengthByte = 152;
constexpr u32 kRelease = 4096;

void copy_tables(u32 frame) {
    struct Copy {
        u32 at, from, bytes;
    };
    static constexpr Copy kCopies[] = {{kAtLaunch, kMissileLaunchList, 32},
                                       {kAtScript, kMissileFlightScript, 36},
                                       {kAtSpeed, kMissileSpeeds, 16},
                                       {kAtStrength, kMissileStrengths, 8},
                                       {kAtFuse, kMissileFuses, 16}};
    for (const Copy& k : kCopies)
        copy_longs(frame + k.at, k.from, k.bytes);
}

struct Missile {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, frame;

    void set_up() const {
        st8(obj + f::kKind, kMissileKind);
        st16(obj + f::kDrawFlags, 0x0080);
        st32(obj + f::kDrawData, kSparkDrawData);
        st16(obj + f::kPattern, 1);
        st16(obj + f::kColour, kMissileColour);
        st8(obj + f::kSize, 24);
        st16(obj + f::kScale2, 384);
        st8(obj + f::kHitKinds, 0x41);
        st8(obj + f::kScoreFlags, 32);
        st8(obj + kStrengthByte, 24);
        st16(obj + kHitWord, 24);
        st16(obj + kSlide, 0xF000);
        st16(obj + kSlideSpeed, 256);
        st16(obj + kAcceleration, 128);
        st16(obj + kShots, 6);
        c.call(p_stv::f_06011B44, 0x6E, kLaunchSound);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }

    // False when the parent is gone and the slot freed.
    bool launch() const {
        if (c.call(p_stv::f_06013EAE, 0x80, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            return false;
        }
        const u32 shots = ld16(obj + kShots);
        if (shots != 0) {
            st16(obj + kShots, shots - 1);
            // The count starts at 6 and fires when what remains is odd: 5, 3 and 1, so on the
            // first, third and fifth launch frames.
            if (((shots - 1) & 1) != 0) {
                const u32 shot = c.call(p_stv::f_0602EBDC, 0xA6, obj + f::kRecord, frame + kAtLaunch, 320, 64);
                // A zero return leaves no object to write to. The count has already dropped, so
                // that shot is not tried again.
                if (shot != 0) {
                    // Copied before the half turn below, so the shot's heading is opposite to the
                    // missile's. Its speed follows the slide speed: 512, 768 and 1024 for the
                    // three shots.
                    st16(shot + f::kHeading, ld16(obj + f::kHeading));
                    st16(shot + f::kSpeed, ld16(obj + kSlideSpeed) + 256);
                }
            }
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + 0x8000);
        // The speed grows before it is added, so the slide gains 384, 512, 640 and so on. From
        // -4096 it stands at 3968 after nine frames and at 5504 after ten, the release frame.
        st16(obj + kSlideSpeed, ld16(obj + kSlideSpeed) + ld16(obj + kAcceleration));
        st16(obj + kSlide, ld16(obj + kSlide) + ld16(obj + kSlideSpeed));
        // Both sides are signed; read as an unsigned word, the starting 0xF000 would pass the test
        // at once.
        if (i16(ld16(obj + kSlide)) >= i16(kRelease)) {
            c.call(p_stv::f_06027BAC, 0xF4, obj, frame + kAtSpeed, frame + kAtStrength);
            // One halfword for each 32 steps of progress. The copied table holds eight, enough for
            // progress up to 255.
            st16(obj + kFuse, ld16(frame + kAtFuse + 2 * (ld32(kGameProgress) >> 5)));
            c.call(p_stv::f_060315C4, 0x10C, obj + f::kRecord);
            c.call(p_stv::f_060141CC, 0x116, obj + f::kRecord, frame + kAtScript);
            st32(obj + f::kZ, 0);
            st8(obj + f::kPhase, 2);
        }
        c.call(p_stv::f_06014130, 0x130, obj + f::kX, obj + f::kX, lds16(obj + f::kHeading), lds16(obj + kSlide));
        return true;
    }

    // False when the missile left the screen.
    bool flight() const {
        c.call(p_stv::f_0601417A, 0x144, obj + f::kRecord);
        const u32 n = ld16(obj + kFlightFrames);
        st16(obj + kFlightFrames, n + 1);
        // n is the count before the increment, so the distance is measured on multiples of eight.
        // A distance of 0 does not start the burst.
        if ((n & 7) == 0) {
            const u32 d = c.call(p_stv::f_06027F88, 0x15C, obj) & 0xFFFF;
            if (d != 0 && i32(d) < i32(i16(ld16(obj + kFuse)))) st8(obj + f::kPhase, 3);
        }
        c.call(p_stv::f_06014412, 0x176, obj);
        // The size is 16.16, so 0x00080000 is 8.0. Phase 3 takes effect on the next call, and the
        // screen test below can still free the slot first.
        if (c.call(p_stv::f_06024D50, 0x182, obj, 0x00080000) != 0) st8(obj + f::kPhase, 3);
        return on_screen(0x190);
    }

    bool on_screen(u32 at) const {
        if (c.call(p_stv::f_06014634, at, obj) != 0xFFFFFFFF) return true;
        st8(obj + f::kKind, 0);
        return false;
    }

    void burst_set_up() const {
        c.call(p_stv::f_060141CC, 0x1A4, obj + f::kRecord, kSparkScript);
        st16(obj + f::kColour, kBurstColour);
        // Gives -3 to 4 heading units a frame. -3 is stored as 0xFFFD and still turns backwards,
        // because the heading wraps at 16 bits.
        st16(obj + kSpin, (c.random(0x1B2) & 7) - 3);
        st16(obj + f::kScale2, 16);
        c.call(p_stv::f_06014E84, 0x1C6, obj, 10);
        st16(obj + kSlowFrames, 8);
        st8(obj + f::kPhase, 4);
    }

    // False when the burst left the screen.
    bool burst_tail() const {
        const u32 slow = ld16(obj + kSlowFrames);
        if (slow != 0) {
            st16(obj + kSlowFrames, slow - 1);
            c.call(p_stv::f_060150BA, 0x20E, obj + f::kRecord);
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + kSpin));
        c.call(p_stv::f_0601417A, 0x222, obj + f::kRecord);
        c.call(p_stv::f_06014412, 0x22A, obj);
        // Scale 256 stands for the full size of 24. At scale 80, 80 * 24 / 256 is cut to 7 and
        // passed as 7.0; at the peak of 528 it is 49.0.
        const u32 size = c.whole_to_fixed(u32(i32(lds16(obj + f::kScale2) * 24) >> 8), 0x23E);
        c.call(p_stv::f_06024D50, 0x266, obj, size);
        return on_screen(0x26E);
    }
};
} // namespace

void f_060E155C(SH2Context& ctx) {
    enter(ctx, r_060E155C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E155C.address};
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_tables(frame);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Missile m{ctx, c, obj, frame};
    bool draw = false;
    switch (ld8(obj + f::kPhase)) {
    case 0: m.set_up(); [[fallthrough]];
    case 1: draw = m.launch(); break;
    case 2: draw = m.flight(); break;
    case 3: m.burst_set_up(); [[fallthrough]];
    case 4: {
        const u32 scale = ld16(obj + f::kScale2) + 64;
        st16(obj + f::kScale2, scale);
        // The scale starts at 16, so the eighth step gives 528 and phase 5 begins on the next
        // frame.
        if (i16(scale) > 512) st8(obj + f::kPhase, 5);
        draw = m.burst_tail();
        break;
    }
    case 5: {
        const u32 scale = ld16(obj + f::kScale2) - 16;
        st16(obj + f::kScale2, scale);
        // From 528 the scale reaches 0 after 33 frames and -16 on the 34th, which frees the slot.
        // The signed read is what makes 0xFFF0 count as below zero.
        if (i16(scale) < 0) st8(obj + f::kKind, 0);
        draw = m.burst_tail();
        break;
    }
    default: draw = m.burst_tail(); break;
    }
    if (draw) c.call(p_stv::f_0600ECAA, 0x290, obj + f::kRecord);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_arcade_4

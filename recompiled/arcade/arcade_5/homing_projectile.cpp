// The homing projectile: it rides on its parent while its launch plays,
// leaves along its heading, flies straight for five frames, then brakes
// while it turns toward the player and finally speeds up turning slower.
// With it, the routine entry that the overlay's table of eight words at
// 0x060EE070 holds, run as the instructions those words make.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

Routine r_060E8794{module, 0x060E8794, f_060E8794, 336};
Routine r_060EE070{module, 0x060EE070, f_060EE070, 9};

namespace {
namespace h = homing;
constexpr u32 kBase = 0x060E8794;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kKindHoming = 146, kColour = 928, kLaunchSpeed = 1024, kSlowest = 256, kFastest = 1536;
constexpr u32 kLaunchSound = 46, kLaunching = 0x8000, kHitMaskFlying = 0x41;
constexpr i32 kBrakingWindow = 10240, kAcceleratingWindow = 4096;

struct Homing {
    const ObjectCalls& c;
    u32 obj, brakes;

    u32 record() const { return obj + 16; }
    u32 parent() const { return ld32(obj + h::kParent); }
    void velocity(u32 ret) const {
        c.call(p_stv::f_060423E0, at(ret), obj + h::kVelocity, lds16(obj + h::kHeading), lds16(obj + h::kSpeed));
    }
    void set_up() const {
        st8(obj + h::kKind, kKindHoming);
        st16(obj + h::kDrawFlags, 128);
        st32(obj + h::kDrawing, kHomingPatterns);
        st16(obj + h::kSavedColour, kColour);
        st16(obj + h::kColour, kColour);
        st8(obj + h::kScoreFlags, 0);
        st8(obj + h::kHitMask, 0);
        st16(obj + h::kPattern, 1);
        st16(obj + h::kKindWord, 1);
        st8(obj + h::kSize, 8);
        st16(obj + h::kSpeed, kLaunchSpeed);
        st16(obj + h::kScale, 384);
        st16(parent() + h::kFlagWord, ld16(parent() + h::kFlagWord) | kLaunching);
        c.call(p_stv::f_0600BEF8, at(0x060E8808), record());
        c.call(p_stv::f_060141CC, at(0x060E8814), record(), kHomingLaunchScript);
        c.call(p_stv::f_06011B44, at(0x060E881E), kLaunchSound);
        st16(obj + h::kStraight, 5);
        st16(obj + h::kStage, 0);
        st8(obj + h::kPhase, 1);
    }
    // False when the projectile lost its parent and freed its slot.
    bool on_parent() const {
        if (c.call(p_stv::f_0602F42E, at(0x060E8836), obj) == 0) {
            st8(obj + h::kKind, 0);
            return false;
        }
        if (i32(c.call(p_stv::f_0601417A, at(0x060E8842), record())) < 0) {
            st16(parent() + h::kFlagWord, ld16(parent() + h::kFlagWord) & ~kLaunching);
            velocity(0x060E8866);
            c.call(p_stv::f_060141CC, at(0x060E8872), record(), kHomingFlightScript);
            st8(obj + h::kHitMask, kHitMaskFlying);
            st8(obj + h::kPhase, 2);
        }
        return true;
    }
    void homing_turn(u32 direction, i32 window, u32 rate, u32 ret) const {
        const i32 d = i32(exts16(direction)) - i32(lds16(obj + h::kHeading));
        if ((d < 0 ? -d : d) < window)
            st16(obj + h::kHeading, c.call(p_stv::f_0602E8B2, at(ret), lds16(obj + h::kHeading), direction, rate));
    }
    // False when it left the screen or hit something and freed its slot.
    bool flight() const {
        switch (i32(lds16(obj + h::kStage))) {
        case 0: {
            const u32 n = lds16(obj + h::kStraight) - 1;
            st16(obj + h::kStraight, n);
            if (exts16(n) == 0) st16(obj + h::kStage, 1);
            break;
        }
        case 1: {
            const u32 direction = c.call(p_stv::f_060439EA, at(0x060E88C6), record());
            const u32 brake = lds16(brakes + 2 * (ld32(p_stv::kGameProgress) >> 5));
            st16(obj + h::kSpeed, lds16(obj + h::kSpeed) - brake);
            if (i32(lds16(obj + h::kSpeed)) <= i32(kSlowest)) {
                st16(obj + h::kSpeed, kSlowest);
                st16(obj + h::kStage, 2);
            }
            homing_turn(direction, kBrakingWindow, 768, 0x060E8922);
            velocity(0x060E8936);
            break;
        }
        case 2: {
            const u32 direction = c.call(p_stv::f_060439EA, at(0x060E8948), record());
            st16(obj + h::kSpeed, lds16(obj + h::kSpeed) + 16);
            st16(obj + h::kSpeed, c.call(p_stv::f_06027B02, at(0x060E8962), lds16(obj + h::kSpeed), kFastest));
            homing_turn(direction, kAcceleratingWindow, 256, 0x060E8994);
            velocity(0x060E89A8);
            break;
        }
        default: break;
        }
        c.call(p_stv::f_0601417A, at(0x060E89B2), record());
        c.call(p_stv::f_06014412, at(0x060E89BA), obj);
        if (ld16(obj + h::kFlagWord) & 0x80) c.call(p_stv::f_060415EC, at(0x060E89D2), obj + h::kZ, 0, 0x10000);
        if (c.call(p_stv::f_0604AF96, at(0x060E89E0), record(), 0) == 0xFFFFFFFF ||
            c.call(p_stv::f_06024BDA, at(0x060E89F4), obj) == 0) {
            st8(obj + h::kKind, 0);
            return false;
        }
        return true;
    }
};
} // namespace

void f_060E8794(SH2Context& ctx) {
    enter(ctx, r_060E8794);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, 10);
    ctx.r[15] -= kHomingBrakesBytes;
    const Homing p{c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    copy_longs(p.brakes, kHomingBrakes, kHomingBrakesBytes);
    bool draw = false;
    switch (ld8(p.obj + h::kPhase)) {
    case 0:
        p.set_up();
        draw = p.on_parent();
        break;
    case 1: draw = p.on_parent(); break;
    case 2: draw = p.flight(); break;
    default: break;
    }
    ctx.r[15] += kHomingBrakesBytes;
    restore(ctx, 10);
    if (draw) return c.tail_call(p_stv::f_0600ECAA, p.record(), 0);
    rts(ctx);
}

// The eight words of the table and the one after them as instructions: three
// stores of r0 at r0 + r0, its square into MACL, T cleared, r0 = MACH, and
// in the return's delay slot a byte of it at r6 + r0.
void f_060EE070(SH2Context& ctx) {
    enter(ctx, r_060EE070);
    const u32 v = ctx.r[0], a = v + v;
    st8(a, v);
    st16(a, v);
    st32(a, v);
    ctx.macl = v * v;
    ctx.t = 0;
    ctx.r[0] = ctx.mach;
    st8(ctx.r[6] + ctx.r[0], ctx.r[0]);
    rts(ctx);
}
} // namespace p_arcade_5

// The twin-gun flyer's movement programs: five short chains of steps, run
// once a frame, that move it in x, y and depth, turn its heading and raise
// the flags through which its handler fires and attacks.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_5 {

// One motion word holds both the step to run and the flags raised for the handler. Its low byte
// names the chain and bits 0x100 and 0x200 the step within it; run() dispatches on these ten bits
// alone. A step moves on by adding or setting step bits, and a chain ends by assigning a whole new
// word, which drops the flags and starts a chain at its first step. The timer word is shared as
// well: it is a count in some steps, but a direction argument or a remembered pattern in others.
// After the step, the x velocity passes through one last call with 0x60000.
Routine r_060E8048{module, 0x060E8048, f_060E8048, 934};

namespace {
namespace m = motion;
constexpr u32 kBase = 0x060E8048;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kLocals = 24;
constexpr u32 kStationY = 0xFF7C0000, kDescentY = 0x00840000, kSide = 0x00640000, kMinusSide = 0xFF9C0000;
constexpr u32 kStationPointY = 0xFF680000;
// Adding kStep is right only while both step bits are clear, as in 0x002 to 0x102. From 0x300 it
// would carry into kHeld. The literal 0x1300 used below is kFiring with both step bits.
constexpr u32 kStep = 0x100, kHeld = 0x400, kShot = 0x800, kFiring = 0x1000, kAttack = 0x2000;

// Negation is done unsigned, so it cannot overflow: 0xFF9C0000 gives 0x00640000.
u32 magnitude(u32 v) { return i32(v) < 0 ? 0u - v : v; }

struct Motion {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, locals;

    u32 word() const { return ld16(obj + m::kWord); }
    void set_word(u32 v) const { st16(obj + m::kWord, v); }
    void or_word(u32 bits) const { set_word(word() | bits); }
    u32 timer() const { return lds16(obj + m::kTimer); }
    void set_timer(u32 v) const { st16(obj + m::kTimer, v); }
    u32 x() const { return ld32(obj + m::kX); }
    u32 whole(u32 n, u32 ret) const { return c.call(p_stv::f_06057B4C, at(ret), n); }
    // Callers that test the result take nonzero as the cue to go on to the next step.
    u32 toward(u32 field, u32 target, u32 step, u32 ret) const {
        return c.call(p_stv::f_060415EC, at(ret), obj + field, target, step);
    }
    void steer(u32 velocity, u32 position, u32 goal, u32 ret) const {
        c.call(p_stv::f_06041698, at(ret), obj + velocity, obj + position, goal, 0x1999);
    }
    // The count-down before an action; true when the action is due.
    bool counted_down() const {
        // A timer already at zero stays there and still reports true. A timer of 20 reports true
        // on the twentieth call.
        const u32 t = timer();
        if (t == 0) return true;
        set_timer(t - 1);
        return exts16(t - 1) == 0;
    }
    void attack_check() const {
        if (ld16(obj + m::kSpawnWord) & 0x300) or_word(kAttack);
    }
    u32 depth_step(u32 ret) const {
        // The step is 1/32 of the distance between z and its reference, but at least 0x10000 so
        // that z keeps moving: a distance of 0x400000 gives 0x20000, and 0x100000 gives the
        // minimum.
        u32 step = magnitude(u32(i32(ld32(obj + m::kDepthReference) - ld32(obj + m::kZ)) >> 5));
        if (i32(step) < 0x10000) step = 0x10000;
        return toward(m::kZ, 0, step, ret);
    }
    void station_y(u32 ret) const {
        // The low byte of the station word offsets y; side_set_up() uses the high byte for x.
        const u32 low = ld16(obj + m::kStations) & 0xFF;
        // This tests bit 0x1000 of the spawn word, not the firing flag in the motion word. It
        // chooses between steering through the y velocity and moving y directly.
        if (ld16(obj + m::kSpawnWord) & kFiring) {
            push(ctx, 0x1999);
            const u32 l = whole(low, ret);
            ctx.r[7] = pop(ctx);
            steer(m::kYVelocity, m::kY, l + kStationY, ret + 0x14);
            return;
        }
        const u32 l = whole(low, ret + 0x28);
        const u32 y = ld32(obj + m::kY);
        // Each frame covers 1/64 of what is left: with 0x400000 to go, y moves 0x10000. The
        // approach therefore slows as it nears the station.
        st32(obj + m::kY, y + u32(i32(l - y + kStationY) >> 6));
    }
    void velocity(u32 ret) const {
        // The timer word is passed here as an argument beside the speed, not used as a count, so
        // steps that call this must not count it down.
        c.call(p_stv::f_060423E0, at(ret), obj + m::kXVelocity, timer(), lds16(obj + m::kSpeed));
    }

    void side_set_up() const {
        const u32 h = whole(ld16(obj + m::kStations) >> 8, 0x060E80CE);
        // The target lies on the side the flyer is already on, with x of zero counted as the
        // positive side.
        st32(obj + m::kSideTarget, i32(x()) < 0 ? kMinusSide - h : h + kSide);
        set_timer(20);
        set_word(word() + kStep);
        side_entry();
    }
    void side_entry() const {
        const u32 target = ld32(obj + m::kSideTarget);
        // Outside the target the flyer is steered toward it; once inside, its x velocity is braked
        // to zero, and the end of braking opens the hold.
        if (i32(magnitude(x())) < i32(magnitude(target))) {
            if (toward(m::kXVelocity, 0, 0x3333, 0x060E811A) != 0) {
                set_timer(120);
                // Setting kFiring here also keeps the countdown below from running in this frame,
                // so the hold starts with its full 120.
                or_word(0x1300);
                attack_check();
            }
        } else {
            steer(m::kXVelocity, m::kX, target, 0x060E8146);
        }
        if ((word() & kFiring) == 0 && counted_down()) or_word(kFiring);
        station_y(0x060E8176);
    }
    void side_hold() const {
        toward(m::kX, ld32(obj + m::kSideTarget), 0x6666, 0x060E81C6);
        station_y(0x060E81D2);
        // The assignment clears the firing and attack flags and restarts this chain, which chooses
        // its side afresh.
        if (counted_down()) set_word(0x8000);
    }
    void depth_approach() const {
        if (depth_step(0x060E8236) == 0) return;
        set_timer(150);
        or_word(0x1100);
        attack_check();
    }
    void drift() const {
        const u32 n = c.random(at(0x060E826A)) & 0xF;
        const u32 v = ld32(obj + m::kXVelocity);
        // The low four bits of the random number decide the push: 0 to 7 adds 0xCCC, 8 to 15
        // subtracts it.
        st32(obj + m::kXVelocity, n < 8 ? v + 0xCCC : v - 0xCCC);
        st32(obj + m::kXVelocity, c.call(p_stv::f_06027B34, at(0x060E8292), ld32(obj + m::kXVelocity), 0x8000));
        if (counted_down()) set_word(0x8001);
    }
    void descent() const {
        const u32 l = whole(ld16(obj + m::kStations) & 0xFF, 0x060E82C2);
        const u32 y = ld32(obj + m::kY);
        // The velocity is 1/64 of the remaining distance, recomputed each frame.
        const u32 vy = u32(i32(l - y + kDescentY) >> 6);
        st32(obj + m::kYVelocity, vy);
        if (i32(y) > 0) {
            const u32 side = lds16(obj + m::kTurnSide), heading = ld16(obj + m::kHeading);
            // The heading turns by 0x100 a frame until the 16-bit word wraps to 0, where it stays.
            // With no side chosen yet, this frame only chooses one and turning starts on the next.
            if (side == 1) {
                if (heading != 0) st16(obj + m::kHeading, heading + 0x100);
            } else if (side == 0xFFFFFFFF) {
                if (heading != 0) st16(obj + m::kHeading, heading - 0x100);
            } else {
                const u32 r = c.call(p_stv::f_0602E6AC, at(0x060E8326), obj + 16);
                st16(obj + m::kTurnSide, i32(exts16(r)) >= 0 ? 0xFFFF : 1);
            }
            const u32 pattern = ld16(obj + m::kPattern);
            // In this step the timer word remembers the pattern of the last shot, so a pattern
            // raises the flag once rather than on each frame it is shown. Heading bit 0x800 must
            // also be set.
            if (pattern != timer() && (ld16(obj + m::kHeading) & 0x800)) {
                set_timer(pattern);
                or_word(kShot);
            }
        }
        // A velocity below 0x11EB means that less than 0x47AC0 of the distance remains.
        if (i32(ld32(obj + m::kYVelocity)) < 0x11EB) set_word(word() + kStep);
    }
    void station() const {
        const bool left = i32(x()) < 0;
        const u32 goal = left ? kMinusSide : kSide;
        const u32 turn = left ? 0x200 : 0xFFFFFE00;
        steer(m::kXVelocity, m::kX, goal, 0x060E83A6);
        steer(m::kYVelocity, m::kY, kStationPointY, 0x060E83BA);
        const u32 heading = ld16(obj + m::kHeading);
        // Turning stops once the high byte is 0x80. From heading 0, steps of 0x200 in either
        // direction get there in 64 frames.
        if ((heading & 0xFF00) != 0x8000) st16(obj + m::kHeading, heading + turn);
        // The target point is built as x, y, z in the frame locals, because the call below takes
        // the address of three longs.
        st32(locals + 12, goal);
        st32(locals + 16, kStationPointY);
        st32(locals + 20, 0);
        const u32 r = c.call(p_stv::f_06044C2C, at(0x060E83F2), obj + m::kX, locals + 12, 0x80000);
        // Either bit is enough here, whereas scripted_approach() needs both.
        if (r & 0x11) {
            set_timer(90);
            set_word(word() & ~kHeld);
            or_word(0x1300);
        }
    }
    void brake() const {
        toward(m::kXVelocity, 0, 0x1999, 0x060E8436);
        toward(m::kYVelocity, 0, 0x1999, 0x060E8444);
        if (counted_down()) set_word(0x8000);
    }
    void crossing() const {
        const u32 ax = magnitude(x());
        if (i32(ax) < 0x80000) {
            // Near the centre line the direction is bent further from zero: 0x1000 becomes 0x1200
            // and -0x1000 becomes -0x1200. The flags set with it lead to fly_off().
            set_timer(i32(timer()) >= 0 ? timer() + 0x200 : timer() - 0x200);
            or_word(0xD100);
            attack_check();
        } else if (i32(ax) < 0xC80000 && i32(lds16(obj + m::kSpeed)) > 0x180) {
            st16(obj + m::kSpeed, lds16(obj + m::kSpeed) - 16);
        }
        velocity(0x060E84CA);
    }
    void fly_off() const {
        // The speed grows by 16 a frame until it is at least 0x300. This step doesn't change the
        // motion word, so the chain stays here.
        if (i32(magnitude(x())) > 0x640000 && i32(lds16(obj + m::kSpeed)) < 0x300)
            st16(obj + m::kSpeed, lds16(obj + m::kSpeed) + 16);
        velocity(0x060E8512);
    }
    void scripted_approach() const {
        c.call(p_stv::f_06030D30, at(0x060E8528), obj);
        // The position is copied after the call above, and the second point is zeroed, so the test
        // below compares the flyer with the origin.
        for (u32 i = 0; i < 12; i += 4) {
            st32(locals + i, ld32(obj + m::kX + i));
            st32(locals + 12 + i, 0);
        }
        const u32 t = whole(lds16(obj + m::kStations), 0x060E8564);
        const u32 r = c.call(p_stv::f_06044C2C, at(0x060E8574), locals, locals + 12, t);
        if ((r & 0x11) == 0x11) {
            set_word(word() & ~kHeld);
            set_word(word() + kStep);
        }
    }
    void settle() const {
        u32 speed = lds16(obj + m::kSpeed) - 10;
        if (i32(speed) < 0) speed = 0;
        st16(obj + m::kSpeed, speed);
        velocity(0x060E85C2);
        if (depth_step(0x060E85F8) == 0) return;
        set_timer(90);
        or_word(0x1300);
    }
    void pause() const {
        // The chain ends by starting the descent chain.
        if (counted_down()) set_word(0x8002);
    }
    void run(u32 state) const {
        switch (state) {
        case 0x000: side_set_up(); break;
        case 0x100: side_entry(); break;
        case 0x300: side_hold(); break;
        case 0x001: depth_approach(); break;
        case 0x101: drift(); break;
        case 0x002: descent(); break;
        case 0x102: station(); break;
        case 0x302: brake(); break;
        case 0x003: crossing(); break;
        case 0x103: fly_off(); break;
        case 0x004: scripted_approach(); break;
        case 0x104: settle(); break;
        case 0x304: pause(); break;
        default: break;
        }
    }
};
} // namespace

void f_060E8048(SH2Context& ctx) {
    enter(ctx, r_060E8048);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, 8);
    ctx.r[15] -= kLocals;
    const Motion mo{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    c.call(p_stv::f_06027C96, at(0x060E8064), mo.obj);
    mo.run(lds16(mo.obj + m::kWord) & 0x3FF);
    const u32 v = c.call(p_stv::f_06027B34, at(0x060E8774), ld32(mo.obj + m::kXVelocity), 0x60000);
    st32(mo.obj + m::kXVelocity, v);
    ctx.r[0] = v;
    ctx.r[15] += kLocals;
    restore(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5

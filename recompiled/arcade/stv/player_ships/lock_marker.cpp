// The web bomb's lock markers: each flies out on the heading its ordinal
// gives and homes on its lock's target with a growing pull, or without one
// flies straight and slows to a stop; a hit, its life running out or the
// stop turns it into an explosion that follows the size table and, after a
// linked hit, stays on the enemy.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Each call runs one step of a marker slot, dispatching on its phase byte. Phase 0 sets the slot
// up and picks 1 (homing) or 2 (free flight); either leads to 3 or 5, which move on to 4 or 6
// within the same call. Flight steps finish in flight_end, explosion steps in explosion_frame,
// which also frees the slot. The lock entry lies outside the slot, and homing clears its first
// byte when it lets go of the target.
Routine r_060177E6{module, 0x060177E6, f_060177E6, 420};

namespace {
using namespace ships;
constexpr u32 kFlightBox = 0x000A0000;
constexpr u32 kPullCap = 0x10000;
constexpr u32 kHomingSpeed = 0x0400;
constexpr u32 kFreeSpeed = 0x1000;
constexpr u32 kExplosionSound = 0x801A;

class Marker {
  public:
    // The frame is built over registers 9 to 14 before the body overwrites them. Its 12 bytes of
    // locals hold the three-word difference vector that homing passes on.
    Marker(SH2Context& ctx, const Timing& tm)
        : ctx_(ctx), tm_(tm), frame_(ctx, {14, 13, 12, 11, 10, 9}, 12), s_(ctx.r[4]) {
        u32* r = ctx.r;
        r[14] = s_;
        r[13] = 0;
        r[12] = 3;
        r[11] = 4;
        r[10] = callee::kRandom;
    }
    void run() {
        switch (ld8(s_ + object::kPhase)) {
        case 0:
            return set_up();
        case 1:
            return homing();
        case 2:
            return free_flight();
        case 3:
        case 5:
            return explosion_start();
        case 4:
            direct_on(ctx_, tm_, f_060277D4, rec(), 0x06017AD8);
            return explosion_frame();
        case 6:
            // A result of -1 drops the marker to phase 4 for the next call; this call still shows
            // its explosion frame.
            if (direct_on(ctx_, tm_, f_06013AA2, s_, 0x06017AC6) == 0xFFFFFFFF) st8(s_ + object::kPhase, 4);
            return explosion_frame();
        default:
            return flight_end();
        }
    }

  private:
    u32 rec() const { return s_ + slot::kRecord; }
    void steps_from_random(u32 random_ret, u32 steps_ret) {
        const u32 n = (random(ctx_, tm_, random_ret) & 15) + 16;
        ctx_.r[4] = s_;
        ctx_.r[5] = n;
        direct(ctx_, tm_, f_06014E84, steps_ret);
    }
    // Both results are start phases that explosion_start raises by one, so a linked hit runs 5
    // then 6 and an unlinked one 3 then 4.
    void struck_or_spent_phase() { st8(s_ + object::kPhase, ld8(s_ + slot::kLinkKind) != 0 ? 5 : 3); }
    // The life counter's value before the decrement ends the flight when negative.
    bool life_spent() {
        // The test uses the value read, not the one stored: a life of 60 reads 60 down to 0
        // without ending and ends on the 62nd call, which reads -1.
        const u32 life = lds16(s_ + slot::kWord126);
        st16(s_ + slot::kWord126, life - 1);
        return i32(life) < 0;
    }

    void set_up();
    void homing();
    void free_flight();
    void flight_end();
    void explosion_start();
    void explosion_frame();

    SH2Context& ctx_;
    const Timing& tm_;
    Frame frame_;
    u32 s_;
};

void Marker::set_up() {
    st8(s_ + object::kKind, kind::kLockObject);
    st8(s_ + slot::kHitMask, 0x3E);
    st8(s_ + slot::kOwner, (ld8(s_ + slot::kOwner) & 3) | 0x54);
    st8(s_ + slot::kLinkKind, 0);
    st8(s_ + slot::kStruck, 0);
    st16(s_ + slot::kSize, 0x0100);
    st16(s_ + slot::kWeight, 4);
    st8(s_ + slot::kRecord, 4);
    st8(s_ + slot::kDamage, 3);
    st16(s_ + slot::kDrawFlags, 0x0080);
    st32(s_ + slot::kPatternData, kSpritePatternTable);
    ctx_.r[4] = rec();
    ctx_.r[5] = kPieceScript;
    direct(ctx_, tm_, f_060141CC, 0x060178B6);
    st16(s_ + slot::kColour, 0x00A0);
    // Headings are 16 apart with a half step added: ordinal 0 gives 8 and ordinal 3 gives 56.
    st16(s_ + slot::kHeading, 16 * lds16(s_ + slot::kWord114) + 8);
    st32(s_ + slot::kVelocityZ, 0);
    st16(s_ + slot::kWord126, (random(ctx_, tm_, 0x060178CE) & 15) + 60);
    const u32 e = ld32(s_ + slot::kLockEntry);
    // The kind stored in the entry must still match the object it points to; a slot since given to
    // another kind of object fails the test and the marker flies free.
    const bool target = e != 0 && ld8(e) != 0 && ld8(ld32(e + 4) + object::kKind) == ld8(e);
    if (target) {
        st32(s_ + slot::kLockTarget, ld32(e + 4));
        st8(s_ + slot::kTargetKind, ld8(e));
        st8(s_ + object::kPhase, 1);
        st16(s_ + slot::kSpeed, kHomingSpeed);
        direct_on(ctx_, tm_, f_0603157E, rec(), 0x0601790A);
        // While homing, kStepY is the growth of the pull per frame (2 to 17) and kStepZ the pull
        // so far. A growth of 10 gives pulls of 10, 20, 30 and so on up to the cap.
        st32(s_ + slot::kStepY, (random(ctx_, tm_, 0x0601790E) & 15) + 2);
        st32(s_ + slot::kStepZ, 0);
        return frame_.ret();
    }
    st16(s_ + slot::kSpeed, kFreeSpeed);
    direct_on(ctx_, tm_, f_0603157E, rec(), 0x0601792C);
    steps_from_random(0x06017930, 0x0601793C);
    st8(s_ + object::kPhase, 2);
    frame_.ret();
}

void Marker::homing() {
    u32* r = ctx_.r;
    const u32 t = ld32(s_ + slot::kLockTarget), e = ld32(s_ + slot::kLockEntry);
    r[11] = t;
    r[9] = e;
    if (ld8(t + object::kKind) == ld8(s_ + slot::kTargetKind)) {
        u32 f = ld32(s_ + slot::kStepZ) + ld32(s_ + slot::kStepY);
        if (i32(f) > i32(kPullCap)) f = kPullCap;
        st32(s_ + slot::kStepZ, f);
        const u32 v = frame_.base();
        st32(v + 0, ld32(t + slot::kX) - ld32(s_ + slot::kX));
        st32(v + 4, ld32(t + slot::kY) - ld32(s_ + slot::kY));
        st32(v + 8, ld32(t + slot::kZ) - ld32(s_ + slot::kZ));
        r[4] = t + slot::kX;
        r[5] = s_ + slot::kX;
        polled_call(ctx_, tm_, f_060044DE, 0x060179CC);
        r[4] = s_ + slot::kVelocityX;
        r[5] = v;
        r[6] = f;
        direct(ctx_, tm_, f_06014746, 0x060179DA);
    } else {
        // The target is gone, so the steps are set afresh for free flight and the entry is
        // released. The hit and life tests below still run and can replace phase 2 in this same
        // call.
        steps_from_random(0x06017956, 0x06017962);
        st8(e, 0);
        st8(s_ + object::kPhase, 2);
    }
    // A hit is handled before the life counter, which therefore does not tick in this call.
    if (ld8(s_ + slot::kStruck) != 0) {
        st8(e, 0);
        struck_or_spent_phase();
        return flight_end();
    }
    if (life_spent()) {
        st8(e, 0);
        st8(s_ + object::kPhase, 3);
    }
    direct_on(ctx_, tm_, f_06014380, s_, 0x06017A14);
    flight_end();
}

void Marker::free_flight() {
    // The stop is tested first, so a marker that stops in the frame of a linked hit explodes
    // through phase 3, not 5.
    if (direct_on(ctx_, tm_, f_060150BA, rec(), 0x06017A20) == 0) {
        st8(s_ + object::kPhase, 3);
    } else if (ld8(s_ + slot::kStruck) != 0) {
        struck_or_spent_phase();
    } else if (life_spent()) {
        st8(s_ + object::kPhase, 3);
    }
    direct_on(ctx_, tm_, f_06014412, s_, 0x06017A5E);
    flight_end();
}

void Marker::flight_end() {
    direct_on(ctx_, tm_, f_0601417A, rec(), 0x06017AE4);
    ctx_.r[4] = s_;
    ctx_.r[5] = kFlightBox;
    direct(ctx_, tm_, f_06026680, 0x06017AEC);
    ctx_.r[4] = rec();
    polled_call(ctx_, tm_, f_0600DBAE, 0x06017AF4);
    frame_.ret();
}

void Marker::explosion_start() {
    sound(ctx_, tm_, kExplosionSound, 0x06017A6A);
    st8(s_ + slot::kDamage, 6);
    st8(s_ + slot::kHitMask, 0x3F);
    st32(s_ + slot::kPatternData, ld32(kPlayerPatternData + 4 * lds16(s_ + slot::kWord116)));
    st16(s_ + slot::kPattern, 1);
    st16(s_ + slot::kWord124, 0);
    // This turns 3 into 4 or 5 into 6 and must come before the first explosion frame, so that the
    // next call does not start the explosion again.
    st8(s_ + object::kPhase, ld8(s_ + object::kPhase) + 1);
    explosion_frame();
}

void Marker::explosion_frame() {
    const u32 n = lds16(s_ + slot::kWord124) + 1;
    st16(s_ + slot::kWord124, n);
    // The counter is raised before the lookup, hence n - 1: the first frame has n = 1 and reads
    // table entry 0.
    st16(s_ + slot::kSize, ld16(kMarkerSizes + 2 * (n - 1)));
    const u32 box = lds16(s_ + slot::kSize) << 14;
    // The hit box is offered on every fourth frame only (n = 4, 8, 12), scaled from the current
    // size; size 0x0100 gives 0x00400000.
    if ((n & 3) == 0) {
        ctx_.r[4] = s_;
        ctx_.r[5] = box;
        direct(ctx_, tm_, f_06026680, 0x06017B26);
    }
    st16(s_ + slot::kHeading, ld16(s_ + slot::kHeading) + 0x200);
    // A zero in the size table is what ends the explosion, so the table needs one after its last
    // size. The slot is freed without a draw.
    if (ld16(s_ + slot::kSize) == 0) {
        free_slot(s_);
        return frame_.ret();
    }
    ctx_.r[4] = rec();
    polled_call(ctx_, tm_, f_0600ECAA, 0x06017B44);
    frame_.ret();
}
} // namespace

void f_060177E6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060177E6);
    Marker(ctx, tm).run();
}

} // namespace p_stv

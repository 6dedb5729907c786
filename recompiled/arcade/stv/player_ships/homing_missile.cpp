// The homing missile: set up from its table entry, it flies out on its launch
// course while turning toward a lock target, homes in for a while (slowing
// while it turns, speeding up once it points at the target), then flies
// straight on; struck, it sticks to what it hit and plays its impact.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

// Runs one missile slot per call as a state machine on the slot's phase byte: 0 fills the slot, 1
// to 3 fly, 4 and 5 play the impact. The flight phases adjust heading, speed or velocity, then
// share one tail that checks for a hit, moves, steps the script, registers the hit box and draws.
// The impact phases return before that tail. Phases 1 and 2 get their target from f_060172AE,
// which keeps, drops or looks for the lock held in kLockTarget.
Routine r_060172AE{module, 0x060172AE, f_060172AE, 35};
Routine r_060172F4{module, 0x060172F4, f_060172F4, 456};

namespace {
using namespace ships;

constexpr u32 kMissiles = 0x06063B02;
constexpr u32 kEntrySize = 26;
constexpr u32 kFlightScript = 0x06062F8C;
constexpr u32 kImpactScript = 0x06062D08;
constexpr u32 kDrawFlags = 0x0080;
constexpr u32 kImpactFlag = 0x1000;
constexpr u32 kFlightColour = 0x0010;
constexpr u32 kImpactColour = 0x06B0;
constexpr u32 kHitCategory = 0x3E;
constexpr u32 kLaunchDrop = 0x00040000;
constexpr u32 kLockDepth = 0x00100000;
constexpr u32 kDepthMargin = 0x8000;
constexpr u32 kClimb = 0x00008000;
constexpr u32 kClimbDecay = 0x4000;
constexpr u32 kScanFirst = 208;
constexpr u32 kScanSlots = 48;

namespace missile {
// These alias the slot's general words, which other handlers use for other things: the item
// carrier counts a timer in kWord126, the missile's scan start. They hold only for a slot that
// set_up has filled.
constexpr u32 kTopSpeed = slot::kWord114;
constexpr u32 kBottomSpeed = slot::kWord116;
constexpr u32 kAcceleration = slot::kWord118;
constexpr u32 kDeceleration = slot::kWord120;
constexpr u32 kHomingTimer = slot::kWord122;
constexpr u32 kLaunchTimer = slot::kWord124;
constexpr u32 kScanStart = slot::kWord126;
constexpr u32 kTurnStep = slot::kWord128;
} // namespace missile

void set_up(SH2Context& ctx, const Timing& tm, u32 m) {
    u32* r = ctx.r;
    const u32 record = m + slot::kRecord;
    st8(m + object::kKind, kind::kMissile);
    st16(m + slot::kDrawFlags, kDrawFlags);
    st32(m + slot::kPatternData, kSpritePatternTable);
    r[4] = record;
    r[5] = kFlightScript;
    direct(ctx, tm, f_060141CC, 0x06017334);
    library::on(ctx, tm, f_0601417A, record, 0x0601733C);
    st16(m + slot::kColour, kFlightColour);
    st8(m + slot::kHitMask, kHitCategory);
    st8(m + slot::kStruck, 0);
    st16(m + slot::kSecondScale, 0x0180);
    st16(m + slot::kWeight, 4);
    st8(m + slot::kRecord, 4);
    // An entry is 13 signed words. The byte offset is cut to 16 bits and sign-extended, so index 3
    // gives 78 and entry 0x06063B50, while an index above 1260 would turn the offset negative.
    const u32 e = kMissiles + exts16((kEntrySize * ld16(m + slot::kWord112)) & 0xFFFF);
    const auto word = [&](u32 k) { return lds16(e + 2 * k); };
    st32(m + slot::kX, ld32(m + slot::kX) + (word(0) << 8));
    st32(m + slot::kY, ld32(m + slot::kY) + (word(1) << 8));
    st32(m + slot::kZ, ld32(m + slot::kZ) - kLaunchDrop);
    st32(m + slot::kVelocityX, word(2) << 8);
    st32(m + slot::kVelocityY, word(3) << 8);
    st32(m + slot::kVelocityZ, 0);
    st16(m + slot::kDirection, word(4));
    // One random draw serves twice: its low three bits add 0 to 7 to the launch timer, and its low
    // byte goes into the choice of the scan start below.
    const u32 bits = random(ctx, tm, 0x060173A0);
    st16(m + missile::kLaunchTimer, word(5) + (bits & 7));
    st8(m + slot::kDamage, word(6) & 0xFF);
    st16(m + missile::kTurnStep, word(7));
    st16(m + missile::kHomingTimer, word(8));
    st16(m + missile::kTopSpeed, word(9));
    st16(m + slot::kSpeed, word(10));
    // The entry's starting speed is also the floor for slow_down, so turning never brakes the
    // missile below the speed it began with.
    st16(m + missile::kBottomSpeed, word(10));
    st16(m + missile::kAcceleration, word(11));
    st16(m + missile::kDeceleration, word(12));
    // A slot can be reused, so the lock must start at zero; otherwise the first lookup would test
    // an old pointer instead of scanning.
    st32(m + slot::kLockTarget, 0);
    r[1] = bits & 0xFF;
    r[0] = kScanSlots;
    st16(m + missile::kScanStart, kScanFirst + direct(ctx, tm, f_060531F4, 0x060173E6));
    st8(m + object::kPhase, 1);
    st16(m + slot::kScreenX, 0);
    st16(m + slot::kScreenY, 0);
}

// A timer word counted down; true when its old value was negative.
bool timer_ran_out(u32 address) {
    // The test uses the value before the decrement, so a timer set to 2 reads 2, 1, 0, -1 and runs
    // out on the fourth call: a start of n lasts n + 2 calls.
    const u32 old = lds16(address);
    st16(address, old - 1);
    return i32(old) < 0;
}

u32 lock_target(SH2Context& ctx, const Timing& tm, u32 m, u32 ret) {
    ctx.r[4] = m;
    return direct(ctx, tm, f_060172AE, ret);
}

// The heading turned toward target t; r0 0 once it points there, else -1.
u32 steer(SH2Context& ctx, const Timing& tm, u32 m, u32 t, u32 ret) {
    u32* r = ctx.r;
    // The differences are target minus missile, which gives the direction to the target. That
    // result is shifted up eight bits to match the heading word, so 0x40 becomes 0x4000. The
    // second helper gets the heading's address and the turn step, and its result tells homing
    // whether to brake.
    r[4] = ld32(t + slot::kX) - ld32(m + slot::kX);
    r[5] = ld32(t + slot::kY) - ld32(m + slot::kY);
    const u32 d = direct(ctx, tm, f_06031E14, ret);
    r[4] = m + slot::kDirection;
    r[5] = d << 8;
    r[6] = lds16(m + missile::kTurnStep);
    return direct(ctx, tm, f_06028038, ret + 0x10);
}

void speed_up(u32 m) {
    const i32 top = i32(lds16(m + missile::kTopSpeed));
    // The sum is formed in 32 bits and limited before it is stored as a word: speed 250 with
    // acceleration 10 and top speed 256 stores 256.
    const i32 v = i32(lds16(m + slot::kSpeed) + lds16(m + missile::kAcceleration));
    st16(m + slot::kSpeed, u32(top < v ? top : v));
}
void slow_down(u32 m) {
    const i32 bottom = i32(lds16(m + missile::kBottomSpeed));
    const i32 v = i32(lds16(m + slot::kSpeed) - lds16(m + missile::kDeceleration));
    st16(m + slot::kSpeed, u32(bottom > v ? bottom : v));
}
void velocity_from_heading(SH2Context& ctx, const Timing& tm, u32 m, u32 ret) {
    ctx.r[4] = m;
    ctx.r[5] = ld16(m + slot::kDirection);
    direct(ctx, tm, f_06014498, ret);
}

// The depth step once the missile points at the target: the z velocity takes
// the sign of the depth difference itself.
void climb(SH2Context& ctx, const Timing& tm, u32 m, u32 t) {
    const u32 dz = ld32(m + slot::kZ) - ld32(t + slot::kZ);
    const u32 magnitude = i32(dz) < 0 ? 0 - dz : dz;
    // At a depth gap of 0x8000 or more the z velocity is set outright to plus or minus 0x8000.
    // Nearer than that, the current velocity goes through the decay helper instead, so the step is
    // not forced back and forth around the target's depth.
    if (magnitude >= kDepthMargin) {
        st32(m + slot::kVelocityZ, i32(dz) > 0 ? kClimb : 0 - kClimb);
        return;
    }
    ctx.r[4] = ld32(m + slot::kVelocityZ);
    ctx.r[5] = kClimbDecay;
    st32(m + slot::kVelocityZ, direct(ctx, tm, f_06027AD6, 0x06017500));
}

void homing(SH2Context& ctx, const Timing& tm, u32 m) {
    // Running out only selects phase 3 for the next call; this frame still homes. The timer first
    // counts in phase 2, so a long launch takes nothing from the homing time.
    if (timer_ran_out(m + missile::kHomingTimer)) st8(m + object::kPhase, 3);
    const u32 t = lock_target(ctx, tm, m, 0x060174A6);
    if (t == 0) {
        speed_up(m);
    } else if (steer(ctx, tm, m, t, 0x060174C4) != 0) {
        slow_down(m);
    } else {
        climb(ctx, tm, m, t);
        speed_up(m);
    }
    // This comes last because heading and speed must both have their new values before the
    // velocity is worked out from them.
    velocity_from_heading(ctx, tm, m, 0x0601753E);
}
} // namespace

void f_060172AE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060172AE);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 m = r[4];
    const u32 t = ld32(m + slot::kLockTarget);
    if (t == 0) {
        // With no lock the scan's r0 is passed on as this routine's result, so the caller can
        // steer in the same frame if the scan returns a target.
        r[4] = m;
        r[5] = lds16(m + missile::kScanStart);
        polled_call(ctx, tm, f_0601BA72, 0x060172E8);
        return frame.ret();
    }
    // The locked slot may have been freed and given to another object, so its kind must still
    // match the kind kept with the lock. The depth limit is exclusive: 0x000FFFFF keeps the lock,
    // 0x00100000 drops it.
    if (ld8(t + object::kKind) == ld8(m + slot::kLinkKind)) {
        const u32 distance =
            direct_on(ctx, tm, f_0605376C, ld32(m + slot::kZ) - ld32(t + slot::kZ), 0x060172CC);
        if (i32(distance) < i32(kLockDepth)) {
            r[0] = t;
            return frame.ret();
        }
    }
    // No new scan in this call: the missile flies without a target this frame.
    st32(m + slot::kLockTarget, 0);
    r[0] = 0;
    frame.ret();
}

void f_060172F4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060172F4);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8}, 0, true);
    const u32 m = r[4];
    const u32 record = m + slot::kRecord;
    // Out of the play area toward its motion: freed without a draw.
    const auto beyond = [&](u32 ret) {
        if (library::on(ctx, tm, f_06014598, m, ret) == 0) return false;
        free_slot(m);
        return true;
    };
    const auto impact_animation = [&] {
        // A negative result from the script step ends the impact and frees the slot, so nothing
        // may touch the slot after that.
        if (i32(library::on(ctx, tm, f_0601417A, record, 0x06017642)) < 0) {
            free_slot(m);
            return frame.ret();
        }
        if (beyond(0x0601764E)) return frame.ret();
        r[4] = record;
        branch_poll(ctx, tm);
        frame.tail(f_0600DBAE);
    };
    switch (ld8(m + object::kPhase)) {
    case 0:
        set_up(ctx, tm, m);
        return frame.ret();
    case 1: {
        if (timer_ran_out(m + missile::kLaunchTimer)) st8(m + object::kPhase, 2);
        // The launch velocity stays while the heading turns.
        const u32 t = lock_target(ctx, tm, m, 0x0601744A);
        if (t != 0) steer(ctx, tm, m, t, 0x06017460);
        break;
    }
    case 2:
        homing(ctx, tm, m);
        break;
    case 3:
        speed_up(m);
        velocity_from_heading(ctx, tm, m, 0x06017576);
        break;
    case 4:
        // While this call returns zero the missile stays in phase 4; a nonzero result moves it to
        // phase 5, where the animation plays on without the call.
        if (direct_on(ctx, tm, f_06013AA2, m, 0x06017622) != 0) st8(m + object::kPhase, 5);
        return impact_animation();
    case 5:
        return impact_animation();
    default:
        break;
    }
    // The flight tail; the frame that first sees the hit still moves, registers
    // and draws flat.
    if (ld8(m + slot::kStruck) != 0) {
        st16(m + slot::kColour, kImpactColour);
        st32(m + slot::kPatternData, weapons::kSparkPatterns);
        r[4] = record;
        r[5] = kImpactScript;
        direct(ctx, tm, f_060141CC, 0x060175A6);
        st16(m + slot::kDrawFlags, ld16(m + slot::kDrawFlags) | kImpactFlag);
        // This write comes after the phase switch, so a hit overrides a timer change made in the
        // same frame. Phases 4 and 5 never reach this test again, so the hit is handled once
        // although kStruck stays set.
        st8(m + object::kPhase, ld8(m + slot::kLinkKind) != 0 ? 4 : 5);
    }
    library::on(ctx, tm, f_06014380, m, 0x060175C6);
    library::on(ctx, tm, f_0601417A, record, 0x060175CE);
    r[4] = m;
    r[5] = kMissileHitBox;
    polled_call(ctx, tm, f_060265A0, 0x060175DA);
    if (beyond(0x060175E2)) return frame.ret();
    r[4] = record;
    branch_poll(ctx, tm);
    frame.tail(f_0600ECAA);
}

} // namespace p_stv

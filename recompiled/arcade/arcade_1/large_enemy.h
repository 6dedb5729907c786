// The stage 1 large enemy's shared frame: its slot fields, its registers,
// the ways a state handler ends, and the handlers by table offset.
#pragma once
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"

namespace p_arcade_1 {

extern Routine r_060E16A8;
extern Routine r_060E2740;
extern Routine r_060E2984;

namespace enemy {
constexpr u32 kKind = 0x00, kState = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kWord20 = 0x20, kX = 0x34, kY = 0x38, kZ = 0x3C;
constexpr u32 kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kSteps = 0x4C, kStepY = 0x50, kStepZ = 0x54, kSpeed = 0x58, kSteer = 0x5A, kAim = 0x5C;
constexpr u32 kHeading = 0x5E, kScale = 0x62, kSavedColour = 0x66, kDrawing = 0x6C;
constexpr u32 kAttackCounter = 0x72, kTimeOut = 0x74, kDistance = 0x76, kAngle = 0x78;
constexpr u32 kCountdown = 0x7A, kRepeat = 0x7C, kAge = 0x7E, kWait = 0x80, kBurst = 0x82;
constexpr u32 kShape = 0x8E, kHitFlags = 0x90, kHitKinds = 0x91, kDurability = 0x92;
constexpr u32 kFireCountdown = 0x96, kFireReload = 0x97, kHitWord = 0x9E, kRun = 0xBC;
constexpr u32 kLocals = 20, kScratch = 12; // the frame's locals; the distance word in them
constexpr u32 kRecordBytes = 96;
constexpr u32 kWithdraw = 22, kDestroyed = 25;
constexpr u32 kRandom = 0x06058176; // kept in r11 for the handlers
constexpr u32 kShotFirstSlot = 256, kShotSlots = 128;
} // namespace enemy

// Where a handler's frame goes on: one of the shared tails, the epilogue
// alone, or the stage-end tail.
enum class Tail { hit, movement, drawing, epilogue, stage_end };

// One frame of the large enemy: its code walk and its slot. The handlers
// are named by their table offsets; at is a handler's own offset within the
// routine, from which its calls are placed.
struct LargeEnemy {
    const StageCode& c;
    u32 s;
    u32 frame; // r15 at the locals, below any push of a handler

    SH2Context& ctx() const { return c.ctx; }
    u32 word(u32 o) const { return ld16(s + o); }
    u32 sword(u32 o) const { return lds16(s + o); }
    void set_word(u32 o, u32 v) const { st16(s + o, v); }
    void set_state(u32 v) const { st8(s + enemy::kState, v); }
    u32 rec() const { return s + enemy::kRecord; }
    u32 local(u32 o) const { return frame + o; }

    u32 random(u32 jsr) const { return c.random(jsr); }
    u32 random_mod(u32 n, u32 jsr) const { return c.unsigned_remainder(random(jsr), n, jsr + 6); }
    u32 lerp(u32 a, u32 b, u32 jsr) const { return c.call(p_stv::f_06027BEC, jsr, exts16(a), exts16(b)); }
    // The interpolation of a {value at progress 0, value at 256} pair.
    u32 lerp_pair(u32 pair, u32 jsr) const { return lerp(ld16(pair), ld16(pair + 2), jsr); }
    // A countdown word decremented and stored; true when it ran out (the
    // value before the decrement was negative).
    bool run_out(u32 o) const {
        const u32 v = word(o);
        set_word(o, v - 1);
        return i16(v) < 0;
    }
    // The linked spawn of list with a base angle into the slots from 256,
    // count slots.
    void spawn(u32 list, u32 angle, u32 count, u32 jsr) const {
        push(c.ctx, count);
        c.call(p_stv::f_0602F07E, jsr, s, list, angle, enemy::kShotFirstSlot);
        c.ctx.r[15] += 4;
    }
    void aim_at_player(u32 jsr) const {
        c.call(p_stv::f_06027DC8, jsr, s + enemy::kX, s + enemy::kDistance, s + enemy::kAngle);
    }

    // The handlers by table offset.
    Tail set_up() const;
    Tail entry_flight() const;
    Tail glide() const;
    Tail approach() const;
    Tail hold() const;
    Tail attack_set_up() const;
    Tail cycle_leg() const;
    Tail cycle_drift() const;
    Tail pursuit_start() const;
    Tail pursuit() const;
    Tail bursts() const;
    Tail dash_start() const;
    Tail dash() const;
    Tail wait() const;
    Tail animation() const;
    Tail re_arm() const;
    Tail roaming_salvo() const;
    Tail volley_set_up() const;
    Tail volleys() const;
    Tail tracking_set_up() const;
    Tail waiting_flight() const;
    Tail firing_flight() const;
    Tail withdrawal_set_up() const;
    Tail receding() const;
    Tail leaving() const;
    Tail destruction_set_up() const;
    Tail wreck() const;

    // The steering of the player-tracking flights.
    void track_step(u32 at) const;
};

// The common tail from one of its three entries (hit handling, movement,
// drawing), with the slot in r14 and the locals at r15; at is the tail's
// offset from c's routine. The epilogue then pops the handler's frame and
// returns.
void common_tail(const StageCode& c, u32 at, Tail from);
void epilogue(SH2Context& ctx, const Timing& tm);

// A handler's offset within the routine from its table offset.
constexpr u32 handler_at(u32 table_offset) {
    return 0x3C + table_offset;
}

} // namespace p_arcade_1

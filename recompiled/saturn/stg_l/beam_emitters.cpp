// The two beam emitters that ride on a parent: a charging sprite with its
// sound until the stage allows the beam, the beam grown from one size list,
// held and hit-tested while the stage keeps it, then shrunk from a second
// list until the slot frees itself. One follows the large enemy's attack
// state on a fixed parent; the other follows the circling parts' state byte
// on a turning parent, pushed out along its heading by its sound's number.
// A parent gone ends either at once.
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs one frame of a beam emitter for two entry points, which share run and differ in the Emitter
// they pass: how to follow the parent and which stage value to watch. Each frame follows the
// parent first and then acts on the phase byte, from charging through growing and holding to
// shrinking. Growing and shrinking read sizes through a list pointer kept in the slot, and draw
// the beam without the hit test that holding adds. The slot also keeps the current sound's number,
// which is needed to stop it.
Routine r_060E1BFC{module, 0x060E1BFC, f_060E1BFC, 322};
Routine r_060E3C54{module, 0x060E3C54, f_060E3C54, 307};

namespace {
using namespace l_slot;

constexpr u32 kSound = 114; // the tracked sound's number (and the turning one's radius)
constexpr u32 kDebrisCounter = 126;
constexpr u32 kChargeScript = 0x060EF7F2;
constexpr u32 kGrowList = 0x060ECDE8;
constexpr u32 kShrinkList = 0x060ECE14;
constexpr u32 kSegmentLists = 0x060F2F00;
constexpr u32 kChargeSound = 0x8026;
constexpr u32 kBeamSound = 0x802C;
constexpr u32 kBeamSpeed = 0x1800;
constexpr u32 kBeamSize = 0x0180;
constexpr u32 kHitMaskBits = 0x41;
constexpr u32 kStrength = 40;
constexpr u32 kBeamPoints = 32;
constexpr u32 kBeamRadius = 0x000A0000;
constexpr u32 kDebrisSpread = 0x3000;
constexpr u32 kStart = 3; // the state at which the beam starts, and is held while it stays
constexpr u32 kFrameBytes = 12;

namespace at {
constexpr u32 kFollow = 0x28;
constexpr u32 kLostSound = 0x36;
constexpr u32 kReset = 0x6C;
constexpr u32 kChargeAbs = 0x8E;
constexpr u32 kChargeDirection = 0x96;
constexpr u32 kChargeRequest = 0xA2;
constexpr u32 kRandom = 0xAC;
constexpr u32 kScript = 0xB8;
constexpr u32 kStep = 0xC4;
constexpr u32 kQueue = 0xCC;
constexpr u32 kChargeStop = 0xE2;
constexpr u32 kBeamAbs = 0xEA;
constexpr u32 kBeamDirection = 0xF2;
constexpr u32 kBeamRequest = 0xFE;
constexpr u32 kHoldStop = 0x182;
constexpr u32 kVelocity = 0x1A2;
constexpr u32 kHitTest = 0x1B8;
constexpr u32 kDebris = 0x1E2;
constexpr u32 kBeam = 0x218;
} // namespace at

// What tells the two emitters apart: how they keep to the parent and the
// stage value they follow.
struct Emitter {
    // Keeps the slot on its parent; a result of 0xFFFFFFFF tells run that the parent is gone.
    u32 (*follow)(const OverlayCode& c, u32 s);
    // Compared as a signed value: charging waits for 3 or more, while holding lasts at exactly 3.
    i32 (*state)();
};

// Unwinds run's frame in reverse order and returns, so a path through run must reach it just once.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x228, 0x23C, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void stop_sound(const OverlayCode& c, u32 jsr, u32 s) {
    c.call(p_mnk::f_060507A6, jsr, ld16(s + kSound));
}

// Works out the direction before the request and returns the number by which stop_sound can end
// the sound, so the caller has to store it in the slot.
u32 request_sound(const OverlayCode& c, u32 s, u32 code, u32 abs_jsr, u32 direction_jsr, u32 request_jsr) {
    const u32 direction = sound_direction(c, s, abs_jsr, direction_jsr);
    return c.call(p_mnk::f_0605068C, request_jsr, code, direction);
}

void beam_shot(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x19A, 0x1A4, 4);
    // The velocity is refreshed first because the hit test below is handed it.
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.run(0x1A6, 0x1BA, 10);
    // The radius of 10.0 travels on the stack as the fifth argument and is dropped right after the
    // call.
    push(ctx, kBeamRadius);
    c.call(p_mnk::f_0602819E, at::kHitTest, s, s + kX, s + kVelocityX, kBeamPoints);
    ctx.r[15] += 4;
}

void beam_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1BE, 0x1CC, 9);
    // The old count is tested, so debris comes on every eighth step. The count starts from a
    // random value, which lets emitters shed debris at different times, and its 16-bit wrap keeps
    // the rhythm because 65536 is a multiple of 8.
    const u32 counter = ld16(s + kDebrisCounter);
    st16(s + kDebrisCounter, counter + 1);
    if ((counter & 7) == 0) {
        c.run(0x1CE, 0x1E4, 12);
        push(ctx, kBeamSize);
        c.call(p_mnk::f_0602BF68, at::kDebris, s + kX, 1, lds16(s + kHeading), kDebrisSpread);
        ctx.r[15] += 4;
    }
    c.run(0x1E8, 0x21A, 30);
    st16(s + kColour, kBeamSize);
    // The frame's 12 bytes hold the x, y and z handed to the beam routine. The debris argument
    // must be off the stack by now, or the point would be written four bytes too low.
    const u32 point = ctx.r[15];
    st32(point, ld32(s + kX));
    st32(point + 4, ld32(s + kY));
    st32(point + 8, ld32(s + kZ));
    // The pattern halfword serves as a running count whose low two bits choose one of four lists:
    // 5 & 3 is 1, which reads the long at kSegmentLists + 4.
    const u32 pattern = ld16(s + kPattern);
    st16(s + kPattern, pattern + 1);
    const u32 list = ld32(kSegmentLists + 4 * (pattern & 3));
    c.call(p_mnk::f_06010BE8, at::kBeam, s + kRecord, point, list);
    c.run(0x21C, 0x226, 4);
}

// The next pair of a size list into the zoom and size words; false at its end.
bool next_size(const OverlayCode& c, u32 s, u32 first) {
    c.run(first, first + 8, 6);
    // Entries are halfword pairs, zoom then size. A zero zoom ends the list and leaves the last
    // size and the pointer as they were; otherwise the pointer moves on four bytes for the next
    // frame.
    const u32 at = ld32(s + kListPointer);
    const u32 zoom = ld16(at);
    if (zoom == 0) return false;
    c.run(first + 10, first + 0x18, 9);
    st16(s + kZoom, zoom);
    st16(s + kSize, ld16(at + 2));
    st32(s + kListPointer, at + 4);
    return true;
}

// Runs once, and charging follows in the same frame, so the script started here is stepped at
// once.
void set_up(const OverlayCode& c, u32 s) {
    c.run(0x5C, 0x6E, 8);
    st8(s + kKind, kBeamKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x70, 0x8A, 14);
    st8(s + kHitMask, kHitMaskBits);
    st8(s + kCredit, 0);
    st16(s + kSpeed, kBeamSpeed);
    st8(s + kDamage, kStrength);
    st16(s + kHitPoints, kStrength);
    const u32 number =
        request_sound(c, s, kChargeSound, at::kChargeAbs, at::kChargeDirection, at::kChargeRequest);
    c.run(0xA6, 0xAE, 4);
    st16(s + kSound, number);
    const u32 r = c.random(at::kRandom);
    c.run(0xB0, 0xBA, 5);
    st16(s + kDebrisCounter, r);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kChargeScript);
    c.run(0xBC, 0xC0, 3);
    st8(s + kPhase, 1);
}

void charging(const OverlayCode& c, const Emitter& e, u32 s) {
    c.run(0xC2, 0xC6, 3);
    c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    c.run(0xC8, 0xCE, 3);
    // Queued before the stage value is tested, so the charging sprite still shows on the frame
    // that switches to the beam, and growing begins on the next call.
    c.call(p_mnk::f_0600F1BC, at::kQueue, s + kRecord);
    c.run(0xD0, 0xD8, 5);
    if (e.state() < i32(kStart)) return leave(c);
    c.run(0xDA, 0xE4, 4);
    // The old sound is stopped first because the new number overwrites the slot's only copy of the
    // old one.
    stop_sound(c, at::kChargeStop, s);
    const u32 number = request_sound(c, s, kBeamSound, at::kBeamAbs, at::kBeamDirection, at::kBeamRequest);
    c.run(0x102, 0x11A, 14);
    st16(s + kSound, number);
    st16(s + kZoom, kBeamSize);
    st16(s + kSize, kBeamSize);
    st32(s + kListPointer, kGrowList);
    st8(s + kPhase, 2);
    leave(c);
}

void shot_and_step(const OverlayCode& c, u32 s) {
    beam_shot(c, s);
    beam_step(c, s);
    leave(c);
}

void holding(const OverlayCode& c, const Emitter& e, u32 s) {
    c.run(0x168, 0x172, 6);
    // Any value but 3 ends the hold, larger ones included: a state already at 4 when charging ends
    // still lets the beam grow fully, then shrinks it.
    if (e.state() == i32(kStart)) return shot_and_step(c, s);
    c.run(0x174, 0x184, 8);
    st32(s + kListPointer, kShrinkList);
    stop_sound(c, at::kHoldStop, s);
    c.run(0x186, 0x18C, 4);
    // This frame still hit-tests and draws the beam at its held size; shrinking starts with the
    // next call.
    st8(s + kPhase, 4);
    shot_and_step(c, s);
}

void run(const OverlayCode& c, const Emitter& e) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x1E, 17);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    // Following comes before the phase is read, so a lost parent ends the emitter whatever it was
    // doing.
    if (e.follow(c, s) == 0xFFFFFFFF) {
        c.run(0x2E, 0x38, 5);
        stop_sound(c, at::kLostSound, s);
        c.run(0x3A, 0x3C, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x3E, 0x5A, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return charging(c, e, s);
    case 2:
        if (next_size(c, s, 0x11C)) {
            beam_step(c, s);
            return leave(c);
        }
        // At the list's end the hold begins in the same frame, and the beam keeps the last size
        // read.
        c.run(0x15E, 0x166, 4);
        st8(s + kPhase, 3);
        [[fallthrough]];
    case 3:
        return holding(c, e, s);
    case 4:
        if (next_size(c, s, 0x13C)) {
            beam_step(c, s);
            return leave(c);
        }
        c.run(0x18E, 0x196, 4);
        // The end of the shrink list clears the kind byte and leaves without drawing the beam
        // again.
        st8(s + kKind, 0);
        return leave(c);
    default:
        return shot_and_step(c, s);
    }
}

u32 on_parent(const OverlayCode& c, u32 s) {
    c.run(0x20, 0x2C, 6);
    return c.call(p_mnk::f_06015A52, at::kFollow, s);
}
u32 on_turning_parent(const OverlayCode& c, u32 s) {
    c.run(0x20, 0x2C, 7);
    // The sound number doubles as the distance argument, so the switch from the charging sound to
    // the beam's also changes the distance passed here.
    return c.call(p_mnk::f_06015BF2, at::kFollow, s, lds16(s + kSound));
}
i32 attack_state() {
    return i32(ld32(kAttackState));
}
i32 circling_state() {
    // The byte is sign-extended, so 0xFF counts as -1 and keeps the emitter charging.
    return i32(i8(ld8(kCirclingState)));
}
} // namespace

void f_060E1BFC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1BFC);
    run(c, {on_parent, attack_state});
}

void f_060E3C54(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3C54);
    run(c, {on_turning_parent, circling_state});
}

} // namespace p_stg_l

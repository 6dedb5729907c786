// The weapon unit on one side of a stage 3 large enemy: it spawns the
// revolving parts whose hit-point pool it holds, turns their ring while they
// do not hold it, and fires timed volleys, aimed bursts and fans on its
// parent's command word. When the pool is spent, or the parent orders its
// end, it scores and runs an explosion sequence of 90 frames (left unit) or
// 140 (right unit) whose two blasts jolt the parent, then fires on as a
// remnant. The two sides are mirror images; the sign of the x offset says
// which side a unit is on.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_2 {

// Dispatches on a phase byte: 0 sets up, 1 is the live unit, 2 the explosion sequence and 3 the
// remnant. Phases 1 to 3 first look up the parent, do their own work and then all run the same
// firing code. The parent's command word links them: its bits permit each kind of fire, and the
// unit clears a bit when that work is done. The ring parts communicate through the unit's hit
// points, hold word and report count. The side found from the x offset picks tables, blast timing
// and turning direction.
Routine r_060E2F68{module, 0x060E2F68, f_060E2F68, 686};

namespace {
using namespace part;

constexpr u32 kTimedReloads = 0x060ECFDC, kBurstReloads = 0x060ECFEC, kBurstLengths = 0x060ECFFC;
// Side tables are indexed by side(): the left unit's list first, then the right's.
constexpr u32 kFanLists[2] = {0x060ED00C, 0x060ED024};
constexpr u32 kTimedLists[2] = {0x060ED03C, 0x060ED054};
constexpr u32 kBurstLists[2] = {0x060ED06C, 0x060ED0C0};
constexpr u32 kRingParts = 0x060ED114, kBlastList = 0x060ED150;
constexpr u32 kBlastExplosion = 0x0602F9AC; // the main program's blast object, passed as a value
// Unit fields.
constexpr u32 kHold = 0x70, kPartCount = 0x72, kFanAngle = 0x7A, kReports = 0x7C, kBurstLeft = 0x7E;
// Offset 0x70 has two meanings: the hold word in a unit's slot, and the size in the slot of an
// explosion it spawns.
constexpr u32 kRing = 0x80, kSequence = 0x82, kBurstCountdown = 0x97, kExplosionSize = 0x70;
// Parent fields.
constexpr u32 kDestroyedUnits = 0x78, kParentTurn = 0x5C, kPushX = 0xA4, kPushSumX = 0xB0;
// The masks used below to clear bits match these: 0xFFF7 drops 0x0008 and 0xFF7F drops 0x0080.
constexpr u32 kRingMayAttack = 0x0008, kTimed = 0x0020, kBurst = 0x0080, kEnd = 0x2000;
constexpr u32 kScore = 50000, kBlastSound = 63, kJolt = 0x18000, kFanEnd = 0x7000;
constexpr u32 kRingSlots = 0xD0, kRingSlotsDown = 0xFFFF8030, kEffectSlots = 64;

namespace at {
constexpr u32 kRingParts = 0xAE, kFollow1 = 0xB6, kAward = 0xEE, kRingStep = 0x12C, kFollow2 = 0x178;
constexpr u32 kExplosion = 0x1AA, kRandomX = 0x1BC, kRandomY = 0x1D8, kFollow3 = 0x410, kTimed = 0x464;
constexpr u32 kBurst = 0x4FC;
constexpr u32 kAims[2] = {0x4B4, 0x4F2}, kFans[2] = {0x5A0, 0x606};
} // namespace at

// Gives back the frame's long and the saved registers, so each path through the routine must reach
// it exactly once.
void leave(const StageCode& c) {
    c.run(0x624, 0x636, 10);
    c.ctx.r[15] += 4;
    restore(c.ctx, 8);
    rts(c.ctx);
}

// An offset of exactly 0 counts as the right side.
u32 side(u32 s) {
    return i32(ld32(s + kOffsetX)) < 0 ? 0 : 1;
}
// The tables hold one word per level, so level 2 reads at byte 4. The reload counters are bytes
// and keep only the low half of the word.
u32 table_word(u32 table) {
    return ld16(table + 2 * level());
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x44, 0xAC, 50);
    st8(s + kKind, kPartKind);
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st8(s + kCountdown, 0);
    st8(s + kBurstCountdown, 0);
    for (u32 field : {kHitShape, kHitPoints, kHold, kPartCount, kFanAngle, kReports, kBurstLeft, kRing})
        st16(s + field, 0);
    st8(s + kPhase, 1);
    // The fields are cleared before the parts are spawned, so the clearing can't wipe anything
    // they write. Phase 1 takes 0 hit points as destroyed, so the pool has to be filled by the
    // unit's next frame.
    spawn_linked(c, at::kRingParts, s, kRingParts, 0, kRingSlots, kRingSlotsDown);
    leave(c);
}

// The parent, or 0 once the slot is freed.
u32 parent_check(const StageCode& c, u32 s, u32 jsr) {
    SH2Context& ctx = c.ctx;
    const u32 parent = ctx.r[13] = c.call(p_stv::f_0602F518, jsr, s);
    c.run(jsr + 4, jsr + 14, 6);
    // A parent with no hit points left counts as gone. The slot is freed and the stack already
    // unwound here, so on a 0 the caller must return at once without calling leave() again.
    if (parent == 0 || ld16(parent + kHitPoints) == 0) {
        c.run(0x61E, 0x622, 3);
        st8(s + kKind, 0);
        leave(c);
        return 0;
    }
    return parent;
}

void active(const StageCode& c, u32 s, u32 parent) {
    c.run(0xC4, 0xD8, 10);
    if ((ld16(parent + kCommand) & kEnd) != 0 || ld16(s + kHitPoints) == 0) {
        // Only a spent pool scores. When the parent ordered the end, the pool is emptied without
        // an award; if both hold at once, the award is given.
        if (ld16(s + kHitPoints) == 0) {
            c.run(0xDA, 0xEC, 6);
            c.call(p_stv::f_06026F26, at::kAward, s, kScore);
        } else {
            c.run(0xF2, 0xF6, 3);
            st16(s + kHitPoints, 0);
        }
        c.run(0xF8, 0x118, 18);
        st16(parent + kCommand, ld16(parent + kCommand) & 0xFFF7);
        st16(parent + kDestroyedUnits, ld16(parent + kDestroyedUnits) + 1);
        st16(s + kSequence, 0);
        // The explosion starts on the next frame, because the entry routine works from the phase
        // it read at the start. Firing still runs on this one.
        st8(s + kPhase, 2);
        return;
    }
    if (ld16(s + kHold) == 0) {
        c.run(0x11A, 0x12A, 6);
        c.call(p_stv::f_0602E5AE, at::kRingStep, s + kRing, 64, 32);
    }
    c.run(0x130, 0x14E, 12);
    if (lds16(s + kReports) == 4) {
        st16(s + kReports, 0);
        // Four reports end a ring attack and restart the count, but the parent's permission is
        // withdrawn here only while no unit has been destroyed.
        if (ld16(parent + kDestroyedUnits) == 0) st16(parent + kCommand, ld16(parent + kCommand) & 0xFFF7);
    }
}

// The jolt: the step goes in twice, and the sum takes the sign of the value
// between the two.
void jolt(u32 parent, u32 d) {
    st32(parent + kPushX, ld32(parent + kPushX) + d);
    // From a push of 0, a step of 0x18000 ends at 0x30000 and adds 0x1800 to the sum; a step of
    // -0x18000 ends at -0x30000 and also adds 0x1800. If the push was 0x20000, the negative step
    // leaves 0x8000 in between and -0x10000 at the end, so the sum falls by 0x800.
    const bool non_negative = i32(ld32(parent + kPushX)) >= 0;
    st32(parent + kPushX, ld32(parent + kPushX) + d);
    const u32 u = u32(i32(ld32(parent + kPushX)) >> 5);
    st32(parent + kPushSumX, ld32(parent + kPushSumX) + (non_negative ? u : 0 - u));
}

// One row of the explosion schedule. The turn is added to a 16-bit word, so 0 - 0x100u subtracts
// 0x100; over its two blasts the left unit turns the parent by a net 0x100 and the right unit by
// -0x100. last marks the blast that ends the sequence.
struct Blast {
    u32 frame, jolt, turn;
    bool last;
    u32 spawn_at, sound_at;
};
// Left unit then right unit: the first and the second blast of each.
constexpr Blast kBlasts[2][2] = {
    {{60, kJolt, 0 - 0x100u, false, 0x220, 0x388}, {90, kJolt, 0x200, true, 0x2AE, 0x30A}},
    {{75, 0 - kJolt, 0x100, false, 0x32E, 0x388}, {140, 0 - kJolt, 0 - 0x200u, true, 0x396, 0x404}},
};

void blast(const StageCode& c, u32 s, u32 parent, const Blast& b) {
    c.call(p_stv::f_0602EBDC, b.spawn_at, s + kRecord, kBlastList, kHighSlots, kEffectSlots);
    c.run(b.spawn_at + 4, b.spawn_at + 0x40, 30);
    jolt(parent, b.jolt);
    st16(parent + kParentTurn, ld16(parent + kParentTurn) + b.turn);
    c.call(p_stv::f_06011B44, b.sound_at, kBlastSound);
    c.run(b.sound_at + 4, b.sound_at + 6, 2);
    if (b.last) st8(s + kPhase, 3);
}

void exploding(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0x17C, 0x19E, 16);
    const u32 frames = u16(ld16(s + kSequence) + 1);
    st16(s + kSequence, frames);
    // An explosion is tried every fourth frame, first at 4: 22 times for the left unit up to frame
    // 88, and 35 for the right up to 140.
    if ((frames & 3) == 0) {
        c.run(0x1A0, 0x1A8, 4);
        const u32 e = c.call(p_stv::f_06005D8C, at::kExplosion, kBlastExplosion, kHighSlots, kEffectSlots);
        c.run(0x1AE, 0x1BA, 5);
        // The address waits in the frame's long while the random calls run. It is 0 when no slot
        // was free, and the placing is then skipped.
        st32(ctx.r[15], e);
        if (e != 0) {
            const u32 rx = c.random(at::kRandomX);
            c.run(0x1C0, 0x1D6, 12);
            // The masked random value less 0x200000 scatters the explosion from -32.0 to just
            // under 32.0 around the unit; y is done the same way.
            st32(ld32(ctx.r[15]) + kX, ld32(s + kX) + (rx & 0x3FFFFF) - 0x200000);
            const u32 ry = c.random(at::kRandomY);
            c.run(0x1DC, 0x200, 18);
            const u32 shown = ld32(ctx.r[15]);
            st32(shown + kY, ld32(s + kY) + (ry & 0x3FFFFF) - 0x200000);
            st32(shown + kZ, ld32(s + kZ));
            st16(shown + kExplosionSize, 0x100);
        }
    }
    c.run(0x202, 0x21E, 12);
    ctx.r[8] = 0x0602EBDC;
    ctx.r[9] = kJolt;
    for (const Blast& b : kBlasts[side(s)])
        if (i32(exts16(ld16(s + kSequence))) == i32(b.frame)) blast(c, s, parent, b);
}

// True when a present player's y is below the parent's. It is asked only while the fan angle is 0,
// so a fan that has begun isn't stopped by the players' moves.
bool fan_may_start(u32 parent) {
    const i32 y = i32(ld32(parent + kY));
    for (u32 p = 0; p < 2; p++)
        if (ld8(p_stv::kPresence + p) != 0 && i32(ld32(p_stv::kPlayerPositions + 12 * p + 4)) < y) return true;
    return false;
}

void firing(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    ctx.r[8] = p_stv::kGameProgress;
    ctx.r[9] = kSlotsDown;
    const u32 k = side(s);
    c.run(0x444, 0x452, 8);
    // The order of the test matters: the countdown runs only while the command bit is set, and
    // otherwise keeps its value.
    if ((ld16(parent + kCommand) & kTimed) != 0 && count_down(s + kCountdown)) {
        c.run(0x454, 0x462, 7);
        spawn_linked(c, at::kTimed, s, kTimedLists[k], 0, kShotSlots, kSlotsDown);
        c.run(0x468, 0x47E, 12);
        st8(s + kCountdown, table_word(kTimedReloads));
    }
    c.run(0x480, 0x498, 10);
    // A burst under way goes on from its own count even if the parent drops the bit.
    if (((ld16(parent + kCommand) & kBurst) != 0 || ld16(s + kBurstLeft) != 0) && count_down(s + kBurstCountdown)) {
        c.run(at::kAims[k] - 6, at::kAims[k] - 2, 3);
        push(ctx, kSlotsDown);
        push(ctx, kShotSlots);
        const u32 angle = c.call(p_stv::f_0602E6AC, at::kAims[k], s + kRecord);
        c.run(at::kAims[k] + 4, at::kBurst - 2, 6);
        // Drops kShotSlots, which the spawn takes as an ordinary argument, and leaves kSlotsDown
        // on the stack for it.
        ctx.r[15] += 4;
        c.call(p_stv::f_0602EFC0, at::kBurst, s, kBurstLists[k], angle, kShotSlots);
        ctx.r[15] += 4;
        c.run(0x500, 0x53E, 32);
        st8(s + kBurstCountdown, table_word(kBurstReloads));
        // A count of 0 starts a new burst. With a length of 3, the first shot loads 3 and leaves
        // 2, the next leaves 1, and the third leaves 0 and clears the parent's burst bit.
        if (ld16(s + kBurstLeft) == 0) st16(s + kBurstLeft, ld16(s + kBurstLeft) + table_word(kBurstLengths));
        const u32 left = u16(ld16(s + kBurstLeft) - 1);
        st16(s + kBurstLeft, left);
        if (left == 0) st16(parent + kCommand, ld16(parent + kCommand) & 0xFF7F);
    }
    c.run(0x540, 0x548, 5);
    // With no command in the low byte, a fan under way pauses at its angle and resumes when one
    // returns.
    if ((ld16(parent + kCommand) & 0xFF) == 0) return;
    if (ld16(s + kFanAngle) == 0) {
        c.run(0x54A, 0x582, 26);
        if (!fan_may_start(parent)) return;
    }
    c.run(0x584, 0x590, 6);
    const u32 fan = ld16(s + kFanAngle);
    // The angle moves 0x100 a frame, so this passes every fourth frame, at multiples of 0x400.
    if ((fan & 0x300) == 0) {
        c.run(at::kFans[k] - 14, at::kFans[k] - 2, 6);
        spawn_linked(c, at::kFans[k], s, kFanLists[k], exts16(fan), kShotSlots, kSlotsDown);
    }
    c.run(at::kFans[k] + 4, at::kFans[k] + 0x1C, 12);
    st16(s + kFanAngle, ld16(s + kFanAngle) + (k == 0 ? 0 - 0x100u : 0x100u));
    const i32 now = i32(exts16(ld16(s + kFanAngle)));
    // The limit itself still fires: the right unit shoots at 0x7000, steps to 0x7100 and returns
    // to 0. That makes 113 frames and 29 volleys a fan, and the left unit mirrors it with negative
    // angles.
    if (k == 0 ? now < -i32(kFanEnd) : now > i32(kFanEnd)) st16(s + kFanAngle, 0);
}
} // namespace

void f_060E2F68(SH2Context& ctx) {
    const StageCode c(ctx, r_060E2F68);
    save(ctx, 8);
    ctx.r[15] -= 4;
    c.run(0x00, 0x42, 30);
    ctx.r[11] = kShotSlots;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 3) return leave(c);
    // Indexed by phase; entry 0 is only a filler, since phase 0 has already returned.
    const u32 follow[] = {0, at::kFollow1, at::kFollow2, at::kFollow3};
    const u32 parent = parent_check(c, s, follow[phase]);
    if (parent == 0) return;
    if (phase == 1) active(c, s, parent);
    if (phase == 2) exploding(c, s, parent);
    firing(c, s, parent);
    leave(c);
}

} // namespace p_arcade_2

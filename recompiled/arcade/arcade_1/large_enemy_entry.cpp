// The large enemy's first states: the set-up that claims its kind, records,
// children and parts; the entry flight that brakes toward its stop point
// trailing fragments; the glide onto its first position; the approach to
// the station and the hold there; and the attack set-up that fills the word
// sets and runs on into the first leg of the word-set cycle.
#include "recompiled/arcade/arcade_1/large_enemy.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

namespace {
using namespace enemy;

// The run is one leading record and the four part records that the loop in set_up() fills.
constexpr u32 kBodyKind = 80, kRunLength = 5;
constexpr u32 kDurabilities = 0x060E7C6A, kDrawingData = 0x060EA90C;
constexpr u32 kStartPoint = 0x060E7CEC, kStopPoint = 0x060E7CF8, kEntrySpeed = 0x00200000;
// Slots 232 to 255, directly below the shots, which start at 256.
constexpr u32 kChildList = 0x060E806C, kChildFirstSlot = 232, kChildSlots = 24;
constexpr u32 kRecordZeroScript = 0x060E7A7E, kPartOffsets = 0x060E7D1C, kPartArcs = 0x060E7D4C;
constexpr u32 kFlightFragment = 0x060E85B8, kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr u32 kArrived = 0x0200, kGlideStep = 0x1000, kWhole = 0x10000;
constexpr u32 kGlideTarget = 0x060E7D04, kStation = 0x060E7D10;
constexpr u32 kProfileTop = 0x00100000, kProfileLow = 0x00030000, kStationReach = 16, kHoldFrames = 60;
constexpr u32 kSetAFrom = 0x060E7D80, kSetATo = 0x060E7D88, kSetBFrom = 0x060E7D90, kSetBTo = 0x060E7D98;
} // namespace

Tail LargeEnemy::set_up() const {
    constexpr u32 h = handler_at(70);
    SH2Context& ctx = c.ctx;
    c.run(h, h + 4, 3);
    st8(s + kKind, kBodyKind);
    // Without its run of records the enemy cannot be built, so the kind is cleared again and the
    // epilogue alone runs; no shared tail may touch the half-made slot.
    if (c.call(p_stv::f_0601562A, h + 6, s, kRunLength) == 0) {
        c.run(h + 0x0A, h + 0x0E, 3);
        st8(s + kKind, 0);
        return Tail::epilogue;
    }
    c.call(p_stv::f_06027B5C, h + 0x12, s, kDurabilities);
    c.call(p_stv::f_06027A44, h + 0x1A, s);
    c.run(h + 0x1E, h + 0x70, 41);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    st8(s + kRecord, 120);
    set_word(kDrawFlags, 128);
    st32(s + kDrawing, kDrawingData);
    set_word(kPattern, 1);
    set_word(kColour, 0);
    set_word(kSavedColour, 0);
    set_word(kScale, 0x180);
    set_word(kShape, 31);
    st8(s + kHitKinds, 0);
    st8(s + kHitFlags, 0);
    set_word(kHitWord, 0x4000);
    set_state(1);
    set_word(kTimeOut, 0);
    set_word(kAge, 0);
    set_word(kCountdown, 0);
    st32(kLargeEnemyMode, 0);
    for (u32 k = 0; k < 3; k++)
        st32(kGroupSignals + 4 * k, 0);
    st32(kLivingPartsA, 0);
    st8(kPartsDrawMode, 0);
    st8(kRecordZeroFlag, 1);
    copy_longs(s + kX, kStartPoint, 12);
    // A stack argument for the next call. It stays below the one pushed for f_0602F2C4, and the
    // single addition of 8 after that call removes both.
    push(ctx, s + kSteps);
    c.call(p_stv::f_06014B54, h + 0x80, kStartPoint, kStopPoint, kEntrySpeed, s + kVelocityX);
    const u32 angle = c.call(p_stv::f_06031E14, h + 0x8A, ld32(s + kVelocityX), ld32(s + kVelocityY));
    c.run(h + 0x8E, h + 0x9A, 7);
    // The angle comes back in units of 256 to the circle and is scaled to a 16-bit heading: 0x40
    // becomes 0x4000.
    set_word(kHeading, exts16(angle) << 8);
    set_word(kWord20, 0xFFFA);
    set_word(kPattern, 106);
    push(ctx, kChildSlots);
    c.call(p_stv::f_0602F2C4, h + 0xA4, s, kChildList, 0, kChildFirstSlot);
    ctx.r[15] += 8;
    const u32 zero = ld32(s + kRun);
    // f_060533DC takes its arguments in r0 to r2, so they are set by hand: the record size, the
    // run's first record and the slot's own record.
    ctx.r[0] = kRecordBytes;
    ctx.r[1] = zero;
    ctx.r[2] = rec();
    c.call(p_stv::f_060533DC, h + 0xB0);
    c.run(h + 0xB4, h + 0xBC, 5);
    st32(zero + 0x44, 0);
    st32(zero + 0x40, 0);
    st32(zero + 0x3C, 0);
    c.call(p_stv::f_060141CC, h + 0xBE, zero, kRecordZeroScript);
    st16(zero + 0x10, 0xFFFE);
    u32 record = zero + kRecordBytes;
    u32 offsets = kPartOffsets, arcs = kPartArcs;
    // Two passes of two records fill the four parts. The offsets table is 48 bytes long and ends
    // where kPartArcs begins, so the end test must come before a third pass reads arcs as offsets.
    // Of the 6 bytes for each part in the arcs table, the first word is used here.
    for (;;) {
        for (int half = 0; half < 2; half++) {
            c.call(p_stv::f_06044D6E, h + 0xCC + 0x1C * half, record, 0x180, 2);
            copy_longs(record + 0x3C, offsets, 12);
            st16(record + 0x4E, ld16(arcs));
            record += kRecordBytes;
            offsets += 12;
            arcs += 6;
        }
        if (offsets >= kPartOffsets + 48) break;
        c.loop();
    }
    return Tail::movement;
}

Tail LargeEnemy::entry_flight() const {
    constexpr u32 h = handler_at(564);
    c.run(h, h + 0x0A, 6);
    // A reset to 0 gives the next fragment two frames later and a reset to 1 three frames later,
    // because run_out() waits for a negative value.
    if (run_out(kCountdown)) {
        set_word(kCountdown, random(h + 0x0C) & 1);
        const u32 f =
            c.call(p_stv::f_0602826E, h + 0x1A, rec(), kFlightFragment, kFragmentFirstSlot, kFragmentSlots);
        c.run(h + 0x1E, h + 0x22, 3);
        if (f != 0) {
            st32(f + 0x54, 0);
            // A random value from 0x400 to 0x5FF.
            st16(f + 0x70, 0x400 + (random(h + 0x28) & 0x1FF));
            st16(f + 0x72, 4);
        }
        c.call(f_060E14E8, h + 0x3C, s, 256);
    }
    c.run(h + 0x40, h + 0x46, 4);
    // The height is tested first, so the result of f_06014634 counts only once the enemy's y is
    // above zero.
    if (i32(ld32(s + kY)) > 0 && c.call(p_stv::f_06014634, h + 0x48, s) == u32(-1)) {
        c.run(h + 0x4E, h + 0x7C, 24);
        st16(kGameFlags, ld16(kGameFlags) | kArrived);
        // glide() needs a fixed starting point, so the present position is saved in the step
        // fields. The velocity fields then change use: X holds the progress, from 0 to 0x10000,
        // and Y the amount added each frame.
        copy_longs(s + kSteps, s + kX, 12);
        st32(s + kVelocityX, 0);
        st32(s + kVelocityY, kGlideStep);
        set_state(2);
        // The movement tail is skipped, since the velocity fields no longer hold a velocity.
        return Tail::drawing;
    }
    c.call(p_stv::f_060150BA, h + 0x84, rec());
    return Tail::movement;
}

Tail LargeEnemy::glide() const {
    constexpr u32 h = handler_at(722);
    c.run(h, h + 0x1A, 14);
    const u32 t = ld32(s + kVelocityX) + ld32(s + kVelocityY);
    st32(s + kVelocityX, t);
    // The saved start is restored before each interpolation. Without this the fraction would apply
    // to a position already moved, and the path would bend away from the intended one.
    copy_longs(s + kX, s + kSteps, 12);
    c.call(p_stv::f_06014746, h + 0x1C, s + kX, kGlideTarget, t);
    c.run(h + 0x20, h + 0x26, 4);
    // With steps of 0x1000 the progress reaches 0x10000 on the 16th frame. The target is then
    // copied outright, so no rounding error remains.
    if (i32(ld32(s + kVelocityX)) < i32(kWhole)) return Tail::drawing;
    c.run(h + 0x28, h + 0x3A, 10);
    copy_longs(s + kX, kGlideTarget, 12);
    set_word(kHeading, 0);
    c.call(p_stv::f_06014C24, h + 0x3C, rec(), kStation);
    c.run(h + 0x40, h + 0x56, 12);
    // The progress values must be gone before state 3, whose handler ends in the movement tail.
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(kPartsDrawMode, 1);
    st8(kRecordZeroFlag, 0);
    set_state(3);
    return Tail::drawing;
}

Tail LargeEnemy::approach() const {
    constexpr u32 h = handler_at(896);
    // The result is cut to 16 bits and compared unsigned with the reach of 16.
    st16(local(kScratch), c.call(p_stv::f_06014C80, h + 0x0A, rec(), kStation, kProfileTop, kProfileLow));
    c.run(h + 0x0E, h + 0x14, 4);
    if (ld16(local(kScratch)) >= kStationReach) return Tail::movement;
    c.run(h + 0x16, h + 0x1E, 5);
    set_state(10);
    set_word(kCountdown, kHoldFrames);
    return Tail::movement;
}

Tail LargeEnemy::hold() const {
    constexpr u32 h = handler_at(940);
    st16(local(kScratch), c.call(p_stv::f_06014C80, h + 0x0A, rec(), kStation, kProfileTop, kProfileLow));
    c.run(h + 0x0E, h + 0x18, 6);
    // The call above goes on holding the station meanwhile. A count of 60 runs out on the 62nd
    // pass.
    if (run_out(kCountdown)) set_state(4);
    return Tail::movement;
}

Tail LargeEnemy::attack_set_up() const {
    constexpr u32 h = handler_at(984);
    c.call(f_060E155A, h, s);
    // Fills four words of each set, two to a pass, by interpolating between the from and to
    // tables. The sets stay fixed for the whole cycle, and cycle_leg() copies one or the other.
    // The second half of a pass has its calls 0x28 further on.
    for (u32 i = 0;;) {
        for (int half = 0; half < 2; half++, i++) {
            st32(local(0), i);
            st32(local(4), 2 * i);
            const u32 o = ld32(local(4));
            st16(kWordSetA + o, lerp(ld16(kSetAFrom + o), ld16(kSetATo + o), h + 0x10 + 0x28 * half));
            st16(kWordSetB + o, lerp(ld16(kSetBFrom + o), ld16(kSetBTo + o), h + 0x20 + 0x28 * half));
        }
        if (i >= 4) break;
        c.loop();
    }
    // Only the low bit matters to cycle_leg(), so this draw decides which set comes first.
    set_word(kAttackCounter, random(h + 0x6A) & 0xFF);
    set_word(kRepeat, (random(h + 0x74) & 1) + 1);
    c.run(h + 0x78, h + 0x80, 5);
    st32(kLargeEnemyMode, 2);
    // No state is set here; cycle_leg() does that in the same frame.
    return cycle_leg();
}

} // namespace p_arcade_1

// The turret enemy's movement states: veering in once on a go flag, picking
// a station on its own side and gliding to it until it has settled for 210
// frames, flying off away from the centre line, drifting on its linked
// entry, and holding a stand-off distance from the nearer player.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/turret_enemy.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk::turret_enemy {

namespace {
using namespace large_slot;

// Steers one slot by rewriting its heading, velocity and state word; the position is read here but
// not changed. Each frame movement_state masks the state word and hands the slot to at most one
// function. Progress is made by adding 0x100 to that word, so 0x010 leads to 0x110, and the glide
// then writes 0x8200 to reach 0x200. States 0x0FF and 0x100 contain no step that leaves them.
// Speeds and positions are 16.16 fixed point.
constexpr u32 kStateStep = 0x0100;
constexpr u32 kTowardPlusY = 0x6400;
constexpr u32 kTowardPlusYMirrored = 0x9C00;
constexpr u32 kSettleFrames = 210;
constexpr u32 kStationYBase = 0xFF580000;
constexpr u32 kSettledSpeed = 0x8000;
constexpr u32 kFlyOffState = 0x8200;
constexpr u32 kFlyOffX = 0x028F;
constexpr u32 kFlyOffXLimit = 0x00028000;
constexpr u32 kFlyOffY = 0x3333;
constexpr u32 kFlyOffYLimit = 0x00030000;
constexpr u32 kDriftStep = 6;
constexpr u32 kDriftXLimit = 0x00010000;
constexpr u32 kStandOffStep = 0x1999;
constexpr u32 kStandOffXLimit = 0x00020000;
constexpr u32 kStandOffFar = 0x028F;
constexpr u32 kStandOffNear = 0x07AE;
constexpr u32 kStandOffYLimit = 0x00010000;
constexpr u32 kPlayerYWords = 0x060C5544;

void veer_in(const HandlerCode& c, u32 s) {
    c.run(0x620, 0x626, 4);
    if ((ld16(s + kStateWord) & kGo) == 0) return;
    c.run(0x628, 0x62E, 4);
    if (ld16(s + kOptions) & kVeerHeading) {
        c.run(0x630, 0x63A, 6);
        // The two headings add up to 0x10000, so as 16-bit words one is the negative of the other.
        // An X of exactly 0 takes the mirrored one.
        st16(s + kHeading, i32(ld32(s + kX)) < 0 ? kTowardPlusY : kTowardPlusYMirrored);
    } else {
        c.run(0x63C, 0x642, 4);
        st16(s + kStateWord, ld16(s + kStateWord) | kDepthMode);
    }
    c.run(0x644, 0x64A, 4);
    // State 7 becomes 0x107 and state 8 becomes 0x108. The switch has no case for either, so this
    // function does its work once.
    st16(s + kStateWord, ld16(s + kStateWord) + kStateStep);
}

void pick_station(const HandlerCode& c, u32 s) {
    c.run(0x660, 0x666, 4);
    u32 x = c.call(f_0605B2F4, 0x668, ld16(s + kParameter) >> 8);
    c.run(0x66C, 0x672, 4);
    // The station takes its sign from the present X, with 0 counting as the positive side.
    if (i32(ld32(s + kX)) < 0) x = 0u - x;
    st32(s + kStationX, x);
    c.run(0x674, 0x678, 3);
    const u32 y = c.call(f_0605B2F4, 0x67A, ld16(s + kParameter) & 0xFF);
    c.run(0x67E, 0x690, 10);
    // The base is -168.0, added to what the parameter's low byte yields; the high byte served for
    // X.
    st32(s + kStationY, y + kStationYBase);
    st16(s + kCountdown, kSettleFrames);
    st16(s + kStateWord, ld16(s + kStateWord) + kStateStep);
}

void glide_to_station(const HandlerCode& c, u32 s) {
    c.run(0x6A0, 0x6BA, 14);
    // The arithmetic shift keeps the sign and gives 1/32 of the remaining distance, so the glide
    // slows as it closes in: 64.0 away moves 2.0 a frame, 32.0 away moves 1.0.
    st32(s + kVx, u32(i32(ld32(s + kStationX) - ld32(s + kX)) >> 5));
    const u32 vy = u32(i32(ld32(s + kStationY) - ld32(s + kY)) >> 5);
    st32(s + kVy, vy);
    // Only the Y speed is tested. Below 0.5 means about 16.0 or less left to go in Y, whatever X
    // still lacks. Faster frames pause the countdown without resetting it.
    if (i32(long_magnitude(vy)) >= i32(kSettledSpeed)) return;
    c.run(0x6BC, 0x6C6, 6);
    const u32 countdown = (ld16(s + kCountdown) - 1) & 0xFFFF;
    st16(s + kCountdown, countdown);
    if (countdown == 0) {
        c.run(0x6C8, 0x6CC, 3);
        // This replaces the whole word, so flag bits set earlier in it are lost.
        st16(s + kStateWord, kFlyOffState);
    }
}

void fly_off(const HandlerCode& c, u32 s) {
    c.run(0x780, 0x78E, 8);
    const u32 vx = ld32(s + kVx);
    // Adds about 0.01 a frame away from X 0. The sum is stored first because the call below reads
    // its argument back from the slot.
    st32(s + kVx, i32(ld32(s + kX)) < 0 ? vx - kFlyOffX : vx + kFlyOffX);
    const u32 limited_x = c.call(f_0602AE54, 0x790, ld32(s + kVx), kFlyOffXLimit);
    c.run(0x794, 0x79E, 6);
    st32(s + kVx, limited_x);
    st32(s + kVy, ld32(s + kVy) - kFlyOffY);
    const u32 limited_y = c.call(f_0602AE54, 0x7A0, ld32(s + kVy), kFlyOffYLimit);
    c.run(0x7A4, 0x7A6, 2);
    st32(s + kVy, limited_y);
}

void attached_drift(const HandlerCode& c, u32 s) {
    c.run(0x6E0, 0x6E0, 1);
    const u32 coin = c.call(f_0605B91E, 0x6E2) & 1;
    c.run(0x6E6, 0x6F0, 6);
    const u32 vy = ld32(s + kVy);
    // Steps Y speed by 6/65536 up or down on one random-looking bit. Unlike X speed, it goes
    // through no limit in this function.
    st32(s + kVy, coin ? vy - kDriftStep : vy + kDriftStep);
    const u32 vx = c.call(f_0602AE54, 0x6F2, ld32(s + kVx), kDriftXLimit);
    c.run(0x6F6, 0x6F8, 2);
    st32(s + kVx, vx);
    c.call(f_060156D8, 0x6FA, s);
}

void stand_off(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0x720, 0x720, 1);
    const u32 aim = c.call(f_06031B90, 0x722, s + kRecord);
    c.run(0x726, 0x728, 2);
    const u32 distance = c.call(f_0604E228, 0x72A, s + kRecord);
    c.run(0x72E, 0x738, 6);
    // The fifth argument travels on the emulated stack, so r15 must be raised by 4 once the call
    // is back.
    push(ctx, aim);
    c.call(f_060457E0, 0x73A, s + kRecord, distance, ld16(s + kParameter), kStandOffStep);
    c.run(0x73E, 0x742, 3);
    ctx.r[15] += 4;
    const u32 vx = c.call(f_0602AE54, 0x744, ld32(s + kVx), kStandOffXLimit);
    c.run(0x748, 0x74A, 2);
    st32(s + kVx, vx);
    const u32 player = c.call(f_06031CE8, 0x74C, s + kRecord);
    c.run(0x750, 0x766, 12);
    // Both words are sign-extended before subtracting, so positions on either side of 0 give the
    // true distance. The player index steps 4 bytes through the table.
    const i32 dy = std::abs(i32(i16(ld16(s + kScreenY))) - i32(i16(ld16(kPlayerYWords + 4 * player))));
    const u32 vy = ld32(s + kVy);
    // The parameter that set the distance for the call above is also the Y threshold. At parameter
    // 80, a gap of 81 adds about 0.01, while 80 or less subtracts about 0.03.
    st32(s + kVy, dy > i32(i16(ld16(s + kParameter))) ? vy + kStandOffFar : vy - kStandOffNear);
    const u32 limited = c.call(f_0602AE54, 0x768, ld32(s + kVy), kStandOffYLimit);
    c.run(0x76C, 0x76E, 2);
    st32(s + kVy, limited);
}

} // namespace

void movement_state(const HandlerCode& c) {
    const u32 s = c.ctx.r[14];
    c.run(0x31A, 0x326, 7);
    switch (ld16(s + kStateWord) & kStateNumber) {
    case 7:
    case 8:
        return veer_in(c, s);
    case 0x010:
        return pick_station(c, s);
    case 0x110:
        return glide_to_station(c, s);
    case 0x200:
        return fly_off(c, s);
    case 0x0FF:
        return attached_drift(c, s);
    case 0x100:
        return stand_off(c.ctx, c, s);
    default:
        return;
    }
}

} // namespace p_mnk::turret_enemy

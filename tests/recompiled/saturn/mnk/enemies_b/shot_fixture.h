// Set-up for the tests of the enemy shots, their charge parts and the trail
// enemies: the handler fixture plus stand-ins, with the games's own results,
// for the neighbours reached by address that these handlers lean on (the
// phase word, the trail point, the signed remainder, the integer to 16.16
// conversion), recorders for the rest, and helpers for rings, scripts,
// hits and the slot a handler runs in.
#pragma once
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace shot_test {
using namespace handler_test;

constexpr u32 kWrapFlag = 0x060D6E68;
constexpr u32 kObject = slot_at(300);
constexpr u32 kDrawState = 17;

namespace shot_stand_ins {
// The 8.8 phase word r4 advanced by r5 and wrapped at r6 whole units.
inline void phase_word(SH2Context& c) {
    log().push_back({b_callee::kPhaseWord, c.r[4], c.r[5], c.r[6], 0, 0});
    put_bytes(kWrapFlag, {0});
    u32 w = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    const u32 limit = (c.r[6] << 8) & 0xFFFF;
    if (w >= limit) {
        if (limit == 0) {
            put32(kRuntimeError, 0x44E);
            w = 0;
        } else {
            w %= limit;
        }
        put_bytes(kWrapFlag, {0xFF});
    }
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}
// The trail's next entry: its address, head and count advanced.
inline void trail_point(SH2Context& c) {
    log().push_back({shot_callee::kTrailPoint, c.r[4], 0, 0, 0, 0});
    const u32 i = get16(c.r[4] + 122);
    const u32 head = get16(kRingWritePlaces + 2 * i), count = get16(kRingCounts + 2 * i);
    c.r[0] = kPositionRings + kRingSize * i + kRingRecordSize * head;
    put16(kRingWritePlaces + 2 * i, (head + 1) & 31);
    put16(kRingCounts + 2 * i, count < 32 ? count + 1 : 32);
    rts(c);
}
// r4 moved toward r5 by at most r6, the difference as a signed halfword.
inline void toward(SH2Context& c) {
    log().push_back({b_callee::kTowardWord, c.r[4], c.r[5], c.r[6], 0, 0});
    const i32 d = i16(c.r[5] - c.r[4]), limit = i32(c.r[6]);
    c.r[0] = d == 0 ? c.r[4] : d > limit ? c.r[4] + limit : d < -limit ? c.r[4] - limit : c.r[5];
    rts(c);
}
inline void signed_remainder(SH2Context& c) {
    calls()[shot_callee::kSignedRemainder]++;
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
inline void to_fixed(SH2Context& c) {
    calls()[shot_callee::kToFixed]++;
    c.r[0] = c.r[4] << 16;
    rts(c);
}
// The spawn at a position records its four stack longs too.
struct Spawn {
    u32 handler, x, y, z, heading, word, first, count;
};
inline std::vector<Spawn>& spawns() {
    static std::vector<Spawn> s;
    return s;
}
inline void spawn_at(SH2Context& c) {
    const u32 sp = c.r[15];
    spawns().push_back(
        {c.r[4], c.r[5], c.r[6], c.r[7], get32(sp), get32(sp + 4), get32(sp + 8), get32(sp + 12)});
    c.r[0] = answers()[shot_callee::kSpawnAt];
    rts(c);
}
} // namespace shot_stand_ins

class ShotTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        using namespace shot_stand_ins;
        spawns().clear();
        stand_in(b_callee::kPhaseWord, phase_word);
        stand_in(shot_callee::kTrailPoint, trail_point);
        stand_in(shot_callee::kSignedRemainder, signed_remainder);
        stand_in(b_callee::kTowardWord, toward);
        stand_in(shot_callee::kToFixed, to_fixed);
        stand_in(shot_callee::kSpawnAt, spawn_at);
        stand_in(shot_callee::kKeepTurned, recorder<shot_callee::kKeepTurned>);
        stand_in(shot_callee::kOutsideVolume, recorder<shot_callee::kOutsideVolume>);
        stand_in(shot_callee::kOffView, recorder<shot_callee::kOffView>);
        // These tests set up the hit lists themselves: the real hit and damage
        // tests answer, in place of the enemy fixture's stand-ins.
        stand_in(enemy_callee::kHitTest, f_06027F00);
        stand_in(enemy_callee::kDamageTest, f_060279BC);
    }
    // A slot as a spawner leaves it: filled with a pattern, kind 1, the phase.
    static void spawned(u32 s, u32 phase) {
        std::memset(g_wram_h + (s & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(s, {1, 0, u8(phase), 0});
    }
    static u32 field(u32 s, u32 offset, u32 width) {
        return width == 1 ? get8(s + offset) : width == 2 ? get16(s + offset) : get32(s + offset);
    }
    struct Field {
        u32 offset, width, value;
    };
    static void expect_fields(u32 s, std::initializer_list<Field> fields) {
        for (const Field& f : fields)
            EXPECT_EQ(field(s, f.offset, f.width), f.value) << "field +" << f.offset;
    }
    // Hit boxes reach 16 units about the object, past a frame's move.
    static constexpr u32 kReach = 0x100000;
    // A player-weapon entry of kind 0xA5 over the object: the damage step
    // reports it destroyed whatever its hit points.
    static void crushing_hit(u32 s) {
        put32(kHitFillIndex, 0);
        put32(kHitCounts, 1);
        const u32 e = kHitLists;
        put_bytes(e, {hit_entry::kShipMask, hit_entry::kBox, 1, 0});
        put32(e + hit_entry::kOwner, kShooter);
        put_bytes(kShooter + hit_slot::kHitFlags, {hit_slot::kPassThrough}); // the entry is not spent
        put_vec(e + hit_entry::kUpper, get32(s + kX) + kReach, get32(s + kY) + kReach,
                get32(s + kZ) + kReach);
        put_vec(e + hit_entry::kLower, get32(s + kX) - kReach, get32(s + kY) - kReach,
                get32(s + kZ) - kReach);
    }
    // A small-object hit: a box entry with bit 0 of its kind over the object.
    static void small_hit(u32 s) {
        put32(kHitFillIndex, 0);
        put32(kHitCounts, 1);
        const u32 e = kHitLists;
        put_bytes(e, {0x01, hit_entry::kBox, 1, 0});
        put32(e + hit_entry::kOwner, kShooter);
        put_vec(e + hit_entry::kUpper, get32(s + kX) + kReach, get32(s + kY) + kReach,
                get32(s + kZ) + kReach);
        put_vec(e + hit_entry::kLower, get32(s + kX) - kReach, get32(s + kY) - kReach,
                get32(s + kZ) - kReach);
    }
    static void all_rings_taken() {
        for (u32 i = 0; i < kRings; i++)
            put_bytes(kRingInUse + i, {0xFF});
    }
    static u32 ring_count(u32 i) { return get16(kRingCounts + 2 * i); }
    static u32 ring_entry(u32 i, u32 j) { return kPositionRings + kRingSize * i + kRingRecordSize * j; }
    u32 queued_record(u32 n) { return get32(kDisplayList + 4 * n); }
    bool queued_has(u32 record) {
        for (u32 n = 0; n < queued(); n++)
            if (queued_record(n) == record) return true;
        return false;
    }
};

} // namespace shot_test

// Shared set-up for the hit-routine tests: the run-time library stand-ins of
// the object-helper tests, recording stand-ins for the hit routines'
// neighbours, and builders for hit entries, shapes and slots.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace hits_test {
using namespace helpers_test;

// Object slots lie 0xC0 bytes apart, so this is slot 30 and the two owners below are slots 40 and
// 41. Keeping them distinct lets a test tell an object's own entry from a foreign one.
constexpr u32 kObject = 0x0607DEF8 + 30 * 0xC0;
constexpr u32 kOwnerA = 0x0607DEF8 + 40 * 0xC0;
constexpr u32 kOwnerB = 0x0607DEF8 + 41 * 0xC0;
constexpr u32 kObjectB() {
    return 0x0607DEF8 + 31 * 0xC0;
}
constexpr u32 kProfile = 0x06031000;
constexpr u32 kShapeKind = 5;
constexpr u32 kPartArray = 0x06032000;
constexpr u32 kParts = 0x06032100;

// The callee's address with r4 to r7 as they stood on entry. Memory those registers point to is
// not captured, so later changes to it show only in the memory itself.
struct Call {
    u32 address, r4, r5, r6, r7;
};

// A function-local static outlives a test and the cases of a loop, so SetUp has to empty it before
// an index such as log()[0] means anything.
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
inline void record(u32 a, const SH2Context& c) {
    log().push_back({a, c.r[4], c.r[5], c.r[6], c.r[7]});
}
// What the damage stand-in returns, call by call (0 once they run out).
inline std::vector<u32>& damage_results() {
    static std::vector<u32> d;
    return d;
}

namespace hit_stand_ins {
inline void score(SH2Context& c) {
    record(hit_callee::kScoreAward, c);
    rts(c);
}
inline void damage(SH2Context& c) {
    record(hit_callee::kDamage, c);
    // The call is already logged here, so n is at least 1 and n - 1 a valid index. With results
    // {0, 0xFFFFFFFF} the second call finds n = 2 and returns 0xFFFFFFFF; a third would return 0.
    const size_t n = std::count_if(log().begin(), log().end(),
                                   [](const Call& k) { return k.address == hit_callee::kDamage; });
    c.r[0] = n <= damage_results().size() ? damage_results()[n - 1] : 0;
    rts(c);
}
template <u32 A> inline void recorder(SH2Context& c) {
    record(A, c);
    // If a routine let this r0 leak into its own result, the exact comparisons in the tests would
    // fail.
    c.r[0] = 0x12345678;
    rts(c);
}
} // namespace hit_stand_ins

class HitTest : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        log().clear();
        damage_results().clear();
        stand_in(hit_callee::kScoreAward, hit_stand_ins::score);
        stand_in(hit_callee::kDamage, hit_stand_ins::damage);
        stand_in(hit_callee::kPushEntry, hit_stand_ins::recorder<hit_callee::kPushEntry>);
        stand_in(hit_callee::kPushApart, hit_stand_ins::recorder<hit_callee::kPushApart>);
        stand_in(hit_callee::kDeflect, hit_stand_ins::recorder<hit_callee::kDeflect>);
        stand_in(hit_callee::kSoundRequest, hit_stand_ins::recorder<hit_callee::kSoundRequest>);
    }
    // Appends an entry to list `list` and returns its address.
    u32 add_entry(u32 list, u32 mask, u32 shape, u32 owner, u32 damage = 0, u32 flags = 0) {
        // The old count is the new entry's index, so entries sit in the list in the order they
        // were added and tests can find them again by number.
        const u32 n = get32(kHitCounts + 4 * list);
        put32(kHitCounts + 4 * list, n + 1);
        const u32 e = hit_entry_at(list, n);
        put_bytes(e, {u8(mask), u8(shape), u8(damage), u8(flags)});
        put32(e + hit_entry::kOwner, owner);
        return e;
    }
    u32 add_box(u32 list, u32 mask, u32 owner, u32 ux, u32 uy, u32 uz, u32 lx, u32 ly, u32 lz,
                u32 damage = 0) {
        const u32 e = add_entry(list, mask, hit_entry::kBox, owner, damage);
        // The upper corner comes first and the lower one 12 bytes on. A sphere entry keeps its
        // centre and radius at the same two offsets.
        put_vec(e + 8, ux, uy, uz);
        put_vec(e + 20, lx, ly, lz);
        return e;
    }
    u32 add_sphere(u32 list, u32 mask, u32 owner, u32 x, u32 y, u32 z, u32 radius, u32 damage = 0) {
        const u32 e = add_entry(list, mask, hit_entry::kSphere, owner, damage);
        put_vec(e + 8, x, y, z);
        put32(e + 20, radius);
        return e;
    }
    // The object under test: position, mask, kind word.
    void place(u32 slot, u32 x, u32 y, u32 z, u32 mask, u32 kind = kShapeKind) {
        put_vec(slot + helper_slot::kX, x, y, z);
        put8(slot + hit_slot::kMask, mask);
        put16(slot + hit_slot::kKindWord, kind);
    }
    // A shape of `parts` parts of class `klass` for kShapeKind, part i at kParts + 32 i.
    void shape(u32 klass, u32 parts, u32 last = 0xFF) {
        // Eight bytes per kind: class, part count, index of the last part that may take damage, a
        // zero byte, then the pointer array's address. The default 0xFF lies above the part
        // indices used here, so it excludes none. Geometry is not written; box_part or sphere_part
        // must supply it.
        const u32 s = kHitShapeTable + kShapeKind * 8;
        put_bytes(s, {u8(klass), u8(parts), u8(last), 0});
        put32(s + 4, kPartArray);
        for (u32 i = 0; i < parts; i++)
            put32(kPartArray + 4 * i, kParts + 32 * i);
    }
    void box_part(u32 i, u32 ux, u32 uy, u32 uz, u32 lx, u32 ly, u32 lz) {
        put_vec(kParts + 32 * i, ux, uy, uz);
        put_vec(kParts + 32 * i + 12, lx, ly, lz);
    }
    void sphere_part(u32 i, u32 x, u32 y, u32 z, u32 radius) {
        put_vec(kParts + 32 * i, x, y, z);
        put32(kParts + 32 * i + 12, radius);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
    static std::vector<u32> called() {
        std::vector<u32> a;
        for (const Call& c : log())
            a.push_back(c.address);
        return a;
    }
    // Fifth and further arguments: pushed as the caller would, popped after.
    u32 call_with(SH2Fn f, u32 r4, u32 r5, u32 r6, u32 r7, std::initializer_list<u32> stack) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        // The fifth argument sits at r15 itself and later ones at rising addresses; a single one
        // lands at kStack - 4.
        ctx.r[15] = kStack - 4 * u32(stack.size());
        u32 at = ctx.r[15];
        for (u32 v : stack) {
            put32(at, v);
            at += 4;
        }
        const u32 sp = ctx.r[15];
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        return ctx.r[0];
    }
};

} // namespace hits_test

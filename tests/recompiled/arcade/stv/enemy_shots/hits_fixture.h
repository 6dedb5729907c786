// Set-up shared by the hit routines' tests: recording stand-ins at the
// addresses of the routines the hit routines reach (the run-time helpers do
// what those routines do), and builders for hit entries, hit shapes, parts and
// slots. The distance, projection and scaling routines are the program's own.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

using namespace p_stv::hits;
namespace rq = p_stv::render_queue;

// Slots 30, 31, 40 and 41 do not overlap, so the tests can tell an entry owned by the tested
// object from one owned by somebody else.
constexpr u32 kObject = p_stv::kObjectTable + 30 * p_stv::kObjectSlotSize;
constexpr u32 kObjectB = p_stv::kObjectTable + 31 * p_stv::kObjectSlotSize;
constexpr u32 kOwnerA = p_stv::kObjectTable + 40 * p_stv::kObjectSlotSize;
constexpr u32 kOwnerB = p_stv::kObjectTable + 41 * p_stv::kObjectSlotSize;
constexpr u32 kRecord = 0x06031000; // hit-reaction record
constexpr u32 kShapeIndex = 5;
constexpr u32 kPartList = 0x06032000;
constexpr u32 kParts = 0x06032100; // part i at +32 i

// Makes a 16.16 fixed-point number. Going through i32 first truncates toward zero and keeps
// negative values defined: fx(0.5) is 0x8000 and fx(-1) is 0xFFFF0000.
constexpr u32 fx(double v) {
    return u32(i32(v * 65536.0));
}
inline void put_vec(u32 at, u32 x, u32 y, u32 z) {
    put32(at, x);
    put32(at + 4, y);
    put32(at + 8, z);
}

// One call a stand-in saw: its address, r4-r7, the long on top of the stack,
// and r0 and r1 (the run-time shifts' arguments).
struct Call {
    u32 address, r4, r5, r6, r7, top, r0, r1;
};
inline std::vector<Call> g_calls;
// What the damage, overlap and hit-test stand-ins answer, call by call (0 once
// they run out).
inline std::vector<u32> g_answers;

// Index of the next answer. It must go back to 0 whenever g_answers is refilled, or the new
// answers would be read from the middle; SetUp does this.
inline size_t g_answered = 0;

// The index moves on even past the end, where the answer is 0.
inline u32 next_answer() {
    const size_t n = g_answered++;
    return n < g_answers.size() ? g_answers[n] : 0;
}
inline void log_call(u32 address, const SH2Context& c) {
    g_calls.push_back({address, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15]), c.r[0], c.r[1]});
}

namespace stand_ins {
template <u32 A> inline void recorder(SH2Context& c) {
    log_call(A, c);
    c.r[0] = 0x12345678;
    rts(c);
}
// The damage routine and the overlap reaction answer from g_answers.
template <u32 A> inline void answering(SH2Context& c) {
    log_call(A, c);
    c.r[0] = next_answer();
    rts(c);
}
// Counts of 32 and above give 0 explicitly, since C++ leaves such a shift undefined.
inline void shift_left(SH2Context& c) {
    log_call(callee::kShiftLeft, c);
    c.r[0] = c.r[1] < 32 ? c.r[0] << c.r[1] : 0;
    rts(c);
}
// An arithmetic shift: the count is capped at 31, so a large count leaves 0 or, for a negative
// value, 0xFFFFFFFF.
inline void shift_right(SH2Context& c) {
    log_call(callee::kShiftRight, c);
    c.r[0] = u32(i32(c.r[0]) >> std::min<u32>(c.r[1], 31));
    rts(c);
}
// Zero takes the second branch and stays 0. 0x80000000 has no positive counterpart and comes back
// unchanged.
inline void absolute(SH2Context& c) {
    log_call(rq::kAbsolute, c);
    c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4];
    rts(c);
}
// The divisor arrives in r0 and the dividend in r1; the quotient, truncated toward zero, goes to
// both. The divisor must not be 0 here; LayerTest puts in a version that handles that case.
inline void divide(SH2Context& c) {
    log_call(rq::kRuntimeDivide, c);
    c.r[0] = c.r[1] = u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}
// The product is made in 64 bits so that its upper half survives the shift: fx(1.5) times fx(2) is
// 0x300000000, and shifting by 16 gives 0x30000, which is fx(3).
inline void fixed_multiply(SH2Context& c) {
    log_call(callee::kFixedMultiply, c);
    c.r[0] = u32(u64(i64(i32(c.r[4])) * i64(i32(c.r[5]))) >> 16);
    rts(c);
}
// A double lies in memory with its high long first, so the two longs are joined in that order
// whatever the host's own byte order.
inline double get_double(u32 at) {
    const u64 bits = u64(get32(at)) << 32 | get32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
inline void put_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}
// The top of the stack holds the address for the result, and the routine itself pops it. r0 ends
// as the high long of the double.
inline void to_double(SH2Context& c) {
    log_call(rq::kUnsignedToDouble, c);
    put_double(get32(c.r[15]), double(c.r[0]));
    c.r[0] = get32(get32(c.r[15]));
    c.r[15] += 4;
    rts(c);
}
// The stack holds the result address, then the two factors at +4 and +12. All 20 bytes are popped
// here, so the caller must not drop them again.
inline void double_multiply(SH2Context& c) {
    log_call(rq::kDoubleMultiply, c);
    const u32 sp = c.r[15];
    put_double(get32(sp), get_double(sp + 4) * get_double(sp + 12));
    c.r[15] += 20;
    rts(c);
}
// Truncates toward zero and wraps modulo 2^32: -1.5 becomes 1, then 0xFFFFFFFF. The fmod keeps the
// conversion to u32 in range, as C++ leaves it undefined otherwise.
inline void double_to_int(SH2Context& c) {
    log_call(rq::kDoubleToInt, c);
    const double d = get_double(c.r[15]);
    const double m = std::fmod(d < 0 ? -d : d, 4294967296.0);
    const u32 v = u32(m);
    c.r[0] = d < 0 ? 0 - v : v;
    c.r[15] += 8;
    rts(c);
}
} // namespace stand_ins

class HitTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        // The logs are globals and outlive a test. Tests also call SetUp again between their
        // cases, so all three must start afresh here.
        g_calls.clear();
        g_answers.clear();
        g_answered = 0;
        stand_in(callee::kScoring, stand_ins::recorder<callee::kScoring>);
        stand_in(callee::kPush, stand_ins::recorder<callee::kPush>);
        stand_in(callee::kSoundRequest, stand_ins::recorder<callee::kSoundRequest>);
        stand_in(callee::kBoxScan, stand_ins::answering<callee::kBoxScan>);
        stand_in(callee::kDamage, stand_ins::answering<callee::kDamage>);
        stand_in(callee::kOverlapReaction, stand_ins::answering<callee::kOverlapReaction>);
        stand_in(callee::kShiftLeft, stand_ins::shift_left);
        stand_in(callee::kShiftRight, stand_ins::shift_right);
        stand_in(callee::kFixedMultiply, stand_ins::fixed_multiply);
        stand_in(rq::kAbsolute, stand_ins::absolute);
        stand_in(rq::kRuntimeDivide, stand_ins::divide);
        stand_in(rq::kUnsignedToDouble, stand_ins::to_double);
        stand_in(rq::kDoubleMultiply, stand_ins::double_multiply);
        stand_in(rq::kDoubleToInt, stand_ins::double_to_int);
    }
    void lists(u32 fill, u32 previous) {
        put32(p_stv::kHitListFilled, fill);
        put32(kPreviousIndex, previous);
    }
    // Appends an entry to list `list` and returns its address.
    u32 add_entry(u32 list, u32 mask, u32 shape, u32 owner, u32 damage = 0, u32 flags = 0) {
        // The count before the increment is the new entry's index, so entries lie in the order
        // they were added.
        const u32 n = get32(p_stv::kHitListCounts + 4 * list);
        put32(p_stv::kHitListCounts + 4 * list, n + 1);
        const u32 e = entry_at(list, n);
        put_bytes(e, {u8(mask), u8(shape), u8(damage), u8(flags)});
        put32(e + entry::kOwner, owner);
        return e;
    }
    u32 add_box(u32 list, u32 mask, u32 owner, std::initializer_list<u32> upper,
                std::initializer_list<u32> lower, u32 damage = 0) {
        const u32 e = add_entry(list, mask, entry::kBox, owner, damage);
        put_longs(e + entry::kUpper, upper);
        put_longs(e + entry::kLower, lower);
        return e;
    }
    u32 add_sphere(u32 list, u32 mask, u32 owner, std::initializer_list<u32> centre, u32 radius,
                   u32 damage = 0) {
        const u32 e = add_entry(list, mask, entry::kSphere, owner, damage);
        // A sphere keeps its centre where a box keeps its upper corner; the shape byte tells the
        // two apart.
        put_longs(e + entry::kUpper, centre);
        put32(e + entry::kRadius, radius);
        return e;
    }
    // The tested object: position, class mask, hit-shape index.
    void place(u32 slot, u32 x, u32 y, u32 z, u32 mask, u32 index = kShapeIndex) {
        put_vec(slot + slot::kX, x, y, z);
        put8(slot + slot::kMask, mask);
        put16(slot + slot::kShapeIndex, index);
    }
    // A shape of `parts` parts of class `klass` at kShapeIndex.
    void shape(u32 klass, u32 parts, u32 last = 0xFF) {
        const u32 s = kHitShapeTable + kShapeIndex * 8;
        // `last` is the index of the last part that can take damage. With two parts and 0 the
        // second one cannot; the default 0xFF leaves them all vulnerable.
        put_bytes(s, {u8(klass), u8(parts), u8(last), 0});
        put32(s + shape::kPartList, kPartList);
        for (u32 i = 0; i < parts; i++)
            put32(kPartList + 4 * i, kParts + 32 * i);
    }
    // Corners are offsets from the object's position, unlike an entry's corners, which are world
    // coordinates.
    void box_part(u32 i, std::initializer_list<u32> upper, std::initializer_list<u32> lower) {
        put_longs(kParts + 32 * i + part::kUpper, upper);
        put_longs(kParts + 32 * i + part::kLower, lower);
    }
    void sphere_part(u32 i, std::initializer_list<u32> offset, u32 radius) {
        put_longs(kParts + 32 * i, offset);
        put32(kParts + 32 * i + part::kRadius, radius);
    }
    static void put_longs(u32 at, std::initializer_list<u32> v) {
        for (u32 x : v) {
            put32(at, x);
            at += 4;
        }
    }
    static std::vector<u32> called() {
        std::vector<u32> a;
        for (const Call& c : g_calls)
            a.push_back(c.address);
        return a;
    }
    static int count(u32 address) {
        return int(std::count_if(g_calls.begin(), g_calls.end(),
                                 [&](const Call& c) { return c.address == address; }));
    }
    // r4-r7 and the stack arguments as a caller at kReturn would pass them;
    // checks the return, the stack and r8-r14.
    u32 call(SH2Fn f, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0, std::initializer_list<u32> stack = {}) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        // The first stack argument ends up at the lowest address, on top of the stack. The routine
        // must leave the arguments there, as r15 is compared with its value after they were
        // stored.
        ctx.r[15] = kStack - 4 * u32(stack.size());
        put_longs(ctx.r[15], stack);
        const u32 sp = ctx.r[15];
        mark_saved();
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        return ctx.r[0];
    }
};

} // namespace stv_test

// The two smaller wave members: counted ones fly, the others wait unseen for
// a few passes; member 2 explodes or splits into members 3, member 3 only
// explodes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Drives two sizes of wave member through the same four phases: set-up, flight or delay, burst and
// explosion. Each of the first three returns whether the next may run in the same pass, and
// run_member chains them. A MemberKind holds what differs between the two, and a 16-bit counter
// for each size limits how many fly as counted members. kCounted in the slot serves first as a
// marker and otherwise as a delay, so the order in which it is tested and overwritten matters.
Routine r_060416DC{module, 0x060416DC, f_060416DC, 270};
Routine r_060418BC{module, 0x060418BC, f_060418BC, 180};

namespace {

constexpr u32 kMass = 0x9E;
constexpr u32 kPassOnMarker = 0x100;
// Compared with a full 32-bit random number, so about three draws in four pass.
constexpr u32 kCountedBelow = 0xC0000000;
// Draws above this explode, about 5 in 16; the other 11 in 16 split.
constexpr u32 kSplitBelow = 0xB0000000;
constexpr u32 kDelays = 7;
constexpr u32 kPictures = 16;

struct MemberKind {
    u32 index, size, mass, shape, hit_point_loss, most_counted, first_explosion;
};
constexpr MemberKind kMember2{2, 16, 0x100, 22, 30, 7, 89};
constexpr MemberKind kMember3{3, 8, 0x40, 21, 40, 9, 49};

// Returns the address of the counter, not its value.
u32 counter(u32 index) {
    return wave_work::kCounters + 2 * index;
}
void free_slot(const HandlerCode& c, u32 s, u32 at) {
    c.run(at, at + 2, 2);
    st8(s + slot::kKind, 0);
}
// The helper takes its operands in r1 and r0, so both must be loaded just before the call.
u32 unsigned_remainder(const HandlerCode& c, u32 dividend, u32 divisor, u32 jsr) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    return c.call(f_060567B8, jsr);
}
bool second_group(u32 s) {
    return ld16(s + wave_slot::kSecondGroup) != 0;
}

// The set-up; returns whether the next phase runs in the same pass.
bool set_up(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.call(f_06042046, 0x10, s);
    c.run(0x14, 0x24, 9);
    st8(s + large_slot::kSize, m.size);
    st16(s + kMass, m.mass);
    st16(s + large_slot::kHitShape, m.shape);
    const u32 draw = c.random(0x26);
    if (m.index == 2) {
        c.run(0x2A, 0x36, 7);
        st16(s + wave_slot::kPatternBase, (draw & 1) == 0 ? 72 : 56);
    } else {
        const u32 third = unsigned_remainder(c, draw, 3, 0x2E);
        c.run(0x32, 0x3E, 7);
        // The remainder 0, 1 or 2 gives a pattern base of 32, 16 or 0.
        st16(s + wave_slot::kPatternBase, 32 - 16 * third);
        st8(s + wave_slot::kHitByte, 0);
    }
    c.run(0x40, 0x50, 9);
    st16(s + large_slot::kHitPoints, ld16(progress_entry(kMemberHitPoints, 4, 2)) - m.hit_point_loss);
    c.run(0x52, 0x5A, 5);
    bool counted = false;
    // The random number is drawn only while the counter is below the limit, and a second-group
    // member is not counted even then.
    if (i32(lds16(counter(m.index))) < i32(m.most_counted)) {
        const u32 chance = c.random(0x5C);
        c.run(0x60, 0x6A, 6);
        counted = chance <= kCountedBelow && !second_group(s);
    }
    if (counted) {
        c.run(0x6C, 0x7C, 9);
        st16(s + wave_slot::kCounted, kCountedMarker);
        st16(counter(m.index), ld16(counter(m.index)) + 1);
    } else {
        c.run(0x80, 0x8A, 6);
        // Only member 2 can join the second group here. This must be tested before the delay below
        // overwrites kCounted, which may still hold the marker it arrived with.
        if (m.index == 2 && (i32(lds16(counter(2))) >= i32(m.most_counted) ||
                             ld16(s + wave_slot::kCounted) == kPassOnMarker)) {
            c.run(0x8C, 0x90, 3);
            st16(s + wave_slot::kSecondGroup, 1);
        }
        const u32 delay = c.random(0x92);
        // The delay is 0 to 6 passes. With 3, the next three passes count down to 0 and the fourth
        // goes on to the burst.
        st16(s + wave_slot::kCounted, unsigned_remainder(c, delay, kDelays, 0x9A));
    }
    c.run(0x9E, 0xA8, 6);
    st8(s + slot::kPhase, 1);
    // A second-group member skips the wait: its delay is cleared and it reaches the burst in this
    // same pass.
    if (!second_group(s)) return false;
    c.run(0xAA, 0xAE, 3);
    st16(s + wave_slot::kCounted, 0);
    return true;
}

// Flight or delay; returns whether the burst runs in the same pass.
bool flight_or_delay(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.run(0xB4, 0xBE, 6);
    const u32 marker = ld16(s + wave_slot::kCounted);
    if (second_group(s) || marker == 0) {
        c.run(0xC0, 0xC4, 3);
        st8(s + slot::kPhase, 2);
        return true;
    }
    if (marker == kCountedMarker) {
        // A nonzero answer ends the flight, and the member gives back its place in the counter
        // before the slot is freed.
        if (c.call(f_06041A2A, 0xC8, s, kPictures) != 0) {
            c.run(0xCC, 0xD6, 6);
            st16(counter(m.index), ld16(counter(m.index)) - 1);
            free_slot(c, s, 0xD8);
        }
        return false;
    }
    c.run(0xDC, 0xE4, 5);
    st16(s + wave_slot::kCounted, marker - 1);
    c.call(f_06016330, 0xE6, s);
    return false;
}

// The burst; returns whether the explosion runs in the same pass.
bool burst(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.run(0xEC, 0xF0, 3);
    if (c.call(f_06041C26, 0xF2, s, m.index) == 0xFFFFFFFF) {
        free_slot(c, s, 0xF6);
        return false;
    }
    bool explode = true;
    // Member 3 and second-group members always explode, without drawing a number.
    if (m.index == 2 && !second_group(s)) {
        c.run(0xFA, 0xFE, 3);
        explode = c.random(0x100) > kSplitBelow;
    }
    if (explode) {
        c.call(f_06041CCA, 0x108, s, m.first_explosion);
        return true;
    }
    c.run(0x10C, 0x110, 3);
    st16(s + wave_slot::kSpread, 3);
    // The count is kept in the slot during the calls, which see 3, 2 and 1 in turn; it is 0 when
    // the loop ends.
    while (i32(lds16(s + wave_slot::kSpread)) > 0) {
        c.call(f_06041F48, 0x112, s, 3);
        c.run(0x116, 0x120, 7);
        st16(s + wave_slot::kSpread, ld16(s + wave_slot::kSpread) - 1);
        branch_poll(c.ctx, c.tm);
    }
    c.run(0x122, 0x12C, 6);
    // With six or more members 3 counted, the slot is freed without asking f_060421B2. Otherwise a
    // zero answer allows one more spawning call, made with the spread at 0.
    if (i32(lds16(counter(3))) + 3 >= 9 || c.call(f_060421B2, 0x12E, s) != 0) {
        free_slot(c, s, 0x132);
        return false;
    }
    c.call(f_06041F48, 0x136, s, 3);
    free_slot(c, s, 0x13A);
    return false;
}

void run_member(const HandlerCode& c, u32 s, const MemberKind& m) {
    // The phase is read from the slot once; after that the local copy moves along the chain, and
    // go_on decides whether the pass continues.
    u32 phase = ld8(s + slot::kPhase);
    bool go_on = true;
    if (phase == 0) {
        go_on = set_up(c, s, m);
        phase = 1;
    }
    if (go_on && phase == 1) {
        go_on = flight_or_delay(c, s, m);
        phase = 2;
    }
    if (go_on && phase == 2) {
        go_on = burst(c, s, m);
        phase = 3;
    }
    if (go_on && phase == 3) {
        c.run(0x140, 0x144, 3);
        if (c.call(f_06041C80, 0x146, s) != 0) free_slot(c, s, 0x14A);
    }
}

void enter_member(SH2Context& ctx, const Routine& self, const MemberKind& m) {
    const HandlerCode c(ctx, self);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    run_member(c, r[14], m);
    c.run(0x150, 0x156, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060416DC(SH2Context& ctx) {
    enter_member(ctx, r_060416DC, kMember2);
}

void f_060418BC(SH2Context& ctx) {
    enter_member(ctx, r_060418BC, kMember3);
}

} // namespace p_mnk

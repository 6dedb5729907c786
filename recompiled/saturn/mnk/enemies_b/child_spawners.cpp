// Children an enemy makes in a slot range: one at a given position with a
// heading and a parameter word, a formation from a spawn list about an
// origin record (each entry's offsets turned by the caller's angle or not),
// and one linked to its parent and nothing more.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Makes child slots through f_06007CEC and fills in their fields once it has returned one.
// f_0603217A and f_060323E8 make a single child and return it, or 0. The two formation entries run
// the same loop, with a FormationForm describing the layout of their list entries. Arguments
// beyond the fourth are read from the caller's stack, so each routine that needs them notes r15
// before pushing anything.
Routine r_0603217A{module, 0x0603217A, f_0603217A, 36};
Routine r_060321C2{module, 0x060321C2, f_060321C2, 125};
Routine r_060322D0{module, 0x060322D0, f_060322D0, 130};
Routine r_060323E8{module, 0x060323E8, f_060323E8, 34};

namespace {
using namespace helper_slot;

constexpr u32 kTurnOffsets = 0x200;
constexpr u32 kAddAngle = 0x100;

// The word in the low half of the caller's stack slot k.
u32 stack_word(u32 args, u32 k) {
    // The machine is big-endian, so the low half of a long lies two bytes in: k = 2 reads at args
    // + 10. The word is sign-extended.
    return lds16(args + 4 * k + 2);
}

// The first four fields are byte offsets within a list entry and its size; the last five are
// positions in the routine's code, used for the run and call bookkeeping. Both groups have to fit
// the same routine.
struct FormationForm {
    u32 entry_size, direction_word, first_word, second_word; // second_word 0: +114 cleared
    bool z_offset;
    u32 loop, spawn, turned, plain, tail;
};

void formation(const HandlerCode& c, const FormationForm& f) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    c.run(0x00, 0x14, 14);
    const u32 args = r[15];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    r[14] = r[4]; // origin record
    r[12] = r[5]; // list
    c.run(0x16, f.loop - 0x02, 8);
    // The offsets turn by whole 256ths, while the heading below adds the full angle: 0x40FF turns
    // them by 0x40 but adds 0x40FF.
    r[11] = ld16(r[15]) >> 8; // the angle's direction, truncated
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(f.loop, f.loop + 0x04, 3);
        const u32 handler = ld32(r[12]);
        // A zero handler closes the list. A failed spawn also ends the loop, and the children made
        // before it stay.
        if (handler == 0) break;
        c.run(f.loop + 0x06, f.spawn, 6);
        r[13] = c.call(f_06007CEC, f.spawn, handler, lds16(r[15] + 4), stack_word(args, 0));
        c.run(f.spawn + 0x04, f.spawn + 0x08, 3);
        if (r[13] == 0) break;
        const u32 direction = ld16(r[12] + f.direction_word);
        const u32 ox = lds16(r[12] + 4), oy = lds16(r[12] + 6);
        // The direction word carries two flags above its low byte, which is the heading in 256ths
        // of a turn. This flag chooses between turning the offsets about the origin and adding
        // them as they are.
        if (direction & kTurnOffsets) {
            c.run(f.turned, f.turned + 0x2C, 26);
            const u32 s = direction_x(r[11]), co = direction_y(r[11]);
            st32(r[13] + kX, ld32(r[14] + helper_record::kX) + ((ox * co - oy * s) << 8));
            c.run(f.turned + 0x2E, f.turned + 0x4A, 22);
            st32(r[13] + kY, ld32(r[14] + helper_record::kY) + ((ox * s + oy * co) << 8));
        } else {
            c.run(f.plain, f.plain + 0x06, 5);
            st32(r[13] + kX, ld32(r[14] + helper_record::kX) + c.call(f_0605B2F4, f.plain + 0x06, ox));
            c.run(f.plain + 0x0A, f.plain + 0x12, 6);
            st32(r[13] + kY, ld32(r[14] + helper_record::kY) + c.call(f_0605B2F4, f.plain + 0x12, oy));
        }
        const u32 after = f.plain + 0x16;
        c.run(after, after + 0x06, 5);
        const u32 dz = f.z_offset ? c.call(f_0605B2F4, after + 0x06, lds16(r[12] + 8)) : 0;
        c.run(after + 0x0A, after + 0x26, 18);
        st32(r[13] + kZ, ld32(r[14] + helper_record::kZ) + dz);
        // The shift moves the flags out of the 16 bits that are stored. A word of 0x0340 with
        // angle 0x1000 makes 0x35000, stored as 0x5000.
        u32 heading = direction << 8;
        if (direction & kAddAngle) heading += ld16(r[15]);
        st16(r[13] + kHeading, heading);
        st16(r[13] + enemy_slot::kWordA, ld16(r[12] + f.first_word));
        st16(r[13] + enemy_slot::kWordB, f.second_word == 0 ? 0 : ld16(r[12] + f.second_word));
        r[12] += f.entry_size;
    }
    c.run(f.tail, f.tail + 0x12, 14);
    // After a list with entries this is the last child made, or 0 if a spawn failed.
    r[0] = r[13];
    r[15] += 8;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Twelve bytes: handler, x and y offsets, direction, first word. The children take the origin's
// depth unchanged, and their second word is cleared.
constexpr FormationForm kFormation12{12, 8, 10, 0, false, 0x20, 0x2C, 0x38, 0x86, 0xE2};
// Sixteen bytes: a z offset at 8 pushes the direction to 10, and a second word follows the first
// at 14.
constexpr FormationForm kFormation16{16, 10, 12, 14, true, 0x20, 0x2C, 0x38, 0x86, 0xEA};
} // namespace

void f_0603217A(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603217A);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    const u32 args = r[15];
    push(ctx, ctx.pr);
    r[15] -= 12;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    st32(r[15] + 8, r[7]);
    // Stack arguments 2 and 3 are the slot range; 0 and 1, the heading and word A, are used once a
    // child exists. The position waits in the locals during the call.
    const u32 child = c.call(f_06007CEC, 0x16, r[4], stack_word(args, 2), stack_word(args, 3));
    c.run(0x1A, 0x1E, 3);
    if (child != 0) {
        c.run(0x20, 0x3C, 18);
        st32(child + kX, ld32(r[15]));
        st32(child + kY, ld32(r[15] + 4));
        st32(child + kZ, ld32(r[15] + 8));
        st16(child + kHeading, stack_word(args, 0));
        st16(child + enemy_slot::kWordA, stack_word(args, 1));
        st16(child + enemy_slot::kWordB, 0);
    }
    c.run(0x3E, 0x46, 5);
    r[0] = child;
    r[15] += 12;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060321C2(SH2Context& ctx) {
    formation(HandlerCode(ctx, r_060321C2), kFormation12);
}

void f_060322D0(SH2Context& ctx) {
    formation(HandlerCode(ctx, r_060322D0), kFormation16);
}

void f_060323E8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060323E8);
    u32* r = ctx.r;
    c.run(0x00, 0x16, 14);
    push(ctx, ctx.pr);
    r[15] -= 16;
    st32(r[15], r[4]);
    st16(r[15] + 4, r[6]);
    st32(r[15] + 8, r[5]);
    st16(r[15] + 12, r[7]);
    const u32 child = c.call(f_06007CEC, 0x16, r[5], lds16(r[15] + 4), lds16(r[15] + 12));
    c.run(0x1A, 0x1E, 3);
    if (child != 0) {
        c.run(0x20, 0x2E, 10);
        const u32 parent = ld32(r[15]);
        st32(child + slot::kParent, parent);
        // The parent's kind is copied beside the link, as it is at this moment. No position or
        // heading is set here, so those are left to the caller or the child's handler.
        st8(child + slot::kParentKind, ld8(parent + slot::kKind));
    }
    c.run(0x30, 0x3E, 7);
    r[0] = child;
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

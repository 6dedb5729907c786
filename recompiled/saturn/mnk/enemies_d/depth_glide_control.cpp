// The depth glide controllers: called once a frame, they ease the depth
// velocity to its rest value (settling), then start a glide to the target or
// to the target plus the offset, run it and hold the record there; a record
// carried off its destination, or in the scroll variant a change of
// scroll_speed, sends it back to settling. The phase lives in the caller's
// control word, the glide in the record, the speed seen in slot +0xAC.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06044E10{module, 0x06044E10, f_06044E10, 180};
Routine r_06044F9E{module, 0x06044F9E, f_06044F9E, 140};

namespace {

struct Variant {
    bool scroll;
    SH2Fn run, start;
};

void restore(SH2Context& ctx, const HandlerCode& k) {
    k.run(0x110, 0x11E, 16);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

void control(SH2Context& ctx, const Routine& self, const Variant& v) {
    using namespace glide_control;
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x16, 22);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];                                       // slot, or the record itself
    r[13] = v.scroll ? r[4] + kit_slot::kRecord : r[4]; // record
    r[12] = r[5];                                       // control word
    r[11] = r[6];                                       // target
    r[10] = r[7];                                       // step
    r[9] = v.scroll ? ld32(kScrollSpeed) : 0;
    const u32 rec = r[13];
    auto move_depth = [&] {
        st32(rec + kit_record::kZ, ld32(rec + kit_record::kZ) + ld32(rec + kit_record::kVelocityZ) + r[9]);
    };
    // The offset depth, the offset made 16.16 each time it is needed.
    auto offset_depth = [&](u32 jsr) { return r[11] + int_to_fixed(k, lds16(args + 2), jsr); };
    auto finish = [&] {
        restore(ctx, k);
        rts(ctx);
    };
    auto both_legs = [&] { return (ld16(r[12]) & (kFirstLeg | kTwoLegs)) == (kFirstLeg | kTwoLegs); };

    k.run(0x18, 0x1E, 7);
    if (ld16(r[12]) & kCoast) {
        k.run(0x20, 0x2C, 14);
        move_depth();
        return finish();
    }
    k.run(0x2E, 0x32, 5);
    bool settle = true;
    if (ld16(r[12]) & kGliding) {
        if (v.scroll && ld32(r[14] + kit_slot::kSpeedSeen) != r[9]) {
            k.run(0x34, 0x42, 14);
            st32(r[14] + kit_slot::kSpeedSeen, r[9]);
            st16(r[12], ld16(r[12]) & ~kGliding);
        } else {
            settle = false;
            k.run(0x44, 0x4A, 7);
            const u32 destination = both_legs() ? offset_depth(0x4C) : r[11];
            k.run(0x50, 0x54, 5);
            const u32 result = k.call(v.run, 0x56, rec, destination, r[10]);
            k.run(0x5A, 0x5E, 5);
            if (result == 0xFFFFFFFF) {
                k.run(0x60, 0x68, 9);
                st16(r[12], ld16(r[12]) & ~kGliding);
            } else if (result == 1) {
                k.run(0x6A, 0x6E, 6);
                if (both_legs()) {
                    k.call(v.start, 0x70, rec, r[11], r[10]);
                    k.run(0x74, 0x7C, 9);
                    st16(r[12], ld16(r[12]) ^ kFirstLeg);
                }
            }
        }
    }
    if (!settle) return finish();

    k.run(0x7E, 0x8E, 16);
    move_depth();
    if (ld32(rec + kit_record::kVelocityZ) != 0) {
        k.run(0x90, 0x94, 5);
        if (k.call(f_06045120, 0x96, rec + kit_record::kVelocityZ, 0 - r[9], r[10]) == 0) return finish();
    }
    k.run(0x9A, 0x9E, 5);
    u32 destination = r[11];
    if (ld16(r[12]) & kTwoLegs) {
        k.run(0xA0, 0xA4, 5);
        if (ld16(r[12]) & kFirstLeg) {
            destination = offset_depth(0xA6);
        } else {
            k.run(0xAA, 0xAC, 3);
            const u32 shifted = offset_depth(0xAE);
            k.run(0xB2, 0xB6, 6);
            if (!(i32(ld32(rec + kit_record::kZ)) > i32(shifted))) return finish();
        }
    }
    k.run(0xB8, 0xCE, 20);
    if (v.scroll) st32(r[14] + kit_slot::kSpeedSeen, r[9]);
    st16(r[12], ld16(r[12]) | kGliding);
    const u32 step = r[10];
    restore(ctx, k);
    r[4] = rec;
    r[5] = destination;
    r[6] = step;
    jump(ctx, v.start);
}

} // namespace

void f_06044E10(SH2Context& ctx) {
    control(ctx, r_06044E10, {true, f_06045B4A, f_06045A6E});
}

void f_06044F9E(SH2Context& ctx) {
    control(ctx, r_06044F9E, {false, f_06045C28, f_06045AF4});
}

} // namespace p_mnk

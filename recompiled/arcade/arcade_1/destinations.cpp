// The large enemy's small helpers: the search that marks the first unmarked
// kind-230 object near it, and its choices of the next destination point
// (and speed) from random numbers, on the far side of x = 0 or in line with
// the nearest player's ship.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"

namespace p_arcade_1 {

Routine r_060E14E8{module, 0x060E14E8, f_060E14E8, 57};
Routine r_060E155A{module, 0x060E155A, f_060E155A, 36};
Routine r_060E15A2{module, 0x060E15A2, f_060E15A2, 43};
Routine r_060E161C{module, 0x060E161C, f_060E161C, 100};

namespace {
constexpr u32 kX = 0x34, kZ = 0x3C, kDestination = 0x4C, kSpeed = 0x58, kMark = 0x72;
constexpr u32 kSearchFirst = 0x060855C0, kSearchSlots = 48, kSlotSize = 192, kMarkedKind = 230;
constexpr u32 kLowY = 0xFFD00000, kYSpread = 0x001F0000, kXSpread = 0x007F0000;
constexpr u32 kShipReach = 0x00A00000;

// The far-side x: base plus the drawn spread, negated when the caller's x is
// above 0.
void far_side_x(const StageCode& c, u32 s, u32 base, u32 jsr) {
    u32 x = base + (c.random(jsr) & kXSpread);
    if (i32(ld32(s + kX)) > 0) x = 0 - x;
    st32(s + kDestination, x);
}
void low_y(const StageCode& c, u32 s, u32 jsr) {
    st32(s + kDestination + 4, kLowY - (c.random(jsr) & kYSpread));
}
} // namespace

void f_060E14E8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E14E8);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 10);
    save(ctx, 11);
    r[14] = r[4];
    r[13] = r[5] & 0xFFFF;
    r[12] = kSearchFirst;
    r[11] = 0;
    for (;;) {
        c.run(0x14, 0x1E, 6);
        const u32 slot = r[12];
        if (ld8(slot) == kMarkedKind && ld16(slot + kMark) == 0) {
            const u32 d = c.call(p_stv::f_060044DE, 0x26, r[14] + kX, slot + kX);
            c.run(0x2A, 0x2E, 3);
            if (i32(r[13]) > i32(d)) {
                c.run(0x30, 0x3A, 6);
                st16(slot + kMark, ld16(slot + kMark) | 1);
                r[0] = slot;
                restore(ctx, 11);
                rts(ctx);
                return;
            }
        }
        c.run(0x3C, 0x44, 5);
        r[11] += 1;
        r[12] += kSlotSize;
        if (r[11] >= kSearchSlots) break;
        c.loop();
    }
    c.run(0x46, 0x70, 8);
    r[0] = 0;
    restore(ctx, 11);
    rts(ctx);
}

void f_060E155A(SH2Context& ctx) {
    const StageCode c(ctx, r_060E155A);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    save(ctx, 14);
    r[14] = r[4];
    const u32 s = r[14];
    far_side_x(c, s, 0x00400000, 0x0A);
    c.run(0x0E, 0x1E, 9);
    low_y(c, s, 0x20);
    c.run(0x24, 0x46, 16);
    st32(s + kDestination + 8, ld32(s + kZ));
    r[0] = kDestination + 8;
    restore(ctx, 14);
    rts(ctx);
}

void f_060E15A2(SH2Context& ctx) {
    const StageCode c(ctx, r_060E15A2);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    save(ctx, 14);
    r[14] = r[4];
    const u32 s = r[14];
    far_side_x(c, s, 0x00200000, 0x0A);
    c.run(0x0E, 0x1E, 9);
    low_y(c, s, 0x20);
    c.run(0x24, 0x2C, 5);
    st32(s + kDestination + 8, 0);
    const u32 speed = (c.random(0x2E) & 0x7F) + 64;
    c.run(0x32, 0x54, 14);
    st16(s + kSpeed, speed);
    r[0] = speed;
    restore(ctx, 14);
    rts(ctx);
}

void f_060E161C(SH2Context& ctx) {
    const StageCode c(ctx, r_060E161C);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    save(ctx, 13);
    r[14] = r[4];
    const u32 s = r[14];
    r[13] = c.call(p_stv::f_06027C96, 0x0A, s);
    c.run(0x0E, 0x12, 3);
    if (r[13] == 0) {
        r[4] = s;
        restore(ctx, 13);
        jump(ctx, f_060E15A2);
        return;
    }
    const u32 x0 = c.call(p_stv::f_06027B34, 0x20, ld32(r[13] + kX), kShipReach);
    r[13] = x0;
    const u32 jitter = c.random(0x28) & 0x3F;
    c.run(0x2C, 0x36, 6);
    st32(s + kDestination, r[13] + jitter - 32);
    low_y(c, s, 0x38);
    c.run(0x3E, 0x46, 5);
    st32(s + kDestination + 8, 0);
    const u32 speed = (c.random(0x48) & 0x3F) + 128;
    c.run(0x4C, 0xC6, 40);
    st16(s + kSpeed, speed);
    r[0] = speed;
    restore(ctx, 13);
    rts(ctx);
}

} // namespace p_arcade_1

// A point given a random depth and an x and y about the camera, the depth or
// fixed factors, each with a random spread; the six members draw exactly
// three terms, z first, then x, then y, whatever their ranges. Two keep the
// point at least 1.0 in front of the camera. And the count of slots of a kind.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604A9E4{module, 0x0604A9E4, f_0604A9E4, 66};
Routine r_0604AA68{module, 0x0604AA68, f_0604AA68, 80};
Routine r_0604AB08{module, 0x0604AB08, f_0604AB08, 52};
Routine r_0604AB70{module, 0x0604AB70, f_0604AB70, 114};
Routine r_0604AC54{module, 0x0604AC54, f_0604AC54, 88};
Routine r_0604AD04{module, 0x0604AD04, f_0604AD04, 88};
Routine r_0604B006{module, 0x0604B006, f_0604B006, 35};

namespace {
using namespace enemies_g;

using render_queue::kCameraY;
constexpr u32 kInFront = 0xFFFF0000; // camera z less 1.0
constexpr u32 kTwo = 0x00020000;

// placement_args on the stack and the point, with the three random terms.
struct Placement {
    SH2Context& ctx;
    const Timing tm;
    const u32 point, args, at;
    bool saves_macl;

    Placement(SH2Context& c, const Routine& self, bool macl)
        : ctx(c), tm(core_entry(c, self)), point(c.r[4]), args(c.r[15]), at(self.address), saves_macl(macl) {
        enemies_bc::save(ctx, 8);
        if (saves_macl) push(ctx, ctx.macl);
    }
    void finish(u32 r0) {
        ctx.r[0] = r0;
        if (saves_macl) ctx.macl = pop(ctx);
        enemies_bc::restore(ctx, 8);
        rts(ctx);
    }
    u32 wx() const { return lds16(args + 0); }
    u32 wy() const { return lds16(args + 2); }
    u32 wz() const { return lds16(args + 4); }
    u32 rx() const { return ld32(args + 8); }
    u32 ry() const { return ld32(args + 12); }
    u32 rz() const { return ld32(args + 16); }
    // R(n): the signed remainder of a random number by n.
    u32 term(u32 n, u32 off) {
        ctx.r[1] = enemies_bc::call_fn(ctx, tm, f_06058176, at + off);
        ctx.r[0] = n;
        return enemies_bc::call_fn(ctx, tm, f_060531F4, at + off + 8);
    }
    u32 fixed(u32 word, u32 off) {
        ctx.r[4] = word;
        return enemies_bc::call_fn(ctx, tm, f_06057B4C, at + off);
    }
    void put(u32 field, u32 v) { st32(point + field, v); }
    void add(u32 field, u32 t) { st32(point + field, ld32(point + field) + t); }
    // Rule 4: the base depth stored, then the sum; the guarded members store the sum only.
    u32 depth(bool stores_base) {
        const u32 base = stores_base ? wz() << 16 : fixed(wz(), 0x0C);
        if (stores_base) put(8, base);
        const u32 z = base + term(rz(), 0x16);
        put(8, z);
        return z;
    }
    // At least 1.0 in front of the camera.
    void guard(u32 z) {
        if (i32(ld32(kCameraZ) - z) > 0) return;
        put(8, ld32(kCameraZ) + kInFront);
    }
    u32 sight(u32 z) const { return u32(i32(ld32(kCameraZ) - z) >> 8); }
};
} // namespace

void f_0604A9E4(SH2Context& ctx) {
    Placement p(ctx, r_0604A9E4, true);
    const u32 d = p.sight(p.depth(true));
    p.put(0, ld32(kCameraX) + d * p.wx());
    p.put(4, ld32(kCameraY) + d * p.wy());
    p.add(0, p.term(p.rx(), 0x4A));
    const u32 y = p.term(p.ry(), 0x5A);
    p.add(4, y);
    p.finish(y);
}

void f_0604AA68(SH2Context& ctx) {
    Placement p(ctx, r_0604AA68, true);
    const u32 d = p.sight(p.depth(true));
    const u32 sx = d * u32(i32(p.rx()) >> 16), sy = d * u32(i32(p.ry()) >> 16);
    p.put(0, ld32(kCameraX) + (p.wx() << 16));
    p.put(4, ld32(kCameraY) + (p.wy() << 16));
    p.add(0, p.term(sx, 0x6A));
    const u32 y = p.term(sy, 0x7A);
    p.add(4, y);
    p.finish(y);
}

void f_0604AB08(SH2Context& ctx) {
    Placement p(ctx, r_0604AB08, false);
    p.depth(true);
    p.put(0, ld32(kCameraX) + (p.wx() << 16));
    p.add(0, p.term(p.rx(), 0x3A));
    p.put(4, ld32(kCameraY) + (p.wy() << 16));
    const u32 y = p.term(p.ry(), 0x52);
    p.add(4, y);
    p.finish(y);
}

void f_0604AB70(SH2Context& ctx) {
    Placement p(ctx, r_0604AB70, true);
    p.guard(p.depth(false));
    const u32 f = u32(i32(ld32(kCameraZ)) >> 24);
    p.put(0, ld32(kCameraX) + p.fixed(p.wx(), 0x6C) * f);
    p.add(0, p.term(p.rx() * f, 0x80));
    p.put(4, ld32(kCameraY) + p.fixed(p.wy(), 0x9A) * f);
    p.add(4, p.term(p.ry() * f, 0xAE));
    p.finish(0);
}

void f_0604AC54(SH2Context& ctx) {
    Placement p(ctx, r_0604AC54, true);
    const u32 z = p.depth(true);
    const u32 k = i32(z) >= 0 ? kTwo : kTwo - u32(i32(z) >> 8);
    p.put(0, p.wx() * k);
    p.put(4, p.wy() * k);
    p.add(0, p.term(p.rx() << 1, 0x7A));
    const u32 y = p.term(p.ry() << 1, 0x94);
    p.add(4, y);
    p.finish(y);
}

void f_0604AD04(SH2Context& ctx) {
    Placement p(ctx, r_0604AD04, false);
    p.guard(p.depth(false));
    p.put(0, p.fixed(p.wx(), 0x5C) << 1);
    p.put(4, p.fixed(p.wy(), 0x68) << 1);
    p.add(0, p.term(p.rx() << 1, 0x7C));
    const u32 y = p.term(p.ry() << 1, 0x96);
    p.add(4, y);
    p.finish(y);
}

// Counts of 256 or more have no end in the game's byte-wide walk; they read
// the count's slots here.
void f_0604B006(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B006);
    u32* r = ctx.r;
    const u32 kind = r[4] & 0xFF;
    const i32 n = i32(exts16(r[6]));
    u32 p = kObjectTable + kObjectSlotSize * exts16(r[5]);
    u32 c = 0, i = 0;
    if (n > 0) {
        do {
            if (i != 0) branch_poll(ctx, tm);
            if (ld8(p) == kind) c++;
            i++;
            p += kObjectSlotSize;
        } while (n < 256 ? i32(i & 0xFF) < n : i32(i) < n);
    }
    r[5] = i;
    r[7] = c;
    r[0] = c;
    rts(ctx);
}

} // namespace p_stv

// Calls through a register, which identify the stage overlay loaded at
// 0x060E0000 by a CRC-32 of its first 64 bytes, and the fourth ship's homing
// step in 16.16 fixed point. Where the game's arithmetic leaves a width open it
// is done in wrapping 32-bit unsigned, so every build (and every replay and
// lockstep peer) computes the same velocity.
#include "runtime/core/overlay.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/interrupt.h"
#include "runtime/core/memory.h"

namespace {
constexpr u32 kOverlayBase = 0x060E0000;

const SH2Module* loaded_overlay(std::span<const OverlaySignature> overlays) {
    u8 head[64];
    if (!sh2_mem_read(kOverlayBase, head, sizeof head)) return nullptr;
    u32 crc = sh2_crc32(head, sizeof head, 0);
    for (const OverlaySignature& s : overlays) {
        if (s.head_crc != crc) continue;
        sh2_registry_init();
        for (int i = 0; i < g_sh2_nmodules; i++)
            if (g_sh2_modules[i]->base == kOverlayBase && g_sh2_modules[i]->crc == s.module_crc)
                return g_sh2_modules[i];
        return nullptr;
    }
    return nullptr;
}

using Vec = std::array<i32, 3>;

Vec vector_at(u32 a) {
    return {i32(rt::ld32(a)), i32(rt::ld32(a + 4)), i32(rt::ld32(a + 8))};
}

i32 wrap_add(i32 a, i32 b) {
    return i32(u32(a) + u32(b));
}
i32 wrap_sub(i32 a, i32 b) {
    return i32(u32(a) - u32(b));
}
i32 wrap_mul(i32 a, i32 b) {
    return i32(u32(a) * u32(b));
}
u32 magnitude(i32 v) {
    return v < 0 ? 0u - u32(v) : u32(v);
}

// The shared core of both square roots: v > 0 is shifted by an even amount
// into 64-255 (a = its leading-zero count rounded down to even) and the root
// taken with 18 extra bits, giving a 13-bit mantissa t.
u32 root_mantissa(u32 v, int& a) {
    a = __builtin_clz(v) & ~1;
    u32 n = v < 256 ? v << (a - 24) : v >> (24 - a);
    return u32(std::sqrt(double(n) * 262144.0));
}

// The squared distance in whole units (16.16 values shifted down) and its root.
u32 distance(const Vec& to, const Vec& from) {
    u32 d2 = 0;
    for (int j = 0; j < 3; j++) {
        i32 h = wrap_sub(to[j], from[j]) >> 16;
        d2 += u32(h * h);
    }
    return d2 ? ostrel_root(d2) : 0;
}
} // namespace

bool ostrel_call_overlay(SH2Context& ctx, u32 target, std::span<const OverlaySignature> overlays) {
    if ((target & 0x1FFE0000) != kOverlayBase) return false;
    const SH2Module* m = loaded_overlay(overlays);
    if (!m) return false;
    sh2_activate(m);
    u32 a = target & 0x1FFFFFFF;
    if (SH2Fn fn = sh2_lookup(a))
        fn(ctx);
    else
        sh2_call_unknown(ctx, a);
    return true;
}

u32 ostrel_root(u32 v) {
    if (v == 0) return 0;
    int a;
    u32 t = root_mantissa(v, a);
    return (t << (15 - a / 2)) >> 12;
}

std::array<i32, 3> step_towards(const i32 from[3], const i32 to[3], i32 step, bool absolute) {
    Vec d;
    u32 m = 0;
    for (int j = 0; j < 3; j++) {
        d[j] = wrap_sub(to[j], from[j]);
        m = std::max(m, magnitude(d[j]));
    }
    // No step at all never reaches the goal (and must not divide by zero).
    if (step == 0) return absolute ? Vec{from[0], from[1], from[2]} : Vec{0, 0, 0};
    i64 q;
    if (m >= 0x10000) {
        u32 l = m >> 16;
        u32 s = 0;
        for (int j = 0; j < 3; j++) {
            u32 c = (magnitude(d[j]) / l) >> 8;
            s += c * c;
        }
        u32 r = 0; // about 256 x sqrt(s)
        if (s >= 16) {
            int a;
            u32 t = root_mantissa(s >> 4, a);
            int k = (18 - a) / 2;
            r = 16 * (k >= 0 ? t << k : t >> -k);
        }
        q = i64(i32(r * l)) * 65536 / step;
    } else {
        q = i64(0x7FFF00000000) / step;
    }
    if (i32(u32(u64(q))) < 0x10000) return absolute ? Vec{to[0], to[1], to[2]} : d;
    i64 n = q & 0x7FFFFFFF;
    Vec out;
    for (int j = 0; j < 3; j++) {
        i32 move = i32(u32(u64(i64(d[j]) * 65536 / n)));
        out[j] = absolute ? wrap_add(from[j], move) : move;
    }
    return out;
}

void ostrel_ilvo_homing(SH2Context& ctx, SH2Fn routine) {
    u32 shot = ctx.r[4], target = ctx.r[5];
    Vec p = vector_at(shot + 52), v = vector_at(shot + 64), s = vector_at(shot + 76),
        t = vector_at(target + 52);
    u32 age = rt::ld16(shot + 130);

    Vec g;
    u32 len;
    i32 speed;
    if (age == 0) {
        // Launch frame: fly at the aim point.
        g = s;
        len = distance(s, p);
        speed = i32(0x60000 + len / 10);
    } else {
        i32 n = i16(u16(age + 1));
        g = t;
        speed = 0x93333;
        len = 0;
        if (n <= 149) {
            if (n <= 29) {
                // Blend from the aim point toward the target over the first 30 frames.
                i32 f = i32(i64(n) * 65536 / 30) >> 8;
                for (int j = 0; j < 3; j++)
                    g[j] = wrap_add(s[j], wrap_mul(f, wrap_sub(t[j], s[j]) >> 8));
            }
            len = distance(g, p);
            if (n <= 89) {
                // Lead the target by its velocity, capped for large positive speeds.
                Vec u = vector_at(target + 64);
                i32 limit = n < 30 ? 127 : 96;
                i32 k = len < 16 ? 0 : i32(std::min(u32(limit), len)) * 128 - 2048;
                for (int j = 0; j < 3; j++)
                    g[j] = wrap_add(g[j], wrap_mul(std::min(u[j], 0x20000) >> 8, k));
            }
            if (len >= 33) speed = i32((len << 16) / 10 + 0x60000);
        }
    }

    const Vec d = step_towards(p.data(), g.data(), speed, false);
    const Vec turned = step_towards(v.data(), d.data(), 0x40000, true);
    // The game's own step runs with the old velocity still in place.
    routine(ctx);
    for (int j = 0; j < 3; j++)
        st32(shot + 64 + 4 * u32(j), u32(turned[j]));
    ctx.r[0] = len & 0xFFFF;
}

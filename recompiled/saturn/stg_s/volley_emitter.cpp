// A volley emitter: on its first frame it fires one volley of linked shots,
// an aimed fan, a fixed fan of eight or a ring of eight, then waits and frees
// its slot from the ninth frame on, once its word +0x5A is zero.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E72BA{module, 0x060E72BA, f_060E72BA, 634};

namespace {
constexpr u32 kKind = 0x92;
constexpr u32 kVolleyList = 0x060EE3B4;
constexpr u32 kListBytes = 32;
constexpr u32 kFrame = 44;
constexpr u32 kShotSlots = 64;

namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kHold = 0x5A;
constexpr u32 kMode = 0x70;
constexpr u32 kSide = 0x72;
constexpr u32 kWait = 0x7A;
constexpr u32 kFlags = 0x90;
constexpr u32 kHitClass = 0x91;
} // namespace at
namespace frame {
constexpr u32 kCount = 0; // the aimed fan's aim angle in its first word
constexpr u32 kA = 4;     // the aimed fan's step index
constexpr u32 kB = 8;
constexpr u32 kList = 12;
} // namespace frame
} // namespace

void f_060E72BA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E72BA);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrame;
    const u32 f = ctx.r[15];
    copy_table(f + frame::kList, kVolleyList, kListBytes);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.r[15] = f + kFrame;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto shot = [&](u32 angle, u32 jsr) {
        push(ctx, kShotSlots);
        c.call(p_mnk::f_06032562, jsr, s, f + frame::kList, angle, 256);
        ctx.r[15] += 4;
    };
    // Two shots a pass, A then B, each angle kept to its high byte.
    const auto eight = [&](u32 first, u32 step) {
        st32(f + frame::kCount, 8);
        st16(f + frame::kA, first);
        do {
            shot(ld16(f + frame::kA), 0x170);
            st16(f + frame::kB, (ld16(f + frame::kA) + step) & 0xFF00);
            st32(f + frame::kCount, ld32(f + frame::kCount) - 1);
            push(ctx, kShotSlots);
            push(ctx, kShotSlots);
            c.call(p_mnk::f_06032562, 0x194, s, f + frame::kList, ld16(f + frame::kB), 256);
            ctx.r[15] += 8;
            st16(f + frame::kA, (ld16(f + frame::kB) + step) & 0xFF00);
            st32(f + frame::kCount, ld32(f + frame::kCount) - 1);
            if (ld32(f + frame::kCount) != 0) branch_poll(ctx, c.tm);
        } while (ld32(f + frame::kCount) != 0);
    };

    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    if (phase > 1) return leave();
    if (phase == 0) {
        st8(s + p_mnk::slot::kKind, kKind);
        st8(s + at::kFlags, 0);
        st8(s + at::kHitClass, 0);
        st8(s + at::kSize, 8);
        i32 mode = i32(lds16(s + at::kMode));
        if (mode == 3) {
            mode = (c.random(0x4C) & 31) < 16 ? 2 : 1;
            st16(s + at::kMode, u32(mode));
        }
        if (mode == 1) {
            st16(s + at::kSide, 1);
            u32 n = (ld32(p_mnk::kGameProgress) >> 5) + 1;
            n += c.random(0x7A) & 1;
            st16(f + frame::kCount, c.call(p_mnk::f_0604751E, 0x86, s + 16));
            if (n & 1) {
                shot(ld16(f + frame::kCount), 0xA2);
                n--;
            }
            st16(f + frame::kA, 2);
            for (u32 i = 0; i < n; i++) {
                const u32 k = lds16(f + frame::kA);
                const u32 offset = (u32(i32(k) >> 1) * lds16(s + at::kSide)) << 11;
                shot(lds16(f + frame::kCount) + offset, 0xE0);
                st16(s + at::kSide, 0 - ld16(s + at::kSide));
                st16(f + frame::kA, k + 1);
                if (i + 1 < n) branch_poll(ctx, c.tm);
            }
        } else if (mode == 2) {
            eight(0x4000, 0x1000);
        } else {
            const u32 r = c.random(0x12A) & 31;
            const u32 first = r < 5 ? 0 : r < 10 ? 0x2000 : c.call(p_mnk::f_0604751E, 0x14C, s + 16);
            eight(first, 0x2000);
        }
        st16(s + at::kWait, 0);
        st8(s + p_mnk::slot::kPhase, 1);
    }
    const u32 old = ld16(s + at::kWait);
    st16(s + at::kWait, old + 1);
    if (i32(exts16(old)) > 8 && ld16(s + at::kHold) == 0) st8(s + p_mnk::slot::kKind, 0);
    leave();
}

} // namespace p_stg_s

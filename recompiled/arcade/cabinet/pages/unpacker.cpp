// The unpacker of the program's packed data: flag bits taken least
// significant first from flag bytes read only when a bit is needed, then
// literals, short copies (2-5 bytes from up to 256 back) and long copies
// (up to 256 bytes from up to 8192 back), until a long copy of distance
// word 0. Every byte written costs the board's write time.
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0602570C{module, 0x0602570C, f_0602570C, 200};

namespace {
constexpr u32 kByteWriteNs = 1230;

struct Unpack {
    SH2Context& ctx;
    const Timing& tm;
    u32* r = ctx.r;

    u32 next_byte() { return ld8(r[4]++); }
    // r6 holds the flag byte shifted as its bits go, r7 the bits it has left
    // plus one; the bit shifted out at a reload is dropped.
    u32 flag() {
        ctx.t = r[6] & 1;
        r[6] >>= 1;
        if (--r[7] == 0) {
            r[6] = next_byte();
            ctx.t = r[6] & 1;
            r[6] >>= 1;
            r[7] = 8;
        }
        return ctx.t;
    }
    void put(u32 byte) {
        r[1] = byte;
        board_bus::charge(ctx, kByteWriteNs);
        st8(r[5]++, r[1]);
    }
    void copy() {
        for (u32 n = r[0]; n != 0; n--) {
            put(ld8(r[2]++));
            branch_poll(ctx, tm);
        }
    }
};
} // namespace

void f_0602570C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602570C);
    u32* r = ctx.r;
    Unpack u{ctx, tm};
    r[6] = u.next_byte();
    r[3] = r[5];
    r[7] = 9;
    for (;;) {
        if (u.flag()) {
            branch_poll(ctx, tm);
            u.put(u.next_byte());
            continue;
        }
        if (!u.flag()) {
            r[0] = 0;
            r[0] = r[0] << 1 | u.flag();
            r[0] = r[0] << 1 | u.flag();
            r[1] = 0xFFFFFF00;
            const u32 d = u.next_byte();
            r[0] += 2;
            r[2] = r[5] + (d | r[1]);
            u.copy();
            continue;
        }
        const u32 lo = u.next_byte(), hi = u.next_byte();
        const u32 w = exts8(hi) << 8 | lo;
        if ((w & 0xFFFF) == 0) break;
        r[2] = ((w & 0xFFFF) >> 3) | 0xFFFFE000;
        const u32 c = lo & 7;
        if (c != 0) {
            branch_poll(ctx, tm);
            r[0] = c + 2;
            r[2] += r[5];
        } else {
            const u32 n = u.next_byte();
            r[2] += r[5];
            r[0] = n + 1;
            branch_poll(ctx, tm);
        }
        u.copy();
    }
    r[0] = r[5] - r[3];
    rts(ctx);
}

} // namespace p_cabinet

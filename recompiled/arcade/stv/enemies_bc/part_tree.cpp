// A multi-part object in one call: each entry's part hangs from the calling
// object or from a part of an earlier entry, found in a table of the parts
// made so far in the routine's frame. The table has room for 31 parts; the
// game's lists stay within it and the routine does not check.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0602F2C4{module, 0x0602F2C4, f_0602F2C4, 162};

namespace {
using namespace enemies_bc;

constexpr u32 kEntrySize = 20;
constexpr u32 kFrame = 0x88;
constexpr u32 kParts = 8;                   // the table of parts in the frame
constexpr u32 kCountWord = kFrame + 32 + 2; // the stack argument's low word
constexpr u32 kRelative = 0x100;

// A call whose result goes to an address kept pushed while it runs.
template <class Call> void result_into(SH2Context& ctx, u32 into, Call call) {
    push(ctx, into);
    call();
    st32(pop(ctx), ctx.r[0]);
}
} // namespace

void f_0602F2C4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602F2C4);
    u32* r = ctx.r;
    const u32 parent = r[4];
    u32 entry = r[5];
    save(ctx, 8);
    r[15] -= kFrame;
    st16(r[15] + 4, r[6]);
    st16(r[15], r[7]);
    st32(r[15] + kParts, parent);
    u32 k = 1;
    bool full = false;
    for (; ld32(entry) != 0; k++) {
        if (k > 1) branch_poll(ctx, tm);
        r[4] = ld32(entry);
        r[5] = lds16(r[15]);
        r[6] = lds16(r[15] + kCountWord);
        result_into(ctx, r[15] + kParts + 4 * k, [&] { call_fn(ctx, tm, f_06005D8C, 0x0602F30C); });
        const u32 c = ld32(r[15] + kParts + 4 * k);
        if (c == 0) {
            full = true;
            break;
        }
        for (u32 a = 0; a < 3; a++) {
            r[4] = lds16(entry + 4 + 2 * a);
            result_into(ctx, c + slot::kOffsetX + 4 * a,
                        [&] { call_fn(ctx, tm, f_06057B4C, 0x0602F324 + 0x0C * a); });
        }
        const u32 p = ld16(entry + 16);
        if (p == 0) {
            st32(c + slot::kParent, parent);
            st8(c + slot::kLinkByte, ld8(parent + slot::kKind));
        } else if (p < k) {
            st32(c + slot::kParent, ld32(r[15] + kParts + 4 * p));
            st8(c + slot::kLinkByte, ld8(entry + 18));
        }
        const u32 v = ld16(entry + 10);
        u32 heading = v << 8;
        if (v & kRelative) heading += lds16(r[15] + 4);
        st16(c + slot::kDirection, heading);
        st16(c + slot::kWord112, ld16(entry + 12));
        st16(c + slot::kWord114, ld16(entry + 14));
        entry += kEntrySize;
    }
    r[0] = full ? 0 : ld32(r[15] + kParts + 4 * (k - 1));
    r[15] += kFrame;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv

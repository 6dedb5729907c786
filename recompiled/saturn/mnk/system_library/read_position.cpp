// Where an open file will be read next, and how large it is: seek, tell, end
// of file, the size query and bytes to sectors. Positions and sizes count
// sectors of the file; the handle's access method keeps the position.
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_0606285E{module, 0x0606285E, f_0606285E, 76};
Routine r_060628FA{module, 0x060628FA, f_060628FA, 36};
Routine r_06062946{module, 0x06062946, f_06062946, 36};
Routine r_0606298E{module, 0x0606298E, f_0606298E, 42};
Routine r_060629E2{module, 0x060629E2, f_060629E2, 44};

namespace {
u32 method_entry(u32 h) {
    return work_area() + work::kMethods + 16 * ld32(h + handle::kMethod);
}
// The size query for one long alone, taken in the routine's slot.
u32 size_item(Calls& c, u32 slot, bool sector_size, u32 h, u32 ret) {
    c.direct(f_060629E2, ret, {h, sector_size ? slot : 0, sector_size ? 0 : slot, 0});
    return ld32(slot);
}
} // namespace

void f_0606285E(SH2Context& ctx) {
    DiscFrame f(ctx, r_0606285E, 1);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], offset = ctx.r[5], origin = ctx.r[6];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062872));
    const u32 entry = method_entry(h);
    const u32 n = size_item(c, f.slot(0), false, h, 0x06062888);
    u32 target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = offset + c.via(ld32(entry + method::kTell), 0x060628A4, {h + handle::kFileRecord});
        break;
    case 2:
        target = offset + n;
        break;
    default:
        return f.leave(c.record(kBadOrigin, 0x060628B4));
    }
    if (i32(target) < 0 || i32(target) > i32(n)) return f.leave(c.record(kBadPosition, 0x060628C6));
    const u32 r = c.via(ld32(entry + method::kSeek), 0x060628D2, {h + handle::kFileRecord, target});
    f.leave(c.final(r, 0x060628DC));
}

void f_060628FA(SH2Context& ctx) {
    DiscFrame f(ctx, r_060628FA);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x0606290A));
    const u32 r = c.via(ld32(method_entry(h) + method::kTell), 0x0606291C, {h + handle::kFileRecord});
    f.leave(c.final(r, 0x06062926));
}

void f_06062946(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062946, 1);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062958));
    const u32 p = c.direct(f_060628FA, 0x0606295E, {h});
    const u32 n = size_item(c, f.slot(0), false, h, 0x0606296C);
    c.record(0, 0x06062974);
    f.leave(i32(p) >= i32(n) ? 1 : 0);
}

void f_0606298E(SH2Context& ctx) {
    DiscFrame f(ctx, r_0606298E, 1);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], count = ctx.r[5];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x060629A0));
    const u32 s = size_item(c, f.slot(0), true, h, 0x060629AE);
    if (s == 0) return f.leave(0);
    ctx.r[1] = count + s - 1;
    ctx.r[0] = s;
    polled_call(ctx, c.tm, f_06056648, 0x060629BC);
    f.leave(c.final(ctx.r[0], 0x060629C4));
}

void f_060629E2(SH2Context& ctx) {
    // The field copier's four stack arguments, then the attribute it fetches.
    DiscFrame f(ctx, r_060629E2, 5);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], size = ctx.r[5], count = ctx.r[6], last = ctx.r[7];
    if (h == 0) {
        c.record(kNullHandle, 0x060629F4);
    } else {
        st32(f.slot(0), count);
        st32(f.slot(1), last);
        st32(f.slot(2), 0);
        st32(f.slot(3), f.slot(4));
        c.direct(f_06063AC0, 0x06062A12, {h + handle::kFileRecord, 0, 0, size});
        // Sectors of that form carry no fixed amount of data.
        if ((ld32(f.slot(4)) & 0x18) == 0x18 && size != 0) st32(size, 0);
    }
    f.leave(c.record(0, 0x06062A28));
}

} // namespace p_mnk

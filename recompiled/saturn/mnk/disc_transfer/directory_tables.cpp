// A filled directory table: the search for a file name, and an entry's
// address or attribute by its index. A file id is its entry's index.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06064D16{module, 0x06064D16, f_06064D16, 40};
Routine r_06064D6A{module, 0x06064D6A, f_06064D6A, 7};
Routine r_06064D78{module, 0x06064D78, f_06064D78, 8};
Routine r_06064D88{module, 0x06064D88, f_06064D88, 9};
Routine r_06064D9A{module, 0x06064D9A, f_06064D9A, 10};

using namespace disc;

// The compare is the library's bounded one, byte for byte: case counts, and a
// version suffix is not stripped. The end-marked entry is compared before the
// search stops, so the table's last file is found.
void f_06064D16(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064D16);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06064D16, 0x06064D26, 9});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = 0;
    if (i32(r[12]) > 0) {
        for (;;) {
            block(ctx, tm, {0x06064D28, 0x06064D32, 6});
            r[4] = r[13];
            r[5] = r[14] + dir_entry::kName;
            r[6] = dir_entry::kNameBytes;
            polled_call(ctx, tm, f_0605961C, 0x06064D34);
            block(ctx, tm, {0x06064D34, 0x06064D36, 2});
            if (r[0] == 0) {
                r[0] = r[11];
                break;
            }
            block(ctx, tm, {0x06064D38, 0x06064D40, 6});
            if (ld8(r[14] + dir_entry::kAttribute) & dir_entry::kEndMark) {
                r[0] = u32(-1);
                break;
            }
            block(ctx, tm, {0x06064D42, 0x06064D4A, 5});
            r[11]++;
            r[14] += dir_entry::kNamedSize;
            if (r[11] == r[12]) {
                r[0] = u32(-1);
                break;
            }
            branch_poll(ctx, tm);
        }
    } else {
        r[0] = u32(-1);
    }
    block(ctx, tm, {0x06064D58, 0x06064D66, 8});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

namespace {
void entry_address(SH2Context& ctx, const Routine& self, u32 first, u32 size) {
    const DiscFrame frame(ctx, self);
    u32* r = ctx.r;
    block(
        ctx, frame.tm,
        {first, first + (size == dir_entry::kShortSize ? 10 : 12), size == dir_entry::kShortSize ? 7u : 8u});
    r[0] = r[5] + r[4] * size;
    rts(ctx);
}
void entry_attribute(SH2Context& ctx, const Routine& self, u32 first, u32 size) {
    const DiscFrame frame(ctx, self);
    u32* r = ctx.r;
    block(ctx, frame.tm,
          {first, first + (size == dir_entry::kShortSize ? 14 : 16),
           size == dir_entry::kShortSize ? 11u : 12u});
    r[0] = ld8(r[5] + r[4] * size + dir_entry::kAttribute);
    rts(ctx);
}
} // namespace

void f_06064D6A(SH2Context& ctx) {
    entry_address(ctx, r_06064D6A, 0x06064D6A, dir_entry::kShortSize);
}
void f_06064D78(SH2Context& ctx) {
    entry_address(ctx, r_06064D78, 0x06064D78, dir_entry::kNamedSize);
}
void f_06064D88(SH2Context& ctx) {
    entry_attribute(ctx, r_06064D88, 0x06064D88, dir_entry::kShortSize);
}
void f_06064D9A(SH2Context& ctx) {
    entry_attribute(ctx, r_06064D9A, 0x06064D9A, dir_entry::kNamedSize);
}

} // namespace p_mnk

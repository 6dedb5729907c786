// What the library knows of an open file: its id, file number, byte size and
// attribute, each through an address the caller may leave 0. The byte size is
// worked out at 2048 bytes a sector whatever the file's sector form.
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062A3A{module, 0x06062A3A, f_06062A3A, 60};

void f_06062A3A(SH2Context& ctx) {
    // The field copier's four stack arguments and two longs of its answers.
    DiscFrame f(ctx, r_06062A3A, 6);
    Calls& c = f.calls;
    const u32 h = ctx.r[4], id = ctx.r[5], number = ctx.r[6], bytes = ctx.r[7];
    const u32 attribute = ld32(f.slot(6) + 4); // the caller's stack argument
    if (h == 0) {
        c.record(kNullHandle, 0x06062A50);
    } else {
        st32(f.slot(0), f.slot(4));
        st32(f.slot(1), f.slot(5));
        st32(f.slot(2), number);
        st32(f.slot(3), attribute);
        c.direct(f_06063AC0, 0x06062A72, {h + handle::kFileRecord, id, 0, 0});
        if (attribute != 0) st32(attribute, ld32(attribute) & 0xFFFFFFF9);
        if (bytes != 0) st32(bytes, (ld32(f.slot(4)) - 1) * 2048 + ld32(f.slot(5)));
    }
    f.leave(c.record(0, 0x06062AA2));
}

} // namespace p_mnk

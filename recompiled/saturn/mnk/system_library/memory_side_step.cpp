// The transfer server's memory side: one step of a handle's copy from the CD
// block buffer into memory, holding the memory side across serves until the
// copy is done, and the check that ends a request. An audio file has nothing
// to copy. The file information is asked for on every call, so each also
// records 0 in the error record.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kHeldElsewhere = 1, kFinished = 6, kComplete = 4;
constexpr u32 kCdState = 0x5C;

// The file information for the attribute alone, into the long at attribute.
void attribute_of(SH2Context& ctx, const Timing& tm, u32 h, u32 attribute, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[15] -= 4;
    st32(r[15], attribute);
    r[4] = h;
    r[5] = r[6] = r[7] = 0;
    polled_call(ctx, tm, f_06062A3A, ret);
    block(ctx, tm, 1);
    r[15] += 4;
}

} // namespace

Routine r_06063972{module, 0x06063972, f_06063972, 80};
Routine r_06063B4E{module, 0x06063B4E, f_06063B4E, 48};

void f_06063972(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063972);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block charges its issue units as it starts: the owner's tests and
    // the early return, the saves, the attribute's test, the room's query, the
    // step's call, the owner's update, and the restores.
    block(ctx, tm, 10);
    const u32 owner = ld32(sd::work_area() + sd::work::kMemorySideOwner);
    if (owner != r[4] && owner != 0) {
        block(ctx, tm, 4);
        r[0] = kHeldElsewhere;
        return rts(ctx);
    }
    block(ctx, tm, 13);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 attribute = r[15], passed = r[15] + 4;
    r[14] = r[4];
    attribute_of(ctx, tm, r[14], attribute, 0x060639A2);
    block(ctx, tm, 6);
    if ((ld32(attribute) & sd::kAudio) != 0) {
        block(ctx, tm, 2);
        r[13] = kFinished;
    } else {
        block(ctx, tm, 4);
        r[4] = r[14] + sd::handle::kTransfer;
        polled_call(ctx, tm, f_06065D92, 0x060639B4);
        block(ctx, tm, 4);
        r[4] = r[14];
        if (r[0] == 0) {
            polled_call(ctx, tm, f_0606573A, 0x060639C0);
        } else {
            block(ctx, tm, 4);
            r[5] = passed;
            polled_call(ctx, tm, f_060656C8, 0x060639CC);
        }
        block(ctx, tm, 16);
        r[13] = r[0];
        const u32 w = sd::work_area();
        if (r[13] == kFinished) {
            if (ld32(w + sd::work::kMemorySideOwner) == r[14]) st32(w + sd::work::kMemorySideOwner, 0);
        } else if (ld32(w + sd::work::kMemorySideOwner) == 0) {
            st32(w + sd::work::kMemorySideOwner, r[14]);
        }
    }
    block(ctx, tm, 14);
    r[0] = r[13];
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Complete on the CD side and nothing left there; an audio file is complete
// once the CD side is.
void f_06063B4E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063B4E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the saves and the range's address; the CD
    // side's test; the remainder's query; the attribute's test; the way out.
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 attribute = r[15], range = r[15] + 4;
    r[14] = r[4];
    st32(range, r[14] + sd::handle::kFileRecord);
    attribute_of(ctx, tm, r[14], attribute, 0x06063B66);
    block(ctx, tm, 10);
    u32 result = 0;
    if (ld32(ld32(range) + (kCdState - sd::handle::kFileRecord)) == kComplete) {
        block(ctx, tm, 3);
        r[4] = r[14];
        polled_call(ctx, tm, f_06065502, 0x06063B78);
        block(ctx, tm, 10);
        result = r[0] == 0 || (ld32(attribute) & sd::kAudio) != 0 ? 1 : 0;
    }
    block(ctx, tm, 12);
    r[0] = result;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

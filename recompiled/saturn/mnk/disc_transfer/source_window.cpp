// A CD source's window onto its buffer partition (the read position as base
// plus offset, moved by the seek), the partition's count and emptying, and the
// source operations of kind 0: the query of the sectors waiting, the take
// that describes them as the sector chunk, the prepare that has the CD block
// present them at its data port, and the filter's conditions. Each posts its
// request to the lower CD routines and runs their request machine to its end.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06066774{module, 0x06066774, f_06066774, 94};
Routine r_06066836{module, 0x06066836, f_06066836, 26};
Routine r_0606686C{module, 0x0606686C, f_0606686C, 12};
Routine r_06066884{module, 0x06066884, f_06066884, 4};
Routine r_0606688C{module, 0x0606688C, f_0606688C, 38};
Routine r_060668DC{module, 0x060668DC, f_060668DC, 124};
Routine r_060669DC{module, 0x060669DC, f_060669DC, 96};
Routine r_06066AA0{module, 0x06066AA0, f_06066AA0, 46};

using namespace disc;

namespace {
constexpr u32 kCountMost = 0xFFFF;
constexpr u32 kFailed = 0xFFFFFFFF;

// Posts the count request for the source at ss and runs the machine: true
// when both went through. The count (and the byte size) land in the longs.
bool count_sectors(SH2Context& ctx, const Timing& tm, u32 ss, u32 position, u32 most, u32 count, u32 size,
                   u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 10, ret - 2, 6});
    r[4] = ld32(ss + src_state::kPartition);
    r[5] = position;
    r[6] = most;
    r[7] = count;
    sub_call5(ctx, tm, f_0606716A, ret, size);
    block(ctx, tm, {ret + 2, ret + 4, 2});
    if (r[0] != 0) return false;
    polled_call(ctx, tm, f_060678A6, ret + 8);
    block(ctx, tm, {ret + 8, ret + 10, 2});
    return r[0] == 0;
}

// The bytes of n sectors from the read position, less the last sector's
// shortfall when they reach the file's end. The frame's longs: s, N, L.
void trim_to_file_end(SH2Context& ctx, const Timing& tm, u32 fs, u32 n, u32 size, u32 scratch, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 14, ret - 2, 8});
    r[4] = fs;
    r[5] = 0;
    r[6] = 0;
    r[7] = scratch;
    push(ctx, 0);
    push(ctx, 0);
    push(ctx, scratch + 8);
    push(ctx, scratch + 4);
    polled_call(ctx, tm, f_06065FD8, ret);
    r[15] += 16;
    block(ctx, tm, {ret + 2, ret + 4, 2});
    r[4] = fs + source::kState;
    polled_call(ctx, tm, f_06066884, ret + 6);
    block(ctx, tm, {ret + 6, ret + 18, 8});
    const u32 s = ld32(scratch), sectors = ld32(scratch + 4), last = ld32(scratch + 8);
    if (i32(r[0] + n) >= i32(sectors) && last != 0 && i32(n) > 0) st32(size, ld32(size) - (s - last));
}
} // namespace

void f_06066884(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066884);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06066884, 0x0606688A, 4});
    r[0] = ld32(r[4] + src_state::kBase) + ld32(r[4] + src_state::kOffset);
    rts(ctx);
}

void f_0606688C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606688C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606688C, 0x06066894, 5});
    push(ctx, ctx.pr);
    r[15] -= 4;
    const bool counted = count_sectors(ctx, tm, r[4], 0, kCountMost, r[15], 0, 0x060668A4);
    block(ctx, tm, {0x060668B0, 0x060668C4, 10});
    r[0] = !counted ? kFailed : i32(ld32(r[15])) < 0 ? 0 : ld32(r[15]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// A refused delete (one still pending, or the partition read through the data
// port) discards nothing; the run's result is the answer either way.
void f_0606686C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606686C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606686C, 0x06066874, 5});
    push(ctx, ctx.pr);
    r[4] = ld32(r[4] + src_state::kPartition);
    r[5] = 0;
    r[6] = kFailed;
    polled_call(ctx, tm, f_06067250, 0x06066876);
    block(ctx, tm, {0x06066876, 0x0606687E, 4});
    ctx.pr = pop(ctx);
    jump(ctx, f_060678A6);
}

// Buffer mode 0 deletes what the read position passes, so the partition
// starts at it; mode 1 keeps the sectors and moves the offset within them.
// A failed run leaves base and offset as they were.
void f_060668DC(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060668DC);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060668DC, 0x060668EE, 10});
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = r[4];                     // fs
    r[13] = r[4] + source::kState;    // ss
    r[12] = i32(r[5]) < 0 ? 0 : r[5]; // the target
    r[11] = r[6] == 1;                // relative
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x060669C6, 0x060669D4, 8});
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 9);
        rts(ctx);
    };
    auto held = [&](u32 ret) {
        r[4] = r[13];
        polled_call(ctx, tm, f_0606688C, ret);
        block(ctx, tm, {ret, ret + 2, 2});
        return r[0];
    };
    r[4] = r[13];
    polled_call(ctx, tm, f_06066884, 0x060668F0);
    r[10] = r[0]; // the read position at the start
    r[9] = 0;     // the sectors held, or the amount of a relative seek
    if (r[11]) {
        block(ctx, tm, {0x060668F2, 0x060668F6, 3});
        r[9] = r[12];
        r[12] = r[10] + r[9];
    } else {
        block(ctx, tm, {0x060668F8, 0x060668FC, 3});
        if (r[12] == r[10]) return leave(r[12]);
        r[9] = held(0x06066900);
        if (i32(r[9]) < 0) return leave(kFailed);
    }

    block(ctx, tm, {0x06066904, 0x0606690A, 4});
    const u32 mode = ld32(r[14] + source::kBufferMode);
    const u32 base = ld32(r[13] + src_state::kBase);
    if (mode == 0) {
        block(ctx, tm, {0x0606690C, 0x0606691C, 9});
        const u32 d = i32(base) <= i32(r[12]) && i32(r[12]) < i32(r[10]) ? r[12] - base : r[9];
        if (i32(d) > 0) {
            block(ctx, tm, {0x0606691E, 0x06066924, 4});
            r[4] = ld32(r[13] + src_state::kPartition);
            r[5] = 0;
            r[6] = d;
            polled_call(ctx, tm, f_06067250, 0x06066926);
            polled_call(ctx, tm, f_060678A6, 0x0606692A);
            block(ctx, tm, {0x0606692A, 0x0606692C, 2});
            if (r[0] != 0) return leave(kFailed);
        }
        block(ctx, tm, {0x06066930, 0x06066936, 4});
        st32(r[13] + src_state::kBase, r[12]);
        st32(r[13] + src_state::kOffset, 0);
    } else if (mode == 1) {
        if (r[11]) {
            r[9] = held(0x06066946);
            if (i32(r[9]) < 0) return leave(kFailed);
        }
        block(ctx, tm, {0x0606694E, 0x06066962, 11});
        u32 from = ld32(r[13] + src_state::kBase);
        if (i32(r[12]) < i32(from) || i32(r[12]) > i32(from + r[9] + 1)) {
            block(ctx, tm, {0x06066964, 0x06066966, 2});
            r[4] = r[13];
            polled_call(ctx, tm, f_0606686C, 0x06066968);
            block(ctx, tm, {0x06066968, 0x0606696A, 2});
            if (r[0] != 0) return leave(kFailed);
            st32(r[13] + src_state::kBase, r[12]);
            from = r[12];
        }
        block(ctx, tm, {0x06066970, 0x06066976, 4});
        st32(r[13] + src_state::kOffset, r[12] - from);
    }
    block(ctx, tm, {0x060669B0, 0x060669BE, 8});
    r[4] = r[13];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    jump(ctx, f_06066884);
}

// n is the smaller of the sectors held past the offset and r5, negative when
// the offset lies beyond them; 0 also when the CD layer failed.
void f_06066774(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066774);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066774, 0x06066784, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16; // +0 the count, +4 s, +8 N, +12 L
    r[14] = r[4];
    r[13] = r[6];
    const u32 ss = r[14] + source::kState;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x0606681E, 0x0606682E, 8});
        r[0] = result;
        r[15] += 16;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    if (!count_sectors(ctx, tm, ss, ld32(ss + src_state::kOffset), r[5], r[15], r[13], 0x0606679A))
        return leave(0);
    r[12] = ld32(r[15]);
    if (r[13] == 0) return leave(r[12]);
    trim_to_file_end(ctx, tm, r[14], r[12], r[13], r[15] + 4, 0x060667C8);
    leave(r[12]);
}

// The chunk is written only when sectors wait; its source is the data port,
// whose address does not advance.
void f_060669DC(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060669DC);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060669DC, 0x060669EC, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 20; // +0 the count, +4 the bytes, +8 s, +12 N, +16 L
    r[14] = r[4];
    r[13] = ld32(kFileWork) + work::kSectorChunk;
    const u32 ss = r[14] + source::kState;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066A8A, 0x06066A98, 8});
        r[0] = result;
        r[15] += 20;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    if (ld32(r[13] + chunk::kBusy) != 0) return leave(0);
    if (!count_sectors(ctx, tm, ss, ld32(ss + src_state::kOffset), r[5], r[15], r[15] + 4, 0x06066A06))
        return leave(0);
    block(ctx, tm, {0x06066A12, 0x06066A16, 3});
    if (i32(ld32(r[15] + 4)) <= 0) return leave(0);
    r[12] = ld32(r[15]);
    trim_to_file_end(ctx, tm, r[14], r[12], r[15] + 4, r[15] + 8, 0x06066A38);
    block(ctx, tm, {0x06066A50, 0x06066A52, 2});
    polled_call(ctx, tm, f_06064048, 0x06066A54);
    block(ctx, tm, {0x06066A54, 0x06066A6A, 12});
    st32(r[13] + chunk::kSource, r[0]);
    st32(r[13] + chunk::kSourceStep, 0);
    st32(r[13] + chunk::kBytes, ld32(r[15] + 4));
    st32(r[13] + chunk::kSectors, r[12]);
    st32(r[13] + chunk::kBusy, 1);
    leave(r[13]);
}

void f_06066AA0(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066AA0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066AA0, 0x06066AB0, 9});
    push(ctx, ctx.pr);
    r[6] = ld32(r[4] + chunk::kSectors);
    r[4] = ld32(r[5] + src_state::kPartition);
    r[5] = ld32(r[5] + src_state::kOffset);
    polled_call(ctx, tm, f_060671C4, 0x06066AB2);
    block(ctx, tm, {0x06066AB2, 0x06066AB4, 2});
    if (r[0] == 0) {
        polled_call(ctx, tm, f_060678A6, 0x06066AB8);
        block(ctx, tm, {0x06066AB8, 0x06066ABA, 2});
    }
    block(ctx, tm, {0x06066AE0, 0x06066AEA, 6});
    r[0] = r[0] == 0 ? 1 : 0;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The new conditions are kept in the source before the set-up is queued, so a
// refused set-up leaves them describing what the CD block never received.
void f_06066836(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066836);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066836, 0x06066846, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    st32(r[14] + src_state::kFilterMode, r[13]);
    r[0] = src_state::kConditionBytes;
    r[1] = r[14] + src_state::kCondition;
    r[2] = r[12];
    polled_call(ctx, tm, f_06056998, 0x06066848);
    block(ctx, tm, {0x06066848, 0x06066852, 6});
    r[4] = ld32(r[14] + src_state::kFilter);
    r[5] = r[13];
    r[6] = r[12];
    r[7] = 0;
    sub_call5(ctx, tm, f_06066FC0, 0x06066854, 0);
    block(ctx, tm, {0x06066856, 0x06066864, 8});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    if (r[0] != 0) return rts(ctx);
    jump(ctx, f_060678A6);
}

} // namespace p_mnk

// The close's transfer: the slave CPU merges the chains of the lower half of
// the levels while the master merges the upper half; the master joins the
// halves, links slot 4 to the first command and the last to a closing slot,
// and starts one copy per staging area into the frame's buffer.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Two CPUs build one linked list of drawing commands and place it in the frame's buffer.
// f_0605C212 is the master's side and posts f_0605CA44 by address as the slave's job; both then
// call the same merge on different ranges of levels. The slave reports through kSlaveFirst and
// kSlaveLast, which the master reads only after its wait call. Linking comes before copying, and
// the staging pointers and counts are reset last because the copies take their sizes from those
// counts.
Routine r_0605C212{module, 0x0605C212, f_0605C212, 2};
Routine r_0605CA44{module, 0x0605CA44, f_0605CA44, 20};

namespace {
// The library's routines are called through r3, which keeps the address.
void library_call(SH2Context& ctx, const Timing& tm, u32 target, SH2Fn fn, u32 ret) {
    ctx.r[3] = target;
    polled_call(ctx, tm, fn, ret);
}
} // namespace

void f_0605C212(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C212);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C212, 0x0605C214);
    issue(ctx, tm, 0x0605C212, 0x0605C214);
    // The branch lands in the body at 0x0605C8C8, held here.
    block_at(ctx, tm, 0x0605C8C8, 0x0605C8D6);
    issue(ctx, tm, 0x0605C8C8, 0x0605C8D6);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    // Posted before the master starts its own merge, so that the two halves can be merged at the
    // same time.
    r[4] = 0x0605CA44;
    r[5] = 0;
    library_call(ctx, tm, kPostSlaveJob, f_0606432E, 0x0605C8DA);

    block_at(ctx, tm, 0x0605C8DA, 0x0605C8FE);
    issue(ctx, tm, 0x0605C8DA, 0x0605C8FE);
    // The shift rounds down, so an odd count gives the master the extra level: with 7 levels h is
    // 3, the slave takes 0 to 2 and the master 3 to 6. f_0605CA44 computes the same half, and the
    // two must agree or levels would be dropped or merged twice.
    const u32 h = u32(i32(ld32(kLevelCount)) >> 1);
    st32(r[15], h);
    st32(r[15] + 4, h << 2);
    r[4] = ld32(kLevelCount) - h;
    r[5] = ld32(kChainTable) + (h << 2);
    r[6] = ld32(kChainTableB) + (h << 2);
    // The merge stores the last command's address through r7, here into a stack slot and on the
    // slave's side into kSlaveLast. Zero there stands for an empty half.
    r[7] = r[15] + 8;
    library_call(ctx, tm, kMergeChains, f_06064410, 0x0605C902);
    block_at(ctx, tm, 0x0605C902, 0x0605C904);
    issue(ctx, tm, 0x0605C902, 0x0605C904);
    r[14] = r[0] & 0xFFFF; // F: the first command's link
    library_call(ctx, tm, kWaitSlaveJob, f_0606433E, 0x0605C908);

    block_at(ctx, tm, 0x0605C908, 0x0605C914);
    issue(ctx, tm, 0x0605C908, 0x0605C914);
    r[13] = ld32(r[15] + 8); // T: the last command
    if (ld32(kSlaveLast) != 0) {
        block_at(ctx, tm, 0x0605C916, 0x0605C92A);
        issue(ctx, tm, 0x0605C916, 0x0605C92A);
        // The slave's levels go first: its tail leads to the master's head, and its head becomes
        // the head of the whole. If the upper half is empty this link is provisional, since the
        // slave's tail becomes T and is linked again below.
        st16(ld32(kSlaveLast) + command::kLink, r[14]);
        r[14] = ld16(kSlaveFirst);
        if (r[13] == 0) r[13] = ld32(kSlaveLast);
    }
    block_at(ctx, tm, 0x0605C92C, 0x0605C930);
    issue(ctx, tm, 0x0605C92C, 0x0605C930);
    // T is zero only when both halves are empty; then nothing is linked or copied and only the
    // reset at the end runs.
    if (r[13] != 0) {
        block_at(ctx, tm, 0x0605C932, 0x0605C98C);
        issue(ctx, tm, 0x0605C932, 0x0605C98C);
        const u32 n = ld32(kSlotCount);
        // The last slot already in the buffer gets the jump bit, so that VDP1 follows its link
        // into the merged chain.
        const u32 entry = ld32(kBufferCommands) + command::kSize * (n - 1);
        st16(entry + command::kControl, ld16(entry + command::kControl) | 0x1000);
        st16(entry + command::kLink, r[14]);
        st32(kSlotCount, n + ld32(kCommandCount) + ld32(kCommandCountB));
        // VDP1 links count in units of 8 bytes, so a 32-byte command spans 4. With n = 5 and
        // staged counts of 3 and 2, the closing slot is 10 and its link is the base link plus 40;
        // the slot count then becomes 11.
        st16(r[13] + command::kLink, lds16(kBufferCommandsLink) + 4 * ld32(kSlotCount));
        st16(ld32(kBufferCommands) + command::kSize * ld32(kSlotCount) + command::kControl, 0x4000);
        st32(kSlotCount, ld32(kSlotCount) + 1);
        // The copies start from the old n, as kSlotCount has already grown: slots 5 and 8 in the
        // example above.
        r[12] = n;
        if (ld32(kCommandCount) != 0) {
            block_at(ctx, tm, 0x0605C98E, 0x0605C99C);
            issue(ctx, tm, 0x0605C98E, 0x0605C99C);
            r[4] = ld32(kBufferCommands) + command::kSize * r[12];
            r[5] = ld32(kCommandArea);
            r[6] = command::kSize * ld32(kCommandCount);
            library_call(ctx, tm, 0x0606220E, f_0606220E, 0x0605C9A0);
            block_at(ctx, tm, 0x0605C9A0, 0x0605C9A2);
            issue(ctx, tm, 0x0605C9A0, 0x0605C9A2);
            library_call(ctx, tm, 0x0606232E, f_0606232E, 0x0605C9A6);
        }
        block_at(ctx, tm, 0x0605C9A6, 0x0605C9AC);
        issue(ctx, tm, 0x0605C9A6, 0x0605C9AC);
        if (ld32(kCommandCountB) != 0) {
            block_at(ctx, tm, 0x0605C9AE, 0x0605C9C4);
            issue(ctx, tm, 0x0605C9AE, 0x0605C9C4);
            r[4] = ld32(kBufferCommands) + command::kSize * (r[12] + ld32(kCommandCount));
            r[5] = ld32(kCommandAreaB);
            r[6] = command::kSize * ld32(kCommandCountB);
            library_call(ctx, tm, 0x0606220E, f_0606220E, 0x0605C9C8);
            block_at(ctx, tm, 0x0605C9C8, 0x0605C9CA);
            issue(ctx, tm, 0x0605C9C8, 0x0605C9CA);
            library_call(ctx, tm, 0x0606232E, f_0606232E, 0x0605C9CE);
        }
    }
    block_at(ctx, tm, 0x0605C9CE, 0x0605C9F2);
    issue(ctx, tm, 0x0605C9CE, 0x0605C9F2);
    st32(kCommandWrite, ld32(kCommandArea));
    st32(kCommandWriteB, ld32(kCommandAreaB));
    r[0] = 0;
    st32(kCommandCount, r[0]);
    st32(kCommandCountB, r[0]);
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Merges levels 0 to h - 1, starting from the head of both chain tables, and keeps the returned
// first link as 16 bits.
void f_0605CA44(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605CA44);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605CA44, 0x0605CA56);
    issue(ctx, tm, 0x0605CA44, 0x0605CA56);
    push(ctx, ctx.pr);
    r[4] = u32(i32(ld32(kLevelCount)) >> 1);
    r[5] = ld32(kChainTable);
    r[6] = ld32(kChainTableB);
    r[7] = kSlaveLast;
    library_call(ctx, tm, kMergeChains, f_06064410, 0x0605CA5A);
    block_at(ctx, tm, 0x0605CA5A, 0x0605CA60);
    issue(ctx, tm, 0x0605CA5A, 0x0605CA60);
    ctx.pr = pop(ctx);
    st16(kSlaveFirst, r[0]);
    rts(ctx);
}

} // namespace p_mnk

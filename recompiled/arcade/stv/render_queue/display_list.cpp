// The display list's plain appends, which queue a record in a fixed draw state
// at the position and scale it already holds (some with a fixed priority word
// or a data pointer), and the pool of scratch records that parts living for
// one frame are taken from.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600ECAA{module, 0x0600ECAA, f_0600ECAA, 17};
Routine r_0600ECD4{module, 0x0600ECD4, f_0600ECD4, 17};
Routine r_0600EE28{module, 0x0600EE28, f_0600EE28, 17};
Routine r_0600EF32{module, 0x0600EF32, f_0600EF32, 17};
Routine r_0600F03E{module, 0x0600F03E, f_0600F03E, 17};
Routine r_060103CA{module, 0x060103CA, f_060103CA, 22};
Routine r_060103FC{module, 0x060103FC, f_060103FC, 22};
Routine r_0601042E{module, 0x0601042E, f_0601042E, 22};
Routine r_06010B70{module, 0x06010B70, f_06010B70, 20};
Routine r_0600DB78{module, 0x0600DB78, f_0600DB78, 4};
Routine r_0600DB80{module, 0x0600DB80, f_0600DB80, 19};

namespace {
using namespace render_queue;

// The family's one body: the list's room, then the pattern word, then the
// state, the entry and the new count.
void append_body(SH2Context& ctx, const Timing& tm, u32 a, u32 state) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, a, a + 0x08);
    r[5] = kDisplayListCount;
    r[3] = ld16(r[5]);
    r[2] = kDisplayListEntries;
    ctx.t = r[3] >= r[2];
    if (ctx.t) {
        block_issue_at(ctx, tm, a + 0x1E, a + 0x20);
        rts(ctx);
        return;
    }
    block_issue_at(ctx, tm, a + 0x0A, a + 0x0E);
    r[0] = ld16(r[4] + sprite::kPattern);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block_issue_at(ctx, tm, a + 0x1E, a + 0x20);
        rts(ctx);
        return;
    }
    block_issue_at(ctx, tm, a + 0x10, a + 0x20);
    r[0] = state;
    st8(r[4] + sprite::kDrawState, r[0]);
    r[3] = ld16(r[5]);
    r[2] = kDisplayList;
    r[0] = r[3] << 2;
    st32(r[2] + r[0], r[4]);
    r[3] += 1;
    st16(r[5], r[3]);
    rts(ctx);
}
void append(SH2Context& ctx, const Routine& self, u32 state) {
    enter(ctx, self);
    append_body(ctx, timing_at_entry(ctx, ModuleFamily::ArcadeMain), self.address, state);
}

// The appends that also give the record its priority word, or (for draw
// state 13) its data pointer from r5, which skip the pattern test.
struct Plain {
    u32 priority; // stored at +84; unused with the data pointer
    u8 state;
    bool data_pointer = false;
};

void queue_plain(SH2Context& ctx, const Routine& self, const Plain& m) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    // The data-pointer member keeps r5 and counts through r6.
    const int c = m.data_pointer ? 6 : 5;
    const BlockSpan ret = m.data_pointer ? BlockSpan{a + 0x24, a + 0x26, 3} : BlockSpan{a + 0x28, a + 0x2A, 3};
    issue(ctx, tm, a, a + 0x0A);
    r[c] = kDisplayListCount;
    r[3] = ld16(r[c]);
    r[2] = kDisplayListEntries;
    ctx.t = r[3] >= r[2];
    if (!ctx.t && !m.data_pointer) {
        block_issue_at(ctx, tm, a + 0x0C, a + 0x10);
        r[0] = ld16(r[4] + sprite::kPattern);
        ctx.t = r[0] == 0;
    }
    if (!ctx.t) {
        if (m.data_pointer) {
            block(ctx, tm, BlockSpan{a + 0x0C, a + 0x22, 24});
            st32(r[4] + sprite::kDataPointer, r[5]);
            r[1] = r[4];
        } else {
            block_issue_at(ctx, tm, a + 0x12, a + 0x26);
            r[0] = m.priority;
            st16(r[4] + sprite::kPriority, r[0]);
        }
        r[0] = m.state;
        st8(r[4] + sprite::kDrawState, r[0]);
        r[3] = ld16(r[c]);
        r[2] = kDisplayList;
        r[0] = r[3] << 2;
        st32(r[2] + r[0], r[4]);
        r[3] = ld16(r[c]) + 1;
        st16(r[c], r[3]);
    }
    block(ctx, tm, ret);
    rts(ctx);
}
} // namespace

void f_060103CA(SH2Context& ctx) {
    queue_plain(ctx, r_060103CA, {0x01FF, 0});
}
void f_060103FC(SH2Context& ctx) {
    queue_plain(ctx, r_060103FC, {0x0001, 0});
}
void f_0601042E(SH2Context& ctx) {
    queue_plain(ctx, r_0601042E, {0x01FF, 9});
}
void f_06010B70(SH2Context& ctx) {
    queue_plain(ctx, r_06010B70, {0, 13, true});
}

void f_0600ECAA(SH2Context& ctx) {
    append(ctx, r_0600ECAA, 2);
}
void render_queue::append_copy(SH2Context& ctx, const Timing& tm) {
    append_body(ctx, tm, r_0600ECAA.address, 2);
}
void f_0600ECD4(SH2Context& ctx) {
    append(ctx, r_0600ECD4, 15);
}
void f_0600EE28(SH2Context& ctx) {
    append(ctx, r_0600EE28, 11);
}
void f_0600EF32(SH2Context& ctx) {
    append(ctx, r_0600EF32, 14);
}
void f_0600F03E(SH2Context& ctx) {
    append(ctx, r_0600F03E, 12);
}

void f_0600DB78(SH2Context& ctx) {
    enter(ctx, r_0600DB78);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    block_issue_at(ctx, tm, 0x0600DB78, 0x0600DB7E);
    ctx.r[3] = render_queue::kPartPoolCount;
    ctx.r[2] = 0;
    st16(ctx.r[3], ctx.r[2]);
    rts(ctx);
}

void f_0600DB80(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600DB80);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600DB80, 0x0600DB8A);
    r[4] = kPartPoolCount;
    r[3] = ld16(r[4]);
    r[2] = kPartPoolRecords;
    ctx.t = r[3] >= r[2];
    if (ctx.t) {
        block_issue_at(ctx, tm, 0x0600DBA0, 0x0600DBA2);
        r[0] = 0;
        rts(ctx);
        return;
    }
    block_issue_at(ctx, tm, 0x0600DB8C, 0x0600DB9E);
    r[1] = r[3] + 1;
    st16(r[4], r[1]);
    r[2] = sprite::kSize;
    r[0] = kPartPool + r[3] * r[2];
    rts(ctx);
}

} // namespace p_stv

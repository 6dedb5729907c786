// Once a frame the effect slots follow the driver: the queue flushed, each
// slot's two status bytes copied, a held slot freed when the driver shows it
// silent and its request's minimum time has passed, every slot aged. And the
// fixed commands written straight into the mailbox once the queue is out.
#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"

namespace p_stv {

Routine r_0604B8B2{module, 0x0604B8B2, f_0604B8B2, 100};
Routine r_0604BF34{module, 0x0604BF34, f_0604BF34, 64};
Routine r_0604C234{module, 0x0604C234, f_0604C234, 46};
Routine r_0604C290{module, 0x0604C290, f_0604C290, 42};
Routine r_0604C2E4{module, 0x0604C2E4, f_0604C2E4, 30};

namespace {
using namespace enemies_g::sound;

constexpr u32 kCmdStopAll = 6, kCmdFor = 5, kCmd3 = 3, kCmd4 = 4;
constexpr u32 kEveryone = 8;

// A fixed command with its caller's byte, kept on the stack over the drain.
template <typename Write> void with_byte(SH2Context& ctx, const Routine& self, Write write) {
    const Timing tm = core_entry(ctx, self);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st8(ctx.r[15], ctx.r[4]);
    const u32 frame = ctx.r[15];
    send_waiting(ctx, tm, [&] { write(ld8(frame)); }, self.address + 0x10);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0604B8B2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B8B2);
    if (ld32(kDriverRunning) == 0) {
        rts(ctx);
        return;
    }
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[9]);
    push(ctx, ctx.pr);
    enemies_bc::call_fn(ctx, tm, f_0604B7DC, r_0604B8B2.address + 0x18);
    for (u32 n = 0; n < kSlots; n++) {
        if (n) branch_poll(ctx, tm);
        const u32 r = effect_slot(n);
        st8(r + slot_rec::kStatus, ld8(kSlotStatus + 2 * n));
        st8(r + slot_rec::kStatus2, ld8(kSlotStatus + 2 * n + 1));
        if (ld8(r + slot_rec::kCode) != 0 && ld8(r + slot_rec::kStatus) == 0) {
            const u32 e = ld32(kRequestTablePointer) + request::kBytes * ld8(r + slot_rec::kCode);
            if (!(ld8(e + request::kMinimum) > ld16(r + slot_rec::kAge))) st8(r + slot_rec::kCode, 0);
        }
        st16(r + slot_rec::kAge, ld16(r + slot_rec::kAge) + 1);
    }
    ctx.pr = pop(ctx);
    ctx.r[9] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    rts(ctx);
}

void f_0604BF34(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604BF34);
    push(ctx, ctx.pr);
    send_waiting(ctx, tm, [] { put(0, kCmdStopAll); }, r_0604BF34.address + 0x08);
    for (u32 s = 0; s < kSlots; s++)
        clear_effect_slot(s);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0604C234(SH2Context& ctx) {
    with_byte(ctx, r_0604C234, [](u32 b) {
        put(0, kCmdFor);
        put(2, kEveryone);
        put(3, 0);
        put(4, b);
    });
}

void f_0604C290(SH2Context& ctx) {
    with_byte(ctx, r_0604C290, [](u32 b) {
        put(0, kCmd3);
        put(2, b);
    });
}

void f_0604C2E4(SH2Context& ctx) {
    with_byte(ctx, r_0604C2E4, [](u32 b) {
        put(0, kCmd4);
        put(2, b);
    });
}

} // namespace p_stv

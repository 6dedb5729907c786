// Stopping sounds without waiting: one effect slot by a stop command sent or
// queued, and an object's tracked sound, one entry per sound code, by the
// sequence number its request handed out. And the single commands with
// byte parameters, sent or queued the same way.
#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"

namespace p_stv {

Routine r_0604BD7A{module, 0x0604BD7A, f_0604BD7A, 221};
Routine r_0604C0F8{module, 0x0604C0F8, f_0604C0F8, 158};
Routine r_0604C358{module, 0x0604C358, f_0604C358, 23};
Routine r_0604C3DC{module, 0x0604C3DC, f_0604C3DC, 142};
Routine r_0604C4F8{module, 0x0604C4F8, f_0604C4F8, 60};

namespace {
using namespace enemies_g;
using namespace enemies_g::sound;

constexpr u32 kCmdStop = 0x02, kCmdSettings = 0x82, kCmdFor = 0x05;
constexpr u32 kEntryBytes = 6, kEntrySequence = 2, kEntrySlot = 4;
constexpr u32 kDemoPlay = 0x0080;
constexpr u32 kParameterBody = 0x0604BFB4; // the command-5 body the fade enters

u32 tracked(u32 i) {
    return kTrackedEntries + kEntryBytes * i;
}
void stop_slot_of(SH2Context& ctx, const Timing& tm, u32 entry, u32 ret) {
    ctx.r[4] = lds16(entry + kEntrySlot);
    enemies_bc::call_fn(ctx, tm, f_0604BD7A, ret);
}
// One command sent or queued by a sender with the saves of r8-r14 and PR
// and a frame of its parameters, the longs in keep from the frame's top.
template <typename Write>
u32 single(SH2Context& ctx, const Timing& tm, std::initializer_list<u32> keep, Write write, u32 move_ret) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    for (u32 v : keep)
        push(ctx, v);
    const u32 frame = 4 * u32(keep.size());
    const bool kept = send_or_queue(ctx, tm, 1, true, write, move_ret);
    ctx.r[15] += frame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    return kept ? 0 : kLost;
}
} // namespace

// A slot number past the eight records still sends its command, but no
// record is cleared for it.
void f_0604BD7A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604BD7A);
    const u32 s = ctx.r[4] & 0xFF;
    const auto write = [s] {
        put(0, kCmdStop);
        put(2, s);
        put(3, 0);
        next_place();
    };
    ctx.r[0] = single(ctx, tm, {s, slot_rec::kBytes * s}, write, r_0604BD7A.address + 0x3E);
    if (ctx.r[0] == 0 && s < kSlots) clear_effect_slot(s);
    rts(ctx);
}

void f_0604C0F8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C0F8);
    const u32 b = ctx.r[4] & 0xFF;
    const auto write = [b] {
        put(0, kCmdSettings);
        put(2, b);
        next_place();
    };
    ctx.r[0] = single(ctx, tm, {b}, write, r_0604C0F8.address + 0x3A);
    rts(ctx);
}

// The record's offset is formed in a byte, exact for handles 0-10.
void f_0604C358(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C358);
    const u32 slot = ctx.r[4] & 0xFF;
    st8(kEffectSlots + slot_rec::kEntryByte + exts8(12 * ctx.r[4]), 0);
    ctx.r[6] = exts8(ctx.r[5]);
    ctx.r[5] = 0;
    const u32 fade = ctx.r[6] & 0xFF;
    const auto write = [slot, fade] {
        put(0, kCmdFor);
        put(2, slot);
        put(3, 0);
        put(4, fade);
        next_place();
    };
    ctx.r[0] = single(ctx, tm, {slot, 0, fade}, write, kParameterBody + 0x3C);
    rts(ctx);
}

void f_0604C3DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C3DC);
    const u32 code = ctx.r[4];
    if ((ld16(kGameFlags) & kDemoPlay) && ld32(kDemoSoundOff) != 0) {
        ctx.r[0] = 0;
        rts(ctx);
        return;
    }
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    u32 seq = (ld16(kTrackedSequence) + 1) & 0xFFFF;
    if (seq == 0) seq = 1;
    st16(kTrackedSequence, seq);
    ctx.r[4] = code;
    ctx.r[5] = 64;
    const u32 t = enemies_bc::call_fn(ctx, tm, f_0604B97A, r_0604C3DC.address + 0x30) & 0xFF;
    u32 result = 0;
    if (t < kSlots) {
        u32 free = kSlots;
        bool found = false;
        for (u32 i = 0; i < kSlots && !found; i++, branch_poll(ctx, tm)) {
            const u32 e = tracked(i);
            if (ld16(e) == code) {
                st16(e + kEntrySequence, ld16(kTrackedSequence));
                if (ld16(e + kEntrySlot) != t) stop_slot_of(ctx, tm, e, r_0604C3DC.address + 0x6A);
                st16(e + kEntrySlot, t);
                found = true;
            } else if (ld16(e) == 0) {
                free = i;
            }
        }
        if (!found && free < kSlots) {
            const u32 e = tracked(free);
            st16(e, code);
            st16(e + kEntrySequence, ld16(kTrackedSequence));
            st16(e + kEntrySlot, t);
        }
        result = lds16(kTrackedSequence);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    ctx.r[0] = result;
    rts(ctx);
}

void f_0604C4F8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C4F8);
    const u32 n = ctx.r[4] & 0xFFFF;
    if (n == 0) {
        rts(ctx);
        return;
    }
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    for (u32 i = 0; i < kSlots; i++, branch_poll(ctx, tm)) {
        const u32 e = tracked(i);
        if (ld16(e + kEntrySequence) != n) continue;
        stop_slot_of(ctx, tm, e, r_0604C4F8.address + 0x2A);
        st16(e, 0);
        st16(e + kEntrySequence, 0);
        st16(e + kEntrySlot, 0);
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv

// A sound request: an effect slot chosen by the request's entry (the slots
// it may use, whether it may start again while it plays, the priority of the
// sounds that hold the slots), the start command and its companion sent or
// queued as a pair, and the slot recorded as the sound's handle. The scan
// takes the last slot that passes unless it ends early.
#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"

namespace p_stv {

// Decides whether a sound may start and in which of the eight effect slots, then starts it. The
// entry points all lead to request_body, f_0604C328 by way of f_0604B97A: choose scans the slots,
// send_or_queue takes the two commands, and the slot's record is filled in only once they are
// accepted. r0 returns the slot number, 0 to 7, or kLost when nothing was started. The request
// table pointer must be set beforehand, since entry_of reads it from memory at each use.
Routine r_0604B97A{module, 0x0604B97A, f_0604B97A, 465};
Routine r_0604C320{module, 0x0604C320, f_0604C320, 2};
Routine r_0604C324{module, 0x0604C324, f_0604C324, 2};
Routine r_0604C328{module, 0x0604C328, f_0604C328, 24};

namespace {
using namespace enemies_g::sound;

// Code 0x8005 is request 5 with leave to spill into the other queue buffer.
constexpr u32 kSecondBuffer = 0x8000, kNumber = 0x7FFF;
constexpr u32 kNoSlot = 8, kFreeBound = 8;
constexpr u32 kCmdStart = 1, kCmdFollow = 5;
constexpr u32 kFreshStatus = 0xFF;
constexpr u32 kMoveReturn = 0x0604BC04, kFlushReturn = 0x0604B9B2, kLateFlushReturn = 0x0604BAF2;

u32 entry_of(u32 n) {
    return ld32(kRequestTablePointer) + request::kBytes * n;
}
u32 entry_byte(u32 n, u32 offset) {
    return ld8(entry_of(n) + offset);
}
// The slot for request n, kNoSlot when none, kLost when refused outright.
u32 choose(SH2Context& ctx, const Timing& tm, u32 n) {
    const u32 e = entry_of(n);
    u32 mask = ld8(e + request::kMask);
    // The priority value a holder must reach to be displaced, so larger values give way first. A
    // request of priority 3 facing holders of 4, 6 and 5 takes the slot with 6; on a tie the later
    // slot wins.
    u32 bound = ld8(e + request::kPriority);
    u32 chosen = kNoSlot;
    if (n == 0 || mask == 0) return kNoSlot;
    // Bit s of the mask permits slot s: 0x05 looks at slots 0 and 2.
    for (u32 s = 0;; s++, branch_poll(ctx, tm)) {
        if (mask & 1) {
            const u32 r = effect_slot(s);
            const u32 holder = ld8(r + slot_rec::kCode);
            if (holder == 0) {
                // Keeps a later slot whose holder has a priority below 8 from replacing this free
                // one.
                bound = kFreeBound;
                chosen = s;
                // Other requests scan on past a free slot, because a later slot may already hold
                // the same request and decide the outcome.
                if ((ld8(e + request::kFlags) & request::kMayRestart) && ld8(e + request::kMinimum) == 0) break;
            } else if (holder == n) {
                // Refuses even when a free slot was found earlier in the scan.
                if (!(ld8(e + request::kFlags) & request::kMayRestart)) return kLost;
                const u32 minimum = ld8(e + request::kMinimum);
                // With a minimum of 30, age 29 refuses and age 30 restarts in the same slot. A
                // minimum of 0 passes this slot over and scans on.
                if (minimum != 0) {
                    if (minimum > ld16(r + slot_rec::kAge)) return kLost;
                    chosen = s;
                    break;
                }
            } else {
                const u32 other = entry_of(holder);
                if (!(ld8(other + request::kFlags) & request::kKeep) && ld8(other + request::kPriority) >= bound) {
                    chosen = s;
                    bound = ld8(other + request::kPriority);
                }
            }
        }
        mask = (mask & 0xFF) >> 1;
        if (mask == 0 || s + 1 == kSlots) break;
    }
    return chosen;
}

void request_body(SH2Context& ctx, const Timing& tm) {
    const u32 code = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 16;
    const u32 n = code & kNumber;
    const bool spill = (code & kSecondBuffer) != 0;
    u32 result = kLost;
    const u32 c = choose(ctx, tm, n);
    // With no slot to use, the call still gives the queue a chance to go out; an outright refusal
    // skips that.
    if (c == kNoSlot) {
        enemies_bc::call_fn(ctx, tm, f_0604B7DC, n == 0 ? kFlushReturn : kLateFlushReturn);
    } else if (c != kLost) {
        const auto write = [&] {
            put(0, kCmdStart);
            put(2, c);
            put(3, entry_byte(n, request::kStart3));
            put(4, entry_byte(n, request::kStart4));
            next_place();
            put(0, kCmdFollow);
            put(2, c);
            put(3, entry_byte(n, request::kFollow3));
            put(4, entry_byte(n, request::kFollow4));
            next_place();
        };
        // If the pair is dropped, the record keeps its former holder and the result stays kLost.
        if (send_or_queue(ctx, tm, 2, spill, write, kMoveReturn)) {
            const u32 r = effect_slot(c);
            st8(r + slot_rec::kCode, n);
            st8(r + slot_rec::kEntryByte, entry_byte(n, request::kSlotByte));
            st16(r + slot_rec::kAge, 0);
            // Holds until f_0604B8B2 copies the driver's status byte over it; the age of 0 above
            // restarts the minimum time.
            st8(r + slot_rec::kStatus, kFreshStatus);
            st8(r + slot_rec::kStatus2, 0);
            st32(r + slot_rec::kAddress, 0);
            result = c;
        }
    }
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    ctx.r[0] = result;
    rts(ctx);
}
} // namespace

void f_0604B97A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B97A);
    request_body(ctx, tm);
}

void f_0604C320(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C320);
    // request_body takes its code from r4 and does not read this value.
    ctx.r[5] = 64;
    request_body(ctx, tm);
}

void f_0604C324(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C324);
    request_body(ctx, tm);
}

void f_0604C328(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604C328);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    // The address is kept on the stack because r5 is about to be replaced by the byte it points
    // to.
    st32(ctx.r[15], ctx.r[5]);
    ctx.r[5] = lds8(ctx.r[5]);
    const u32 c = enemies_bc::call_fn(ctx, tm, f_0604B97A, r_0604C328.address + 0x0E);
    // Has to follow the call, since an accepted request clears this field. kLost has 0xFF as its
    // low byte and fails the test.
    if ((c & 0xFF) < kSlots) st32(effect_slot(c & 0xFF) + slot_rec::kAddress, ld32(ctx.r[15]));
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[0] = c;
    rts(ctx);
}

} // namespace p_stv

// The sprite graphics decoder: a stream of records led by a signed control
// byte (0 ends, 1..127 a literal of that many bytes, 0x80 | n a back-reference
// of n bytes at distance d + 1, d the next byte) expanded from r5 into r4.
// The bytes of a record are moved by one of two unrolled sequences of 127
// three-instruction steps, entered at step 127 - n by a computed jump; the
// count 0 jumps past the last step into the tile decoder's set-up behind it.
//
// Every instruction is, in this order, reported (issue tier) or charged with
// its block's units (middle tier, at a block's first instruction), priced by
// the call site's transfer record, and then done, so a poll sees the machine
// as the instructions before it left it.
#include "recompiled/saturn/mnk/startup/sprite_decoder.h"

#include <algorithm>
#include <initializer_list>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"
#include "runtime/core/timing.h"

namespace p_mnk {

Routine r_06004704{module, 0x06004704, decode_sprite_graphics_06004704, 534};

namespace {
constexpr u32 kLiteralSteps = 0x0600472A;
constexpr u32 kCopySteps = 0x06004A40;
constexpr u32 kSteps = 127;
constexpr u32 kStepSize = 6;
constexpr u32 kNone = 16;             // no register receives the load
constexpr u32 kTilePool = 0x06004D50; // the set-up's literal: tile_decoder_state

struct Decode {
    SH2Context& ctx;
    Timing tm;
    ostrel_timing::GraphicsTransfer tr;
    ostrel_timing::SpriteDecodeClock clock{};

    bool cycles() const { return tr.enable && tr.cycle_mode; }
    void steps(u32 n) { tr.advance(ctx, n); }
    void units(u32 n) { ::block(ctx, tm, n); }

    // The cycle model: the issue cycle moves, and its growth is the charge.
    u32 after_fetch(u32 a) const {
        return (a & 3) == 2 ? clock.issue_cycle + 1 : std::max(clock.issue_cycle, clock.execute_cycle) + 1;
    }
    u32 ready(u32 cycle, std::initializer_list<u32> names) const {
        for (u32 n : names)
            cycle = std::max(cycle, clock.register_ready[n]);
        return cycle;
    }
    void move_to(u32 cycle) {
        const u32 grown = cycle - clock.issue_cycle;
        clock.issue_cycle = cycle;
        steps(4 * grown);
    }

    // A register instruction naming the given registers.
    void reg(u32 a, std::initializer_list<u32> names) {
        issue(ctx, tm, a);
        if (!tr.enable) return;
        if (cycles())
            move_to(ready(after_fetch(a), names));
        else
            steps(4);
    }
    // A byte load or store; the stream's reads cost the stream price.
    void access(u32 a, u32 address, u32 size, bool write, u32 into, u32 fixed) {
        issue(ctx, tm, a);
        if (!tr.enable) return;
        if (cycles()) {
            move_to(after_fetch(a));
            clock.access(address, size, write, into);
        } else {
            steps(fixed);
        }
    }
    void stream_read(u32 a, u32 address, u32 into) { access(a, address, 1, false, into, tr.multiplier); }
    void buffer_read(u32 a, u32 address) { access(a, address, 1, false, 3, tr.width); }
    void buffer_write(u32 a, u32 address) { access(a, address, 1, true, kNone, tr.width); }
    // BT or BF, T as the instruction before it left it.
    bool branch_if(u32 a, bool taken) {
        issue(ctx, tm, a);
        if (!tr.enable) return taken;
        if (cycles())
            move_to(after_fetch(a) + (taken ? 2 : 0));
        else
            steps(8);
        return taken;
    }
    // A delayed branch with its slot, whose registers it waits for.
    void delayed(u32 a, std::initializer_list<u32> slot_names) {
        issue(ctx, tm, a);
        if (!tr.enable) return;
        if (cycles())
            move_to(ready(std::max(clock.execute_cycle, clock.issue_cycle + 1) + 2, slot_names));
        else
            steps(12);
    }
    // The branch back to the control byte: the record's price stands in for the poll.
    void loop_back() {
        if (!tr.enable) branch_poll(ctx, tm);
    }

    // The shared set-up arithmetic: r3 = 2 x (127 - r0), r6 = 6 x (127 - r0).
    void step_offset(u32 a) {
        u32* r = ctx.r;
        reg(a, {6});
        r[6] = 127;
        reg(a + 2, {0, 6});
        r[6] -= r[0];
        reg(a + 4, {6});
        r[6] += r[6];
        reg(a + 6, {3, 6});
        r[3] = r[6];
        reg(a + 8, {3, 6});
        r[6] += r[3];
        reg(a + 10, {3, 6});
        r[6] += r[3];
    }

    // The steps from the computed jump's entry to the last, which branches back.
    // False when the offset names no step: the decode left through the call path.
    template <bool Literal> bool copy(u32 offset) {
        const u32 base = Literal ? kLiteralSteps : kCopySteps;
        if (offset % kStepSize != 0 || offset / kStepSize >= kSteps) {
            ostrel_call(ctx, base + offset);
            return false;
        }
        u32* r = ctx.r;
        u32& from = r[Literal ? 5 : 2];
        for (u32 k = offset / kStepSize; k < kSteps; k++) {
            const u32 a = base + kStepSize * k;
            const bool last = k == kSteps - 1;
            units(last ? 9 : 7);
            if (Literal)
                stream_read(a, from, 3);
            else
                buffer_read(a, from);
            r[3] = lds8(from);
            from += 1;
            buffer_write(a + 2, r[4]);
            st8(r[4], r[3]);
            if (last)
                delayed(a + 4, {4});
            else
                reg(a + 4, {4});
            r[4] += 1;
        }
        loop_back();
        return true;
    }

    // The count-0 record: the jump lands on the last copy step's slot and runs
    // on into the tile decoder's set-up, which returns to the caller.
    void tile_setup_tail() {
        u32* r = ctx.r;
        units(24);
        auto long_store = [&](u32 a, u32 address) { access(a, address, 4, true, kNone, tr.width); };
        reg(0x06004D3A, {4});
        r[4] += 1;
        reg(0x06004D3C, {0});
        r[0] = 0;
        access(0x06004D3E, kTilePool, 4, false, 1, 4);
        r[1] = kTileDecoderState;
        long_store(0x06004D40, r[1]);
        st32(r[1] + tile_state::kSource, r[5]);
        long_store(0x06004D42, r[1] + 4);
        st32(r[1] + tile_state::kPendingCount, r[0]);
        long_store(0x06004D44, r[1] + 8);
        st32(r[1] + tile_state::kPendingFrom, r[0]);
        long_store(0x06004D46, r[1] + 12);
        st32(r[1] + tile_state::kWindowStart, r[4]);
        reg(0x06004D48, {4, 6});
        r[4] += r[6];
        long_store(0x06004D4A, r[1] + 16);
        st32(r[1] + tile_state::kWindowEnd, r[4]);
        // RTS with the last store in its slot.
        issue(ctx, tm, 0x06004D4C);
        if (cycles()) {
            move_to(ready(std::max(clock.execute_cycle, clock.issue_cycle + 1) + 2, {1, 6}));
            clock.access(r[1] + 20, 4, true, kNone);
        } else if (tr.enable) {
            steps(tr.width + 8);
        }
        st32(r[1] + tile_state::kWindowLength, r[6]);
        rts(ctx);
    }

    void run() {
        u32* r = ctx.r;
        units(1);
        reg(0x06004704, {7});
        r[7] = 0;
        for (;;) {
            // The control byte.
            units(7);
            stream_read(0x06004706, r[5], 0);
            r[0] = lds8(r[5]);
            r[5] += 1;
            reg(0x06004708, {0});
            r[0] = exts8(r[0]);
            reg(0x0600470A, {0});
            ctx.t = r[0] == 0;
            if (branch_if(0x0600470C, ctx.t)) {
                units(3);
                delayed(0x06004716, {0, 7});
                r[0] = r[7];
                return rts(ctx);
            }
            units(3);
            reg(0x0600470E, {0});
            ctx.t = i32(r[0]) >= 0;
            if (branch_if(0x06004710, ctx.t)) {
                // A literal run.
                units(9);
                step_offset(0x0600471A);
                delayed(0x06004726, {0, 7});
                r[7] += r[0];
                if (!copy<true>(r[6])) return;
                continue;
            }
            units(3);
            delayed(0x06004712, {0});
            r[0] &= 127;

            // A back-reference: the distance byte, then the copy.
            units(16);
            reg(0x06004A26, {2, 4});
            r[2] = r[4];
            stream_read(0x06004A28, r[5], 3);
            r[3] = lds8(r[5]);
            r[5] += 1;
            reg(0x06004A2A, {2});
            r[2] -= 1;
            reg(0x06004A2C, {3});
            r[3] &= 0xFF;
            reg(0x06004A2E, {2, 3});
            r[2] -= r[3];
            step_offset(0x06004A30);
            delayed(0x06004A3C, {0, 7});
            r[7] += r[0];
            if (r[6] == kSteps * kStepSize) return tile_setup_tail();
            if (!copy<false>(r[6])) return;
        }
    }
};
} // namespace

void decode_sprite_graphics_06004704(SH2Context& ctx) {
    enter(ctx, r_06004704);
    const Timing tm = decoder_timing_at_entry(ctx);
    Decode d{ctx, tm, ostrel_timing::sprite_transfer(ctx)};
    // The cycle model prices the decode alone: no issue units or fast-combat
    // counting meanwhile, and the flags as they were on every way out.
    const bool alone = d.tr.cycle_mode && ctx.cpu == 0;
    FlagScope<u8> combat(ostrel_timing::combat_active);
    FlagScope<u8> fast(ostrel_timing::fast_combat);
    if (alone) ostrel_timing::combat_active = ostrel_timing::fast_combat = 0;
    d.run();
}

} // namespace p_mnk

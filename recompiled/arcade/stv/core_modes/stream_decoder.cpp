// The packed graphics stream: control byte 0 ends it, 1-127 is a literal run
// of that many bytes, 128-255 copies (C & 0x7F, 0 meaning 256) bytes from
// D + 1 positions back. The one-shot decoder expands a whole stream; the
// incremental one fills a window of S bytes per call, the window serving as a
// ring of the last S bytes for back-references that reach behind it.
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "runtime/board/io_ports.h"

namespace p_stv {

// Expands the packed stream in two ways. The one-shot routine keeps its position in r4 and r5 and
// runs to the end byte in a single call. The incremental pair splits the work: the set-up routine
// records the source and the window, then each further call fills the window once and leaves the
// unfinished run in memory for the next. Both return the number of bytes written in r0, and both
// charge memory time by the current mode.
Routine r_0600472C{module, 0x0600472C, f_0600472C, 37};
Routine r_06004776{module, 0x06004776, f_06004776, 13};
Routine r_06004790{module, 0x06004790, f_06004790, 129};

namespace {
namespace state {
// Doubles as the active flag: the end byte stores 0 here, and later calls return 0 at once until a
// new stream is set up.
constexpr u32 kSource = 0x06078CF8;
constexpr u32 kRun = 0x06078CFC;
// While a run is unfinished, non-zero means a copied run and zero a literal one.
constexpr u32 kCopyFrom = 0x06078D00;
constexpr u32 kWindowStart = 0x06078D04;
constexpr u32 kWindowEnd = 0x06078D08;
} // namespace state
constexpr u32 kPlayMode = 6;

// Memory time of a decoder running without issue timing, in nanoseconds,
// one poll tick per whole 400.
struct MemoryTime {
    bool on;
    void charge(SH2Context& ctx, u32 ns) const {
        if (on) board_bus::wait(ctx, ns);
    }
};
MemoryTime memory_time(const SH2Context& ctx, const Timing& tm) {
    return {tm.tier != Tier::issue && board_bus::charged(ctx)};
}

struct Charges {
    u32 control, literal, copied, set_up;
};
Charges one_shot_charges(u32 mode) {
    if (mode == 7 || mode == 12 || mode == 14) return {520, 600, 140, 0};
    return {630, 780, 165, 0};
}
// In play mode a three-byte copied run costs 1187 + 1397 + 3 * 724 = 4756 ns. In the other modes
// only the bytes themselves are charged.
Charges window_charges(u32 mode) {
    if (mode == 7 || mode == 12 || mode == 14) return {0, 1410, 900, 0};
    if (mode == kPlayMode) return {1187, 892, 724, 1397};
    return {0, 1640, 1050, 0};
}

// Works as a small state machine whose step is rebuilt from memory on entry. The window size must
// be at least 1, because fullness is tested only after a byte has been stored.
void continue_stream(SH2Context& ctx, const Timing& tm) {
    const MemoryTime mt = memory_time(ctx, tm);
    const Charges ns = window_charges(ld8(kModeByte));
    u32* r = ctx.r;
    r[0] = 0;
    if (ld32(state::kSource) == 0) return;
    const u32 start = ld32(state::kWindowStart), end = ld32(state::kWindowEnd), size = end - start;
    u32 out = start, count = 0;
    enum class Step { control, literal, copied } step = Step::control;
    // A run cut off by the end of the last window goes on here without reading a new control byte.
    if (ld8(state::kRun) != 0) step = ld32(state::kCopyFrom) != 0 ? Step::copied : Step::literal;
    for (;;) {
        switch (step) {
        case Step::control: {
            u32 source = ld32(state::kSource);
            const u32 c = ld8(source++);
            st32(state::kSource, source);
            st8(state::kRun, c);
            mt.charge(ctx, ns.control);
            // A stream that ends inside the window returns a short count. One that fills it
            // exactly returns the full size, and its end byte is met by the next call, which
            // returns 0.
            if (c == 0) {
                st32(state::kSource, 0);
                r[0] = count;
                return;
            }
            if ((c & 0x80) == 0) {
                step = Step::literal;
                break;
            }
            const u32 d = ld8(source++);
            st32(state::kSource, source);
            u32 from = out - d - 1;
            // The source lies in the part of the window left from the previous call. With start
            // 0x1000, size 0x100, out 0x1004 and d 9, 0x0FFA becomes 0x10FA. One addition is
            // enough only while d + 1 does not exceed the size.
            if (from < start) from += size;
            st32(state::kCopyFrom, from);
            st8(state::kRun, c & 0x7F);
            mt.charge(ctx, ns.set_up);
            step = Step::copied;
            break;
        }
        case Step::literal: {
            const u32 source = ld32(state::kSource);
            st8(out++, ld8(source));
            st32(state::kSource, source + 1);
            count++;
            mt.charge(ctx, ns.literal);
            const bool full = count >= size;
            // An earlier copied run may have left an address here, and the next call would then
            // resume this literal run as a copy.
            if (full) st32(state::kCopyFrom, 0);
            st8(state::kRun, ld8(state::kRun) - 1);
            if (full) {
                r[0] = count;
                return;
            }
            if (ld8(state::kRun) == 0) step = Step::control;
            branch_poll(ctx, tm);
            break;
        }
        case Step::copied: {
            u32 from = ld32(state::kCopyFrom);
            st8(out++, ld8(from++));
            if (from >= end) from -= size;
            st32(state::kCopyFrom, from);
            count++;
            mt.charge(ctx, ns.copied);
            // A stored length of 0 wraps to 255 on the first byte, which is how it comes to mean
            // 256.
            st8(state::kRun, ld8(state::kRun) - 1);
            if (count >= size) {
                r[0] = count;
                return;
            }
            if (ld8(state::kRun) == 0) step = Step::control;
            branch_poll(ctx, tm);
            break;
        }
        }
    }
}
} // namespace

// Takes the output in r4 and the source in r5 and advances both, so they end just past the last
// byte written and past the end byte.
void f_0600472C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600472C);
    const MemoryTime mt = memory_time(ctx, tm);
    const Charges ns = one_shot_charges(ld8(kModeByte));
    u32* r = ctx.r;
    r[0] = 0;
    for (;;) {
        const u32 c = ld8(r[5]++);
        mt.charge(ctx, ns.control);
        if (c == 0) break;
        if ((c & 0x80) == 0) {
            for (u32 n = c; n != 0; n--) {
                st8(r[4]++, ld8(r[5]++));
                r[0]++;
                mt.charge(ctx, ns.literal);
                branch_poll(ctx, tm);
            }
        } else {
            const u32 d = ld8(r[5]++);
            u32 from = r[4] - d - 1, n = c & 0x7F;
            // Copies one byte at a time so that a run may overlap its own output: d = 0 repeats
            // the last byte. The test after the decrement, on the low 8 bits, makes n = 0 run 256
            // times.
            do {
                st8(r[4]++, ld8(from++));
                r[0]++;
                n--;
                mt.charge(ctx, ns.copied);
                branch_poll(ctx, tm);
            } while ((n & 0xFF) != 0);
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Takes the window in r4, the source in r5 and the window size in r6. No output is produced yet; a
// run of 0 makes the first fill begin with a control byte.
void f_06004776(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004776);
    block_at(ctx, tm, 0x06004776, 0x0600478E);
    issue(ctx, tm, 0x06004776, 0x0600478E);
    st32(state::kSource, ctx.r[5]);
    st32(state::kWindowStart, ctx.r[4]);
    st32(state::kWindowEnd, ctx.r[4] + ctx.r[6]);
    st8(state::kRun, 0);
    st32(state::kCopyFrom, 0);
    rts(ctx);
}

void f_06004790(SH2Context& ctx) {
    FlagScope<u8> combat(ostrel_timing::combat_active);
    FlagScope<u8> fast(ostrel_timing::fast_combat);
    // Applies only to CPU 0 in play mode while the play frame counter is still 0. The flags are
    // set ahead of core_entry, so the Timing it returns is obtained with them in place.
    if (ctx.cpu == 0 && ostrel_timing::combat_active != 1 && ld8(kModeByte) == kPlayMode &&
        ld32(kPlayFrameCounter) == 0) {
        ostrel_timing::combat_active = 1;
        ostrel_timing::fast_combat = 0;
    }
    const Timing tm = core_entry(ctx, r_06004790);
    continue_stream(ctx, tm);
    rts(ctx);
}

} // namespace p_stv

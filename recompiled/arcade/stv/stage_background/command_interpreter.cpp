// One command of a background command list: the opcode's entry in the
// game's handler table picks the handler, so which opcode runs which handler
// is the image's. Flow (jump, two loop counters, no operation), layer
// velocities and words, stores, a routine call, object spawns and removals;
// graphics loads, releases and streams, colour offsets, fades, priorities,
// cycle patterns and screen resets; music. r0 = the next command.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06020A3C{module, 0x06020A3C, f_06020A3C, 0x3B8};

using namespace stage_background;

namespace {
constexpr u32 kLocals = 12;
constexpr u32 kCcctlBit9 = 0x0200, kCcctlGroup = 0x80;

// The command's operand words: w(1) the first after the opcode word.
struct Operands {
    u32 at;
    u32 w(u32 i) const { return ld16(at + 2 * i); }
    u32 l(u32 i) const { return w(i) << 16 | w(i + 1); }
    u32 after(u32 words) const { return at + 2 * words; }
};

// The handler at `handler`'s offset; calls made from it return inside it.
u32 ret_in(u32 value, u32 offset) {
    return kCommandBase + value + offset;
}

void close_frame(SH2Context& ctx, u32 next) {
    ctx.r[0] = next;
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

u32 spawn(SH2Context& ctx, const Timing& tm, u32 handler, u32 first, u32 count, u32 ret) {
    ctx.r[4] = handler;
    ctx.r[5] = first;
    ctx.r[6] = count;
    polled_call(ctx, tm, f_06005CD8, ret);
    return ctx.r[0];
}
void call1(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 ret) {
    ctx.r[4] = a;
    polled_call(ctx, tm, fn, ret);
}
void via1(SH2Context& ctx, const Timing& tm, u32 target, u32 a, u32 ret) {
    ctx.r[4] = a;
    polled_via(ctx, tm, target, ret);
}

// The two loop commands on the counter at c; r0 = where the list goes on.
u32 loop(const Operands& o, u32 c) {
    const u32 count = o.w(1), start = o.l(2), next = o.after(4);
    const u32 counter = ld16(c);
    if (counter != 0) {
        st16(c, counter - 1);
        return ((counter - 1) & 0xFFFF) != 0 ? start : next;
    }
    if (count == 0) return start;
    if (count == 1) return next;
    st16(c, count - 1);
    return start;
}

// The colour-offset fades: the offsets written and enabled, then the fade
// from `from` to `to`; both fifth arguments dropped together.
void offset_fade(SH2Context& ctx, const Timing& tm, const Operands& o, u32 offsets, u32 from, u32 to,
                 u32 value) {
    u32* r = ctx.r;
    const u32 set = o.l(2), mask = o.l(4), interval = o.l(6), steps = o.l(8);
    push(ctx, offsets);
    r[4] = set;
    r[5] = mask;
    r[6] = offsets;
    r[7] = offsets;
    polled_call(ctx, tm, f_0605D668, ret_in(value, 0x1A));
    push(ctx, to);
    r[4] = set;
    r[5] = interval;
    r[6] = steps;
    r[7] = from;
    polled_call(ctx, tm, f_0605D514, ret_in(value, 0x2C));
    r[15] += 8;
}

// The layer of id w1, when one is in use, takes `count` long operands from
// w2:w3 on into its longs from `field`; r0 = the command after them.
u32 layer_longs(SH2Context& ctx, const Timing& tm, const Operands& o, u32 value, u32 field, u32 count) {
    call1(ctx, tm, f_06020940, exts16(o.w(1)), ret_in(value, 0x0A));
    const u32 e = ctx.r[0];
    if (e != 0)
        for (u32 k = 0; k < count; k++)
            st32(e + field + 4 * k, o.l(2 + 2 * k));
    return o.after(2 + 2 * count);
}

// The spawn commands' common head: the object of handler w3:w4 in the slots
// w1, w2; r0 = the slot or 0.
u32 spawn_in_range(SH2Context& ctx, const Timing& tm, const Operands& o, u32 value) {
    return spawn(ctx, tm, o.l(3), exts16(o.w(1)), exts16(o.w(2)), ret_in(value, 0x12));
}

} // namespace

void f_06020A3C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06020A3C);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    r[13] = r[5];
    const Operands o{r[14]};
    const u32 op = ld16(r[14]) & 0xFF;
    if (op >= kCommandCount) return close_frame(ctx, r[14] + 2);
    const u32 value = lds16(kCommandTable + 2 * op);
    branch_poll(ctx, tm);
    u32 next;
    switch (value) {
    case 0x0066: // jump
        next = o.l(2);
        break;
    case 0x0078: // loop on counter 1
        next = loop(o, r[13] + 2);
        break;
    case 0x007A: // loop on counter 0
        next = loop(o, r[13]);
        break;
    case 0x00BE: // set layer velocity
        next = layer_longs(ctx, tm, o, value, entry::kVelocityX, 3);
        break;
    case 0x00F8: // steer layer velocity
        next = layer_longs(ctx, tm, o, value, entry::kTargetVelocityX, 6);
        break;
    case 0x0166: { // set layer word
        const u32 id = o.w(1), v = o.w(2);
        for (u32 i = 0; i < kEntries; i++) {
            if (ld16(entry_address(i) + entry::kId) == id) st16(entry_address(i) + entry::kHandlerWord, v);
            if (i + 1 < kEntries) branch_poll(ctx, tm);
        }
        next = o.after(3);
        break;
    }
    case 0x0202: // store word
        st16(o.l(2), o.w(1));
        next = o.after(4);
        break;
    case 0x0214: // store long
        st32(o.l(2), o.l(4));
        next = o.after(6);
        break;
    case 0x0232: // remove objects by kind
        r[4] = o.w(3);
        r[5] = exts16(o.w(1));
        r[6] = exts16(o.w(2));
        polled_call(ctx, tm, f_06005E78, ret_in(value, 0x12));
        next = o.after(4);
        break;
    case 0x0240: // remove objects by handler
        r[4] = o.l(3);
        r[5] = exts16(o.w(1));
        r[6] = exts16(o.w(2));
        polled_call(ctx, tm, f_06005E34, ret_in(value, 0x16));
        next = o.after(5);
        break;
    case 0x0258:   // start spawn record
    case 0x02B6: { // start spawn record by progress
        u32 record = o.l(3);
        if (value == 0x02B6) record += 8 * (ld32(kGameProgress) >> 5);
        const u32 s = spawn(ctx, tm, kSpawnRecordHandler, 7, 7, ret_in(value, 0x16));
        if (s != 0) {
            st32(s + 0xA0, record);
            st16(s + 0x7E, o.w(1));
            st16(s + 0x80, o.w(2));
            st16(s + 0x70, o.w(5));
            st16(s + 0x72, o.w(6));
            st16(s + 0x5E, o.w(7));
        }
        next = o.after(8);
        break;
    }
    case 0x0314: // spawn object
        spawn_in_range(ctx, tm, o, value);
        next = o.after(5);
        break;
    case 0x032A: { // spawn object at a point
        r[12] = spawn_in_range(ctx, tm, o, value);
        if (r[12] != 0) {
            st32(r[12] + 52, times_65536(ctx, tm, o.w(5), false, ret_in(value, 0x24)));
            st32(r[12] + 56, times_65536(ctx, tm, o.w(6), false, ret_in(value, 0x4A)));
            st32(r[12] + 60, 0);
            st16(r[12] + 0x70, 0);
            st16(r[12] + 0x72, 0);
        }
        next = o.after(7);
        break;
    }
    case 0x039E: { // spawn object at a point with parameters
        const u32 s = spawn_in_range(ctx, tm, o, value);
        if (s != 0) {
            st32(s + 52, o.w(5) << 16);
            st32(s + 56, o.w(6) << 16);
            st32(s + 60, 0);
            st16(s + 0x5E, o.w(7));
            st16(s + 0x70, o.w(8));
            st16(s + 0x72, 0);
        }
        next = o.after(9);
        break;
    }
    case 0x03FE: { // spawn object in space
        const u32 s = spawn_in_range(ctx, tm, o, value);
        if (s != 0) {
            st32(s + 52, o.w(5) << 16);
            st32(s + 56, o.w(6) << 16);
            st32(s + 60, o.w(7) << 16);
            st16(s + 0x5E, o.w(8));
            st16(s + 0x70, o.w(9));
            st16(s + 0x72, o.w(10));
        }
        next = o.after(11);
        break;
    }
    case 0x0448: // load sprite set
        call1(ctx, tm, f_0600DA48, o.w(1), ret_in(value, 0x08));
        next = o.after(2);
        break;
    case 0x0452: // load sprite set over frames
        call1(ctx, tm, f_0602405C, exts16(o.w(1)), ret_in(value, 0x08));
        next = o.after(2);
        break;
    case 0x045C: // load item list over frames
        call1(ctx, tm, f_06024088, o.l(1), ret_in(value, 0x0C));
        next = o.after(3);
        break;
    case 0x0470: // release sprite set
        call1(ctx, tm, f_0600DA56, o.w(1), ret_in(value, 0x08));
        next = o.after(2);
        break;
    case 0x047A: // release item list
        call1(ctx, tm, f_0600DAAC, o.l(1), ret_in(value, 0x0C));
        next = o.after(3);
        break;
    case 0x048E: { // release characters
        const u32 count = o.w(1);
        for (u32 k = 0; k < count; k++)
            call1(ctx, tm, f_06058746, o.w(2) + k, ret_in(value, 0x14));
        next = o.after(4);
        break;
    }
    case 0x04AE:   // stream VDP2 item
    case 0x04D2: { // stream VDP2 item, not in English
        if (value == 0x04D2 && ld32(kLanguageWord) != 0) {
            next = o.after(4);
            break;
        }
        const u32 s = spawn(ctx, tm, kStreamHandler, 7, 7, ret_in(value, 0x10));
        if (s != 0) {
            st16(s + 24, o.w(1));
            st32(s + 44, o.l(2));
            if (value == 0x04D2) st16(kKeptGraphicsItem, o.w(1));
        }
        next = o.after(4);
        break;
    }
    case 0x052E: // colour-offset fade from black
        offset_fade(ctx, tm, o, 0xFFFFFF01, kOffsetsBlack, kOffsetsZero, value);
        next = o.after(10);
        break;
    case 0x0576: // colour-offset fade from zero
        offset_fade(ctx, tm, o, 0, kOffsetsZero, kOffsetsBlack, value);
        next = o.after(10);
        break;
    case 0x05C4: { // colour-calculation ratio fade
        const u32 ratios = o.w(1);
        push(ctx, exts8(ratios));
        r[4] = o.l(2);
        r[5] = o.l(4);
        r[6] = o.l(6);
        r[7] = (ratios >> 8) & 0xFF;
        polled_call(ctx, tm, f_0605B30C, ret_in(value, 0x28));
        r[15] += 4;
        next = o.after(8);
        break;
    }
    case 0x060A: // screen priority
        r[5] = exts16(o.w(1));
        call1(ctx, tm, f_0605B17C, o.l(2), ret_in(value, 0x10));
        next = o.after(4);
        break;
    case 0x0626: // call routine
        r[5] = r[13];
        via1(ctx, tm, o.l(2), exts16(o.w(1)), ret_in(value, 0x10));
        next = o.after(4);
        break;
    case 0x0642: // queue graphics set
        call1(ctx, tm, f_060116D6, o.w(1), ret_in(value, 0x08));
        next = o.after(2);
        break;
    case 0x064C: // queue item list
        call1(ctx, tm, f_060116A2, o.l(1), ret_in(value, 0x0C));
        next = o.after(3);
        break;
    case 0x0660: // VRAM cycle pattern
        call1(ctx, tm, f_0605C164, o.l(2), ret_in(value, 0x0C));
        next = o.after(4);
        break;
    case 0x0676: // CCCTL bit 9 off
        st8(kRegisterChanges, ld8(kRegisterChanges) | kCcctlGroup);
        st16(kColourCalculationImage, ld16(kColourCalculationImage) & ~kCcctlBit9 & 0xFFFF);
        next = o.after(1);
        break;
    case 0x06AA: // CCCTL bit 9 on
        st8(kRegisterChanges, ld8(kRegisterChanges) | kCcctlGroup);
        st16(kColourCalculationImage, (ld16(kColourCalculationImage) & ~kCcctlBit9 & 0xFFFF) | kCcctlBit9);
        next = o.after(1);
        break;
    case 0x06BE: // no operation
        next = o.after(1);
        break;
    case 0x06C2: { // reset scroll screen
        const u32 screen = o.l(2);
        call1(ctx, tm, f_0602129A, screen, ret_in(value, 0x0C));
        r[5] = kClosingScreenConfig;
        call1(ctx, tm, f_0605B820, screen, ret_in(value, 0x16));
        next = o.after(4);
        break;
    }
    case 0x06E0: // link kind-13 object
        r[5] = 208;
        r[6] = 48;
        call1(ctx, tm, f_06005F7A, o.w(1) & 0xFF, ret_in(value, 0x0E));
        call1(ctx, tm, f_0601AEF0, r[0], ret_in(value, 0x16));
        next = o.after(2);
        break;
    case 0x06FA: // music command 2
        polled_call(ctx, tm, f_06011ACA, ret_in(value, 0x06));
        next = o.after(1);
        break;
    case 0x0704: // start music
        call1(ctx, tm, ld8(kModeByte) == kGameMode ? f_06011A38 : f_06011A48, o.w(1), ret_in(value, 0x12));
        next = o.after(2);
        break;
    case 0x0726: // stop music
        polled_call(ctx, tm, f_06011ADE, ret_in(value, 0x06));
        next = o.after(1);
        break;
    default:
        // A handler value the game has no handler for: a jump into its code.
        r[4] = r[14];
        r[5] = r[13];
        return jump_via(ctx, kCommandBase + value);
    }
    close_frame(ctx, next);
}

} // namespace p_stv

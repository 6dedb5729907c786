// The record run's shadow records: marked once with the shadow draw mode and
// the object's pattern table, then placed every frame where the object's
// position, moved along shadow_slant, meets a surface frame's depth, with the
// object's (or a source record's) pattern and heading.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

// Prepares shadow records and then places them from the position of the object that owns them. Two
// routines do the marking, one for a record given by address and one for a record of the object's
// run. The others share one path: find the target record, let cast write its position, add offsets
// where there are some, and copy pattern and heading. They differ in how the target and frame are
// named, where the offsets come from and whose look is copied. The last one repeats the path over
// a list of offsets and consecutive records.
Routine r_06044366{module, 0x06044366, f_06044366, 4};
Routine r_06044370{module, 0x06044370, f_06044370, 20};
Routine r_0604439E{module, 0x0604439E, f_0604439E, 70};
Routine r_06044438{module, 0x06044438, f_06044438, 70};
Routine r_060444D4{module, 0x060444D4, f_060444D4, 70};
Routine r_06044568{module, 0x06044568, f_06044568, 70};
Routine r_06044604{module, 0x06044604, f_06044604, 70};
Routine r_0604469C{module, 0x0604469C, f_0604469C, 90};

namespace {

// Selects the routine that casts the position; linked is the fallback when neither surface is
// named.
enum class Frame { linked, surface, second_surface };

// Bit 14 is tested before bit 15, so 0xC000 names the second surface.
Frame frame_of(u32 word) {
    if ((word & kOnSecondSurface) == kOnSecondSurface) return Frame::second_surface;
    if ((word & kOnSurface) == kOnSurface) return Frame::surface;
    return Frame::linked;
}

// The object's position cast onto the frame into target +36, +40, +44.
void cast(const HandlerCode& k, Frame frame, u32 slot, u32 target, u32 jsr) {
    SH2Fn fn = frame == Frame::second_surface ? f_06015844
               : frame == Frame::surface      ? f_060157DA
                                              : f_06015788;
    k.call(fn, jsr, slot, target + kit_record::kX);
}

// The whole-unit offsets added to the cast point, x before y.
void add_offsets(const HandlerCode& k, u32 target, u32 x, u32 y, u32 jsr) {
    // Just the low half of an offset counts, and it is signed: 0xFFF8 moves the point by -8 units.
    // Depth stays as cast wrote it.
    const u32 fx = int_to_fixed(k, exts16(x), jsr);
    k.run(jsr + 4, jsr + 10, 8);
    st32(target + kit_record::kX, ld32(target + kit_record::kX) + fx);
    const u32 fy = int_to_fixed(k, exts16(y), jsr + 12);
    k.run(jsr + 16, jsr + 22, 8);
    st32(target + kit_record::kY, ld32(target + kit_record::kY) + fy);
}

void copy_look(u32 target, u32 pattern, u32 heading) {
    st16(target + kit_record::kPattern, pattern);
    st16(target + kit_record::kHeading, heading);
}

// Moves r15, so a routine with stack arguments has to note their address before calling this.
void save(SH2Context& ctx) {
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
}
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace

void f_06044366(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044366);
    u32* r = ctx.r;
    k.run(0, 6, 9);
    st16(r[4] + kit_record::kMode, kShadowMode);
    st32(r[4] + kit_record::kPatternTable, r[5]);
    rts(ctx);
}

// Marks the record numbered r5 in the object's run. It returns 0 when done, or 0xFFFFFFFF with
// nothing written when the object has no run.
void f_06044370(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044370);
    u32* r = ctx.r;
    k.run(0, 6, 7);
    r[2] = ld32(r[4] + kit_slot::kRun);
    if (r[2] == 0) {
        k.run(0x08, 0x0A, 3);
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    k.run(0x0C, 0x22, 20);
    r[3] = run_record(r[4], r[5]);
    st16(r[3] + kit_record::kMode, kShadowMode);
    st32(r[3] + kit_record::kPatternTable, ld32(r[4] + kit_slot::kPatternTable));
    r[0] = 0;
    rts(ctx);
}

void f_0604439E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604439E);
    u32* r = ctx.r;
    k.run(0, 0x1A, 22);
    save(ctx);
    const u32 slot = r[4], word = r[5] & 0xFFFF;
    // One argument word carries two things: the kRecordIndexMask bits number the target record,
    // and the surface bits pick the frame.
    const u32 target = run_record(slot, word & kRecordIndexMask);
    cast(k, frame_of(word), slot, target, 0x1C);
    k.run(0x20, 0x34, 18);
    copy_look(target, ld16(slot + kit_slot::kPattern), ld16(slot + kit_slot::kHeading));
    restore(ctx);
}

void f_06044438(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044438);
    u32* r = ctx.r;
    k.run(0, 0x1E, 24);
    save(ctx);
    // The arguments are copied to locals first because the calls that follow load r4 and up with
    // their own.
    const u32 slot = r[4], word = r[5] & 0xFFFF, x = r[6], y = r[7];
    const u32 target = run_record(slot, word & kRecordIndexMask);
    cast(k, frame_of(word), slot, target, 0x20);
    add_offsets(k, target, x, y, 0x24);
    k.run(0x3C, 0x50, 18);
    copy_look(target, ld16(slot + kit_slot::kPattern), ld16(slot + kit_slot::kHeading));
    restore(ctx);
}

void f_060444D4(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060444D4);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x1A, 22);
    save(ctx);
    // Here the target comes as an address, which leaves no index word to hold surface bits, so the
    // frame comes from the stack.
    const u32 slot = r[4], target = r[5], x = r[6], y = r[7];
    // The low half of the stack long decides: 1 is the surface, 2 the second surface, and other
    // values, 0 included, fall back to linked.
    const u32 selector = exts16(ld32(args));
    const Frame frame = selector == 1   ? Frame::surface
                        : selector == 2 ? Frame::second_surface
                                        : Frame::linked;
    cast(k, frame, slot, target, 0x1C);
    add_offsets(k, target, x, y, 0x20);
    k.run(0x38, 0x4C, 18);
    copy_look(target, ld16(slot + kit_slot::kPattern), ld16(slot + kit_slot::kHeading));
    restore(ctx);
}

void f_06044568(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044568);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x1E, 24);
    save(ctx);
    // The caller's pattern takes r6, which pushes x into r7 and y onto the stack. The heading
    // still comes from the object.
    const u32 slot = r[4], word = r[5] & 0xFFFF, pattern = r[6], x = r[7];
    const u32 target = run_record(slot, word & kRecordIndexMask);
    cast(k, frame_of(word), slot, target, 0x20);
    add_offsets(k, target, x, ld32(args), 0x24);
    k.run(0x3C, 0x4C, 14);
    copy_look(target, pattern, ld16(slot + kit_slot::kHeading));
    restore(ctx);
}

void f_06044604(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044604);
    u32* r = ctx.r;
    k.run(0, 0x22, 26);
    save(ctx);
    const u32 slot = r[4], word = r[5] & 0xFFFF;
    const u32 target = run_record(slot, word & kRecordIndexMask);
    // The source lends its pattern and heading alone; the position is still cast from the object.
    const u32 source = run_record(slot, r[6]);
    cast(k, frame_of(word), slot, target, 0x24);
    k.run(0x28, 0x3A, 16);
    copy_look(target, ld16(source + kit_record::kPattern), ld16(source + kit_record::kHeading));
    restore(ctx);
}

// Places one shadow per pair of signed words in the list at r7. With target index 4, source index
// 1 and pairs (-8, 0) and (8, 0), records 4 and 5 land 8 units to either side of the cast point in
// x and take their looks from records 1 and 2.
void f_0604469C(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604469C);
    u32* r = ctx.r;
    k.run(0, 0x22, 26);
    save(ctx);
    const u32 slot = r[4], word = r[5] & 0xFFFF;
    u32 target = run_record(slot, word & kRecordIndexMask);
    u32 source = run_record(slot, r[6]);
    u32 list = r[7];
    const Frame frame = frame_of(word);
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, k.tm);
        k.run(0x24, 0x28, 5);
        const u32 x = lds16(list);
        // The end is tested on x before y is read, so the closing entry needs no y, and a list
        // that starts with it writes nothing.
        if (i32(k.call(f_06056D1C, 0x2A, x)) >= i32(kOffsetListEnd)) break;
        k.run(0x2E, 0x30, 3);
        // Casting anew for each record keeps the offsets relative to the object and not to the
        // record before.
        cast(k, frame, slot, target, 0x32);
        add_offsets(k, target, x, lds16(list + 2), 0x36);
        k.run(0x4E, 0x6A, 24);
        list += 4;
        copy_look(target, ld16(source + kit_record::kPattern), ld16(source + kit_record::kHeading));
        target += kit_record::kRecordSize;
        source += kit_record::kRecordSize;
    }
    k.run(0x6C, 0x7A, 14);
    restore(ctx);
}

} // namespace p_mnk

// Children spawned while an object is near the depth of a plane entry: each
// spawner keeps the caller's counter word, spawns through the fragment
// spawner into the last 64 slots on its counted cadence, and writes the
// fields its child's handler reads. A counter at -1 spawns on the next
// counted call.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Compares an object's depth with that of a plane entry and lets a counter owned by the caller
// decide when a child is released. The first two routines use the linked entry; the last two use
// the second frame entry and also keep a side word for the caller, recording which side of the
// plane the object was on. Out of range, unless a spawn is forced, the counter is reset, so the
// first counted call after a return spawns at once. The result in r0 has a different meaning in
// each of the first three routines, while the fourth shares the third's.
Routine r_0604505A{module, 0x0604505A, f_0604505A, 64};
Routine r_06044F86{module, 0x06044F86, f_06044F86, 106};
Routine r_06045506{module, 0x06045506, f_06045506, 102};
Routine r_0604560A{module, 0x0604560A, f_0604560A, 126};

namespace {
using namespace enemies_f;
namespace c = child;
constexpr u32 kChildSlots = 0x140, kChildSlotCount = 64;
constexpr u32 kReset = 0xFFFF, kForcedSide = 0xFF, kChildMark = 0xFF;

// Follows two pointers: entry_pointer holds the address of an entry, whose depth is then read. The
// difference is unsigned, so callers cast it to i32 for sign and range tests; a positive value
// means the object's depth is the greater.
u32 depth_above(u32 obj, u32 entry_pointer) {
    return ld32(obj + slot::kZ) - ld32(ld32(entry_pointer) + entry::kDepth);
}
bool mode_1(u32 record) {
    return (ld16(record + fragment_record::kMode) & 0xF) == 1;
}
// The counter advanced; true when the new value's low bits (mask) are 0.
bool count(u32 counter, u32 mask) {
    // The sum is kept to 16 bits, so 0xFFFF + 1 becomes 0 and matches every mask. With mask 7 the
    // next matches are at 8 and 16, one call in eight.
    const u32 n = (ld16(counter) + 1) & 0xFFFF;
    st16(counter, n);
    return (n & mask) == 0;
}
// Returns the child's slot, or 0 when there is none, which callers must test before writing
// fields. The counter has already advanced by then, so a failed spawn on the cadence waits for the
// next match unless a later call is forced.
u32 spawn(SH2Context& ctx, const Timing& tm, u32 obj, u32 record, u32 ret) {
    ctx.r[4] = obj + 16;
    ctx.r[5] = record;
    ctx.r[6] = kChildSlots;
    ctx.r[7] = kChildSlotCount;
    return enemies_bc::call_fn(ctx, tm, f_0602826E, ret);
}
// The words a child about the second frame plane takes from its record.
void mark_child(u32 kid, u32 record) {
    st16(kid + c::kHeadingRange, ld16(record + fragment_record::kHeadingRange));
    // Bits 4 to 7 must equal 1 exactly: mode 0x0012 gives 1, while 0x0032 gives 0.
    st16(kid + c::kSide, (ld16(record + fragment_record::kMode) & 0xF0) == 0x10 ? 1 : 0);
    st16(kid + c::kMark, kChildMark);
}
} // namespace

// Returns 0 when out of range, otherwise the depth band, 1 or 2, whether or not this call spawned
// a child.
void f_0604505A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604505A);
    u32* r = ctx.r;
    const u32 obj = r[4], counter = r[5], record = r[6];
    enemies_bc::save(ctx, 12);
    const u32 d = depth_above(obj, kLinkedEntryPointer);
    const u32 entry_depth = ld32(ld32(kLinkedEntryPointer) + entry::kDepth);
    // Range is lost at a distance of 0x300000 either way, or when the entry's own depth reaches
    // -0x100000 or more.
    if (i32(magnitude(d)) >= 0x300000 || i32(entry_depth) >= i32(0xFFF00000)) {
        st16(counter, kReset);
        r[0] = 0;
    } else {
        // Band 2 is the stretch from the plane down to, but not including, -0x180000: a difference
        // of -0x100000 gives 2, while 0x100000 or -0x200000 gives 1.
        const u32 band = i32(d) > i32(0xFFE80000) && i32(d) <= 0 ? 2 : 1;
        if (count(counter, 3)) {
            const u32 kid = spawn(ctx, tm, obj, record, r_0604505A.address + 0x72);
            if (kid != 0) {
                st16(kid + c::kHeadingRange, ld16(record + fragment_record::kHeadingRange));
                st16(kid + c::kMark, kChildMark);
            }
        }
        r[0] = band;
    }
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

// Returns 1 for a new child, 0 when none was made, and -1 when a mode 1 record is still more than
// 0x10000 above the entry.
void f_06044F86(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06044F86);
    u32* r = ctx.r;
    const u32 obj = r[4], speed = r[5], counter = r[6], record = r[7];
    const u32 at = r_06044F86.address;
    enemies_bc::save(ctx, 11);
    const u32 d = depth_above(obj, kLinkedEntryPointer);
    // Tested before the general limit, so mode 1 reports -1 even beyond 0x200000. Neither test has
    // a lower bound: an object below the entry goes on counting.
    if (i32(d) > 0x10000 && mode_1(record)) {
        st16(counter, kReset);
        r[0] = 0xFFFFFFFF;
    } else if (i32(d) >= 0x200000) {
        st16(counter, kReset);
        r[0] = 0;
    } else if (!count(counter, 7)) {
        r[0] = 0;
    } else {
        const u32 kid = spawn(ctx, tm, obj, record, at + 0x4A);
        if (kid == 0) {
            r[0] = 0;
        } else {
            // Half a turn from the emitter, with the low byte dropped: 0x2345 becomes 0xA300.
            st16(kid + c::kHeading, (ld16(obj + c::kHeading) + 0x8000) & 0xFF00);
            st32(kid + slot::kRelativeDepth, ld32(obj + slot::kRelativeDepth));
            st16(kid + c::kSpeed, speed);
            // The comma expression loads r4 while the arguments are evaluated, so it is set before
            // the routine runs. The first call takes slot + 16, the second the slot itself.
            enemies_bc::call_fn(ctx, tm, f_060315C4, (r[4] = kid + 16, at + 0x7A));
            enemies_bc::call_fn(ctx, tm, f_06014412, (r[4] = kid, at + 0x80));
            st32(kid + c::kParent, obj);
            st32(kid + slot::kOffsetX, ld32(record + fragment_record::kX));
            st32(kid + slot::kOffsetY, ld32(record + fragment_record::kY));
            st32(kid + c::kRangeX, ld32(record + fragment_record::kRangeX));
            st32(kid + c::kRangeY, ld32(record + fragment_record::kRangeY));
            st16(kid + c::kHeadingRange, ld16(record + fragment_record::kHeadingRange));
            // Here the side is the whole high byte of the mode word, 0x8101 giving 0x81, unlike
            // the 0 or 1 that mark_child writes.
            st16(kid + c::kSide, (lds16(record + fragment_record::kMode) >> 8) & 0xFF);
            st16(kid + c::kMark, kChildMark);
            r[0] = 1;
        }
    }
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

// A side word of 0xFF forces every call; mode 1 spawns only at a change of
// side or at the plane itself (where the sign's division by zero leaves 0).
void f_06045506(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06045506);
    u32* r = ctx.r;
    const u32 obj = r[4], counter = r[5], record = r[6], side = r[7];
    const u32 at = r_06045506.address;
    enemies_bc::save(ctx, 11);
    const u32 d = depth_above(obj, kSecondFrameEntry);
    r[1] = d;
    r[0] = magnitude(d);
    // Dividing the difference by its own magnitude gives 1 above the plane and -1 below it.
    const u32 s = enemies_bc::call_fn(ctx, tm, f_06053098, at + 0x1E);
    const bool mode = mode_1(record);
    bool forced = false;
    // Only the word 0x00FF matches. A stored side of -1 is 0xFFFF, which reads back sign-extended
    // and stays distinct.
    if (lds16(side) == kForcedSide) {
        forced = true;
    } else {
        // A side word of 0 means none is recorded yet. It takes the present side, so a first call
        // off the plane does not count as a change.
        if (ld16(side) == 0) st16(side, s);
        if (s == 0) {
            forced = true;
        } else if (mode && lds16(side) != s) {
            st16(side, s);
            forced = true;
        }
    }
    u32 result = 0xFFFFFFFF;
    // Returns 1 for this reset, 0 for a new child and -1 when no child was made.
    if (!forced && (mode || i32(d) < 0 || i32(d) > 0x200000)) {
        st16(counter, kReset);
        result = 1;
    } else {
        // Counted before the other conditions are looked at, so forced calls advance the counter
        // too.
        const bool hit = count(counter, 7);
        if (hit || forced || exts16(d) == 1) {
            const u32 kid = spawn(ctx, tm, obj, record, at + 0xA2);
            if (kid != 0) {
                mark_child(kid, record);
                result = 0;
            }
        }
    }
    r[0] = result;
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

// The same at every sixteenth count, each child moved by the stacked offset
// (high half x, low half y, whole units) turned by the emitter's heading.
void f_0604560A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604560A);
    u32* r = ctx.r;
    const u32 obj = r[4], counter = r[5], record = r[6], side = r[7];
    // Must be read before save moves the stack pointer away from the caller's argument.
    const u32 offset = ld32(r[15]);
    const u32 at = r_0604560A.address;
    enemies_bc::save(ctx, 11);
    const u32 d = depth_above(obj, kSecondFrameEntry);
    r[1] = d;
    r[0] = magnitude(d);
    const u32 s = enemies_bc::call_fn(ctx, tm, f_06053098, at + 0x1E);
    // Either the flag 1, for a forced spawn, or the depth difference itself.
    u32 now = 0;
    const u32 m = lds16(side);
    if (m == kForcedSide) {
        now = 1;
    } else {
        if (m == 0) st16(side, s);
        if (s == 0) {
            now = 1;
        } else if (mode_1(record)) {
            // The side word is read again because it may just have been filled in; a first call in
            // mode 1 therefore matches and resets.
            if (lds16(side) == s) {
                st16(counter, kReset);
                r[0] = 1;
                enemies_bc::restore(ctx, 11);
                return rts(ctx);
            }
            st16(side, s);
            now = 1;
        } else if (i32(d) < 0 || i32(d) > 0x200000) {
            st16(counter, kReset);
            r[0] = 1;
            enemies_bc::restore(ctx, 11);
            return rts(ctx);
        } else {
            now = d;
        }
    }
    u32 result = 0xFFFFFFFF;
    // The count comes first so that it advances even when now forces the spawn. Only the low half
    // of now is compared, so a difference of 0x00050001 also spawns between counts.
    if (count(counter, 15) || (now & 0xFFFF) == 1) {
        const u32 kid = spawn(ctx, tm, obj, record, at + 0x9A);
        if (kid != 0) {
            r[5] = ld16(obj + c::kHeading);
            // Each half is sign-extended on its own: 0xFFF00008 gives x -16 and y 8.
            r[6] = exts16(offset >> 16);
            r[7] = exts16(offset);
            r[4] = kid + slot::kX;
            enemies_bc::call_fn(ctx, tm, f_06042402, at + 0xB6);
            mark_child(kid, record);
            result = 0;
        }
    }
    r[0] = result;
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv

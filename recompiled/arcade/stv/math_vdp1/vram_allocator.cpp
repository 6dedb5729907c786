// The character area of VDP1 VRAM as a pool of 32-byte units, its free list
// kept in headers inside the free blocks themselves: the first exact fit, else
// the smallest larger block (lowest address among equals), cut from its end;
// and the area given back, merged with the free neighbours it touches.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058F80{module, 0x06058F80, f_06058F80, 67};
Routine r_0605902E{module, 0x0605902E, f_0605902E, 115};

namespace {
using namespace math_vdp1;
using namespace vdp1;

// The count is a 16-bit word, so a header can describe at most 65535 units.
u32 units_of(u32 block) {
    return ld16(block + kBlockUnits);
}
// A next address of 0 ends the list; both routines below rely on that.
u32 next_of(u32 block) {
    return ld32(block + kBlockNext);
}
} // namespace

// Takes a count of units in the low half of r[4] and returns in r[0] the area's offset from the
// VRAM base divided by 8, or 0 when no block is large enough. f_0605902E takes its area in the
// same form.
void f_06058F80(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058F80);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058F80, 0x06058F8E);
    push(ctx, r[13]);
    push(ctx, r[12]);
    const u32 n = r[4] & 0xFFFF;
    u32 prev = 0, cur = ld32(kFreeList);
    u32 best = 0, best_prev = 0, found = 0, found_prev = 0;
    while (cur != 0) {
        run(ctx, tm, 0x06058F90, 0x06058FB2);
        const u32 size = units_of(cur);
        if (size == n) {
            found = cur;
            found_prev = prev;
            break;
        }
        // The strict comparison keeps the earlier block among equals: for n = 4 and blocks of 10,
        // 6 and 6 units, best moves from the 10 to the first 6 and stays there.
        if (size > n && (best == 0 || size < units_of(best))) {
            best = cur;
            best_prev = prev;
        }
        prev = cur;
        cur = next_of(cur);
        branch_poll(ctx, tm);
    }
    if (found == 0) {
        found = best;
        found_prev = best_prev;
    }
    if (found == 0) {
        run(ctx, tm, 0x06058FB4, 0x06058FB6);
        r[0] = 0;
    } else {
        run(ctx, tm, 0x06058FB8, 0x06058FD6);
        // Cutting from the end leaves the header and its link in place. With 10 units at base +
        // 0x1000 and n = 4, left is 6, the area starts at 0x1000 + 6 * 32 = 0x10C0, and r[0] is
        // 0x218.
        const u32 left = (units_of(found) - n) & 0xFFFF;
        st16(found + kBlockUnits, left);
        r[0] = ((found - ld32(kVramBase)) + left * 32) >> 3;
        // A block used up whole has to leave the list. Its next field is still intact, as only the
        // count was overwritten; found_prev 0 means it was the head.
        if (left == 0) {
            run(ctx, tm, 0x06058FD8, 0x06058FE6);
            if (found_prev == 0)
                st32(kFreeList, next_of(found));
            else
                st32(found_prev + kBlockNext, next_of(found));
        }
    }
    run(ctx, tm, 0x06058FE8, 0x06058FF0);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
}

// Nothing is checked: an area that overlaps a free block goes through the
// tests as they stand.
void f_0605902E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605902E);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605902E, 0x06059048);
    push_saved(ctx, 10);
    const u32 base = ld32(kVramBase);
    const u32 n = r[5] & 0xFFFF;
    // Undoes the division by 8 of the allocator's result: 0x218 gives base + 0x10C0.
    const u32 area = base + (r[4] & 0xFFFF) * 8;
    const u32 area_end = area + n * 32;
    const u32 end_marker = base + kVramEnd;
    const u32 head = ld32(kFreeList);
    const auto write_header = [](u32 block, u32 next, u32 units) {
        st32(block + kBlockNext, next);
        st16(block + kBlockUnits, units);
    };
    if (head == 0) {
        run(ctx, tm, 0x0605904A, 0x06059058);
        write_header(area, 0, n);
        st32(kFreeList, area);
    } else {
        // The walk looks for the gap holding the area, which needs the list in ascending address
        // order. base and end_marker stand for the missing neighbours at the two ends.
        u32 prev = base, cur = head;
        bool placed = true;
        while (!(prev <= area && area < cur)) {
            run(ctx, tm, 0x0605905A, 0x06059072);
            // No gap holds the area, so the list is left unchanged.
            if (cur == end_marker) {
                placed = false;
                break;
            }
            prev = cur;
            const u32 next = next_of(cur);
            cur = next != 0 ? next : end_marker;
            branch_poll(ctx, tm);
        }
        if (placed) {
            run(ctx, tm, 0x06059074, 0x06059080);
            const u32 prev_end = prev + units_of(prev) * 32;
            if (prev == base) {
                block(ctx, tm, 12);
                issue(ctx, tm, 0x06059082, 0x06059096);
                // Touching the first block, the area takes over its link and adds its count;
                // otherwise the old head follows it. Either way the area becomes the head.
                if (area_end == cur)
                    write_header(area, next_of(cur), units_of(cur) + n);
                else
                    write_header(area, head, n);
                st32(kFreeList, area);
            } else if (cur == end_marker) {
                block(ctx, tm, 10);
                issue(ctx, tm, 0x06059098, 0x060590AA);
                // Here cur is no real block, so this case comes before those that read its header.
                if (prev_end == area) {
                    st16(prev + kBlockUnits, units_of(prev) + n);
                } else {
                    st32(prev + kBlockNext, area);
                    write_header(area, 0, n);
                }
            } else if (prev_end == area && area_end < cur) {
                run(ctx, tm, 0x060590AC, 0x060590B6);
                st16(prev + kBlockUnits, units_of(prev) + n);
            } else if (prev_end < area && area_end == cur) {
                run(ctx, tm, 0x060590B8, 0x060590CC);
                // The merged block now starts lower, at area, so prev must be pointed there.
                write_header(area, next_of(cur), units_of(cur) + n);
                st32(prev + kBlockNext, area);
            } else if (prev_end < area && area_end < cur) {
                run(ctx, tm, 0x060590CE, 0x060590DE);
                write_header(area, cur, n);
                st32(prev + kBlockNext, area);
            } else {
                run(ctx, tm, 0x060590E0, 0x060590F8);
                // An area that fills the gap exactly joins both neighbours: counts of 3, 4 and 5
                // make prev 3 + 4 = 7, then 12, and cur drops out of the list.
                st32(prev + kBlockNext, next_of(cur));
                st16(prev + kBlockUnits, units_of(prev) + n);
                st16(prev + kBlockUnits, units_of(prev) + units_of(cur));
            }
        }
    }
    run(ctx, tm, 0x060590FA, 0x06059112);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv

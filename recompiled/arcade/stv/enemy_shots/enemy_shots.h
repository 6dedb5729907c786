// The hit routines: the two hit lists, the tests of points, rows of points and
// hit shapes against them, the hit records on the owners of the entries, the
// enemy hit handling and the colour merge that follows a flash. r4 is the
// tested object's slot; the tests that can deal damage return -1 destroyed,
// 1 hit, 0 nothing.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_060531F4(SH2Context& ctx); // signed r1 % r0, the dividend's sign

void f_060245FC(SH2Context& ctx); // hit lists reset
void f_06024610(SH2Context& ctx); // hit lists swapped: the fill list empty
void f_060245D0(SH2Context& ctx); // colour word of record r5 merged from record r4, r6 the low bits
void f_06024BDA(SH2Context& ctx); // slot r4's position against the fill list: 0 hit, -1 not
void f_06024CD8(SH2Context& ctx); // owner of a marked entry nearer than r5, or 0
void f_0602620C(SH2Context& ctx); // hit of entry r4 on slot r5 recorded on its owner
void f_06026324(SH2Context& ctx); // the same without the velocity hand-over
void f_0602535C(SH2Context& ctx); // hit shape against the fill list, record r5, mode r6
void f_06025092(SH2Context& ctx); // hit shape against the previous list, each overlap handed on
void f_06024826(SH2Context& ctx); // enemy hit handling with the main hit test
void f_06024A90(SH2Context& ctx); // the same with the previous-list scan
void f_06024998(SH2Context& ctx); // contact-only hit handling
void f_06024EA4(SH2Context& ctx); // on-screen row of points against the fill list; r0 hits
void f_060247B4(SH2Context& ctx); // damage by hit size off the strength
void f_06024D50(SH2Context& ctx); // summed damage of the entries touching slot r4, size r5
void f_06024632(SH2Context& ctx); // enemy hit handling over a row of points
void f_06025110(SH2Context& ctx); // row of points against the fill list with damage
void f_060265A0(SH2Context& ctx); // box entry of slot r4 from box record r5
void f_06026680(SH2Context& ctx); // sphere entry at slot r4, radius r5
void f_0602661A(SH2Context& ctx); // sphere entry of slot r4 from part r5
void f_06026520(SH2Context& ctx); // every part of slot r4's hit shape entered
void f_060263D0(SH2Context& ctx); // damage of entry r6 on slot r4 by record r5: -1, 0 or 1
void f_060266D8(SH2Context& ctx); // weighted push of slot r4 and entry r5's owner, when asked
void f_06025F54(SH2Context& ctx); // owner of the first contact entry reaching slot r4, or 0
void f_06025A1E(SH2Context& ctx); // box shape r5 of slot r4 against the previous list
void f_0602603C(SH2Context& ctx); // overlap of slot r4 with entry r6 handled; r0 the new result
void f_06026EAC(SH2Context& ctx); // next extend threshold of player r4
void f_06026F26(SH2Context& ctx); // award r5 for destroyed slot r4, scaled by its hit flags
void f_0602706C(SH2Context& ctx); // award r5 to the players of slot r4's hit flags
void f_0602712C(SH2Context& ctx); // award r4 to every player in play
void f_060271BC(SH2Context& ctx); // the hit score of entry r4's players
void f_06026B8C(SH2Context& ctx); // r0 = direction from the stack point to the one after it
void f_06026BD0(SH2Context& ctx); // background contact of slot r4: 0 contact, -1 none
void f_06026D5C(SH2Context& ctx); // the same against layer 0; 1 for a depth below 0
void f_06026704(SH2Context& ctx); // slots r4 and r5 pushed apart by their weights
void f_0602691A(SH2Context& ctx); // slots r4 and r5 pushed apart by the heavier one

namespace hits {

// The body of the box scan (r4 slot, r5 shape record, r6 reaction record, r7
// damage byte), which the previous-list dispatcher carries as its own.
void box_scan(SH2Context& ctx, const Timing& tm);

// Entry n of list `list`, and that list's count.
inline u32 entry_at(u32 list, u32 n) {
    return kHitLists + list * kListSize + n * kEntrySize;
}
inline u32 count_of(u32 list) {
    return ld32(kHitListCounts + 4 * list);
}

inline u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}
inline bool between(u32 low, u32 v, u32 high) {
    return i32(low) < i32(v) && i32(v) < i32(high);
}

// Point p (three longs) inside the box entry e widened by w on every side,
// axis by axis, the lower bound first.
inline bool point_in_box(u32 p, u32 e, u32 w) {
    for (u32 k = 0; k < 3; k++) {
        const u32 v = ld32(p + 4 * k);
        if (!between(ld32(e + entry::kLower + 4 * k) - w, v, ld32(e + entry::kUpper + 4 * k) + w))
            return false;
    }
    return true;
}

// A call to the distance routine between the entry's centre and point p.
inline u32 distance_from(SH2Context& ctx, const Timing& tm, u32 e, u32 p, u32 ret) {
    ctx.r[4] = e + entry::kUpper;
    ctx.r[5] = p;
    polled_call(ctx, tm, f_060044CE, ret);
    return ctx.r[0];
}

// The candidate test the shape and row tests share: a class bit in common
// with the tested slot, another owner, a box or sphere shape. Returns the
// shape, or 0.
inline u32 candidate(u32 e, u32 tested) {
    if ((ld8(e + entry::kMask) & ld8(tested + slot::kMask)) == 0) return 0;
    if (ld32(e + entry::kOwner) == tested) return 0;
    const u32 s = ld8(e + entry::kShape);
    return s == entry::kBox || s == entry::kSphere ? s : 0;
}

} // namespace hits
} // namespace p_stv

// A scroll change: the open names the screen that the position routines act
// on and withdraws a pending copy of the image, so that a commit in the middle
// copies nothing half-changed; the close asks for the copy again. Neither
// moves the request word past 0 and 1, so a larger request survives. Between
// them the selected screen is placed, or moved by an offset: the normal
// screens in the scroll image, a rotation screen in its parameter set with a
// depth that, while it stays non-zero, has the rotation builder rebuild the
// screen at once.
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06059470{module, 0x06059470, f_06059470, 10};
Routine r_06059484{module, 0x06059484, f_06059484, 8};
Routine r_060594C8{module, 0x060594C8, f_060594C8, 114};
Routine r_060595DA{module, 0x060595DA, f_060595DA, 153};

namespace {

using namespace vdp2;

// Where a normal screen keeps its position; words hold only the integer part.
struct NormalPlace {
    u32 screen, x;
    bool words;
};
constexpr NormalPlace kNormalPlaces[] = {
    {screen::kNbg0, kScrollBlock + 0, false},
    {screen::kNbg1, kScrollBlock + 16, false},
    {screen::kNbg2, kScrollBlock + 32, true},
    {screen::kNbg3, kScrollBlock + 36, true},
};
const NormalPlace* normal_place(u32 selector) {
    for (const NormalPlace& p : kNormalPlaces)
        if (p.screen == selector) return &p;
    return nullptr;
}

// The integer part of a 16.16 value, rounded toward minus infinity.
u32 integer_part(u32 v) { return exts16(v >> 16); }

// A rotation screen keeps a depth only with a coefficient table of its own
// whose offset or rotation angle is 0; the cells are read in this order.
bool keeps_depth(u32 set) {
    if (ld32(kCoefficientTargets + 4 * set) == 0) return false;
    if (ld32(kCoefficientOffset + 4 * set) == 0) return true;
    return ld32(kDisplayAngle + 4 * set) == 0;
}

// The rotation screen's rebuild with unchanged angles, run in place of the
// jump: the builder returns straight to the caller of the position routine.
void rebuild(SH2Context& ctx) {
    ctx.r[4] = ctx.r[5] = ctx.r[6] = 0;
    jump(ctx, f_0605C63A);
}

// The setter stores, the mover adds; the rest of the two is one walk.
enum class Change { place, move };

// r4 x, r5 y, r6 depth; false when the selector names no rotation screen,
// which the caller has then finished with (or not touched, for no screen).
bool change_rotation_screen(SH2Context& ctx, Change how, u32 sets) {
    u32* r = ctx.r;
    const u32 set = r[0] == screen::kRbg0 ? 0 : 1;
    const u32 at = set * kRotationSetSize;
    const u32 depth = kZPosition + 4 * set;
    if (how == Change::place) {
        st32(sets + at + kSetMx, r[4]);
        st32(ld32(kVdp2RotationTables) + at + kSetMy, r[5]);
        st32(depth, keeps_depth(set) ? r[6] : 0);
    } else {
        st32(sets + at + kSetMx, ld32(sets + at + kSetMx) + r[4]);
        st32(sets + at + kSetMy, ld32(sets + at + kSetMy) + r[5]);
        st32(depth, keeps_depth(set) ? ld32(depth) + r[6] : 0);
    }
    return ld32(depth) != 0;
}

// Returns true when the rotation builder is to run as the tail.
bool change_position(SH2Context& ctx, Change how) {
    u32* r = ctx.r;
    r[0] = ld32(kVdp2SelectedScreen);
    const u32 sets = ld32(kVdp2RotationTables);
    if (r[0] == screen::kRbg0 || r[0] == screen::kRbg1) return change_rotation_screen(ctx, how, sets);
    const NormalPlace* p = normal_place(r[0]);
    if (p == nullptr) return false;
    if (!p->words) {
        const u32 bx = how == Change::move ? ld32(p->x) : 0;
        st32(p->x, bx + r[4]);
        const u32 by = how == Change::move ? ld32(p->x + 4) : 0;
        st32(p->x + 4, by + r[5]);
        return false;
    }
    r[4] = integer_part(r[4]);
    r[5] = integer_part(r[5]);
    const u32 bx = how == Change::move ? ld16(p->x) : 0;
    st16(p->x, bx + r[4]);
    const u32 by = how == Change::move ? ld16(p->x + 2) : 0;
    st16(p->x + 2, by + r[5]);
    return false;
}

} // namespace

void f_06059470(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06059470);
    u32* r = ctx.r;
    r[5] = kVdp2Dirty;
    r[0] = stepped_load16(ctx, tm, 0x06059470, 0x06059478, r[5]);
    if (r[0] == kDirtyImage) {
        r[2] = 0;
        stepped_store16(ctx, tm, 0x0605947A, 0x0605947C, r[5], r[2]);
    }
    span(ctx, tm, 0x0605947E, 0x06059482);
    r[3] = kVdp2SelectedScreen;
    st32(r[3], r[4]);
    rts(ctx);
}

void f_06059484(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06059484);
    u32* r = ctx.r;
    r[4] = kVdp2Dirty;
    r[3] = stepped_load16(ctx, tm, 0x06059484, 0x0605948A, r[4]);
    if (r[3] == 0) {
        r[2] = kDirtyImage;
        stepped_store16(ctx, tm, 0x0605948C, 0x0605948E, r[4], r[2]);
    }
    span(ctx, tm, 0x06059490, 0x06059492);
    rts(ctx);
}

void f_060594C8(SH2Context& ctx) {
    core_entry(ctx, r_060594C8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[12]);
    const bool tail = change_position(ctx, Change::place);
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    if (tail) return rebuild(ctx);
    rts(ctx);
}

void f_060595DA(SH2Context& ctx) {
    core_entry(ctx, r_060595DA);
    push_saved(ctx, 10);
    const bool tail = change_position(ctx, Change::move);
    pop_saved(ctx, 10);
    if (tail) return rebuild(ctx);
    rts(ctx);
}

} // namespace p_stv

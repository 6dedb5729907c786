// The timed zoom sequences of the background screens NBG0 and NBG1: a wait,
// the screen's map, 90 calls of shrinking magnification around a fixed
// screen point while a level goes down and up again, then the screen off.
#include "recompiled/arcade/firmware/library/library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

Routine r_0000A170{module, 0x0000A170, f_0000A170, 202};
Routine r_0000A34A{module, 0x0000A34A, f_0000A34A, 249};

namespace {
constexpr u32 kLevel = 43, kCount = 84, kScale = 88;
constexpr u32 kTopLevel = 31;

// What tells the two sequences apart.
struct Sequence {
    u32 level_list, wait, start_scale, lowest, rise_step, screen;
    u32 ret_list[2], ret_zoom[2]; // falling, rising
};
constexpr Sequence kNbg0{kNbg0LevelList, 180, 0x28000, 10, 0x300, 0, {0xA24E, 0xA2CC}, {0xA26E, 0xA2EC}};
constexpr Sequence kNbg1{kNbg1LevelList, 240, 0x26000, 8, 0x400, 1, {0xA42E, 0xA4D4}, {0xA496, 0xA514}};

// The cabinet image's register lists that switch each screen on.
constexpr u32 kNbg0List = 0x06026EA0;
constexpr u32 kNbg1List = 0x06026F14;

// Steps 2 and 3 of either sequence: the level moved, the list applied, the
// scale lowered and the zoom set; true when the step's countdown ran out.
bool zoom_step(SH2Context& ctx, const Timing& tm, const Sequence& s, u32 w, u32 local, bool rising) {
    u32* r = ctx.r;
    const i32 level = i8(ld8(w + kLevel));
    if (rising) {
        if (level < i32(kTopLevel)) st8(w + kLevel, u32(level + 1));
    } else if (level > i32(s.lowest) && (ld32(kCabinetFrameCounter) & 1) == 0) {
        st8(w + kLevel, u32(level - 1));
    }
    st32(s.level_list + 4, lds8(w + kLevel));
    r[4] = s.level_list;
    if (s.screen == 0)
        library::jsr(ctx, tm, kCabNbg0List, s.ret_list[rising]);
    else
        library::jsr(ctx, tm, kCabNbg1List, s.ret_list[rising]);
    const u32 scale = library::add32(w + kScale, u32(0) - (rising ? s.rise_step : 0x300));
    st32(local, scale);
    u32 fixed_y = 112, y_scale = scale;
    if (s.screen == 1 && lds8(kCabinetLayout) != 0) {
        fixed_y = 176;
        y_scale = scale << 2;
    }
    push(ctx, y_scale);
    push(ctx, ld32(local));
    r[4] = s.screen == 0 ? 0 : 351;
    r[5] = fixed_y;
    r[6] = 0;
    r[7] = 0;
    if (s.screen == 0)
        library::jsr(ctx, tm, kCabZoomNbg0, s.ret_zoom[rising]);
    else
        library::jsr(ctx, tm, kCabZoomNbg1, s.ret_zoom[rising]);
    r[15] += 8;
    return library::add32(w + kCount, u32(-1)) == 0;
}

// The end of the wait: the zoom begins at its start scale and level 30.
void begin_zoom(const Sequence& s, u32 record, u32 w) {
    library::add8(record + kTaskStep, 1);
    st32(w + kCount, 60);
    st8(w + kLevel, 30);
    st32(w + kScale, s.start_scale);
}

// Steps 2 and 3; true when the sequence has ended and the screen goes off.
bool zoom_steps(SH2Context& ctx, const Timing& tm, const Sequence& s, u32 record, u32 w, u32 local) {
    const bool rising = ld8(record + kTaskStep) == 3;
    if (!zoom_step(ctx, tm, s, w, local, rising)) return false;
    library::add8(record + kTaskStep, 1);
    st32(w + kCount, rising ? 60 : 30);
    return rising;
}

void level_list(u32 list) {
    st32(list, kLevelEntry);
    st32(list + 4, kTopLevel);
    st32(list + 8, 0);
}

// The frame both sequences keep (r14 down to r[lowest], PR, one local long),
// their first two steps as given, then the zoom steps and the final jump.
template <typename Early>
void sequence(SH2Context& ctx, const Timing& tm, const Sequence& s, int lowest, Early early_steps) {
    u32* r = ctx.r;
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    const u32 record = r[4];
    const u32 w = ld32(record + kTaskBlock);
    auto leave = [&] {
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, lowest);
    };
    const u32 step = ld8(record + kTaskStep);
    if (step <= 1) {
        early_steps(step, record, w);
    } else if (step <= 3 && zoom_steps(ctx, tm, s, record, w, local)) {
        r[4] = s.screen;
        leave();
        return jump_via(ctx, kCabScreenOff);
    }
    leave();
    rts(ctx);
}
} // namespace

void f_0000A170(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000A170);
    sequence(ctx, tm, kNbg0, 10, [&](u32 step, u32 record, u32 w) {
        u32* r = ctx.r;
        if (step == 0) {
            r[4] = kNbg0List;
            library::jsr(ctx, tm, kCabNbg0List, 0xA1B6);
            st32(w + kCount, kNbg0.wait);
            library::colour_offsets(0);
            library::add8(record + kTaskStep, 1);
            level_list(kNbg0.level_list);
        } else if (library::add32(w + kCount, u32(-1)) == 0) {
            r[4] = r[5] = r[6] = r[7] = kMapPlanes;
            library::jsr(ctx, tm, kCabMapNbg0, 0xA20C);
            begin_zoom(kNbg0, record, w);
        }
    });
}

void f_0000A34A(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000A34A);
    sequence(ctx, tm, kNbg1, 8, [&](u32 step, u32 record, u32 w) {
        u32* r = ctx.r;
        if (step == 0) {
            if (lds8(kCabinetLayout) != 0) library::colour_offsets(0);
            st32(w + kCount, kNbg1.wait);
            level_list(kNbg1.level_list);
            library::add8(record + kTaskStep, 1);
        } else if (library::add32(w + kCount, u32(-1)) == 0) {
            r[4] = kNbg1List;
            library::jsr(ctx, tm, kCabNbg1List, 0xA3DC);
            r[4] = r[5] = r[6] = r[7] = kMapPlanes;
            library::jsr(ctx, tm, kCabMapNbg1, 0xA3EA);
            begin_zoom(kNbg1, record, w);
        }
    });
}

} // namespace p_firmware

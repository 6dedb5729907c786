// The two plane tasks of the picture sequence: each waits, turns its plane
// on over a map at 0x25E64000, shows it magnified and lets it shrink while
// its key-45 setting falls and rises again, then switches the plane off.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"

namespace p_cabinet {

// Two task handlers run one state machine, plane_task, each on its own table of settings for NBG0
// or NBG1. State 0 prepares the plane's list and a wait, state 1 sets up the map, states 2 and 3
// rewrite the list and the zoom on each call, and the end of state 3 jumps to f_06016A2C; state 4
// does nothing. The key value, counter and zoom live in the work block.
Routine r_06012170{module, 0x06012170, f_06012170, 237};
Routine r_0601234A{module, 0x0601234A, f_0601234A, 289};

namespace {
constexpr u32 kState = 16;
constexpr u32 kKey = 8 + 35, kCounter = 8 + 76, kZoom = 8 + 80;

struct Plane {
    SH2Fn lists, map, zoom;
    // wait is a number of calls, floor the lowest key value in state 2, and late_step what state 3
    // takes off the zoom per call, where state 2 takes 768.
    u32 first_list, own_list, wait, start_zoom, floor, late_step, plane;
    bool first_list_at_once; // NBG0 applies its list in state 0, NBG1 in state 1
    u32 ret;                 // the first return address of the handler's calls
};

void next_state(u32 task) {
    st8(task + kState, ld8(task + kState) + 1);
}
bool count_down(u32 work) {
    const u32 left = ld32(work + kCounter) - 1;
    st32(work + kCounter, left);
    return left == 0;
}
void list(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 at, u32 ret) {
    ctx.r[4] = at;
    polled_call(ctx, tm, fn, ret);
}

// The zoom routine on the new zoom: the centre stays in place; the turned
// screen zooms NBG1 four times as much vertically, about row 176.
void zoom(SH2Context& ctx, const Timing& tm, const Plane& p, u32 work, u32 step, u32 ret) {
    u32* r = ctx.r;
    const u32 z = ld32(work + kZoom) - step;
    st32(work + kZoom, z);
    const bool turned = p.plane == 1 && ld8(kLayoutByte) != 0;
    // The vertical zoom is pushed first, so the horizontal one lies on top; the 8 bytes come off
    // after the call.
    push(ctx, turned ? 4 * z : z);
    push(ctx, z);
    r[4] = p.plane == 0 ? 0 : 351;
    r[5] = turned ? 176 : 112;
    r[6] = 0;
    r[7] = 0;
    polled_call(ctx, tm, p.zoom, ret);
    r[15] += 8;
}

void plane_task(SH2Context& ctx, const Timing& tm, const Plane& p) {
    u32* r = ctx.r;
    // The NBG0 task saves r10 to r14 and the NBG1 task r8 to r14; leave must restore the same set,
    // or the saved values would land in the wrong registers.
    if (p.plane == 0) {
        push_regs(ctx, {14, 13, 12, 11, 10});
    } else {
        push_saved(ctx, 8);
        r[8] = 0;
        r[10] = 0x06016970;
        r[11] = 351;
    }
    push(ctx, ctx.pr);
    r[15] -= 4;
    if (p.plane == 0) r[11] = 0x0601578C;
    r[12] = p.own_list;
    r[13] = r[4];
    r[14] = ld32(r[13] + task_state::kBlocks);
    auto leave = [&] {
        r[15] += 4;
        ctx.pr = pop(ctx);
        if (p.plane == 0)
            pop_regs(ctx, {10, 11, 12, 13, 14});
        else
            pop_saved(ctx, 8);
    };
    const u32 s = ld8(r[13] + kState);
    if (s == 0) {
        if (p.first_list_at_once) list(ctx, tm, p.lists, p.first_list, p.ret);
        st32(r[14] + kCounter, p.wait);
        // One task clears the colour offsets in either layout: NBG0's when upright, NBG1's when
        // turned, where the sequence makes no NBG0 task.
        if (p.plane == 0 || ld8(kLayoutByte) != 0)
            for (u32 offset : {0x114u, 0x116u, 0x118u})
                st16(image_word(offset), 0);
        next_state(r[13]);
        // The list is key 45, its value and a closing 0. The two planes' lists lie 12 bytes apart,
        // so a fourth word in NBG0's would run into NBG1's.
        st32(r[12], 45);
        st32(r[12] + 4, 31);
        st32(r[12] + 8, 0);
    } else if (s == 1) {
        if (count_down(r[14])) {
            if (!p.first_list_at_once) list(ctx, tm, p.lists, p.first_list, p.ret + 0x10);
            r[4] = r[5] = r[6] = r[7] = kMapPlanes;
            polled_call(ctx, tm, p.map, p.ret + 0x20);
            next_state(r[13]);
            st32(r[14] + kCounter, 60);
            st8(r[14] + kKey, 30);
            st32(r[14] + kZoom, p.start_zoom);
        }
    } else if (s == 2 || s == 3) {
        const i32 key = i32(lds8(r[14] + kKey));
        // The key falls on even frames: 30 down to the floor of 10 takes about 40 of the 60 calls,
        // down to 8 about 44. In state 3 it rises on each call, 10 to 31 in 21 calls and 8 to 31
        // in 23, so it is back at 31 before the 30 calls end.
        if (s == 2 && key > i32(p.floor) && (ld32(kFrameCounter) & 1) == 0) st8(r[14] + kKey, key - 1);
        if (s == 3 && key < 31) st8(r[14] + kKey, key + 1);
        st32(r[12] + 4, lds8(r[14] + kKey));
        list(ctx, tm, p.lists, r[12], p.ret + (s == 2 ? 0x30 : 0x50));
        // NBG0 ends at 0x28000 - 90 * 768 = 0x17200, NBG1 at 0x26000 - 60 * 768 - 30 * 1024 =
        // 0x13400.
        zoom(ctx, tm, p, r[14], s == 2 ? 768 : p.late_step, p.ret + (s == 2 ? 0x40 : 0x60));
        if (count_down(r[14])) {
            next_state(r[13]);
            if (s == 2) {
                st32(r[14] + kCounter, 30);
            } else {
                st32(r[14] + kCounter, 60);
                r[4] = p.plane;
                leave();
                return jump(ctx, f_06016A2C);
            }
        }
    }
    leave();
    rts(ctx);
}
} // namespace

void f_06012170(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012170);
    static const Plane kNbg0{f_0601578C, f_060164EA, f_060168E0, 0x06026EA0, 0x060333F4, 180, 0x28000,
                             10,         768,        0,          true,       0x06012190};
    plane_task(ctx, tm, kNbg0);
}

void f_0601234A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601234A);
    // A wait of 240 against 180 starts NBG1's 90 zoom calls 60 later than NBG0's, so on the
    // upright monitor the two overlap for 30 calls.
    static const Plane kNbg1{f_06015B1A, f_0601660C, f_06016970, 0x06026F14, 0x06033400, 240, 0x26000,
                             8,          1024,       1,          false,      0x06012376};
    plane_task(ctx, tm, kNbg1);
}

} // namespace p_cabinet

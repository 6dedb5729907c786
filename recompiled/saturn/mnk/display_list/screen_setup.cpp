// Screen set-up through the game's VDP2 library. Both routines start from the
// library's default sub-settings, the default scroll block and a 352 x 224
// screen; the full set-up then configures each screen inside an open change,
// so no vertical blank copies a half-written image, while its VRAM clears and
// table addresses go straight to VRAM and the image.
#include "recompiled/saturn/mnk/display_list/screen_setup.h"

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06011042{module, 0x06011042, f_06011042, 26};
Routine r_060110D4{module, 0x060110D4, f_060110D4, 250};

namespace {

// The view reset's three steps; the set-up performs them in its own body.
void reset_view(SH2Context& ctx, const Timing& tm, u32 call_return) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0605D67C, call_return);
    block(ctx, tm, 4);
    r[4] = kDefaultScrollSettings;
    r[5] = kScrollImage;
    r[6] = kScrollBlockLongs;
    for (;;) {
        block(ctx, tm, 9);
        r[0] = ld32(r[4]);
        st32(r[5], r[0]);
        r[4] += 4;
        r[5] += 4;
        r[6] -= 1;
        ctx.t = r[6] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    r[0] = 352;
    st32(kScreenWidth, r[0]);
    r[0] = 224;
    st32(kScreenHeight, r[0]);
}

// A VRAM fill of count stores of the given width, lowest address first.
void fill(SH2Context& ctx, const Timing& tm, u32 at, u32 count, u32 value, u32 width) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = at;
    r[5] = value;
    r[6] = count;
    for (;;) {
        block(ctx, tm, 8);
        if (width == 4)
            st32(r[4], r[5]);
        else
            st16(r[4], r[5]);
        r[4] += width;
        r[6] -= 1;
        ctx.t = r[6] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
}

struct ScreenRecord {
    u8 displayed, character_size, name_size, colours;
    u16 supplement;
    u32 plane, planes; // the plane address for the first `planes` plane longs
};

// Every field the routine writes; the others keep the library's clear.
void fill_record(SH2Context& ctx, const Timing& tm, u32 at, const ScreenRecord& s) {
    u32* r = ctx.r;
    block(ctx, tm, 30);
    st8(at + 0, s.displayed);
    st8(at + 1, s.character_size);
    st8(at + 2, s.name_size);
    st8(at + 3, 0);
    st8(at + 4, 0);
    st8(at + 5, s.colours);
    st8(at + 6, 0);
    st8(at + 7, 0);
    st8(at + 8, 1);
    st16(at + 10, s.supplement);
    r[0] = s.plane;
    for (u32 i = 0; i < s.planes; i++)
        st32(at + 12 + 4 * i, r[0]);
}

// Open a change for the selector, clear and fill the record, configure.
void configure(SH2Context& ctx, const Timing& tm, u32 selector, u32 at, const ScreenRecord& s, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = selector;
    polled_call(ctx, tm, f_0605CC18, ret);
    block(ctx, tm, 3);
    r[4] = at;
    polled_call(ctx, tm, f_0605EF90, ret + 6);
    fill_record(ctx, tm, at, s);
    block(ctx, tm, 4);
    r[4] = selector;
    r[5] = at;
    polled_call(ctx, tm, f_0605EFC4, ret + 12);
}

void close_change(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605CC2C, ret);
}

} // namespace

void f_06011042(SH2Context& ctx) {
    enter(ctx, r_06011042);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    reset_view(ctx, tm, 0x0601104C);
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060110D4(SH2Context& ctx) {
    enter(ctx, r_060110D4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using namespace screen_selector;

    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    reset_view(ctx, tm, 0x060110E0);

    // Both VRAM halves split into two banks, none holding rotation data.
    block(ctx, tm, 3);
    r[14] = kVramConfigRecord;
    r[4] = r[14];
    polled_call(ctx, tm, f_0605EB38, 0x06011100);
    block(ctx, tm, 20);
    r[0] = 0;
    st32(r[14] + 0, r[0]);
    st8(r[14] + 8, 1);
    st8(r[14] + 9, 1);
    for (u32 offset = 10; offset <= 14; offset++)
        st8(r[14] + offset, r[0]);
    r[4] = r[14];
    polled_call(ctx, tm, f_0605EB50, 0x06011120);

    configure(ctx, tm, kNbg0, kNbg0Record, {0, 1, 1, 1, 0x0000, 0x25E1C000, 4}, 0x06011130);
    block(ctx, tm, 3);
    r[4] = kDefaultCyclePatterns;
    polled_call(ctx, tm, f_0605F908, 0x06011150);
    close_change(ctx, tm, 0x06011156);

    configure(ctx, tm, kNbg1, kNbg1Record, {0, 1, 1, 1, 0x0000, 0x25E1E000, 4}, 0x06011160);
    close_change(ctx, tm, 0x06011180);

    configure(ctx, tm, kNbg2, kNbg2Record, {1, 0, 1, 0, 0x00CC, kScreenMap, 4}, 0x06011190);
    close_change(ctx, tm, 0x060111B0);

    block(ctx, tm, 4);
    r[0] = kScreenMap;
    st32(kTextPlane, r[0]);
    polled_call(ctx, tm, f_06022698, 0x060111BC);

    // NBG3 gets a bracket and nothing in it but the NBG2 record's display byte.
    block(ctx, tm, 3);
    r[4] = kNbg3;
    polled_call(ctx, tm, f_0605CC18, 0x060111C4);
    block(ctx, tm, 4);
    r[0] = 0;
    st8(kNbg2Record, r[0]);
    close_change(ctx, tm, 0x060111CE);

    // One colour for the whole screen from each table; back-screen colour 0.
    block(ctx, tm, 10);
    r[0] = kSetupLineColourTable;
    st32(kLineColourImage, r[0]);
    r[0] = kSetupBackScreenTable;
    st32(kBackScreenImage, r[0]);
    st16(kSetupBackScreenWord, 0);

    fill(ctx, tm, 0x25E40000, 64, 0, 4);
    fill(ctx, tm, 0x25E00000, 64, 0, 4);
    fill(ctx, tm, 0x25E1C000, 0x1000, 0, 2);
    fill(ctx, tm, 0x25E1E000, 0x1000, 0, 2);

    configure(ctx, tm, kRbg0, kRbg0Record, {0, 1, 1, 1, 0x0000, 0x25E60000, 16}, 0x06011220);
    block(ctx, tm, 4);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    polled_call(ctx, tm, f_0605CC70, 0x06011240);
    block(ctx, tm, 3);
    r[4] = 0x00010000;
    r[5] = 0x00010000;
    polled_call(ctx, tm, f_0605CED6, 0x06011248);
    close_change(ctx, tm, 0x0601124E);

    fill(ctx, tm, 0x25E20000, 64, 0, 4);
    fill(ctx, tm, 0x25E60000, 0x1000, 0x00001000, 4);

    // Sprite registers 0-3 to priority 0, as the tail of the set-up.
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    r[4] = 0x0F00;
    r[5] = 0;
    jump(ctx, f_0605E920);
}

} // namespace p_mnk

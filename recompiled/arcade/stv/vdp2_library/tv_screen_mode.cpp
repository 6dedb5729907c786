// The TV screen mode: the mode fields of the TVMD image rebuilt from the
// interlace, vertical and horizontal codes, the screen size kept for the
// library, and the dot clock switched through the firmware when the chosen
// width belongs to the other clock. Only the image changes; the commit that
// the last step asks for carries it to the chip.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06059D18{module, 0x06059D18, f_06059D18, 193};

namespace {

struct Horizontal {
    u32 width;
    bool tall; // 480 lines whatever the earlier steps left
    u32 first; // the code's first word
    u32 ret;   // of the clock change
    u32 last;  // the branch on to the request after the change
};
constexpr Horizontal kHorizontal[] = {
    {320, false, 0x06059DBA, 0x06059DCC, 0x06059DCE}, {352, false, 0x06059DFC, 0x06059E12, 0x06059E14},
    {640, false, 0x06059E16, 0x06059E2A, 0x06059E2C}, {704, false, 0x06059E2E, 0x06059E44, 0x06059E46},
    {320, true, 0x06059E48, 0x06059E5E, 0x06059E60},  {352, true, 0x06059E62, 0x06059E7A, 0x06059E7C},
    {640, true, 0x06059E7E, 0x06059E94, 0x06059E96},  {704, true, 0x06059E98, 0x06059EB0, 0x06059EB2},
};
constexpr u32 kHeights[] = {224, 240, 256};

} // namespace

void f_06059D18(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_06059D18);
    u32* r = ctx.r;
    span(ctx, tm, 0x06059D18, 0x06059D2E);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[13] = ld32(kClockSetting);
    r[7] = kVdp2RegisterImage;
    r[14] = kVdp2ScreenHeight;
    // Each field is stored cleared first, then with its value ORed in.
    const auto clear = [&](u32 keep) { st16(r[7], lds16(r[7]) & keep); };
    const auto set_bits = [&](u32 bits) {
        r[0] = lds16(r[7]) | bits;
        st16(r[7], r[0]);
    };

    clear(0xFFCF);
    const u32 vertical = r[5] & 0xFF;
    if (vertical < 3) {
        span(ctx, tm, 0x06059D30, 0x06059D40);
        st16(r[14], kHeights[vertical]);
        if (vertical != 0) set_bits(vertical << 4);
    }

    span(ctx, tm, 0x06059D42, 0x06059D4E);
    clear(0xFF3F);
    const u32 interlace = r[4] & 0xFF;
    if (interlace == 2) {
        span(ctx, tm, 0x06059D50, 0x06059D5A);
        set_bits(0x80);
    } else if (interlace == 3) {
        span(ctx, tm, 0x06059D5C, 0x06059D6E);
        r[2] = lds16(r[14]);
        r[1] = lds16(r[14]) + r[2];
        st16(r[14], r[1]);
        set_bits(0xC0);
    }

    span(ctx, tm, 0x06059D70, 0x06059D82);
    clear(0xFFF0);
    const u32 horizontal = r[6] & 0xFF;
    r[12] = service::kClockChange;
    if (horizontal < 8) {
        const Horizontal& h = kHorizontal[horizontal];
        span(ctx, tm, h.first, h.ret - 8);
        st16(kVdp2ScreenWidth, h.width);
        if (h.tall) st16(r[14], 480);
        if (horizontal != 0) set_bits(horizontal);
        const u32 clock = horizontal & 1;
        ctx.t = r[13] == clock;
        if (!ctx.t) {
            span(ctx, tm, h.ret - 6, h.ret - 4);
            r[2] = ld32(r[12]);
            r[4] = clock;
            branch_poll(ctx, tm);
            call_via(ctx, r[2], h.ret);
            span(ctx, tm, h.ret, h.last);
        }
    }

    stepped_span(ctx, tm, 0x06059EB4, 0x06059EC4, [](SteppedRun& run) { request_image(run); });
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv

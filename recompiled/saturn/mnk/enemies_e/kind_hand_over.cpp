// The end of a scripted large enemy's own behaviour: its child records are
// given back, its script's shot pattern is fired and its slot goes on as the
// kind handler that the script's kind selects. Kinds 9-15 select none, so
// the slot keeps this handler and fires its pattern again every frame.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

Routine r_0604C022{module, 0x0604C022, f_0604C022, 69};

namespace {
using namespace kind_steps;
constexpr int kSaved = 14;
} // namespace

void f_0604C022(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604C022);
    Walk w{c, 0};
    c.run(0, 0x16, 17);
    open_frame(ctx, kSaved);
    const u32 s = ctx.r[14];
    if (ld8(s + slot::kPhase) > 1) {
        c.run(0x7A, 0x80, 4);
        close_frame(ctx, kSaved);
        return rts(ctx);
    }
    c.run(0x18, 0x1C, 3);
    ctx.r[4] = s;
    polled_call(ctx, c.tm, f_0601788A, c.base + 0x1E);
    // The shift run is charged twice, the second time after its sixth shift.
    c.run(0x1E, 0x34, 14);
    c.run(0x36, 0x42, 6);
    ctx.r[4] = s + kind_slot::kSprite;
    ctx.r[5] = remains_steps::shot_pattern_number(s);
    polled_call(ctx, c.tm, f_060464A8, c.base + 0x44);
    w.at = 0x44;
    w.run(6);
    const u32 kind = script_kind(s);
    if (kind > 8) {
        w.at = 0x7A;
        return leave(w, kSaved);
    }
    w.run(5);
    tail(w, kSaved, f_06007EC8, remains_data::kCompanionRoutines[kind], s);
}

} // namespace p_mnk

// Four handlers that show one fixed sprite frame each: one at a fixed screen
// point at full size in front of everything, three in the scene's space at
// perspective scale, standing, sinking or receding. The set-up frame already
// moves and queues the sprite; the object never ends itself.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0604FC4A{module, 0x0604FC4A, f_0604FC4A, 40};
Routine r_0604FE82{module, 0x0604FE82, f_0604FE82, 32};
Routine r_0604FEC2{module, 0x0604FEC2, f_0604FEC2, 36};
Routine r_0604FF0A{module, 0x0604FF0A, f_0604FF0A, 36};

using namespace scene_objects;

namespace {

struct Member {
    u32 pattern, colour, frames;
    SH2Fn queue;
    u32 field, step; // the long moved every frame, 0 for none
};

void still_sprite(SH2Context& ctx, const Timing& tm, const Member& m, bool on_screen) {
    u32* r = ctx.r;
    const u32 s = r[4];
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kDrawFlags, 0x00A0);
        st32(s + slot::kShapes, m.frames);
        st16(s + slot::kPattern, m.pattern);
        st16(s + slot::kColour, m.colour);
        st16(s + slot::kScale2, 0x0100);
        if (on_screen) {
            st16(s + slot::kScreenX, 0xFFFC);
            st16(s + slot::kScreenX + 4, 0);
            st16(s + slot::kScreenX + 2, 0);
        }
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        [[fallthrough]];
    case 1:
        if (m.field) st32(s + m.field, ld32(s + m.field) + m.step);
        r[4] = s + slot::kRecord;
        return scene_tail(ctx, tm, m.queue);
    default:
        return rts(ctx);
    }
}

} // namespace

void f_0604FC4A(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FC4A);
    still_sprite(ctx, tm, {1, 0x2300, kStillFrames, f_060103CA, 0, 0}, true);
}

void f_0604FE82(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FE82);
    still_sprite(ctx, tm, {3, 0x2500, kStandingFrames, f_0600DBAE, 0, 0}, false);
}

void f_0604FEC2(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FEC2);
    still_sprite(ctx, tm, {1, 0x0500, kSinkingFrames, f_0600DBAE, slot::kY, 0x1000}, false);
}

void f_0604FF0A(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FF0A);
    still_sprite(ctx, tm, {1, 0x0200, kRecedingFrames, f_0600DBAE, slot::kZ, 0xFFFE0000}, false);
}

} // namespace p_stv

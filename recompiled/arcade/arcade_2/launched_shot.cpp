// An enemy shot held on its parent until its animation launches it: it then
// frees its parent to fire again, turns toward the nearer player, takes its
// speed from the game progress and flies straight on in x and y until it
// leaves the screen or touches a hit entry.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

Routine r_060E4310{module, 0x060E4310, f_060E4310, 139};

namespace {
using namespace part;

constexpr u32 kShotKind = 0x9A;
constexpr u32 kScript = 0x060EC486, kSpeeds = 0x060ED2D4;
constexpr u32 kHitByte = 0x98, kLaunchSound = 40;

namespace at {
constexpr u32 kStart = 0x7E, kFollow = 0x84, kHeldStep = 0x92, kAim = 0xD8, kVelocity = 0xE6, kSound = 0xF0;
constexpr u32 kMove = 0xFA, kOffScreen = 0x100, kTouch = 0x10A, kStep = 0x11A, kDraw = 0x12C;
} // namespace at

void restore_frame(SH2Context& ctx) {
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 8});
}

void leave(const StageCode& c) {
    c.run(0x130, 0x13A, 6);
    restore_frame(c.ctx);
    rts(c.ctx);
}

// The draw at the end of a held or flying frame, a tail call.
void draw(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x11E, 0x12E, 8);
    ctx.r[4] = s + kRecord;
    restore_frame(ctx);
    jump(ctx, p_stv::f_0600E48E);
}

void free_slot(const StageCode& c, u32 s) {
    c.run(0x112, 0x114, 2);
    st8(s + kKind, 0);
    leave(c);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x48, 0x7C, 26);
    mark_shot(s, kShotKind);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, kScript);
}

void launch(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x9A, 0xCE, 26);
    const u32 parent = ld32(ctx.r[15]);
    st16(parent + kWord70, ld16(parent + kWord70) & 0x7FFF);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0);
    st16(s + kHitShape, 1);
    st8(s + kHitByte, 10);
    st16(s + kSpeed, ld16(kSpeeds + 2 * level16()));
    ctx.r[8] = s + kHeading;
    c.run(0xD0, 0xD6, 4);
    const u32 aim = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
    c.run(0xDC, 0xE4, 5);
    st16(s + kHeading, ld16(s + kHeading) + aim);
    c.call(p_stv::f_060315C4, at::kVelocity, s + kRecord);
    c.run(0xEA, 0xEE, 3);
    st8(s + kPhase, 2);
    c.call(p_stv::f_06011B44, at::kSound, kLaunchSound);
    draw(c, s);
}

void held(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 parent = c.call(p_stv::f_0602F42E, at::kFollow, s);
    c.run(0x88, 0x8C, 3);
    st32(ctx.r[15], parent);
    if (parent == 0) return free_slot(c, s);
    c.run(0x8E, 0x90, 2);
    if ((c.call(p_stv::f_0601417A, at::kHeldStep, s + kRecord) & 1) == 0) return draw(c, s);
    launch(c, s);
}

void flight(const StageCode& c, u32 s) {
    c.run(0xF4, 0xF8, 3);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0xFE, 0xFE, 1);
    if (c.call(p_stv::f_06014634, at::kOffScreen, s) != 0) return free_slot(c, s);
    c.run(0x104, 0x108, 3);
    if (c.call(p_stv::f_06024BDA, at::kTouch, s) == 0) return free_slot(c, s);
    c.run(0x116, 0x118, 2);
    c.call(p_stv::f_0601417A, at::kStep, s + kRecord);
    draw(c, s);
}
} // namespace

void f_060E4310(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4310);
    save(ctx, {14, 13, 8});
    ctx.r[15] -= 4;
    c.run(0x00, 0x20, 16);
    ctx.r[13] = 0;
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0: set_up(c, s); return held(c, s);
    case 1: return held(c, s);
    case 2: return flight(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2

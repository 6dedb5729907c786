// The stage 3 boss's end: destroyed, it scores, starts the result message and
// explodes for 240 frames with bursts, a screen flash and explosion objects
// before its slot is freed and the stage end begins; after the fight's time
// limit it hangs still, then accelerates away until it is off the screen,
// still open to destruction on the way.
#include "recompiled/arcade/arcade_2/stage_boss.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_arcade_2::boss {
namespace {
// Runs the boss's two closing courses, each as a one-off entry step followed by a handler that
// counts the shared kTimer down. destruction() stores phase 13 and 240 frames for explosion();
// time_out() stores phase 14 and 180 frames for escape(), which can still pass over to
// destruction(). Both courses finish alike: the slot's kind is cleared, the stage-end routine is
// started in a control slot, the gone flag is set, and the handler returns without drawing.
constexpr u32 kScore = 10000;
constexpr u32 kExplosionFrames = 240, kHangFrames = 180;
constexpr u32 kStageEnd = 0x06012CCC, kScreenFlash = 0x06012FB8;
constexpr u32 kLargeExplosion = 0x0602F68C, kSmallExplosion = 0x0602F9AC;
constexpr u32 kControlSlots = 0, kControlSlotCount = 7, kDebrisSlots = 0x140, kDebrisSlotCount = 64;
constexpr u32 kPush = 0x18000, kClimb = 0x0800;
constexpr u32 kGameFlags = 0x060BD9A0, kLargeEnemyGone = 0x20;
constexpr u32 kEscaped = 0xFFFFFFFF;
constexpr u32 kSpawnedX = 0x34, kSpawnedY = 0x38, kSpawnedZ = 0x3C, kSpawnedSize = 0x70;

// The sum is stored as 16 bits, so callers subtract by adding the complement: 0xFFFF takes one off
// and 0xFF00 takes 0x100 off.
void add16(u32 a, u32 v) {
    st16(a, ld16(a) + v);
}
void mark_gone() {
    st16(kGameFlags, ld16(kGameFlags) | kLargeEnemyGone);
}
} // namespace

void Boss::destruction() const {
    c.run(0x3E0, 0x3E6, 4);
    c.call(p_stv::f_06026F26, 0x3E8, s, kScore);
    c.run(0x3EC, 0x3F2, 4);
    // The saved colour goes back before draw(), so this frame is not drawn in whatever colour the
    // slot held when the last hit landed.
    st16(s + kColour, ld16(s + kSavedColour));
    draw(0x3F4);
    c.run(0x3F8, 0x3FC, 3);
    st16(s + kTimer, kExplosionFrames);
    c.call(p_stv::f_0601AEF0, 0x3FE, s);
    c.call(p_stv::f_06027864, 0x404);
    c.run(0x408, 0x41A, 10);
    st32(s + kVelocityZ, 0);
    // A kind other than zero keeps the slot in use for the whole explosion; it is cleared only on
    // the countdown's last frame.
    st8(s + kKind, 0xFF);
    st8(s + kPhase, 13);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
    // The same routine receives 0 here and kEscaped from escape(), which is how the two outcomes
    // are told apart.
    c.call(p_stv::f_0603764A, 0x41C, 0);
}

void Boss::explosion() const {
    SH2Context& ctx = c.ctx;
    ctx.r[9] = kDebrisSlots;
    ctx.r[10] = kPush;
    c.run(0x740, 0x74A, 6);
    // t keeps the count from before the decrement. The switch below tests t, while the small
    // explosions further down read the stored value, which is one lower.
    const u32 t = ld16(s + kTimer);
    st16(s + kTimer, t - 1);
    // Pushes twice and adds a matching amount to the decay, its sign chosen by the push after the
    // first addition. From a push of 0, first is 0xC00 and step is 0x1800, so the decay grows by
    // 0x1800; if first is negative, step is subtracted instead.
    const auto push_back = [&] {
        st32(s + kPushX, ld32(s + kPushX) + kPush);
        const i32 first = i32(ld32(s + kPushX)) >> 5;
        st32(s + kPushX, ld32(s + kPushX) + kPush);
        const u32 step = u32(i32(ld32(s + kPushX)) >> 5);
        st32(s + kDecayX, ld32(s + kDecayX) + (first >= 0 ? step : 0 - step));
    };
    switch (i32(i16(t))) {
    case 1:
        c.run(0x74C, 0x752, 4);
        // Freeing the slot must end the handler here, since the code after the switch would go on
        // moving and drawing it.
        st8(s + kKind, 0);
        c.call(p_stv::f_06005CD8, 0x754, kStageEnd, kControlSlots, kControlSlotCount);
        c.run(0x758, 0x762, 6);
        mark_gone();
        return;
    case 15: {
        c.run(0x770, 0x776, 4);
        const u32 e = c.call(p_stv::f_06005D8C, 0x778, kLargeExplosion, kDebrisSlots, kDebrisSlotCount);
        c.run(0x77C, 0x780, 3);
        if (e != 0) {
            c.run(0x782, 0x79A, 12);
            st32(e + kSpawnedX, ld32(s + kX));
            st32(e + kSpawnedY, ld32(s + kY));
            st32(e + kSpawnedZ, ld32(s + kZ));
            st16(e + kSpawnedSize, 0x0800);
        }
        break;
    }
    case 30: {
        c.run(0x7A0, 0x7A6, 4);
        // Only a zero result adds one to kSpawnWord; otherwise the explosion simply goes on.
        if (c.call(p_stv::f_06005CD8, 0x7A8, kScreenFlash, kControlSlots, kControlSlotCount) == 0) {
            c.run(0x7AC, 0x7B4, 5);
            add16(s + kSpawnWord, 1);
        }
        break;
    }
    case 60:
    case 90:
        c.run(0x7C0, 0x7C8, 5);
        c.call(p_stv::f_0602EBDC, 0x7CA, s + kRecord, kBossBurst, kDebrisSlots, kDebrisSlotCount);
        c.run(0x7CE, 0x7F8, 22);
        push_back();
        // The count falls, so 90 comes first and takes 0x100 off the turn speed; 60 then adds
        // 0x200, leaving it 0x100 above where it began.
        add16(s + kTurnSpeed, t == 60 ? 0x0200 : 0xFF00);
        c.call(p_stv::f_06011B44, 0x7FA, 63);
        break;
    case 100:
        c.run(0x800, 0x806, 4);
        st32(p_stv::kCameraMode, 2);
        break;
    default: break;
    }
    c.run(0x808, 0x812, 6);
    // Even stored counts spawn a small explosion, so one is tried on alternate frames with the
    // size switching between 0x100 and 0x200. A count of 238 gives u = 2 and size 0x200; 236 gives
    // u = 0 and size 0x100.
    const u32 u = ld16(s + kTimer) & 3;
    if (u == 0 || u == 2) {
        c.run(0x814, 0x81A, 4);
        const u32 e = c.call(p_stv::f_06005D8C, 0x81C, kSmallExplosion, kDebrisSlots, kDebrisSlotCount);
        c.run(0x820, 0x824, 3);
        if (e != 0) {
            const u32 rx = c.random(0x826);
            c.run(0x82A, 0x836, 7);
            // The masked random value less 0x800000 spreads x from -0x800000 to +0x7FFFFF around
            // the boss.
            st32(e + kSpawnedX, ld32(s + kX) + (rx & 0x00FFFFFF) + 0xFF800000);
            const u32 ry = c.random(0x838);
            c.run(0x83C, 0x856, 14);
            // The mask leaves bit 21 out, so the y offset falls in one of two bands: -0x400000 to
            // -0x200001, or 0 to +0x1FFFFF.
            st32(e + kSpawnedY, ld32(s + kY) + (ry & 0x005FFFFF) + 0xFFC00000);
            st32(e + kSpawnedZ, ld32(s + kZ));
            st16(e + kSpawnedSize, u == 0 ? 0x0100 : 0x0200);
        }
    }
    c.run(0x858, 0x85C, 3);
    c.call(p_stv::f_060151AC, 0x85E, s);
    turn();
    draw(0x6E0);
}

void Boss::time_out() const {
    c.run(0x70C, 0x720, 12);
    st16(s + kCommand, 0);
    st16(s + kTimer, kHangFrames);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    c.call(p_stv::f_06027864, 0x722);
    c.run(0x726, 0x72A, 3);
    st8(s + kPhase, 14);
}

void Boss::escape() const {
    c.run(0xA58, 0xA5C, 3);
    c.call(p_stv::f_060151AC, 0xA5E, s);
    c.run(0xA62, 0xA68, 4);
    // A timer already at zero is not decremented again, as it would wrap to 0xFFFF and stop the
    // acceleration. Starting from 180, the 180th call brings it to zero and is the first to
    // accelerate.
    bool climb = ld16(s + kTimer) == 0;
    if (!climb) {
        add16(s + kTimer, 0xFFFF);
        climb = ld16(s + kTimer) == 0;
    }
    if (climb) {
        c.run(0xA6A, 0xA7A, 8);
        st32(s + kVelocityY, ld32(s + kVelocityY) + kClimb);
        st32(s + kVelocityZ, ld32(s + kVelocityZ) - kClimb);
    }
    c.run(0xA7C, 0xAAC, 30);
    // Position, velocity and push each lie as three consecutive longs in x, y, z order, which lets
    // one offset serve all three.
    for (u32 axis = 0; axis < 12; axis += 4)
        st32(s + kX + axis, ld32(s + kX + axis) + ld32(s + kVelocityX + axis) + ld32(s + kPushX + axis));
    // The margin grows with the boss's size, so it must be wholly outside before it counts as
    // gone: a size word of 0x100 adds 360 to half the screen's width and height.
    const u32 margin = u32((i32(lds16(s + kSizeWord)) * 360) >> 8);
    const u32 half_w = (ld32(p_stv::render_queue::kScreenWidth) >> 1) + margin;
    bool off = c.call(p_stv::f_0605376C, 0xAAE, lds16(s + kScreenX)) > half_w;
    c.run(0xAB2, 0xABA, 5);
    if (!off) {
        const u32 half_h = (ld32(p_stv::render_queue::kScreenHeight) >> 1) + margin;
        off = c.call(p_stv::f_0605376C, 0xABC, lds16(s + kScreenY)) > half_h;
        c.run(0xAC0, 0xAC4, 3);
    }
    if (off) {
        c.run(0xAC6, 0xACA, 3);
        st8(s + kKind, 0);
        c.call(p_stv::f_0603764A, 0xACC, kEscaped);
        c.call(p_stv::f_06005CD8, 0xAD4, kStageEnd, kControlSlots, kControlSlotCount);
        c.run(0xAD8, 0xAE2, 6);
        mark_gone();
        return;
    }
    c.run(0xAE4, 0xAE8, 3);
    // Destruction replaces the rest of the frame, because destruction() draws the boss itself.
    if (c.call(p_stv::f_06024826, 0xAEA, s, hit_block()) == kDestroyed) return destruction();
    turn();
    draw(0x6E0);
}

} // namespace p_arcade_2::boss

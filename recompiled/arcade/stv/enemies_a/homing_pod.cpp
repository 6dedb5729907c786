// A launched pod: it keeps its launch velocity for 30 frames, then pushes
// its x velocity toward the nearer player's x every frame without limit;
// throughout it falls faster up to 3.0 and sinks toward the play plane. It
// leaves at the screen edge, and a destroyed pod's slot becomes an explosion.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

// Each call copies an 8-byte hit block to the stack, does the work of the current phase and then
// runs one step shared by phases 0 to 3. The launch phase counts a timer down, and the homing
// phase changes the x velocity before the shared step moves the pod. The shared step may free the
// slot or turn it into an explosion, so nothing may touch the slot after it.
Routine r_0602BCD0{module, 0x0602BCD0, f_0602BCD0, 428};

namespace {
using namespace enemies_a;
constexpr u32 kPodKind = 0x83;
constexpr u32 kLaunch = 1, kHoming = 2, kDrift = 3;
constexpr u32 kLaunchTimer = 0x7A;
constexpr u32 kSteer = 0x800, kFallStep = 0x800, kFallLimit = 0x00030000;
constexpr u32 kDepthStep = 0x00010000;
constexpr u32 kLaunchSound = 0x2B;
constexpr u32 kFrameBytes = 8;

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    st8(self + object::kKind, kPodKind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, kSpritePatternTable);
    st16(self + slot::kPattern, 0x00F9);
    st16(self + slot::kColourRestore, 0x00E0);
    st16(self + slot::kColour, 0x00E0);
    st8(self + slot::kHitClass, 0xC5);
    st8(self + slot::kHitFlags, 0x20);
    st8(self + slot::kHitFlash, 0);
    st8(self + slot::kScoreCount, 0);
    st16(self + slot::kHitSize, 1);
    st16(self + slot::kSizeWord, 0x0180);
    st8(self + slot::kSizeByte, 12);
    st16(self + slot::kHitPoints, 10);
    st8(self + slot::kHitStrength, 10);
    st16(self + kLaunchTimer, 30);
    st16(self + slot::kStartDelay, 45);
    st16(self + slot::kSpeed, 0x0100);
    via_r4(ctx, tm, f_060315C4, self + slot::kRecord, 0x0602BD5E);
    project(ctx, tm, self, 0x0602BD66);
    next_phase(self);
    sound_effect(ctx, tm, kLaunchSound, 0x0602BD76);
}

void steer(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0602E804, 0x0602BD8A);
    // The low byte of the result is the player index, sign-extended before it scales into the
    // position table.
    const u32 player = u32(exts8(r[0]));
    const i32 px = i32(ld32(kPlayerPositions + kPlayerPositionSize * player));
    const u32 vx = ld32(self + slot::kVelocityX);
    // Equal positions count as not greater and push toward smaller x. A constant push adds up: 32
    // frames on one side change the velocity by 0x10000, so the pod overshoots and swings back.
    st32(self + slot::kVelocityX, px > i32(ld32(self + slot::kX)) ? vx + kSteer : vx - kSteer);
}

// The frame's fall, depth step, move, edge test, hit test and draw.
void common_step(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_block) {
    u32* r = ctx.r;
    const u32 vy = ld32(self + slot::kVelocityY);
    // The limit is tested before adding, so the velocity can pass it by less than one step. From
    // rest it takes 96 frames to reach 0x30000; a negative velocity is first braked at the same
    // rate.
    if (i32(vy) < i32(kFallLimit)) st32(self + slot::kVelocityY, vy + kFallStep);
    r[4] = self + slot::kRecord;
    r[5] = kDepthStep;
    polled_call(ctx, tm, f_0602772A, 0x0602BDD6);
    via_r4(ctx, tm, f_06014412, self, 0x0602BDDE);
    // The edge test follows the move and comes before the hit test and the draw, so a pod that has
    // just left gets neither.
    if (via_r4(ctx, tm, f_06014634, self, 0x0602BDE6) != 0) {
        free_object(self);
        return;
    }
    r[4] = self;
    r[5] = hit_block;
    polled_call(ctx, tm, f_06024826, 0x0602BDF8);
    // A result of -1 means the pod was destroyed. The slot is handed to the explosion, so this
    // path must return without drawing.
    if (r[0] == u32(-1)) {
        r[4] = enemy_entry::kPodExplosion;
        r[5] = self;
        polled_call(ctx, tm, f_06005F68, 0x0602BE0A);
        return;
    }
    r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0600ECAA, 0x0602BE16);
}
} // namespace

void f_0602BCD0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602BCD0);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    r[15] -= kFrameBytes;
    const u32 hit_block = r[15];
    st32(hit_block, ld32(kPodHitBlock));
    st32(hit_block + 4, ld32(kPodHitBlock + 4));
    const u32 phase = ld8(self + object::kPhase);
    if (phase <= kDrift) {
        if (phase == 0) set_up(ctx, tm, self);
        // The setup call falls in here too and counts as the first of the 30 frames. The local
        // phase is not reread, so steering starts one call after the timer reaches 0.
        if (phase <= kLaunch) {
            const u32 timer = ld16(self + kLaunchTimer) - 1;
            st16(self + kLaunchTimer, timer);
            if (u16(timer) == 0) next_phase(self);
        } else if (phase == kHoming) {
            steer(ctx, tm, self);
        }
        common_step(ctx, tm, self, hit_block);
    }
    // Undoes the entry in reverse order: the local block, the return address, then r14.
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv

// The ways a set-up player object comes into play: the wait for release,
// the entry flight onto the start point, the take-off (start, wait, climb)
// and the descent (start, descent, climb-out).
#include "recompiled/arcade/stv/player_ships/player_handler.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv::ships::handler {
namespace {
// Moves a player object, whose slot address stays in r14, one frame further towards play. The wait
// takes its next phase from a table, the entry flight goes straight to play, and the take-off and
// the descent each end in a climb that shares climb and climb_ends. The two start phases set their
// values and run the following phase in the same frame. kBankIndex serves as the take-off's
// counter and holds the descent's progress value. On reaching play, the player's presence byte and
// the phase byte are set together.
constexpr u32 kReleaseFlash = 120;
constexpr u32 kEngineSoundCode = 24;
constexpr u32 kTakeoffWait = 20;
// A climb from zero velocity, with nothing else changing it, ends on the 86th frame here (86 *
// 0x300 passes 1.0) and on the 103rd with the descent's values.
constexpr u32 kTakeoffClimbStep = 0x300, kTakeoffClimbEnd = 0xFFFF0000;  // -1.0
constexpr u32 kDescentClimbStep = 0x500, kDescentClimbEnd = 0xFFFE0000;  // -2.0
constexpr u32 kDescentLength = 0x00B40000; // 180.0
constexpr u32 kTopSpeed = 0x00040000, kEndSpeed = 0x4000;
constexpr i32 kControlFrom = 90, kDescentEnd = 5;
constexpr u32 kDecayFrames = 20;

void engine_sound(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kEngineSoundCode;
    // The result is kept per player because climb_ends needs it again for its last call.
    st16(control::kEngineSound + 2 * player(), direct(ctx, tm, f_0604C3DC, ret));
}
void steer(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[5] = lds16(kHeldButtons);
    on_slot(ctx, tm, f_0601A878, ret);
}
// A climb frame: steering, hit intake and the move before the y velocity is
// lowered; true when the climb is over.
bool climb(SH2Context& ctx, const Timing& tm, u32 step, u32 end, u32 ret) {
    steer(ctx, tm, ret);
    on_slot(ctx, tm, f_0601AF42, ret + 6);
    on_slot(ctx, tm, f_0601A9B2, ret + 10);
    const u32 s = ctx.r[14];
    st32(s + slot::kVelocityY, ld32(s + slot::kVelocityY) - step);
    branch_poll(ctx, tm);
    // Signed and strict: a velocity exactly at the limit gives one more climb frame.
    return i32(ld32(s + slot::kVelocityY)) < i32(end);
}
} // namespace

void climb_ends(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // The climb's last velocity is handed to the extra velocity with a decay count of 20, and must
    // be copied before the call that receives the count.
    st32(s + slot::kExtraX, ld32(s + slot::kVelocityX));
    st32(s + slot::kExtraY, ld32(s + slot::kVelocityY));
    st32(s + slot::kExtraZ, ld32(s + slot::kVelocityZ));
    r[5] = kDecayFrames;
    on_slot(ctx, tm, f_06014F80, ret);
    st8(kPresence + player(), kInPlay);
    st8(s + field::kPhase, kPlayPhase);
    st16(s + field::kFlags, ld16(s + field::kFlags) & kEffectsCleared);
    r[4] = ld16(control::kEngineSound + 2 * player());
    polled_call(ctx, tm, f_0604C4F8, ret + 0x20);
}

// A stage outside the table's seven entries reads beyond the copy, as the
// game does; the stage set-up asks for the wait only in stages 3 and 4.
Next wait_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    branch_poll(ctx, tm);
    // Until the parts frame is nonzero the phase stays as it is and the flash is held at 0.
    if (ld16(s + field::kPartsFrame) == 0) {
        st8(s + slot::kFlash, 0);
        return Next::tail;
    }
    st8(s + slot::kFlash, kReleaseFlash);
    // The table copy on the stack holds longs, and the SH-2 is big-endian, so the phase is the
    // byte at +3: stage 3 reads byte 15 of the table.
    const u32 entry = r[15] + kFramePhases + 4 * ld32(kCurrentStage);
    st8(s + field::kPhase, ld8(entry + 3));
    // A table entry that leads straight to play has no later phase to set the presence byte, so it
    // is set here.
    if (ld8(s + field::kPhase) == kPlayPhase) st8(kPresence + player(), kInPlay);
    st32(s + slot::kExtraY, 0);
    st32(s + slot::kExtraX, 0);
    return Next::tail;
}

Next entry_flight_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    on_slot(ctx, tm, f_0601AF42, 0x06019AA4);
    on_slot(ctx, tm, f_0601A9D4, 0x06019AA8);
    const u32 s = r[14];
    r[4] = s + slot::kVelocityX;
    r[5] = s + slot::kStepX;
    // A nonzero result means the flight goes on; presence and phase change on the first zero.
    if (direct(ctx, tm, f_06004348, 0x06019AB4) != 0) return Next::tail;
    st8(kPresence + player(), kInPlay);
    st8(s + field::kPhase, kPlayPhase);
    return Next::tail;
}

Next takeoff_start_phase(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    st16(s + slot::kBankIndex, kTakeoffWait);
    // Marks the engine sound as started; descent_phase tests the same flag to start the sound just
    // once.
    st16(s + field::kFlags, ld16(s + field::kFlags) | kSoundFlag);
    engine_sound(ctx, tm, 0x06019AE4);
    st8(s + field::kPhase, 8);
    return takeoff_wait_phase(ctx, tm);
}

Next takeoff_wait_phase(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    // The old value is tested, so a start of 20 changes the phase on the 22nd pass, the first of
    // which is the start frame itself.
    const u32 n = lds16(s + slot::kBankIndex);
    st16(s + slot::kBankIndex, n - 1);
    if (i32(n) < 0) st8(s + field::kPhase, 9);
    on_slot(ctx, tm, f_0601A9B2, 0x06019B08);
    return Next::tail;
}

Next takeoff_climb_phase(SH2Context& ctx, const Timing& tm) {
    if (climb(ctx, tm, kTakeoffClimbStep, kTakeoffClimbEnd, 0x06019B14)) climb_ends(ctx, tm, 0x06019B5A);
    return Next::tail;
}

Next descent_start_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // The target is the present point with 180.0 added to y. The step fields hold it, and
    // descent_phase passes them on each frame.
    st32(s + slot::kStepX, ld32(s + slot::kX));
    st32(s + slot::kStepY, ld32(s + slot::kY) + kDescentLength);
    st32(s + slot::kStepZ, ld32(s + slot::kZ));
    r[4] = s + slot::kRecord;
    r[5] = s + slot::kStepX;
    polled_call(ctx, tm, f_06014C24, 0x06019BC2);
    st8(s + field::kPhase, 5);
    return descent_phase(ctx, tm);
}

Next descent_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    r[4] = s + slot::kRecord;
    r[5] = s + slot::kStepX;
    r[6] = kTopSpeed;
    r[7] = kEndSpeed;
    // The result is stored first and read back as a signed word by both limits below.
    st16(s + slot::kBankIndex, direct(ctx, tm, f_06014C80, 0x06019BDE));
    on_slot(ctx, tm, f_0601AF42, 0x06019BE6);
    // Below 90 the player can steer, and below 5 the phase moves on. The second test sits inside
    // the first, so a value that falls from 90 or more to under 5 in one frame still gets steering
    // and the engine sound.
    if (i32(lds16(s + slot::kBankIndex)) < kControlFrom) {
        steer(ctx, tm, 0x06019BF8);
        if ((ld16(s + field::kFlags) & kSoundFlag) == 0) {
            st16(s + field::kFlags, ld16(s + field::kFlags) | kSoundFlag);
            engine_sound(ctx, tm, 0x06019C10);
        }
        if (i32(lds16(s + slot::kBankIndex)) < kDescentEnd) st8(s + field::kPhase, ld8(s + field::kPhase) + 1);
    }
    branch_poll(ctx, tm);
    // The move is also made on the frame that changes the phase.
    on_slot(ctx, tm, f_0601A9B2, 0x06019C30);
    return Next::tail;
}

Next descent_climb_phase(SH2Context& ctx, const Timing& tm) {
    if (climb(ctx, tm, kDescentClimbStep, kDescentClimbEnd, 0x06019C3C)) climb_ends(ctx, tm, 0x06019C82);
    return Next::tail;
}

} // namespace p_stv::ships::handler

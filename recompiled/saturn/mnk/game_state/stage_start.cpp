// The start of a stage: its stage phase, the per-stage pools, the stage
// program and data with the program's set-up, the rank, the sound bank and
// music, the ships, the lock-on and status bookkeeping, the input sources and
// the fade-in; and the stage loader that brings the stage program and data in.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_060176E0(SH2Context& ctx);
void f_060211A0(SH2Context& ctx);
void f_06021F52(SH2Context& ctx);
void f_060225C4(SH2Context& ctx);
void f_060277BC(SH2Context& ctx);
void f_0602A6F2(SH2Context& ctx);
void f_0604F438(SH2Context& ctx);
void f_06057118(SH2Context& ctx);
void f_0605729C(SH2Context& ctx);

Routine r_06013A0C{module, 0x06013A0C, f_06013A0C, 255};
Routine r_06014B3E{module, 0x06014B3E, f_06014B3E, 195};

namespace {
using namespace flow;

constexpr u32 kProgramAtFirst = 0x06068DFC;
constexpr u32 kProgramAtSecond = 0x06068E0C;
constexpr u32 kDataAt = 0x00200000;
constexpr u32 kLastStageDataAt = 0x0025A800;
constexpr u32 kLastPhase = 7;
constexpr u32 kBonusStart = 8;
constexpr u32 kHalf = 0x8000;
// What one stage phase needs: the addresses of two file names, the address of the word that holds
// the program's load address, the set-up entry, and the bits handed on to the ship start.
struct StageProgram {
    u32 program_name, program_at, data_name, set_up, start_bits;
};
// Indexed by phase less one. Phases 3 and 4 carry the bonus start bit.
constexpr StageProgram kStagePrograms[] = {
    {0x0606ADD4, kProgramAtFirst, 0x0606AE1A, 0x060E0308, 0},
    {0x0606ADF2, kProgramAtSecond, 0x0606AE41, 0x060E01A2, 0},
    {0x0606ADDE, kProgramAtSecond, 0x0606AE27, 0x060E0198, kBonusStart},
    {0x0606ADE8, kProgramAtFirst, 0x0606AE34, 0x060E098C, kBonusStart},
    {0x0606ADFC, kProgramAtSecond, 0x0606AE4E, 0x060E0224, 0},
    {0x0606AE06, kProgramAtSecond, 0x0606AE5B, 0x060E1878, 0},
    {0x0606AE10, kProgramAtSecond, 0x0606AE68, 0x060E0000, 0},
};
// 65536.0 and 1.0 as IEEE 754 doubles, high word first.
constexpr u32 kDepthScale[2] = {0x40F00000, 0};
constexpr u32 kOne[2] = {0x3FF00000, 0};

constexpr u32 kDemoDirectory = 0x0606ADC0;
constexpr u32 kDemoFile = 0x0606ADC7;
constexpr u32 kDemoFileAt = 0x25E7E000;
constexpr u32 kDemoBank = 1;

// Requests an object run by the given handler, with the same two other arguments for every object
// started here.
void spawn(SH2Context& ctx, const Timing& tm, u32 handler, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[4] = handler;
    ctx.r[5] = 0;
    ctx.r[6] = 7;
    polled_call(ctx, tm, f_06007C38, ret);
}
// A player whose view buttons or analog view control let them choose the view.
bool can_choose(u32 player) {
    const u32 settings = kControlSettings + kControlSettingsSize * player;
    if (ld16(settings + control::kViewFirst) != 0 || ld16(settings + control::kViewSecond) != 0) return true;
    // The view control setting counts only when the pad in use is the analog one.
    return ld16(kPadDeviceKind + 2 * player) == kAnalogDevice &&
           ld16(settings + control::kViewControl) == control::kAxisView;
}
} // namespace

// Loads the stage program and data for kStagePhase, runs the program's set-up and starts the
// stage's standing objects. The phase's start bits are returned in r[0].
void f_06013A0C(SH2Context& ctx) {
    enter(ctx, r_06013A0C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = kShadowDirection;
    // In 16.16 fixed point 0x8000 is 0.5.
    st32(r[14] + 0, kHalf);
    st32(r[14] + 4, kHalf);
    // The depth reference is computed in double precision, as the game does;
    // the product's place is given up by the conversion.
    r[15] -= 8;
    // Eight bytes for the double result; its address is pushed last, after both operands.
    r[13] = r[15];
    // Low words go first because the stack grows down, which leaves each double high word first in
    // memory. Nothing here takes the operands or the result back off, so the two calls must leave
    // the stack level for the pops at the end.
    push(ctx, kOne[1]);
    push(ctx, kOne[0]);
    push(ctx, kDepthScale[1]);
    push(ctx, kDepthScale[0]);
    push(ctx, r[13]);
    polled_call(ctx, tm, f_0605729C, 0x06013A42);
    polled_call(ctx, tm, f_06057118, 0x06013A48);
    block(ctx, tm, 6);
    // 65536.0 times 1.0 gives 0x10000, which is 1.0 in 16.16.
    st32(r[14] + 8, r[0]);

    r[12] = ld32(kStagePhase);
    r[4] = r[12];
    polled_call(ctx, tm, f_0601250E, 0x06013A56);
    r[11] = 0; // start bits
    block(ctx, tm, 6);
    // The subtraction is unsigned, so phase 0 wraps to 0xFFFFFFFF and fails the test like 8 and
    // above. Those phases load nothing and return zero start bits.
    if (r[12] - 1 < kLastPhase) {
        const StageProgram& s = kStagePrograms[r[12] - 1];
        block(ctx, tm, 5);
        r[4] = s.program_name;
        // The table gives where the load address is stored, so it is read from memory here.
        r[5] = ld32(s.program_at);
        // The return addresses of successive phases lie 0x18 apart: phase 1 uses 0x06013A7A, phase
        // 2 0x06013A92.
        polled_call(ctx, tm, f_060121FC, 0x06013A7A + 0x18 * (r[12] - 1));
        block(ctx, tm, 4);
        r[4] = s.data_name;
        r[5] = r[12] == kLastPhase ? kLastStageDataAt : kDataAt;
        polled_call(ctx, tm, f_060121FC, 0x06013A82 + 0x18 * (r[12] - 1));
        block(ctx, tm, 3);
        // The entry belongs to the stage program, so it can be called only after the load above.
        polled_via(ctx, tm, s.set_up, 0x06013A88 + 0x18 * (r[12] - 1));
        block(ctx, tm, 2);
        r[11] = s.start_bits;
    }
    spawn(ctx, tm, via::kLinkedEntryRunner, 0x06013B4C);
    spawn(ctx, tm, via::kCamera, 0x06013B58);

    block(ctx, tm, 10);
    const u32 ships = ld16(kShipWord);
    bool enabled = ld8(kGameVariant) != 0 && !(ships & ship_flag::kOut1) && can_choose(0);
    if (!enabled) {
        block(ctx, tm, 10);
        enabled = !(ships & ship_flag::kOut2) && can_choose(1);
    }
    block(ctx, tm, 3);
    // stage_play tests this for nonzero before its view selection call.
    st32(kViewSelect, enabled ? u32(-1) : 0);
    if (r[12] != kLastPhase) spawn(ctx, tm, via::kKind9Spawner, 0x06013BEC);
    block(ctx, tm, 8);
    r[0] = r[11];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Runs the whole stage start in a fixed order: phase, pools, stage load, sound bank, music, ships,
// bookkeeping and fade-in. Later steps use what earlier ones leave in kStagePhase and on the
// stack.
void f_06014B3E(SH2Context& ctx) {
    enter(ctx, r_06014B3E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    // The eight bank bytes are copied above the word at r[15], which is kept for the start bits.
    st32(r[15] + 4, ld32(kStageBankTable));
    st32(r[15] + 8, ld32(kStageBankTable + 4));
    // Set before the loader, the bank choice and the second f_0601250E call, which all read it.
    st32(kStagePhase, ld8(kStagePhaseTable + ld32(kStageNumber)));
    polled_call(ctx, tm, f_060176E0, 0x06014B6A);
    polled_call(ctx, tm, f_060277BC, 0x06014B70);

    block(ctx, tm, 4);
    r[14] = ld8(kModeByte);
    if (r[14] == 14) {
        block(ctx, tm, 3);
        r[4] = kDemoDirectory;
        polled_call(ctx, tm, f_060124A8, 0x06014B82);
        block(ctx, tm, 4);
        r[4] = kDemoFile;
        r[5] = kDemoFileAt;
        polled_call(ctx, tm, f_060121FC, 0x06014B8C);
    } else {
        block(ctx, tm, 4);
        if (ld32(kTextLanguage) == 0) polled_call(ctx, tm, f_06012CC8, 0x06014B9A);
    }
    polled_call(ctx, tm, f_06013A0C, 0x06014BA0);
    block(ctx, tm, 2);
    // Saved at once because the following calls overwrite r[0]; the ship start takes it back from
    // here.
    st32(r[15], r[0]);
    polled_call(ctx, tm, f_06013778, 0x06014BA8);

    block(ctx, tm, 6);
    r[13] = ld8(kCurrentSoundBank);
    r[14] = ld8(kModeByte);
    if (r[14] == 14) {
        block(ctx, tm, 3);
        // The bank call is skipped when the wanted bank is already current. The demo wants bank 1
        // whatever its phase.
        if (r[13] != kDemoBank) {
            r[4] = kDemoBank;
            polled_call(ctx, tm, f_0604F438, 0x06014BC2);
        }
    } else {
        block(ctx, tm, 6);
        // One byte per phase: phase 3 reads the fourth byte of the copy. The eight bytes cover
        // phases 0 to 7.
        r[4] = ld8(r[15] + 4 + ld32(kStagePhase));
        if (r[4] != r[13]) polled_call(ctx, tm, f_0604F438, 0x06014BDA);
    }
    // Follows the bank choice so the music is asked for with the stage's bank selected. Outside
    // modes 6 and 7 it just marks that no music is held.
    polled_call(ctx, tm, f_0601203E, 0x06014BE0);
    block(ctx, tm, 2);
    r[4] = ld32(r[15]);
    polled_call(ctx, tm, f_0601AFA6, 0x06014BE8);
    polled_call(ctx, tm, f_060125DE, 0x06014BEE);
    block(ctx, tm, 3);
    r[4] = ld32(kStagePhase);
    polled_call(ctx, tm, f_0601250E, kStageStartGroupReturn);
    polled_call(ctx, tm, f_060211A0, 0x06014CA4);
    polled_call(ctx, tm, f_0602A6F2, 0x06014CAA);
    polled_call(ctx, tm, f_060225C4, 0x06014CB0);
    polled_call(ctx, tm, f_06021F52, 0x06014CB6);
    // The fade-in comes last; it sets the picture dark and then starts the fade, once the stage is
    // in place.
    polled_call(ctx, tm, f_06014E7A, 0x06014CBC);
    block(ctx, tm, 6);
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk

// The enemy kit of stepping, plane placement, direction vectors, eased depth
// moves, distance keeping and slot counting that the large enemies, the
// other enemies, the scene objects and the stage overlays call.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_060415EC(SH2Context& ctx); // long at r4 toward r5 by at most r6; r0 -1, 0 or 1
void f_06041634(SH2Context& ctx); // the same on a signed word
void f_060415A0(SH2Context& ctx); // record r4's depth += its depth velocity
void f_060415AA(SH2Context& ctx); // record r4's +68 pulled by the sign of +44
void f_06041698(SH2Context& ctx); // velocity r4 drives position r5 toward r6 at rate r7
void f_06041726(SH2Context& ctx); // the same with a wider settling band
void f_060417BE(SH2Context& ctx); // the same settling on resting velocity r5
void f_060421E6(SH2Context& ctx); // slot r4 re-anchored on current_entry_1
void f_0604220A(SH2Context& ctx); // the same without the depth
void f_06042232(SH2Context& ctx); // slot r4's position less its own entry's shift
void f_06042248(SH2Context& ctx); // slot r4's offsets less its own entry's shift
void f_060422A4(SH2Context& ctx); // list r4 filled from progress table r5
void f_060423E0(SH2Context& ctx); // vector r4 from direction r5 and speed r6
void f_06042402(SH2Context& ctx); // vector r4 += offset (r6, r7) turned by r5
void f_0604249C(SH2Context& ctx); // offset (r5, r6) turned by r4 into the stacked vector
void f_06042550(SH2Context& ctx); // r0 = slots of other kinds than r4 in a range
void f_0604146A(SH2Context& ctx); // record r4's eased depth move by move_flags r5
void f_06041FC0(SH2Context& ctx); // eased move of record r4 toward r5 at rate r6 started
void f_060420F4(SH2Context& ctx); // one frame of that move; r0 -1, 0 or 1
void f_06042016(SH2Context& ctx); // the same against the scroll speed
void f_06041F3A(SH2Context& ctx); // the start against the scroll speed
void f_06041CAC(SH2Context& ctx); // record r4's x velocity nudged to hold distance r6
void f_06041D3C(SH2Context& ctx); // the same on y
void f_0604186E(SH2Context& ctx); // record r4's x velocity set to hold distance r5
void f_06041960(SH2Context& ctx); // the same on y, unlimited
void f_06041A1E(SH2Context& ctx); // velocity r4 set to hold distance r7 at r6
void f_06041B60(SH2Context& ctx); // velocity r4 built up to hold distance r7 at r6
void f_0604230C(SH2Context& ctx); // r0 = 1 when record r4 may fire, 0 not, -1 off screen
void f_0604237A(SH2Context& ctx); // the same, the distance stored at r6
void f_06042974(SH2Context& ctx); // shot pattern r5 fired from record r4
void f_06041DBC(SH2Context& ctx); // animated part at offset (r5, r6) of record r4 this frame
void f_06041E54(SH2Context& ctx); // the same turned by the record's heading
void f_06042590(SH2Context& ctx); // one-shot animation of eight patterns (object handler)
void f_060426EA(SH2Context& ctx); // the same of thirteen overlay patterns (object handler)
void f_06042826(SH2Context& ctx); // one-shot animation from an appearance record (object handler)
void f_0604505A(SH2Context& ctx); // child of slot r4 near current_entry_1; r0 band 0, 1, 2
void f_06044F86(SH2Context& ctx); // child of slot r4 below the plane at speed r5
void f_06045506(SH2Context& ctx); // child of slot r4 about current_entry_2's depth
void f_06042CC0(SH2Context& ctx); // falling object on current_entry_2 (object handler)
void f_060429F4(SH2Context& ctx); // falling object on current_entry_1 (object handler)
void f_06043002(SH2Context& ctx); // debris piece that bursts on hits and solid cells (object handler)
void f_060439EA(SH2Context& ctx); // r0 = heading word toward the target player, one step out
void f_06043D52(SH2Context& ctx); // part of slot r4 spawned at offset (r6, r7)
void f_06043276(SH2Context& ctx); // charging shot part, fires on a negative step (object handler)
void f_060434CA(SH2Context& ctx); // the same, fires on any signal (object handler)
void f_0604372A(SH2Context& ctx); // animated effect part riding on its parent (object handler)
void f_060447EA(SH2Context& ctx); // part r4 on its parent at angle r5; r0 1 when the parent is gone
void f_06043A7C(SH2Context& ctx); // part that rides, then detaches and flies (object handler)
void f_06044C2C(SH2Context& ctx); // point r4 snapped onto r5 per axis within r6; r0 axis bits
void f_06043F98(SH2Context& ctx); // splitting carrier (object handler)
void f_06044D54(SH2Context& ctx); // record r4's position += velocity, three axes
void f_060448E0(SH2Context& ctx); // converging particle r4 toward point r5; r0 0, 1 or 2
void f_060449BE(SH2Context& ctx); // scattering particle r4; r0 2 when its drift ended
void f_06044CB4(SH2Context& ctx); // velocity r6 stopped per axis near r5; r0 stopped axes
void f_06043E00(SH2Context& ctx); // aimed charging shot part (object handler)
void f_06044D42(SH2Context& ctx); // record r4's position += velocity, x and y
void f_06044D6E(SH2Context& ctx); // record r4's default look, size r5, pattern group r6
void f_06044DA0(SH2Context& ctx); // part r5 of parent r4 at (r6, r7) with its pattern cycle
void f_06044E14(SH2Context& ctx); // the same turned by the parent's heading
void f_06044F0A(SH2Context& ctx); // emitter of slot r4 chosen by stage and frame kind; record on the stack
void f_06045106(SH2Context& ctx); // effect behind an emitter on the frame plane (object handler)
void f_060453AC(SH2Context& ctx); // eight-pattern effect on the current frame plane (object handler)
void f_06045706(SH2Context& ctx); // thirteen-pattern effect down to the second frame plane (object handler)
void f_0604560A(SH2Context& ctx); // child of slot r4 about the second frame plane, moved by the stacked offset
void f_060458D8(SH2Context& ctx); // slot r4's destruction fields from record r5, spawn index r6
void f_06045990(SH2Context& ctx); // falling wreck of a destroyed enemy (object handler)
void f_060461F0(SH2Context& ctx); // wreck bursting at scattered points (object handler)

// Routines of other parts of the program, reached by their SH-2 entries.
namespace kit_entry {
constexpr u32 kDivide = 0x06053098; // r0 = r1 / r0
constexpr u32 kScrollShare = 0x0604A410;  // record r4's velocity += scroll_step / r5
constexpr u32 kFallStep = 0x06040D34;     // speed at r4 pulls value at r5; r0 = 1 on landing
constexpr u32 kBounceSpeed = 0x06040CE2;  // r0 = upward speed for a rise of |r4|
constexpr u32 kOutOfView = 0x0604AEE4;    // r0 = -1 when record r4 is out of view
// Child handlers that the falling objects give their spawn records.
constexpr u32 kSinkingChild = 0x060453AC;
constexpr u32 kBouncingChild = 0x06045106;
constexpr u32 kLandingChild = 0x06045706;
constexpr u32 kPhaseStep = 0x0602E5AE; // phase word r4 advanced by r5, limit r6 patterns
constexpr u32 kOnScreen = 0x0604AE64; // r0 = 0 when record r4 is inside the screen by margin r5
constexpr u32 kNearerDistance = 0x0604A47C; // r0 = record r4's distance to the nearer player
constexpr u32 kShiftLeft = 0x060534F4;      // r0 = r0 << r1
constexpr u32 kOnEntryPlane = 0x06040904;   // record r5 of slot r4 on a linked entry's plane
constexpr u32 kPlaceAround = 0x06040F58;    // records r4 about record r5 by offset list r6
constexpr u32 kBreakUp = 0x06049850;        // record r4 given an explosion's look
constexpr u32 kInView = 0x0604AF96;         // r0 = -1 when record r4 is outside the view by margin r5
} // namespace kit_entry

namespace enemies_f {
// An object handler's phase past running (2 or more) returns at once.
inline bool returns_idle(SH2Context& ctx, u32 phase) {
    if (phase <= 1) return false;
    rts(ctx);
    return true;
}
} // namespace enemies_f

} // namespace p_stv

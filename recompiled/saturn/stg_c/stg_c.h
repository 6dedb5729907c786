// The stage 4 overlay's layer routines, its boss parts and the steering of
// its roaming enemies.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_c/module.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_c {

void f_060E0000(SH2Context& ctx); // -1 while the crowd of kinds 0x90 and 0xCB is within its limit
void f_060E005A(SH2Context& ctx); // the same over six kinds with the second limits
void f_060E00EE(SH2Context& ctx); // carrier of a player's ship on the NBG0 layer
void f_060E0474(SH2Context& ctx); // opening layer's script, NBG0 set up for the next layer
void f_060E0630(SH2Context& ctx); // layer faded out as it passes the camera, then retired
void f_060E07DE(SH2Context& ctx); // layer depth moved by the travel speed
void f_060E07EE(SH2Context& ctx); // travel speed controller
void f_060E098C(SH2Context& ctx); // stage 4 set-up

void f_060E0C94(SH2Context& ctx); // course plane 1 on NBG1's configuration, item 8 streamed
void f_060E0CE8(SH2Context& ctx); // course plane 2 on NBG1, item 9 streamed
void f_060E0D42(SH2Context& ctx); // end plane on NBG0, no handler
void f_060E0DBC(SH2Context& ctx); // course plane 3 on NBG0
void f_060E0DFE(SH2Context& ctx); // course plane 4 on NBG1
void f_060E0E40(SH2Context& ctx); // NBG2 layer, added onto the screens behind
void f_060E0EE4(SH2Context& ctx); // the same replacing NBG2, NBG0 and NBG1 off, priority 6
void f_060E0F62(SH2Context& ctx); // end plane after NBG0 and NBG2 close

void f_060E0FA6(SH2Context& ctx); // record vector component from a word list
void f_060E0FE2(SH2Context& ctx); // record vector component set to one value
void f_060E1068(SH2Context& ctx); // 0 when vectors v and v + 1 agree in component c
void f_060E10B8(SH2Context& ctx); // vector 1 stepped toward vector 2 in the frame's slot
void f_060E1200(SH2Context& ctx); // chain arm broken, its controller told
void f_060E1264(SH2Context& ctx); // chain arm (kind 122)

void f_060E1FB4(SH2Context& ctx); // expanding projectile and its puff (kind 121)

void f_060E21B0(SH2Context& ctx); // part object's common fields
void f_060E2228(SH2Context& ctx); // pair launched along the part's aim
void f_060E229C(SH2Context& ctx); // rotating gun turret (kind 123)
void f_060E268C(SH2Context& ctx); // scripted-direction gun part (kind 124)

void f_060E29B0(SH2Context& ctx); // aimed burst gun part (kind 125)
void f_060E2CE6(SH2Context& ctx); // boss core gun (kind 126)

void f_060E3130(SH2Context& ctx); // steered angle toward the mode's target
void f_060E334A(SH2Context& ctx); // target to either side of x 0
void f_060E338C(SH2Context& ctx); // target in the wide band
void f_060E33C2(SH2Context& ctx); // target near the nearest ship, new velocity steps
void f_060E346C(SH2Context& ctx); // the same with a y band by the play area

void f_060E3514(SH2Context& ctx); // large enemy: seek target by the nearest ship
void f_060E360E(SH2Context& ctx); // large enemy: next seek target by movement mode
void f_060E3738(SH2Context& ctx); // large enemy: -1 while the attack goes on
void f_060E382E(SH2Context& ctx); // large enemy: scripted guns' command word
void f_060E38F0(SH2Context& ctx); // large enemy: phase 6 set up
void f_060E392C(SH2Context& ctx); // large enemy: phase 4 set up, timer by age level
void f_060E39AE(SH2Context& ctx); // large enemy: phase 5 set up
void f_060E3A24(SH2Context& ctx); // large enemy: dash phase set up
void f_060E3A74(SH2Context& ctx); // large enemy: command words cleared
void f_060E3A8A(SH2Context& ctx); // large enemy: next action chosen
void f_060E3D88(SH2Context& ctx); // large enemy (kind 127)

void f_060E454E(SH2Context& ctx); // scenery sprite fixed beyond linked entry 4
void f_060E464C(SH2Context& ctx); // banking gunship (kind 0x8E) and its wreck
void f_060E4DD8(SH2Context& ctx); // linked burst-firing enemy

void f_060E5420(SH2Context& ctx); // first record placed, children spawned, both drawn
void f_060E54C8(SH2Context& ctx); // behaviour word carried out, its sprite pattern
void f_060E5882(SH2Context& ctx); // walk and hop on the ground, one frame

void f_060E5BB0(SH2Context& ctx); // level table: chain counts, run as code
void f_060E5BB8(SH2Context& ctx); // level table: second counts, run as code
void f_060E5BC0(SH2Context& ctx); // level table: paired counts, run as code
void f_060E5BC8(SH2Context& ctx); // level table: timer words, run as code
void f_060E6298(SH2Context& ctx); // data-area entry into the burst enemy's closing steps
void f_060E776C(SH2Context& ctx); // the gunship's hit points, run as code
void f_060EB050(SH2Context& ctx); // the burst enemy's hit points, run as code

// The body of f_060E5420 without its entry, for the code that runs into it.
void place_record_and_draw(SH2Context& ctx, const Timing& tm);
// The burst-firing enemy's last steps in its own frame (scratch long, then PR
// and r8 to r14; r14 the slot, r9 the release routine, r10 the shot's word,
// r12 the freed kind): the reversed shot when shot is set, then the view-box
// test and removal, or the placement and drawing.
void burst_closing_steps(SH2Context& ctx, const Timing& tm, bool shot);

using p_mnk::copy_table;
using p_mnk::copy_table_words;
using p_mnk::OverlayCode;

// Offset in a record of component c of vector v: 6v wraps as a signed byte.
inline u32 vector_offset(u32 v, u32 c) {
    return kRecordVectors + exts8(6 * v) + 2 * c;
}

} // namespace p_stg_c

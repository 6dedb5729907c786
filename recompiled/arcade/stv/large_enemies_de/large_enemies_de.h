// The large enemies' record kit (motion groups cleared, a shadow record, run
// records filled from descriptions and placed on a layer), the offset
// placement of a record run, and the twin-gun enemy's pattern step.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

void f_060407FA(SH2Context& ctx); // motion groups of slot r4 cleared unless kept by r5
void f_0604083C(SH2Context& ctx); // record r5 of slot r4's run made its shadow
void f_0604086A(SH2Context& ctx); // record of slot r4's run placed on a layer
void f_06040D90(SH2Context& ctx); // records from r4 filled from description table r5
void f_06040E2C(SH2Context& ctx); // pieces from r4 placed about leader r5 by list r6
void f_0603B5E8(SH2Context& ctx); // twin-gun enemy r4's bank and pattern step
void f_0603AC48(SH2Context& ctx); // opening parts and radial burst of enemy r4
void f_0603B094(SH2Context& ctx); // twin-gun large enemy (object handler)
void f_060394C0(SH2Context& ctx); // carried homing missile (object handler)
void f_0603A514(SH2Context& ctx); // large enemy with two opening parts (object handler)
void f_060398D0(SH2Context& ctx); // flying enemy family (object handler)
void f_06040832(SH2Context& ctx); // record r4: copy draw flags, piece table r5
void f_06040DC8(SH2Context& ctx); // slot r4's drawing fields into record r5; r0 the record
void f_06040C34(SH2Context& ctx); // depth-range flag of slot r4 and records r5 .. r6 - 1
void f_0604105C(SH2Context& ctx); // record r5 of slot r4 at its position, offsets r6, r7
void f_06040904(SH2Context& ctx); // record of slot r4 placed in a view, offsets r6, r7
void f_06040A34(SH2Context& ctx); // the same with pattern r6, offsets r7 and stacked
void f_0603D5AA(SH2Context& ctx); // particle field's counts reset
void f_0603D5B4(SH2Context& ctx); // particle field configuration from 14 stacked longs
void f_0603D620(SH2Context& ctx); // particle r5 moved against slot r4's linked entry
void f_0603D154(SH2Context& ctx); // particle field (object handler)
void f_0603C21C(SH2Context& ctx); // turret enemy (object handler)
void f_0603BB50(SH2Context& ctx); // the twin-gun enemy r4's two parts
void f_0603CB38(SH2Context& ctx); // capped quotient of the stacked longs by r5
void f_0603CBC0(SH2Context& ctx); // r0 = 0, 1 or 256; the mesh switched for the spawn step
void f_0603CCE8(SH2Context& ctx); // lever display (object handler)
void f_060412DC(SH2Context& ctx); // slot r4 kept at depth r6 by the flags at r5
void f_060407D0(SH2Context& ctx); // scroll screens r4 on at the next commit
void f_060407E4(SH2Context& ctx); // scroll screens r4 off at the next commit
void f_060409A0(SH2Context& ctx); // record r5 at slot r4's cast point, offsets r6, r7
void f_06040AD0(SH2Context& ctx); // run record r5 at the cast point, looking like r6
void f_06040B68(SH2Context& ctx); // run records from r5 at the cast point by list r7
void f_06040CE2(SH2Context& ctx); // r0 = launch speed to peak at height r4
void f_06040D34(SH2Context& ctx); // speed r4, height r5 one gravity step; r0 = 1 landed
void f_06040E88(SH2Context& ctx); // parts from r4 about leader r5 by list r6, turned, coloured
void f_06040F58(SH2Context& ctx); // the same, neither turned nor coloured
void f_06040FAA(SH2Context& ctx); // the same, turned but not coloured
void f_060410CC(SH2Context& ctx); // record r5 of slot r4 at its position, offsets r6, r7
void f_0604111A(SH2Context& ctx); // the same, turned by its angle, colours copied
void f_060411EC(SH2Context& ctx); // the same, turned, colours kept
void f_060412A0(SH2Context& ctx); // part r4's colour following its parent, flag at r5
void f_0603E414(SH2Context& ctx); // r0 = a swarm member of index r5 launched from parent r4, or 0
void f_0603E6CC(SH2Context& ctx); // member r4 launched by its launch number
void f_0603E8D8(SH2Context& ctx); // straight flight along the heading (object handler)
void f_0603E8EE(SH2Context& ctx); // enemy_group_block's counts reset
void f_0603E912(SH2Context& ctx); // spawn entry of 14 stacked longs recorded
void f_0603D63E(SH2Context& ctx); // swarm group controller (object handler)
void f_0603E512(SH2Context& ctx); // member r4's common set-up
void f_0603DF26(SH2Context& ctx); // member r4's hit, bounce and move step; r0 = 1 when gone
void f_0603E028(SH2Context& ctx); // member r4's pending bounce taken
void f_0603E0F2(SH2Context& ctx); // member r4 out of live count r5; r0 = -1 off screen
void f_0603E67E(SH2Context& ctx); // member r4 burst-marked; r0 = 0 when its centre is on screen
void f_0603E62E(SH2Context& ctx); // debris about member r4, r5 tries above r6
void f_0603E196(SH2Context& ctx); // member r4's burst started with pattern base r5
void f_0603E14C(SH2Context& ctx); // member r4's burst step; r0 = 1 at its end
void f_0603D838(SH2Context& ctx); // largest swarm member (object handler)
void f_0603D974(SH2Context& ctx); // second swarm member (object handler)
void f_0603DBD8(SH2Context& ctx); // splitting swarm member (object handler)
void f_0603DDB8(SH2Context& ctx); // smallest swarm member (object handler)
void f_0603E1D2(SH2Context& ctx); // swarm group command r4
void f_0603E3D0(SH2Context& ctx); // lowest member index of the spawn entries raised by r4
void f_0603E994(SH2Context& ctx); // scatter fragment (object handler)

// Routines of other parts of the program, reached by their SH-2 entries.
namespace large_entry {
constexpr u32 kClearExtraMotion = 0x06027A44; // +164 to +184 of slot r4 cleared
constexpr u32 kStepToward = 0x060415EC;       // long at r4 toward r5 by r6
constexpr u32 kEasedApproach = 0x06041698;    // velocity r4, position r5 toward r6
constexpr u32 kDepthStep = 0x060415A0;        // record r4: z += velocity z
constexpr u32 kGlowPart = 0x06041DBC;         // one-frame glow sprite beside record r4
constexpr u32 kOffScreen = 0x0604ADD2;        // r0 = -1 when record r4 is off screen
constexpr u32 kMayFire = 0x0604230C;          // r0 = 1 when record r4 may fire
constexpr u32 kAim = enemies_entry::kAimWord; // direction from record r4 to its player
constexpr u32 kPhaseStep = 0x0602E5AE;        // phase word r4 advanced by r5, limit r6
constexpr u32 kSetHandlers = 0x060422A4;      // list r4's handlers from table r5
constexpr u32 kCyclicChild = 0x0604A5C0;      // the next child of a cyclic list
constexpr u32 kScriptStart = 0x06030BDC;      // movement script of slot r4 from step r5
constexpr u32 kScriptFrame = 0x06030D30;      // one frame of slot r4's movement script
constexpr u32 kScoreAward = 0x06026F26;       // slot r4's score r5 awarded
constexpr u32 kOutOfView = 0x0604AF08;        // r0 = -1 outside the view volume
constexpr u32 kKeepOnParent = 0x060447EA;    // part r4 on its parent turned by r5
constexpr u32 kRecordOutside = 0x0604AF96;    // r0 = -1 when record r4 is outside
constexpr u32 kTurnToward = enemies_entry::kStepClamp16; // heading r4 toward r5 by r6
constexpr u32 kDepthFlag = 0x0602770A;        // record r4's depth-range flag
} // namespace large_entry

namespace large_enemies_de {
// The address of record number index in an object's record run.
inline u32 run_record(u32 obj, u32 index) {
    return ld32(obj + slot::kRun) + kRunRecordSize * index;
}

// A behaviour routine's calls with r4 and r5 set (r0 their result), and its
// random draws.
struct Caller {
    SH2Context& ctx;
    const Timing& tm;

    u32 call2(SH2Fn fn, u32 r4, u32 r5, u32 ret) const {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        return enemies_bc::call_fn(ctx, tm, fn, ret);
    }
    u32 random(u32 ret) const { return enemies_bc::call_fn(ctx, tm, f_06058176, ret); }
};

// The sprite pattern 1..32 of a part's angle word: the truncating division
// by 8 gives pattern 1 the wider sector -0x0B00 .. 0x03FF.
inline u32 angle_pattern(u32 angle) {
    const i32 q = (i32(exts16(angle)) + 0x400) >> 8;
    return (u32(q / 8) & 31) + 1;
}

// An object handler's frame: r8-r14 and PR saved, frame_bytes of stack, the
// slot kept in r14; prepare (if any) fills the stack area, then phase 0 runs
// the set-up, phase 1 the living frame and any other phase nothing.
template <class Handler>
void run_handler(SH2Context& ctx, const Routine& self, u32 frame_bytes, void (*prepare)(u32 frame) = nullptr) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= frame_bytes;
    r[14] = r[4];
    if (prepare != nullptr) prepare(r[15]);
    Handler h{{ctx, tm}, r[14], r[15]};
    switch (ld8(r[14] + object::kPhase)) {
    case 0: h.set_up(); break;
    case 1: h.frame(); break;
    default: break;
    }
    r[15] += frame_bytes;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}
} // namespace large_enemies_de

} // namespace p_stv

// The stage 2 overlay's effects, the parts that break off the large enemy,
// and the arms' pose lookup.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a {

void f_060E04AC(SH2Context& ctx); // gathering spark: flies into its parent's gathering point
void f_060E0582(SH2Context& ctx); // breakaway piece: rides its parent, then flies off and explodes
void f_060E06C0(SH2Context& ctx); // detachable side part: breaks off the destroyed large enemy
void f_060E094C(SH2Context& ctx); // large enemy's arm: poses, volleys, charges, beam, break-off
void f_060E090A(SH2Context& ctx); // r0 = the pose class of slot r4's pattern
void f_060E1078(SH2Context& ctx); // growing seeker: launched or toward a target point, growing
void f_060E144A(SH2Context& ctx); // shrinking puff: drifts, slows and shrinks away
void f_060E159C(SH2Context& ctx); // launched proximity mine: slides off its parent, flies, bursts
void f_060E198C(SH2Context& ctx); // arm beam: charges, fires away from its arm, shrinks

// n x 65536 through the run-time library's doubles, as the seeker family
// forms its hit sizes: in a 16-byte area below the frame, n first and the
// product after it; the three calls stand at the given offsets.
struct DoubleSites {
    u32 to_double, multiply, to_integer;
};
u32 hit_size_by_doubles(const OverlayCode& c, u32 n, const DoubleSites& at);

} // namespace p_stg_a

// Point arrays turned about one or three axes keeping the coordinates'
// fractions: every product goes through the 16.16 multiply.
#include "recompiled/arcade/stv/weapons_status/point_turns.h"

namespace p_stv {

Routine r_0601E612{module, 0x0601E612, f_0601E612, 175};
Routine r_0601E770{module, 0x0601E770, f_0601E770, 74};
Routine r_0601E804{module, 0x0601E804, f_0601E804, 65};
Routine r_0601E886{module, 0x0601E886, f_0601E886, 64};

using namespace weapons;

void f_0601E612(SH2Context& ctx) {
    turn_three(ctx, core_entry(ctx, r_0601E612), true, 0x0601E680, 0x0601E742);
}
void f_0601E770(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601E770), kAxisX, true, 0x0601E7A6);
}
void f_0601E804(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601E804), kAxisY, true, 0x0601E83A);
}
void f_0601E886(SH2Context& ctx) {
    turn_one(ctx, core_entry(ctx, r_0601E886), kAxisZ, true, 0x0601E8BA);
}

} // namespace p_stv

// The Saturn main program's spine: the main loop, its start-up, the object
// table, the front-end screens of modes 1, 2, 3 and 10 and their helpers, the
// backup device choice and the text language reset.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Main loop and start-up.
void f_06007A84(SH2Context& ctx);
void f_0600784C(SH2Context& ctx);
void f_06007824(SH2Context& ctx);
void f_06007714(SH2Context& ctx);

// Object table.
void f_06007BB0(SH2Context& ctx);
void f_06007BE8(SH2Context& ctx);
void f_06007C04(SH2Context& ctx);
void f_06007C38(SH2Context& ctx);
void f_06007CEC(SH2Context& ctx);
void f_06007D94(SH2Context& ctx);
void f_06007DD8(SH2Context& ctx);
void allocate_object_slot_06007E30(SH2Context& ctx);
void f_06007E74(SH2Context& ctx);
void f_06007E98(SH2Context& ctx);
void f_06007EC8(SH2Context& ctx);
void f_06007EDA(SH2Context& ctx);
void f_06007F28(SH2Context& ctx);

// Front-end screens and their helpers.
void f_06007F6C(SH2Context& ctx);
void f_06007F8C(SH2Context& ctx);
void f_0600827C(SH2Context& ctx);
void f_060084E8(SH2Context& ctx);
void f_06008538(SH2Context& ctx);
void f_0600855E(SH2Context& ctx);
void f_06009020(SH2Context& ctx);
void f_060090AC(SH2Context& ctx);
void f_060091E0(SH2Context& ctx);
void f_060097E8(SH2Context& ctx);
void f_060097F6(SH2Context& ctx);
void f_06009804(SH2Context& ctx);
void f_0600982E(SH2Context& ctx);
} // namespace p_mnk

// The stage 5 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_s/module.h"

namespace p_stg_s {
SH2Module module{"STG_S", 0x060E0000, 0x11480, 0x02ACB667, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 7, ModuleFamily::SaturnOverlay};
} // namespace p_stg_s

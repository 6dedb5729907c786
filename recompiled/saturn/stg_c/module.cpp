// The stage 4 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_c/module.h"

namespace p_stg_c {
SH2Module module{"STG_C", 0x060E0000, 0xB4C4, 0x96EDBAEB, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 3, ModuleFamily::SaturnOverlay};
} // namespace p_stg_c

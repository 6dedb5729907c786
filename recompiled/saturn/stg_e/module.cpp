// The stage 7 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_e/module.h"

namespace p_stg_e {
SH2Module module{"STG_E", 0x060E0000, 0x11EB1, 0x5C946609, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 4, ModuleFamily::SaturnOverlay};
} // namespace p_stg_e

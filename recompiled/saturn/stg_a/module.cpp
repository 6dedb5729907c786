// The stage 2 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_a/module.h"

namespace p_stg_a {
SH2Module module{"STG_A", 0x060E0000, 0x91A8, 0x4A932D6D, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 1, ModuleFamily::SaturnOverlay};
} // namespace p_stg_a

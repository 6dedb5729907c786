// The stage 1 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_b/module.h"

namespace p_stg_b {
SH2Module module{"STG_B", 0x060E0000, 0x12034, 0x19A54D2E, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 2, ModuleFamily::SaturnOverlay};
} // namespace p_stg_b

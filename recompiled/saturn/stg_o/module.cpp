// The stage 3 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_o/module.h"

namespace p_stg_o {
SH2Module module{"STG_O", 0x060E0000, 0xFFFC, 0xEAC5BF0F, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 6, ModuleFamily::SaturnOverlay};
} // namespace p_stg_o

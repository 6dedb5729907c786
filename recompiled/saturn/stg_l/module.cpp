// The stage 6 overlay's record: loaded at 0x060E0000 in place of the other
// stage programs and told from them by the CRC-32 of its whole image. Its
// routines register themselves in their own files.
#include "recompiled/saturn/stg_l/module.h"

namespace p_stg_l {
SH2Module module{"STG_L", 0x060E0000, 0x16D6C, 0xDF21DBF1, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 5, ModuleFamily::SaturnOverlay};
} // namespace p_stg_l

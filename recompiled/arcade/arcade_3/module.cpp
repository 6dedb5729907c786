// The arcade stage 4 overlay's record: loaded at 0x060E0000 in place of the
// other stage programs, found by the CRC-32 of its first 64 bytes and told
// from them by the CRC-32 of its whole image. Its routines register
// themselves in their own files.
#include "recompiled/arcade/arcade_3/module.h"

namespace p_arcade_3 {
constexpr u32 kImageCrc = 0x3DB79ABF;
constexpr u32 kImageBytes = 0xC000;
SH2Module module{"ARCADE_3", 0x060E0000, kImageBytes, kImageCrc,     nullptr,
                 0,          nullptr,    nullptr,     kModuleOverlay};
ModuleRegistration registration{module, 3, ModuleFamily::ArcadeOverlay};
} // namespace p_arcade_3

// The arcade stage 3 overlay's record: loaded at 0x060E0000 in place of the
// other stage programs, found by the CRC-32 of its first 64 bytes and told
// from them by the CRC-32 of its whole image. Its routines register
// themselves in their own files.
#include "recompiled/arcade/arcade_2/module.h"

namespace p_arcade_2 {
constexpr u32 kImageCrc = 0xCF49732D;
SH2Module module{"ARCADE_2", 0x060E0000, 0x12000, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 2, ModuleFamily::ArcadeOverlay};
} // namespace p_arcade_2

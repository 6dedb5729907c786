// The arcade stage 7 overlay's record: loaded at 0x060E0000 in place of the
// other stage programs, found by the CRC-32 of its first 64 bytes and told
// from them by the CRC-32 of its whole image. Its one routine registers
// itself in its own file.
#include "recompiled/arcade/arcade_7/module.h"

namespace p_arcade_7 {
constexpr u32 kImageCrc = 0xCC05E271;
SH2Module module{"ARCADE_7", 0x060E0000, 0xA000, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 7, ModuleFamily::ArcadeOverlay};
} // namespace p_arcade_7

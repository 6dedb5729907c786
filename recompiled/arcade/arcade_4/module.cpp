// The arcade stage 2 overlay's record: loaded at 0x060E0000 in place of the
// other stage programs, found by the CRC-32 of its first 64 bytes and told
// from them by the CRC-32 of its whole image. Its routines register
// themselves in their own files.
#include "recompiled/arcade/arcade_4/module.h"

namespace p_arcade_4 {
constexpr u32 kImageCrc = 0xD83EF92E;
SH2Module module{"ARCADE_4", 0x060E0000, 0xC000, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 4, ModuleFamily::ArcadeOverlay};
} // namespace p_arcade_4

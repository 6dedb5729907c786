// The board firmware's record: the ROM from 0x200, with the code that the
// cabinet image runs in place, identified by the CRC-32 of its whole image.
// Its routines register themselves in their own files.
#include "recompiled/arcade/firmware/module.h"

namespace p_firmware {
constexpr u32 kImageCrc = 0xD5603050;
SH2Module module{"FIRMWARE", 0x00000200, 0xFE00, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 8, ModuleFamily::Firmware};
} // namespace p_firmware

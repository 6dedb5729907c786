// The boot block's record: the code the firmware loads from the cartridge to
// 0x06004100 and enters there. It is identified by its image when that jump
// reaches its base and made active beside the firmware, never started as a
// program; the game program loaded over it later takes its place. Its
// routines register themselves in their own files.
#include "recompiled/arcade/cartridge_boot/module.h"

namespace p_cartridge_boot {
constexpr u32 kImageCrc = 0xF5B60C09;
SH2Module module{"CARTRIDGE_BOOT", 0x06004100, 0xF00,         kImageCrc, nullptr, 0,
                 nullptr,          nullptr,    kModuleOverlay};
ModuleRegistration registration{module, 12, ModuleFamily::Firmware};
} // namespace p_cartridge_boot

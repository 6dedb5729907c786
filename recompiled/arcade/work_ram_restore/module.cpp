// The restore program's record: the 80 bytes the cabinet program's copy in
// low work RAM holds at 0x0021CD1C, identified by their CRC-32 when a call
// reaches the base. Its routine registers itself in its own file.
#include "recompiled/arcade/work_ram_restore/module.h"

namespace p_work_ram_restore {
constexpr u32 kImageCrc = 0xFA7CFFBB;
SH2Module module{"WORK_RAM_RESTORE", 0x0021CD1C, 0x50, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 13, ModuleFamily::Firmware};
} // namespace p_work_ram_restore

// The cabinet program's record: the firmware keeps it in high work RAM from
// 0x06010000 and runs it for the board's own screens. Entering it must only
// make it active beside the firmware, never restart the machine, so it is
// recorded as an overlay. Its routines register themselves in their own files.
#include "recompiled/arcade/cabinet/module.h"

namespace p_cabinet {
// The image CRC comes from the player's firmware data, which the build never
// sees; it is unknown until recorded, and the board reaches the program by
// its entry at the base directly.
constexpr u32 kImageCrc = 0;
SH2Module module{"CABINET", 0x06010000, 0x28000, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 11, ModuleFamily::Cabinet};
} // namespace p_cabinet

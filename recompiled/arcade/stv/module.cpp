// The arcade main program's record: copied by the board firmware from the
// cartridge to 0x06004000 and identified by the CRC-32 of its whole image.
// Its routines register themselves in their own files.
#include "recompiled/arcade/stv/module.h"

namespace p_stv {
// The image CRC comes from the player's cartridge, which the build never
// sees; until it is recorded the core finds the program by its entry at the
// base (the one registered module with an entry there).
constexpr u32 kImageCrc = 0;
SH2Module module{"STV", 0x06004000, 0x6AD34, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 0, ModuleFamily::ArcadeMain};
} // namespace p_stv

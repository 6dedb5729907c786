// The arcade main program's record: copied by the board firmware from the
// cartridge to 0x06004000 and started there. Its routines register themselves
// in their own files.
#include "recompiled/arcade/stv/module.h"

namespace p_stv {
// No reference CRC-32 of the image in the player's cartridge is known, so the
// core finds the program by its place: the one module registered at
// 0x06004000, with its entry there.
constexpr std::optional<u32> kImageCrc = std::nullopt;
SH2Module module{"STV", 0x06004000, 0x6AD34, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 0, ModuleFamily::ArcadeMain};
} // namespace p_stv

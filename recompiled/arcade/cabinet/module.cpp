// The cabinet program's record: the firmware keeps it in high work RAM from
// 0x06010000 and runs it for the board's own screens. Entering it must only
// make it active beside the firmware, never restart the machine, so it is
// recorded as an overlay. Its routines register themselves in their own files.
#include "recompiled/arcade/cabinet/module.h"

#include "recompiled/arcade/diagnostics/module.h"

namespace p_cabinet {
// No reference CRC-32 of the image in the player's firmware data is known, so
// the core finds the program by its place: the one module registered at
// 0x06010000, with its entry there.
constexpr std::optional<u32> kImageCrc = std::nullopt;
// The image's tail carries the memory self-test program 0x06008000 above its
// place in the firmware ROM; its entries there run the self-test's own routines.
constexpr SH2Copy kDiagnosticsCopy{0x06037180, 0x06037722, &p_diagnostics::module, 0x06008000};
SH2Module module{"CABINET", 0x06010000, 0x28000, kImageCrc,      nullptr,
                 0,         nullptr,    nullptr, kModuleOverlay, &kDiagnosticsCopy};
ModuleRegistration registration{module, 11, ModuleFamily::Cabinet};
} // namespace p_cabinet

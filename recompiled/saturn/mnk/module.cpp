// The Saturn main program's record: loaded at 0x06004000 from the disc's first
// file and identified by the CRC-32 of its whole image. Its routines register
// themselves in their own files.
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {
SH2Module module{"MNK", 0x06004000, 0x7722C, 0xC89E0CAB, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 0, ModuleFamily::SaturnMain};
}  // namespace p_mnk

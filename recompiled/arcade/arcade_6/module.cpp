// The arcade stage 6 overlay's record: loaded at 0x060E0000 in place of the
// other stage programs, found by the CRC-32 of its first 64 bytes and told
// from them by the CRC-32 of its whole image. Its routines register
// themselves in their own files.
#include "recompiled/arcade/arcade_6/module.h"

namespace p_arcade_6 {
constexpr u32 kImageCrc = 0x4078C009;
// The image's length is not recorded, so the record spans the overlay window,
// which holds every address the overlay's routines and data use. Its image
// CRC-32 covers a length the build does not know: an image is found as this
// overlay by its head key alone, never by that CRC over the window.
constexpr u32 kWindowBytes = 0x20000;
SH2Module module{"ARCADE_6", 0x060E0000, kWindowBytes, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 6, ModuleFamily::ArcadeOverlay};
} // namespace p_arcade_6

// The fourth ship, converted from the player's PlayStation disc.
#pragma once
#include <filesystem>

#include "setup/disc/progress.h"

namespace ps_disc {

// True when file looks like a PlayStation disc image (any ".iso" does). Never raises.
bool recognizes(const std::filesystem::path& file);

} // namespace ps_disc

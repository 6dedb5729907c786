// The per-user data folder that the settings file, the save slots and the
// backup memory live under.
#pragma once
#include <string>

// "HOME/Library/Application Support" on macOS; on Linux $XDG_DATA_HOME, else
// "HOME/.local/share". Empty when HOME is unset or empty (and, on Linux, no
// usable XDG_DATA_HOME is set).
std::string sat_data_dir();

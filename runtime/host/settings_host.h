// The host's settings: the one model of the process and the file behind it.
#pragma once
#include <string>
#include "runtime/host/settings/settings.h"

Settings& host_settings();

// Once per process, after SDL starts. option is the "--settings" value: empty
// when not given (the user data folder's file), "-" for no file at all. Loads
// (upgrading an old gamepad layout), or creates the file with the defaults,
// notes what happened and binds the keyboard.
void host_settings_start(const std::string& option);

// Writes the keys this process changed since its load or last save over the
// file as it is now, so another program's edits since stay; true on success or
// when no file is used.
bool host_settings_save();

// The file in use; empty when none is.
const std::string& host_settings_path();

// For a run without a window: the defaults, with the file that option names
// read over them; no upgrade, no notes, nothing written.
Settings settings_for_headless(const std::string& option);

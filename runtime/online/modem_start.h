// The "--modem" setting: which line the modem gets, checked when the command
// line is read and built when the machine starts.
//   line              no network at all
//   session           a session line over the online session
//   netband=SPEC      a session line over the NetBand transport
//   anything else     TCP: dial=HOST:PORT, listen=PORT and up, comma-separated
#pragma once
#include <memory>
#include <string>

#include "runtime/online/modem_line.h"

// The form of a setting, without opening anything; false with error filled.
bool modem_setting_check(const std::string& setting, std::string& error);
// The line a setting names, or null with error filled.
std::unique_ptr<ModemLine> modem_line_for(const std::string& setting, std::string& error);
// The machine start's step: an empty setting leaves the run without a modem
// (removing any earlier one); otherwise the modem over the setting's line
// becomes the machine's. False, after "PROGRAM: --modem SETTING: REASON" on
// standard error, when no line results.
bool modem_start(const std::string& setting);
// For a program without a modem: 0 when setting is empty, else 2 after a
// one-line refusal on standard error.
int modem_refuse(const std::string& setting, const char* program);

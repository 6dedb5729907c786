// Entry names of archives from outside: a name is used only when none of its
// parts could reach outside the folder it is unpacked into, or name a device.
#pragma once
#include <string_view>

namespace disc {

// False for an empty or absolute name, a part that is "." or "..", or holds a
// colon or a control byte, and for reserved device names ("CON", "NUL",
// "COM1" ... with or without an extension). Parts are split at "/" and "\\";
// a single trailing separator marks a folder entry and is allowed.
bool safe_entry_name(std::string_view name);

} // namespace disc

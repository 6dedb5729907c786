// The cartridge's boot block (CARTRIDGE_BOOT): its module record, shared by
// the files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_cartridge_boot {
extern SH2Module module;
}

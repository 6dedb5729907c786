// The way back from low work RAM (WORK_RAM_RESTORE): its module record,
// shared by the files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_work_ram_restore {
extern SH2Module module;
}

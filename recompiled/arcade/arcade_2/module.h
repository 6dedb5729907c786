// The arcade stage 3 overlay (ARCADE_2): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_2 {
extern SH2Module module;
}

// The arcade stage 4 overlay (ARCADE_3): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_3 {
extern SH2Module module;
}

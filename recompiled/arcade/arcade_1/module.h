// The arcade stage 1 overlay (ARCADE_1): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_1 {
extern SH2Module module;
}

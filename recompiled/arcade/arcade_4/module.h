// The arcade stage 2 overlay (ARCADE_4): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_4 {
extern SH2Module module;
}

// The arcade stage 5 overlay (ARCADE_5): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_5 {
extern SH2Module module;
}

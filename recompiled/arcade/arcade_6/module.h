// The arcade stage 6 overlay (ARCADE_6): its module record, shared by the
// files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_6 {
extern SH2Module module;
}

// The arcade stage 7 overlay (ARCADE_7): its module record, shared by the
// file that registers its routine.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_arcade_7 {
extern SH2Module module;
}

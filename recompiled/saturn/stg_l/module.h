// The stage 6 overlay (STG_L): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_l {
extern SH2Module module;
}

// The stage 3 overlay (STG_O): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_o {
extern SH2Module module;
}

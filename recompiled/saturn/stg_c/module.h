// The stage 4 overlay (STG_C): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_c {
extern SH2Module module;
}

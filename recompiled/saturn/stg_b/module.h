// The stage 1 overlay (STG_B): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_b {
extern SH2Module module;
}

// The stage 5 overlay (STG_S): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_s {
extern SH2Module module;
}

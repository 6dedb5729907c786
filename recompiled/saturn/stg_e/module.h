// The stage 7 overlay (STG_E): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_e {
extern SH2Module module;
}

// The stage 2 overlay (STG_A): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_stg_a {
extern SH2Module module;
}

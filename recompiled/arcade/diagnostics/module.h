// The board's memory self-test (DIAGNOSTICS): its module record, shared by
// the files that register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_diagnostics {
extern SH2Module module;
}

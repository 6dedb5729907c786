// The cabinet program (CABINET): its module record, shared by the files that
// register its routines.
#pragma once
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"

namespace p_cabinet {
extern SH2Module module;
}

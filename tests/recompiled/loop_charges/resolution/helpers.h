// What the routines of a.cpp see of b.cpp: one helper and one class.
#pragma once
#include "runtime/core/frame.h"

namespace p_fixture {

void charge_entry(SH2Context& ctx);

class Entry {
  public:
    explicit Entry(SH2Context& ctx) : tm(timing_at_entry(ctx, ModuleFamily::Test)) { block(ctx, tm, 4); }
    // One more block.
    void run(SH2Context& ctx) const { block(ctx, tm, 1); }
    const Timing tm;
};

} // namespace p_fixture

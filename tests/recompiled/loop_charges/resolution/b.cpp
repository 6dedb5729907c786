// The helpers that charge: one declared for other files, one of this file's
// own and a member that shares the frame's name rts.
#include "tests/recompiled/loop_charges/resolution/helpers.h"

namespace p_fixture {

namespace {

void close(SH2Context& ctx) {
    block(ctx, timing_at_entry(ctx, ModuleFamily::Test), 2);
}

class Words {
  public:
    explicit Words(SH2Context& ctx) : ctx_(ctx) {}
    void rts(u16 units) { block(ctx_, timing_at_entry(ctx_, ModuleFamily::Test), units); }

  private:
    SH2Context& ctx_;
};

} // namespace

void charge_entry(SH2Context& ctx) {
    block(ctx, timing_at_entry(ctx, ModuleFamily::Test), 3);
}

void f_06000040(SH2Context& ctx) {
    Words w(ctx);
    w.rts(1);
    close(ctx);
    ::rts(ctx);
}

} // namespace p_fixture

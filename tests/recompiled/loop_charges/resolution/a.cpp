// Routines whose only charges would lie in helpers of b.cpp that they cannot
// see, beside routines that charge through what helpers.h shows them.
#include "tests/recompiled/loop_charges/resolution/helpers.h"

namespace p_fixture {

namespace {

// Hides the frame's advance and charges nothing.
void advance(u32& count) {
    count--;
}

} // namespace

// Returns through the frame's rts, not through the member of b.cpp.
void f_06000000(SH2Context& ctx) {
    rts(ctx);
}

// The close of b.cpp is that file's own.
void f_06000010(SH2Context& ctx) {
    close(ctx);
    rts(ctx);
}

void f_06000020(SH2Context& ctx) {
    charge_entry(ctx);
    rts(ctx);
}

void f_06000030(SH2Context& ctx) {
    const Entry e(ctx);
    while (ctx.r[0] != 0) {
        advance(ctx.r[0]);
        branch_poll(ctx, e.tm);
    }
    rts(ctx);
}

namespace {

// A walk of this file's own whose run charges nothing: Entry's run, which
// charges, is another class's.
class Walk {
  public:
    explicit Walk(SH2Context& ctx) : ctx_(ctx) {}
    void run() { ctx_.r[0] = 0; }

  private:
    SH2Context& ctx_;
};

} // namespace

// Runs its own Walk, not an Entry.
void f_06000050(SH2Context& ctx) {
    Walk(ctx).run();
    rts(ctx);
}

} // namespace p_fixture

// Issue tier: a straight run whose words are reported in step with the
// routine's memory accesses. An interrupt is taken at the first step after a
// commit, so a handler taken inside a run reported whole before its effects
// sees none of them; where a handler shares what the run reads or writes,
// each access follows its own instruction's report instead:
//
//     stepped_run(ctx, tm, 0x060E0268, 0x060E0274, [&](SteppedRun& run) {
//         run.access();          // the words through the load of the flags
//         const u32 flags = ld8(kFlags);
//         run.access();          // the words through their store
//         st8(kFlags, flags | 0x08);
//     });                        // the rest, before the effects that follow
//
// access() is called once per accessing instruction (a read-modify-write
// instruction once), in program order; the words left when the body returns
// are reported then. A stop, a rewind or a program start thrown inside the
// body (by a device slice or a handler that a report ran) leaves them
// unreported: the run ends where the throw landed, as a block's report does,
// and no report is left for a destructor, which could only end the process
// when its report throws.
#pragma once
#include <type_traits>

#include "runtime/core/frame_timing.h"

class SteppedRun {
  public:
    SteppedRun(SH2Context& ctx, const Timing& tm, u32 first, u32 last)
        : ctx_(ctx), tm_(tm), next_(first), last_(last) {}
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // Reports the words up to and including the run's next instruction that
    // reads or writes data memory (a delayed branch with its slot when the
    // access stands in the slot); with none left, the rest of the run.
    void access() {
        if (!reporting()) return;
        for (u32 a = next_; a <= last_; a += 2) {
            const u16 op = u16(rt::ld16(a));
            const bool delayed = frame_detail::delayed(op);
            if (sh2_issue::data_accesses(op) != 0 ||
                (delayed && sh2_issue::data_accesses(u16(rt::ld16(a + 2))) != 0))
                return report_through(a, delayed);
            if (delayed) a += 2;
        }
        finish();
    }
    // The words not reported yet.
    void finish() {
        if (next_ > last_) return;
        issue(ctx_, tm_, next_, last_);
        next_ = last_ + 2;
    }

  private:
    bool reporting() const { return tm_.tier == Tier::issue && (!tm_.estimate || tm_.estimate->exact); }
    void report_through(u32 a, bool delayed) {
        issue(ctx_, tm_, next_, a);
        next_ = a + (delayed ? 4 : 2);
    }

    SH2Context& ctx_;
    const Timing& tm_;
    u32 next_, last_;
};

// Runs body(run) over the words first..last and then reports the words that
// it left; what body returns is returned.
template <typename Body>
decltype(auto) stepped_run(SH2Context& ctx, const Timing& tm, u32 first, u32 last, Body&& body) {
    SteppedRun run(ctx, tm, first, last);
    if constexpr (std::is_void_v<std::invoke_result_t<Body&, SteppedRun&>>) {
        body(run);
        run.finish();
    } else {
        auto result = body(run);
        run.finish();
        return result;
    }
}

// The library's block copy by long words: the code both programs share.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/long_block_copy.h"

namespace p_mnk {

namespace {
// The table is indexed by the byte count itself: its 17 four-byte entries match the counts 0, 4, 8
// up to 64.
constexpr c_runtime::LongCopyCode kCode{0x060568D8, kLongCopyTable};
} // namespace

Routine r_060568D8{module, 0x060568D8, f_060568D8, 58};

void f_060568D8(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060568D8);
    c_runtime::long_block_copy(ctx, tm, kCode);
}

// The run's entries, from the move of offset `first`.
#define RUN_ENTRY(address, first)                                                                            \
    Routine r_##address{module, 0x##address, f_##address, 2 * (first / 4 + 1) + 2};                          \
    void f_##address(SH2Context& ctx) {                                                                      \
        c_runtime::long_copy_run_entry(ctx, runtime_entry(ctx, r_##address), kCode, first);                  \
    }

// Each long takes two instructions, so an entry four bytes further on moves one long less. Offset
// 60 covers 16 longs, giving 2 * 16 + 2 = 34; offset 8 covers three, giving 8. The run ends by
// popping r3, so the stack must already hold it on entry.
RUN_ENTRY(060568EE, 60)
RUN_ENTRY(060568F2, 56)
RUN_ENTRY(060568F6, 52)
RUN_ENTRY(060568FA, 48)
RUN_ENTRY(060568FE, 44)
RUN_ENTRY(06056902, 40)
RUN_ENTRY(06056906, 36)
RUN_ENTRY(0605690A, 32)
RUN_ENTRY(0605690E, 28)
RUN_ENTRY(06056912, 24)
RUN_ENTRY(06056916, 20)
RUN_ENTRY(0605691A, 16)
RUN_ENTRY(0605691E, 12)
RUN_ENTRY(06056922, 8)

#undef RUN_ENTRY

} // namespace p_mnk

// The library's block copy by long words: the code both programs share.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/shared/c_runtime/long_block_copy.h"

namespace p_stv {

using scene_objects::kBlockCopyTable;
using scene_objects::runtime_entry;

namespace {
// Gives the long-word block copy one main entry and fourteen more that start part way down its run
// of moves. The main entry passes control to long_block_copy, the others to long_copy_run_entry
// with the offset they begin at. All of them use this one description.
constexpr c_runtime::LongCopyCode kCode{0x060533DC, kBlockCopyTable};
} // namespace

Routine r_060533DC{module, 0x060533DC, f_060533DC, 58};

void f_060533DC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060533DC);
    c_runtime::long_block_copy(ctx, tm, kCode);
}

// The run's entries, from the move of offset `first`.
#define RUN_ENTRY(address, first)                                                                            \
    Routine r_##address{module, 0x##address, f_##address, 2 * (first / 4 + 1) + 2};                          \
    void f_##address(SH2Context& ctx) {                                                                      \
        c_runtime::long_copy_run_entry(ctx, runtime_entry(ctx, r_##address), kCode, first);                  \
    }

// Offset 60 leaves 16 moves, and the length given to Routine is 2 x 16 + 2 = 34. Each entry lies 4
// bytes after the one before and starts 4 lower, so offsets must stay multiples of 4; the last, at
// 8, has three moves.
RUN_ENTRY(060533F2, 60)
RUN_ENTRY(060533F6, 56)
RUN_ENTRY(060533FA, 52)
RUN_ENTRY(060533FE, 48)
RUN_ENTRY(06053402, 44)
RUN_ENTRY(06053406, 40)
RUN_ENTRY(0605340A, 36)
RUN_ENTRY(0605340E, 32)
RUN_ENTRY(06053412, 28)
RUN_ENTRY(06053416, 24)
RUN_ENTRY(0605341A, 20)
RUN_ENTRY(0605341E, 16)
RUN_ENTRY(06053422, 12)
RUN_ENTRY(06053426, 8)

#undef RUN_ENTRY

} // namespace p_stv

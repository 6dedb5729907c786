// One master/slave hand-over pair: the master kicks the slave, which runs
// until it reads its FTCSR without the capture flag and gives the turn back.
#include <benchmark/benchmark.h>

#include "bench/copy_ratio.h"
#include "runtime/core/frame.h"
#include "runtime/core/slave.h"

namespace p_bslave {
SH2Module module{"BSLAVE", 0x06004000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 9000, ModuleFamily::Test};
void f_06004010(SH2Context& ctx);
Routine r_06004010{module, 0x06004010, f_06004010, 4};
// The slave's wait loop: read FTCSR, clear the capture flag when it is set.
void f_06004010(SH2Context& ctx) {
    enter(ctx, r_06004010);
    for (;;) {
        u32 ftcsr = rt::ld8(0xFFFFFE11);
        if (ftcsr & 0x80) sh2_io_write(0xFFFFFE11, ftcsr & 0x7F, 1);
    }
}
}  // namespace p_bslave

namespace {
// Outside the runs, which scripts/instructions counts: the registry and the
// slave's thread, started in the first run alone, would be taken off the
// figure of every iteration.
void set_up(const benchmark::State&) {
    sh2_registry_init();
    sh2_activate(&p_bslave::module);
    st32(0x06000250, 0x06004010);
    g_cpu = &g_master;
    slave_on();
}

void BM_master_slave_hand_over(benchmark::State& state) {
    bench::CopyRatio ratio(2 * sizeof(SH2Context)); // both CPUs' contexts change hands
    for (auto _ : state) slave_kick();
    ratio.report(state);
    // Each kick is two hand-overs: to the slave and back.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_master_slave_hand_over)->Setup(set_up);
}  // namespace

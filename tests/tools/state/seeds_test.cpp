// Writes the state fuzz target's seeds from dumps of the test machine. Run by
// hand after a part changes its layout:
//   test_tools_state --gtest_also_run_disabled_tests --gtest_filter='*fuzz_seeds*'
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_dump.h"
#include "tests/fuzz/state/state_seed.h"
#include "tests/tools/state/state_machine.h"

using namespace statetest;

namespace {

void write(const std::string& name, const std::vector<u8>& bytes) {
    std::ofstream(std::string(OSTREL_SOURCE_DIR) + "/tests/fuzz/state/corpus/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The fuzz target's machine has no program module, so the seeds name none.
std::vector<u8> dump_without_modules() {
    sh2_deactivate_all();
    std::vector<u8> d;
    dump(d);
    sh2_activate(sh2_module("TSTATE"));
    return d;
}

TEST(StateSeeds, DISABLED_write_the_fuzz_seeds) {
    start();
    sound_power(true);
    std::vector<u8> in_task;
    each_frame = [&](u64 v) {
        if (v == 3) in_task = dump_without_modules();
    };
    run(kEntry, 4);
    write("sound-and-tasks", statefuzz::seed_of(in_task));
    write("optional-parts", statefuzz::seed_of(in_task, {"cddrive", "cdfs", "clock", "cdpos", "scspdsp",
                                                         "cdpause", "ostrel-gameplay"}));

    ostrel_roster_state()[0] = true;
    std::memset(ostrel_lock_state(), 0x21, 208);
    write("fourth-ship", statefuzz::seed_of(dump_without_modules(), {"core", "ostrel-gameplay"}));

    // The clock, after the disc's 16 bytes, 75.7 hours ahead of the sound's frames.
    std::vector<u8> ahead = in_task;
    for (const statefuzz::Record& r : statefuzz::records(ahead.data(), ahead.size()))
        if (r.name == "machine") {
            u64 now;
            std::memcpy(&now, r.payload + 16, 8);
            now += 272'520'000'000'000;
            std::memcpy(ahead.data() + (r.payload - ahead.data()) + 16, &now, 8);
        }
    write("clock-ahead", statefuzz::seed_of(ahead, {"machine"}));
    write("header", std::vector<u8>(in_task.begin(), in_task.begin() + 12));
}

} // namespace

// load over any bytes: a refusal is a StateError, never a fatal stop, a
// crash, a sanitizer report or a huge allocation, nor a load after which the
// next slice's sound makes one. Each input is tried twice: as a whole file, and
// as parts laid over a real dump of the machine (a later record replaces an
// earlier one of the same name), so that damaged parts reach the devices'
// state functions behind a layout that is whole. A big part of the input
// brings only the end of that part: the real dump's leading bytes go in front,
// which keeps the memories out of the seeds and the mutations on the registers
// and counts that follow them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/video.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/state/state_seed.h"

namespace {

std::vector<u8> g_real;
std::vector<u8> g_merged;

// True when the machine may have changed.
bool try_load(const u8* data, size_t size) {
    try {
        load_or_throw(data, size);
        // The next slice's sound: a load that left the clock far from the
        // sound's frames would have it make every frame between at once.
        sound_tick();
        return true;
    } catch (const StateError&) {
        return false; // refused before anything changed, or put back
    } catch (const FuzzFatal& stop) {
        // Every part refuses through StateError, and the loader puts back the
        // parts it took; a stop (a part that stops the run, a machine that
        // cannot be put back) is a finding.
        fuzz_expected_stop(stop, {});
        return true;
    }
}

// Back to the real dump's machine. A load that was taken may have left other
// work RAM behind, whose disc identity the machine part checks.
void reset_machine() {
    for (const statefuzz::Record& r : statefuzz::records(g_real.data(), g_real.size()))
        if (r.name == "core") std::memcpy(g_wram_h + 0x2020, r.payload + kWorkRamSize + 0x2020, 16);
    load_own(g_real);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_quiet_start();
    g_cfg.headless = true;
    g_cfg.settings = "-";
    g_cfg.save = "-";
    sh2_registry_init();
    g_cpu = &g_master;
    video_init();
    sound_init();
    cd_init();
    onchip_reset(0);
    dump(g_real);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool changed = try_load(data, size);
    if (statefuzz::lay_over(g_real, data, size, g_merged))
        changed |= try_load(g_merged.data(), g_merged.size());
    // The next input starts from the same machine.
    if (changed) reset_machine();
    return 0;
}

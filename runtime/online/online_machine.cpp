/*
 * Gives online play one replaceable view of the machine. The default object holds no state and
 * forwards each call to the runtime's global functions, while g_machine selects the object that
 * online_machine returns.
 */
#include "runtime/online/online_machine.h"

#include <chrono>
#include <thread>

#include "runtime/core/memory.h"
#include "runtime/core/time.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/devices/sound.h"
#include "runtime/host/present.h"
#include "runtime/online/lockstep_message.h"
#include "runtime/tools/state_keep.h"

namespace {

class RunningMachine final : public OnlineMachine {
  public:
    u64 now() override { return sat_now(); }
    u64 vblanks() override { return sat_vblanks(); }
    i64 steady_ns() override { return host_steady_ns(); }
    void sleep_ns(i64 ns) override { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }
    void local_pads(u16* values, int count) override { smpc_local_pads(values, count); }
    void pace_hold(u64 ns) override { host_pace_hold(ns); }
    void record_sync(u64 vblank, const u16* pads) override { smpc_record_sync(vblank, pads); }
    u64 ram_hash() override {
        // The inner call runs first and its result seeds the outer one, so the nesting order is
        // part of the hash value.
        return lockstep_hash(g_wram_l, kWorkRamSize, lockstep_hash(g_wram_h, kWorkRamSize, 0));
    }
    // The leading :: is essential: without it the name would find this member and call itself
    // without end.
    void sound_hold(bool on) override { ::sound_hold(on); }
    void sound_release(u64 samples) override { ::sound_release(samples); }
    std::vector<u8> backup() override { return bios_backup(); }
    bool backup_install(const std::vector<u8>& bytes, const std::string& from) override {
        return bios_backup_install(bytes, from);
    }

    void keep_frames(bool on) override { state_keep_frames(on); }
    std::optional<KeptFrame> kept_before(u64 vblank) override {
        // The ring's pair holds the VBlank first and the sound samples second.
        if (auto k = state_kept_before(vblank)) return KeptFrame{k->first, k->second};
        return std::nullopt;
    }
    void go_back(u64 vblank) override { state_go_back(vblank); }
    void forget_before(u64 vblank) override { state_forget_before(vblank); }
};

RunningMachine g_running;
OnlineMachine* g_machine = &g_running;

} // namespace

OnlineMachine& online_machine() {
    return *g_machine;
}
void online_use_machine(OnlineMachine* machine) {
    // The pointer is not owned, so a substitute must outlive its use. References obtained earlier
    // from online_machine keep naming the previous machine.
    g_machine = machine ? machine : &g_running;
}

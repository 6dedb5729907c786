// What online play asks of the machine around it: its clocks, the local pads,
// pacing, sound holding, the input recording, the backup memory and the ring
// of kept frames that a lockstep game goes back through after a wrong guess.
// The running program uses machine_online(); tests put a fake machine in place.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/types.h"

// A kept frame: the VBlank it was kept at and the sound samples made by then.
struct KeptFrame {
    u64 vblank = 0;
    u64 sound_samples = 0;
};

class OnlineMachine {
  public:
    virtual ~OnlineMachine() = default;
    virtual u64 now() = 0;     // emulated nanoseconds
    virtual u64 vblanks() = 0; // VBlank-in events so far
    virtual i64 steady_ns() = 0;
    virtual void sleep_ns(i64 ns) = 0;
    virtual void local_pads(u16* values, int count) = 0;
    virtual void pace_hold(u64 ns) = 0;
    virtual void record_sync(u64 vblank, const u16* pads) = 0;
    // The lockstep hash of work RAM: high work RAM seeds low work RAM.
    virtual u64 ram_hash() = 0;
    virtual void sound_hold(bool on) = 0;
    virtual void sound_release(u64 samples) = 0;
    virtual std::vector<u8> backup() = 0;
    virtual bool backup_install(const std::vector<u8>& bytes, const std::string& from) = 0;

    // The ring of kept frames.
    virtual void keep_frames(bool on) = 0;
    // The newest kept frame strictly before vblank.
    virtual std::optional<KeptFrame> kept_before(u64 vblank) = 0;
    // Asks the machine to go back to the frame kept at vblank at its next safe point.
    virtual void go_back(u64 vblank) = 0;
    virtual void forget_before(u64 vblank) = 0;
};

OnlineMachine& online_machine();
// Makes machine the one online play talks to; null restores the running program's.
void online_use_machine(OnlineMachine* machine);

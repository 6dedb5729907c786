// The sound CPU's side of the machine: 512 KiB of sound RAM, the 68000's bus,
// its power and interrupt line, the SH-2's window onto sound RAM and the SCSP,
// and the 44,100 Hz sample clock with its outputs (host audio, WAV file and
// the online hold buffer).
#pragma once
#include <string>
#include "runtime/core/types.h"

class State;

constexpr u32 kSoundRamSize = 0x80000;
// Big-endian, as the 68000 and the SH-2 see it; shared with the SCSP.
extern u8 g_sound_ram[kSoundRamSize];

void sound_init();
void sound_power(bool on);  // SMPC SNDON (true) and SNDOFF (false)
// What the sound CPU reads from 0x200000 up, where nothing answers; the
// program's own bus decides.
u32 sound_open_bus(u32 address, int size);
void sound_tick();          // every device slice: frames due up to sat_now()
void sound_irq_changed();   // the SCSP's sound CPU level changed
void sound_main_irq();      // the SCSP's main-CPU line rose
// The SH-2's accesses to 0x05A00000-0x05B00FFF (full address).
u32 sound_read(u32 address, int size);
void sound_write(u32 address, u32 value, int size);
u64 sound_samples();  // stereo frames produced since start
// Whether the frames due at emulated time now (ns) can be counted at all: a
// clock past that (some 484 days) leaves the sound no count to go on from.
bool sound_counts_to(u64 now);
// Puts the frame count at the frames due at now, as a load does whatever
// count its state holds, so that the sound goes on from that instant: neither
// silent until the clock reaches a count ahead of it, nor making up a count
// behind it. Frames held for a release are kept only up to the new count.
void sound_rebase(u64 now);
void sound_hold(bool on);
void sound_release(u64 frame);
void sound_close();
void sound_state(State& s);  // save-state part "sound"

// The most frames a WAV file takes: the whole file, header included, stays
// below 4 GiB, so its 32-bit RIFF and data sizes never wrap.
constexpr u32 kWavMaxFrames = (0xFFFFFFFFu - 44u) / 4u;
// How many of `frames` more still fit into a WAV file that holds `written`.
u32 sound_wav_fit(u32 written, u64 frames);

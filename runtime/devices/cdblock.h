// The CD block at its host interface: HIRQ, the command registers CR1-CR4,
// the data transfer port, the sector buffer with its filters and partitions,
// the drive's timing, CD-DA and the block's save-state parts.
#pragma once
#include "runtime/core/types.h"

class State;

// Register window offsets (SH-2 0x25800000 + offset).
constexpr u32 kCdHirq = 0x90008;
constexpr u32 kCdHirqMask = 0x9000C;
constexpr u32 kCdCr1 = 0x90018;
constexpr u32 kCdCr2 = 0x9001C;
constexpr u32 kCdCr3 = 0x90020;
constexpr u32 kCdCr4 = 0x90024;
constexpr u32 kCdDataPort = 0x18000;

// HIRQ bits.
enum : u16 {
    kHirqCmok = 0x0001, // command done
    kHirqDrdy = 0x0002, // data transfer ready
    kHirqCsct = 0x0004, // a sector was read
    kHirqBful = 0x0008, // buffer full
    kHirqPend = 0x0010, // play ended
    kHirqEsel = 0x0040, // selector operation done
    kHirqEhst = 0x0080, // host transfer ended
    kHirqEcpy = 0x0100,
    kHirqEfls = 0x0200, // file system operation done
    kHirqScdq = 0x0400, // subcode Q updated
};

// Drive status codes (low bits of the status byte).
enum : u8 { kCdBusy = 0, kCdPause = 1, kCdStandby = 2, kCdPlay = 3, kCdSeek = 4 };

// Accurate drive timing ("--accurate-drive"), from the run's poll options
// (runtime/core/progress.h), which the SCU's paced CD transfers read too.
bool cd_accurate_drive();

void cd_init();
u32 cd_read(u32 offset, int size);
void cd_write(u32 offset, u32 value, int size);
void cd_power_on_signature();
// One device slice: due HIRQ bits and commands, the drive's motion, the periodic report.
void cd_tick();
// The next CD-DA stereo frame for the sound mix ({0, 0} when none is queued).
void cd_audio_sample(i16 out[2]);

// Drive timing (ns of emulated time).
u32 cd_data_rate();
i64 cd_seek_ns(u32 from, u32 to, u32 rate, u64* busy);
u64 cd_pause_ns(u64 now, u64 start, u32 rate);
i64 cd_fs_read_ns(u32 from, u32 to, u32 sectors, bool from_start, u64* busy);

// Save-state parts "cdblock", "cddrive", "cdfs", "cdpos" and "cdpause".
void cdblock_state(State& s);
void cddrive_state(State& s);
void cdfs_state(State& s);
void cdpos_state(State& s);
void cdpause_state(State& s);

// The sound CPU's bus and the sample clock.
// 68000 map (24-bit addresses):
//   000000-0FFFFF  sound RAM (512 KiB, seen twice)
//   100000-1FFFFF  SCSP registers at address AND 0xFFF
//   200000-FFFFFF  reads 0, writes ignored
// SH-2 map (full address):
//   05A00000-05AFFFFF  sound RAM at address AND 0x7FFFF
//   05B00000-05B00FFF  SCSP registers
#include "runtime/devices/sound.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/m68k/m68k.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/smpc.h"
#include "runtime/host/audio.h"
#include "runtime/tools/movie.h"

// Routes the accesses of both CPUs to sound RAM and the SCSP, runs the 68000 and makes the output
// frames. sound_tick drives it: it works out the frames due at the current emulated time and, for
// each, gives the 68000 its cycles, takes a CD sample and calls scsp_sample. The frames go through
// play to host audio and the WAV file, or wait in held while holding is set. Frame numbers count
// on one scale, with produced as the frames reached and released as the point up to which held
// sound has been let out. sound_init comes first, since it sets up the 68000 core and opens the
// outputs.
u8 g_sound_ram[kSoundRamSize];

namespace {

// The 68000 gets 256 cycles per output frame: 11,289,600 Hz.
constexpr i32 kCyclesPerFrame = 256;
// One second of frames: the most one tick makes. A slice is a tenth of a
// millisecond, so only a clock thrown forward (a host that stalled under
// "--realtime") is further ahead; the frames before the last second are then
// skipped, rather than made in one call into one buffer of the whole span.
constexpr u64 kMostFramesPerTick = 44100;

// The frames due at emulated time now (ns).
u64 frames_due(u64 now) {
    // 44,100 frames in 10^9 ns reduce to 441 in 10^7; 1,000,000 ns give 44.1, rounded down to 44.
    // Working from the total time keeps rounding errors from adding up.
    return now * 441 / 10000000;
}

struct Sound {
    bool cpu_on;
    bool audio_open;
    bool holding;
    u64 produced;
    // Cycles still owed to the 68000, or below zero the cycles it has run beyond its share.
    i32 cycle_debt;
    u64 not_silent;
    u64 released;
    // A work buffer for one tick, which may be larger than the tick's samples; held keeps samples
    // across ticks. Both hold two values per frame.
    std::vector<i16> pending;
    std::vector<i16> held;
    std::FILE* wav;
    std::string wav_path;
    u32 wav_frames;
    bool wav_full;
};
Sound g_sound;

inline u32 ram8(u32 a) { return g_sound_ram[a & 0x7FFFF]; }

// Written with zero sizes when the file opens, to take up the 44 bytes, and again at the close
// with the final count. It leaves the file position at the end, where play appends.
void wav_header() {
    Sound& S = g_sound;
    u8 h[44];
    auto put32 = [&h](int at, u32 v) {
        for (int i = 0; i < 4; i++) h[at + i] = u8(v >> (8 * i));
    };
    auto put16 = [&h](int at, u32 v) {
        h[at] = u8(v);
        h[at + 1] = u8(v >> 8);
    };
    auto tag = [&h](int at, const char* t) {
        for (int i = 0; i < 4; i++) h[at + i] = u8(t[i]);
    };
    u32 data = 4 * S.wav_frames;
    tag(0, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 header bytes less 8 are 36.
    put32(4, 36 + data);
    tag(8, "WAVE");
    tag(12, "fmt ");
    put32(16, 16);
    // Format 1 is PCM. Two 16-bit channels make 4 bytes a frame, and so 176,400 bytes a second.
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 176400);
    put16(32, 4);
    put16(34, 16);
    tag(36, "data");
    put32(40, data);
    std::fseek(S.wav, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, S.wav);
    std::fseek(S.wav, 0, SEEK_END);
}

// count is in samples, two per frame. Host audio gets all of them, while the WAV file takes only
// the frames that still fit; wav_full limits the note to one.
void play(const i16* samples, size_t count) {
    Sound& S = g_sound;
    if (S.audio_open) host_audio_push(samples, int(count / 2));
    if (!S.wav) return;
    u32 frames = sound_wav_fit(S.wav_frames, count / 2);
    if (frames < count / 2 && !S.wav_full) {
        S.wav_full = true;
        sat_note("sound: %s is full at %u frames; the rest of the run is not in it", S.wav_path.c_str(),
                 S.wav_frames + frames);
    }
    if (!frames) return;
    static_assert(std::endian::native == std::endian::little, "WAV samples are written as held in memory");
    std::fwrite(samples, sizeof(i16), size_t(frames) * 2, S.wav);
    S.wav_frames += frames;
}

// Plays from the front and never more than is held. Moving released on is left to the caller.
void play_held(u64 frames) {
    Sound& S = g_sound;
    size_t n = size_t(std::min<u64>(frames, S.held.size() / 2)) * 2;
    if (!n) return;
    play(S.held.data(), n);
    S.held.erase(S.held.begin(), S.held.begin() + std::ptrdiff_t(n));
}

}  // namespace

// The 68000's memory callbacks.
unsigned int m68k_read_memory_8(unsigned int a) {
    // Only 24 address bits count. A clear top digit then means sound RAM and three clear top bits
    // the SCSP: 0x0FFFFF is RAM, 0x180000 register 0, and 0x200000 goes to sound_open_bus.
    a &= 0xFFFFFF;
    if (!(a & 0xF00000)) return ram8(a);
    if (!(a & 0xE00000)) return scsp_read(a & 0xFFF, 1);
    return sound_open_bus(a, 1);
}
unsigned int m68k_read_memory_16(unsigned int a) {
    a &= 0xFFFFFF;
    // Each byte's address is masked separately, so an access across the end of sound RAM wraps to
    // its start, and the host's byte order plays no part.
    if (!(a & 0xF00000)) return ram8(a) << 8 | ram8(a + 1);
    if (!(a & 0xE00000)) return scsp_read(a & 0xFFF, 2);
    return sound_open_bus(a, 2);
}
unsigned int m68k_read_memory_32(unsigned int a) {
    a &= 0xFFFFFF;
    if (!(a & 0xF00000)) return ram8(a) << 24 | ram8(a + 1) << 16 | ram8(a + 2) << 8 | ram8(a + 3);
    if (!(a & 0xE00000)) return scsp_read(a & 0xFFF, 4);
    return sound_open_bus(a, 4);
}
void m68k_write_memory_8(unsigned int a, unsigned int v) {
    a &= 0xFFFFFF;
    if (!(a & 0xF00000))
        g_sound_ram[a & 0x7FFFF] = u8(v);
    else if (!(a & 0xE00000))
        scsp_write(a & 0xFFF, v & 0xFF, 1);
}
void m68k_write_memory_16(unsigned int a, unsigned int v) {
    a &= 0xFFFFFF;
    if (!(a & 0xF00000)) {
        g_sound_ram[a & 0x7FFFF] = u8(v >> 8);
        g_sound_ram[(a + 1) & 0x7FFFF] = u8(v);
    } else if (!(a & 0xE00000)) {
        scsp_write(a & 0xFFF, v & 0xFFFF, 2);
    }
}
void m68k_write_memory_32(unsigned int a, unsigned int v) {
    a &= 0xFFFFFF;
    if (!(a & 0xF00000)) {
        for (u32 i = 0; i < 4; i++) g_sound_ram[(a + i) & 0x7FFFF] = u8(v >> (24 - 8 * i));
    } else if (!(a & 0xE00000)) {
        scsp_write(a & 0xFFF, v, 4);
    }
}
unsigned int m68k_read_disassembler_8(unsigned int a) { return m68k_read_memory_8(a); }
unsigned int m68k_read_disassembler_16(unsigned int a) { return m68k_read_memory_16(a); }
unsigned int m68k_read_disassembler_32(unsigned int a) { return m68k_read_memory_32(a); }

u32 sound_wav_fit(u32 written, u64 frames) {
    // A file at or past the limit has room 0, where the plain subtraction would wrap.
    u32 room = written < kWavMaxFrames ? kWavMaxFrames - written : 0;
    return frames < room ? u32(frames) : room;
}

void sound_init() {
    Sound& S = g_sound;
    m68k_init();
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_set_fast_memory(g_sound_ram, kSoundRamSize);
    m68k_set_int_ack_callback([](unsigned int) { scsp_cpu_acknowledged(); });
    scsp_reset();
    S.cpu_on = false;
    S.holding = false;
    S.produced = S.not_silent = S.released = 0;
    S.cycle_debt = 0;
    S.pending.clear();
    S.pending.reserve(2 * 4096);
    S.held.clear();
    // A repeated init closes the earlier WAV file first, with its counts started over below.
    if (S.wav) {
        std::fclose(S.wav);
        S.wav = nullptr;
    }
    S.wav_frames = 0;
    S.wav_full = false;
    S.wav_path = movie_on() ? movie_wav() : g_cfg.wav;
    if (!S.wav_path.empty()) {
        S.wav = std::fopen(S.wav_path.c_str(), "wb");
        if (!S.wav) sat_fatal("cannot write %s", S.wav_path.c_str());
        wav_header();
    }
    S.audio_open = host_audio_open();
    // SNDON and SNDOFF reach the sound CPU through the SMPC's links.
    SmpcLinks links = smpc_links();
    // The links are read, changed and set again as a whole, so that the others are kept.
    links.sound_power = sound_power;
    smpc_set_links(links);
}

// Resets the 68000 only when going from off to on; a second "on" leaves it running. While it is
// off, sound_tick still makes frames.
void sound_power(bool on) {
    Sound& S = g_sound;
    if (!on) {
        S.cpu_on = false;
        return;
    }
    if (!S.cpu_on) {
        m68k_pulse_reset();
        S.cycle_debt = 0;
        sat_trace("68000 reset: SSP %06X, PC %06X", m68k_get_reg(nullptr, M68K_REG_SP),
                  m68k_get_reg(nullptr, M68K_REG_PC));
    }
    S.cpu_on = true;
    // sound_irq_changed passes nothing on while the CPU is off, so the current level is picked up
    // here.
    m68k_set_irq(scsp_cpu_level());
}

void sound_irq_changed() {
    if (g_sound.cpu_on) m68k_set_irq(scsp_cpu_level());
}

void sound_main_irq() { scu_raise(6); }

u32 sound_read(u32 address, int size) {
    if (address > 0x05AFFFFF) return scsp_read(address & 0xFFF, size);
    u32 v = 0;
    for (int i = 0; i < size; i++) v = v << 8 | ram8(address + u32(i));
    return v;
}

void sound_write(u32 address, u32 value, int size) {
    if (address > 0x05AFFFFF) return scsp_write(address & 0xFFF, value, size);
    // Goes from the last byte to the first, taking the low byte off value each time: a 16-bit
    // 0x1234 stores 0x34 second and 0x12 first.
    for (int i = size - 1; i >= 0; i--, value >>= 8) g_sound_ram[(address + u32(i)) & 0x7FFFF] = u8(value);
}

void sound_tick() {
    Sound& S = g_sound;
    u64 target = frames_due(sat_now());
    if (target <= S.produced) return;
    // Moves the count on without making the frames: when 100,000 are due, 55,900 are skipped and
    // 44,100 made.
    if (target - S.produced > kMostFramesPerTick) S.produced = target - kMostFramesPerTick;
    // pending keeps its largest size from tick to tick: grown every tick, it
    // would be filled with zeros every tick before the samples go in.
    const size_t count = size_t(2 * (target - S.produced));
    if (S.pending.size() < count) S.pending.resize(count);
    for (i16* out = S.pending.data(); S.produced < target; out += 2) {
        // The 68000 runs before the sample is taken, so that what it writes in these cycles can
        // count in this frame.
        if (S.cpu_on) {
            i32 d = S.cycle_debt;
            S.cycle_debt = d + kCyclesPerFrame;
            // m68k_execute may run over. If 256 cycles are asked for and 260 run, the debt is -4
            // and the next frame asks for 252. After an overrun of a whole frame or more, the
            // 68000 sits this frame out.
            if (d >= 1 - kCyclesPerFrame) S.cycle_debt -= m68k_execute(d + kCyclesPerFrame);
        }
        i16 cd[2];
        cd_audio_sample(cd);
        scsp_sample(cd[0], cd[1], out);
        if (out[0] | out[1]) S.not_silent++;
        S.produced++;
    }
    if (S.holding)
        S.held.insert(S.held.end(), S.pending.begin(), S.pending.begin() + std::ptrdiff_t(count));
    else
        play(S.pending.data(), count);
}

u64 sound_samples() { return g_sound.produced; }

bool sound_counts_to(u64 now) {
    return now <= UINT64_MAX / 441;
}

void sound_rebase(u64 now) {
    Sound& S = g_sound;
    S.produced = frames_due(now);
    // released must not pass produced, or the subtraction below would wrap.
    S.released = std::min(S.released, S.produced);
    const u64 keep = S.produced - S.released;
    if (S.held.size() / 2 > keep) S.held.resize(size_t(keep) * 2);
}

void sound_hold(bool on) {
    Sound& S = g_sound;
    // The held frames go out before sound_tick plays new ones directly, which keeps them in order.
    if (!on && S.released < S.produced) play_held(S.produced - S.released);
    S.holding = on;
    S.released = S.produced;
}

// frame is an absolute count, not a number of frames to play. With released at 500, 300 frames
// held and frame 700, 200 are played. If fewer are held, released moves only by those, and a later
// call goes on from there.
void sound_release(u64 frame) {
    Sound& S = g_sound;
    if (S.released >= frame) return;
    u64 n = std::min<u64>(S.held.size() / 2, frame - S.released);
    play_held(n);
    S.released += n;
}

void sound_close() {
    Sound& S = g_sound;
    // Comes before the header is rewritten, so that the last held frames are in the file and in
    // its sizes.
    play_held(S.held.size() / 2);
    std::fprintf(stderr, "  sound: %llu samples, %llu not silent; 68000 %s, pc %06X\n",
                 (unsigned long long)S.produced, (unsigned long long)S.not_silent, S.cpu_on ? "on" : "off",
                 m68k_get_reg(nullptr, M68K_REG_PC));
    host_audio_report();
    if (S.wav) {
        wav_header();
        std::fclose(S.wav);
        S.wav = nullptr;
    }
}

// One sequence of calls serves saving and loading, so its order is the record's layout. Loading
// goes through locals, which leaves Sound and the 68000 as they were until the record's size is
// checked.
void sound_state(State& s) {
    Sound& S = g_sound;
    bool cpu_on = S.cpu_on;
    u64 produced = S.produced;
    i32 cycle_debt = S.cycle_debt;
    u64 not_silent = S.not_silent;
    std::vector<u8> context;
    if (!s.loading()) {
        context.resize(m68k_state_size());
        m68k_state_get(context.data());
    }
    s(cpu_on);
    s(produced);
    s(cycle_debt);
    s(not_silent);
    s.vec(context);
    if (!s.loading()) return;
    // Only this core build reads its own record back; nothing changes before that is sure.
    if (context.size() != m68k_state_size()) state_fail("the 68000's registers are another size");
    m68k_state_set(context.data());
    S.cpu_on = cpu_on;
    S.produced = produced;
    S.cycle_debt = cycle_debt;
    S.not_silent = not_silent;
    // Frames already let out cannot be taken back, so a load may not go behind them.
    if (S.produced < S.released) sat_fatal("sound: back before samples already played");
    u64 keep = S.produced - S.released;
    // Held frames made after the loaded instant are dropped, because the run makes them again.
    if (S.held.size() / 2 > keep) S.held.resize(size_t(keep) * 2);
}

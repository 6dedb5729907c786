// Set-up for the sound driver interface's tests: sound RAM cleared, the run-time
// library's copy and fill stood in by byte loops that record their calls, and
// a small sound-CPU program that plays the driver's part of the mailbox.
#pragma once
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "runtime/core/mmio.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace sound_test {
using namespace mnk_test;
using namespace p_mnk::sound;

struct LibraryCall {
    u32 address, r4, r5, r6;
    bool operator==(const LibraryCall&) const = default;
};
inline std::vector<LibraryCall> g_library_calls;

// The copy moves bytes as an overlapping move does: from the last byte down
// when the destination lies above the source.
inline void copy_stand_in(SH2Context& ctx) {
    const u32 dst = ctx.r[4], src = ctx.r[5], n = ctx.r[6];
    g_library_calls.push_back({callee::kCopyBytes, dst, src, n});
    if (dst != src && n != 0) {
        if (dst > src)
            for (u32 k = n; k-- > 0;)
                st8(dst + k, ld8(src + k));
        else
            for (u32 k = 0; k < n; k++)
                st8(dst + k, ld8(src + k));
    }
    ctx.r[0] = dst;
    rts(ctx);
}
inline void fill_stand_in(SH2Context& ctx) {
    g_library_calls.push_back({callee::kFillBytes, ctx.r[4], ctx.r[5], ctx.r[6]});
    for (u32 k = 0; k < ctx.r[6]; k++)
        st8(ctx.r[4] + k, ctx.r[5]);
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}

// The disc file library's directory, find and whole-file load, over a few
// named files; each load is recorded with the timing flags it ran under.
struct FileLoad {
    std::string name;
    u32 destination;
    u8 combat, fast, timed, sound_ready;
};
inline std::map<std::string, std::vector<u8>> g_disc_files;
inline std::vector<FileLoad> g_file_loads;
inline std::vector<std::string> g_file_ids;
inline std::string g_last_found;
constexpr u32 kSetDirectory = 0x060625B4;
constexpr u32 kFindFile = 0x060625F8;
constexpr u32 kLoadFileById = 0x06062AC6;
inline std::string c_string(u32 at) {
    std::string out;
    for (u32 c; (c = ld8(at)) != 0; at++)
        out += char(c);
    return out;
}
inline void set_directory_stand_in(SH2Context& ctx) {
    g_library_calls.push_back({kSetDirectory, ctx.r[4], 0, 0});
    ctx.r[0] = 0;
    rts(ctx);
}
inline void find_file_stand_in(SH2Context& ctx) {
    const std::string name = c_string(ctx.r[4]);
    ctx.r[0] = 0xFFFFFFFF;
    if (g_disc_files.count(name)) {
        g_file_ids.push_back(name);
        ctx.r[0] = u32(g_file_ids.size() - 1);
    }
    rts(ctx);
}
inline void load_file_stand_in(SH2Context& ctx) {
    const std::string& name = g_file_ids.at(ctx.r[4]);
    const std::vector<u8>& bytes = g_disc_files[name];
    g_file_loads.push_back({name, ctx.r[6], ostrel_timing::combat_active, ostrel_timing::fast_combat,
                            ostrel_cd::timed_access, u8(ld32(kSoundReady))});
    for (u32 k = 0; k < bytes.size(); k++)
        st8(ctx.r[6] + k, bytes[k]);
    ctx.r[0] = u32(bytes.size());
    rts(ctx);
}
inline void put_c_string(u32 at, const std::string& s) {
    for (char c : s)
        put_bytes(at++, {u8(c)});
    put_bytes(at, {0});
}

// Sound RAM as the SH-2 sees it from 0x25A00000.
inline u8& sram(u32 sh2_address) {
    return g_sound_ram[(sh2_address - 0x25A00000) & 0x7FFFF];
}
inline std::vector<u8> sram_bytes(u32 sh2_address, u32 n) {
    return {&sram(sh2_address), &sram(sh2_address) + n};
}
inline std::vector<u8> wram_bytes(u32 address, u32 n) {
    std::vector<u8> out;
    for (u32 k = 0; k < n; k++)
        out.push_back(u8(get8(address + k)));
    return out;
}

// The driver's side: waits for bit 7 of the flag, logs the eight command slots
// (128 bytes a load, from sound RAM 0x2000), counts the load in the word at
// 0x1FFE and clears bit 7.
constexpr u32 kDriverLog = 0x2000;
constexpr u32 kDriverLoads = 0x1FFE;
inline std::vector<u8> driver_image();
inline void load_driver() {
    const std::vector<u8> image = driver_image();
    std::memcpy(g_sound_ram, image.data(), image.size());
}
inline std::vector<u8> driver_image() {
    const u8 vectors[] = {0x00, 0x07, 0xF0, 0x00, 0x00, 0x00, 0x01, 0x00};
    const u8 program[] = {
        0x30, 0x7C, 0x20, 0x00,             // movea.w #$2000,a0
        0x08, 0x38, 0x00, 0x07, 0x04, 0xE0, // btst #7,($4E0).w
        0x67, 0xF8,                         // beq.s back to the test
        0x43, 0xF8, 0x07, 0x00,             // lea ($700).w,a1
        0x70, 0x7F,                         // moveq #127,d0
        0x10, 0xD9,                         // move.b (a1)+,(a0)+
        0x51, 0xC8, 0xFF, 0xFC,             // dbra d0,back to the move
        0x52, 0x78, 0x1F, 0xFE,             // addq.w #1,($1FFE).w
        0x08, 0xB8, 0x00, 0x07, 0x04, 0xE0, // bclr #7,($4E0).w
        0x60, 0xE0,                         // bra.s back to the test
    };
    std::vector<u8> image(0x100 + sizeof program, 0);
    std::memcpy(image.data(), vectors, sizeof vectors);
    std::memcpy(image.data() + 0x100, program, sizeof program);
    return image;
}
inline u32 driver_loads() {
    return u32(g_sound_ram[kDriverLoads] << 8 | g_sound_ram[kDriverLoads + 1]);
}
inline std::vector<u8> driver_load(u32 k) {
    return {g_sound_ram + kDriverLog + 128 * k, g_sound_ram + kDriverLog + 128 * (k + 1)};
}

class SoundTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_now = 5000000;
        sound_init();
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        g_library_calls.clear();
        stand_in(callee::kCopyBytes, copy_stand_in);
        stand_in(callee::kFillBytes, fill_stand_in);
        g_disc_files.clear();
        g_file_loads.clear();
        g_file_ids.clear();
        stand_in(kSetDirectory, set_directory_stand_in);
        stand_in(kFindFile, find_file_stand_in);
        stand_in(kLoadFileById, load_file_stand_in);
        ostrel_cd::timed_access = 0;
    }
    void TearDown() override {
        sound_power(false);
        MnkTest::TearDown();
    }
    // The driver runs on the sound CPU whenever the routine's polls let the
    // devices run; the budget then starts used up.
    void start_driver() {
        load_driver();
        sound_power(true);
        ctx.poll_budget = 0;
    }
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        ASSERT_EQ(ctx.pc, kReturn);
        ASSERT_EQ(ctx.r[15], kStack);
    }
    // Queue set-up: the filling buffer, the counts, and each queued command
    // marked by its code byte (0x40 + buffer * 8 + position).
    void queue(u32 fill, u32 count0, u32 count1) {
        put32(kFillIndex, fill);
        put32(kQueueCounts, count0);
        put32(kQueueCounts + 4, count1);
        for (u32 b = 0; b < 2; b++)
            for (u32 k = 0; k < 8; k++)
                put_bytes(kQueueBuffers + 128 * b + 16 * k, {u8(0x40 + 8 * b + k)});
    }
    void busy(bool on) { sram(kMailboxFlag) = on ? 0x80 : 0x00; }
    u32 count(u32 b) const { return get32(kQueueCounts + 4 * b); }
    static u32 slot_at(u32 k) { return kMailboxCommands + 16 * k; }
};

} // namespace sound_test

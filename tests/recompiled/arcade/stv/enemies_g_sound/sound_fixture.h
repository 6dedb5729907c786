// Set-up for the sound interface's tests: sound RAM cleared, the library's
// byte move and fill stood in by byte loops that record their calls, a queue
// whose commands are marked by their code byte, a request table of made-up
// entries, and a small sound-CPU program that plays the driver's part of the
// mailbox and logs every batch it takes.
#pragma once
#include <cstring>
#include <vector>

#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"
#include "runtime/board/board.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace sound_test {
using namespace family_test;
using namespace p_stv::enemies_g::sound;
using stv_test::put_bytes;

constexpr u32 kMove = 0x0605377C, kFill = 0x060537C0, kFlush = 0x0604B7DC;
constexpr u32 kTable = 0x060E0000; // the request table of the tests

struct LibraryCall {
    u32 address, r4, r5, r6;
    bool operator==(const LibraryCall&) const = default;
};
inline std::vector<LibraryCall> g_library;

inline void move_stand_in(SH2Context& ctx) {
    const u32 dst = ctx.r[4], src = ctx.r[5], n = ctx.r[6];
    g_library.push_back({kMove, dst, src, n});
    if (dst > src)
        for (u32 k = n; k-- > 0;)
            st8(dst + k, ld8(src + k));
    else if (dst < src)
        for (u32 k = 0; k < n; k++)
            st8(dst + k, ld8(src + k));
    ctx.r[0] = dst;
    rts(ctx);
}
inline void fill_stand_in(SH2Context& ctx) {
    g_library.push_back({kFill, ctx.r[4], ctx.r[5], ctx.r[6]});
    for (u32 k = 0; k < ctx.r[6]; k++)
        st8(ctx.r[4] + k, ctx.r[5]);
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}

// The driver: waits for bit 7 of the flag, appends the 128 bytes of the
// command places to its log (the long at 0x1FF0 the log's end, from 0x3000)
// and clears bit 7.
constexpr u32 kLogEnd = 0x1FF0, kLog = 0x3000;
inline std::vector<u8> driver_image() {
    const u8 vectors[] = {0x00, 0x07, 0xF0, 0x00, 0x00, 0x00, 0x01, 0x00};
    const u8 program[] = {
        0x4A, 0x38, 0x04, 0xE0,             // tst.b ($4E0).w
        0x6A, 0xFA,                         // bpl.s back to the test
        0x20, 0x78, 0x1F, 0xF0,             // movea.l ($1FF0).w,a0
        0x43, 0xF8, 0x07, 0x00,             // lea ($700).w,a1
        0x70, 0x1F,                         // moveq #31,d0
        0x20, 0xD9,                         // move.l (a1)+,(a0)+
        0x51, 0xC8, 0xFF, 0xFC,             // dbra d0,back to the move
        0x21, 0xC8, 0x1F, 0xF0,             // move.l a0,($1FF0).w
        0x08, 0xB8, 0x00, 0x07, 0x04, 0xE0, // bclr #7,($4E0).w
        0x60, 0xDE,                         // bra.s back to the test
    };
    std::vector<u8> image(0x100 + sizeof program, 0);
    std::memcpy(image.data(), vectors, sizeof vectors);
    std::memcpy(image.data() + 0x100, program, sizeof program);
    image.resize(kLogEnd + 4, 0);
    image[kLogEnd + 2] = kLog >> 8;
    return image;
}
inline u32 batches() {
    const u32 end = u32(g_sound_ram[kLogEnd + 2] << 8 | g_sound_ram[kLogEnd + 3]);
    return end >= kLog ? (end - kLog) / 128 : 0;
}
// Byte k of place p of batch n that the driver took.
inline u32 taken(u32 n, u32 p, u32 k = 0) {
    return g_sound_ram[kLog + 128 * n + 16 * p + k];
}

class SoundTest : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_now = 5000000;
        sound_init();
        std::memset(g_sound_ram, 0, kSoundRamSize);
        g_library.clear();
        stand_in(kMove, move_stand_in);
        stand_in(kFill, fill_stand_in);
        put32(kRequestTablePointer, kTable);
    }
    void TearDown() override {
        sound_power(false);
        FamilyTest::TearDown();
    }
    // The driver runs whenever the routine's polls let the devices run; the
    // budget then starts used up.
    void start_driver() {
        const std::vector<u8> image = driver_image();
        std::memcpy(g_sound_ram, image.data(), image.size());
        sound_power(true);
        ctx.poll_budget = 0;
    }
    // The filling buffer, the counts, and each queued command marked by its
    // code byte 0x40 + 8 x buffer + place.
    void queue(u32 fill, u32 count0, u32 count1) {
        put32(kQueueFilling, fill);
        put32(kQueueCounts, count0);
        put32(kQueueCounts + 4, count1);
        for (u32 b = 0; b < 2; b++)
            for (u32 k = 0; k < 8; k++) {
                put8(queue_buffer(b) + 16 * k, 0x40 + 8 * b + k);
                for (u32 j = 1; j < 16; j++)
                    put8(queue_buffer(b) + 16 * k + j, 0xEE);
            }
        for (u32 k = 0; k < 128; k++)
            st8(kMailboxCommands + k, 0xDD);
    }
    void busy(bool on) { st8(kMailboxFlag, on ? 0x81 : 0x01); }
    static bool flag() { return (ld8(kMailboxFlag) & 0x80) != 0; }
    static u32 waiting(u32 b) { return get32(kQueueCounts + 4 * b); }
    static u32 placed(u32 p, u32 k = 0) { return ld8(kMailboxCommands + 16 * p + k); }
    static u32 queued(u32 b, u32 p, u32 k = 0) { return get8(queue_buffer(b) + 16 * p + k); }
    // Request entry n: slot mask, priority, flags, minimum time; its command
    // bytes and slot byte made up from n.
    static void entry(u32 n, u32 mask, u32 priority, u32 flags, u32 minimum) {
        const u32 e = kTable + 12 * n;
        put_bytes(e, {u8(mask), u8(0x10 + n), u8(0x20 + n), u8(priority), u8(0x30 + n), u8(0x40 + n), 0x77,
                      0x77, u8(flags), u8(minimum), u8(0x50 + n), 0x77});
    }
    static void hold(u32 s, u32 code, u32 age) {
        put8(effect_slot(s), code);
        put16(effect_slot(s) + 4, age);
    }
};

} // namespace sound_test

// The SCSP on its own: sound RAM cleared, the chip reset, and helpers for
// register words, slot words and running samples.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/state.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"

namespace scsptest {

inline void w16(u32 offset, u32 value) { scsp_write(offset, value, 2); }
inline u16 r16(u32 offset) { return u16(scsp_read(offset, 2)); }
inline void slot_w(int slot, int word, u32 value) { w16(u32(32 * slot + 2 * word), value); }

struct Out {
    i16 left, right;
};
inline Out run(int samples = 1, i16 cd_left = 0, i16 cd_right = 0) {
    i16 out[2] = {0, 0};
    for (int i = 0; i < samples; i++) scsp_sample(cd_left, cd_right, out);
    return {out[0], out[1]};
}

inline void ram16(u32 byte, u16 v) {
    g_sound_ram[byte] = u8(v >> 8);
    g_sound_ram[byte + 1] = u8(v);
}

inline std::vector<u8> save(void (*part)(State&)) {
    State s(false);
    part(s);
    return s.buffer();
}
inline void load(void (*part)(State&), const std::vector<u8>& bytes) {
    State s(true, bytes);
    part(s);
    EXPECT_TRUE(s.at_end()) << "the part was not read whole";
}

// A small xorshift generator for set-ups made at random.
struct Rng {
    u32 x;
    u32 next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    u32 below(u32 n) { return next() % n; }
};

class Scsp : public testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        scsp_reset();
    }
};

}  // namespace scsptest

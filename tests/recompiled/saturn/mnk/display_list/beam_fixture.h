// Set-up for the beam tests: the real part pool, display list and sprite
// quads, a camera at the origin with the points 256.0 in front of it (so
// screen words are whole camera-relative units), and stand-ins for the
// helpers the beams and quads reach by address.
#pragma once
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace beam_test {
using namespace draw_test;

constexpr u32 kOwner = 0x06020000;
constexpr u32 kStart = 0x06022000;
constexpr u32 kFar = 0x06022010;
constexpr u32 kList = 0x06024000;
constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kPointAlong = 0x060169B6;
constexpr u32 kMoveToward = 0x060166F6;
constexpr u32 kDepth = 0x01000000; // 256.0

inline u32 g_offset_x, g_offset_y;

class BeamTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        g_offset_x = g_offset_y = 0;
        // The side offset the quads ask for, fixed by the test.
        stub<quad_entry::kSideOffset>([](SH2Context& c) {
            put32(c.r[4], g_offset_x);
            put32(c.r[4] + 4, g_offset_y);
        });
        stub<kAbsolute>([](SH2Context& c) { c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4]; });
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        put16(kOwner + record::kModeWord, 0x1234);
        put16(kOwner + record::kColourWord, 0x5678);
    }
    void point(u32 at, u32 x, u32 y, u32 z) {
        put32(at, x);
        put32(at + 4, y);
        put32(at + 8, z);
    }
    u32 taken() const { return get16(kPartPoolCount); }
    u32 queued() const { return get16(kDisplayListCount); }
    static u32 part(u32 i) { return kPartPool + kPartRecordSize * i; }
    // The projected x of a part record's corner slot.
    static i32 slot_x(u32 i, u32 slot) { return i16(get16(part(i) + kCornerSlots[slot])); }
    static i32 slot_y(u32 i, u32 slot) { return i16(get16(part(i) + kCornerSlots[slot] + 2)); }
    void beam(SH2Fn fn, u32 r7 = 0, u32 r6 = 0) {
        ctx.r[4] = kOwner;
        ctx.r[5] = kStart;
        ctx.r[6] = r6 ? r6 : fn == f_06010848 ? kFar : kList;
        ctx.r[7] = r7;
        ctx.macl = 0x600DF00D;
        run(fn);
    }
};

} // namespace beam_test

// The mode-4 screen's states, shared by the files that hold them: each
// takes the routine's walk and its frame base, and the registers the loop
// head set.
#pragma once
#include <initializer_list>

#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::mode4 {

extern Routine r_060E210C;

using p_mnk::kModeByte;
using p_mnk::kScreenHeight;
using p_mnk::kScreenWidth;
using p_mnk::kSubModeByte;
using p_mnk::kVdp2Dirty;

// The frame's slots, by offset from the frame base.
constexpr u32 kScratch = 0;
constexpr u32 kCursor = 4; // two halfwords: column, row
constexpr u32 kSizesA = 8;
constexpr u32 kSizesB = 52;
constexpr u32 kGlyphStart = 92;
constexpr u32 kBlockStart = 96;
constexpr u32 kFrameBytes = 100;

// The work area.
constexpr u32 kFrameCounter = 0x060EFAB0;
constexpr u32 kJitterIndex = 0x060EFAB4;
constexpr u32 kFigure2 = 0x060EFAC0;
constexpr u32 kFigure1 = 0x060EFAC4;
constexpr u32 kScenery1 = 0x060EFAC8;
constexpr u32 kScenery2 = 0x060EFACC;
constexpr u32 kHomeX = 0x060EFAD0;
constexpr u32 kHomeY = 0x060EFAD4;
constexpr u32 kJitterTimer = 0x060EFAD8;
constexpr u32 kLeaveCounter = 0x060EFADC;
constexpr u32 kCount = 0x060EFAE0;
constexpr u32 kCountFrames = 0x060EFAE4;
constexpr u32 kInputMode = 0x060EFAE8;

constexpr u32 kScreenValue = 0x06090138;

// A call through the frame with stack longs pushed first (the first listed
// ends up at the top) and dropped after it.
u32 call_with_stack(const OverlayCode& c, SH2Fn target, u32 jsr, std::initializer_list<u32> stack, u32 r4,
                    u32 r5, u32 r6, u32 r7);

void setup(const OverlayCode& c, u32 fb);     // state 0
void countdown(const OverlayCode& c, u32 fb); // state 2's countdown step
void draw(const OverlayCode& c, u32 fb);      // the drawing pass

} // namespace p_stg_e::mode4

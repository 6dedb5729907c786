// The stage 2 set-up and the callback it hooks into two background layers.
#pragma once
#include "recompiled/saturn/stg_a/stg_a.h"

namespace p_stg_a {

void f_060E0000(SH2Context& ctx); // layer callback: the background change at the two depth marks
void f_060E01A2(SH2Context& ctx); // stage 2 set-up

constexpr u32 kLayerCallback = 0x060E0000;

// Fields of a linked_entry_table entry that the callback and the set-up use.
namespace layer_entry {
constexpr u32 kFlags = 0x00;
constexpr u32 kId = 0x02;
constexpr u32 kY = 0x1C;
constexpr u32 kVelocity = 0x30; // x, y, z longs
constexpr u32 kTarget = 0x3C;
constexpr u32 kStep = 0x48;
constexpr u32 kCallbackByte = 0xBD;
constexpr u32 kCallback = 0xC0;
} // namespace layer_entry

} // namespace p_stg_a

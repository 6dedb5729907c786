// Interrupt delivery as nested calls, and the call faults of the dispatch.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;

constexpr u32 kRteMarker = 0xFFFFFFE4;

extern int g_int_depth;
extern u64 g_int_counts[128];
extern int g_program_starts;

void sat_interrupt(SH2Context& ctx, u32 vector, u32 level);
bool sat_in_interrupt();
int sat_interrupt_depth();
void sat_set_interrupt_depth(int depth);
void sh2_bad_return(SH2Context& ctx, u32 expected);
void sh2_call_unknown(SH2Context& ctx, u32 address);
[[noreturn]] void sh2_program_start(SH2Context& ctx, u32 address);
[[noreturn]] void sh2_trapa(SH2Context& ctx, u32 number, u32 address);

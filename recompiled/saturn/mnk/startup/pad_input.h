// Pad input: the SMPC peripheral records turned into the held and newly
// pressed button words of pad_state, once per frame.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// Samples both pads into pad_state.
void sample_controller_edges_0600562A(SH2Context& ctx);
// r4 = port: r0 = its button word, active low (sign-extended); classifies the device.
void read_peripheral_buttons_06005520(SH2Context& ctx);
// r4 = port: marks its record as not connected; r0 = 0xFFFF.
void f_060054E6(SH2Context& ctx);
// Keeps both records of the frame in previous_pad_records.
void f_060056C8(SH2Context& ctx);
}  // namespace p_mnk

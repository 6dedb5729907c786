// A digital pad's button word, with low-lag combat input taking the live pad
// in place of the word the SMPC latched.
#include "recompiled/saturn/mnk/startup/pad_packet.h"

#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"
#include "runtime/devices/smpc.h"

namespace p_mnk {

u16 read_pad_packet(u32 address, u32 port) {
    const u16 word = u16(rt::ld16(address + peripheral_record::kButtons));
    const u32 kind = rt::ld16(address + peripheral_record::kType);
    // Type 0x00 with two data bytes: a digital pad.
    if (port > 1 || kind != 0x0002) return word;
    const u16 live = ostrel_combat_pad(port, word);
    if (live != word) st16(address + peripheral_record::kButtons, live);
    return live;
}

}  // namespace p_mnk

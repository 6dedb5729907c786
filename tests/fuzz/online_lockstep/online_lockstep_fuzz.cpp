// Every lockstep message reader over arbitrary bytes, against a game of three
// members of which this machine is the first; the first byte picks the sender.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/online/lockstep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const LockstepStart start{100, 2, 4, {{"a", 0, 1}, {"b", 1, 2}, {"c", 3, 9}}};
    Lockstep game(start, 0);
    i32 from = 1 + data[0] % 2;
    std::vector<u8> message(data + 1, data + size);
    lockstep_read_start(message);
    lockstep_read_time(message);
    game.hear_pads(from, message);
    game.hear_lost(from, message);
    game.hear_hash(from, message);
    u16 own[1] = {7};
    game.local(101, own);
    PadSet out;
    game.pads(103, out);
    game.ran(103, out);
    game.first_wrong();
    game.lead();
    game.waiting_on(103);
    game.pads_message(from);
    game.forget_before(102);
    return 0;
}

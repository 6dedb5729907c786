// The NetBand datagram reader, the signal and STUN readers and the setting and
// matchmaking text readers over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/online/netband_datagram.h"
#include "runtime/online/netband_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<u8> bytes(data, data + size);
    std::string text(bytes.begin(), bytes.end());
    NetBandReceiver receiver(3);
    receiver.take(bytes);
    receiver.take(bytes);
    netband_signal(bytes);
    StunTransaction transaction{};
    if (size >= 20) std::copy(data + 8, data + 20, transaction.begin());
    stun_message(bytes);
    stun_mapped(bytes, transaction);
    std::string error;
    netband_spec(text, error);
    netband_ip12(text);
    netband_dotted(text);
    netband_opponent(text, "match");
    return 0;
}

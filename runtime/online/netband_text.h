// The fixed pieces of the NetBand scheme: the "netband=" setting of --modem,
// the two forms of an IPv4 address (dotted, and twelve digits of three per
// part), the signal datagrams, the STUN Binding messages (IPv4 only) and the
// matchmaking query and answer.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/types.h"
#include "runtime/online/session.h"

// wait, wait:CODE, dial:CODE or dial:IP; nothing with error set otherwise.
std::optional<NetBandSpec> netband_spec(const std::string& setting, std::string& error);

// 10.0.0.7 <-> 010000000007; empty or nothing when the text is no address.
std::string netband_ip12(const std::string& dotted);
std::optional<std::string> netband_dotted(const std::string& twelve);

enum NetBandSignal : int { kNetBandPing = 1, kNetBandPong = 2, kNetBandOpen = 3 };
std::vector<u8> netband_signal_datagram(NetBandSignal signal);
// The signal a datagram is, or 0.
int netband_signal(const std::vector<u8>& datagram);

using StunTransaction = std::array<u8, 12>;
// A transaction ID from the system's random source.
StunTransaction stun_transaction();
std::vector<u8> stun_request(const StunTransaction& transaction);
bool stun_message(const std::vector<u8>& datagram);
// The mapped address and port of a Binding Success Response to transaction.
std::optional<std::pair<std::string, int>> stun_mapped(const std::vector<u8>& datagram,
                                                       const StunTransaction& transaction);

// The matchmaking key: SATURN_NETBAND_KEY, read once and removed from the environment.
const std::string& netband_match_key();
// The query text; every value is percent-encoded.
std::string netband_query(const std::string& action, const std::string& game, const std::string& client_ip,
                          int port);
// The opponent's address and port from a matchmaking answer whose status is status.
std::optional<std::pair<std::string, int>> netband_opponent(const std::string& answer,
                                                            const std::string& status);

// NetBand datagrams: each repeats the last few payloads with their sequence
// numbers, so that a receiver makes up for a lost datagram from the next one
// and delivers every payload once and in order.
//   packet   = payload "<dataSplit>" decimal-sequence-number
//   datagram = packets joined by "<packetSplit>", newest first, at most 5
// Payloads are not escaped: one holding a delimiter makes its datagram unreadable.
#pragma once
#include <deque>
#include <vector>

#include "runtime/core/types.h"

class NetBandSender {
  public:
    explicit NetBandSender(u64 first = 0) : next_(first) {}
    std::vector<u8> datagram(const std::vector<u8>& payload);

  private:
    std::deque<std::vector<u8>> recent_; // newest at the front
    u64 next_;
};

class NetBandReceiver {
  public:
    explicit NetBandReceiver(u64 first = 0) : expected_(first) {}
    // The payloads this datagram makes deliverable, in sequence order; empty
    // when it brings nothing new or cannot be read.
    std::vector<u8> take(const std::vector<u8>& datagram);
    u64 expected() const { return expected_; }

  private:
    u64 expected_;
};

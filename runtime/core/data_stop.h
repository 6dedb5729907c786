// Stops that the game's own data led to: an address that nothing answers, a
// return or a register write that no known program makes. They read as a
// fault of the program unless they say first that the data may be damaged
// or of another revision.
#pragma once
#include <string>

#include "runtime/core/types.h"

// One plain sentence saying so and where (where, or the CPU and its PC when
// null), then the fatal stop with the message and its details.
[[noreturn]] void sat_data_fatal(const char* where, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Held while an interrupt's handler address is called, so that a call that
// nothing answers names the vector it came through (a damaged image often has
// an empty vector word there). word is the address the handler was read from,
// 0 when it came from elsewhere. The one before comes back at the end, since
// interrupts nest.
class VectorCallScope {
  public:
    VectorCallScope(u32 vector, u32 word, u32 handler);
    ~VectorCallScope();
    VectorCallScope(const VectorCallScope&) = delete;
    VectorCallScope& operator=(const VectorCallScope&) = delete;

  private:
    u32 before_[4];
};

// "at interrupt NN, whose vector word at WORD holds ADDRESS" when address is
// the handler that the interrupt being entered calls; empty otherwise.
std::string vector_call_where(u32 address);

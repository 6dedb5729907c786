/*
 * Ends the run with an explanation when the game's data leads somewhere impossible, and remembers
 * which interrupt's handler is being called. VectorCallScope keeps that record in one global,
 * which vector_call_where() turns into words for a message.
 */
#include "runtime/core/data_stop.h"

#include <cstdarg>
#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/core/sh2.h"

namespace {
// The interrupt whose handler address is being called (active 0: none).
struct VectorCall {
    u32 active, vector, word, handler;
} g_vector_call;
} // namespace

void sat_data_fatal(const char* where, const char* format, ...) {
    char here[64];
    if (!where) {
        std::snprintf(here, sizeof here, "on the %s CPU at %08X", g_cpu->cpu ? "slave" : "master", g_cpu->pc);
        where = here;
    }
    sat_note("The game data stopped the run %s: it may be damaged or of another revision than this build "
             "was made from. What the machine met follows.",
             where);
    // The message is formatted first, cut at 1023 characters, and passed on through "%s" so that a
    // percent sign in it is not read as a format.
    char text[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    sat_fatal("%s", text);
}

// Saves the record of the interrupt outside this one, so scopes must end in the reverse order of
// their start.
VectorCallScope::VectorCallScope(u32 vector, u32 word, u32 handler)
    : before_{g_vector_call.active, g_vector_call.vector, g_vector_call.word, g_vector_call.handler} {
    g_vector_call = {1, vector, word, handler};
}

VectorCallScope::~VectorCallScope() {
    g_vector_call = {before_[0], before_[1], before_[2], before_[3]};
}

std::string vector_call_where(u32 address) {
    // A call to any other address did not come straight from the vector, so the interrupt is not
    // named.
    if (!g_vector_call.active || g_vector_call.handler != address) return {};
    char where[96];
    if (g_vector_call.word)
        std::snprintf(where, sizeof where, "at interrupt %02X, whose vector word at %08X holds %08X",
                      g_vector_call.vector, g_vector_call.word, address);
    else
        std::snprintf(where, sizeof where, "at interrupt %02X, whose handler address is %08X",
                      g_vector_call.vector, address);
    return where;
}

// The whole machine as one byte vector ("SATSTATE", version 1, then named
// parts), and back.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/types.h"

class State;

using StatePartFn = void (*)(State&);

struct StatePart {
    const char* name;
    StatePartFn fn;
    bool optional; // a dump without it loads, and that device keeps what it has
    // The part's layout version: raised whenever what the function writes
    // changes (a field added, removed, resized or reordered), in either program.
    u32 version;
};

inline constexpr int kStatePartCount = 22;
using StateParts = std::array<StatePart, kStatePartCount>;

// The Saturn program's parts, in the order dump writes and load applies them.
extern const StateParts kParts;

// The table dump and load use: kParts unless a program put in its own.
const StateParts& state_parts();
// A program with its own variants of some devices (the arcade board) puts in a
// table built by state_parts_with, so names, order and flags stay the same.
void state_use_parts(const StateParts& parts);
// kParts with the functions of the named parts replaced; a name that kParts
// does not list is a fault of the program and stops it.
StateParts state_parts_with(std::initializer_list<std::pair<const char*, StatePartFn>> variants);

// The state-format identity that player slot files carry: 16 hex digits made
// from the part names in table order and their versions, and nothing else, so
// that a rebuild keeps every slot until a part's layout version moves.
std::string state_format_id(const StateParts& parts);

// The file that save-state errors name ("dump" when empty).
extern std::string state_file_name;

// Writes the machine into out, reusing its storage.
void dump(std::vector<u8>& out);
// Applies a dump to the machine; a fault is fatal: "state NAME: MESSAGE".
void load(const std::vector<u8>& in);
// The same, throwing StateError instead. The whole layout and every required
// part are checked before any device changes, and when a part turns out to be
// damaged the parts already applied are put back as they were.
void load_or_throw(const u8* data, size_t size);
// Whether this build reads a dump whole, without keeping it: the dump is
// applied and the machine then put back as it was, so that a load the run
// would give up what it is doing for cannot fail after that. Throws
// StateError when it cannot be read, or when the machine cannot be dumped now.
void check_or_throw(const u8* data, size_t size);
// Whether this build reads a dump whole, before the machine has started (the
// "--state-in" file at the start-up): check_or_throw over the devices as they
// stand, with the program's modules listed and the dump's disc taken for the
// one booted, since no disc has been read yet; the load at the start compares
// the two. host_clock: the run will go by the host's clock ("--realtime"),
// which its options do not say yet. The devices are put back as they were.
void check_before_start_or_throw(const u8* data, size_t size, bool host_clock);
// This program's table (kParts, or the arcade board's), which its start puts in.
const StateParts& machine_state_parts();
// load for a dump that this run's own dump wrote moments ago (a kept frame),
// or one that check_or_throw has just read whole: the same checks, without
// the copy of the machine that puts a damaged dump's parts back, which costs
// as much as a dump.
void load_own(const std::vector<u8>& in);

// What no one part can settle alone, once every part of a dump is in: the
// sound's frame count goes to the frames due on the run's clock (the host's
// when host_clock), and a StateError when no count can follow the loaded
// clock.
void state_parts_agree(bool host_clock);

// The two parts of the save-state code itself.
void core_state(State& s);
void gameplay_state(State& s);

// The agent control channel: another program drives the run over a connected
// stream socket ("--agent FD") with a line protocol. It is prompted with
// "vblank N" when emulated time reaches the point it asked for, and while it
// holds the run it reads and writes memory, fetches pictures, presses pads and
// lets time run again.
#pragma once
#include <string>

#include "runtime/tools/player_state.h"

// The channel's work for one poll slice; returns when a command lets time run.
void agent_poll();
// After a player-state load: the agent is prompted at the next VBlank.
void agent_state_restored();
// True when fd is a connected stream socket; else why holds the reason.
bool agent_descriptor_usable(int fd, std::string& why);

// The longest line the channel takes: a write of a whole megabyte, in digits.
constexpr size_t kAgentLineLimit = (2u << 20) + 64;

// What the player-state and practise commands call; tests put recorders here.
struct AgentLinks {
    bool (*request)(int action, int slot) = player_state::request;
    bool (*practise_start)(const practise::Options& options) = practise::start;
};
extern AgentLinks g_agent_links;

// Back to the state of a new run (the next prompt at VBlank 1), for tests.
void agent_reset();

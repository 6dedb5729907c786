// Player save slots and practise: the flags the machine and the devices read.
#pragma once

namespace player_state {
extern bool practising;   // a practise session is running
extern bool restoring;    // a player-state load is under way
extern bool serializing;  // a slot or practise-point state is being written
extern bool ilvo_variant; // the Saturn fourth-ship conversion runs
}  // namespace player_state

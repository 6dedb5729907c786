// Online synchronisation: one game of the program run in lockstep with the
// copies of the other players in the room. Every copy hands the game the same
// twelve pad words at every VBlank; the copies exchange only pads, hashes and,
// at the start, the room creator's backup memory. A copy waits for the pads of
// the others or, with guessing on, runs ahead on guessed pads and goes back
// through the ring of kept frames when a guess proves wrong. On when --sync is
// 0 or more.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/online/online_room.h"
#include "runtime/online/session.h"

bool online_sync_playing();
u16 online_sync_pad(int port);
bool online_sync_plugged(int port);
// The VBlank step; present shows the last picture again while it waits.
void online_sync_vblank(const std::function<void()>& present);
// The machine runs frames again after going back.
bool online_sync_again();
void online_sync_went_back(u64 reached);
void online_sync_finish();
void online_sync_hear(const SessionEvent& event);
void online_sync_start();
OnlineCard online_sync_card();

// Why synchronisation ended, empty while it goes on.
const std::string& online_sync_end_reason();
// Forgets every game and peer, for tests that run several rooms in one process.
void online_sync_reset();

// The online driver: builds the modem's line for "--modem session" and
// "--modem netband=SPEC" and its line log, starts the session with a hello,
// polls it and NetBand, turns their events into line events and room state,
// hands every session event to online synchronisation, and serves the host's
// status card and its play-again action. With --line-in it replays a recorded
// line log instead of talking to a session.
#pragma once
#include <memory>
#include <string>

#include "runtime/online/online_room.h"
#include "runtime/online/session.h"
#include "runtime/online/session_line.h"

// The game mode named in the hello.
std::string online_mode();
SessionHello online_hello();
std::unique_ptr<SessionLine> online_modem_line(std::string& error);
std::unique_ptr<SessionLine> online_netband_line(const std::string& spec, std::string& error);
void online_poll();
Session* online_session();
void online_program_start(const std::string& name);
OnlineCard online_card();
void online_again();
void online_finish();
// Forgets the room, the line, the replay and both transports, for tests that
// run several rooms in one process.
void online_reset();
// The SMPC's pad links to online synchronisation; the machine start calls it.
void online_attach();

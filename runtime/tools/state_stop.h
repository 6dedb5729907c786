// The end of a run that the player asked for (the menu's Quit, the window's
// close button).
#pragma once

// Ends the run in order with the reason in the log.
[[noreturn]] void state_stop(const char* reason);

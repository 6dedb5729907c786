// The actions of the Controls page and their built-in bindings, which are the
// game programs' own defaults.
#pragma once
#include <string>

namespace setup {

inline constexpr int kControlActions = 19;
inline constexpr int kCoinAction = 13;
inline constexpr int kCoinKeyAction = 8; // on the keyboard the coin is Saturn X's key

// The settings keys of actions 0-13; 14-18 are the game shortcuts.
inline constexpr const char* kButtonDefaults[14] = {"start", "a", "b", "c", "up", "down", "left",
                                                    "right", "x", "y", "z", "l",  "r",    "arcade_coin"};

const char* control_key(int action);
std::string keyboard_default(int action);
std::string pad_default(int action);

} // namespace setup

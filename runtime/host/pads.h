// Gamepads and player slots: which pad plays which player, and the per-read
// Saturn pad word of every player from keyboard, touch pad and gamepads.
#pragma once
#include "runtime/core/types.h"
#include "runtime/host/bindings.h"
#include <string>
#include <vector>

struct SDL_Gamepad;
union SDL_Event;

inline constexpr int kPlayers = 12;

// Slot index = player - 1. A removed pad's GUID stays reserved on its slot so
// that the same model comes back to the same player.
struct PadSlots {
    std::vector<u32> ids;              // joystick id holding the slot, 0 when free
    std::vector<std::string> reserved; // GUID of the pad that last held it
    std::vector<std::string> holders;  // GUID of the pad holding it

    explicit PadSlots(int count);
    // The slot the pad takes, or -1 when every slot is held.
    i32 connect(u32 id, const std::string& guid);
};

struct OpenPad {
    SDL_Gamepad* pad = nullptr;
    u32 id = 0;
    PadMap map;
    // Event state of the event handling.
    bool trigger_held[2] = {};
    i16 axes[6] = {};
};

struct HostController {
    std::string name;
    i32 player = 0; // slot index
    bool held = false;
};

PadSlots& host_slots();
// In the order they were opened.
std::vector<OpenPad>& open_pads();
OpenPad* open_pad(u32 id);
// The first slot the joystick id holds, or -1.
i32 pad_slot(u32 id);

// Per player slot: buttons pressed since the last read during combat, and
// buttons ignored until they are released.
extern u16 early_press[kPlayers];
extern u16 release_mask[kPlayers];
// The touch pad's buttons at the last read, for lighting them.
extern u16 touch_word;

u16 host_pad(int slot);
bool host_pad_connected(int slot);

void pad_added(u32 id);
void pad_removed(u32 id);
void host_pad_event(const SDL_Event& e);

void read_pads();
u16 gamepad_buttons(SDL_Gamepad* pad, const PadMap& map);
std::vector<HostController> host_controllers();

// Buttons held now stay off until released, and remembered presses are dropped
// (after a save state is loaded).
void suppress_held_buttons();

// The host's pad source for the SMPC and the rebinding of open pads; the
// machine start calls it once before the first pad read.
void host_pads_start();

// The game's mode halfword (mode * 256 + sub-mode), from the program that runs.
u16 game_mode_halfword();
// Low-lag combat input holds now, and no resumed run is being fast-forwarded.
bool combat_presses_on();

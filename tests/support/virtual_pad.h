// A virtual gamepad (6 axes, 26 buttons) attached to SDL for tests that press
// pad buttons; 0 when SDL refuses it.
#pragma once
#include <SDL3/SDL.h>

inline SDL_JoystickID attach_virtual_pad(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = 6;
    desc.nbuttons = 26;
    desc.name = name;
    SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    if (id) SDL_UpdateGamepads();
    return id;
}

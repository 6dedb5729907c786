// The Windows program is a GUI-subsystem program: SDL reads the arguments from
// the process's own command line and calls the setup's entry under its name.
#define SDL_MAIN_HANDLED
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>
#include <windows.h>

#include "setup/entry.h"

extern "C" int SDL_main(int argc, char** argv) {
    return setup::run(argc, argv);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return SDL_RunApp(0, nullptr, SDL_main, nullptr);
}

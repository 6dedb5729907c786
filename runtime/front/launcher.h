// The launcher page: start options, players, display, sound and bindings,
// drawn in the game's own window before the machine starts.
#pragma once
#include <string>
#include <vector>

#include "runtime/front/launcher_options.h"

struct SaturnConfig;
struct SDL_Renderer;
class Settings;

class Launcher {
  public:
    Launcher(SaturnConfig& config, Settings& settings) : config(config), settings(settings) {}
    // The page's frame loop; true when Start was pressed.
    bool run();
    // One event of the page: closing is set by a quit event or the back key.
    void handle(const union SDL_Event& event, bool& closing);

    SaturnConfig& config;
    Settings& settings;
    int multitap = 0;
    bool started = false;
    bool picture_wanted = false;
    std::vector<StartOption> options;
    std::string capture_key;    // the binding waiting for a key or button
    std::string capture_device; // its section: "keyboard" or "gamepad"
    bool rebound = false;       // gamepad navigation waits until every pad is released

  private:
    void store_capture(const std::string& value);
    void draw();
    void draw_options();
    void draw_controls();
    void start();
};

// Runs the launcher until it is left: true when Start was pressed, with the
// chosen words in config.launch_options and the Players choice in
// config.multitap. False without a window or when left without Start.
bool host_launch(SaturnConfig& config);

// What the renderer holds now, as a PNG at path.
void save_picture(SDL_Renderer* renderer, const std::string& path);

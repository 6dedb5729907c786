// The settings of one run of the emulated machine. The saturn command fills a
// record from the command line; saturn_main copies it once into g_cfg, which
// every device, host and tool function reads for the rest of the run.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/types.h"

struct SaturnConfig {
    std::string cue;            // "--cue": disc image (the cartridge image in the arcade program)
    std::string out = ".";      // "--out": folder for diagnostic outputs
    std::string save;           // "--save": backup memory file; "-" keeps it for this run alone
    bool realtime = false;      // "--realtime": host-clock mode
    bool accurate_drive = false;
    u64 vblanks = 0;            // stop after N VBlanks, 0 none
    i32 starts = 0;             // stop after N program starts, 0 none
    bool trace = false;
    std::string peek;
    std::string coverage;
    i32 checkpoint = 0;         // seconds between coverage checkpoints
    u32 watch_lo = 1;           // bus-access watch: off while watch_hi < watch_lo
    u32 watch_hi = 0;
    u64 watch_vblanks_from = 0;
    u64 watch_vblanks_to = ~u64(0);
    std::string input;          // input script or "@FILE"
    std::string record_input;
    u64 resume = 0;             // run fast to this VBlank, 0 none
    std::string virtual_input;
    std::string virtual_pads = "sdl";
    std::string virtual_unplug;
    std::string dump;           // VBlanks with VDP dumps
    std::string shot;           // VBlanks with screenshots
    bool headless = false;
    bool fullscreen = false;
    i32 scale = 0;              // above 0 wins over the settings file
    std::string settings;       // settings file, empty for the default
    std::string wav;
    std::string video;
    bool interp = false;
    i32 multitap = 0;           // 0 none, 1 on port 1, 2 on both ports
    std::string other_disc;
    std::string from_other;
    std::string track_from_other;
    std::string modem;
    std::string session;
    i32 sync = -1;              // online synchronisation, on when 0 or more
    i32 sync_pads = 1;
    i32 sync_delay = -1;        // -1 automatic
    i32 sync_ahead = 8;
    i32 session_lag = 0;
    u64 session_sever_at = 0;
    std::string steer;
    std::string line_in;
    std::string steer_again;
    std::string steer_again_saved;
    i64 clock = -1;             // SMPC clock start in seconds since 1970 (UTC); -1 host time
    u32 tasks_setjmp = 0;       // not 0: the game's tasks run on coroutines
    u32 tasks_longjmp = 0;
    bool hooked = false;        // some "--hook" was given
    i32 agent = -1;             // control-channel descriptor, -1 none
    std::string writes;         // every "--write" joined by commas
    std::string cheats;         // every "--cheat" joined by commas
    std::string options;        // the launcher's options file
    std::vector<std::string> launch_options;  // words chosen in the launcher window
    std::string state_in;
    std::string state_out;
    i32 state_every = 0;
    std::string state_at;
    std::string rewind;
    std::string progress;
    std::string progress_keep;
    std::string resume_label;
    std::string after;
};

extern SaturnConfig g_cfg;

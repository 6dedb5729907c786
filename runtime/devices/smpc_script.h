// Input scripts ("VBLANK:[N.]BUTTON+BUTTON,..."), the pending steps that the
// SMPC plays VBlank by VBlank, the "--resume" hand-over and "--record-input".
#pragma once
#include <string>
#include <vector>
#include "runtime/core/types.h"

struct PadStep {
    u64 vblank;
    i32 pad;  // 0-11 for players 1-12
    u16 buttons;
};

struct PadButton {
    const char* name;
    u16 mask;
};
extern const PadButton kButtons[13];

std::vector<PadStep> smpc_parse_script(const std::string& text);
// Why the script text cannot be played (without an option's name in front),
// empty when it can.
std::string smpc_script_problem(const std::string& text);
bool parse_press(u64 vblank, std::string text, PadStep& step, std::string& error);
void smpc_input_script(const std::string& text);
void smpc_steer(const std::vector<PadStep>& steps, u64 offset);
bool smpc_press(const std::string& text, std::string& error);
void advance_script();
void record_host(u64 vblank, int pad, u16 buttons);
void smpc_record_sync(u64 vblank, const u16* pads);

// What the SMPC shares with the script: per pad the script word and whether a
// script names it.
struct SmpcScript {
    std::vector<PadStep> steps;
    u64 position = 0;
    u16 word[12] = {};
    bool scripted[12] = {};
    bool handed_over = false;
    u16 last_sync[12] = {};
    bool synced = false;
};
extern SmpcScript g_smpc_script;
// After a save-state load: back to the first step not before the current VBlank.
void smpc_script_rewind();

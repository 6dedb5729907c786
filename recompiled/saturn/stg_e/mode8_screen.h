// The mode-8 screen's states, shared by the files that hold them: each takes
// the routine's walk and the registers the pass start loaded; every state
// ends in the pass tail, which its caller runs.
#pragma once
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e::mode8 {

extern Routine r_060E7C88;

using p_mnk::kModeByte;
using p_mnk::kSubModeByte;

// The stack words below the saved registers, by offset from the stack top.
constexpr u32 kStepCopy = 0; // the step byte of this pass; scratch too
constexpr u32 kChoiceBAt = 4;
constexpr u32 kChoiceAAt = 8;
constexpr u32 kChoiceCAt = 12;
constexpr u32 kFrameBytes = 16;

// The registers every state takes from the entry.
constexpr u32 kClosedLevel = 0xFFFFFF01; // -255
constexpr u32 kStepByte = 0x0608FFBA;
constexpr u32 kScriptPointer = 0x060EFBD0;

// The work area.
constexpr u32 kPreviousRow = 0x060EFB10;
constexpr u32 kLoaderState = 0x060EFB12;
constexpr u32 kFileInMemory = 0x060EFB13; // signed; -1 while loading
constexpr u32 kMover = 0x060EFB6C;
constexpr u32 kMoverState = 0x060EFB72;
constexpr u32 kMarkerOff = 0x060EFBD4;
constexpr u32 kFrameCounter = p_mnk::kFrameCounter;
constexpr u32 kPad1Pressed = 0x06073536;

constexpr u32 kShipScripts = 0x060EFA30;
constexpr u32 kStageScripts = 0x060EFA3C;
constexpr u32 kStageFiles = 0x060EC6E5;

// Pad bits.
constexpr u32 kUpDown = 0x3000, kUp = 0x1000, kDown = 0x2000;
constexpr u32 kLeftRight = 0xC000, kShoulders = 0x0088, kSteps = 0xC088;
constexpr u32 kStart = 0x0800, kButtonB = 0x0100, kAOrC = 0x0600;

// Where the states continue in the routine.
constexpr u32 kTail = 0xA5E;

void setup(const OverlayCode& c);          // state 0
void menu(const OverlayCode& c);           // state 1
void page(const OverlayCode& c, u32 side); // states 2 and 3

} // namespace p_stg_e::mode8

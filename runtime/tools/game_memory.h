// The game's variables that the save slots and practise read and write, in
// the Saturn program and in the arcade program (words big-endian).
#pragma once
#include "runtime/core/types.h"

struct GameMemory {
    u32 mode;         // mode_byte; sub_mode_byte follows it
    u32 stage;        // stage number word (stage - 1)
    u32 rank[2];      // both take the starting rank
    u32 cleared[2];   // set to 0 at a section start
    u32 bomb_setting; // read by the game's player set-up at a stage start
    u32 readiness;    // 2 or more once the stage is set up
    u32 ship[2];      // ship byte of each player; 0 is no player
    u32 shot[2];      // shot power byte
    u32 lives[2];     // lives - 1
    u32 bombs[2];     // bombs byte
    u32 ship_flag[2]; // byte +0x9A of the ship objects (object table slots 14 and 15)
    u32 ship_word[2]; // halfword +0x7E of the same objects
    u32 title_choice; // the title screen's choice (Saturn only)
    u32 main_loop;    // where the game goes on after a player-state load
    u32 announcement; // entry of the announcement routine
    u32 ship_select;  // mode_byte of the ship-select screen
};

inline constexpr GameMemory kSaturnMemory = {
    0x0608FFB8,
    0x06090114,
    {0x0609011C, 0x06090120},
    {0x06090128, 0x06090130},
    0x06090143,
    0x060C552C,
    {0x060C5576, 0x060C5577},
    {0x060C5572, 0x060C5573},
    {0x060C55AC, 0x060C55AD},
    {0x060C55AE, 0x060C55AF},
    {0x0607EA12, 0x0607EAD2},
    {0x0607E9F6, 0x0607EAB6},
    0x06094F68,
    0x06007A84,
    0x060372B4,
    11,
};

inline constexpr GameMemory kArcadeMemory = {
    0x0608DA80,
    0x0608DB98,
    {0x0608DBA0, 0x0608DBA4},
    {0x0608DBAC, 0x0608DBB4},
    0x0608DBDF,
    0x060BD9A8,
    {0x060BD9F6, 0x060BD9F7},
    {0x060BD9F2, 0x060BD9F3},
    {0x060BDA28, 0x060BDA29},
    {0x060BDA2A, 0x060BDA2B},
    {0x0607C4DA, 0x0607C59A},
    {0x0607C4BE, 0x0607C57E},
    0,
    0x06005B2C,
    0x06033B10,
    10,
};

// The running program's table.
const GameMemory& game_memory();

// Mode 4's first two passes. Sub-state 0 builds the scene behind a black
// screen with the display off: sound, both VDP libraries for a 352 x 224
// screen, cleared objects and record pools, the scene's graphics and text
// page, its four background entries and their driver, the camera and view,
// the scene state; then the display comes on under a fade-in. Sub-state 1
// puts a ship on the scene for each player in the game and starts the music.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"

namespace p_stv::late::mode4 {
namespace {

constexpr u32 kSetUpAt = 0x0604CDB8;
constexpr u32 kShipsAt = 0x0604D21C;

// Game-image data the set-up hands on by address.
constexpr u32 kCyclePatterns = 0x06069224;
constexpr u32 kVramConfig = 0x0606927C;
constexpr u32 kScreenControlValues = 0x06069234;
constexpr u32 kScreenControlBytes = 72;
constexpr u32 kDriverParameters = 0x06069638; // two longs
constexpr u32 kBackTable = 0x25E7FFFE;
constexpr u32 kRotationTable = 0x25E71000;

// (mask, priority) of the sprite registers and the scroll screens.
constexpr u32 kPriorities[9][2] = {{0x0900, 5}, {0x0400, 2}, {0x0200, 3}, {1, 2}, {2, 0},
                                   {4, 3},      {32, 7},     {8, 4},      {16, 0}};

// The background entries: description, item record, the z and draw table
// written after the open (entry 3 none of them).
struct Entry {
    u32 index, description, record, z, draw_table;
};
constexpr Entry kEntries[3] = {{0, 0x06069318, 0x0606A2D8, 0xFFF00000, 0x06069860},
                               {1, 0x060693A4, 0x0606A37C, 0, 0x060699F4},
                               {2, 0x0606928C, 0x0606A420, 0xFF000000, 0}};
constexpr u32 kEntry3Description = 0x06069430, kEntry3Record = 0x0606A4C4;

u32 open_entry(SH2Context& ctx, const Timing& tm, u32 index, u32 description, u32 record) {
    ctx.r[4] = description;
    ctx.r[5] = record;
    ctx.r[6] = 0;
    ctx.r[7] = index;
    polled_call(ctx, tm, f_06021D00, kSetUpAt);
    return ctx.r[0];
}

void entry_fields(const Entry& e, u32 entry) {
    st8(entry + 0xBE, 0);
    st8(entry + 0xBD, 0);
    st32(entry + 32, e.z);
    st16(entry + 0xB0, 0);
    if (e.draw_table != 0) st32(entry + 0xE4, e.draw_table);
}

// The view scale's z, 65536.0 x 1.0 multiplied and converted by the
// program's double routines; r4 still holds the view scale's address.
void view_scale_z(SH2Context& ctx, const Timing& tm) {
    ctx.r[15] -= 8;
    const u32 product = ctx.r[15];
    for (u32 v : {0u, 0x3FF00000u, 0u, 0x40F00000u, product})
        push(ctx, v);
    polled_call(ctx, tm, f_06053CEC, kSetUpAt);
    polled_call(ctx, tm, f_06053B68, kSetUpAt);
    st32(ctx.r[4] + 8, ctx.r[0]);
}

// The scene state as every scene starts it.
void clear_state() {
    st32(kMode4RunFlag, 1);
    st32(kMode4FrameCount, 0);
    st32(kMode4ShakeTimer, 0);
    st32(kMode4ShakeIndex, 0);
    st32(kMode4EventFlags, 0);
    st32(kMode4ControlFlags, 0);
    st32(kCurrentStage, 16);
    st32(kMode4ClockSeconds, u32(-3));
    st32(kMode4ClockFrames, 0);
    st32(kMode4ShipP1, 0);
    st32(kMode4ShipP2, 0);
}

} // namespace

void set_up(SH2Context& ctx, const Timing& tm) {
    one_arg(ctx, tm, f_060407E4, 63, kSetUpAt);
    polled_call(ctx, tm, f_0604BF34, kSetUpAt);
    polled_call(ctx, tm, f_060592D4, kSetUpAt);
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    one_arg(ctx, tm, f_06059D18, 0, kSetUpAt);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    one_arg(ctx, tm, f_060599FA, 1, kSetUpAt);
    polled_call(ctx, tm, f_0600D78A, kSetUpAt);
    polled_call(ctx, tm, f_06005C88, kSetUpAt);
    one_arg(ctx, tm, f_0605840C, kVdp1LibraryConfig, kSetUpAt);
    ctx.r[5] = 2;
    ctx.r[6] = 0;
    one_arg(ctx, tm, f_060585FA, 0, kSetUpAt);

    // The erase window's lower-right corner; the callee keeps 16 bits.
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    ctx.r[7] = lds16(kScreenWidthLow) + 0xFFFF;
    polled5(ctx, tm, f_0605831A, lds16(kScreenHeightLow) + 0xFFFF, kSetUpAt);
    one_arg(ctx, tm, f_06058608, 0, kSetUpAt);
    polled_call(ctx, tm, f_060155F4, kSetUpAt);
    polled_call(ctx, tm, f_0602212A, kSetUpAt);
    one_arg(ctx, tm, f_0605C164, kCyclePatterns, kSetUpAt);
    one_arg(ctx, tm, f_0605B3AC, kVramConfig, kSetUpAt);
    ctx.r[0] = kScreenControlBytes;
    ctx.r[1] = kScreenRegisterImage;
    ctx.r[2] = kScreenControlValues;
    polled_call(ctx, tm, f_0605349C, kSetUpAt);
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackScreenImage, 0x25E6FFFE);
    st16(kVdp2Dirty, 1);

    polled_call(ctx, tm, f_060110EC, kSetUpAt);
    one_arg(ctx, tm, f_06058600, 1, kSetUpAt);
    polled_call(ctx, tm, f_0605D9CA, kSetUpAt);
    polled_call(ctx, tm, f_06012EDC, kSetUpAt);
    ctx.r[5] = 1;
    ctx.r[6] = kSceneBackColour;
    one_arg(ctx, tm, f_0605D8BC, kBackTable, kSetUpAt);
    for (const auto& [mask, level] : kPriorities)
        priority(ctx, tm, mask, level, kSetUpAt);
    one_arg(ctx, tm, f_0600DA48, 31, kSetUpAt);
    one_arg(ctx, tm, f_06011266, 41, kSetUpAt);
    one_arg(ctx, tm, f_0601147C, ld32(kLanguageWord) == 0 ? 43 : 0x80, kSetUpAt);
    st32(kWaitScriptStart, ld32(kDriverParameters));
    st32(kFrameScriptStart, ld32(kDriverParameters + 4));

    open_entry(ctx, tm, 3, kEntry3Description, kEntry3Record);
    polled_call(ctx, tm, f_0601F334, kSetUpAt);
    for (const Entry& e : kEntries) {
        const u32 entry = open_entry(ctx, tm, e.index, e.description, e.record);
        if (entry == 0) continue;
        if (e.index == 0) {
            st32(kMode4Entry0, entry);
            st32(kMode4Entry0X, ld32(entry + 24));
            st32(kMode4Entry0Y, ld32(entry + 28));
        } else if (e.index == 1) {
            st32(kMode4Entry1, entry);
        }
        entry_fields(e, entry);
    }
    if (ld32(kLanguageWord) != 0) {
        ctx.r[5] = 0;
        one_arg(ctx, tm, f_060384DA, 0x06E0, kSetUpAt);
        ctx.r[5] = 3;
        one_arg(ctx, tm, f_060384DA, 0x0630, kSetUpAt);
    } else {
        ctx.r[5] = 0;
        one_arg(ctx, tm, f_0603643C, 42, kSetUpAt);
    }
    ctx.r[5] = 1;
    ctx.r[6] = 1;
    ctx.r[7] = 0;
    one_arg(ctx, tm, f_0605C2A4, kRotationTable, kSetUpAt);
    st16(kZoomControlImage, 1);
    st16(kVdp2Dirty, 1);
    ctx.r[5] = 0;
    ctx.r[6] = 0;
    one_arg(ctx, tm, f_0605AF4C, 3, kSetUpAt);
    one_arg(ctx, tm, f_0605ADF4, 8, kSetUpAt);
    one_arg(ctx, tm, f_060135F4, 8, kSetUpAt);
    st8(kShadowFlag, 0xFF);
    ctx.r[5] = 0;
    ctx.r[6] = 7;
    one_arg(ctx, tm, f_06005CD8, 0x06021B44, kSetUpAt);
    polled_call(ctx, tm, f_0601E0E0, kSetUpAt);

    // The camera and the triple after it at (0, 0, 256.0), the view scale
    // at (0.5, 0.5) and its z computed.
    for (u32 at : {ships::camera::kTarget + 4, ships::camera::kTarget, kCameraX + 4, kCameraX})
        st32(at, 0);
    st32(ships::camera::kTarget + 8, 0x01000000);
    st32(kCameraX + 8, 0x01000000);
    ctx.r[4] = kDepthFactorX;
    st32(kDepthFactorX, 0x8000);
    st32(kDepthFactorY, 0x8000);
    view_scale_z(ctx, tm);
    st32(kStageDistance, 0);
    polled_call(ctx, tm, f_0605D9CA, kSetUpAt);
    one_arg(ctx, tm, f_0600DB6A, 20, kSetUpAt);
    clear_state();
    st8(kSubModeByte, ld8(kSubModeByte) + 1);
    polled_call(ctx, tm, f_060110CE, kSetUpAt);
    one_arg(ctx, tm, f_0604B5CA, 2, kSetUpAt);
    polled_call(ctx, tm, f_06012F08, kSetUpAt);
}

void ship_objects(SH2Context& ctx, const Timing& tm) {
    struct Player {
        u32 absent_bit, x, number, variable;
    };
    constexpr Player kPlayers[2] = {{0x10, 0xFFB80000, 1, kMode4ShipP1}, {0x20, 0x00480000, 2, kMode4ShipP2}};
    for (const Player& p : kPlayers) {
        if ((ld16(kShipWord) & p.absent_bit) != 0) continue;
        ctx.r[5] = 320;
        ctx.r[6] = 64;
        one_arg(ctx, tm, f_06005D8C, 0x0604D8EE, kShipsAt);
        const u32 ship = ctx.r[0];
        if (ship == 0) continue;
        st32(ship + 52, p.x);
        st32(ship + 56, 0x00120000);
        st32(ship + 60, 0x00080000);
        st16(ship + 112, p.number);
        st32(p.variable, ship);
    }
    st8(kSubModeByte, 2);
    one_arg(ctx, tm, f_06011A38, 0x805C, kShipsAt);
    one_arg(ctx, tm, f_06011B44, 0x803A, kShipsAt);
}

} // namespace p_stv::late::mode4

// The Saturn's sound bus: nothing answers above the SCSP, and reads give 0.
#include "runtime/devices/sound.h"

u32 sound_open_bus(u32, int) {
    return 0;
}

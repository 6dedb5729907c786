/*
 * Defines the two mode flags, both false until other code sets them.
 */
#include "runtime/core/game_flags.h"

namespace enhanced {
bool active;
bool quick_boot;
}

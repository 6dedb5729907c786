#include "runtime/tools/player_state.h"

namespace player_state {
bool practising;
bool restoring;
bool serializing;
bool ilvo_variant;
}  // namespace player_state

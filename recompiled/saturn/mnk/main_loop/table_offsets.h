// Offsets of the current top-ten and stage tables. The products are formed
// as 16-bit signed multiplications and kept to their low 16 bits, signed.
#pragma once
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk::saves {

inline u32 product16(u32 value, u32 factor) {
    return exts16(u32(i32(i16(u16(value)))) * factor);
}

// The top-ten table of difficulty_setting.
inline u32 current_top_ten() {
    return kTopTenTables + product16(ld32(kDifficultySetting), kTopTenTableSize);
}
// The stage table of difficulty_setting and the stage being played.
inline u32 current_stage_table() {
    return kScoresSave + product16(ld32(kDifficultySetting), kStageGroupSize) +
           product16(ld32(kStageNumber), kStageTableSize);
}
// An entry moved or filled as four longs.
inline void copy_record(u32 to, u32 from) {
    for (u32 k = 0; k < kRecordSize; k += 4)
        st32(to + k, ld32(from + k));
}

} // namespace p_mnk::saves

// The overlay typeface built into the program: the kit's glyphs of Inter
// Regular and SemiBold, as TrueType files in memory.
#pragma once

extern const unsigned char inter_regular[];
extern const unsigned inter_regular_size;
extern const unsigned char inter_semibold[];
extern const unsigned inter_semibold_size;

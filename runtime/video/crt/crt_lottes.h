// Software TV filters for the composed Saturn picture: the fast filter (mode 0,
// scan-line beam, Gaussian resampling, aperture grille, sRGB output) and the
// royale filter (mode 1, brightness-dependent beam, mask, halation, bloom,
// rounded border, BT.709 output).
#pragma once
#include "runtime/core/types.h"
#include <memory>

namespace crt {

enum class Mode : i32 { lottes = 0, royale = 1 };

class Filter {
  public:
    struct State;

    // threads: the size of the filter's own worker pool, the caller included.
    explicit Filter(unsigned threads = 12);
    ~Filter();
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Filters source (0x00RRGGBB) into output_width x output_height pixels of
    // output, rows output_pitch pixels apart. x_offset and y_offset place the
    // picture in the window, which fixes the mask and tile phases. An empty
    // source or output draws nothing. Throws std::bad_alloc when the planes
    // cannot be allocated.
    void render(Mode mode, const u32* source, int source_width, int source_height, u32* output,
                int output_width, int output_height, int output_pitch, bool, int x_offset, int y_offset);

    const State& state() const { return *state_; }

  private:
    std::unique_ptr<State> state_;
};

} // namespace crt

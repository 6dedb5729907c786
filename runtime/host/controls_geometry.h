// The controls screen's panel, shared by its drawing and its pointer input:
// every position on the screen is an offset from (x, y) in units of s.
#pragma once

struct ControlsGeometry {
    float x, y;  // the panel's corner, render pixels
    float s;
};
ControlsGeometry controls_geometry();

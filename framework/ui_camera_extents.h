#pragma once
// The fitted half-extents of the user-interface camera, in world units. Until the camera fitting
// publishes real values these hold the 1080 x 1920 design area at 100 pixels per unit.
struct UICameraExtents {
    static constexpr float kDefaultWidth = 5.4f;
    static constexpr float kDefaultHeight = 9.6f;
    static inline float width = kDefaultWidth;
    static inline float height = kDefaultHeight;
};

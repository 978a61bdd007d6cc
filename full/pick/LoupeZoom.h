#pragma once

// The loupe's zoom, in one place: the zoom track bar's range and start, and the
// loupe's ZoomLevel (the screen rows it copies) at each of its positions. A
// higher position copies fewer rows, so it magnifies more.
namespace krapik::zoom {

inline constexpr int MinimumPosition = 2;
inline constexpr int MaximumPosition = 7;
inline constexpr int StartPosition = 4;

constexpr int zoomLevelAt(int position) { return 19 - 2 * position; }

// What the loupe and the lens on the covers start with.
inline constexpr int StartZoomLevel = zoomLevelAt(StartPosition);

} // namespace krapik::zoom

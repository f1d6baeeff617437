// The knobs of a nav mesh build: the soldier it is built for and the voxel grid it is measured on.
#pragma once

namespace vx {

/// Settings for building a nav mesh; the defaults suit a soldier on levels of about 300 x 300 m.
struct nav_build_settings {
  /// How far the mesh keeps from walls and obstacles, in metres.
  float agent_radius = 0.4f;
  /// Clearance needed overhead, in metres.
  float agent_height = 1.8f;
  /// Highest step the agent walks up or down, in metres.
  float max_climb = 0.4f;
  /// Steepest ground the agent walks on, in degrees.
  float max_slope = 45.0f;
  /// Horizontal size of a voxel, in metres; smaller is finer and slower to build. Ground steeper than
  /// atan(max_climb / (2 cell_size)) is never walkable (45 degrees with the defaults), whatever max_slope says.
  float cell_size = 0.2f;
  /// Vertical size of a voxel, in metres.
  float cell_height = 0.1f;
  /// Walkable patches smaller than this many square metres are dropped (ledges, crate tops).
  float min_region_area = 4.0f;
  /// Regions smaller than this many square metres are merged into their neighbours.
  float merge_region_area = 25.0f;
  /// Longest polygon edge along a wall, in metres.
  float max_edge_length = 12.0f;
  /// How far a simplified wall outline may stray from the voxel outline, in voxels.
  float max_edge_error = 1.3f;
  /// Spacing of height samples on the surface, in metres.
  float detail_sample_distance = 1.5f;
  /// How far the surface may stray from the real ground height, in metres.
  float detail_max_error = 0.1f;
};

}  // namespace vx

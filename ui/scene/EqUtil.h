#pragma once

// Conversions between a gain and a pixel row of an EQ graph whose gain axis runs linearly
// from minGain at the bottom (y = height) to maxGain at the top (y = 0).
namespace EqUtil {

// The row of a gain, kept within 3 pixels beyond the graph so that a steep curve still
// leaves the visible area; a gain that is not a number lies at the top edge (-3).
float yCoordinateForGain(float gain, float height, float maxGain, float minGain);

// The gain at a row; 0 for a graph without height.
float gainForYCoordinate(float y, float height, float maxGain, float minGain);

} // namespace EqUtil

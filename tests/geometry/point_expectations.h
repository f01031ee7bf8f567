// Helpers the geometry tests share for points: a near-equality expectation and random
// points to feed properties with.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "platform/value_types.h"

namespace navo::test {

inline void ExpectNearPoint(const T3DCoordinate& expected, const T3DCoordinate& actual, float tolerance = 1e-5f) {
  EXPECT_NEAR(expected.X, actual.X, tolerance);
  EXPECT_NEAR(expected.Y, actual.Y, tolerance);
  EXPECT_NEAR(expected.Z, actual.Z, tolerance);
}

// A point with every coordinate drawn uniformly from -range .. range.
inline T3DCoordinate RandomPoint(std::mt19937& random, float range = 10.0f) {
  std::uniform_real_distribution<float> coordinate(-range, range);
  return {coordinate(random), coordinate(random), coordinate(random)};
}

}  // namespace navo::test

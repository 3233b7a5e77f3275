#pragma once

/// Curves that reshape an action's progress. Each maps 0 to 0 and 1 to 1.
namespace engine::ease {

using Curve = float (*)(float progress);

float sineOut(float progress);
float sineInOut(float progress);
float exponentialOut(float progress);
float elasticIn(float progress);
float elasticOut(float progress);
float bounceIn(float progress);
float bounceOut(float progress);

} // namespace engine::ease

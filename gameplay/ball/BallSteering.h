#pragma once
// How a drag becomes steering. Steering is relative to where the finger went
// down, like a joystick: a finger held still away from its start keeps
// steering, so a player never runs out of screen.

namespace BallSteering {

// The strongest steering, in units of the sideways pull per second / 24.
inline constexpr float kMaxMovementAmount = 0.65f;
// How fast the ball closes on its steering target, per second.
inline constexpr float kMovementHorizontalSpeed = 24.0f;

// Drag, as a fraction of the screen width, that gives full steering: wide
// screens need less of a drag than tall phones.
float TouchMaxRatio(float screenAspectRatio);

// Steering in -0.65..0.65 from the drag's start and current x (pixels).
float MovementAmount(float startX, float currentX, float screenWidth, float touchMaxRatio);

// The ball's new x after one frame of steering: it moves towards
// x + movementAmount by deltaTime x 24 of the way, never overshooting.
float SteerX(float x, float movementAmount, float deltaTime);

}  // namespace BallSteering

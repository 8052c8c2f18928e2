#pragma once

// "StopTime" of section "Effect" in the player profile: the whole seconds each picture stays
// on screen, and in a recording the length of each still.
namespace stoptime {

inline constexpr const char* kSection = "Effect";
inline constexpr const char* kKey = "StopTime";
// The slide show's still when the profile has no value.
inline constexpr int kShowDefaultSeconds = 5;
// The recorder's (mode 2 and its window) when the profile has no value: a recording runs
// unattended, so it moves on sooner than a show someone watches.
inline constexpr int kRecordDefaultSeconds = 2;
// A still is counted in 16 bits.
inline constexpr int kMinSeconds = 0;
inline constexpr int kMaxSeconds = 32767;

} // namespace stoptime

#pragma once

// How the running session is shown: the colour and words of the timer displays.
enum class SessionDisplayStatus { notTracking, working, approachingIdle, idle };

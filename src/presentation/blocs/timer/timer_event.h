#pragma once

// What the timer state holder is asked to do, or told has happened.
struct TimerTasksLoadRequested { };
struct TimerToggleRequested { };
struct TimerTick { };
struct TimerSessionUpdated { };
struct UserWentIdle { };
struct IdlePromptYesWorking { };
struct IdlePromptNoAway { };
struct IdlePromptExpired { };

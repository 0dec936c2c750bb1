#pragma once

#include <chrono>

/// Local reminders never fire at night: a fire time from 23:00 to 09:59 (local
/// wall time, as engine::Clock::LocalNow gives it) moves one hour at a time, at
/// most 24 times, until it is 10 o'clock or later, keeping its minutes and seconds.
namespace ReminderTime {

std::chrono::system_clock::time_point OutOfNightHours(std::chrono::system_clock::time_point localFireTime);

}  // namespace ReminderTime

/*
 * Pushes a fire time out of the night by whole hours: 23:15 takes eleven steps to 10:15 the next
 * day.
 */
#include "core/util/reminder_time.h"

namespace ReminderTime {

std::chrono::system_clock::time_point OutOfNightHours(std::chrono::system_clock::time_point fire) {
  using namespace std::chrono;
  for (int step = 0; step < 24; ++step) {
    auto hour = floor<hours>(fire - floor<days>(fire)).count();
    if (hour < 23 && hour >= 10) break;
    fire += hours(1);
  }
  return fire;
}

}  // namespace ReminderTime

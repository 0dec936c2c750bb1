/*
 * Shows the time left of a shop offer and runs the named end callbacks when it is over.
 * StartCounting hands a Countdown routine to a host, which writes the text once a second until the
 * end date has passed. The run_ number ties a routine to its start: each start or stop raises it,
 * and a routine with an older number ends itself.
 */
#include "store/shop/limited_time_offer_panel.h"

#include <fmt/format.h>

#include "core/ui/menu_shell.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "store/shop/shop_clock.h"

namespace tw = engine::tween;
using namespace std::chrono;

void LimitedTimeOfferPanel::Awake() {
  // The hands turn for ever, each loop going on from where the last ended.
  struct Hand {
    engine::ui::RectTransform* rt;
    float seconds;
  };
  for (Hand h : {Hand{clockHandSmall.get(), 20.f}, Hand{clockHandBig.get(), 6.f}}) {
    if (!h.rt) continue;
    tw::LocalRotate(h.rt->transform(), -360, h.seconds, tw::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
  }
}

void LimitedTimeOfferPanel::OnDestroy() { StopTimerCoroutine(); }

void LimitedTimeOfferPanel::ToggleAnimated(bool tgl) {
  gameObject().SetActive(tgl);
  if (!clock) return;
  clock->transform().localScale({tgl ? 0.f : 1.f, tgl ? 0.f : 1.f});
  tw::Scale(clock->transform(), tgl ? 1.f : 0.f, 0.5f);
}

void LimitedTimeOfferPanel::StartCounting(TimePoint endDate) {
  offerEndDate = endDate;
  StopTimerCoroutine();
  // On the menu, so the countdown goes on while the card or the shop is hidden.
  engine::Component* host = MenuShell::I ? static_cast<engine::Component*>(MenuShell::I.get()) : this;
  host_ = host;
  counting_ = true;
  routine_ = host->StartRoutine(Countdown(this, ++run_));
}

void LimitedTimeOfferPanel::StopTimerCoroutine() {
  // Raising the number ends an old countdown at its next check, even if the host is gone and
  // StopRoutine cannot be called.
  ++run_;
  counting_ = false;
  if (host_ && routine_) host_->StopRoutine(routine_);
  routine_ = {};
}

bool LimitedTimeOfferPanel::counting() const { return counting_; }

void LimitedTimeOfferPanel::AddTimerEnded(const std::string& name, std::function<void()> callback) {
  for (auto& [n, fn] : timerEnded_) {
    if (n == name) {
      fn = std::move(callback);
      return;
    }
  }
  timerEnded_.emplace_back(name, std::move(callback));
}

void LimitedTimeOfferPanel::CallTimerEnded() {
  auto callbacks = timerEnded_;  // a callback may add another
  for (auto& [name, fn] : callbacks) {
    // Caught one by one, so a failing callback does not keep the later ones from running.
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      Log::Error("LimitedTimeOfferPanel: the end callback " + name + " failed: " + e.what());
    }
  }
}

std::string LimitedTimeOfferPanel::FormatTimeLeft(system_clock::duration left) {
  // With 2 h 30 min 20 s left, 150 whole minutes give 2 hours and 30 + 1 = 31 minutes, "02h 31m".
  long long hours = duration_cast<minutes>(left).count() / 60;
  long long mins = duration_cast<minutes>(left).count() % 60 + 1;
  // 59 whole minutes would become 60 here, so they stay at 59.
  mins = std::clamp<long long>(mins, 1, 59);
  return fmt::format("{:02}h {:02}m", hours, mins);
}

engine::Routine LimitedTimeOfferPanel::Countdown(engine::Ref<LimitedTimeOfferPanel> self, int run) {
  // The routine may run on the menu and outlive the panel, so the reference is tested again after
  // each wait.
  while (self && self->run_ == run) {
    auto left = self->offerEndDate - ShopClock::Now();
    if (left < system_clock::duration::zero()) {
      // Cleared before the callbacks, so one that calls StartCounting again keeps its new counting
      // state.
      self->counting_ = false;
      self->CallTimerEnded();
      co_return;
    }
    if (self->timeText) self->timeText->text(FormatTimeLeft(left));
    co_await engine::Seconds(1);
  }
}

/*
 * Lays tweens and callbacks on a timeline and plays them by moving a cursor along it. While
 * building, Adopt takes ownership of a tween from the system and Place files it by start time. The
 * first play calls Startup, which fixes the length and refuses later additions. From then on
 * Render turns a loop and fraction into a timeline position, and MoveTo brings the items there,
 * forwards with callbacks or backwards without. cursor_ and renderedLoop_ carry the state from one
 * render to the next.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

Sequence& Sequence::Append(Tween& t) {
  float at = LoopDuration();
  // lastStart_ moves only when the tween was accepted, so a Join after a refused Append still
  // lines up with the last good one.
  if (Adopt(t, at)) lastStart_ = at;
  return *this;
}

Sequence& Sequence::Join(Tween& t) {
  Adopt(t, lastStart_);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& t) {
  float at = std::max(0.f, seconds);
  if (Adopt(t, at)) lastStart_ = at;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (sealed_) {
    LogWarning("tween: a sequence cannot grow once it plays");
    return *this;
  }
  // length_ acts as a floor under the measured end, which is how trailing silence survives: a 1 s
  // tween plus a 0.5 s interval makes the next Append start at 1.5.
  length_ = LoopDuration() + std::max(0.f, seconds);
  end_ = std::max(end_, length_);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(LoopDuration(), std::move(fn)); }

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (sealed_) {
    LogWarning("tween: a sequence cannot grow once it plays");
    return *this;
  }
  Place(Item{std::max(0.f, seconds), nullptr, std::move(fn)});
  return *this;
}

bool Sequence::Adopt(Tween& t, float at) {
  if (sealed_) {
    LogWarning("tween: a sequence cannot grow once it plays");
    return false;
  }
  if (&t == this || t.isSequenced() || t.startedUp_ || !t.IsActive() || t.system_ != system_) {
    LogWarning("tween: only a new tween that is in no other sequence can join a sequence");
    return false;
  }
  // Ownership passes from the system to this sequence here; parent_ then marks the tween as
  // nested, so its own Kill and Complete are refused.
  std::unique_ptr<Tween> owned = system_->Detach(t);
  if (!owned) return false;
  owned->parent_ = this;
  if (owned->loops_ < 0) {
    LogWarning("tween: a tween inside a sequence cannot loop forever; it plays once");
    owned->loops_ = 1;
  }
  Place(Item{at, std::move(owned), {}});
  return true;
}

void Sequence::Place(Item item) {
  end_ = std::max(end_, item.at + (item.tween ? item.tween->FullLength() : 0.f));
  // Most items go at the end: check there first.
  if (items_.empty() || items_.back().at <= item.at) {
    items_.push_back(std::move(item));
    return;
  }
  // upper_bound places the item after those with the same start, so callbacks at one time fire in
  // the order they were added.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.at, [](float at, const Item& i) { return at < i.at; });
  items_.insert(pos, std::move(item));
}

float Sequence::LoopDuration() const {
  if (sealed_) return length_;
  if (!endKnown_) {
    // Measured from scratch rather than raised, because a nested tween's shorter delay or fewer
    // loops can also move the end back.
    end_ = length_;
    for (auto& i : items_) end_ = std::max(end_, i.at + (i.tween ? i.tween->FullLength() : 0.f));
    endKnown_ = true;
  }
  return std::max(end_, length_);
}

void Sequence::Startup() {
  length_ = LoopDuration();
  sealed_ = true;
}

void Sequence::Render(float u, int loop, bool fire) {
  const bool backwards = loopType() == LoopType::Yoyo && loop % 2 == 1;
  const double pos = static_cast<double>(length_) * Eased(backwards ? 1 - u : u);
  // A frame can step over a loop boundary, so the old pass is first taken to its end; otherwise
  // its last tweens and callbacks would be skipped.
  if (loop != renderedLoop_) {
    // A new pass began: finish the one before in its own direction first.
    const bool wasBackwards = loopType() == LoopType::Yoyo && renderedLoop_ % 2 == 1;
    MoveTo(wasBackwards ? 0 : length_, fire && !wasBackwards);
    if (killed_) return;
    if (!backwards) {
      const bool restart = loopType() != LoopType::Yoyo;
      // Latest first, so where several tweens drive one value the earliest one's start value is
      // written last and stays. A Yoyo pass has already played back to the start and needs only
      // its flags reset.
      for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->Rewind(restart);
      }
      // Below every start time, so callbacks placed at 0 fire again in the new pass.
      cursor_ = -1;
    }
    renderedLoop_ = loop;
  }
  MoveTo(pos, fire && !backwards);
}

void Sequence::MoveTo(double pos, bool fire) {
  if (pos >= cursor_) {
    for (size_t i = 0; i < items_.size() && !killed_; ++i) {
      Item& item = items_[i];
      if (!item.tween) {
        // The interval is open at the cursor and closed at pos, so a callback fires once as the
        // cursor passes it: moving from 1 to 2 fires one at 2, and moving on from 2 does not
        // repeat it.
        if (fire && cursor_ < item.at && item.at <= pos) Fire(item.callback, "sequence callback");
        continue;
      }
      Tween& t = *item.tween;
      // At the sequence's end each tween is at its own: the float starts and
      // lengths may leave the last one a hair short, and it would never complete.
      double local = pos >= length_ ? static_cast<double>(t.FullLength()) : pos - item.at;
      if (local < 0 || t.complete_) continue;
      t.NestedGoto(std::min(local, static_cast<double>(t.FullLength())), fire);
    }
  } else {
    // Playing back: show each tween at its place, latest first, so the earliest start wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      // Tweens that never started have no start value to show. Completed ones are not skipped,
      // since they must be played back too.
      if (!it->tween || !it->tween->startedUp_ || !it->tween->TargetAlive()) continue;
      Tween& t = *it->tween;
      // Unlike NestedGoto, Advance expects time without the delay. A tween at 1 with delay 0.5 is
      // 0.5 s in when pos is 2, and shows its start when pos is 1.2.
      double local = pos - it->at - t.delay_;
      if (local <= 0) {
        t.Render(0, 0, false);
      } else {
        t.Advance(std::min(local, static_cast<double>(t.Duration())), false);
      }
    }
  }
  cursor_ = pos;
}

void Sequence::Rewind(bool render) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Rewind(render);
  }
  cursor_ = -1;
  renderedLoop_ = 0;
  // Passes false because the children have already drawn their start values if asked; only this
  // sequence's own flags remain to be reset.
  Tween::Rewind(false);
}

}  // namespace engine::tween

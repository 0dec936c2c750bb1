#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::tween {

/// Tweens and callbacks laid out on one timeline. A tween added to a sequence
/// belongs to it from then on: it plays when the sequence reaches it and cannot
/// be killed on its own. A nested tween's delay is part of its place on the
/// timeline. A sequence's own ease defaults to Linear (its nested tweens keep
/// their eases) and it is built before it first plays: later additions are ignored.
class Sequence final : public Tween {
 public:
  /// Adds at the end of the timeline.
  Sequence& Append(Tween& t);
  /// Adds at the start of the tween appended or inserted last.
  Sequence& Join(Tween& t);
  /// Adds at `seconds` from the start.
  Sequence& Insert(float seconds, Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 protected:
  void Startup() override;
  void Render(float u, int loop, bool fire) override;
  float LoopDuration() const override;
  void Rewind(bool render) override;

 private:
  friend class TweenSystem;
  friend class Tween;
  struct Item {
    float at = 0;
    std::unique_ptr<Tween> tween;  // null for a callback
    std::function<void()> callback;
  };

  bool Adopt(Tween& t, float at);
  void MoveTo(double pos, bool fire);
  void Place(Item item);
  /// A nested tween's delay or loops changed: the end is measured again when asked.
  void LengthChanged() { endKnown_ = false; }

  std::vector<Item> items_;  // by start time, then order of adding
  float length_ = 0;
  float lastStart_ = 0;
  // The end of the timeline so far, kept as items come: building stays linear.
  mutable float end_ = 0;
  mutable bool endKnown_ = true;
  double cursor_ = -1;  // timeline position shown last; -1 before the start
  int renderedLoop_ = 0;
  bool sealed_ = false;
};

}  // namespace engine::tween

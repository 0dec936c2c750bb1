#pragma once

#include "services/attribution.h"
#include "services/detail/answers.h"

namespace services {

/// Attribution on this machine: the start is logged, and so is a scripted failure.
class LocalAttribution : public Attribution {
 public:
  void Start() override;
  bool started() const override { return started_; }

 private:
  detail::Answers answers_;
  bool started_ = false;
};

}  // namespace services

#pragma once

namespace services {

/// The install-attribution SDK: started once per process, reports nothing back.
class Attribution {
 public:
  virtual ~Attribution() = default;
  /// Starts the SDK; calls after the first are ignored.
  virtual void Start() = 0;
  virtual bool started() const = 0;
};

}  // namespace services

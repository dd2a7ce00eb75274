#pragma once
// ISceneReport: a component of a tool scene that has a result for scripts. `--scene NAME` writes
// each report's line to standard output when the run ends.
#include <string>

namespace ragduel::scenes {

class ISceneReport {
 public:
  virtual ~ISceneReport() = default;
  virtual std::string ReportLine() const = 0;
};

}  // namespace ragduel::scenes

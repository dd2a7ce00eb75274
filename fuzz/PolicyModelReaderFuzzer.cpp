// Feeds arbitrary bytes to the policy model reader. Any crash, leak or sanitizer report is a fault;
// a refused file is the expected answer to garbage. A model the reader accepts must be written and
// read again to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/agents/PolicyModelFile.h"

using ragduel::engine::agents::PolicyModelFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto model = PolicyModelFile::Parse(std::span(data, size), "fuzz.policy");
  if (!model) return 0;
  const auto written = PolicyModelFile::Serialize(model.Value());
  auto again = PolicyModelFile::Parse(written, "fuzz.policy");
  if (!again || PolicyModelFile::Serialize(again.Value()) != written) std::abort();
  return 0;
}

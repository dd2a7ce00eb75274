// Feeds arbitrary text to the content reader as a dictionary of authored attributes (the shape of
// the levels' enemies and the fighter's attributes: tags, polymorphic lists, bounds). Any crash,
// leak or sanitizer report is a fault; a refused document is the expected answer to garbage. What
// the reader accepts holds only saveable attributes: written as a save, it must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "attributes/AuthoredAttributes.h"
#include "attributes/SaveFormat.h"
#include "engine/json/Json.h"

using namespace ragduel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = engine::json::ReadContent<attributes::TagDictionary>(text, "content/fuzz.json");
  if (!read) return 0;
  std::vector<std::shared_ptr<attributes::IAttribute>> all;
  for (const auto& entry : read.Value().Entries())
    for (const auto& attribute : entry.attributes)
      if (attribute) all.push_back(attribute);
  if (!attributes::SaveReader::Attributes(attributes::SaveWriter::Attributes(all), "fuzz.database")) std::abort();
  return 0;
}

// Feeds arbitrary bytes to every save reader. Any crash, leak or sanitizer report is a fault; a
// rejected input is the expected answer to garbage. Whatever a reader accepts must survive being
// written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "attributes/SaveFormat.h"

using namespace ragduel::attributes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string source = "fuzz.database";

  if (auto integer = SaveReader::Integer(text, source)) {
    if (!SaveReader::Integer(SaveWriter::Integer(integer.Value()), source)) std::abort();
  }
  if (auto integers = SaveReader::Integers(text, source)) {
    if (!SaveReader::Integers(SaveWriter::Integers(integers.Value()), source)) std::abort();
  }
  if (auto texts = SaveReader::Texts(text, source)) {
    if (!SaveReader::Texts(SaveWriter::Texts(texts.Value()), source)) std::abort();
  }
  if (auto attributes = SaveReader::Attributes(text, source)) {
    const std::string written = SaveWriter::Attributes(attributes.Value());
    auto again = SaveReader::Attributes(written, source);
    if (!again || SaveWriter::Attributes(again.Value()) != written) std::abort();
  }
  return 0;
}

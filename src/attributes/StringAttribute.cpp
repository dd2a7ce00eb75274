/*
 * Implements copying for text attributes and the generation of random identifiers. SetInstance
 * passes the other attribute's text through UpdateValue, and CopyInstance builds on it.
 * UniqueIdAttribute does not override CopyInstance, so its copy is a plain StringAttribute that
 * keeps the same identifier.
 */
#include "attributes/StringAttribute.h"

#include <array>
#include <random>

namespace ragduel::attributes {

void StringAttribute::SetInstance(const IAttribute* attribute) {
  // Null or an attribute that is not a StringAttribute fails the cast and leaves the text
  // unchanged.
  if (auto* other = dynamic_cast<const StringAttribute*>(attribute)) UpdateValue(other->NullableValue());
}

std::shared_ptr<IAttribute> StringAttribute::CopyInstance() const {
  auto copy = std::make_shared<StringAttribute>();
  copy->SetInstance(this);
  return copy;
}

UniqueIdAttribute::UniqueIdAttribute() { StoreValue(NewUuid()); }

// Identifiers must differ between runs and devices, so they come from the operating system's
// entropy rather than from the seeded game generators (a seeded run would repeat them).
std::string UniqueIdAttribute::NewUuid() {
  // Each thread seeds its own generator on first use, so calls need no lock.
  thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  std::array<unsigned char, 16> bytes;
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    const std::uint64_t word = generator();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 split the 32 digits into 8-4-4-4-12, which makes the
    // reserved 36 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(Hex[bytes[i] >> 4]);
    text.push_back(Hex[bytes[i] & 0x0F]);
  }
  return text;
}

RAGDUEL_REGISTER_CLASS(StringAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(IdAttribute, "Implementations.Fundamentals");
RAGDUEL_REGISTER_CLASS(UniqueIdAttribute, "Implementations.Fundamentals");

}  // namespace ragduel::attributes

#pragma once
// Result<T>: a value or a readable error for bad data. The error names the file, the place inside
// it and what was expected: "content/levels.json: levels[3].enemy.health: expected a number".
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace ragduel::engine {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _data(std::move(value)) {}
  Result(Error error) : _data(std::move(error)) {}

  bool Ok() const { return _data.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    RAGDUEL_ASSERT(Ok(), "Value() of a failed Result");
    return std::get<0>(_data);
  }
  const T& Value() const& {
    RAGDUEL_ASSERT(Ok(), "Value() of a failed Result");
    return std::get<0>(_data);
  }
  T&& Value() && {
    RAGDUEL_ASSERT(Ok(), "Value() of a failed Result");
    return std::get<0>(std::move(_data));
  }
  const std::string& ErrorMessage() const {
    RAGDUEL_ASSERT(!Ok(), "ErrorMessage() of a successful Result");
    return std::get<1>(_data).message;
  }
  const Error& GetError() const {
    RAGDUEL_ASSERT(!Ok(), "GetError() of a successful Result");
    return std::get<1>(_data);
  }

 private:
  std::variant<T, Error> _data;
};

// Success without a value.
struct Unit {};
using Status = Result<Unit>;
inline Status Success() { return Unit{}; }

}  // namespace ragduel::engine

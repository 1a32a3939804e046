#pragma once

#include <stdexcept>

namespace engine {

// Thrown when a Java object cannot be made or called, e.g. on desktop, where
// there is no Java runtime.
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine

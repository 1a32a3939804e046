#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when a data file (JSON, scene, template) cannot be read or parsed.
// The message starts with the file name, then line and column when known.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine

#pragma once
// The one error the preference store reports to its owner.
#include <stdexcept>

namespace g51 {

/// The store cannot be used where it was asked to live: the directory is missing and cannot be
/// created, the file or directory is read-only, another process holds the store, and the like.
/// A damaged file is not this error: it is moved aside and a fresh store replaces it.
class PrefStoreError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

}  // namespace g51

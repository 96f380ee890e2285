// The answer of every kernel api_ call: success, or an error number with a
// message that names what was wrong. A file of its own because every other
// part of the kernel answers with it.
#pragma once

#include <string>
#include <utility>

// Error numbers of the kernel; 0 is success.
enum class KernelError : int {
  kNone = 0,
  kFileAccess,       // the file could not be read or written
  kBinaryFormat,     // a binary save file, or binary mode asked for
  kBadHeader,        // the header lines are damaged
  kBadVersion,       // a save version the kernel does not read
  kBadToken,         // a field that is no valid token
  kBadRecord,        // a record whose shape is wrong (no type, unbalanced braces, wrong number)
  kTruncated,        // the text ends inside a record or a string
  kBadReference,     // a reference to a record the file does not hold
  kMixedVersions,    // entities of two save versions in one save
  kCannotTransform,  // a transform the entity's geometry cannot take
  kDeltaState,       // a delta-state bracket opened twice or closed unopened
  kNullEntity,       // a null entity handed to a call
  kCannotFacet,      // a body that cannot be cut into flat triangles
};

class outcome {
 public:
  outcome() = default;
  outcome(KernelError error, std::string message) : error_(error), message_(std::move(message)) {}

  bool ok() const { return error_ == KernelError::kNone; }
  int error_number() const { return static_cast<int>(error_); }
  KernelError error() const { return error_; }
  // Empty on success.
  const std::string& message() const { return message_; }

 private:
  KernelError error_ = KernelError::kNone;
  std::string message_;
};

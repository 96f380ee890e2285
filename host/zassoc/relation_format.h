// The argument list of a relation, decoded from its format text: outputs,
// inputs and the counted arrays that go with them. Decoding is its own file
// because it is the one place that reads a caller's variable arguments.
#pragma once

#include <cstdarg>
#include <vector>

#include "platform/com/unknown.h"

// One input record of a "%#<r" array, as the caller lays it out.
struct AssocInputRecord {
  IUnknown* object;
  IID iid;  // the interface the relation reads the object through
  int reserved;
};

namespace host {

struct AssocOperand {
  IUnknown* object = nullptr;
  IID iid{};
  int reserved = 0;
};

struct AssocRelationArguments {
  std::vector<AssocOperand> outputs;
  std::vector<AssocOperand> inputs;
  std::vector<std::vector<ULONG>> ulongArrays;  // "%#ul", in format order
  std::vector<std::vector<BYTE>> byteArrays;    // "%#c", in format order
  IUnknown* valueOwner = nullptr;               // set by the relation, not the format
  GUID semanticId{};
};

// Reads the arguments that `format` names from `arguments` and appends them
// to `decoded`. Directives: "%>r" (object, const IID*) an output; "%<r" the
// same, an input; "%#<r" (int count, const AssocInputRecord*) inputs;
// "%#ul" (int count, const ULONG*); "%#c" (int count, const BYTE*); "%n"
// (int 0) the end, which must close the format. The whole format is checked
// before any argument is read, so a bad format never reads past the list.
// Any other text, a negative count, a missing array or object: E_INVALIDARG.
HRESULT DecodeAssocRelationFormat(const char* format, std::va_list* arguments, AssocRelationArguments* decoded);

}  // namespace host

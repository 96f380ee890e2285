// The code tables of the dimension parameter pages: a record code is never
// shown as a number but as the string resource standing for it, and each
// table turns codes into string numbers and back, with its "other" result
// for anything it does not list.
#pragma once

#include <span>

struct DimCodePair {
  int code;
  int string;
};

struct DimCodeTable {
  std::span<const DimCodePair> toString;
  int otherString;
  std::span<const DimCodePair> toCode;  // read as string -> code
  int otherCode;

  int StringFor(int code) const;
  int CodeFor(int string) const;
};

namespace dim_codes {
extern const DimCodeTable kFormat;
extern const DimCodeTable kPrecision1;
extern const DimCodeTable kPrecision2;
extern const DimCodeTable kAngularFormat;
extern const DimCodeTable kStyle4;
extern const DimCodeTable kTextChoice1;
extern const DimCodeTable kTextChoice2;
extern const DimCodeTable kTextChoice3;
extern const DimCodeTable kTerminator;
extern const DimCodeTable kTerminatorChoice1;
extern const DimCodeTable kTerminatorChoice2;
extern const DimCodeTable kTerminatorChoice3;
extern const DimCodeTable kLineChoice2;
extern const DimCodeTable kLineChoice3;
}  // namespace dim_codes

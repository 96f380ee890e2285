// The fourteen code tables as data, both ways.
#include "annotation/dim_code_tables.h"

// Each lookup scans a short pair list in order, takes the first match and otherwise returns the
// table's fallback, so neither direction can fail. StringFor reads toString and CodeFor reads
// toCode; most tables give both the same list, and a few need two. The tables hold only spans over
// constant arrays of static storage, so they copy nothing.
int DimCodeTable::StringFor(int code) const {
  for (const DimCodePair& pair : toString) {
    if (pair.code == code) return pair.string;
  }
  return otherString;
}

int DimCodeTable::CodeFor(int string) const {
  for (const DimCodePair& pair : toCode) {
    if (pair.string == string) return pair.code;
  }
  return otherCode;
}

namespace dim_codes {
namespace {

// Where the reverse is the exact inverse, both directions read the one list.
constexpr DimCodePair kFormatPairs[] = {{1, 12145}, {2, 12105}, {3, 12108}, {4, 12106}, {5, 12147}};
constexpr DimCodePair kPrecision1Pairs[] = {{1, 12115}, {2, 12117}, {3, 12396}, {4, 12395}, {5, 12394},
                                            {6, 12393}, {7, 12392}, {8, 12354}, {9, 12352}};
// String 12117 is code 1 here but code 2 in kPrecision1Pairs, so the two precision tables cannot
// stand in for each other.
constexpr DimCodePair kPrecision2Pairs[] = {{1, 12117}, {2, 12402}, {3, 12401}, {4, 12400},
                                            {5, 12399}, {6, 12398}, {7, 12397}};
constexpr DimCodePair kAngularFormatPairs[] = {{1, 12141}, {2, 12138}, {3, 12143}, {4, 12350}};
constexpr DimCodePair kStyle4Pairs[] = {{0, 12271}, {1, 12269}, {2, 12267}};
constexpr DimCodePair kTextChoice1Pairs[] = {{1, 12348}, {2, 12346}, {3, 12345}, {4, 12343}};
constexpr DimCodePair kTextChoice2Pairs[] = {{1, 12342}};
constexpr DimCodePair kTextChoice3Pairs[] = {{1, 12285}};
constexpr DimCodePair kTerminatorPairs[] = {{1, 12308}, {2, 12306}, {3, 12304}, {4, 12302}, {5, 12300},
                                            {6, 12291}, {7, 12289}, {8, 12299}, {9, 12297}};
// Code 1 is left to the fallback 12295, which also covers unlisted codes, while the reverse list
// names 12295 outright.
constexpr DimCodePair kTerminatorChoice1To[] = {{2, 12293}};
constexpr DimCodePair kTerminatorChoice1From[] = {{1, 12295}, {2, 12293}};
constexpr DimCodePair kTerminatorChoice2Pairs[] = {{1, 12283}, {2, 12281}, {3, 12279}};
constexpr DimCodePair kTerminatorChoice3To[] = {{1, 12247}, {2, 12246}, {3, 12273}};
// 12273 is missing here because the fallback code is already 3: CodeFor(12273) finds no pair and
// returns 3. An unlisted code such as 9 shows as 12247 instead, which reads back as 1.
constexpr DimCodePair kTerminatorChoice3From[] = {{1, 12247}, {2, 12246}};
constexpr DimCodePair kLineChoice2Pairs[] = {{8, 12190}, {7, 12205}};
constexpr DimCodePair kLineChoice3To[] = {{2, 12183}};
constexpr DimCodePair kLineChoice3From[] = {{1, 12188}, {2, 12183}};

}  // namespace

const DimCodeTable kFormat{kFormatPairs, 12147, kFormatPairs, 5};
const DimCodeTable kPrecision1{kPrecision1Pairs, 12117, kPrecision1Pairs, 2};
const DimCodeTable kPrecision2{kPrecision2Pairs, 12117, kPrecision2Pairs, 1};
const DimCodeTable kAngularFormat{kAngularFormatPairs, 12143, kAngularFormatPairs, 3};
// Code 3 has no pair: StringFor(3) falls back to 12265, and CodeFor(12265) falls back to 3.
const DimCodeTable kStyle4{kStyle4Pairs, 12265, kStyle4Pairs, 3};
const DimCodeTable kTextChoice1{kTextChoice1Pairs, 12346, kTextChoice1Pairs, 3};
const DimCodeTable kTextChoice2{kTextChoice2Pairs, 12340, kTextChoice2Pairs, 2};
const DimCodeTable kTextChoice3{kTextChoice3Pairs, 12287, kTextChoice3Pairs, 2};
const DimCodeTable kTerminator{kTerminatorPairs, 12291, kTerminatorPairs, 6};
const DimCodeTable kTerminatorChoice1{kTerminatorChoice1To, 12295, kTerminatorChoice1From, 1};
const DimCodeTable kTerminatorChoice2{kTerminatorChoice2Pairs, 12283, kTerminatorChoice2Pairs, 1};
const DimCodeTable kTerminatorChoice3{kTerminatorChoice3To, 12247, kTerminatorChoice3From, 3};
// Code 6 and string 12263 meet only through the two fallbacks, so changing one means changing the
// other.
const DimCodeTable kLineChoice2{kLineChoice2Pairs, 12263, kLineChoice2Pairs, 6};
const DimCodeTable kLineChoice3{kLineChoice3To, 12188, kLineChoice3From, 1};

}  // namespace dim_codes

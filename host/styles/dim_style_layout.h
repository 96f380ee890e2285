// The dimension parameter block that dimension styles hand out whole and
// dimensions answer field by field: 776 bytes whose every field has a fixed
// offset, width, kind and property number, described once by the table here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

enum class DimFieldKind : std::uint8_t { kReserved, kByte, kFlag, kDouble, kColour, kText };

struct DimFieldLayout {
  const char* name;  // null for reserved bytes
  std::uint16_t offset;
  std::uint16_t width;  // bytes; a text holds width / 2 UTF-16 units, its terminator included
  DimFieldKind kind;
  // The style editor's change triplet of the field (-1 none); kept here so
  // that one table describes the block for every user of it.
  std::int8_t triplet;
  // The IZDimensionProperties numbers that read and write the field; 0 none.
  std::uint8_t getMethod;
  std::uint8_t putMethod;
};

inline constexpr std::size_t kDimStyleBlockSize = 776;
using DimStyleBlock = std::array<std::uint8_t, kDimStyleBlockSize>;

// clang-format off
inline constexpr auto kDimStyleFields = std::to_array<DimFieldLayout>({
    // name                 offset width kind               triplet get put
    {nullptr,                 0,   2, DimFieldKind::kReserved,  -1,   0,   0},
    {"UnitMode",              2,   1, DimFieldKind::kByte,     -1,   8,   0},
    {"PrimaryMode",           3,   1, DimFieldKind::kByte,     30,  10,   9},
    {"UnitsNumber",           4,   1, DimFieldKind::kByte,     27,  32,  31},
    {"SecondaryOption3",      5,   1, DimFieldKind::kFlag,     39,  34,  33},
    {"TerminatorChoice3",     6,   1, DimFieldKind::kByte,     21,  72,  71},
    {nullptr,                 7,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"LinearFormat",          8,   1, DimFieldKind::kByte,     23,   6,   5},
    {nullptr,                 9,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"LinearPrecision1",     10,   1, DimFieldKind::kByte,     26,  12,  11},
    {"LinearPrecision2",     11,   1, DimFieldKind::kByte,     26,  14,  13},
    {"PrimaryOption1",       12,   1, DimFieldKind::kFlag,     28,  24,  23},
    {"PrimaryOption2",       13,   1, DimFieldKind::kFlag,     29,  26,  25},
    {"PrimaryText1",         14,  18, DimFieldKind::kText,     24,  28,  27},
    {"PrimaryText2",         32,  18, DimFieldKind::kText,     25,  30,  29},
    {"SecondaryFormat",      50,   1, DimFieldKind::kByte,     33,  36,  35},
    {nullptr,                51,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"SecondaryPrecision1",  52,   1, DimFieldKind::kByte,     36,  40,  39},
    {"SecondaryPrecision2",  53,   1, DimFieldKind::kByte,     36,  42,  41},
    {"SecondaryOption1",     54,   1, DimFieldKind::kFlag,     37,  44,  43},
    {"SecondaryOption2",     55,   1, DimFieldKind::kFlag,     38,  46,  45},
    {"SecondaryText1",       56,  18, DimFieldKind::kText,     34,  48,  47},
    {"SecondaryText2",       74,  18, DimFieldKind::kText,     35,  50,  49},
    {"AngularFormat",        92,   1, DimFieldKind::kByte,     31,  16,  15},
    {"AngularPrecision",     93,   1, DimFieldKind::kByte,     -1,  18,  17},
    {"AngularPrecision1",    94,   1, DimFieldKind::kByte,     32,  20,  19},
    {"AngularPrecision2",    95,   1, DimFieldKind::kByte,     32,  22,  21},
    {"TextValue1",           96,   8, DimFieldKind::kDouble,    1,  52,  51},
    {"TextValue2",          104,   8, DimFieldKind::kDouble,    2,  54,  53},
    {"TextValue3",          112,   8, DimFieldKind::kDouble,    0,  56,  55},
    {"TextValue4",          120,   8, DimFieldKind::kDouble,   43,  68,  67},
    {"TextValue5",          128,   8, DimFieldKind::kDouble,   42,  70,  69},
    {"TextName",            136, 256, DimFieldKind::kText,     40,  58,  57},
    {nullptr,               392,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"TextChoice1",         393,   1, DimFieldKind::kByte,      3,  62,  61},
    {"TextChoice2",         394,   1, DimFieldKind::kByte,      4,  64,  63},
    {"TextChoice3",         395,   1, DimFieldKind::kByte,     44,  66,  65},
    {nullptr,               396,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"Terminator1",         397,   1, DimFieldKind::kByte,     15,  74,  73},
    {"TerminatorStyle",     398,   1, DimFieldKind::kByte,     16,  76,  75},
    {"Terminator2",         399,   1, DimFieldKind::kByte,     45,  78,  77},
    {"Terminator3",         400,   1, DimFieldKind::kByte,     18,  80,  79},
    {"TerminatorChoice1",   401,   1, DimFieldKind::kByte,     46,  82,  81},
    {nullptr,               402,  14, DimFieldKind::kReserved,  -1,   0,   0},
    {"TerminatorValue1",    416,   8, DimFieldKind::kDouble,   17,  84,  83},
    {"TerminatorValue2",    424,   8, DimFieldKind::kDouble,   19,  86,  85},
    {nullptr,               432,   8, DimFieldKind::kReserved,  -1,   0,   0},
    {"LineValue1",          440,   8, DimFieldKind::kDouble,    9,  88,  87},
    {"LineValue2",          448,   8, DimFieldKind::kDouble,   11,  92,  91},
    {"LineValue3",          456,   8, DimFieldKind::kDouble,   12,  90,  89},
    {"LineValue4",          464,   8, DimFieldKind::kDouble,   51,  96,  95},
    {"LineValue5",          472,   8, DimFieldKind::kDouble,   47, 100,  99},
    {"LineValue6",          480,   8, DimFieldKind::kDouble,   10, 102, 101},
    {"LineOption1",         488,   1, DimFieldKind::kFlag,     52,  94,  93},
    {"LineOption2",         489,   1, DimFieldKind::kFlag,      8,  98,  97},
    {nullptr,               490,   1, DimFieldKind::kReserved,  -1,   0,   0},
    {"LineOption3",         491,   1, DimFieldKind::kFlag,     13, 126, 125},
    {"LineOption4",         492,   1, DimFieldKind::kFlag,     50, 128, 127},
    {"LineChoice1",         493,   1, DimFieldKind::kByte,     14, 130, 129},
    {nullptr,               494,   2, DimFieldKind::kReserved,  -1,   0,   0},
    {"LineValue7",          496,   8, DimFieldKind::kDouble,   54, 106, 105},
    {"LineOption5",         504,   1, DimFieldKind::kFlag,     53, 104, 103},
    {"LineChoice3",         505,   1, DimFieldKind::kByte,     49, 110, 109},
    {"LineChoice2",         506,   1, DimFieldKind::kByte,     48, 108, 107},
    {nullptr,               507,   5, DimFieldKind::kReserved,  -1,   0,   0},
    {"TerminatorOption",    512,   1, DimFieldKind::kFlag,     22, 114, 113},
    {"TerminatorChoice2",   513,   1, DimFieldKind::kByte,     20, 112, 111},
    {nullptr,               514,   6, DimFieldKind::kReserved,  -1,   0,   0},
    {"GeneralValue",        520,   8, DimFieldKind::kDouble,   68, 118, 117},
    {"GeneralMode",         528,   1, DimFieldKind::kByte,     67, 116, 115},
    {nullptr,               529,   3, DimFieldKind::kReserved,  -1,   0,   0},
    {"ErrorColor",          532,   4, DimFieldKind::kColour,    7, 120, 119},
    {"DrivingColor",        536,   4, DimFieldKind::kColour,    5, 122, 121},
    {"DrivenColor",         540,   4, DimFieldKind::kColour,    6, 124, 123},
    {"Gap1",                544,   8, DimFieldKind::kDouble,   57, 136, 135},
    {"Gap2",                552,   8, DimFieldKind::kDouble,   58, 138, 137},
    {"Gap3",                560,   8, DimFieldKind::kDouble,   59, 140, 139},
    {"Gap4",                568,   8, DimFieldKind::kDouble,   55, 132, 131},
    {"Gap5",                576,   8, DimFieldKind::kDouble,   61, 144, 143},
    {"Gap6",                584,   8, DimFieldKind::kDouble,   60, 142, 141},
    {"Gap7",                592,   8, DimFieldKind::kDouble,   56, 134, 133},
    {"Gap8",                600,   8, DimFieldKind::kDouble,   64, 152, 151},
    {"Gap9",                608,   8, DimFieldKind::kDouble,   62, 146, 145},
    {"Gap10",               616,   8, DimFieldKind::kDouble,   63, 154, 153},
    {"Gap11",               624,   8, DimFieldKind::kDouble,   66, 150, 149},
    {"Gap12",               632,   8, DimFieldKind::kDouble,   65, 148, 147},
    {nullptr,               640,   8, DimFieldKind::kReserved,  -1,   0,   0},
    {"AnnotOption",         648,   1, DimFieldKind::kFlag,     73, 160, 159},
    {"AnnotChoice1",        649,   1, DimFieldKind::kByte,     74, 158, 157},
    {nullptr,               650,   6, DimFieldKind::kReserved,  -1,   0,   0},
    {"AnnotValue1",         656,   8, DimFieldKind::kDouble,   69, 162, 161},
    {"AnnotValue2",         664,   8, DimFieldKind::kDouble,   70, 164, 163},
    {"AnnotValue3",         672,   8, DimFieldKind::kDouble,   71, 166, 165},
    {"AnnotChoice4",        680,   1, DimFieldKind::kByte,     72,   0,   0},
    {"AnnotChoice2",        681,   1, DimFieldKind::kByte,     75, 170, 169},
    {"AnnotChoice3",        682,   1, DimFieldKind::kByte,     76, 172, 171},
    {nullptr,               683,  93, DimFieldKind::kReserved,  -1,   0,   0},
});
// clang-format on

// Rows follow each other without gap or overlap and fill the block exactly.
consteval bool DimFieldsTileBlock() {
  std::size_t next = 0;
  for (const DimFieldLayout& field : kDimStyleFields) {
    if (field.offset != next || field.width == 0) return false;
    const bool sized = field.kind == DimFieldKind::kReserved || field.kind == DimFieldKind::kText ||
                       field.width == (field.kind == DimFieldKind::kDouble   ? 8
                                       : field.kind == DimFieldKind::kColour ? 4
                                                                             : 1);
    if (!sized || (field.kind == DimFieldKind::kText && field.width % 2 != 0)) return false;
    if ((field.name == nullptr) != (field.kind == DimFieldKind::kReserved)) return false;
    next += field.width;
  }
  return next == kDimStyleBlockSize;
}
static_assert(DimFieldsTileBlock(), "the dimension parameter fields must tile the 776-byte block");

// Lookups; null when no field has the name or number.
const DimFieldLayout* DimFieldNamed(std::string_view name);
const DimFieldLayout* DimFieldReadBy(int getMethod);
const DimFieldLayout* DimFieldWrittenBy(int putMethod);

// A byte, flag, colour or double field as a number.
double ReadDimNumber(const DimStyleBlock& block, const DimFieldLayout& field);
// False, with the block unchanged, for a value the field cannot hold (a byte
// outside 0-255, a flag other than 0 or 1, a colour beyond 0xFFFFFF).
bool WriteDimNumber(DimStyleBlock& block, const DimFieldLayout& field, double value);
std::u16string ReadDimText(const DimStyleBlock& block, const DimFieldLayout& field);
// Keeps as many leading units as the field holds, and its terminator.
void WriteDimText(DimStyleBlock& block, const DimFieldLayout& field, std::u16string_view text);

// What a new dimension style holds.
DimStyleBlock NewDimStyleBlock();

// The fields that differ from a new style's, by name (reserved bytes that are
// not zero as hex under "reserved@OFFSET"); an empty object when none does.
nlohmann::json SaveDimStyleBlock(const DimStyleBlock& block);
// A new style's block with the saved fields put in; false with a reason for
// an unknown name or a value its field cannot hold.
bool LoadDimStyleBlock(const nlohmann::json& saved, DimStyleBlock* block, std::string* error);

}  // namespace host

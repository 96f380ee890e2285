// Finding a translator's option file: an INI file named after the
// translator kind and element type, in the folder of the translator's
// library as its installation registered it.
#pragma once

#include <string>

namespace partio {

// Translator kinds and element types by number.
inline constexpr int kSatTranslatorKind = 13;

// "DGN", "AD", "SAT", "GT2D", "GT3D", "STEP", "ACIS", or "" for other values.
const char* TranslatorKindName(int kind);

// 1 with *path set when the file exists and can be read; 0 otherwise (also
// when the class has no registration).
int FindTranslatorOptionFile(const std::string& clsidText, int kind, int elementType, std::string* path);

// The option the part writer reads.
inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kReadDefaultUnitsKey = "Read Default Units";

}  // namespace partio

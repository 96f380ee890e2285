// The record a reader translator hands a writer translator for one item of
// an exchange, and the element type and capability of ACIS bodies.
#pragma once

#include <cstdint>

#include "platform/com/bstr.h"

// Element type of ACIS bodies; as a capability flag, "handles ACIS bodies".
inline constexpr LONG kAcisBodyElements = 0x4000;

// What an element carries.
inline constexpr int32_t kElementSatFile = 0;     // a SAT file named by path
inline constexpr int32_t kElementBodyPointer = 3;  // a kernel body in memory

struct TranslatorElement {
  int32_t kind = kElementSatFile;
  int32_t temporary = 0;  // nonzero: the file is deleted when the element is freed
  BSTR path = nullptr;    // owned by the element
};

// Frees an element made with new, with its path; the pointer is cleared.
inline void FreeTranslatorElement(TranslatorElement*& element) {
  if (element == nullptr) return;
  SysFreeString(element->path);
  delete element;
  element = nullptr;
}

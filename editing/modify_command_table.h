// The modify commands that the select tool runs beside itself, one row each:
// their ribbons, the value fields in focus order with the element interface
// that reads and writes them, the values a field refuses and the submenu
// of the context menu. The shared protocol of SkGeomModify reads the rows.
#pragma once

#include <span>

#include "platform/com/unknown.h"

// What a keyed value must be for any selected element to take it.
enum class ValueRule {
  kAny,
  kNonZero,   // a magnitude of at least the distance tolerance: lengths, sides
  kPositive,  // above the distance tolerance: radii, diameters
  kSweep,     // in (0, 2 pi]
  kMagnitude, // a size of at least the distance tolerance; a negative one is taken as its size
  kAcuteAngle, // in [0, pi/2): a chamfer's angle
};

// face: the element interface of the row, queried by the protocol.
using ReadValue = HRESULT (*)(IUnknown* face, double* value);
using WriteValue = HRESULT (*)(IUnknown* face, double value);

struct ModifyField {
  int controlId;
  ReadValue read;    // null: the value is only kept, never read or written
  WriteValue write;  // null with read
  ValueRule rule;
  int focusAtReset;
  // A field that shows the same value in other terms (the circle's diameter
  // beside its radius): twin value = this value * twinFactor.
  int twinId = 0;
  double twinFactor = 0.0;
  // Values that hang together (a chamfer's angle and setbacks): this field
  // keyed while every other field is keyed makes that one free again.
  int freedWhenAllKeyed = 0;
};

inline constexpr UINT kModifyContextMenu = 8002;

struct ModifyCommandRow {
  const CLSID* clsid;
  UINT styleTemplate;          // 0: no style ribbon
  UINT commandTemplate;        // 0: no command ribbon
  const IID* elementInterface; // null: the selection is not read
  std::span<const ModifyField> fields;
  // The ribbon moves the focus through the fields after an entry.
  bool registersFields;
  // The style ribbon's name is emptied after a load that read an element.
  bool clearsStyleName;
  int submenu;  // of menu 8002; -1 none
  // The default command's style ribbon when a reset finds none.
  UINT restoredStyleTemplate = 0;
  // The default command answers a submenu but is no geometry command and
  // shows no menu.
  bool showsContextMenu = true;
  UINT contextMenu = kModifyContextMenu;
};

// The row of the command class; every modify command class has one.
const ModifyCommandRow& ModifyRowOf(const CLSID& commandClass);
// Null for an id the row has no field for.
const ModifyField* FieldOf(const ModifyCommandRow& row, int controlId);
// The distance tolerance is read by the caller, once per entry.
bool AcceptsValue(ValueRule rule, double value, double tolerance);
// Values that differ by the tolerance agree: the doubles' own rounding is
// allowed for, so that 10 and 10 + tolerance, as typed, are one value.
bool AgreeWithin(double first, double second, double tolerance);

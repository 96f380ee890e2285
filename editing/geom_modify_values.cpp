// The value-field protocol of the geometry modify commands: the selection's
// shared values loaded into the ribbon, a keyed value checked and written to
// every selected element, a withdrawn value, and the idle refresh that
// follows a single element while its handles are dragged.
#include <algorithm>
#include <cmath>
#include <string>

#include "editing/geom_modify.h"
#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/modify/selected_elements.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/vecmath/tolerance.h"
#include "platform/trace.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {

// The scan stops at the first element of another kind with this answer.
constexpr HRESULT kOtherKindFound = 1;

// Keeps three things in step: the selected elements, the ribbon's fields and the per-field arrays
// values_ and keyed_, which share the order of row_.fields. LoadFromSelection scans the elements
// into values_ and derives missing twins, and Reset shows the result. An entered value travels the
// other way, through the rule check into values_ and then to each selected element between
// NotifyChangeBegin and NotifyChangeEnd. Mouse moves and entries only set refreshPending_; OnIdle
// does the re-reading, and only for a single selected element.
bool Reads(const ModifyField& field) { return field.read != nullptr; }

}  // namespace

// Works by address, so the argument must be a reference into row_.fields itself; a copy of a field
// would give a meaningless index.
std::size_t SkGeomModify::IndexOf(const ModifyField& field) const {
  return static_cast<std::size_t>(&field - row_.fields.data());
}

double SkGeomModify::ValueOf(int controlId) const {
  const ModifyField* field = FieldOf(row_, controlId);
  return field != nullptr ? values_[IndexOf(*field)] : 0.0;
}

// A selection whose first element is of another kind shows no values of an
// earlier selection: the values are cleared before every scan.
HRESULT SkGeomModify::LoadFromSelection() {
  std::fill(values_.begin(), values_.end(), 0.0);
  if (selectSet_ == nullptr) return 0;
  LONG count = 0;
  HRESULT result = selectSet_->GetCount(&count);
  if (FAILED(result)) return result;
  // The style ribbon hears of the selection even when it is empty, hence before the early return
  // on a count of zero.
  if (styleRibbon_ != nullptr) {
    SendMessage(styleRibbon_->GetSafeHwnd(), kSelectSetChangedMessage, 0, reinterpret_cast<LPARAM>(selectSet_));
  }
  if (count == 0 || row_.elementInterface == nullptr) return 0;
  result = ScanSelection();
  if (FAILED(result)) {
    // A scan that failed part-way may have stored some values; none of them may be shown.
    std::fill(values_.begin(), values_.end(), 0.0);
    return result;
  }
  DeriveTwins();
  return result;
}

HRESULT SkGeomModify::ScanSelection() {
  const double tolerance = GetDistanceTolerance();
  // Plain bytes, not bits: each element tests every field's flag.
  std::vector<char> common(row_.fields.size(), 1);
  int read = 0;
  bool otherKind = false;
  HRESULT result = ForEachSelected(selectSet_, [&](IUnknown* element) -> HRESULT {
    InterfaceHolder<IUnknown> face;
    // E_NOINTERFACE is kept apart from other failures because it only means a mixed selection. It
    // is turned into a success code after the loop.
    HRESULT found = element->QueryInterface(*row_.elementInterface, face.OutVoid());
    otherKind = found == E_NOINTERFACE;
    if (FAILED(found)) return found;
    for (std::size_t i = 0; i < row_.fields.size(); ++i) {
      const ModifyField& field = row_.fields[i];
      if (!Reads(field) || !common[i]) continue;
      double value = 0.0;
      found = field.read(face.Get(), &value);
      if (FAILED(found)) return found;
      // The first element sets the value the later ones are compared with. Lengths 5, 5 and 7
      // store 5, agree once, then reset the field to 0 and drop it from the scan, so a fourth
      // element of 5 cannot bring it back.
      if (read == 0) {
        values_[i] = value;
      } else if (!AgreeWithin(value, values_[i], tolerance)) {
        values_[i] = 0.0;
        common[i] = 0;
      }
    }
    ++read;
    return S_OK;
  });
  // The answer 1 passes a FAILED test, so LoadFromSelection keeps what was read before the other
  // kind turned up and still derives twins.
  if (otherKind) result = kOtherKindFound;
  if (FAILED(result)) return result;
  if (read > 0 && row_.clearsStyleName && styleRibbon_ != nullptr) styleRibbon_->SetStyleName("");
  return result;
}

void SkGeomModify::DeriveTwins() {
  for (const ModifyField& field : row_.fields) {
    const ModifyField* twin = field.twinId != 0 ? FieldOf(row_, field.twinId) : nullptr;
    if (twin == nullptr) continue;
    double& mine = values_[IndexOf(field)];
    const double theirs = values_[IndexOf(*twin)];
    // The factor leads from this field to its twin, so going back divides: with a factor of 2 and
    // a twin of 10, this field becomes 5. A field that already has a value is left as it is.
    if (mine == 0.0 && theirs != 0.0) mine = theirs / field.twinFactor;
  }
}

HRESULT SkGeomModify::Reset() {
  const HRESULT result = ResetState();
  if (FAILED(result)) return result;
  // After a reset no field counts as keyed by the user, though the values themselves stay and are
  // shown below.
  std::fill(keyed_.begin(), keyed_.end(), 0);
  if (commandRibbon_ == nullptr) return result;
  for (const ModifyField& field : row_.fields) {
    if (Reads(field)) {
      commandRibbon_->SetFieldValueAndEntered(field.controlId, values_[IndexOf(field)], 0, field.focusAtReset);
    }
  }
  TraceShownFields();
  return result;
}

void SkGeomModify::TraceShownFields() {
  for (const ModifyField& field : row_.fields) {
    HWND control = Reads(field) ? commandRibbon_->GetDlgItem(field.controlId) : nullptr;
    if (control == nullptr) continue;
    char text[64] = {};
    GetWindowText(control, text, static_cast<int>(sizeof text));
    std::string& traced = tracedTexts_[IndexOf(field)];
    // Compares the text on screen, not the number, so a change too small to alter the displayed
    // digits is not logged.
    if (traced == text) continue;
    traced = text;
    platform::Trace("ribbon", std::to_string(field.controlId) + " = " + traced);
  }
}

// A value no element can take is refused before anything changes: the
// field shows the value it had and no notification is sent.
LRESULT SkGeomModify::OnValueEntered(WPARAM controlId, LPARAM) {
  const ModifyField* field = FieldOf(row_, static_cast<int>(controlId));
  if (field == nullptr) return 0;
  if (commandRibbon_ == nullptr) return E_FAIL;
  const std::size_t index = IndexOf(*field);
  const double value = commandRibbon_->GetFieldValue(field->controlId);
  if (!AcceptsValue(field->rule, value, GetDistanceTolerance())) {
    MessageBeep(kSimpleBeep);
    commandRibbon_->SetFieldValue(field->controlId, values_[index], 0);
    return 1;
  }
  // A magnitude is stored without its sign: an accepted -4 becomes 4, and the field is rewritten
  // to show it.
  const double taken = field->rule == ValueRule::kMagnitude ? std::fabs(value) : value;
  if (taken != value) commandRibbon_->SetFieldValue(field->controlId, taken, 0);
  const int keyedBefore = keyed_[index];
  values_[index] = taken;
  // Keeps the fields from all being marked as keyed at once. With A and B keyed and C entered,
  // where C frees A, A loses its mark and B and C remain keyed. Only the mark goes; A's value
  // stays.
  if (field->freedWhenAllKeyed != 0 && AllOthersKeyed(*field)) {
    if (const ModifyField* freed = FieldOf(row_, field->freedWhenAllKeyed)) {
      keyed_[IndexOf(*freed)] = 0;
      commandRibbon_->SetFieldEntered(freed->controlId, 0);
    }
  }
  keyed_[index] = 1;
  // The twin is updated on the ribbon and in the arrays but not written separately; only the
  // entered field's setter runs on the elements.
  if (const ModifyField* twin = field->twinId != 0 ? FieldOf(row_, field->twinId) : nullptr) {
    values_[IndexOf(*twin)] = value * field->twinFactor;
    keyed_[IndexOf(*twin)] = 1;
    commandRibbon_->SetFieldValueAndEntered(twin->controlId, values_[IndexOf(*twin)], keyedBefore, 1);
  }
  HRESULT result = NotifyChangeBegin();
  if (FAILED(result)) return result;
  // The handles come back even when the writing failed part-way.
  const HRESULT written = field->write != nullptr ? WriteToSelection(*field, taken) : S_OK;
  // A single element may have changed its other values with this one.
  refreshPending_ = 1;
  result = NotifyChangeEnd();
  return FAILED(written) ? written : result;
}

bool SkGeomModify::AllOthersKeyed(const ModifyField& field) const {
  for (const ModifyField& other : row_.fields) {
    // The field itself is skipped by address, so its own mark does not matter here.
    if (&other != &field && keyed_[IndexOf(other)] == 0) return false;
  }
  return true;
}

HRESULT SkGeomModify::WriteToSelection(const ModifyField& field, double value) {
  const HRESULT result = ForEachSelected(selectSet_, [&](IUnknown* element) -> HRESULT {
    InterfaceHolder<IUnknown> face;
    HRESULT step = element->QueryInterface(*row_.elementInterface, face.OutVoid());
    // The associations are told before the write, and an element whose announcement fails is not
    // written.
    if (SUCCEEDED(step)) step = NotifyAssocInterfaceChanged(element, row_.elementInterface);
    if (SUCCEEDED(step)) step = field.write(face.Get(), value);
    return step;
  });
  // Runs even after a failure, so that elements already written still bring their dependents up to
  // date. The write's failure takes precedence in the answer.
  const HRESULT recomputed = Recompute();
  return FAILED(result) ? result : recomputed;
}

LRESULT SkGeomModify::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const ModifyField* field = FieldOf(row_, static_cast<int>(controlId));
  if (field == nullptr || commandRibbon_ == nullptr) return 0;
  // The twin goes with the field, since it was derived from the same entry. Nothing is written to
  // the elements.
  for (const ModifyField* cleared : {field, field->twinId != 0 ? FieldOf(row_, field->twinId) : nullptr}) {
    if (cleared == nullptr) continue;
    values_[IndexOf(*cleared)] = 0.0;
    keyed_[IndexOf(*cleared)] = 0;
    commandRibbon_->SetFieldValueAndEntered(cleared->controlId, 0.0, 0, 1);
  }
  return 0;
}

// Only notes that something may have moved; a burst of moves between two idle calls costs a single
// read.
void SkGeomModify::OnMouseMove(UINT, POINT) { refreshPending_ = 1; }

HRESULT SkGeomModify::OnIdle(LONG count) {
  const HRESULT result = SkModify::OnIdle(count);
  if (FAILED(result)) return result;
  if (commandRibbon_ == nullptr || refreshPending_ == 0 || selectSet_ == nullptr || row_.elementInterface == nullptr) {
    refreshPending_ = 0;
    return 1;
  }
  // Cleared before reading, so a failing read is not repeated at each idle call but waits for the
  // next move or entry.
  refreshPending_ = 0;
  LONG selected = 0;
  HRESULT step = selectSet_->GetCount(&selected);
  if (FAILED(step)) return step;
  // With several elements selected the fields keep their shared values; a re-read here would show
  // those of one element.
  if (selected == 1) {
    step = ForEachSelected(selectSet_, [this](IUnknown* element) -> HRESULT {
      InterfaceHolder<IUnknown> face;
      // A single element of another kind changes nothing.
      if (FAILED(element->QueryInterface(*row_.elementInterface, face.OutVoid()))) return S_OK;
      for (const ModifyField& field : row_.fields) {
        if (!Reads(field)) continue;
        const HRESULT read = field.read(face.Get(), &values_[IndexOf(field)]);
        if (FAILED(read)) return read;
        // Updates the shown value only; the marks in keyed_ stay as the user left them.
        commandRibbon_->SetFieldValue(field.controlId, values_[IndexOf(field)], 0);
      }
      return S_OK;
    });
    if (FAILED(step)) return step;
  }
  commandRibbon_->FocusCurrentField();
  return 1;
}

// The pinpoint keys: the target snapped onto what lies under the cursor.
#include "relationships/pinpoint_keys.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/inference/constraint_collector.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "platform/win32/input.h"

// Carries out one keyboard command per run, moving the pinpoint target to what the inference finds
// under the cursor. Initialize turns the argument text into key_, Activate acts on it once, and
// Deactivate removes the indicators. For the origin key, the cursor position goes through client
// and world coordinates into the helper, which then sets the target from its own stored result.
IMPLEMENT_DYNCREATE(PinPointAcceleratorHandler, SkMsgTarget)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_PinPointAcceleratorHandler, RUNTIME_CLASS(PinPointAcceleratorHandler)};

// One shot; the host's second word is 1.
constexpr CommandInfo kKeyCommandInfo{kOneShotCommand, 1};
}  // namespace

PinPointAcceleratorHandler::PinPointAcceleratorHandler() {
  helper_.SetAltInference(1);
  helper_.StartTarget();
}

void PinPointAcceleratorHandler::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT PinPointAcceleratorHandler::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kKeyCommandInfo, kind, other);
}

HRESULT PinPointAcceleratorHandler::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // Cleared first so that a repeated Initialize cannot reuse an earlier key. The match is exact
  // and case-sensitive, and a null or unknown argument ends in E_FAIL.
  key_ = kNoKey;
  if (argument != nullptr && std::strcmp(argument, "PinPointSetOrigin") == 0) key_ = kSetOrigin;
  if (argument != nullptr && std::strcmp(argument, "PinPointLockX") == 0) key_ = kLockX;
  return key_ == kNoKey ? E_FAIL : S_OK;
}

HRESULT PinPointAcceleratorHandler::Activate(LONG flags) {
  const HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  helper_.Initialize();
  switch (key_) {
    case kSetOrigin:
      return SetOriginAtCursor();
    case kLockX:
      return E_FAIL;
    default:
      return S_OK;
  }
}

HRESULT PinPointAcceleratorHandler::Deactivate(LONG flags) {
  // Removes what DrawRelationshipGraphics drew, before the base class deactivates.
  helper_.EraseIndicators();
  return SkMsgTarget::Deactivate(flags);
}

HRESULT PinPointAcceleratorHandler::SetOriginAtCursor() {
  HWND window = nullptr;
  if (view_ == nullptr || FAILED(view_->GetWindow(&window))) return E_FAIL;
  POINT cursor;
  if (!GetCursorPos(&cursor)) return E_FAIL;
  // GetCursorPos answers in screen coordinates, while the view works in its window's own. With the
  // client area's corner at (200, 100), a cursor at (350, 180) becomes (150, 80).
  ScreenToClient(window, &cursor);
  const ViewPoint at{cursor.x, cursor.y};
  Point2d world{};
  // Both forms of the position are needed: LocateAt takes the window pixels, UpdateAtPoint the
  // world point.
  HRESULT result = ConvertViewToWorld(viewGraphics_, &at, &world);
  // Needed only for the update call and dropped on return; the target is set from the helper.
  SkConstraintCollector collector;
  if (SUCCEEDED(result)) result = helper_.LocateAt(view_, cursor.x, cursor.y, 0);
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(view_, document_, &world, &collector, 0);
  // Has to follow the locate and update steps. If either fails, this call is skipped, and the
  // first failure is what the caller gets.
  if (SUCCEEDED(result)) result = helper_.SetTargetFromStored();
  if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(view_);
  if (SUCCEEDED(result)) result = Refresh();
  return result;
}

// An element's moved copy: made by its kind from its saved form, moved, and
// filed beside the source, so that a pattern of many copies never walks the
// document to find a group's members.
#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/elements/element_kinds.h"
#include "host/elements/element_object.h"
#include "host/elements/group_element.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// The copy of source moved by offset, filed in document under owner; a
// group's members follow into its copy.
HRESULT FileMovedCopy(const ElementBase& source, const Matrix2d& offset, Document& document, IUnknown* owner,
                      ComPtr<IUnknown>* copy) {
  ComPtr<IUnknown> made;
  HRESULT result = MakeLikeSource(source, &made);
  if (FAILED(result)) return result;
  ElementOf(made.Get())->ApplyTransform(offset);
  result = document.AddObject(made.Get(), nullptr, owner, nullptr);
  if (FAILED(result)) return result;
  // The document's root holds its elements by their owner alone.
  if (const auto group = ElementOf(owner) != nullptr ? QueryPtr<IZGroup>(owner) : ComPtr<IZGroup>()) {
    result = group->AddMember(made.Get(), nullptr);
    if (FAILED(result)) return result;
  }
  if (const auto* sourceGroup = dynamic_cast<const GroupElement*>(&source)) {
    sourceGroup->ForEachMember([&](IUnknown* member) {
      const ElementBase* memberElement = ElementOf(member);
      ComPtr<IUnknown> memberCopy;
      if (SUCCEEDED(result) && memberElement != nullptr) {
        result = FileMovedCopy(*memberElement, offset, document, made.Get(), &memberCopy);
      }
    });
    if (FAILED(result)) return result;
  }
  *copy = std::move(made);
  return S_OK;
}

}  // namespace

HRESULT ElementInterfaces::CopyMoved(const ElementBase& element, double dx, double dy, IUnknown** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  if (const HRESULT injected = InjectedFailure("IZElement2d::CopyMoved"); FAILED(injected)) return injected;
  if (element.document() == nullptr || !std::isfinite(dx) || !std::isfinite(dy)) return E_INVALIDARG;
  ComPtr<IUnknown> made;
  const HRESULT result =
      FileMovedCopy(element, CreateTranslationMatrix2d({dx, dy}), *element.document(), element.owner(), &made);
  if (SUCCEEDED(result)) *copy = made.Detach();
  return result;
}

}  // namespace host

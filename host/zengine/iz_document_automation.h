// IZDocumentAutomation: what a document offers scripts by member name.
#pragma once

#include "platform/com/dispatch.h"

struct IZDocumentAutomation : IUnknown {
  static constexpr IID iid = MakeGuid("{E9FC52BD-8674-44C7-93D4-9117B3515106}");
  // The document's hole circles, as a collection.
  virtual HRESULT HoleCircles(IDispatch** collection) = 0;
  // The document starts the editing of one group's members, which the
  // caller then shows alone in its view.
  virtual HRESULT EditGroup() = 0;

 protected:
  ~IZDocumentAutomation() = default;
};

// The dispatch interface of documents.
inline constexpr IID kDocumentDispatch = MakeGuid("{501AB1EB-03BD-4C2C-A9E7-EB72F6FA8024}");

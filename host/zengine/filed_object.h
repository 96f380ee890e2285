// What a document keeps in each element it files: the document, the element's
// id there and its owner. The element carries the record and the document
// alone sets it, so the engine files elements without knowing their kinds.
#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

namespace host {

class Document;

// Rises whenever any element is filed, leaves its document or changes owner,
// so that what is derived from filing and ownership knows when it is stale.
std::uint64_t FilingGeneration();
void NextFilingGeneration();

class DocumentFiling {
 public:
  Document* document() const { return document_; }
  int id() const { return id_; }
  // Set by the document that files the element; cleared when it leaves.
  void SetFiling(Document* document, int id) {
    NextFilingGeneration();
    document_ = document;
    id_ = id;
  }
  IUnknown* owner() const { return owner_; }
  void SetOwnerPointer(IUnknown* owner) {
    NextFilingGeneration();
    owner_ = owner;
  }
  // The id of the document's sheet the element is filed on.
  int sheet() const { return sheet_; }
  void SetSheet(int sheet) { sheet_ = sheet; }

 protected:
  DocumentFiling() = default;
  ~DocumentFiling() = default;

 private:
  Document* document_ = nullptr;  // the document holds the element, not the other way
  int id_ = 0;
  IUnknown* owner_ = nullptr;     // the owning group outlives what it owns
  int sheet_ = 0;
};

// A host-private interface: the filing record behind any of an element's interfaces.
struct IZFiledObject : IUnknown {
  static constexpr IID iid = MakeGuid("{F564EF38-FDD0-42FB-9232-E0E19DC3D325}");
  virtual DocumentFiling* Filing() = 0;

 protected:
  ~IZFiledObject() = default;
};

// The filing record behind an object, or null when it is not an element.
DocumentFiling* FilingOf(IUnknown* object);

}  // namespace host

// The part document and its place among a drawing's members.
#include "host/partdoc/part_document.h"

#include "host/docsupport/member_roadmap.h"
#include "host/partdoc/part_collection.h"
#include "host/partdoc/ref_axis.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// Builds a drawing's part document, gives callers its planes, axes, features and models, and keeps
// it as a named member of the drawing. PartDocumentOf asks FindPartDocument first and creates and
// adds a member when that answers null, so later calls reach the same object. The planes, axes and
// features go out as collections that hold a closure; the closure reads the part document's fields
// when it is called and carries a counted reference to it.
const ZMemberRoadmap& MemberName() {
  static const ZMemberRoadmap name(u"PartDocument");
  return name;
}

// A list read afresh on every call; the part document outlives its lists.
HRESULT GiveList(IDispatch** out, PartCollection::Members members) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The query takes the reference that out carries; the temporary from Create drops its own when
  // this statement ends.
  return QueryInterfaceOf(PartCollection::Create(std::move(members))->Unknown(), out);
}

}  // namespace

ComPtr<PartDocument> PartDocument::Create(Document* drawing) {
  RegisterPartAutomation();
  auto made = ComPtr<PartDocument>::Adopt(new PartDocument(drawing));
  made->dispatch_.Attach(made->Unknown(), kPartDocumentDispatch, static_cast<IZPartDocumentAutomation*>(made.Get()));
  // GetObjectDocument on a plane answers E_FAIL until this back pointer is set, so it is set
  // before the part document leaves Create.
  for (ProfilePlane* plane : {made->planes_.top.Get(), made->planes_.front.Get(), made->planes_.right.Get()}) {
    plane->SetPartDocument(made->Unknown());
  }
  return made;
}

HRESULT PartDocument::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = ComObject::QueryInterface(riid, object);
  // Just E_NOINTERFACE passes the question on to the dispatch part; any other result, success or
  // failure, goes back unchanged.
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT PartDocument::RefPlanes(IDispatch** planes) {
  return GiveList(planes, [self = ComPtr<PartDocument>::Share(this)] {
    const BasePlanes& base = self->planes_;
    return std::vector<ComPtr<IUnknown>>{ComPtr<IUnknown>::Share(base.top->Unknown()),
                                         ComPtr<IUnknown>::Share(base.front->Unknown()),
                                         ComPtr<IUnknown>::Share(base.right->Unknown())};
  });
}

HRESULT PartDocument::RefAxes(IDispatch** axes) {
  if (axes == nullptr) return E_POINTER;
  *axes = nullptr;
  // The collection holds the part document, which outlives its lists.
  const auto made = RefAxisCollection::Create(
      Unknown(), [self = ComPtr<PartDocument>::Share(this)] { return self->axes_; },
      [this](ComPtr<IUnknown> axis) { AddAxis(std::move(axis)); });
  return QueryInterfaceOf(made->Unknown(), axes);
}

HRESULT PartDocument::Features(IDispatch** features) {
  return GiveList(features, [self = ComPtr<PartDocument>::Share(this)] {
    std::vector<ComPtr<IUnknown>> listed;
    for (const ComPtr<Feature>& feature : self->features_) {
      listed.push_back(ComPtr<IUnknown>::Share(feature->Unknown()));
    }
    return listed;
  });
}

ComPtr<Feature> PartDocument::AddFeature(LONG type) {
  ComPtr<Feature> feature = Feature::Create(type);
  if (drawing_ != nullptr) drawing_->AddObject(feature->Unknown(), nullptr, kRootGroupOwner, nullptr);
  // The feature is listed here with or without a drawing, so Features and features() show it in
  // both cases.
  features_.push_back(feature);
  return feature;
}

HRESULT PartDocument::GetViews(IUnknown** views) {
  if (views == nullptr) return E_POINTER;
  *views = nullptr;
  // S_FALSE counts as success, so a caller that tests with FAILED must also check the pointer for
  // null.
  return S_FALSE;
}

HRESULT PartDocument::GetModels(IUnknown** models) {
  if (models == nullptr) return E_POINTER;
  // The caller receives a reference of its own and must release it; models_ keeps the one it has.
  models_->AddRef();
  *models = models_->Unknown();
  return S_OK;
}

PartDocument* FindPartDocument(const Document& document) {
  // GetMember answers a counted interface; the member keeps the object
  // alive, so the reference is given back at once.
  IZDocument* member = nullptr;
  // The const_cast is needed because GetMember is not const.
  if (FAILED(const_cast<Document&>(document).GetMember(&MemberName(), IZDocument::iid,
                                                      reinterpret_cast<void**>(&member))) ||
      member == nullptr) {
    return nullptr;
  }
  member->Release();
  // The cast gives null when the member of that name is some other class of document.
  return dynamic_cast<PartDocument*>(member);
}

PartDocument& PartDocumentOf(Document& document) {
  if (PartDocument* found = FindPartDocument(document)) return *found;
  ComPtr<PartDocument> made = PartDocument::Create(&document);
  document.AddMember(made->Unknown(), &MemberName());
  // The returned reference relies on the drawing's member entry to keep the object alive once made
  // goes out of scope.
  return *made.Get();
}

}  // namespace host

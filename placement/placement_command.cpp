// The ribbons, the resting pointer's measures and the dropping of unfinished
// elements the placement commands share.
#include "placement/placement_command.h"

#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/inference/iz_inference_engine.h"
#include "host/zassoc/objects.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/message_box.h"

// Gives the concrete placement commands their ribbon handling and the ends of an element's life.
// Opening builds the ribbons from a kept template, so a driver's template has to be taken
// beforehand to replace the defaults. Typed values go through a rule before the listener hears of
// them, while resting measures travel the other way, into the fields. An element then ends either
// finished, recomputed and made known to the engine, or dropped from the document.
HRESULT PlacementCommand::OpenRibbons(IUnknown* document, UINT styleTemplate, UINT commandTemplate,
                                      const int* defaultIds, ValueField* fields, int fieldCount,
                                      const CLSID& commandClass) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  if (styleRibbonOn_) styleRibbon_ = new SkRibbon(document, this, styleTemplate, resources);
  if (!commandRibbonOn_) return S_OK;
  if (!ribbonGiven_) {
    KeepRibbonTemplate(document, resources, static_cast<int>(commandTemplate));
    for (int i = 0; i < fieldCount; ++i) fields[i] = ValueField{1, defaultIds[i]};
  }
  commandRibbon_ = new ZRibbon(ribbonDocument_, this, static_cast<UINT>(ribbonTemplateId_), ribbonResources_, nullptr);
  for (int i = 0; i < fieldCount; ++i) {
    // Fields are added in kind order, whatever order the driver listed them in, and a kind it left
    // out gets no field.
    if (fields[i].present) commandRibbon_->AddField(fields[i].controlId);
  }
  return listener_ != nullptr ? listener_->OnChildRibbon(&commandClass, commandRibbon_) : S_OK;
}

HRESULT PlacementCommand::TakeRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                             const int* kinds, const int* controlIds, ValueField* fields,
                                             int fieldCount) {
  if (count < 1 || count > fieldCount) return S_OK;
  SkPlace::SetRibbonTemplate(document, resources, templateId, count, kinds, controlIds);
  KeepRibbonTemplate(document, resources, templateId);
  for (int i = 0; i < count; ++i) {
    // The kind is the index: kinds {1, 0} with ids {50, 60} put 50 in fields[1] and 60 in
    // fields[0]. A kind outside the table is skipped, and a repeated one keeps its last id.
    if (kinds[i] >= 0 && kinds[i] < fieldCount) fields[kinds[i]] = ValueField{1, controlIds[i]};
  }
  return S_OK;
}

HRESULT PlacementCommand::TakeKeyedValue(int controlId, int (*take)(double, double*), double previous,
                                         int previousLocked, double* value) {
  // S_FALSE passes SUCCEEDED, so a caller has to compare with S_OK before it uses *value.
  if (commandRibbon_ == nullptr) return S_FALSE;
  const double typed = commandRibbon_->GetFieldValue(controlId);
  if (!take(typed, value)) {
    MessageBeep(0xFFFFFFFF);
    commandRibbon_->SetFieldValueAndEntered(controlId, previous, previousLocked, 1);
    return S_FALSE;
  }
  if (typed < 0.0) commandRibbon_->SetFieldValue(controlId, *value, 0);
  return listener_ != nullptr ? listener_->OnChildNotify(controlId, *value) : S_OK;
}

void PlacementCommand::ShowRestingMeasures(std::initializer_list<RestingMeasure> measures) {
  if (commandRibbon_ == nullptr) return;
  for (const RestingMeasure& measure : measures) {
    if (measure.field.present && !measure.keep) commandRibbon_->SetFieldValue(measure.field.controlId, measure.value, 0);
  }
  commandRibbon_->FocusCurrentField();
}

void PlacementCommand::ForgetUnfinishedElement() {
  // The engine gives up its relations and the element before the element is released, so it is not
  // left solving for one that has gone.
  if (helper_.engine() != nullptr) helper_.engine()->ClearRelations();
  helper_.SetDynamicElement(nullptr);
  ReleaseTemporaryElement();
}

void PlacementCommand::ShowCreationFailure(const char* text) {
  const CWinApp* application = AfxGetApp();
  ::MessageBox(nullptr, text, application != nullptr ? application->m_pszAppName : nullptr, MB_OK);
}

HRESULT PlacementCommand::RecomputeFinished(HRESULT result) {
  // The recompute runs even after an earlier failure. element() is read below, so callers release
  // the element only afterwards.
  const HRESULT recomputed = Recompute();
  if (SUCCEEDED(result)) result = recomputed;
  if (helper_.engine() != nullptr) helper_.engine()->NoteFinishedElement(element());
  return result;
}

HRESULT PlacementCommand::DropHeldElement() {
  if (element() == nullptr) return S_OK;
  // The association goes while element() still answers the pointer; the recompute comes last, so
  // that it works without the element.
  RemoveAssocObject(element());
  ReleaseElement();
  return Recompute();
}

// The free-hand recognition switches by key.
#include "framework/preferences/free_sketch_prefs.h"

// The section name is recorded only: the document's set has no sections.
SkFreeSketchPrefs::SkFreeSketchPrefs() : SkSectionPrefs(kDocumentSet, kFreeSketchSection) {}

HRESULT SkFreeSketchPrefs::GetRecognizeLine(LONG* on) { return ReadKey(PrefKey::RecognizeLine, on); }
HRESULT SkFreeSketchPrefs::SetRecognizeLine(LONG on) { return WriteKey(PrefKey::RecognizeLine, on); }
HRESULT SkFreeSketchPrefs::GetRecognizeArc(LONG* on) { return ReadKey(PrefKey::RecognizeArc, on); }
HRESULT SkFreeSketchPrefs::SetRecognizeArc(LONG on) { return WriteKey(PrefKey::RecognizeArc, on); }
HRESULT SkFreeSketchPrefs::GetRecognizeCircle(LONG* on) { return ReadKey(PrefKey::RecognizeCircle, on); }
HRESULT SkFreeSketchPrefs::SetRecognizeCircle(LONG on) { return WriteKey(PrefKey::RecognizeCircle, on); }
HRESULT SkFreeSketchPrefs::GetRecognizeRectangle(LONG* on) { return ReadKey(PrefKey::RecognizeRectangle, on); }
HRESULT SkFreeSketchPrefs::SetRecognizeRectangle(LONG on) { return WriteKey(PrefKey::RecognizeRectangle, on); }
HRESULT SkFreeSketchPrefs::GetAdjustMode(LONG* mode) { return ReadKey(PrefKey::AdjustMode, mode); }
HRESULT SkFreeSketchPrefs::SetAdjustMode(LONG mode) { return WriteKey(PrefKey::AdjustMode, mode); }
HRESULT SkFreeSketchPrefs::GetSmoothMode(LONG* mode) { return ReadKey(PrefKey::SmoothMode, mode); }
HRESULT SkFreeSketchPrefs::SetSmoothMode(LONG mode) { return WriteKey(PrefKey::SmoothMode, mode); }

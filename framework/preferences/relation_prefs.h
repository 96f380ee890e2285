// The relationship-inference options: SkRelationPrefs (the inference
// section with the key-point kinds' entries) and SkSmartConstrsPrefs (the
// entries of the other kinds, keyed by their class-identifier text).
#pragma once

#include <string>

#include "framework/preferences/key_accessors.h"
#include "framework/preferences/relation_kind.h"

class SkSmartConstrsPrefs : public SkSectionPrefs {
 public:
  SkSmartConstrsPrefs();
  using SkSectionPrefs::SetSectionName;

  // The entry keyed by the class's identifier text; a missing entry fails
  // and the setters then write nothing.
  HRESULT GetInferFlag(const CLSID& classId, LONG* on);
  HRESULT SetInferFlag(const CLSID& classId, LONG on);
  HRESULT GetRememberFlag(const CLSID& classId, LONG* on);
  HRESULT SetRememberFlag(const CLSID& classId, LONG on);
  HRESULT GetInferOrder(const CLSID& classId, LONG* order);

  HRESULT ReadEntry(const CLSID& classId, std::string* text);
  HRESULT WriteEntry(const CLSID& classId, const std::string& text);

  // The index-th token of an entry text split on ",": E_FAIL when the text
  // has fewer tokens.
  static HRESULT GetToken(int index, const std::string& text, std::string* token);
  // Replaces the index-th token: token 0 by rebuilding the text, the others
  // by overwriting as many characters as token has after the index-th ",".
  // A text with fewer commas stays as it is.
  static void SetToken(int index, const std::string& token, std::string* text);

 private:
  HRESULT ReadNumber(const CLSID& classId, int index, LONG* value);
  HRESULT WriteFlag(const CLSID& classId, int index, LONG on);
};

class SkRelationPrefs : public SkSectionPrefs {
 public:
  SkRelationPrefs();

  SK_LONG_KEY_ACCESSORS(ShowRelationshipOnPause)
  // Locate apertures in pixels, kept within 3..12.
  SK_LONG_KEY_ACCESSORS(ToleranceZone)
  SK_LONG_KEY_ACCESSORS(IntentZone)
  SK_LONG_KEY_ACCESSORS(ConstraintDisplay)

  // A kind's setting; a missing entry reads as the kind's defaults and a
  // write creates it from them. E_INVALIDARG for a value that is no kind.
  HRESULT GetInferFlag(RelationKind kind, LONG* on);
  HRESULT SetInferFlag(RelationKind kind, LONG on);
  HRESULT GetRememberFlag(RelationKind kind, LONG* on);
  HRESULT SetRememberFlag(RelationKind kind, LONG on);
  HRESULT GetInferOrder(RelationKind kind, LONG* order);
  void LoadKindDefaults(RelationKind kind);

  // Outside 0..18 the output stays as it was (E_INVALIDARG).
  HRESULT GetRelationClassId(RelationKind kind, CLSID* classId);
  // S_FALSE and nothing written for a kind that is no key-point kind.
  HRESULT GetKeypointName(RelationKind kind, std::string* name);

  HRESULT GetEntryCount(const char* section, LONG* count);
  HRESULT GetEntryAt(const char* section, LONG index, char** text);
  // name = token 3 of the entry, order = token 0.
  static HRESULT ParseEntry(const std::string& text, std::string* name, LONG* order);

 private:
  HRESULT ReadKindEntry(RelationKind kind, std::string* text);
  HRESULT ReadKindNumber(RelationKind kind, int index, LONG* value);
  HRESULT WriteKindFlag(RelationKind kind, int index, LONG on);

  SkSmartConstrsPrefs smartConstrs_;
  // The defaults LoadKindDefaults put here.
  LONG defaultOrder_ = 0;
  LONG defaultInfer_ = 0;
  LONG defaultRemember_ = 0;
  std::string defaultEntryName_;
};

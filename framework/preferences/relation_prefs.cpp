// Reading and rewriting the stored settings of relationship kinds.
#include "framework/preferences/relation_prefs.h"

#include <cstdlib>

namespace {

// The tokens of an entry are its settings: order, infer, remember, name.
constexpr int kOrderToken = 0;
constexpr int kInferToken = 1;
constexpr int kRememberToken = 2;
constexpr int kNameToken = 3;

// A decimal number as the entry holds it; text that is no number reads 0.
LONG TokenNumber(const std::string& token) { return static_cast<LONG>(std::strtol(token.c_str(), nullptr, 10)); }

// Any nonzero value becomes "1". The result is one character long in both cases, which SetToken
// relies on when it overwrites a flag in place.
const char* FlagToken(LONG on) { return on != 0 ? "1" : "0"; }

// The section's text under key, or E_FAIL when there is none.
HRESULT ReadText(SkPrefAccessor& accessor, const char* section, const char* key, std::string* text) {
  char* stored = nullptr;
  const HRESULT result = accessor.GetString(section, key, &stored);
  // Success without a text counts as a missing entry too, so callers need to test only the result
  // before using the text.
  if (FAILED(result) || stored == nullptr) return FAILED(result) ? result : E_FAIL;
  *text = stored;
  // The array that GetString handed over is released here, once its characters are copied into the
  // caller's string.
  delete[] stored;
  return S_OK;
}

}  // namespace

// The base gets no name and the body sets the usual section. SetSectionName is public in this
// class, so a caller can point later entry reads and writes at another section.
SkSmartConstrsPrefs::SkSmartConstrsPrefs() : SkSectionPrefs(kFirstStore, nullptr) {
  SetSectionName(kSmartConstrsSection);
}

// In "8,1,1,name" index 0 gives "8" and index 3 gives "name". Empty fields are skipped, so index 1
// of "8,,0" is "0". When the index is too high, token keeps its old content.
HRESULT SkSmartConstrsPrefs::GetToken(int index, const std::string& text, std::string* token) {
  // Runs of commas count as one, as a scan that cuts the text at each comma.
  std::size_t start = text.find_first_not_of(',');
  for (int i = 0; start != std::string::npos; ++i) {
    const std::size_t end = text.find(',', start);
    if (i == index) {
      *token = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      return S_OK;
    }
    // The last token has no comma after it; start then becomes npos and ends the loop.
    start = end == std::string::npos ? end : text.find_first_not_of(',', end);
  }
  return E_FAIL;
}

// Counts single commas where GetToken skips runs of them. The two agree on an index only while the
// text has no empty field, which is the form RelationKindSetting gives with a name present.
void SkSmartConstrsPrefs::SetToken(int index, const std::string& token, std::string* text) {
  // The order may change its length, so the text is rebuilt: "10" put into "2,1,1,name" gives
  // "10,1,1,name". A text without a comma is replaced as a whole.
  if (index == 0) {
    const std::size_t comma = text->find(',');
    *text = token + (comma == std::string::npos ? std::string() : text->substr(comma));
    return;
  }
  std::size_t comma = std::string::npos;
  for (int i = 0; i < index; ++i) {
    comma = text->find(',', comma == std::string::npos ? 0 : comma + 1);
    if (comma == std::string::npos) return;
  }
  // Index 1 of "8,1,1,name" stops at the first comma, and "0" overwrites the character after it:
  // "8,0,1,name". The new token must be as long as the old one, or the neighbouring text is
  // damaged or part of the old token remains.
  text->replace(comma + 1, token.size(), token);
}

HRESULT SkSmartConstrsPrefs::ReadEntry(const CLSID& classId, std::string* text) {
  return ReadText(*this, sectionName().c_str(), ClassIdText(classId).c_str(), text);
}

HRESULT SkSmartConstrsPrefs::WriteEntry(const CLSID& classId, const std::string& text) {
  return SetString(sectionName().c_str(), ClassIdText(classId).c_str(), text.c_str());
}

// Has no defaults to fall back on, unlike ReadKindNumber: a missing entry or token gives E_FAIL
// and leaves *value alone.
HRESULT SkSmartConstrsPrefs::ReadNumber(const CLSID& classId, int index, LONG* value) {
  if (value == nullptr) return E_POINTER;
  std::string text;
  std::string token;
  if (FAILED(ReadEntry(classId, &text)) || FAILED(GetToken(index, text, &token))) return E_FAIL;
  *value = TokenNumber(token);
  return S_OK;
}

// Reads the whole entry, changes one token and writes it back, so that the order, the other flag
// and the name survive.
HRESULT SkSmartConstrsPrefs::WriteFlag(const CLSID& classId, int index, LONG on) {
  std::string text;
  if (FAILED(ReadEntry(classId, &text))) return E_FAIL;
  SetToken(index, FlagToken(on), &text);
  return WriteEntry(classId, text);
}

HRESULT SkSmartConstrsPrefs::GetInferFlag(const CLSID& classId, LONG* on) { return ReadNumber(classId, kInferToken, on); }
HRESULT SkSmartConstrsPrefs::SetInferFlag(const CLSID& classId, LONG on) { return WriteFlag(classId, kInferToken, on); }
HRESULT SkSmartConstrsPrefs::GetRememberFlag(const CLSID& classId, LONG* on) {
  return ReadNumber(classId, kRememberToken, on);
}
HRESULT SkSmartConstrsPrefs::SetRememberFlag(const CLSID& classId, LONG on) {
  return WriteFlag(classId, kRememberToken, on);
}
HRESULT SkSmartConstrsPrefs::GetInferOrder(const CLSID& classId, LONG* order) {
  return ReadNumber(classId, kOrderToken, order);
}

SkRelationPrefs::SkRelationPrefs() : SkSectionPrefs(kFirstStore, kRelationSection) {}

void SkRelationPrefs::LoadKindDefaults(RelationKind kind) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (info == nullptr) return;
  defaultOrder_ = info->order;
  defaultInfer_ = info->infer;
  defaultRemember_ = info->remember;
  defaultEntryName_ = RelationEntryName(kind);
}

// Kinds 1 to 3 share one class, so its identifier could not tell their entries apart; they are
// stored under their key-point names in this section instead. The other kinds go through
// smartConstrs_.
HRESULT SkRelationPrefs::ReadKindEntry(RelationKind kind, std::string* text) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (info == nullptr) return E_INVALIDARG;
  if (info->keypointName != nullptr) return ReadText(*this, kRelationSection, info->keypointName, text);
  return smartConstrs_.ReadEntry(info->classId, text);
}

HRESULT SkRelationPrefs::ReadKindNumber(RelationKind kind, int index, LONG* value) {
  if (value == nullptr) return E_POINTER;
  // Must come before the read: otherwise the failure for an invalid kind would look like a missing
  // entry and be answered with whatever defaults were loaded last.
  if (!IsRelationKind(kind)) return E_INVALIDARG;
  std::string text;
  std::string token;
  if (SUCCEEDED(ReadKindEntry(kind, &text)) && SUCCEEDED(SkSmartConstrsPrefs::GetToken(index, text, &token))) {
    *value = TokenNumber(token);
    return S_OK;
  }
  // Also reached when an entry exists but has too few tokens. The choice below takes every index
  // other than order and infer as remember, so callers pass only 0 to 2.
  LoadKindDefaults(kind);
  *value = index == kOrderToken ? defaultOrder_ : index == kInferToken ? defaultInfer_ : defaultRemember_;
  return S_OK;
}

HRESULT SkRelationPrefs::WriteKindFlag(RelationKind kind, int index, LONG on) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (info == nullptr) return E_INVALIDARG;
  std::string text;
  // With nothing stored, the flag is set in a text built from the defaults. Switching on infer for
  // kind 0 turns "1,0,1," and its class text into "1,1,1," and the same class text. Kinds 5 and 6
  // share a class, so writing one changes both.
  if (FAILED(ReadKindEntry(kind, &text))) {
    LoadKindDefaults(kind);
    text = RelationKindSetting(defaultOrder_, defaultInfer_, defaultRemember_, defaultEntryName_);
  }
  SkSmartConstrsPrefs::SetToken(index, FlagToken(on), &text);
  if (info->keypointName != nullptr) return SetString(kRelationSection, info->keypointName, text.c_str());
  return smartConstrs_.WriteEntry(info->classId, text);
}

HRESULT SkRelationPrefs::GetInferFlag(RelationKind kind, LONG* on) { return ReadKindNumber(kind, kInferToken, on); }
HRESULT SkRelationPrefs::SetInferFlag(RelationKind kind, LONG on) { return WriteKindFlag(kind, kInferToken, on); }
HRESULT SkRelationPrefs::GetRememberFlag(RelationKind kind, LONG* on) {
  return ReadKindNumber(kind, kRememberToken, on);
}
HRESULT SkRelationPrefs::SetRememberFlag(RelationKind kind, LONG on) { return WriteKindFlag(kind, kRememberToken, on); }
HRESULT SkRelationPrefs::GetInferOrder(RelationKind kind, LONG* order) {
  return ReadKindNumber(kind, kOrderToken, order);
}

HRESULT SkRelationPrefs::GetRelationClassId(RelationKind kind, CLSID* classId) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (classId == nullptr) return E_POINTER;
  if (info == nullptr) return E_INVALIDARG;
  *classId = info->classId;
  return S_OK;
}

HRESULT SkRelationPrefs::GetKeypointName(RelationKind kind, std::string* name) {
  const RelationKindInfo* info = RelationKindOf(kind);
  if (name == nullptr) return E_POINTER;
  if (info == nullptr) return E_INVALIDARG;
  // S_FALSE passes a SUCCEEDED test, so a caller has to compare with S_OK before it uses the name.
  if (info->keypointName == nullptr) return S_FALSE;
  *name = info->keypointName;
  return S_OK;
}

HRESULT SkRelationPrefs::GetEntryCount(const char* section, LONG* count) { return GetValueCount(section, count); }

HRESULT SkRelationPrefs::GetEntryAt(const char* section, LONG index, char** text) {
  return GetStringAt(section, index, text);
}

// Accepts incomplete entries: a missing order reads as 0 and a missing name as empty, both with
// S_OK.
HRESULT SkRelationPrefs::ParseEntry(const std::string& text, std::string* name, LONG* order) {
  if (name == nullptr || order == nullptr) return E_POINTER;
  std::string token;
  *order = SUCCEEDED(SkSmartConstrsPrefs::GetToken(kOrderToken, text, &token)) ? TokenNumber(token) : 0;
  // GetToken leaves its output alone on failure, so a name from an earlier call has to be cleared
  // here.
  if (FAILED(SkSmartConstrsPrefs::GetToken(kNameToken, text, name))) name->clear();
  return S_OK;
}

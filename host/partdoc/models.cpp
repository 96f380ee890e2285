// Models: reading parts from SAT files. A file's bodies are split into one
// part each: every body is saved alone into a store of its own, so a part
// removed later takes only its own body with it.
#include "host/partdoc/models.h"

#include <cstdio>
#include <filesystem>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace host {

HRESULT Models::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(parts_.size());
  return S_OK;
}

HRESULT Models::Item(VARIANT index, IUnknown** model) {
  if (model == nullptr) return E_POINTER;
  *model = nullptr;
  if (index.vt != VT_I4) return DISP_E_TYPEMISMATCH;
  if (index.lVal < 1 || static_cast<size_t>(index.lVal) > parts_.size()) return DISP_E_BADINDEX;
  Part* part = parts_[static_cast<size_t>(index.lVal - 1)].Get();
  part->AddRef();
  *model = part->Unknown();
  return S_OK;
}

HRESULT Models::AddFromSatFile(BSTR path, IUnknown** part) {
  if (part == nullptr) return E_POINTER;
  *part = nullptr;
  const std::string name = platform::BstrToUtf8(path);
  std::FILE* file = name.empty() ? nullptr : std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    lastError_ = "the file cannot be read";
    return E_FAIL;
  }
  std::string text;
  // Sized at once: a large file read in growing steps is copied over and over.
  std::error_code sizeError;
  if (const auto size = std::filesystem::file_size(name, sizeError); !sizeError && size <= kLargestSatFile) {
    text.reserve(static_cast<size_t>(size));
  }
  char buffer[1 << 16];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kLargestSatFile) {
    text.append(buffer, read);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  const size_t first = parts_.size();
  std::string error;
  if (failed || !AddFromSatText(std::move(text), &error)) {
    lastError_ = failed ? "the file could not be read" : error;
    return E_FAIL;
  }
  lastError_.clear();
  parts_[first]->AddRef();
  *part = parts_[first]->Unknown();
  return S_OK;
}

bool Models::AddFromSatText(std::string satText, std::string* error) {
  ENTITY_LIST list;
  if (const outcome restored = RestoreSatText(std::move(satText), list); !restored.ok()) {
    *error = restored.message();
    return false;
  }
  std::vector<ComPtr<Part>> made;
  for (int i = 0; i < list.count() && error->empty(); ++i) {
    if (list[i]->type_name() != "body") continue;
    ENTITY_LIST alone;
    alone.add(list[i]);
    ENTITY_LIST restored;
    if (const outcome saved = SaveSatStore(alone, restored); !saved.ok()) {
      *error = saved.message();
    } else if (ComPtr<Part> part = Part::FromRestored(restored, error)) {
      made.push_back(std::move(part));
    }
  }
  DiscardEntityStoresOf(list);
  if (error->empty() && made.empty()) *error = "the file holds no body";
  if (!error->empty()) return false;
  for (ComPtr<Part>& part : made) parts_.push_back(std::move(part));
  return true;
}

}  // namespace host

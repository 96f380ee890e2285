// The resource API: answers from the resources of live modules, and the
// system cursors for a null module. Handles (HRSRC, HCURSOR) are made once per
// resource, so asking again gives the same handle.
#include "platform/win32/resources.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/com/bstr.h"
#include "platform/win32/cursor.h"
#include "platform/win32/errors.h"
#include "platform/win32/module_table.h"
#include "platform/win32/system_cursors.h"

namespace {

// Serves lookups in a module's resources, each going from the module handle to its live record,
// then from the name to a key, then to the map of that kind. A failed step on that path mostly
// reports through SetLastError and gives null or 0. Strings are copied out to the caller's buffer,
// typed lookups give pointers into the module's own data, and handles are made on first request
// and kept for the next one. The constants are the type numbers that FindResource accepts.
constexpr WORD kCursorType = 1;
constexpr WORD kBitmapType = 2;
constexpr WORD kMenuType = 4;
constexpr WORD kDialogType = 5;
constexpr WORD kStringType = 6;
constexpr WORD kGroupCursorType = 12;
// Strings are stored in blocks of this many, and found by block.
constexpr UINT kStringsPerBlock = 16;

// The pointer leads into the module's record, so it must not be kept beyond the module's life.
const platform::ResourceSet* ResourcesOf(HMODULE module) {
  const ModuleRecord* record = platform::FindLiveModule(module);
  if (record == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return record != nullptr ? &record->resources : nullptr;
}

bool HasStringBlock(const platform::ResourceSet& resources, WORD block) {
  // Blocks count from 1; for 0 the unsigned subtraction below would wrap around.
  if (block == 0) return false;
  // String 12410 is in block 12410 / 16 + 1 = 776, whose first id is 775 * 16 = 12400, so the
  // block covers 12400 to 12415.
  const UINT first = (block - 1u) * kStringsPerBlock;
  // This is the lowest id at or above the block's start, so if it lies past the block, the block
  // is empty.
  const auto found = resources.strings.lower_bound(first);
  return found != resources.strings.end() && found->first < first + kStringsPerBlock;
}

bool HasResource(const platform::ResourceSet& resources, WORD type, const std::string& key) {
  switch (type) {
    case kStringType: {
      // Strings have no text names: a key without a number finds no block.
      const auto block = platform::ResourceNumberOf(key);
      return block && HasStringBlock(resources, *block);
    }
    case kCursorType:
    case kGroupCursorType: return resources.cursors.contains(key);
    case kBitmapType: return resources.bitmaps.contains(key);
    case kMenuType: return resources.menus.contains(key);
    case kDialogType: return resources.dialogs.contains(key);
    default: return false;
  }
}

// Must list the same types as the switch in HasResource. A type missing here is reported as an
// unknown type before its resources are looked at.
bool IsKnownType(WORD type) {
  return type == kStringType || type == kCursorType || type == kGroupCursorType || type == kBitmapType ||
         type == kMenuType || type == kDialogType;
}

HCURSOR LoadSystemCursor(const std::string& key) {
  const auto number = platform::ResourceNumberOf(key);
  const platform::SystemCursor* cursor = number ? platform::FindSystemCursor(*number) : nullptr;
  if (cursor == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // System cursors belong to no module, so their handles are kept here for the life of the
  // process.
  static std::map<WORD, HCURSOR> made;
  HCURSOR& handle = made[cursor->number];
  if (handle == nullptr) {
    handle = platform::MakeCursor(nullptr, cursor->number, std::string(cursor->name), cursor->image.hotSpot, cursor->image.rows);
  }
  return handle;
}

// The pointer to member selects the map, so one body serves dialogs, menus, bitmaps and tables
// with the same error codes.
template <typename Map>
const typename Map::mapped_type* FindIn(HMODULE module, Map platform::ResourceSet::*kind, const std::string& key) {
  const platform::ResourceSet* resources = ResourcesOf(module);
  if (resources == nullptr) return nullptr;
  const auto found = (resources->*kind).find(key);
  if (found == (resources->*kind).end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &found->second;
}

std::optional<std::string> NumberKey(int id) {
  // Checked before the cast to WORD, which would turn 65537 into 1 and find the wrong resource.
  if (id < 1 || id > 0xFFFF) return std::nullopt;
  return platform::ResourceKey(static_cast<WORD>(id));
}

}  // namespace

namespace platform {

const std::string* FindString(HINSTANCE module, UINT id) {
  const ResourceSet* resources = ResourcesOf(module);
  if (resources == nullptr) return nullptr;
  const auto found = resources->strings.find(id);
  if (found == resources->strings.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &found->second;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id) {
  const auto key = NumberKey(id);
  return key ? FindIn(module, &ResourceSet::dialogs, *key) : nullptr;
}

const MenuResource* FindMenu(HINSTANCE module, int id) {
  const auto key = NumberKey(id);
  return key ? FindIn(module, &ResourceSet::menus, *key) : nullptr;
}

const BitmapImage* FindBitmap(HINSTANCE module, const char* name) {
  const auto key = ResourceKeyOf(name);
  return key ? FindIn(module, &ResourceSet::bitmaps, *key) : nullptr;
}

const TableResource* FindTable(HINSTANCE module, const char* name) {
  const auto key = ResourceKeyOf(name);
  return key ? FindIn(module, &ResourceSet::tables, *key) : nullptr;
}

}  // namespace platform

int LoadString(HINSTANCE module, UINT id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Done before the lookup, so a missing string leaves the caller an empty text.
  buffer[0] = '\0';
  const std::string* text = platform::FindString(module, id);
  if (text == nullptr) return 0;
  // One byte is kept for the terminator. The loop below looks at the first byte left out: with
  // size 4 and the bytes 61 62 C3 A9, length starts at 3, A9 is a continuation byte, and length
  // drops to 2.
  std::size_t length = std::min(text->size(), static_cast<std::size_t>(size - 1));
  // Never cut a character in two: back off over continuation bytes.
  while (length > 0 && length < text->size() && (static_cast<unsigned char>((*text)[length]) & 0xC0) == 0x80) --length;
  std::memcpy(buffer, text->data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = u'\0';
  const std::string* text = platform::FindString(module, id);
  if (text == nullptr) return 0;
  // Converted whole before cutting, because size counts UTF-16 units here, not bytes.
  const std::u16string wide = platform::Utf8ToUtf16(*text);
  std::size_t length = std::min(wide.size(), static_cast<std::size_t>(size - 1));
  // A low surrogate at the cut means its high half would be left alone.
  if (length > 0 && length < wide.size() && wide[length] >= 0xDC00 && wide[length] <= 0xDFFF) --length;
  std::copy_n(wide.data(), length, buffer);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}

HRSRC FindResource(HMODULE module, const char* name, const char* type) {
  ModuleRecord* record = platform::FindLiveModule(module);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const auto typeKey = platform::ResourceKeyOf(type);
  // A type may also come as the text "#5"; a type with a text name has no number and is refused.
  const auto typeNumber = typeKey ? platform::ResourceNumberOf(*typeKey) : std::nullopt;
  if (!typeNumber || !IsKnownType(*typeNumber)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const auto key = platform::ResourceKeyOf(name);
  if (!key || !HasResource(record->resources, *typeNumber, *key)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The type is part of the handle's key, so RT_CURSOR and RT_GROUP_CURSOR give different handles
  // for one cursor. The entry is made only after the resource is known to exist, and the module's
  // record owns it.
  auto& handle = record->resourceHandles[{*typeNumber, *key}];
  if (!handle) handle = std::make_unique<ResourceRecord>(ResourceRecord{record, *typeNumber, *key});
  return handle.get();
}

HCURSOR LoadCursor(HINSTANCE module, const char* name) {
  const auto key = platform::ResourceKeyOf(name);
  if (!key) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  if (module == nullptr) return LoadSystemCursor(*key);
  ModuleRecord* record = platform::FindLiveModule(module);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const auto image = record->resources.cursors.find(*key);
  if (image == record->resources.cursors.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // A first request inserts a null handle, which is filled through this reference.
  HCURSOR& handle = record->cursors[*key];
  if (handle == nullptr) {
    const auto number = platform::ResourceNumberOf(*key);
    // Numbers are shown without the key's own "#", so the name ends in "#131" and not "##131".
    // Text names pass 0 as their number.
    const std::string shown = number ? std::to_string(*number) : *key;
    handle = platform::MakeCursor(record, number.value_or(0), record->fileName + "#" + shown, image->second.hotSpot,
                                  image->second.rows);
  }
  return handle;
}

// One process-wide clipboard over blocks kept in a table of their own.
#include "platform/win32/clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/trace.h"

// Hands out zero-filled memory blocks and keeps one process-wide clipboard that takes ownership of
// them. A block belongs to its allocator until SetClipboardData puts it in the format table;
// clearing the table or replacing the slot then destroys it. Writers must open, empty and then
// set, while readers need only open. The two platform functions at the end change the same state
// without that sequence.
struct GlobalBlock {
  std::vector<char> bytes;
  int locks = 0;
};

namespace {

struct Clipboard {
  bool open = false;
  HWND opener = nullptr;
  bool emptiedByOpener = false;
  // Blocks handed over, freed with the clipboard's data or at exit.
  std::map<UINT, std::unique_ptr<GlobalBlock>> data;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

// Compares pointers across the table, since a block carries no mark of its owner. GlobalFree
// relies on this so as not to delete a block that the table's unique_ptr will delete later.
bool HeldByClipboard(HGLOBAL block) {
  for (const auto& [format, held] : TheClipboard().data) {
    if (held.get() == block) return true;
  }
  return false;
}

void FreeClipboardData() { TheClipboard().data.clear(); }

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.assign(bytes, '\0');
  return block.release();
}

void* GlobalLock(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

// TRUE means locks remain: after two locks the first unlock answers TRUE, the second FALSE, and a
// third FALSE without taking the count below zero.
BOOL GlobalUnlock(HGLOBAL block) {
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (block == nullptr || HeldByClipboard(block)) return block;
  delete block;
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) { return block != nullptr ? block->bytes.size() : 0; }

BOOL OpenClipboard(HWND owner) {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.open) return FALSE;
  clipboard.open = true;
  clipboard.opener = owner;
  clipboard.emptiedByOpener = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return FALSE;
  clipboard.open = false;
  clipboard.emptiedByOpener = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return FALSE;
  FreeClipboardData();
  clipboard.emptiedByOpener = true;
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  Clipboard& clipboard = TheClipboard();
  // Must come before the lookup below, where operator[] would create an empty entry that
  // IsClipboardFormatAvailable counts as present.
  if (!clipboard.open || !clipboard.emptiedByOpener || data == nullptr) return nullptr;
  std::unique_ptr<GlobalBlock>& slot = clipboard.data[format];
  // Resetting the slot to the block it already holds would delete that block.
  if (slot.get() != data) slot.reset(data);
  if (format == CF_TEXT) {
    const std::vector<char>& bytes = data->bytes;
    platform::Trace("clipboard", std::string(bytes.data(), strnlen(bytes.data(), bytes.size())));
  }
  return data;
}

HGLOBAL GetClipboardData(UINT format) {
  const Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return nullptr;
  const auto found = clipboard.data.find(format);
  return found != clipboard.data.end() ? found->second.get() : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return TheClipboard().data.count(format) != 0 ? TRUE : FALSE;
}

namespace platform {

void PutClipboardText(const std::string& text) {
  FreeClipboardData();
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.assign(text.c_str(), text.c_str() + text.size() + 1);
  TheClipboard().data[CF_TEXT] = std::move(block);
  const std::u16string wide = Utf8ToUtf16(text);
  auto wideBlock = std::make_unique<GlobalBlock>();
  // The extra zeroed unit is the terminator, which the copy below leaves alone: two UTF-16 units
  // of text take 6 bytes.
  wideBlock->bytes.assign((wide.size() + 1) * sizeof(char16_t), '\0');
  std::memcpy(wideBlock->bytes.data(), wide.data(), wide.size() * sizeof(char16_t));
  TheClipboard().data[CF_UNICODETEXT] = std::move(wideBlock);
}

void ResetClipboard() {
  FreeClipboardData();
  TheClipboard() = Clipboard{};
}

}  // namespace platform

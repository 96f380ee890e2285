// One process-wide clipboard over blocks kept in a table of their own.
#include "platform/win32/clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/trace.h"

struct GlobalBlock {
  std::vector<char> bytes;
  int locks = 0;
};

namespace {

struct Clipboard {
  bool open = false;
  HWND opener = nullptr;
  bool emptiedByOpener = false;
  std::map<UINT, HGLOBAL> data;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

bool HeldByClipboard(HGLOBAL block) {
  for (const auto& [format, held] : TheClipboard().data) {
    if (held == block) return true;
  }
  return false;
}

void FreeClipboardData() {
  for (auto& [format, held] : TheClipboard().data) delete held;
  TheClipboard().data.clear();
}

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
  if (!clipboard.open || !clipboard.emptiedByOpener || data == nullptr) return nullptr;
  if (const auto old = clipboard.data.find(format); old != clipboard.data.end()) {
    if (old->second != data) delete old->second;
  }
  clipboard.data[format] = data;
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
  return found != clipboard.data.end() ? found->second : nullptr;
}

namespace platform {

void PutClipboardText(const std::string& text) {
  FreeClipboardData();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(block->bytes.data(), text.c_str(), text.size() + 1);
  TheClipboard().data[CF_TEXT] = block;
}

void ResetClipboard() {
  FreeClipboardData();
  TheClipboard() = Clipboard{};
}

}  // namespace platform

// The clipboard and the global memory blocks it holds: one clipboard for the
// process, opened by one window at a time. What a program puts on it as text
// is traced ("clipboard"), so that a script's log shows what a command copied.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/clipboard_formats.h"
#include "platform/win32/types.h"

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

// A block of bytes; null for no memory. Freeing a null block or one that
// the clipboard holds answers the block back (the call failed).
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

// FALSE while another window has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Only while this process has it open: the data goes and the opener owns it.
BOOL EmptyClipboard();
// Hands the block over to the clipboard, which frees it when emptied; null
// (the block stays the caller's) unless the caller opened and emptied it.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The block stays the clipboard's; null when the format is not there.
HGLOBAL GetClipboardData(UINT format);
// Whether the clipboard holds the format; it need not be open.
BOOL IsClipboardFormatAvailable(UINT format);

namespace platform {

// Text put there as another program would (CF_TEXT and CF_UNICODETEXT),
// not traced.
void PutClipboardText(const std::string& text);
// Empties the clipboard and closes it, between tests.
void ResetClipboard();

}  // namespace platform

// The data-transfer records of OLE: a format description (FORMATETC) and the
// medium that carries the data (STGMEDIUM). Only the members the host's data
// exchange uses are given: a file path or an object.
#pragma once

#include "platform/com/unknown.h"
#include "platform/win32/types.h"

using CLIPFORMAT = WORD;

inline constexpr DWORD DVASPECT_CONTENT = 1;

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_FILE = 2;

struct DVTARGETDEVICE;

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  LONG lindex = -1;
  DWORD tymed = TYMED_NULL;
};

// The data is found by format, not by tymed: a file path for file formats, an
// object for formats that name a host document.
struct STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  union {
    OLECHAR* lpszFileName;
    IUnknown* pUnk;
  };
  IUnknown* pUnkForRelease = nullptr;

  STGMEDIUM() : lpszFileName(nullptr) {}
};

// IZTranslatorWriter: a translator that takes elements from a reader
// translator and writes them into a destination (a file or a host document).
#pragma once

#include "host/partdoc/translator_element.h"
#include "platform/com/unknown.h"

struct IZTranslatorWriter : IUnknown {
  static constexpr IID iid = MakeGuid("{FC9E7933-BD2D-486B-B4C1-291BE6382AC1}");
  virtual HRESULT SetOptionFile(const char* path) = 0;
  // destination is the host document's IUnknown for the part document
  // format, else the ANSI path of the file; 0 when attached.
  virtual HRESULT AttachDestination(void* destination, LONG reserved1, LONG reserved2) = 0;
  virtual HRESULT Detach() = 0;
  virtual HRESULT GetCapabilities(USHORT* flags) = 0;
  virtual HRESULT SetElementCount(LONG elementType, LONG count, LONG reserved) = 0;
  // 0 when the elements were written.
  virtual HRESULT PutElements(LONG elementType, LONG count, TranslatorElement** elements, LONG reserved, LONG flag) = 0;

 protected:
  ~IZTranslatorWriter() = default;
};

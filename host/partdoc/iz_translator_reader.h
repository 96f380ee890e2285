// IZTranslatorReader: a translator that reads items out of a source (a file
// or a host document) and hands them out as elements. The answers are the
// translator's own codes, not only COM results: each method says which.
#pragma once

#include "host/partdoc/translator_element.h"
#include "platform/com/unknown.h"

struct IZTranslatorReader : IUnknown {
  static constexpr IID iid = MakeGuid("{F37B42D4-5C80-4E3E-9902-3A8FE31BC730}");
  // The translator's option file (ANSI path).
  virtual HRESULT SetOptionFile(const char* path) = 0;
  // source is the host document's IUnknown for the part document format,
  // else the ANSI path of the file; 0 when attached.
  virtual HRESULT AttachSource(void* source) = 0;
  virtual HRESULT Detach() = 0;
  virtual HRESULT GetElementCount(LONG elementType, LONG* count) = 0;
  // Capability flags: kAcisBodyElements for ACIS bodies.
  virtual HRESULT GetCapabilities(USHORT* flags) = 0;
  // *elements is an array of *count element pointers owned by the reader:
  // given back through FreeElements and FreeArray.
  virtual HRESULT GetElements(LONG elementType, LONG* count, TranslatorElement*** elements) = 0;
  virtual HRESULT FreeElements(LONG elementType, LONG count, TranslatorElement** elements) = 0;
  virtual HRESULT FreeArray(TranslatorElement** elements) = 0;

 protected:
  ~IZTranslatorReader() = default;
};

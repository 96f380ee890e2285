// IZDisplayList: temporary graphics that a command attaches to a view set;
// the views ask each attached list to draw itself on every repaint.
#pragma once

#include "platform/com/unknown.h"

// What the association engine reports of an object changing while a
// rubber band's dynamics are open.
struct DynamicsChangeRecord {
  IUnknown* object;  // counted; the receiver releases it
  LONG reserved[4];
  BYTE reserved2[3];
  BYTE flags;  // kDynamicsChange* bits
};
inline constexpr BYTE kDynamicsChangeGeometry = 0x08;
inline constexpr BYTE kDynamicsChangeShown = 0x80;

struct IZEnumDynamicsChanges : IUnknown {
  static constexpr IID iid = MakeGuid("{7C8D1F3A-52B6-4E0B-9A41-3D2E6C5B8F17}");
  // S_FALSE when fewer than count records were left.
  virtual HRESULT Next(ULONG count, DynamicsChangeRecord* records, ULONG* fetched) = 0;

 protected:
  ~IZEnumDynamicsChanges() = default;
};

struct IZDisplayList : IUnknown {
  static constexpr IID iid = MakeGuid("{A4E2B9C1-6D7F-4A38-B5E0-91C3D2F4A706}");
  // The view shows the list: the list makes its graphic set part of the view's.
  virtual HRESULT UpdateGraphicSet(IUnknown* view) = 0;
  // The view stops showing the list.
  virtual HRESULT Detach(IUnknown* view) = 0;
  virtual HRESULT GetStoredValue(LONG* value) = 0;
  // Repaint: the list draws itself into its graphic set for the view.
  virtual HRESULT Draw(IUnknown* view, LONG transformId) = 0;
  virtual HRESULT BeginDynamicsReport(LONG first, IUnknown* objects, LONG last) = 0;
  virtual HRESULT ShowChangedObjects(LONG first, IZEnumDynamicsChanges* changes, LONG last) = 0;
  virtual HRESULT EndDynamicsReport(LONG value) = 0;

 protected:
  ~IZDisplayList() = default;
};

// IZRelationship2d and IZRelationshipBuilder: what commands ask of a
// relationship the host made, and how they give it its operands. One header,
// since every relationship class answers both.
#pragma once

#include "host/solve/iz_enum_operands.h"
#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZRelationship2d : IUnknown {
  static constexpr IID iid = MakeGuid("{5B0E7C21-93D4-4F6A-A1B8-2C3D4E5F6071}");
  virtual HRESULT GetTypeCode(LONG* typeCode) = 0;
  // Fills the operand a tentative relationship still lacks; S_FALSE when it
  // lacks none or the element does not fit.
  virtual HRESULT BindOperand(IUnknown* element, LONG keyPoint) = 0;
  // *valid 0 when an operand is missing or gone, or the geometry breaks it.
  virtual HRESULT IsStillValid(LONG* valid) = 0;

 protected:
  ~IZRelationship2d() = default;
};

struct IZRelationshipBuilder : IUnknown {
  static constexpr IID iid = MakeGuid("{6C1F8D32-A4E5-4071-B2C9-3D4E5F607182}");
  // second may be null, or an operand with a null element. S_FALSE: the
  // relationship refuses these operands and keeps nothing.
  virtual HRESULT Build(const RelationOperand* first, const RelationOperand* second) = 0;
  virtual HRESULT BuildAtPoint(const Point2d* location, const RelationOperand* operand) = 0;
  virtual HRESULT GetOperands(IZEnumOperands** operands) = 0;

 protected:
  ~IZRelationshipBuilder() = default;
};

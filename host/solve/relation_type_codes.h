// The type codes of relations and relationships: a relationship's type code
// is the inference engine's relation kind, so that a command can register an
// inferred relationship again by its type code.
#pragma once

#include "platform/win32/types.h"

// Relation kinds of the inference engine. "D" is the operand on the dynamic
// element; the other operands stay where they are.
enum EngineRelationKind : LONG {
  kRelationKeyPointConnection = 2,  // D's key point on the other's key point
  kRelationPointOnElement = 3,      // a key point on the other, whole, element
  kRelationPerpendicular = 5,       // D (whole) meets the other at a right angle
  kRelationCrossing = 6,            // D's key point where two other elements cross
  kRelationParallel = 7,            // D, a line, parallel to another line
  kRelationHorizontal = 8,          // D, a line, horizontal
  kRelationVertical = 9,            // D, a line, vertical
  kRelationRadius = 10,             // value: radius of D, a circle or an arc
  kRelationLength = 11,             // value: length of D, a line
  kRelationAngle = 12,              // value: angle of D, a line, from +x (radians)
  kRelationSweep = 14,              // value: sweep of D, an arc (radians)
  kRelationTangent = 15,            // D (whole) tangent to the other
  kRelationFix = 16,                // the operand stays where it was when registered
  kRelationNone = 17,               // type code of an empty slot; never registered
  kRelationLevel = 24,              // D's key point level with another key point
  kRelationPlumb = 25,              // D's key point plumb with another key point
  kRelationDirection = 28,          // value: direction from the first key point to the second
  kRelationThroughPoint = 30,       // values x, y: D's curve passes through the point
  kRelationKeyPointAt = 34,         // values x, y: the key point sits on the point
  kRelationEllipseAngle = 38,       // value: rotation of D's major axis (radians, modulo pi)
  kRelationMajorRadius = 39,        // value: D's major radius
  kRelationMinorRadius = 40,        // value: D's minor radius
};

// Type codes of the relationships the engine does not hold.
enum RelationshipTypeCode : LONG {
  kTypeCodeEqual = 41,
  kTypeCodeCollinear = 42,
  kTypeCodeConcentric = 43,
  kTypeCodeSymmetric = 44,
  kTypeCodeDistance = 45,
  kTypeCodeDimensionValue = 46,  // a driving dimension's value
};

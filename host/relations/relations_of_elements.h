// What ties a set of elements together and to the rest of the document: the
// transform commands ask it before they move a selection, to keep what holds
// among the selection and to let go of what ties it to elements left behind.
#pragma once

#include "platform/com/unknown.h"

// The kind codes of the first list. Kinds without a code of their own here
// are still listed, under kRelationsListOther.
enum RelationsListKind : LONG {
  kRelationsListHorizontal = 0,
  kRelationsListVertical = 1,
  kRelationsListLength = 10,          // a line's length: relationship or dimension
  kRelationsListRadius = 11,          // radius or diameter
  kRelationsListAngle = 12,           // a line's direction
  kRelationsListSweep = 13,           // an arc's sweep
  kRelationsListLevelKeyPoints = 19,  // two key points level
  kRelationsListPlumbKeyPoints = 20,  // two key points plumb
  kRelationsListDistance = 23,        // between two elements
  kRelationsListAngleBetween = 24,    // between two or three elements
  kRelationsListFix = 25,
  kRelationsListOther = 26,
};

// elements: an IEnumUnknown or an IZSelectSet. The first list holds every
// relationship and dimension whose operands all lie in the set, with the
// parallel kind codes; the second those that tie the set to elements outside
// it. Both lists are counted objects in arrays from malloc, which the caller
// releases and frees (null for an empty list).
HRESULT GetRelationsOfElements(IUnknown* elements, IUnknown*** inside, LONG** kinds, LONG* insideCount,
                               IUnknown*** outside, LONG* outsideCount);

// Takes a relationship or dimension out of its document and the association
// engine; S_FALSE when it was not filed.
HRESULT DeleteRelation(IUnknown* relation);

// Takes every relationship on the element (or on one of its members) out of
// its document, so the element can be dragged free; S_FALSE when none held it.
HRESULT SolveRelationsOfElement(IUnknown* element);

// The relationship library's operations as commands call them: create a
// relationship of a kind between elements of the document whose group is
// given, and find the relationship that stands in the way of a new one.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

// Answered when no conflicting relationship exists, and when a creation
// cannot add the relationship because it contradicts those in place.
inline constexpr HRESULT RELATIONS_E_CANNOT_ADD = MakeResult(0x80040210u);

// Each creation files the relationship in the document of `group` (the
// document's own IZGroup) once the document's geometry has been solved with
// it; the out pointer may be null. A relationship that cannot be met leaves
// the geometry and the document as they were: RELATIONS_E_CANNOT_ADD.
// E_INVALIDARG when an element does not fit the relationship.
HRESULT CreateTangentRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
HRESULT CreatePerpendicularRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
HRESULT CreateParallelRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
HRESULT CreateEqualRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
// Two circles, arcs or ellipses on one centre.
HRESULT CreateArcPairRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
HRESULT CreateCollinearRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);
HRESULT CreateHorizontalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship);
HRESULT CreateVerticalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship);
HRESULT CreateHorizontalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                          IUnknown* group, IUnknown** relationship);
HRESULT CreateVerticalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                        IUnknown* group, IUnknown** relationship);
// keyPoint -1 fixes the whole element.
HRESULT CreateFixRelation(IUnknown* element, LONG keyPoint, IUnknown* group, IUnknown** relationship);
HRESULT CreatePointOnRelation(IUnknown* keyPointElement, LONG keyPoint, IUnknown* element, IUnknown* group,
                              IUnknown** relationship);
HRESULT CreateKeyPointOnRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                 IUnknown* group, IUnknown** relationship);
HRESULT CreatePointOnRelationAt(IUnknown* keyPointElement, LONG keyPoint, IUnknown* first, IUnknown* second,
                                IUnknown* group, IUnknown** relationship);
HRESULT CreateSymmetricRelation(IUnknown* axis, IUnknown* first, IUnknown* second, IUnknown* group,
                                IUnknown** relationship);
HRESULT CreateLengthRelation(IUnknown* line, double length, IUnknown* group, IUnknown** relationship);
HRESULT CreateRadiusRelation(IUnknown* circle, double radius, IUnknown* group, IUnknown** relationship);
HRESULT CreateDistanceRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                               double distance, IUnknown* group, IUnknown** relationship);

// Files again, as it was, a relationship that was taken out of the document
// of `group`: the geometry is not solved with it first, since a relationship
// put back after a refused replacement may be one the geometry does not meet.
// S_FALSE when it is filed already.
HRESULT RefileRelation(IUnknown* relationship, IUnknown* group);

// *constrained 1 when a relationship of the element's document holds one of
// the element's key points listed (count of them); 0 also for an element
// not filed anywhere.
HRESULT IsKeyPointConstrained(IUnknown* element, LONG count, const LONG* keyPoints, LONG* constrained);
// The same for fix relationships alone: one on the key point or on the
// whole element holds it.
HRESULT IsKeyPointFixed(IUnknown* element, LONG count, const LONG* keyPoints, LONG* fixed);
// False while no fix relationship exists anywhere: then no key point is
// fixed, and a caller about to ask for thousands of elements need not.
bool AnyFixRelationshipExists();

// The key-point connection or point-on relationship that joins its elements
// nearest to the point, within tolerance (world units), counted; S_FALSE
// and null when none joins there.
HRESULT FindJoiningRelationAt(IUnknown* group, const Point2d* point, double tolerance, IUnknown** relationship);

// Relates the copies as the originals are related among themselves: every
// relationship whose operands all lie among the originals is made again on
// the copies (originals[i] stands for copies[i]), each kept only where it
// can be met. A fix is not carried over.
HRESULT CopyRelationsAmong(IUnknown* const* originals, IUnknown* const* copies, LONG count, IUnknown* group);

// The relationship on the element that the last solve could not meet, counted;
// RELATIONS_E_CANNOT_ADD when there is none.
HRESULT FindRelationConflict(IUnknown* element, IUnknown* group, IUnknown** conflict);

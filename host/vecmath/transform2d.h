// Affine transformations of the plane (and their 3D form for the views): the
// move, rotate, scale and mirror commands build one and apply it.
#pragma once

#include "host/vecmath/points_vectors.h"

// x' = m[0][0] x + m[0][1] y + m[0][2]; y' = m[1][0] x + m[1][1] y + m[1][2].
struct Matrix2d {
  double m[2][3];
};
// The same for space, a 3 x 4 affine matrix.
struct Matrix3d {
  double m[3][4];
};

Matrix2d CreateIdentityMatrix2d();
Matrix2d CreateTranslationMatrix2d(Vector2d offset);
// Counter-clockwise by angle radians about the origin, or about a point.
Matrix2d CreateRotationMatrix2d(double angle);
Matrix2d CreateRotationAboutPointMatrix2d(double angle, Point2d center);
Matrix2d CreateScaleMatrix2d(double factor);
Matrix2d CreateScaleAboutPointMatrix2d(double factor, Point2d center);
// Reflection in the line through a point along a unit direction.
Matrix2d CreateMirrorMatrix2d(UnitVector2d axis, Point2d through);
// first, then second: the result applies first before second.
Matrix2d MultiplyMatrix2d(const Matrix2d& second, const Matrix2d& first);
// The linear part's determinant is not below the zero tolerance.
bool IsMatrix2dInvertible(const Matrix2d& matrix);
// 0 on success; 1 (and *inverse untouched) when the matrix is singular.
int InvertMatrix2d(const Matrix2d& matrix, Matrix2d* inverse);

Point2d TransformPoint2d(const Matrix2d& matrix, Point2d p);
Vector2d TransformVector2d(const Matrix2d& matrix, Vector2d v);
// The transformed direction made unit again (a scale keeps the direction).
UnitVector2d TransformUnitVector2d(const Matrix2d& matrix, UnitVector2d u);

Matrix3d CreateTranslationMatrix3d(Vector3d offset);
// The plane's transformation acting on x and y, z kept.
Matrix3d SetMatrix3dFromMatrix2d(const Matrix2d& matrix);
Point3d TransformPoint3d(const Matrix3d& matrix, Point3d p);

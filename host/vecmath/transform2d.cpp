// Construction and use of plane transformations. Transformations about a
// point are built as translate-transform-translate so that the centre maps
// onto itself exactly, however far it lies from the origin.
#include "host/vecmath/transform2d.h"

#include <cmath>

#include "host/vecmath/tolerance.h"

namespace {

// Builds 2 x 3 affine matrices, combines and inverts them, and applies them to points and vectors.
// The origin-based rotation and scale leave the translation column zero; the forms about a point
// then fill it through AboutPoint. Points take the translation, vectors and directions do not. The
// 3D functions carry the same scheme to a 3 x 4 matrix.
Matrix2d Linear(double a, double b, double c, double d) { return {{{a, b, 0.0}, {c, d, 0.0}}}; }

// The linear part applied about a fixed point.
Matrix2d AboutPoint(Matrix2d linear, Point2d center) {
  // The translation is the centre minus its linear image, which brings the centre back to itself.
  // Scaling by 2 about (3, 0) gives 3 - 6 = -3, so x = 3 goes to 6 - 3 = 3.
  linear.m[0][2] = center.x - (linear.m[0][0] * center.x + linear.m[0][1] * center.y);
  linear.m[1][2] = center.y - (linear.m[1][0] * center.x + linear.m[1][1] * center.y);
  return linear;
}

}  // namespace

Matrix2d CreateIdentityMatrix2d() { return Linear(1.0, 0.0, 0.0, 1.0); }

Matrix2d CreateTranslationMatrix2d(Vector2d offset) { return {{{1.0, 0.0, offset.x}, {0.0, 1.0, offset.y}}}; }

Matrix2d CreateRotationMatrix2d(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return Linear(c, -s, s, c);
}

Matrix2d CreateRotationAboutPointMatrix2d(double angle, Point2d center) {
  return AboutPoint(CreateRotationMatrix2d(angle), center);
}

Matrix2d CreateScaleMatrix2d(double factor) { return Linear(factor, 0.0, 0.0, factor); }

Matrix2d CreateScaleAboutPointMatrix2d(double factor, Point2d center) {
  return AboutPoint(CreateScaleMatrix2d(factor), center);
}

// The axis must have length one: a longer one would also scale the result, and a zero one would
// send every point to through.
Matrix2d CreateMirrorMatrix2d(UnitVector2d axis, Point2d through) {
  // Reflection in a line along (x, y): [[x^2 - y^2, 2xy], [2xy, y^2 - x^2]].
  const double xx = axis.x * axis.x;
  const double yy = axis.y * axis.y;
  const double xy = 2.0 * axis.x * axis.y;
  return AboutPoint(Linear(xx - yy, xy, xy, yy - xx), through);
}

Matrix2d MultiplyMatrix2d(const Matrix2d& second, const Matrix2d& first) {
  Matrix2d out{};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      out.m[row][column] = second.m[row][0] * first.m[0][column] + second.m[row][1] * first.m[1][column];
    }
    // The implied last row of first is (0, 0, 1), so second's own translation enters this column
    // alone. Moving by 5 and then scaling by 2 gives 2 * 5 + 0 = 10; the other order gives 5.
    out.m[row][2] += second.m[row][2];
  }
  return out;
}

bool IsMatrix2dInvertible(const Matrix2d& matrix) {
  const double det = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
  // A uniform scale has its factor squared as determinant, so a factor of 1e-7 gives 1e-14 and
  // already counts as singular.
  return std::fabs(det) >= GetZeroTolerance();
}

int InvertMatrix2d(const Matrix2d& matrix, Matrix2d* inverse) {
  if (!IsMatrix2dInvertible(matrix)) return 1;
  const double det = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
  // Built in a local and stored last, so inverse may point to the matrix being inverted.
  Matrix2d out = Linear(matrix.m[1][1] / det, -matrix.m[0][1] / det, -matrix.m[1][0] / det, matrix.m[0][0] / det);
  // The old translation goes through the inverted linear part and is negated. For x' = 2x + 6 this
  // gives 0.5 and -3, so 8 goes back to 4 - 3 = 1.
  out.m[0][2] = -(out.m[0][0] * matrix.m[0][2] + out.m[0][1] * matrix.m[1][2]);
  out.m[1][2] = -(out.m[1][0] * matrix.m[0][2] + out.m[1][1] * matrix.m[1][2]);
  *inverse = out;
  return 0;
}

Point2d TransformPoint2d(const Matrix2d& matrix, Point2d p) {
  return {matrix.m[0][0] * p.x + matrix.m[0][1] * p.y + matrix.m[0][2],
          matrix.m[1][0] * p.x + matrix.m[1][1] * p.y + matrix.m[1][2]};
}

Vector2d TransformVector2d(const Matrix2d& matrix, Vector2d v) {
  return {matrix.m[0][0] * v.x + matrix.m[0][1] * v.y, matrix.m[1][0] * v.x + matrix.m[1][1] * v.y};
}

// A direction that the matrix collapses to near zero comes back as the zero vector, with no error
// reported.
UnitVector2d TransformUnitVector2d(const Matrix2d& matrix, UnitVector2d u) {
  return CreateUnitVector2d(TransformVector2d(matrix, ConvertUnitVector2dToVector2d(u)));
}

Matrix3d CreateTranslationMatrix3d(Vector3d offset) {
  return {{{1.0, 0.0, 0.0, offset.x}, {0.0, 1.0, 0.0, offset.y}, {0.0, 0.0, 1.0, offset.z}}};
}

Matrix3d SetMatrix3dFromMatrix2d(const Matrix2d& matrix) {
  return {{{matrix.m[0][0], matrix.m[0][1], 0.0, matrix.m[0][2]},
           {matrix.m[1][0], matrix.m[1][1], 0.0, matrix.m[1][2]},
           {0.0, 0.0, 1.0, 0.0}}};
}

Point3d TransformPoint3d(const Matrix3d& matrix, Point3d p) {
  const auto row = [&](int r) {
    return matrix.m[r][0] * p.x + matrix.m[r][1] * p.y + matrix.m[r][2] * p.z + matrix.m[r][3];
  };
  return {row(0), row(1), row(2)};
}

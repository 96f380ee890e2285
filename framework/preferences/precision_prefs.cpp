// The pinpoint state: run and axis bits, step, locks, rotation and target.
#include "framework/preferences/precision_prefs.h"

#include <cmath>
#include <numbers>

namespace {

// Keeps the pinpoint state in separate keys and holds nothing between calls except the last
// rotation's sine, cosine and axis class. Running and the two axis locks share one SHORT, so a
// change to one lock reads the bits, alters them and writes the whole value back. Step and target
// are stored as given, while lock values and rotation are normalised first.
constexpr SHORT kRunning = 1;
constexpr SHORT kFirstAxisLocked = 2;
constexpr SHORT kSecondAxisLocked = 4;
// 1 | 2 | 4 gives 7; GetPinAxesOn compares the whole value with it, so one lock alone (3 or 5)
// answers 0.
constexpr SHORT kRunningWithBothAxes = kRunning | kFirstAxisLocked | kSecondAxisLocked;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// About one degree: a rotation this close to an axis counts as on it.
constexpr double kAxisTolerance = 0.0174;

SHORT AxisBits(int axis) {
  switch (axis) {
    case 0: return kFirstAxisLocked;
    case 1: return kSecondAxisLocked;
    case 2: return kFirstAxisLocked | kSecondAxisLocked;
    default: return 0;
  }
}

}  // namespace

SkPrecisionPrefs::SkPrecisionPrefs() : SkSectionPrefs(kThirdStore, kPrecisionSection) {}

SHORT SkPrecisionPrefs::ReadRunFlags() {
  SHORT flags = 0;
  ReadKey(PrefKey::PinRunFlags, &flags);
  return flags;
}

HRESULT SkPrecisionPrefs::GetPinRunning(LONG* on) {
  if (on == nullptr) return E_POINTER;
  *on = (ReadRunFlags() & kRunning) != 0 ? 1 : 0;
  return S_OK;
}

HRESULT SkPrecisionPrefs::SetPinRunning(LONG on) {
  const SHORT flags = on == 1 ? static_cast<SHORT>(ReadRunFlags() | kRunning) : SHORT{0};
  return WriteKey(PrefKey::PinRunFlags, flags);
}

HRESULT SkPrecisionPrefs::GetPinAxesOn(LONG* on) {
  if (on == nullptr) return E_POINTER;
  *on = ReadRunFlags() == kRunningWithBothAxes ? 1 : 0;
  return S_OK;
}

HRESULT SkPrecisionPrefs::SetPinAxisFlag(int axis, LONG on) {
  SHORT flags = ReadRunFlags();
  // When not running, the flags go back as they were read, so an axis cannot be locked ahead of
  // the start.
  if ((flags & kRunning) != 0) {
    flags = static_cast<SHORT>(on != 0 ? flags | AxisBits(axis) : flags & ~AxisBits(axis));
  }
  return WriteKey(PrefKey::PinRunFlags, flags);
}

HRESULT SkPrecisionPrefs::GetStepValue(double* step) { return ReadKey(PrefKey::StepValue, step); }
HRESULT SkPrecisionPrefs::SetStepValue(double step) { return WriteKey(PrefKey::StepValue, step); }

HRESULT SkPrecisionPrefs::SetXLockValue(double value, LONG locked) {
  // -1.0 marks an unlocked axis. The absolute value keeps a locked one from ever looking like it:
  // -5 is stored as 5.
  return WriteKey(PrefKey::XLockValue, locked != 0 ? std::fabs(value) : -1.0);
}

HRESULT SkPrecisionPrefs::SetYLockValue(double value, LONG locked) {
  return WriteKey(PrefKey::YLockValue, locked != 0 ? std::fabs(value) : -1.0);
}

HRESULT SkPrecisionPrefs::GetRotation(double* angle) { return ReadKey(PrefKey::Rotation, angle); }

HRESULT SkPrecisionPrefs::SetRotation(double angle) {
  // Folds only angles beyond one full turn: 3 pi is 1.5 turns and becomes pi, and -3 pi is -1.5
  // turns, whose floor is -2, and becomes pi too. An angle such as -pi/2 keeps its sign.
  if (angle > kTwoPi || angle < -kTwoPi) {
    const double turns = angle / kTwoPi;
    angle = (turns - std::floor(turns)) * kTwoPi;
  }
  return WriteKey(PrefKey::Rotation, angle);
}

HRESULT SkPrecisionPrefs::GetRotationTrig(double* angle, double* sine, double* cosine, int* axisClass) {
  if (angle == nullptr || sine == nullptr || cosine == nullptr || axisClass == nullptr) return E_POINTER;
  double rotation = 0.0;
  ReadKey(PrefKey::Rotation, &rotation);
  // The cache starts out as angle 0 with sine 0, cosine 1 and class 1, so it is valid before the
  // first computation.
  if (rotation != cachedAngle_) {
    cachedAngle_ = rotation;
    cachedSine_ = std::sin(rotation);
    cachedCosine_ = std::cos(rotation);
    cachedAxisClass_ = std::fabs(cachedSine_) < kAxisTolerance ? 1 : std::fabs(cachedCosine_) < kAxisTolerance ? 0 : 2;
  }
  *angle = cachedAngle_;
  *sine = cachedSine_;
  *cosine = cachedCosine_;
  *axisClass = cachedAxisClass_;
  return S_OK;
}

HRESULT SkPrecisionPrefs::GetTarget(Point2d* target) {
  if (target == nullptr) return E_POINTER;
  Point2d read{0.0, 0.0};
  ReadKey(PrefKey::TargetX, &read.x);
  ReadKey(PrefKey::TargetY, &read.y);
  *target = read;
  return S_OK;
}

HRESULT SkPrecisionPrefs::SetTarget(double x, double y) {
  WriteKey(PrefKey::TargetX, x);
  return WriteKey(PrefKey::TargetY, y);
}

// The curves a recognised stroke hands to its command: one host curve record
// per curve with the kind it was recognised as, owned by a list that frees
// them together.
#pragma once

#include <cstddef>
#include <vector>

// Wanted kinds of a recognition (bits), and the kind of a recognised curve.
enum StrokeKind : int {
  kStrokeLine = 1,       // Line2d
  kStrokeArc = 2,        // Arc2d
  kStrokeRectangle = 4,  // Box2d
  kStrokeCircle = 8,     // Ellipse2d with equal radii
  kStrokeEllipse = 16,   // Ellipse2d
  kStrokeBspline = 32,   // BspCurve2d
};

// The curve record is task memory; a B-spline's poles and knots hang on it.
struct RecognizedCurve {
  void* curve = nullptr;
  int kind = 0;
};

// Frees a B-spline's data, then the record.
void FreeRecognizedCurve(RecognizedCurve* curve);

class RecognizedCurveList {
 public:
  RecognizedCurveList() = default;
  RecognizedCurveList(const RecognizedCurveList&) = delete;
  RecognizedCurveList& operator=(const RecognizedCurveList&) = delete;
  ~RecognizedCurveList() { Clear(); }

  // Takes over the record.
  void Add(RecognizedCurve curve) { curves_.push_back(curve); }
  void Clear();
  std::size_t size() const { return curves_.size(); }
  bool empty() const { return curves_.empty(); }
  // The list keeps the record: the caller reads, never frees it.
  const RecognizedCurve& operator[](std::size_t index) const { return curves_[index]; }

 private:
  std::vector<RecognizedCurve> curves_;
};

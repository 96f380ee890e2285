// Composing a dimension's text by its display type, and placing its lines.
#include "host/dimensions/dimension_text.h"

#include <charconv>

#include "host/curves2d/line2d.h"
#include "host/dimensions/dimension_layout.h"

namespace host {
namespace {

// Turns a measurement and its texts into labels and frame curves. DimensionLabels and
// DimensionFrames both take the main line from DimensionMainText and the same origin, so a frame
// fits the text as drawn. Display type 2 sets the tolerances beside the value, 3 appends the
// class, 4 splits the value into two limits, 6 adds parentheses, and 5 and 7 draw frames. An
// override text replaces the value together with its class, parentheses, tolerances and limits,
// but superfix, subfix and frames still show.
constexpr double kSmallTextScale = 0.6;  // superfix, subfix and tolerances beside the value
constexpr double kFrameGap = 0.8;

// A tolerance as a number, for the limits; none for a text that is not one.
bool ToleranceNumber(const std::string& text, double* value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus but no leading plus, so the plus is stepped over. The whole text
  // must be used up: "+0.2" gives 0.2, while "0.2 mm" and an empty text are refused.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, *value);
  return error == std::errc() && end == last;
}

std::string Signed(const std::string& tolerance, char sign) {
  if (tolerance.empty() || tolerance.front() == '+' || tolerance.front() == '-') return tolerance;
  return sign + tolerance;
}

void AddBox(std::vector<OwnedCurve>* curves, Point2d low, Point2d high) {
  // The first corner is repeated at the end so that the fourth side closes the box.
  const Point2d corners[] = {low, {high.x, low.y}, high, {low.x, high.y}, low};
  for (int i = 0; i < 4; ++i) {
    Line2d line{};
    if (CreateLine2dFromPoints(&line, corners[i], corners[i + 1]) == 0) {
      curves->push_back(MakeFlatCurve(line, kCurveKindLine));
    }
  }
}

}  // namespace

std::string DimensionMainText(const Measurement& m, const DimensionTexts& texts, int decimals) {
  if (!texts.overrideText.empty()) return texts.overrideText;
  const std::string value = texts.prefix + FormatMeasuredValue(m, decimals) + texts.suffix;
  switch (texts.displayType) {
    case 3:
      return texts.toleranceClass.empty() || texts.toleranceClass == " " ? value : value + " " + texts.toleranceClass;
    case 6:
      return "(" + value + ")";
    default:
      return value;
  }
}

std::vector<ElementLabel> DimensionLabels(const Measurement& m, const DimensionPlacement& placement,
                                          const DimensionTexts& texts, const DimensionLook& look) {
  const double height = look.textHeight;
  const std::string main = DimensionMainText(m, texts, look.decimals);
  const Point2d origin = DimensionTextOrigin(m, placement, main, height);
  const double small = kSmallTextScale * height;
  std::vector<ElementLabel> labels;
  double upper = 0.0;
  double lower = 0.0;
  // With an override text, or when either tolerance is not a number, the main line is shown at
  // full height instead.
  if (texts.displayType == 4 && texts.overrideText.empty() && ToleranceNumber(texts.upperTolerance, &upper) &&
      ToleranceNumber(texts.lowerTolerance, &lower)) {
    // The two limits, the larger above; a lower tolerance counts downwards.
    const double value = ShownMeasuredValue(m);
    // Both texts parsed, so the lower one is not empty and front() is valid. For a value of 10 and
    // an upper "0.2", a lower "0.1" or "-0.1" gives 10.2 above 9.9.
    const double below = texts.lowerTolerance.front() == '-' ? lower : -lower;
    labels.push_back({origin + CreateVector2d(0.0, height / 2), height / 2,
                      texts.prefix + FormatDimensionNumber(value + upper, look.decimals) + texts.suffix});
    labels.push_back({origin, height / 2, texts.prefix + FormatDimensionNumber(value + below, look.decimals) + texts.suffix});
  } else {
    labels.push_back({origin, height, main});
  }
  const double right = origin.x + DimensionTextWidth(main, height);
  if (texts.displayType == 2 && texts.overrideText.empty()) {
    // At height 5 the small text is 3 high, so the upper tolerance starts 2 above the origin and
    // its top is level with the value's.
    labels.push_back({{right, origin.y + height - small}, small, Signed(texts.upperTolerance, '+')});
    labels.push_back({{right, origin.y}, small, Signed(texts.lowerTolerance, '-')});
  }
  if (!texts.superfix.empty()) labels.push_back({origin + CreateVector2d(0.0, height + 0.5), small, texts.superfix});
  if (!texts.subfix.empty()) labels.push_back({origin - CreateVector2d(0.0, small + 0.5), small, texts.subfix});
  return labels;
}

std::vector<OwnedCurve> DimensionFrames(const Measurement& m, const DimensionPlacement& placement,
                                        const DimensionTexts& texts, const DimensionLook& look) {
  std::vector<OwnedCurve> frames;
  if (texts.displayType != 5 && texts.displayType != 7) return frames;
  const double height = look.textHeight;
  const std::string main = DimensionMainText(m, texts, look.decimals);
  const Point2d low = DimensionTextOrigin(m, placement, main, height);
  const Point2d high = low + CreateVector2d(DimensionTextWidth(main, height), height);
  for (int frame = 1; frame <= (texts.displayType == 7 ? 2 : 1); ++frame) {
    // Each frame stands one gap further out on every side: 0.8 for the first, 1.6 for the second.
    const Vector2d gap = CreateVector2d(frame * kFrameGap, frame * kFrameGap);
    AddBox(&frames, low - gap, high + gap);
  }
  return frames;
}

}  // namespace host

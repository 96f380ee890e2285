// The text box element: a line of text in an axis-aligned box on the sheet.
// It is drawn as its text, and located and measured by its box.
//
// Handles (key points): 0 the lower-left corner, which moves the box; 1 the
// upper-right corner, which resizes it with the lower-left corner kept.
#pragma once

#include <string>

#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_text_box2d.h"

namespace host {

// IZTextBox2d with the box's width under a name of its own, apart from the
// line width of the element's style.
struct TextBox2dNames : IZTextBox2d {
  HRESULT GetWidth(double* width) final { return GetBoxWidth(width); }
  virtual HRESULT GetBoxWidth(double* width) = 0;

 protected:
  ~TextBox2dNames() = default;
};

class TextBoxElement final : public ElementObject<TextBox2dNames> {
 public:
  static constexpr CLSID kClassId = CLSID_TextBoxElement;
  static ComPtr<TextBoxElement> Create() { return ComPtr<TextBoxElement>::Adopt(new TextBoxElement); }

  const char* KindName() const override { return "text-box"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetOrigin(double* x, double* y, double* z) override;
  HRESULT GetBoxWidth(double* width) override;
  HRESULT GetHeight(double* height) override;

  // The box spanning both corners; false (nothing changed) unless they are
  // finite and apart in x and y by more than the distance tolerance.
  bool SetCorners(Point2d corner, Point2d opposite);
  Point2d origin() const { return origin_; }
  double width() const { return width_; }
  double height() const { return height_; }
  // UTF-8.
  const std::string& text() const { return text_; }

 private:
  TextBoxElement() = default;

  Point2d origin_{0.0, 0.0};
  double width_ = 1.0;
  double height_ = 1.0;
  std::string text_;
};

}  // namespace host

// The text box element: one line of text in a box that may be turned. The box
// is drawn as its text, and located and measured by its outline; the text is
// edited in place through IZText2d.
//
// Handles (key points): 0 to 3 the corners from the lower-left one counter-
// clockwise, 4 to 7 the middles of the bottom, right, top and left sides
// (each resizes the box with the opposite corner or side kept), 8 the centre
// and 9 the top-left corner, which move the whole text.
#pragma once

#include <string>

#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_text2d.h"
#include "host/elements/iz_text_box2d.h"
#include "host/elements/text_editing.h"

namespace host {

// IZTextBox2d with the box's width under names of its own, apart from the
// line width of the element's style.
struct TextBox2dNames : IZTextBox2d {
  HRESULT GetWidth(double* width) final { return GetBoxWidth(width); }
  HRESULT SetWidth(double width) final { return SetBoxWidth(width); }
  virtual HRESULT GetBoxWidth(double* width) = 0;
  virtual HRESULT SetBoxWidth(double width) = 0;

 protected:
  ~TextBox2dNames() = default;
};

// Style flag bits as saved.
enum TextStyleFlag : int { kTextBold = 1, kTextItalic = 2, kTextUnderlined = 4, kTextStruckThrough = 8 };

class TextBoxElement final : public ElementObject<TextBox2dNames, IZText2d, IZTextGraphic> {
 public:
  static constexpr CLSID kClassId = CLSID_TextBoxElement;
  static ComPtr<TextBoxElement> Create() { return ComPtr<TextBoxElement>::Adopt(new TextBoxElement); }

  // A box under this height is one placed by a click: its text takes the
  // default height and the box grows along with it.
  static constexpr double kLeastSetHeight = 1.0;
  static constexpr double kDefaultHeight = 3.5;
  // A character's cell is this part of the character height wide.
  static constexpr double kCellWidthRatio = 0.6;

  const char* KindName() const override { return "text-box"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  // IZTextBox2d (text_box_interfaces.cpp).
  HRESULT GetOrigin(double* x, double* y, double* z) override;
  HRESULT GetBoxWidth(double* width) override;
  HRESULT GetHeight(double* height) override;
  HRESULT SetBoxWidth(double width) override;
  HRESULT SetHeight(double height) override;
  HRESULT GetAngle(double* angle) override;
  HRESULT SetAngle(double angle) override;
  HRESULT SetReferencePoint(Point3d point) override;
  HRESULT SetJustification(LONG justification) override;

  // IZText2d (text_box_editing.cpp).
  HRESULT BeginEdit(IDispatch* view) override;
  HRESULT EndEdit() override;
  HRESULT Char(WCHAR character, UINT keyFlags) override;
  HRESULT KeyDown(UINT virtualKey, UINT keyFlags) override;
  HRESULT Redraw() override;
  HRESULT HitTestCharacter(Point3d point, unsigned* index) override;
  HRESULT SetSelection(unsigned first, unsigned last, LONG reserved) override;
  HRESULT GetSelection(unsigned* first, unsigned* last) override;
  HRESULT Cut() override;
  HRESULT Copy() override;
  HRESULT Paste() override;
  HRESULT SetStyleFlag1(int on) override { return SetStyleFlag(kTextBold, on); }
  HRESULT SetStyleFlag2(int on) override { return SetStyleFlag(kTextItalic, on); }
  HRESULT SetStyleFlag3(int on) override { return SetStyleFlag(kTextUnderlined, on); }
  HRESULT SetStyleFlag4(int on) override { return SetStyleFlag(kTextStruckThrough, on); }
  HRESULT IsChanged(int* changed) override;
  HRESULT IsEmpty(int* empty) override;

  // The box spanning both corners, level; false (nothing changed) unless
  // they are finite and apart in x and y by more than the distance tolerance.
  // A box under kLeastSetHeight tall takes the default height and grows.
  bool SetCorners(Point2d corner, Point2d opposite);
  // The lower-left corner of the turned box, about which it turns.
  Point2d origin() const { return origin_; }
  double width() const { return width_; }
  double height() const { return height_; }
  double angle() const { return angle_; }
  LONG justification() const { return justification_; }
  int styleFlags() const { return styleFlags_; }
  // UTF-8.
  const std::string& text() const { return text_; }
  bool editing() const { return editing_; }
  const TextEditing& edit() const { return edit_; }
  // Where character boundary `index` lies on the baseline.
  Point2d BoundaryPoint(unsigned index) const;
  // The room each character takes along the baseline.
  double CellWidth() const { return kCellWidthRatio * height_; }

 private:
  TextBoxElement() = default;

  // Along the box from its left side to where the text starts.
  double TextStart() const;
  // After a change of the characters: the UTF-8 text and a growing width.
  void TextChanged();
  HRESULT SetStyleFlag(int flag, int on);

  Point2d origin_{0.0, 0.0};
  double width_ = 1.0;
  double height_ = 1.0;
  double angle_ = 0.0;
  LONG justification_ = 0;
  int styleFlags_ = 0;
  bool grows_ = false;
  std::string text_;
  TextEditing edit_;
  bool editing_ = false;
  bool changed_ = false;
  ComPtr<IDispatch> editView_;
};

}  // namespace host

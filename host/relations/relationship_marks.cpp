// Relationship marks drawn with the glyphs the inference panel shows, black
// strokes laid over the picture (the glyphs' white stays transparent).
#include "host/relations/relationship_marks.h"

#include <map>
#include <optional>
#include <vector>

#include "host/elements/element_base.h"
#include "host/glyphs/glyphs.h"
#include "host/inference/relationship_classes.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relationship.h"
#include "host/zengine/stored_preferences.h"
#include "host/zengine/view.h"
#include "platform/win32/gdi.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/resources.h"

namespace host {
namespace {

constexpr int kGlyphSize = 15;
// The glyph stands up and right of the point, clear of the point's own mark.
constexpr int kGlyphOffset = 4;
// Relationships of kinds the panel has no glyph for.
constexpr LONG kGenericGlyph = 301;

LONG GlyphOf(const Relationship& relationship) {
  const RelationshipClassInfo* found = FindRelationshipClass(relationship.kind().classId);
  return found != nullptr && found->glyphId != 0 ? found->glyphId : kGenericGlyph;
}

// Where the operand stands: its key point, or the middle of its element.
bool OperandPoint(const HeldOperand& operand, Point2d* point) {
  const ElementBase* element = ElementOf(operand.element.Get());
  if (element == nullptr) return false;
  if (operand.keyPoint >= 0) {
    const std::optional<KeyPoint> held = element->KeyPointAt(operand.keyPoint);
    if (!held) return false;
    *point = held->point;
    return true;
  }
  const Range2d range = element->Range();
  *point = Point2d{(range.low.x + range.high.x) / 2, (range.low.y + range.high.y) / 2};
  return true;
}

}  // namespace

void DrawRelationshipMarks(View& view, HDC dc, const Document& document, std::vector<RECT>* drawn) {
  // Every pointer move repaints: a drawing without relationships asks nothing more.
  const std::vector<Relationship*> relationships = RelationshipsIn(document);
  if (relationships.empty()) return;
  const std::optional<double> shown = StoredNumber(0, "Kestrova", "ConstraintDisplay");
  if (shown && *shown == 0.0) return;
  HMODULE module = GetConstraintBitmapModule();
  if (module == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  std::map<LONG, HBITMAP> glyphs;
  for (const Relationship* relationship : relationships) {
    const LONG id = GlyphOf(*relationship);
    auto [loaded, added] = glyphs.try_emplace(id, nullptr);
    if (added) loaded->second = LoadBitmap(module, MAKEINTRESOURCE(static_cast<WORD>(id)));
    if (loaded->second == nullptr) continue;
    HGDIOBJ previous = SelectObject(source, loaded->second);
    for (const HeldOperand& operand : relationship->operands()) {
      Point2d at{};
      if (!OperandPoint(operand, &at)) continue;
      const POINT pixel = view.ToPixel(at.x, at.y);
      const RECT box{pixel.x + kGlyphOffset, pixel.y - kGlyphOffset - kGlyphSize, pixel.x + kGlyphOffset + kGlyphSize,
                     pixel.y - kGlyphOffset};
      BitBlt(dc, box.left, box.top, kGlyphSize, kGlyphSize, source, 0, 0, SRCAND);
      if (drawn != nullptr) drawn->push_back(box);
    }
    SelectObject(source, previous);
  }
  for (const auto& [id, glyph] : glyphs) {
    if (glyph != nullptr) DeleteObject(glyph);
  }
  DeleteDC(source);
}

}  // namespace host

// The four transfers of dimension parameters, each walking the triplets of
// the record's field table in the order the parameter sheet relies on.
#include "annotation/dim_style_transfer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/document/style_helpers.h"
#include "framework/modify/selected_elements.h"
#include "host/dimensions/iz_dimension.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/styles/iz_style_data.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/style_ids.h"
#include "host/zbstr/zbstr.h"

namespace {

// Moves dimension parameters between the host and a record in two ways. The document's active
// style travels as one block of bytes through the style manager. Selected dimensions go field by
// field: a triplet is looked up to its table rows, the unit mode picks one member of a pair, and
// the value passes through the dimension's property calls. Gathering fills a block from the first
// dimension and then only withdraws uniform marks as later ones differ; applying writes just the
// triplets marked changed.
constexpr LONG kUnitModeRead = 8;
constexpr int kTextValue3Triplet = 0;
constexpr int kLinearFormatTriplets[] = {23, 24, 25, 26, 27, 33, 34, 35, 36};
constexpr int kAngularTriplets[] = {31, 32};
constexpr int kNeverApplicable[] = {41, 72};

// Sub types 3 and 7 use the angular triplets 31 and 32; all others use the linear group, 23 to 27
// and 33 to 36. Gathering reads one group and leaves the other cleared.
bool IsAngular(SHORT subType) { return subType == 3 || subType == 7; }

// The rows of the record that a triplet stands for: one field, or the two
// members of a precision pair.
using TripletFields = std::vector<const host::DimFieldLayout*>;

// Groups the host's rows by triplet once, on the first call. Rows are appended in table order, so
// the earlier row of a pair is fields[0], which Chosen relies on. A triplet without a row gives an
// empty list. The index is not checked: it must lie from 0 to kTriplets - 1.
const TripletFields& FieldsOf(int triplet) {
  static const auto table = [] {
    std::vector<TripletFields> made(DimFlagSet::kTriplets);
    for (const host::DimFieldLayout& row : host::kDimStyleFields) {
      if (row.triplet >= 0) made[static_cast<std::size_t>(row.triplet)].push_back(&row);
    }
    return made;
  }();
  return table[static_cast<std::size_t>(triplet)];
}

// The member of a pair that a unit mode chooses; a lone field itself.
const host::DimFieldLayout* Chosen(const TripletFields& fields, double unitMode) {
  // A triplet may have no row, so callers test for null. The pair rule is the same as the record's
  // Pick.
  if (fields.empty()) return nullptr;
  return fields.size() == 1 || unitMode == 1 ? fields[0] : fields[1];
}

double UnitModeOf(const host::DimStyleBlock& block) {
  return host::ReadDimNumber(block, *host::DimFieldNamed("UnitMode"));
}

struct ElementValue {
  double number = 0;
  std::u16string text;
};

// Flags are brought to 0 or 1 so that Holds can compare by plain equality: a dimension answering
// -1 and one answering 1 agree. A null text becomes an empty string, and the text handed out is
// freed here after copying.
HRESULT ReadField(IZDimensionProperties* properties, const host::DimFieldLayout& field, ElementValue* value) {
  if (field.kind != host::DimFieldKind::kText) {
    HRESULT result = properties->GetNumber(field.getMethod, &value->number);
    // A flag reads as on for any value but 0.
    if (SUCCEEDED(result) && field.kind == host::DimFieldKind::kFlag) value->number = value->number != 0 ? 1 : 0;
    return result;
  }
  BSTR text = nullptr;
  const HRESULT result = properties->GetText(field.getMethod, &text);
  if (SUCCEEDED(result)) value->text = text != nullptr ? std::u16string(text, SysStringLen(text)) : std::u16string();
  ZSysFreeString(text);
  return result;
}

void StoreField(host::DimStyleBlock& block, const host::DimFieldLayout& field, const ElementValue& value) {
  if (field.kind == host::DimFieldKind::kText) {
    host::WriteDimText(block, field, value.text);
  } else {
    host::WriteDimNumber(block, field, value.number);
  }
}

bool Holds(const host::DimStyleBlock& block, const host::DimFieldLayout& field, const ElementValue& value) {
  if (field.kind == host::DimFieldKind::kText) return host::ReadDimText(block, field) == value.text;
  return host::ReadDimNumber(block, field) == value.number;
}

// Source and target rows differ when the record and the dimension have different unit modes. With
// record mode 1 and dimension mode 2, the value comes from the pair's first field and goes out
// through the put method of its second. The target's kind decides between number and text.
HRESULT WriteField(IZDimensionProperties* properties, const host::DimFieldLayout& field, const host::DimStyleBlock& from,
                   const host::DimFieldLayout& source) {
  if (field.kind != host::DimFieldKind::kText) return properties->PutNumber(field.putMethod, host::ReadDimNumber(from, source));
  const std::u16string text = host::ReadDimText(from, source);
  const BSTR argument = ZSysAllocStringW(text.c_str());
  const HRESULT result = properties->PutText(field.putMethod, argument);
  ZSysFreeString(argument);
  return result;
}

// The order in which the first dimension's fields are read.
std::vector<int> GatherOrder(bool angular) {
  // Gives 0 to 22, then one of the two groups, then the rest without 41 and 72. A linear dimension
  // thus reads 22, 23 to 27, 33 to 36 and then 28. The other group's calls are not made on a
  // dimension of the wrong kind.
  std::vector<int> order;
  for (int t = 0; t <= 22; ++t) order.push_back(t);
  if (angular) {
    order.insert(order.end(), std::begin(kAngularTriplets), std::end(kAngularTriplets));
  } else {
    order.insert(order.end(), std::begin(kLinearFormatTriplets), std::end(kLinearFormatTriplets));
  }
  for (int t : {28, 29, 30, 37, 38, 39, 40}) order.push_back(t);
  for (int t = 42; t <= 71; ++t) order.push_back(t);
  for (int t = 73; t <= 76; ++t) order.push_back(t);
  return order;
}

// Triplet order for writing: by index, the angular pair right after 27.
const std::vector<int>& ApplyOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> made;
    // Around the moved pair the order runs 27, 31, 32, 28, 29, 30, 33: the pair is skipped at its
    // own index and put in after 27, so each triplet still comes once.
    for (int t = 0; t < DimFlagSet::kTriplets; ++t) {
      if (t == 31 || t == 32) continue;
      made.push_back(t);
      if (t == 27) made.insert(made.end(), std::begin(kAngularTriplets), std::end(kAngularTriplets));
    }
    return made;
  }();
  return order;
}

struct DimensionOf {
  InterfaceHolder<IZDimensionProperties> properties;
  InterfaceHolder<IZDimension> dimension;
};

// False for an element that is not a dimension.
bool QueryDimension(IUnknown* element, DimensionOf* dimension) {
  return SUCCEEDED(QueryInterfaceOf(element, dimension->properties.Out())) &&
         SUCCEEDED(QueryInterfaceOf(element, dimension->dimension.Out()));
}

void ClearTriplet(DimFlagSet& flags, int triplet) { flags[triplet] = DimFlagTriplet{}; }

HRESULT StyleManagerOf(IUnknown* document, InterfaceHolder<IZStyleManager>* manager) {
  return GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager->Out()));
}

}  // namespace

bool ReadCurrentDimStyle(DimStyleRecord& record, IUnknown* document) {
  InterfaceHolder<IZStyleManager> manager;
  if (FAILED(StyleManagerOf(document, &manager))) return false;
  InterfaceHolder<IUnknown> style;
  const HRESULT found = manager->GetActiveStyle(&kDimensionStyleType, style.Out());
  // The style is tested before the result, so a call that hands out no style, failed or not, leads
  // to creating one and making it active. A failing result counts only when a style came with it.
  if (!style) {
    if (FAILED(manager->CreateStyle(&kDimensionStyleType, u"ANSI", nullptr, style.Out(), 1)) ||
        FAILED(manager->SetActiveStyle(&kDimensionStyleType, style.Get()))) {
      return false;
    }
  } else if (FAILED(found)) {
    return false;
  }
  InterfaceHolder<IZStyleData> data;
  if (FAILED(QueryInterfaceOf(style.Get(), data.Out()))) return false;
  DimStyleRecord read;
  if (FAILED(data->GetData(read.data(), static_cast<LONG>(DimStyleRecord::kSize)))) return false;
  record.Assign(read);
  return true;
}

// The style is replaced, not edited: a new style object is made from the current one, given the
// record's bytes, filed, and only then made active. Each step needs the one before, so a failure
// returns before SetActiveStyle is reached.
void WriteCurrentDimStyle(const DimStyleRecord& record, IUnknown* document) {
  InterfaceHolder<IZStyleManager> manager;
  if (FAILED(StyleManagerOf(document, &manager))) return;
  InterfaceHolder<IUnknown> current;
  if (FAILED(manager->GetActiveStyle(&kDimensionStyleType, current.Out())) || !current) return;
  InterfaceHolder<IUnknown> derived;
  if (FAILED(manager->CreateStyleObject(&kDerivedStyleClass, nullptr, current.Get(), derived.Out(), 0))) return;
  InterfaceHolder<IZStyleData> data;
  if (FAILED(QueryInterfaceOf(derived.Get(), data.Out()))) return;
  DimStyleRecord copy;
  record.CopyTo(copy);
  if (FAILED(data->SetData(copy.data(), static_cast<LONG>(DimStyleRecord::kSize)))) return;
  InterfaceHolder<IUnknown> filed;
  if (FAILED(manager->FileDerivedStyle(current.Get(), derived.Get(), filed.Out()))) return;
  manager->SetActiveStyle(&kDimensionStyleType, filed.Get());
}

// Values collect in a local block, copied to the record only after the whole walk succeeds. The
// flags are written during the walk, so a failure may leave them partly filled. A selection
// without dimensions still ends in S_FALSE, with a zeroed record and the flags untouched.
HRESULT GatherFromSelection(DimStyleRecord& record, IZSelectSet* selectSet, DimFlagSet& flags) {
  host::DimStyleBlock gathered{};
  bool first = true;
  SHORT firstSubType = 0;
  const HRESULT result = ForEachSelected(selectSet, [&](IUnknown* element) -> HRESULT {
    DimensionOf dimension;
    if (!QueryDimension(element, &dimension)) return S_OK;
    SHORT subType = 0;
    HRESULT called = dimension.dimension->GetSubType(&subType);
    if (FAILED(called)) return called;
    double unitMode = 0;
    called = dimension.properties->GetNumber(kUnitModeRead, &unitMode);
    if (FAILED(called)) return called;
    if (first) {
      first = false;
      firstSubType = subType;
      // Stored apart from the loop below because later dimensions are compared under this unit
      // mode, read back from the block.
      host::WriteDimNumber(gathered, *host::DimFieldNamed("UnitMode"), unitMode);
      for (int triplet : GatherOrder(IsAngular(subType))) {
        // Of a pair only the member the unit mode chooses is read.
        if (const host::DimFieldLayout* field = Chosen(FieldsOf(triplet), unitMode)) {
          ElementValue value;
          called = ReadField(dimension.properties.Get(), *field, &value);
          if (FAILED(called)) return called;
          StoreField(gathered, *field, value);
        }
        flags[triplet] = DimFlagTriplet{1, 1, 0};
      }
      if (IsAngular(subType)) {
        for (int triplet : kLinearFormatTriplets) ClearTriplet(flags, triplet);
      } else {
        for (int triplet : kAngularTriplets) ClearTriplet(flags, triplet);
      }
      for (int triplet : kNeverApplicable) ClearTriplet(flags, triplet);
      return S_OK;
    }
    // A difference drops both groups, even between sub types 3 and 7, which are both angular.
    if (subType != firstSubType) {
      for (int triplet : kLinearFormatTriplets) ClearTriplet(flags, triplet);
      for (int triplet : kAngularTriplets) ClearTriplet(flags, triplet);
    }
    const double recordMode = UnitModeOf(gathered);
    for (int triplet = 0; triplet < DimFlagSet::kTriplets; ++triplet) {
      if (flags[triplet].uniform == 0) continue;
      const TripletFields& fields = FieldsOf(triplet);
      // With different unit modes the two dimensions use different members of the pair, whose
      // numbers cannot be compared, so the triplet counts as not uniform.
      if (fields.size() == 2 && unitMode != recordMode) {
        flags[triplet].uniform = 0;
        continue;
      }
      const host::DimFieldLayout* field = Chosen(fields, recordMode);
      if (field == nullptr) continue;
      ElementValue value;
      called = ReadField(dimension.properties.Get(), *field, &value);
      if (FAILED(called)) return called;
      if (Holds(gathered, *field, value)) continue;
      // A mark only goes from 1 to 0 here, and the check above then skips the triplet for later
      // dimensions. The block keeps the first dimension's value, except for triplet 0: with 2.5 in
      // the first and 3.5 in the next, it is set to 0.
      flags[triplet].uniform = 0;
      if (triplet == kTextValue3Triplet) host::WriteDimNumber(gathered, *field, 0.0);
    }
    return S_OK;
  });
  if (FAILED(result)) return result;
  std::copy(gathered.begin(), gathered.end(), record.data());
  return S_FALSE;
}

HRESULT ApplyToSelection(const DimStyleRecord& record, IZSelectSet* selectSet, const DimFlagSet& flags) {
  const host::DimStyleBlock written = record.bytes();
  const double recordMode = UnitModeOf(written);
  return ForEachSelected(selectSet, [&](IUnknown* element) -> HRESULT {
    DimensionOf dimension;
    if (!QueryDimension(element, &dimension)) return S_OK;
    double unitMode = 0;
    HRESULT called = dimension.properties->GetNumber(kUnitModeRead, &unitMode);
    if (FAILED(called)) return called;
    for (int triplet : ApplyOrder()) {
      if (flags[triplet].changed == 0) continue;
      const TripletFields& fields = FieldsOf(triplet);
      const host::DimFieldLayout* target = Chosen(fields, unitMode);
      // A field without a write of its own is never applied.
      if (target == nullptr || target->putMethod == 0) continue;
      // A target that is not null proves the triplet has a row, so the record's choice can be
      // dereferenced.
      called = WriteField(dimension.properties.Get(), *target, written, *Chosen(fields, recordMode));
      if (FAILED(called)) return called;
    }
    return S_OK;
  });
}

// DimParPage: what every page of the dimension parameter sheet shares. A
// page is a table of its controls, each bound to a record field with how it
// is exchanged, the triplet that gates it and the one its change marks; the
// page fills, exchanges and marks from that table alone.
#pragma once

#include <array>
#include <memory>
#include <vector>
#include <span>

#include "annotation/dim_code_tables.h"
#include "annotation/dim_flag_set.h"
#include "annotation/dim_style_record.h"
#include "platform/mfc/property_sheet.h"

class CDimParSheet;

enum class DimExchange : std::uint8_t {
  kCodeCombo,
  kPrecisionCombo,  // the pair member and table the unit mode chooses
  kColorCombo,
  kShortText,
  kByteNumber,
  kCheck,
  kRadioTriplet,      // codes 1, 2, 3
  kRadioPair,         // codes 1, 2
  kRadioPairInverse,  // codes 1, 0
  kPlainNumber,
  kUnitEdit,
  kNone,  // the control edits no field; its change only marks
};

// When a combo box is filled: always, or only when its gate triplet is
// applicable or uniform (else it stays empty and disabled).
enum class DimFill : std::uint8_t { kAlways, kIfApplicable, kIfUniform };

struct DimControl {
  int id;
  DimExchange exchange;
  DimField field;  // a pair's first member
  int gate = -1;   // -1: exchanged always
  int marks = -1;  // -1: a change marks only the page
  const DimCodeTable* table = nullptr;
  std::span<const int> items = {};        // combo items; for a pair, unit mode 1
  std::span<const int> otherItems = {};   // a pair's items for any other unit mode
  DimFill fill = DimFill::kAlways;
  std::span<const int> buttons = {};      // every button of a radio group
  bool disabled = false;
};

class DimParPage : public CPropertyPage {
  DECLARE_DYNAMIC(DimParPage)

 public:
  DimParPage(UINT templateId, std::span<const DimControl> controls) : CPropertyPage(templateId), controls_(controls) {}

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  // One control's field in (save FALSE) or out, whatever its gate.
  void ExchangeControlById(BOOL save, int id);

  CDimParSheet* sheet() const { return sheet_; }
  DimFlagSet* flags() const { return flags_; }
  DimStyleRecord& record() const;

  // The sixteen colours every colour box offers, in item order.
  static const std::array<COLORREF, 16> kColors;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A control's change that the page handles itself; false for the common
  // marking.
  virtual bool OnSpecialChange(int /*id*/) { return false; }
  // One control's field in or out, without its gate.
  void ExchangeControl(CDataExchange* exchange, const DimControl& control);
  const DimControl* Find(int id) const;
  // The text of every item of a colour box.
  virtual const char* ColorItemText(int /*id*/) const { return ""; }

 private:
  void Fill(const DimControl& control);
  void ExchangeCode(CDataExchange* exchange, const DimControl& control, const DimCodeTable& table, DimField field);
  void ExchangeColor(CDataExchange* exchange, const DimControl& control);
  void ExchangeRadio(CDataExchange* exchange, const DimControl& control, int first, int last, bool inverse);

  std::span<const DimControl> controls_;
  // The host's unit edits on the template's edit windows, made at initialisation.
  std::vector<std::unique_ptr<CWnd>> unitEdits_;
  CDimParSheet* sheet_ = nullptr;
  DimFlagSet* flags_ = nullptr;
};

// The exchange of the hole options dialog, property by property.
#include "host/partdoc/hole_options_dialog.h"

#include <limits>

#include "host/partdoc/hole_options_command.h"
#include "platform/mfc/data_exchange.h"

namespace host {
namespace {

// Moves a hole's parameters between HoleParameterValues and the dialog's edits, in the direction
// the exchange asks for. Whole numbers go first, then sizes, then the thread's series, and the
// first failure skips the rest. The caller's parameters are written only when saving and after
// every value has passed.
constexpr int kLargestWhole = std::numeric_limits<int>::max();

void ExchangeWhole(CDataExchange* exchange, int property, LONG& value) {
  DDX_Text(exchange, kHoleOptionsFirstEdit + property, value);
  if (!exchange->Failed()) DDV_MinMaxInt(exchange, value, 0, kLargestWhole);
}

void ExchangeSize(CDataExchange* exchange, int property, double& value) {
  DDX_Text(exchange, kHoleOptionsFirstEdit + property, value);
  // Written as value >= 0.0 so that a NaN, which fails every comparison, is refused like a
  // negative.
  if (exchange->Failed() || !exchange->m_bSaveAndValidate || value >= 0.0) return;
  AfxShowRefusal("Enter a number that is not negative.");
  exchange->Fail();
}

}  // namespace

// Keeps a reference, so the caller's values must outlive the dialog.
HoleOptionsDialog::HoleOptionsDialog(HoleParameterValues& values) : CDialog(kHoleOptionsDialog), values_(values) {}

void HoleOptionsDialog::DoDataExchange(CDataExchange* exchange) {
  // Read into a copy: a refused value leaves the parameters as they were.
  HoleParameterValues read = values_;
  for (const HoleWholeField& field : kHoleWholeFields) {
    if (!exchange->Failed()) ExchangeWhole(exchange, field.property, read.*field.field);
  }
  for (const HoleSizeField& field : kHoleSizeFields) {
    if (!exchange->Failed()) ExchangeSize(exchange, field.property, read.*field.field);
  }
  // Only the series has an edit; the thread's other members come back unchanged from the copy.
  if (!exchange->Failed()) ExchangeWhole(exchange, kHoleThreadProperty, read.thread.series);
  if (exchange->m_bSaveAndValidate && !exchange->Failed()) values_ = read;
}

}  // namespace host

// Filling a listed combo box on first use, before any message that reads or
// picks an entry reaches the list.
#include "host/control/listed_combo_box.h"

#include "host/control/control_messages.h"

// Puts off filling a combo box until a message first needs its entries. The messages in the map go
// through OnListMessage, which has EnsureListed run the derived class's FillList and then lets the
// message take its usual course.
DEFINE_RUNTIME_CLASS(ZListedComboBox, CWnd, nullptr)

BEGIN_MESSAGE_MAP(ZListedComboBox, CWnd)
  MapMessage<&ZListedComboBox::OnListMessage>(CB_GETCOUNT),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_GETCURSEL),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_SETCURSEL),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_GETLBTEXT),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_GETLBTEXTLEN),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_SELECTSTRING),
  MapMessage<&ZListedComboBox::OnListMessage>(CB_FINDSTRINGEXACT),
END_MESSAGE_MAP()

void ZListedComboBox::EnsureListed() {
  if (listed_ || m_hWnd == nullptr) return;
  // Set before FillList runs: a mapped message sent while filling, such as CB_SETCURSEL from
  // Select, enters EnsureListed again and would otherwise start a second fill.
  listed_ = true;
  FillList();
}

int ZListedComboBox::Selected() const {
  return m_hWnd != nullptr ? static_cast<int>(SendMessage(m_hWnd, CB_GETCURSEL, 0, 0)) : -1;
}

void ZListedComboBox::Select(int index) {
  if (m_hWnd != nullptr) SendMessage(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ZListedComboBox::AddEntry(const char* text) {
  return static_cast<int>(SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

LRESULT ZListedComboBox::OnListMessage(WPARAM, LPARAM) {
  EnsureListed();
  return Default();
}

// Tables of style words and control kinds for dialog templates.
#include "platform/win32/resource_style_words.h"

#include <array>

namespace platform {
namespace {

// Answers which style bits a word or control keyword stands for, from two constant tables scanned
// in order. A style word carries its bits and a mask: zero for a plain flag, or the whole type
// field when the word is one choice among several. A control kind carries a window class and the
// bits it adds to the base style. The four masks here are those type fields.
constexpr DWORD kButtonType = 0x0F;
constexpr DWORD kComboType = 0x03;
constexpr DWORD kStaticType = 0x1F;
constexpr DWORD kEditAlign = 0x03;

// Type values are numbers, not flags, so adding one to another would give a third type:
// BS_AUTOCHECKBOX (0x3) combined with BS_RADIOBUTTON (0x4) makes 0x7, a group box. Clearing the
// mask 0x0F first leaves 0x4. Words of value 0, such as ES_LEFT, work through their mask alone.
// The low bits mean different things per window class (0x1 is both ES_CENTER and LBS_NOTIFY), and
// no entry records which class its word belongs to.
constexpr std::array kStyleWords = {
    StyleWord{"WS_POPUP", 0x80000000u, 0},       StyleWord{"WS_CHILD", 0x40000000u, 0},
    StyleWord{"WS_VISIBLE", 0x10000000u, 0},     StyleWord{"WS_DISABLED", 0x08000000u, 0},
    StyleWord{"WS_CLIPSIBLINGS", 0x04000000u, 0}, StyleWord{"WS_CLIPCHILDREN", 0x02000000u, 0},
    StyleWord{"WS_CAPTION", 0x00C00000u, 0},     StyleWord{"WS_BORDER", 0x00800000u, 0},
    StyleWord{"WS_DLGFRAME", 0x00400000u, 0},    StyleWord{"WS_VSCROLL", 0x00200000u, 0},
    StyleWord{"WS_HSCROLL", 0x00100000u, 0},     StyleWord{"WS_SYSMENU", 0x00080000u, 0},
    StyleWord{"WS_THICKFRAME", 0x00040000u, 0},  StyleWord{"WS_GROUP", 0x00020000u, 0},
    StyleWord{"WS_TABSTOP", 0x00010000u, 0},

    StyleWord{"DS_SETFONT", 0x40u, 0},           StyleWord{"DS_MODALFRAME", 0x80u, 0},
    StyleWord{"DS_CONTROL", 0x0400u, 0},         StyleWord{"DS_CENTER", 0x0800u, 0},

    StyleWord{"ES_LEFT", 0x0000u, kEditAlign},   StyleWord{"ES_CENTER", 0x0001u, kEditAlign},
    StyleWord{"ES_RIGHT", 0x0002u, kEditAlign},  StyleWord{"ES_MULTILINE", 0x0004u, 0},
    StyleWord{"ES_UPPERCASE", 0x0008u, 0},       StyleWord{"ES_PASSWORD", 0x0020u, 0},
    StyleWord{"ES_AUTOVSCROLL", 0x0040u, 0},     StyleWord{"ES_AUTOHSCROLL", 0x0080u, 0},
    StyleWord{"ES_READONLY", 0x0800u, 0},        StyleWord{"ES_NUMBER", 0x2000u, 0},

    StyleWord{"BS_PUSHBUTTON", 0x0u, kButtonType},     StyleWord{"BS_DEFPUSHBUTTON", 0x1u, kButtonType},
    StyleWord{"BS_CHECKBOX", 0x2u, kButtonType},       StyleWord{"BS_AUTOCHECKBOX", 0x3u, kButtonType},
    StyleWord{"BS_RADIOBUTTON", 0x4u, kButtonType},    StyleWord{"BS_3STATE", 0x5u, kButtonType},
    StyleWord{"BS_AUTO3STATE", 0x6u, kButtonType},     StyleWord{"BS_GROUPBOX", 0x7u, kButtonType},
    StyleWord{"BS_AUTORADIOBUTTON", 0x9u, kButtonType}, StyleWord{"BS_OWNERDRAW", 0xBu, kButtonType},
    StyleWord{"BS_BITMAP", 0x0080u, 0},                StyleWord{"BS_PUSHLIKE", 0x1000u, 0},

    StyleWord{"CBS_SIMPLE", 0x1u, kComboType},   StyleWord{"CBS_DROPDOWN", 0x2u, kComboType},
    StyleWord{"CBS_DROPDOWNLIST", 0x3u, kComboType}, StyleWord{"CBS_AUTOHSCROLL", 0x0040u, 0},
    StyleWord{"CBS_SORT", 0x0100u, 0},         StyleWord{"CBS_OWNERDRAWFIXED", 0x0010u, 0},

    StyleWord{"LBS_NOTIFY", 0x0001u, 0},         StyleWord{"LBS_SORT", 0x0002u, 0},
    StyleWord{"LBS_MULTIPLESEL", 0x0008u, 0},    StyleWord{"LBS_EXTENDEDSEL", 0x0800u, 0},

    StyleWord{"SS_LEFT", 0x00u, kStaticType},    StyleWord{"SS_CENTER", 0x01u, kStaticType},
    StyleWord{"SS_RIGHT", 0x02u, kStaticType},   StyleWord{"SS_BLACKFRAME", 0x07u, kStaticType},
    StyleWord{"SS_BITMAP", 0x0Eu, kStaticType},  StyleWord{"SS_ETCHEDFRAME", 0x12u, kStaticType},
    StyleWord{"SS_NOTIFY", 0x0100u, 0},          StyleWord{"SS_SUNKEN", 0x1000u, 0},

    StyleWord{"UDS_WRAP", 0x0001u, 0},           StyleWord{"UDS_SETBUDDYINT", 0x0002u, 0},
    StyleWord{"UDS_ALIGNRIGHT", 0x0004u, 0},     StyleWord{"UDS_AUTOBUDDY", 0x0010u, 0},
    StyleWord{"UDS_ARROWKEYS", 0x0020u, 0},
};

// These three repeat the values of WS_TABSTOP, WS_BORDER and WS_VSCROLL above and must stay equal
// to them.
constexpr DWORD kTabStop = 0x00010000u;
constexpr DWORD kBorder = 0x00800000u;
constexpr DWORD kVScroll = 0x00200000u;

// Five keywords share the class Button and are told apart by the low four bits alone. With
// kControlBaseStyle (0x50000000) added, EDIT comes to 0x50810000. RADIO, GROUPBOX and STATIC get
// no tab stop of their own.
constexpr std::array kControlKinds = {
    ControlKind{"EDIT", "Edit", kBorder | kTabStop},
    ControlKind{"BUTTON", "Button", kTabStop},
    ControlKind{"DEFBUTTON", "Button", 0x1u | kTabStop},
    ControlKind{"CHECKBOX", "Button", 0x3u | kTabStop},
    ControlKind{"RADIO", "Button", 0x9u},
    ControlKind{"GROUPBOX", "Button", 0x7u},
    ControlKind{"COMBOBOX", "ComboBox", 0x3u | kVScroll | kTabStop},
    ControlKind{"LISTBOX", "ListBox", 0x1u | kBorder | kVScroll | kTabStop},
    ControlKind{"STATIC", "Static", 0x0u},
};

}  // namespace

// The match is exact and case-sensitive, and the first entry wins, so a second entry of the same
// name would never be found. The copy's name still points at a string literal, so it does not
// expire.
std::optional<StyleWord> FindStyleWord(std::string_view name) {
  for (const StyleWord& word : kStyleWords) {
    if (word.name == name) return word;
  }
  return std::nullopt;
}

// Matches the keyword, not the window class: "EDIT" is found, "Edit" is not.
std::optional<ControlKind> FindControlKind(std::string_view keyword) {
  for (const ControlKind& kind : kControlKinds) {
    if (kind.keyword == keyword) return kind;
  }
  return std::nullopt;
}

}  // namespace platform

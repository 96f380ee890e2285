// The parser of resource sources, line by line with an explicit block state
// (no recursion, so nesting depth and sizes stay bounded), and the writer of
// the canonical form.
#include "platform/win32/resource_script.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/win32/resource_style_words.h"

namespace platform {
namespace {

// Turns resource source text into a ResourceSet and writes such a set back out as text.
// ParseResourceScript cuts the text into lines and feeds them in order to one Parser, whose block
// state decides which statements a line may hold. Finished blocks collect in a separate set that
// is merged into the caller's after the last line, so a refused text leaves the caller's set as it
// was. A refusal is thrown as a Refusal from wherever the problem is found and becomes a
// ScriptError in ParseResourceScript. The writer emits hex styles, quoted window classes and a
// palette of its own choosing, following the same statement forms that the parser reads.
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxResourcesPerKind = 65536;
constexpr std::size_t kMaxControls = 1024;
constexpr std::size_t kMaxMenuItems = 1024;
// Counts popups nested inside a menu; the menu's own top level is not one of them.
constexpr std::size_t kMaxMenuDepth = 8;
// The largest signed 16-bit value, which is the width of positions and sizes in a Win32 dialog
// template.
constexpr long long kMaxDialogUnits = 32767;
constexpr long long kMaxWord = 0xFFFF;

// Characters a bitmap palette may use: printable, and not a blank, the row
// fence or the quote that would start a text.
bool IsPaletteCharacter(char c) { return c > ' ' && c < 0x7F && c != '|' && c != '"'; }

// The exception that ends a parse. It derives from nothing, so a handler has to name this type to
// catch it.
struct Refusal {
  std::string reason;
  int line = 0;  // 0: the line being read
};

// Being noreturn, it lets callers go on as if the tested condition held, for example dereferencing
// an optional right after the check.
[[noreturn]] void Refuse(std::string reason, int line = 0) { throw Refusal{std::move(reason), line}; }

// Decodes one sequence at a time and checks the decoded value as well as the byte pattern. For
// example C3 A9 gives 3 << 6 | 0x29 = 0xE9 and passes, while C0 80 has the right pattern but
// decodes to 0, below the 0x80 that two bytes must reach.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      value = lead & 0x07;
    } else {
      // Reached by a continuation byte without a lead (0x80 to 0xBF) and by 0xF8 and above. Leads
      // 0xF5 to 0xF7 get past this point and fail the upper limit below.
      return false;
    }
    // Must come before the loop, which reads length - 1 bytes beyond the lead.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by sequence length, so entries 0 and 1 are placeholders; one-byte
    // characters have already gone round the loop.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The quoted flag stays with the text because the two forms mean different things later: 5 is a
// number, "5" is a text, and an empty pair of quotes is a real, empty argument.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits at blanks and tabs outside quotes and resolves the escapes, so later code sees final
// text. A # is an ordinary character here: a comment after a statement would become extra tokens.
std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      for (;;) {
        if (i >= line.size()) Refuse("a quoted text is not closed on its line");
        const char c = line[i++];
        if (c == '"') break;
        // Looks at the raw character before escapes are resolved, so a newline gets into a text
        // through \n, while a tab may stand as it is or be written \t.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') Refuse("a text holds a control character; write \\n or \\t");
        if (c != '\\') {
          token.text += c;
          continue;
        }
        if (i >= line.size()) Refuse("a text ends in a lone backslash");
        switch (line[i++]) {
          case 'n': token.text += '\n'; break;
          case 't': token.text += '\t'; break;
          case '"': token.text += '"'; break;
          case '\\': token.text += '\\'; break;
          default: Refuse(std::string("unknown escape '\\") + line[i - 1] + "' in a text (use \\n \\t \\\" or \\\\)");
        }
      }
      // Keeps "a""b" or "a"b from being read as two arguments that merely touch.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') Refuse("a quoted text must be followed by a blank");
      if (!IsValidUtf8(token.text)) Refuse("a text is not valid UTF-8");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        if (line[i] == '"') Refuse("a quote inside a word; put a blank before the text");
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Gives a key the form in which a source states it, for messages and for the writer: a numbered
// resource appears as its decimal number, a named one as its name.
std::string DisplayName(const std::string& key) {
  if (const auto number = ResourceNumberOf(key)) return std::to_string(*number);
  return key;
}

// The arguments of one statement, read left to right; a missing or malformed
// one is refused with the statement's usage.
class Arguments {
 public:
  // Keeps a reference to the tokens and a view of the usage text, so both must outlive this
  // object. Callers pass the token vector of the current line and a string literal.
  Arguments(const std::vector<Token>& tokens, std::string_view usage) : tokens_(tokens), usage_(usage) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }

  // The result refers into the caller's token vector and stays valid after further calls, since
  // reading only moves an index.
  const Token& Next(std::string_view what) {
    if (AtEnd()) Refuse("missing " + std::string(what) + "; write: " + std::string(usage_));
    return tokens_[next_++];
  }

  long long Integer(std::string_view what, long long low, long long high) {
    const Token& token = Next(what);
    const auto value = ParseNumber(token);
    if (!value || *value < low || *value > high) {
      Refuse("'" + token.text + "' is not a valid " + std::string(what) + " (a number from " + std::to_string(low) +
             " to " + std::to_string(high) + ")");
    }
    return *value;
  }

  std::string Text(std::string_view what) {
    const Token& token = Next(what);
    if (!token.quoted) Refuse(std::string(what) + " must be a quoted text, not '" + token.text + "'");
    return token.text;
  }

  // Refusing quotes here keeps "NOT" or "GRAYED" in quotes from passing as a keyword.
  std::string Word(std::string_view what) {
    const Token& token = Next(what);
    if (token.quoted) Refuse(std::string(what) + " must be a word, not a quoted text");
    return token.text;
  }

  // A resource name: a number from 1 to 65535 or an identifier.
  std::string Name(std::string_view what) {
    const std::string word = Word(what);
    // The number is tried first, so 0x10 and 16 give the same key and count as duplicates of each
    // other. A word such as 12ab is no number and then fails as a name because of its leading
    // digit.
    if (const auto number = ParseNumber(Token{word, false})) {
      if (*number < 1 || *number > kMaxWord) Refuse("'" + word + "' is not a valid " + std::string(what) + " (1 to 65535 or a name)");
      return ResourceKey(static_cast<WORD>(*number));
    }
    const bool identifier = !word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
                            word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                                std::string::npos;
    if (!identifier) Refuse("'" + word + "' is not a valid " + std::string(what) + " (1 to 65535 or a name of letters, digits and _)");
    return *ResourceKeyOf(word.c_str());
  }

  // Statements with a fixed argument list call this last; without it surplus words would be
  // ignored silently. Statements that end in style words or flags read until AtEnd instead.
  void End() {
    if (!AtEnd()) Refuse("unexpected '" + tokens_[next_].text + "'; write: " + std::string(usage_));
  }

  // Accepts decimal or 0x notation, with a leading minus: -0x10 gives -16. The whole word must be
  // consumed, so 12ab yields nothing; a bare 0x is too short for the prefix test and fails as
  // decimal.
  static std::optional<long long> ParseNumber(const Token& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    std::string_view digits = token.text;
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      digits.remove_prefix(2);
      base = 16;
    }
    // Ten digits are enough for any 32-bit value in either base and keep the result well inside
    // long long, so negating it cannot overflow. Callers still check their own range, as
    // 0xFFFFFFFFFF passes here.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long value = 0;
    const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (failure != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
  }

 private:
  const std::vector<Token>& tokens_;
  std::string_view usage_;
  // Starts at 1 because token 0 is the statement's keyword.
  std::size_t next_ = 1;
};

// Style words after the fixed arguments: flags are added, type choices
// replace their field, NOT clears.
DWORD ApplyStyleWords(Arguments& arguments, DWORD style) {
  while (!arguments.AtEnd()) {
    std::string word = arguments.Word("style word");
    const bool clear = word == "NOT";
    if (clear) word = arguments.Word("style word after NOT");
    DWORD value = 0;
    // Stays 0 for a plain number, which therefore just adds or clears its own bits.
    DWORD typeMask = 0;
    if (const auto number = Arguments::ParseNumber(Token{word, false})) {
      if (*number < 0 || *number > 0xFFFFFFFFLL) Refuse("style value '" + word + "' does not fit 32 bits");
      value = static_cast<DWORD>(*number);
    } else if (const auto known = FindStyleWord(word)) {
      value = known->value;
      typeMask = known->typeMask;
    } else {
      Refuse("unknown style word '" + word + "'");
    }
    if (clear) {
      style &= ~(value | typeMask);
    } else {
      // The field is emptied before the new value goes in. With a type field of 0xF holding 3, a
      // word of value 2 gives 2; a plain OR would leave 3.
      style = (style & ~typeMask) | value;
    }
  }
  return style;
}

// Holds the state of one parse. At most one block is open, and its half-built resource lives in
// the member for its kind until 'end' moves it into added_. After a refusal the object is left in
// mid-block and is not meant to read on.
class Parser {
 public:
  Parser(const ResourceSet& existing, ResourceSet& added) : existing_(existing), added_(added) {}

  void Line(int number, std::string_view text) {
    line_ = number;
    if (text.size() > kMaxLineLength) Refuse("a line is longer than " + std::to_string(kMaxLineLength) + " characters");
    const std::size_t first = text.find_first_not_of(" \t");
    // Tests the first visible character only. A cursor row may contain # as a pixel, but it starts
    // with the fence and so is not taken for a comment.
    if (first == std::string_view::npos || text[first] == '#') return;
    // Rows bypass Tokenize, since their characters are pixels and not words.
    if (text[first] == '|') return Row(text.substr(first));
    const std::vector<Token> tokens = Tokenize(text);
    // The vector has at least one token here, because blank lines returned above.
    if (tokens.front().quoted) Refuse("a statement starts with a keyword, not a quoted text");
    const std::string& keyword = tokens.front().text;
    switch (block_) {
      case Block::kNone: return TopLevel(keyword, tokens);
      case Block::kDialog: return InDialog(keyword, tokens);
      case Block::kMenu: return InMenu(keyword, tokens);
      case Block::kCursor:
      case Block::kBitmap: return InImage(keyword, tokens);
      case Block::kTable: return InTable(keyword, tokens);
    }
  }

  // Must be called after the last line. It passes the line where the block was opened, as that
  // helps more than the end of the file.
  void Finish() {
    if (block_ != Block::kNone) Refuse(blockTitle_ + " is not closed: 'end' expected before the end of the file", blockLine_);
  }

 private:
  enum class Block { kNone, kDialog, kMenu, kCursor, kBitmap, kTable };

  void TopLevel(const std::string& keyword, const std::vector<Token>& tokens) {
    if (keyword == "string") return StringStatement(tokens);
    if (keyword == "dialog") return OpenDialog(tokens);
    if (keyword == "menu") return OpenMenu(tokens);
    if (keyword == "cursor") return OpenCursor(tokens);
    if (keyword == "bitmap") return OpenBitmap(tokens);
    if (keyword == "table") return OpenTable(tokens);
    if (keyword == "end") Refuse("'end' without an open block");
    Refuse("unknown statement '" + keyword + "' (expected string, dialog, menu, cursor, bitmap or table)");
  }

  void StringStatement(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "string ID \"text\"");
    const auto id = static_cast<UINT>(arguments.Integer("string id", 0, kMaxWord));
    std::string text = arguments.Text("string text");
    arguments.End();
    // Both sets are searched: one holds what the caller already had, the other what this text has
    // defined so far. The final merge would drop a duplicate without a word.
    if (existing_.strings.contains(id) || added_.strings.contains(id)) Refuse("string " + std::to_string(id) + " is defined twice");
    added_.strings.emplace(id, std::move(text));
  }

  template <typename Map>
  void CheckNew(const Map& existing, const Map& added, const std::string& key, std::string_view kind) {
    if (existing.contains(key) || added.contains(key)) Refuse(std::string(kind) + " " + DisplayName(key) + " is defined twice");
    if (added.size() >= kMaxResourcesPerKind) Refuse("too many " + std::string(kind) + " resources");
  }

  // Records what later lines and messages need: the state, the opening line for Finish, and a
  // title such as "dialog 101".
  void Open(Block block, std::string_view kind, const std::string& key) {
    block_ = block;
    blockLine_ = line_;
    blockTitle_ = std::string(kind) + " " + DisplayName(key);
  }

  void OpenDialog(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "dialog ID WIDTH HEIGHT \"caption\" [STYLE ...]");
    // The previous dialog may have been moved out of this member, so it is rebuilt from defaults
    // before it is filled.
    dialog_ = DialogTemplate{};
    dialog_.key = arguments.Name("dialog id");
    dialog_.size.cx = static_cast<LONG>(arguments.Integer("dialog width", 1, kMaxDialogUnits));
    dialog_.size.cy = static_cast<LONG>(arguments.Integer("dialog height", 1, kMaxDialogUnits));
    dialog_.caption = arguments.Text("dialog caption");
    // Style words, when given, are the whole style: a ribbon is a child, not a frame.
    dialog_.style = arguments.AtEnd() ? kDialogDefaultStyle : ApplyStyleWords(arguments, 0);
    CheckNew(existing_.dialogs, added_.dialogs, dialog_.key, "dialog");
    Open(Block::kDialog, "dialog", dialog_.key);
  }

  void InDialog(const std::string& keyword, const std::vector<Token>& tokens) {
    if (keyword == "end") {
      Arguments(tokens, "end").End();
      // The pair builds its key before its value, so the key is copied while dialog_ still holds
      // it.
      added_.dialogs.emplace(dialog_.key, std::move(dialog_));
      block_ = Block::kNone;
    } else if (keyword == "font") {
      Arguments arguments(tokens, "font SIZE \"face\"");
      // Size 0 marks a dialog without a font. The smallest size accepted below is 1, so the mark
      // cannot clash with a given one.
      if (dialog_.fontSize != 0) Refuse(blockTitle_ + " has a second font");
      dialog_.fontSize = static_cast<int>(arguments.Integer("font size", 1, 72));
      dialog_.fontFace = arguments.Text("font face");
      arguments.End();
    } else if (keyword == "control") {
      Control(tokens);
    } else {
      Refuse("unknown statement '" + keyword + "' in " + blockTitle_ + " (expected font, control or end)");
    }
  }

  void Control(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "control ID KIND \"text\" X Y WIDTH HEIGHT [STYLE ...]");
    if (dialog_.controls.size() >= kMaxControls) Refuse(blockTitle_ + " has more than " + std::to_string(kMaxControls) + " controls");
    DialogControl control;
    // The lower bound is itself a valid id: it marks a control that code does not look up, and it
    // may occur several times in a dialog.
    control.id = static_cast<int>(arguments.Integer("control id", kUnaddressedControl, kMaxWord));
    const Token& kind = arguments.Next("control kind");
    // Both forms of kind start from this style. A known word adds its own bits, a quoted class
    // adds none and relies on the style words.
    control.style = kControlBaseStyle;
    if (kind.quoted) {
      if (kind.text.empty()) Refuse("a control's window class must not be empty");
      control.className = kind.text;
    } else if (const auto known = FindControlKind(kind.text)) {
      control.className = std::string(known->className);
      control.style |= known->style;
    } else {
      Refuse("unknown control kind '" + kind.text +
             "' (EDIT BUTTON DEFBUTTON CHECKBOX RADIO GROUPBOX COMBOBOX LISTBOX STATIC, or a window class in quotes)");
    }
    control.text = arguments.Text("control text");
    control.rect.left = static_cast<LONG>(arguments.Integer("control x", 0, kMaxDialogUnits));
    control.rect.top = static_cast<LONG>(arguments.Integer("control y", 0, kMaxDialogUnits));
    // The source gives a size but the rectangle holds edges: x 10 and width 50 make right 60. The
    // largest sum, 32767 + 32767, fits a LONG easily. The writer subtracts to get the size back.
    control.rect.right = control.rect.left + static_cast<LONG>(arguments.Integer("control width", 0, kMaxDialogUnits));
    control.rect.bottom = control.rect.top + static_cast<LONG>(arguments.Integer("control height", 0, kMaxDialogUnits));
    // Starts from the style built so far, so NOT can remove a bit of the base style or of the
    // kind.
    control.style = ApplyStyleWords(arguments, control.style);
    if (control.id != kUnaddressedControl && dialog_.FindControl(control.id) != nullptr) {
      Refuse("control " + std::to_string(control.id) + " appears twice in " + blockTitle_);
    }
    dialog_.controls.push_back(std::move(control));
  }

  void OpenMenu(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "menu ID");
    menu_ = MenuResource{};
    menu_.key = arguments.Name("menu id");
    arguments.End();
    CheckNew(existing_.menus, added_.menus, menu_.key, "menu");
    // The stack of open levels, with the menu's own list at the bottom. These are pointers into
    // menu_, so menu_ must not be moved or reassigned until the stack is empty.
    menuLevels_.assign(1, &menu_.items);
    menuItemCount_ = 0;
    Open(Block::kMenu, "menu", menu_.key);
  }

  void InMenu(const std::string& keyword, const std::vector<Token>& tokens) {
    if (keyword == "end") {
      Arguments(tokens, "end").End();
      // One 'end' closes one level. Only the one that takes the menu's own list off the stack
      // finishes the menu and stores it.
      menuLevels_.pop_back();
      if (menuLevels_.empty()) {
        added_.menus.emplace(menu_.key, std::move(menu_));
        block_ = Block::kNone;
      }
      return;
    }
    if (keyword != "item" && keyword != "popup" && keyword != "separator") {
      Refuse("unknown statement '" + keyword + "' in " + blockTitle_ + " (expected item, popup, separator or end)");
    }
    // Counts items, popups and separators over all levels of the menu, not per popup.
    if (++menuItemCount_ > kMaxMenuItems) Refuse(blockTitle_ + " has more than " + std::to_string(kMaxMenuItems) + " entries");
    MenuItem item;
    if (keyword == "separator") {
      Arguments(tokens, "separator").End();
      item.separator = true;
    } else if (keyword == "popup") {
      Arguments arguments(tokens, "popup \"text\"");
      item.text = arguments.Text("popup text");
      arguments.End();
      // The stack has one entry for the menu itself, so its size is the number of open popups plus
      // one. The eighth nested popup meets size 8 and passes; a ninth meets 9 and is refused.
      if (menuLevels_.size() > kMaxMenuDepth) Refuse("popups are nested deeper than " + std::to_string(kMaxMenuDepth) + " levels");
      item.popup = true;
    } else {
      Arguments arguments(tokens, "item ID \"text\" [GRAYED] [CHECKED]");
      item.id = static_cast<UINT>(arguments.Integer("menu item id", 1, kMaxWord));
      item.text = arguments.Text("menu item text");
      while (!arguments.AtEnd()) {
        const std::string flag = arguments.Word("menu item flag");
        if (flag == "GRAYED") {
          item.grayed = true;
        } else if (flag == "CHECKED") {
          item.checked = true;
        } else {
          Refuse("unknown menu item flag '" + flag + "' (GRAYED or CHECKED)");
        }
      }
    }
    // Only the innermost open level grows, so the outer levels' addresses hold.
    std::vector<MenuItem>& level = *menuLevels_.back();
    level.push_back(std::move(item));
    // The address is taken after the push, from the element in its final place; the local item is
    // about to be destroyed. A popup's list starts empty and fills from the lines that follow.
    if (level.back().popup) menuLevels_.push_back(&level.back().items);
  }

  void OpenCursor(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "cursor ID HOTX HOTY");
    cursor_ = CursorImage{};
    cursor_.key = arguments.Name("cursor id");
    // The real size is unknown until the rows are read, so this checks against the largest cursor,
    // and CloseCursor checks again against the actual rows.
    cursor_.hotSpot.x = static_cast<LONG>(arguments.Integer("hot spot x", 0, kMaxCursorSide - 1));
    cursor_.hotSpot.y = static_cast<LONG>(arguments.Integer("hot spot y", 0, kMaxCursorSide - 1));
    arguments.End();
    CheckNew(existing_.cursors, added_.cursors, cursor_.key, "cursor");
    rows_.clear();
    Open(Block::kCursor, "cursor", cursor_.key);
  }

  void OpenBitmap(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "bitmap ID WIDTH HEIGHT");
    bitmap_ = BitmapImage{};
    bitmap_.key = arguments.Name("bitmap id");
    bitmap_.width = static_cast<int>(arguments.Integer("bitmap width", 1, kMaxBitmapSide));
    bitmap_.height = static_cast<int>(arguments.Integer("bitmap height", 1, kMaxBitmapSide));
    arguments.End();
    CheckNew(existing_.bitmaps, added_.bitmaps, bitmap_.key, "bitmap");
    // A palette belongs to one bitmap, so characters from an earlier one must not carry over.
    palette_.clear();
    rows_.clear();
    Open(Block::kBitmap, "bitmap", bitmap_.key);
  }

  void Row(std::string_view text) {
    if (block_ != Block::kCursor && block_ != Block::kBitmap) Refuse("a pixel row outside a cursor or bitmap");
    const std::size_t close = text.find_last_not_of(" \t");
    // Position 0 means the line holds just the opening fence, which must not serve as its own
    // closing one. Two fences with nothing between get past this and are refused as empty.
    if (close == 0 || text[close] != '|') Refuse("a pixel row must end with '|'");
    const std::string_view pixels = text.substr(1, close - 1);
    const int limit = block_ == Block::kCursor ? kMaxCursorSide : kMaxBitmapSide;
    if (pixels.empty()) Refuse("a pixel row is empty");
    // The row count is tested before the new row is added, so the list stops at the limit itself.
    if (pixels.size() > static_cast<std::size_t>(limit) || rows_.size() >= static_cast<std::size_t>(limit)) {
      Refuse(blockTitle_ + " is larger than " + std::to_string(limit) + " x " + std::to_string(limit) + " pixels");
    }
    // The first row sets the width for the rest, which is why the closing functions need to look
    // at the first row alone.
    if (!rows_.empty() && pixels.size() != rows_.front().size()) {
      Refuse("pixel rows of " + blockTitle_ + " differ in width (" + std::to_string(pixels.size()) + " after " +
             std::to_string(rows_.front().size()) + ")");
    }
    for (const char c : pixels) {
      // Checking against the palette now gives the error the line of the bad row and guarantees
      // the later colour lookup finds its entry.
      const bool known = block_ == Block::kCursor ? (c == kCursorTransparent || c == kCursorBlack || c == kCursorWhite ||
                                                     c == kCursorInverted)
                                                  : palette_.contains(c);
      if (!known) {
        Refuse(block_ == Block::kCursor ? std::string("cursor pixel '") + c + "' is not one of . # o ~"
                                        : std::string("bitmap pixel '") + c + "' is not in the palette");
      }
    }
    rows_.emplace_back(pixels);
  }

  void InImage(const std::string& keyword, const std::vector<Token>& tokens) {
    if (keyword == "palette" && block_ == Block::kBitmap) return PaletteEntry(tokens);
    if (keyword != "end") {
      Refuse("unknown statement '" + keyword + "' in " + blockTitle_ +
             (block_ == Block::kBitmap ? " (expected palette, pixel rows or end)" : " (expected pixel rows or end)"));
    }
    Arguments(tokens, "end").End();
    if (block_ == Block::kCursor) {
      CloseCursor();
    } else {
      CloseBitmap();
    }
    // Reset last, because the choice between the two closing functions depends on it.
    block_ = Block::kNone;
  }

  void OpenTable(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "table ID COLUMNS");
    table_ = TableResource{};
    table_.key = arguments.Name("table id");
    table_.columns = static_cast<int>(arguments.Integer("table column count", 1, kMaxTableColumns));
    arguments.End();
    CheckNew(existing_.tables, added_.tables, table_.key, "table");
    Open(Block::kTable, "table", table_.key);
  }

  void InTable(const std::string& keyword, const std::vector<Token>& tokens) {
    if (keyword == "end") {
      Arguments(tokens, "end").End();
      if (table_.cells.empty()) Refuse(blockTitle_ + " has no rows");
      added_.tables.emplace(table_.key, std::move(table_));
      block_ = Block::kNone;
      return;
    }
    if (keyword != "row") Refuse("unknown statement '" + keyword + "' in " + blockTitle_ + " (expected row or end)");
    if (table_.rowCount() >= kMaxTableRows) Refuse("too many rows in " + blockTitle_);
    const auto columns = static_cast<std::size_t>(table_.columns);
    // The first token is the keyword: with 3 columns, row 1 2 3 has 4 tokens. Checking before
    // anything is stored keeps the flat cell list a whole number of rows, which addressing by row
    // and column depends on.
    if (tokens.size() - 1 != columns) {
      Refuse("a row of " + blockTitle_ + " has " + std::to_string(tokens.size() - 1) + " numbers, not " +
             std::to_string(columns));
    }
    for (std::size_t i = 1; i < tokens.size(); ++i) table_.cells.push_back(Decimal(tokens[i]));
  }

  // A finite number in decimal notation, an exponent allowed; no words such
  // as inf or nan.
  static double Decimal(const Token& token) {
    const std::string& text = token.text;
    double value = 0;
    // from_chars alone would accept inf and nan, so the characters are filtered first. What passes
    // the filter may still fail: 1e stops before the e, +5 has a sign from_chars does not take,
    // and 1e999 is out of range.
    const bool plain = !token.quoted && !text.empty() &&
                       text.find_first_not_of("-+.eE0123456789") == std::string::npos &&
                       text.find_first_of("0123456789") != std::string::npos;
    const auto [stop, failure] = plain ? std::from_chars(text.data(), text.data() + text.size(), value)
                                       : std::from_chars_result{text.data(), std::errc::invalid_argument};
    if (failure != std::errc() || stop != text.data() + text.size()) {
      Refuse("'" + text + "' is not a decimal number");
    }
    return value;
  }

  void PaletteEntry(const std::vector<Token>& tokens) {
    Arguments arguments(tokens, "palette CHARACTER RED GREEN BLUE");
    // Rows are checked against the palette as they arrive, so it has to be complete by then.
    if (!rows_.empty()) Refuse("the palette of " + blockTitle_ + " must come before its pixel rows");
    const std::string symbol = arguments.Word("palette character");
    if (symbol.size() != 1 || !IsPaletteCharacter(symbol[0])) {
      Refuse("'" + symbol + "' is not a palette character (one printable character, not '|' or '\"')");
    }
    const auto red = static_cast<BYTE>(arguments.Integer("red", 0, 255));
    const auto green = static_cast<BYTE>(arguments.Integer("green", 0, 255));
    const auto blue = static_cast<BYTE>(arguments.Integer("blue", 0, 255));
    arguments.End();
    // emplace leaves an existing entry alone and reports false, which detects the duplicate. Two
    // characters with the same colour are allowed.
    if (!palette_.emplace(symbol[0], RGB(red, green, blue)).second) Refuse("palette character '" + symbol + "' is defined twice");
  }

  void CloseCursor() {
    if (rows_.empty()) Refuse(blockTitle_ + " has no pixel rows");
    const auto width = static_cast<LONG>(rows_.front().size());
    const auto height = static_cast<LONG>(rows_.size());
    // The hot spot counts from 0, so in a cursor 16 wide the largest x is 15.
    if (cursor_.hotSpot.x >= width || cursor_.hotSpot.y >= height) Refuse("the hot spot of " + blockTitle_ + " lies outside its pixels");
    cursor_.rows = std::move(rows_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    rows_.clear();
    added_.cursors.emplace(cursor_.key, std::move(cursor_));
  }

  void CloseBitmap() {
    const auto width = static_cast<std::size_t>(bitmap_.width);
    const auto height = static_cast<std::size_t>(bitmap_.height);
    // The declared height is at least 1, so an empty list already differs in the first test and
    // front() is not reached.
    if (rows_.size() != height || rows_.front().size() != width) {
      Refuse(blockTitle_ + " is declared " + std::to_string(width) + " x " + std::to_string(height) + " but its rows are " +
             (rows_.empty() ? std::string("missing") : std::to_string(rows_.front().size()) + " x " + std::to_string(rows_.size())));
    }
    bitmap_.pixels.reserve(width * height);
    for (const std::string& row : rows_) {
      // Characters become colours row by row from the top, left to right. at() finds each of them,
      // because Row let in only characters of this palette and entries are not removed while the
      // bitmap is open.
      for (const char c : row) bitmap_.pixels.push_back(palette_.at(c));
    }
    added_.bitmaps.emplace(bitmap_.key, std::move(bitmap_));
  }

  // What the caller already has; read for duplicates and not changed during the parse. Both
  // references must outlive the parser.
  const ResourceSet& existing_;
  ResourceSet& added_;
  int line_ = 0;
  Block block_ = Block::kNone;
  int blockLine_ = 0;
  std::string blockTitle_;
  DialogTemplate dialog_;
  MenuResource menu_;
  // The open menu levels from outermost to innermost; new entries go to the last one.
  std::vector<std::vector<MenuItem>*> menuLevels_;
  std::size_t menuItemCount_ = 0;
  CursorImage cursor_;
  BitmapImage bitmap_;
  TableResource table_;
  // Colours of the open bitmap by character. 94 printable characters less the fence and the quote
  // leave at most 92 entries.
  std::map<char, COLORREF> palette_;
  // Pixel rows without their fences, shared by cursors and bitmaps, as just one of them can be
  // open.
  std::vector<std::string> rows_;
};

// The inverse of the escapes in Tokenize; the two lists must change together. A newline has to be
// escaped, since a raw one would end the statement.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default: quoted += c;
    }
  }
  return quoted + "\"";
}

// Ten characters and the terminator fit the buffer. The eight digits after 0x stay within the
// length ParseNumber accepts.
std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

void WriteDialog(const DialogTemplate& dialog, std::string& out) {
  // The style is written even when it is 0 or the default, because a dialog line without style
  // words would read back as the default.
  out += "dialog " + DisplayName(dialog.key) + " " + std::to_string(dialog.size.cx) + " " + std::to_string(dialog.size.cy) +
         " " + Quoted(dialog.caption) + " " + Hex(dialog.style) + "\n";
  if (dialog.fontSize != 0) out += "  font " + std::to_string(dialog.fontSize) + " " + Quoted(dialog.fontFace) + "\n";
  for (const DialogControl& control : dialog.controls) {
    const RECT& r = control.rect;
    // The class goes out in quotes even if a kind word exists for it; a kind word would add its
    // own style bits on reading.
    out += "  control " + std::to_string(control.id) + " " + Quoted(control.className) + " " + Quoted(control.text) + " " +
           std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
    // A quoted class starts from the visible-child style: write what differs.
    const DWORD extra = control.style & ~kControlBaseStyle;
    if (extra != 0) out += " " + Hex(extra);
    // If the base has bits A and B and the control has A and C, the line gets C and then NOT B,
    // which turns the base back into A and C.
    const DWORD missing = kControlBaseStyle & ~control.style;
    if (missing != 0) out += " NOT " + Hex(missing);
    out += "\n";
  }
  out += "end\n";
}

// Calls itself for the entries of a popup, with a deeper indent. The indent is for readers, as the
// parser skips leading blanks; the 'end' lines carry the nesting.
void WriteMenuItems(const std::vector<MenuItem>& items, const std::string& indent, std::string& out) {
  for (const MenuItem& item : items) {
    if (item.separator) {
      out += indent + "separator\n";
    } else if (item.popup) {
      out += indent + "popup " + Quoted(item.text) + "\n";
      WriteMenuItems(item.items, indent + "  ", out);
      out += indent + "end\n";
    } else {
      out += indent + "item " + std::to_string(item.id) + " " + Quoted(item.text) + (item.grayed ? " GRAYED" : "") +
             (item.checked ? " CHECKED" : "") + "\n";
    }
  }
}

void WriteBitmap(const BitmapImage& bitmap, std::string& out) {
  out += "bitmap " + DisplayName(bitmap.key) + " " + std::to_string(bitmap.width) + " " + std::to_string(bitmap.height) + "\n";
  // Palette characters in order of first use; a parsed bitmap never has more
  // colours than there are palette characters.
  std::map<COLORREF, char> symbols;
  // Red, blue, red gives red the '!' and blue the '#', since the quote between them is skipped.
  // The characters of the source are not kept, so equal pixels give equal text whatever palette
  // they were drawn with.
  char nextSymbol = '!';
  for (const COLORREF color : bitmap.pixels) {
    if (symbols.contains(color)) continue;
    while (!IsPaletteCharacter(nextSymbol)) ++nextSymbol;
    symbols.emplace(color, nextSymbol);
    // Written during the scan over the pixels, so the palette entries stand before the first row,
    // as the parser demands.
    out += "  palette " + std::string(1, nextSymbol) + " " + std::to_string(GetRValue(color)) + " " +
           std::to_string(GetGValue(color)) + " " + std::to_string(GetBValue(color)) + "\n";
    ++nextSymbol;
  }
  for (int y = 0; y < bitmap.height; ++y) {
    out += "  |";
    for (int x = 0; x < bitmap.width; ++x) out += symbols.at(bitmap.PixelAt(x, y));
    out += "|\n";
  }
  out += "end\n";
}

void WriteTable(const TableResource& table, std::string& out) {
  out += "table " + DisplayName(table.key) + " " + std::to_string(table.columns) + "\n";
  for (std::size_t row = 0; row < table.rowCount(); ++row) {
    out += "  row";
    for (int column = 0; column < table.columns; ++column) {
      // The shortest text that reads back as the same number.
      char text[32];
      const auto written = std::to_chars(text, text + sizeof text, table.At(row, column));
      // to_chars writes no terminator, so the end comes from its returned pointer. The shortest
      // form of a double takes at most 24 characters.
      out += " " + std::string(text, written.ptr);
    }
    out += "\n";
  }
  out += "end\n";
}

}  // namespace

// Returns true and adds the resources, or returns false and leaves the target unchanged. The error
// is filled on refusal only and may be null. Other exceptions, such as running out of memory, pass
// through. An empty text succeeds and adds nothing.
bool ParseResourceScript(std::string_view text, std::string_view fileName, ResourceSet& into, ScriptError* error) {
  ResourceSet added;
  Parser parser(into, added);
  int line = 0;
  try {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t stop = text.find('\n', start);
      // The last line needs no newline. A newline at the very end starts no further line, because
      // start then equals the size and the loop stops.
      if (stop == std::string_view::npos) stop = text.size();
      std::string_view content = text.substr(start, stop - start);
      if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
      ++line;
      parser.Line(line, content);
      start = stop + 1;
    }
    parser.Finish();
  } catch (const Refusal& refusal) {
    // A refusal with its own line, such as an unclosed block, keeps it; the others get the line
    // last read.
    if (error != nullptr) *error = ScriptError{std::string(fileName), refusal.line != 0 ? refusal.line : line, refusal.reason};
    return false;
  }
  // merge moves entries over and leaves behind those whose key is already present. The duplicate
  // checks ran against this same set, so nothing is left behind.
  into.strings.merge(added.strings);
  into.dialogs.merge(added.dialogs);
  into.menus.merge(added.menus);
  into.cursors.merge(added.cursors);
  into.bitmaps.merge(added.bitmaps);
  into.tables.merge(added.tables);
  return true;
}

// Goes through the kinds in a fixed order and through each kind in its container's order.
std::string WriteResourceScript(const ResourceSet& resources) {
  std::string out;
  for (const auto& [id, text] : resources.strings) out += "string " + std::to_string(id) + " " + Quoted(text) + "\n";
  for (const auto& [key, dialog] : resources.dialogs) WriteDialog(dialog, out);
  for (const auto& [key, menu] : resources.menus) {
    out += "menu " + DisplayName(key) + "\n";
    WriteMenuItems(menu.items, "  ", out);
    out += "end\n";
  }
  for (const auto& [key, cursor] : resources.cursors) {
    out += "cursor " + DisplayName(key) + " " + std::to_string(cursor.hotSpot.x) + " " + std::to_string(cursor.hotSpot.y) + "\n";
    // Rows need no escaping: the parser takes the characters between the fences as they are.
    for (const std::string& row : cursor.rows) out += "  |" + row + "|\n";
    out += "end\n";
  }
  for (const auto& [key, bitmap] : resources.bitmaps) WriteBitmap(bitmap, out);
  for (const auto& [key, table] : resources.tables) WriteTable(table, out);
  return out;
}

}  // namespace platform

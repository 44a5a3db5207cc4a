// Values handed to and read from widget properties: a variant and a string.
#pragma once

#include <string>

// One property value: a text, a long or an unsigned char.
class WSCvariant {
public:
  WSCvariant() = default;
  WSCvariant(const char* s) : kind_(Kind::string), text_(s ? s : "") {}
  WSCvariant(const std::string& s) : kind_(Kind::string), text_(s) {}
  WSCvariant(long v) : kind_(Kind::number), num_(v) {}
  WSCvariant(unsigned char v) : kind_(Kind::number), num_(v) {}

  // Numbers read from a text are parsed as decimal; a text that is no number reads 0.
  long getLong() const;
  operator long() const { return getLong(); }
  // Numbers read as text come out in decimal.
  std::string getString() const;

private:
  enum class Kind { none, string, number };
  Kind kind_ = Kind::none;
  std::string text_;
  long num_ = 0;
};

// An application string. Bytes are kept as given: the application's encoding
// (the default encoding set at start-up) is converted only for display.
class WSCstring {
public:
  WSCstring() = default;
  WSCstring(const char* s) : text_(s ? s : "") {}
  // encoding -2 takes the variant's text as it is, in the application's encoding.
  WSCstring(const WSCvariant& v, long encoding = -2);

  WSCstring& operator=(const char* s) {
    text_ = s ? s : "";
    return *this;
  }
  bool operator==(const char* s) const { return s && text_ == s; }
  operator WSCvariant() const { return WSCvariant(text_); }

private:
  std::string text_;
};

// The day report as JSON: the text form's blocks with the records' values by name.
#include "cli/common/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "calendar/wall_moment.h"
#include "cli/common/format_writer.h"
#include "cli/common/json_forms.h"
#include "methods/point_languages.h"
#include "platform/cp437.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"
#include "report/localities.h"
#include "report/solar_term_of_date.h"
#include "sky/sky_opinion.h"

namespace horalux::cli {
namespace {

// Fields keep the order they are written in.
using Json = nlohmann::ordered_json;

// Bytes a JSON string holds as they are: printable ASCII but the quote and
// the backslash.
constexpr bool PlainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// The name of a member between its quotes and with its colon, as the text
// holds it: formed and checked to need no escape once, when compiled, and
// copied whole, in one move of fixed length.
class JsonKey {
 public:
  static constexpr std::size_t kRoom = 32;

  template <std::size_t N>
  consteval JsonKey(const char (&name)[N]) : size_(N + 2) {  // NOLINT: from literals
    static_assert(N + 2 <= kRoom, "a member name too long for its room");
    text_[0] = '"';
    for (std::size_t k = 0; k + 1 < N; ++k) {
      if (!PlainByte(static_cast<unsigned char>(name[k]))) throw "a member name needs an escape";
      text_[k + 1] = name[k];
    }
    text_[N] = '"';
    text_[N + 1] = ':';
  }
  std::string_view Name() const { return {text_.data() + 1, size_ - 3}; }
  // '"name":', in the first Size() bytes of kRoom.
  const char* Text() const { return text_.data(); }
  std::size_t Size() const { return size_; }

 private:
  std::array<char, kRoom> text_{};
  std::size_t size_;
};

// How the library writes a string's bytes.

// Whether the text is UTF-8 throughout: the library checks it by the same
// rule as the program's own reader (no overlong forms, surrogates or code
// points past U+10FFFF).
bool WholeUtf8(std::string_view s) {
  for (std::size_t k = 0; k < s.size();) {
    if (static_cast<unsigned char>(s[k]) < 0x80) {
      ++k;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(s, k);
    if (length == 1) return false;  // no character starts here
    k += length;
  }
  return true;
}

// Whether any of the eight bytes is a control character, a quote or a
// backslash (bytes of 0x80 and above are left to WholeUtf8). Contract: the
// byte-at-a-time test of PlainByte, for every byte below 0x80; guarded by
// JsonWriter.LaysOutAndEscapesAsTheLibrary (tests/cli/json_writer_test.cc).
bool AnyToEscape(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const auto zeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  const std::uint64_t control = (eight - 0x20 * kOnes) & ~eight & kHigh;
  return (control | zeroByte(eight ^ ('"' * kOnes)) | zeroByte(eight ^ ('\\' * kOnes))) != 0;
}

// The escape of a byte below 0x20, a quote or a backslash, as the library
// writes it, at `o`. Needs room for 6.
char* Escape(unsigned char c, char* o) {
  const auto two = [&](char second) {
    o[0] = '\\';
    o[1] = second;
    return o + 2;
  };
  switch (c) {
    case '"':
      return two('"');
    case '\\':
      return two('\\');
    case '\b':
      return two('b');
    case '\f':
      return two('f');
    case '\n':
      return two('n');
    case '\r':
      return two('r');
    case '\t':
      return two('t');
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      std::memcpy(o, escape, sizeof escape);
      return o + sizeof escape;
    }
  }
}

// The first bytes of `utf8` none of which needs an escape, copied to `o`
// (room for all of `utf8`): eight bytes at a time while none does (the
// common case: every byte), the last eight (or two overlapping fours) taken
// where they end. With the OR of the bytes copied, whose high bits say
// whether a check of UTF-8 is due.
struct Unescaped {
  std::size_t bytes = 0;
  std::uint64_t high = 0;
};

[[gnu::always_inline]] inline Unescaped CopyUnescaped(std::string_view utf8, char* o) {
  const std::size_t n = utf8.size();
  const char* const from = utf8.data();
  Unescaped copied;
  if (n >= 8) {
    std::uint64_t eight;
    for (; copied.bytes + 8 < n; copied.bytes += 8) {
      std::memcpy(&eight, from + copied.bytes, sizeof eight);
      if (AnyToEscape(eight)) break;
      copied.high |= eight;
      std::memcpy(o + copied.bytes, &eight, sizeof eight);
    }
    if (copied.bytes + 8 >= n) {
      std::memcpy(&eight, from + n - 8, sizeof eight);
      if (!AnyToEscape(eight)) {
        copied.high |= eight;
        std::memcpy(o + n - 8, &eight, sizeof eight);
        copied.bytes = n;
      }
    }
  } else if (n >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + n - 4, sizeof last);
    const std::uint64_t both = first | static_cast<std::uint64_t>(last) << 32;
    if (!AnyToEscape(both)) {
      copied.high = both;
      std::memcpy(o, &first, sizeof first);
      std::memcpy(o + n - 4, &last, sizeof last);
      copied.bytes = n;
    }
  } else {
    for (; copied.bytes < n; ++copied.bytes) {
      const auto c = static_cast<unsigned char>(from[copied.bytes]);
      if (c < 0x20 || c == '"' || c == '\\') break;
      copied.high |= c;
      o[copied.bytes] = from[copied.bytes];
    }
  }
  return copied;
}

// The report's document written straight to text, member by member, as the
// library would lay it out: two blanks a level, or all on one line. No tree
// of the report, or of any part of it, is built. Contract: the library's dump
// of the same document, byte for byte; guarded by JsonWriter.* (tests/cli/json_writer_test.cc).
//
// The text is written through a pointer into room made ahead (Room), so that
// a piece costs a copy, not a check of a string's size per character; the
// small steps are kept inline for the same reason.
class JsonText {
 public:
  // `expected`: the room made at once, in bytes.
  JsonText(bool oneLine, std::size_t expected)
      : oneLine_(oneLine),
        room_(expected),
        text_(new char[room_]),
        at_(text_.get()),
        end_(at_ + room_) {}

  // What has been written.
  std::string_view Text() const {
    return {text_.get(), static_cast<std::size_t>(at_ - text_.get())};
  }

  [[gnu::always_inline]] void OpenObject() { Open('{'); }
  [[gnu::always_inline]] void CloseObject() { Close('}'); }
  [[gnu::always_inline]] void OpenArray() { Open('['); }
  [[gnu::always_inline]] void CloseArray() { Close(']'); }

  // The next member of the open object; its value follows.
  [[gnu::always_inline]] JsonText& Key(const JsonKey& key) {
    Room(JsonKey::kRoom + 2 + Indent());
    char* o = Next(at_);
    std::memcpy(o, key.Text(), JsonKey::kRoom);
    o += key.Size();
    if (!oneLine_) *o++ = ' ';
    at_ = o;
    return *this;
  }
  // The same for a name known only when run.
  JsonText& Name(std::string_view name) {
    Room(1 + Indent());
    at_ = Next(at_);
    String(name);
    Room(2);
    *at_++ = ':';
    if (!oneLine_) *at_++ = ' ';
    return *this;
  }
  // The next item of the open array; its value follows.
  [[gnu::always_inline]] JsonText& Item() {
    Room(1 + Indent());
    at_ = Next(at_);
    return *this;
  }

  void Value(std::string_view utf8) { String(utf8); }
  void Value(const std::string& utf8) { String(utf8); }
  void Value(const char* utf8) { String(utf8); }
  [[gnu::always_inline]] void Value(bool b) {
    Room(5);
    std::memcpy(at_, b ? "true" : "false", 5);  // "true" with its terminator
    at_ += b ? 4 : 5;
  }
  void Value(std::nullptr_t) { Put("null"); }
  template <typename Int>
  requires std::is_integral_v<Int>
  [[gnu::always_inline]] void Value(Int n) {
    Room(24);
    at_ = std::to_chars(at_, at_ + 24, n).ptr;
  }
  // A measured number: the library's own shortest digits (its Grisu2, the
  // routine its dump calls), null where it has none.
  void Value(double x) {
    if (!std::isfinite(x)) {
      Put("null");
      return;
    }
    Room(64);
    at_ = nlohmann::detail::to_chars(at_, at_ + 64, x);
  }
  // Every number of the report is whole and is written so (29, not 29.0);
  // anything else keeps its digits.
  void Number(double x) {
    if (x == static_cast<double>(static_cast<std::int64_t>(x))) {
      Value(static_cast<std::int64_t>(x));
    } else {
      Value(x);
    }
  }
  void Strings(const std::vector<std::string>& items) {
    OpenArray();
    for (const std::string& item : items) Item().Value(item);
    CloseArray();
  }
  void LineEnd() { Put("\n"); }
  // A text that needs no escape (digits and signs), between its quotes.
  [[gnu::always_inline]] void PlainValue(std::string_view plain) {
    Room(plain.size() + 2);
    *at_++ = '"';
    std::memcpy(at_, plain.data(), plain.size());
    at_ += plain.size();
    *at_++ = '"';
  }
  // The same for the first `length` bytes of `text`, where `Readable` bytes
  // can be read: copied in one move of that fixed length.
  template <std::size_t Readable>
  [[gnu::always_inline]] void PlainValue(const char* text, std::size_t length) {
    Room(Readable + 2);
    char* o = at_;
    *o++ = '"';
    std::memcpy(o, text, Readable);
    o += length;
    *o++ = '"';
    at_ = o;
  }
  // A cell of the program's tables (CP437) as UTF-8, without its padding
  // blanks: Trim(Utf8FromCp437(cell)), converted and escaped into the text.
  void CellValue(std::string_view cp437) {
    while (!cp437.empty() && cp437.front() == ' ') cp437.remove_prefix(1);
    while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
    // Three bytes of UTF-8 at most a byte, six for an escape.
    Room(6 * cp437.size() + 2);
    char* o = at_;
    *o++ = '"';
    for (const char byte : cp437) {
      const auto c = static_cast<unsigned char>(byte);
      if (PlainByte(c)) {
        *o++ = byte;
      } else if (c >= 0x80) {
        o += CellUtf8Into(c, o);
      } else {
        o = Escape(c, o);
      }
    }
    *o++ = '"';
    at_ = o;
  }

 private:
  // At least `bytes` of room from at_ on.
  [[gnu::always_inline]] void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) Grow(bytes);
  }
  [[gnu::noinline]] void Grow(std::size_t bytes) {
    const auto used = static_cast<std::size_t>(at_ - text_.get());
    room_ = std::max(2 * room_, used + bytes);
    std::unique_ptr<char[]> grown(new char[room_]);
    std::memcpy(grown.get(), text_.get(), used);
    text_ = std::move(grown);
    at_ = text_.get() + used;
    end_ = text_.get() + room_;
  }
  [[gnu::always_inline]] void Put(std::string_view piece) {
    Room(piece.size());
    std::memcpy(at_, piece.data(), piece.size());
    at_ += piece.size();
  }

  // The blanks and line end before an item of the open level.
  [[gnu::always_inline]] std::size_t Indent() const { return oneLine_ ? 0 : 2 * depth_ + 1; }
  // The steps below write at `o` and give back where they ended: a local
  // pointer, which a store of a character does not make the compiler read
  // again as it does a member.
  [[gnu::always_inline]] void Open(char bracket) {
    if (depth_ == kMaxDepth) throw std::logic_error("JSON nested too deep");
    Room(1);
    counts_[depth_++] = 0;
    *at_++ = bracket;
  }
  [[gnu::always_inline]] void Close(char bracket) {
    Room(1 + Indent());
    char* o = at_;
    --depth_;
    if (counts_[depth_] > 0) o = LineStart(o, depth_);
    *o++ = bracket;
    at_ = o;
  }
  // Needs room for 1 + Indent().
  [[gnu::always_inline]] char* Next(char* o) {
    const std::size_t depth = depth_;
    if (counts_[depth - 1]++ > 0) *o++ = ',';
    return LineStart(o, depth);
  }
  [[gnu::always_inline]] char* LineStart(char* o, std::size_t depth) const {
    if (oneLine_) return o;
    *o++ = '\n';
    std::memset(o, ' ', 2 * depth);
    return o + 2 * depth;
  }

  // Escaped as the library escapes it: the bytes none of which needs an
  // escape copied at once (CopyUnescaped), the rest byte by byte; checked to
  // be UTF-8 where it holds a byte above 0x7F (a stray byte, never in our
  // texts, is left to the library to replace).
  void String(std::string_view utf8) {
    const std::size_t n = utf8.size();
    Room(n + 2);
    char* const start = at_;
    char* const o = start + 1;
    *start = '"';
    const Unescaped copied = CopyUnescaped(utf8, o);
    if (copied.bytes == n) {
      if ((copied.high & 0x8080808080808080) != 0 && !WholeUtf8(utf8)) return Replaced(start, utf8);
      o[n] = '"';
      at_ = o + n + 1;
      return;
    }
    if (!WholeUtf8(utf8)) return Replaced(start, utf8);
    at_ = o + copied.bytes;
    const char* const from = utf8.data();
    for (std::size_t k = copied.bytes; k < n; ++k) {
      const auto c = static_cast<unsigned char>(from[k]);
      Room(n - k + 6);
      if (c >= 0x20 && c != '"' && c != '\\') {
        *at_++ = from[k];
      } else {
        at_ = Escape(c, at_);
      }
    }
    *at_++ = '"';
  }
  // The library's own form of a text with a stray byte, written at `start`.
  void Replaced(char* start, std::string_view utf8) {
    at_ = start;
    Put(Json(std::string(utf8)).dump(-1, ' ', false, Json::error_handler_t::replace));
  }

  static constexpr std::size_t kMaxDepth = 16;

  bool oneLine_;
  std::size_t room_;
  std::unique_ptr<char[]> text_;  // not set to anything before it is written
  char* at_;
  char* end_;
  std::array<int, kMaxDepth> counts_{};  // members written so far at each open level
  std::size_t depth_ = 0;
};

// The same members built as a tree, for the subcommands whose documents
// hold parts of a day report among their own members.
class JsonTree {
 public:
  explicit JsonTree(Json& root) : root_(root) {}

  void OpenObject() { Open(Json::object()); }
  void CloseObject() { open_.pop_back(); }
  void OpenArray() { Open(Json::array()); }
  void CloseArray() { open_.pop_back(); }

  JsonTree& Key(const JsonKey& key) { return Name(key.Name()); }
  JsonTree& Name(std::string_view name) {
    key_ = name;
    return *this;
  }
  JsonTree& Item() { return *this; }

  void Value(std::string_view utf8) { Place(Json(std::string(utf8))); }
  void Value(const std::string& utf8) { Place(Json(utf8)); }
  void Value(const char* utf8) { Place(Json(utf8)); }
  void Value(bool b) { Place(Json(b)); }
  void Value(std::nullptr_t) { Place(Json(nullptr)); }
  template <typename Int>
  requires std::is_integral_v<Int>
  void Value(Int n) { Place(Json(n)); }
  void Value(double x) { Place(Json(x)); }
  void Number(double x) {
    if (x == static_cast<double>(static_cast<std::int64_t>(x))) {
      Place(Json(static_cast<std::int64_t>(x)));
    } else {
      Place(Json(x));
    }
  }
  void Strings(const std::vector<std::string>& items) { Place(Json(items)); }
  void PlainValue(std::string_view plain) { Value(plain); }
  void CellValue(std::string_view cp437) { Place(Json(Trim(Utf8FromCp437(cp437)))); }

 private:
  // Only the open containers are held: a new member never moves them.
  Json& Place(Json value) {
    if (open_.empty()) return root_ = std::move(value);
    Json& parent = *open_.back();
    if (parent.is_object()) return parent[key_] = std::move(value);
    parent.push_back(std::move(value));
    return parent.back();
  }
  void Open(Json container) { open_.push_back(&Place(std::move(container))); }

  Json& root_;
  std::string key_;
  std::vector<Json*> open_;
};

// {number, name}, and the characters of a stem or a branch.
template <typename J>
void Numbered(J& j, int number, std::string_view name, std::string_view hanzi = {}) {
  j.OpenObject();
  j.Key("number").Value(number);
  j.Key("name").Value(name);
  if (!hanzi.empty()) j.Key("hanzi").Value(hanzi);
  j.CloseObject();
}
template <typename J>
void Branch(J& j, int branch) {
  Numbered(j, branch, BranchName(branch), BranchHanzi(branch));
}
template <typename J>
void Stem(J& j, int stem) {
  Numbered(j, stem, StemName(stem), StemHanzi(stem));
}
template <typename J>
void Term(J& j, int term) {
  Numbered(j, term, kSolarTermNames[static_cast<std::size_t>(term - 1)]);
}

// "title" and "lines" open every block.
template <typename J>
void BlockMembers(J& j, const Block& block) {
  j.Key("title").Value(block.title);
  j.Key("lines").Strings(block.lines);
}

// "l Dragon" and " la Rata" complete "Es el año de"; the name is the last word.
std::string_view AnimalName(int branch) {
  std::string_view text = AnimalText(branch);
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// The instant and its offset formed in place (the forms hold digits and
// signs only); the rare long forms through their strings.
void WallClock(JsonText& j, const CubanWallTime& wall) {
  const int offset = wall.offset.utcOffsetSeconds;
  char iso[kIsoMomentChars];
  j.OpenObject();
  if (const std::size_t length = IsoMomentChars(wall.wall, offset, iso)) {
    j.Key("iso").PlainValue<kIsoMomentChars>(iso, length);
    j.Key("utcOffset")
        .PlainValue<kIsoMomentChars - kIsoCivilChars>(iso + kIsoCivilChars,
                                                      length - kIsoCivilChars);
  } else {
    j.Key("iso").PlainValue(IsoMoment(wall.wall, offset));
    j.Key("utcOffset").PlainValue(IsoOffset(offset));
  }
  j.Key("daylightSaving").Value(wall.offset.daylightSaving);
  j.CloseObject();
}

// The real sky's opinion; the two instants, in the locality's tabulated
// time, where it differs from the model.
template <typename J>
void Sky(J& j, const SkyOpinion& sky, double correction) {
  j.OpenObject();
  Term(j.Key("firstTerm"), sky.firstTerm);
  Term(j.Key("lastTerm"), sky.lastTerm);
  j.Key("changeDay").Value(sky.changeDay);
  j.Key("agrees").Value(sky.agrees);
  j.Key("lessCertain").Value(sky.lessCertain);
  if (!sky.agrees) {
    Term(j.Key("term"), TermOfElement(sky.element));
    j.Key("modelTabulated")
        .Value(IsoMinute(ClockOf(TabulatedTimeOf(sky.modelInstant, correction))));
    j.Key("accurateTabulated")
        .Value(IsoMinute(ClockOf(TabulatedTimeOf(sky.accurateInstant, correction))));
  }
  j.CloseObject();
}

// `basisCorrection`: the place's correction from UTC-5, the instants' clock.
template <typename J>
void BasicData(J& j, const BasicDataRecord& record, const std::optional<SkyOpinion>& sky,
               const Block& block, double basisCorrection) {
  const MeridianDuty& duty = record.meridians.duty;
  const YearEnergies& e = record.energies;
  j.OpenObject();
  BlockMembers(j, block);
  j.Key("twelveYearPhase").Value(record.cycle.twelveYearPhase);
  j.Key("sixtyYearPhase").Value(record.cycle.sixtyYearPhase);
  j.Key("animal").Value(AnimalName(record.cycle.yearBranch));
  Branch(j.Key("yearBranch"), record.cycle.yearBranch);
  Stem(j.Key("yearStem"), record.cycle.yearStem);
  j.Key("dayNumber").Value(record.dayOfCycle.dayNumber);
  j.Key("cycleNumber").Value(record.dayOfCycle.cycleNumber);
  Branch(j.Key("dayBranch"), record.dayOfCycle.dayBranch);
  Stem(j.Key("dayStem"), record.dayOfCycle.dayStem);
  j.Key("changeDay").Value(record.term.changeDay);
  Term(j.Key("firstTerm"), record.term.firstTerm);
  Term(j.Key("lastTerm"), record.term.lastTerm);
  j.Key("meridians").OpenArray();
  for (const auto& [meridian, hours] :
       {std::pair{std::string_view(duty.firstMeridian), std::string_view(duty.firstHours)},
        std::pair{std::string_view(duty.secondMeridian), std::string_view(duty.secondHours)}}) {
    j.Item().OpenObject();
    j.Key("meridian").Value(meridian);
    j.Key("hours").Value(hours);
    j.CloseObject();
  }
  j.CloseArray();
  if (const std::optional<std::string> gap = HoursWithoutMeridian(duty)) {
    j.Key("hoursWithoutMeridian").Value(std::string_view(*gap));
  } else {
    j.Key("hoursWithoutMeridian").Value(nullptr);
  }
  j.Key("correctionMinutes").Number(record.correction);
  j.Key("energies").OpenObject();
  j.Key("stemPolarity").Value(std::string_view(e.stemPolarity));
  j.Key("branchPolarity").Value(std::string_view(e.branchPolarity));
  j.Key("stemElement").Value(std::string_view(ElementName(e.stemElement)));
  j.Key("branchElement").Value(std::string_view(ElementName(e.branchElement)));
  j.Key("verdict").Value(std::string_view(e.verdict));
  j.Key("climate").Value(std::string_view(e.climate));
  j.Key("energyLevel").Value(std::string_view(e.energyLevel));
  j.CloseObject();
  if (sky) Sky(j.Key("sky"), *sky, basisCorrection);
  j.CloseObject();
}

// A member of a table or a row, as its record names it.
template <typename J>
void Member(J& j, const TableMember& member) {
  const TableValue& value = member.value;
  j.Name(member.key);
  switch (value.kind) {
    case TableValue::Kind::kNumber:
      j.Value(value.number);
      break;
    case TableValue::Kind::kFlag:
      j.Value(value.number != 0);
      break;
    case TableValue::Kind::kText:
      j.Value(value.text);
      break;
    case TableValue::Kind::kCell:
      j.CellValue(value.text);
      break;
    case TableValue::Kind::kCells:
      j.OpenArray();
      for (std::string_view cell : value.cells) j.Item().CellValue(cell);
      j.CloseArray();
      break;
    case TableValue::Kind::kStem:
      Stem(j, value.number);
      break;
    case TableValue::Kind::kBranch:
      Branch(j, value.number);
      break;
  }
}

// "hanzi": each point column of the row, its points in characters.
template <typename J>
void RowHanzi(J& j, const MethodDescriptor& method, const TableRow& row) {
  j.Key("hanzi").OpenObject();
  for (std::size_t c = 0; c < method.columns.size(); ++c) {
    j.Name(method.columns[c].key).Value(HanziOfText(row.points[c]));
  }
  j.CloseObject();
}

// "clock": {start, end, clockChange}, a row's or a fifth's span on the wall
// clock.
void SpanOnTheClock(JsonText& j, const RowClockSpan& span) {
  j.Key("clock").OpenObject();
  WallClock(j.Key("start"), span.start);
  WallClock(j.Key("end"), span.end);
  j.Key("clockChange").Value(span.clockChange);
  j.CloseObject();
}

void Table(JsonText& j, const MethodTable& table, const Block& block,
           const std::vector<RowClockSpan>& clocks) {
  j.OpenObject();
  j.Key("method").Value(std::string_view(&table.method->letter, 1));
  BlockMembers(j, block);
  for (const TableMember& member : table.members) Member(j, member);
  j.Key("rows").OpenArray();
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    j.Item().OpenObject();
    for (const TableMember& member : table.rows[k].members) Member(j, member);
    RowHanzi(j, *table.method, table.rows[k]);
    // The row's clock, when there is one.
    if (k < clocks.size()) SpanOnTheClock(j, clocks[k]);
    j.CloseObject();
  }
  j.CloseArray();
  j.CloseObject();
}

void Intergeneration(JsonText& j, const IntergenerationTable& table, const Block& block,
                     const std::array<RowClockSpan, 5>* clocks) {
  j.OpenObject();
  BlockMembers(j, block);
  Branch(j.Key("branch"), table.branch);
  j.Key("position").Value(table.position);
  j.Key("meridian").CellValue(table.group.meridian);
  j.Key("correctionMinutes").Number(table.localTimeCorrection);
  j.Key("intervals").OpenArray();
  for (std::size_t k = 0; k < table.group.points.size(); ++k) {
    j.Item().OpenObject();
    j.Key("minutes").Value(std::string_view(kIntergenerationIntervals[k]));
    j.Key("point").CellValue(table.group.points[k]);
    j.Key("hanzi").Value(HanziOfText(table.group.points[k]));
    // The fifth's clock, as the rows have theirs.
    if (clocks) SpanOnTheClock(j, (*clocks)[k]);
    j.CloseObject();
  }
  j.CloseArray();
  j.CloseObject();
}

// "locality": {number (null for a place), name, correctionMinutes}, and for
// a place also longitude, longitudeFrom, zone and standardOffset.
template <typename J>
void PlaceMembers(J& j, const Place& place) {
  j.OpenObject();
  if (place.locality == 0) {
    j.Key("number").Value(nullptr);
  } else {
    j.Key("number").Value(place.locality);
  }
  j.Key("name").Value(place.name);
  j.Key("correctionMinutes").Number(place.correction);
  if (place.locality == 0) {
    j.Key("longitude").Value(*place.longitude);
    j.Key("longitudeFrom").Value(place.longitudeFromZoneTable ? "zone1970.tab" : "--lugar");
    j.Key("zone").Value(place.zone);
    j.Key("standardOffset").Value(IsoOffset(place.standardOffsetSeconds));
  }
  // Where the default came from, when none was given.
  if (!place.defaultSource.empty()) j.Key("default").Value(place.defaultSource);
  j.CloseObject();
}

}  // namespace

Json PlaceJson(const Place& place) {
  Json json;
  JsonTree j(json);
  PlaceMembers(j, place);
  return json;
}

Json BasicDataJson(const Day& day, const Block& block) {
  Json json;
  JsonTree j(json);
  BasicData(j, day.basic, day.sky, block, day.place.BasisCorrection());
  return json;
}

Json TableRowJson(const MethodTable& table, std::size_t k) {
  const TableRow& row = table.rows.at(k);
  Json json;
  JsonTree j(json);
  j.OpenObject();
  for (const TableMember& member : row.members) Member(j, member);
  RowHanzi(j, *table.method, row);
  j.CloseObject();
  return json;
}

namespace {

void DayDocument(JsonText& j, const Day& day, const DayBlocks& blocks) {
  const BasicDataRecord& basic = day.basic;
  j.OpenObject();
  j.Key("date").OpenObject();
  j.Key("day").Value(basic.date.day);
  j.Key("month").Value(basic.date.month);
  j.Key("year").Value(basic.date.year);
  j.CloseObject();
  PlaceMembers(j.Key("locality"), day.place);
  ThrowIfMemoryRanOut();
  BasicData(j.Key("basicData"), basic, day.sky, blocks.basicData, day.place.BasisCorrection());
  // The true Sun beside the mean one, on every report with a clock.
  if (day.equationOfTime) {
    j.Key("trueSun").OpenObject();
    j.Key("equationOfTimeMinutes").Value(*day.equationOfTime);
    j.Key("at").Value("12:00 tabulada (mediodía solar medio)");
    j.CloseObject();
  }
  j.Key("tables").OpenArray();
  for (std::size_t k = 0; k < day.tables.size(); ++k) {
    ThrowIfMemoryRanOut();
    Table(j.Item(), day.tables[k], blocks.tables[k], day.rowClocks);
  }
  j.CloseArray();
  j.Key("intergeneration").OpenArray();
  for (std::size_t k = 0; k < day.intergeneration.size(); ++k) {
    ThrowIfMemoryRanOut();
    Intergeneration(j.Item(), day.intergeneration[k], blocks.intergeneration[k],
                    k < day.intergenerationClocks.size() ? &day.intergenerationClocks[k] : nullptr);
  }
  j.CloseArray();
  j.CloseObject();
}

}  // namespace

// The document is written straight to text, as the library would write it
// whole, so that no tree of the report is ever held.
void WriteJsonReport(std::ostream& out, const Day& day, const DayBlocks& blocks, bool oneLine) {
  // The room of a day of four tables with their clocks, made once.
  JsonText j(oneLine, oneLine ? 32 * 1024 : 64 * 1024);
  DayDocument(j, day, blocks);
  j.LineEnd();
  const std::string_view text = j.Text();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

// JSON on standard output: every row with its span on the wall clock.
class JsonFormat final : public FormatWriter {
 public:
  bool RowClocks() const override { return true; }
};

}  // namespace

const FormatWriter& JsonWriter() {
  static const JsonFormat writer;
  return writer;
}

}  // namespace horalux::cli

// Second stage of the solar terms: data24 read back and inverse interpolation into sali24.
#include "solar/interpolation.h"

#include <cmath>

#include "calendar/reals.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "solar/solver_files.h"
#include "solar/tabulation.h"

namespace horalux {

std::string_view Data24Reader::NextLine() {
  // Blanks and line ends before the value belong to no value.
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                 text_[pos_] == '\n')) {
    ++pos_;
  }
  if (pos_ >= text_.size()) Invalid();
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) end = text_.size();
  const std::string_view line = std::string_view(text_).substr(pos_, end - pos_);
  pos_ = end < text_.size() ? end + 1 : end;
  return line;
}

void Data24Reader::Invalid() const {
  throw RunTimeError{106, FileErrorText(106) + " (" + fileName_ + ")"};
}

double Data24Reader::ReadReal() {
  // A line as the program writes it, the 17-character form and CR LF, is
  // read where it stands (what the general way below gives for it too).
  constexpr std::size_t kWritten = 17;
  if (pos_ + kWritten + 2 <= text_.size() && text_[pos_ + kWritten] == '\r' &&
      text_[pos_ + kWritten + 1] == '\n') {
    if (double value = 0; ReadExponentForm(std::string_view(text_).substr(pos_, kWritten), value)) {
      pos_ += kWritten + 2;
      return value;
    }
  }
  const std::optional<double> value = ParseLeadingReal(NextLine());
  if (!value) Invalid();
  return *value;
}

long long Data24Reader::ReadInteger() {
  const std::optional<long long> value = ParseLeadingInteger(NextLine());
  if (!value) Invalid();
  return *value;
}

Data24Head ReadData24Head(Data24Reader& reader) {
  const long long points = reader.ReadInteger();
  const double tolerance = reader.ReadReal();
  const long long shift = reader.ReadInteger();
  if ((points != 3 && points != 5) || (shift != 0 && shift != 12)) {
    throw ProgramHalt{3, "Error 3: the head of data24 read back is not acceptable (data24)"};
  }
  return Data24Head{static_cast<int>(points), tolerance, static_cast<int>(shift)};
}

std::optional<double> InterpolationOffset(std::span<const double> y, double tolerance) {
  const auto divide = [](double numerator, double divisor) {
    if (divisor == 0) throw RunTimeError{200, "division by zero"};
    return numerator / divisor;
  };
  double n = 0;
  if (y.size() == 5) {
    const double a = y[1] - y[0], b = y[2] - y[1], c = y[3] - y[2], d = y[4] - y[3];
    const double e = b - a, f = c - b, g = d - c;
    const double h = f - e, j = g - f;
    const double k = j - h;
    const double divisor = 12 * b + 12 * c - 2 * h - 2 * j;
    for (int step = 0; step < kMaxIterationSteps; ++step) {
      const double q = n;
      n = divide(-24 * y[2] + q * q * (k - 12 * f) - 2 * q * q * q * (h + j) - q * q * q * q * k,
                 divisor);
      if (!std::isfinite(n)) return std::nullopt;
      if (std::fabs(n - q) < tolerance) return n;
    }
  } else {
    const double a = y[1] - y[0], b = y[2] - y[1];
    const double c = b - a;
    for (int step = 0; step < kMaxIterationSteps; ++step) {
      const double q = n;
      n = divide(-2 * y[1], a + b + c * q);
      if (!std::isfinite(n)) return std::nullopt;
      if (std::fabs(n - q) < tolerance) return n;
    }
  }
  return std::nullopt;
}

std::optional<double> TermInstant(const TermBlock& block, double tolerance) {
  double y[5];
  for (int i = 0; i < block.points; ++i) {
    const TermSample& sample = block.samples[static_cast<std::size_t>(i)];
    y[i] = sample.minutes * 60 + sample.degrees * 3600 + sample.seconds;
  }
  for (int i = 0; i < block.points; ++i) y[i] = y[i] - block.target * 3600;
  const std::optional<double> n = InterpolationOffset(
      std::span<const double>(y, static_cast<std::size_t>(block.points)), tolerance);
  if (!n) return std::nullopt;
  return block.samples[block.points == 5 ? 2 : 1].x + *n;
}

std::string Sali24Line(double target, double instant, int shift) {
  double day = 0;
  const double whole = Trunc(instant);
  if (shift == 12) {
    day = instant - whole >= 0.5 ? whole + 0.5 : whole - 0.5;
  } else {
    day = whole;
  }
  const double hours = (instant - day) * 24;
  const std::int32_t h = Trunc(hours);
  const double minutes = (hours - h) * 60;
  static const std::string kDegreesDay = Cp437(" en grados   día  ");
  std::string line;
  line.reserve(80);
  line += "Valor ";
  line += ExponentForm(target).View();
  line += kDegreesDay;
  line += FormatFixed(day, 8, 2);
  AppendInt(line, h, 3);
  line += " horas ";
  line += FormatFixed(minutes, 5, 2);
  line += " minutos";
  return line;
}

bool InterpolationStage(Data24Reader& reader, const Data24Head& head, SolarTermTable& table,
                        LineSink& sali24, std::optional<int> year) {
  if (head.points != 3 && head.points != 5) reader.Invalid();
  std::optional<TabulationDays> days;
  if (year) days = TabulatedDays(*year, head.points);
  std::size_t element = 0;
  while (!reader.AtEnd()) {
    // A 26th block would have no element to go to.
    if (element == table.size()) reader.Invalid();
    TermBlock block;
    block.points = head.points;
    block.target = reader.ReadReal();
    for (int i = 0; i < head.points; ++i) {
      TermSample& sample = block.samples[static_cast<std::size_t>(i)];
      sample.x = reader.ReadReal();
      sample.degrees = reader.ReadReal();
      sample.minutes = reader.ReadReal();
      sample.seconds = reader.ReadReal();
      // The days print exactly (whole or half days, 11 digits).
      if (days &&
          sample.x != ExponentFormValue(days->x[element * static_cast<std::size_t>(head.points) +
                                                static_cast<std::size_t>(i)])) {
        throw ProgramHalt{3, "Error 3: data24 read back holds another year than " +
                                 std::to_string(*year) + " (data24)"};
      }
    }
    const std::optional<double> instant = TermInstant(block, head.tolerance);
    if (!instant) return false;
    table[element++] = *instant;
    sali24.WriteLine(Sali24Line(block.target, *instant, head.shift));
  }
  // A file that ends early would leave elements of another year behind.
  if (element != table.size()) reader.Invalid();
  return true;
}

}  // namespace horalux

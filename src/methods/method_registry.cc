// The method registry: every table the program offers, in the menu's order.
#include "methods/method_registry.h"

#include <string>

namespace horalux {

std::size_t MethodIndex(const MethodDescriptor& method) {
  for (std::size_t k = 0; k < kMethods.size(); ++k) {
    if (kMethods[k] == &method) return k;
  }
  return kMethodCount;
}

const MethodDescriptor* MethodLettered(char letter) {
  for (const MethodDescriptor* method : kMethods) {
    if (method->letter == letter) return method;
  }
  return nullptr;
}

std::vector<MethodTable> ComputeTables(CalendarDate date, const MethodSet& methods) {
  std::vector<MethodTable> tables;
  for (std::size_t k = 0; k < kMethods.size(); ++k) {
    if (methods[k]) tables.push_back(kMethods[k]->compute(date));
  }
  return tables;
}

std::string MethodLetters() {
  std::string letters;
  for (const MethodDescriptor* method : kMethods) letters += method->letter;
  return letters;
}

std::string MethodListing(bool shortNames) {
  std::string listing;
  for (const MethodDescriptor* method : kMethods) {
    if (!listing.empty()) listing += ", ";
    listing += method->letter;
    listing += ' ';
    listing += shortNames && !method->shortName.empty() ? method->shortName : method->name;
  }
  return listing;
}

const EnglishTitles* EnglishTitlesOf(char letter) {
  for (const EnglishTitles& titles : kEnglishTitles) {
    if (titles.letter == letter) return &titles;
  }
  return nullptr;
}

std::string_view MethodTitle(const MethodDescriptor& method) {
  std::string_view title = method.window->title;
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  return title;
}

std::string MethodLegend(const MethodDescriptor& method) {
  std::string legend(method.name);
  if (method.columns.size() > 1) {
    for (std::size_t k = 0; k < method.columns.size(); ++k) {
      legend += (k == 0 ? ": " : " · ") + std::string(method.columns[k].legend);
    }
  }
  return legend;
}

}  // namespace horalux
